/*
 * Lowers the player's speed while the volume flag and the house flag both hold, and puts back the
 * speed noted on entry.
 */
#include "creatures/slowDownPlayer.h"

#include "core/playerController.h"
#include "core/shared.h"
#include "creatures/candleMonster.h"
#include "platform/time.h"

namespace lw::game {

void slowDownPlayer::update() {
    bool inside = candleMonster->insideHouse;
    if (attacking && inside) playerController->speed -= slowPerSecond * time::deltaTime();
    // When the house flag drops before the volume is left, the noted speed is written every frame
    // until the exit.
    if (!inside && !outside) playerController->speed = originalSpeed;
}

void slowDownPlayer::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    attacking = true;
    outside = false;
    // Takes the regular speed, not the current one, so a momentary change is not what comes back.
    originalSpeed = playerController->regularSpeed;
}

void slowDownPlayer::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    attacking = false;
    playerController->speed = originalSpeed;
    outside = true;
}

void slowDownPlayer::describe(Describe& d) {
    d.ref("playerController", playerController);
    d.ref("candleMonster", candleMonster);
    d.field("attacking", attacking);
    d.field("originalSpeed", originalSpeed);
    d.field("outside", outside);
}

} // namespace lw::game
