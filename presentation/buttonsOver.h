#pragma once
// A menu button's hover sound, played when the pointer moves over it.
#include "platform/audio.h"
#include "platform/object.h"

#include <string>

namespace lw::game {

class buttonsOver : public Component {
public:
    std::string mouseOverSFX; // the hover clip
    std::string clickSFX;     // the click clip, for the scene's click bindings

    void start() override;
    void SoundHover();
    void describe(Describe& d) override;

private:
    AudioSource* source_ = nullptr;
};

} // namespace lw::game
