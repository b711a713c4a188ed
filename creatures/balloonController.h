#pragma once
// The balloon the player carries: it swings the other way from where the player walks.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace lw::game {

class playerController;

class balloonController : public Component {
public:
    CharacterMover* playerController = nullptr;           // the player's mover, for its velocity
    game::playerController* playerControllerScript = nullptr; // for isMovingLeft
    Animator* anim = nullptr;                              // flags "movingLeft" and "movingRight"

    void update() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
