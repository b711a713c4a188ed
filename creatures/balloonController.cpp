/*
 * Each update turns the player's velocity and walking direction into two animator flags, at most
 * one of them set.
 */
#include "creatures/balloonController.h"

#include "core/playerController.h"

#include <cmath>

namespace lw::game {

void balloonController::update() {
    Vec3 v = playerController->velocity();
    // Sideways speeds up to 0.25 count as standing still; above that isMovingLeft picks the flag,
    // not the sign of v.x.
    if (std::abs(v.x) <= 0.25f || v.length() == 0) {
        anim->setBool("movingLeft", false);
        anim->setBool("movingRight", false);
    } else {
        anim->setBool("movingLeft", !playerControllerScript->isMovingLeft);
        anim->setBool("movingRight", playerControllerScript->isMovingLeft);
    }
}

void balloonController::describe(Describe& d) {
    d.ref("playerController", playerController);
    d.ref("playerControllerScript", playerControllerScript);
    d.ref("anim", anim);
}

} // namespace lw::game
