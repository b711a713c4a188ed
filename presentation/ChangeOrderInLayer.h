#pragma once
// A prop's sprite drawn over the player while the player stands behind it (further up the screen) and under
// the player otherwise: a tree's crown hides a player walking past behind its trunk.
#include "platform/object.h"
#include "platform/render.h"

namespace lw::game {

class ChangeOrderInLayer : public Component {
public:
    float offset = 0;  // how far behind the prop's own z the player must be before the prop covers them
    int lowLayer = 0;  // the sorting order while the player is in front
    int highLayer = 0; // the sorting order while the player is behind

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    SpriteRenderer* sprite_ = nullptr;
    Object* player_ = nullptr;
};

} // namespace lw::game
