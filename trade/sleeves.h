#pragma once
// The sleeves of the jacket worn: the arms swing on their own, so they carry the jacket's cloth in pieces of
// their own ("<jacket>_arm_near" and "<jacket>_arm_far" beside each jacket's sprite), changed with the
// jacket. Works on the player's sprites and on the wardrobe's preview images alike.
#include "platform/object.h"

#include <string>

namespace lw::game {

class sleeves : public Component {
public:
    Object* jacket = nullptr;  // the jacket's sprite or image
    Object* nearArm = nullptr; // the arms' sprites or images
    Object* farArm = nullptr;

    void update() override;
    void describe(Describe& d) override;

private:
    std::string worn_; // the jacket the sleeves were last cut for
};

} // namespace lw::game
