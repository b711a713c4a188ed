/*
 * Compares world x positions and writes the local x scale as exactly 1 or -1, replacing any other
 * width.
 */
#include "presentation/flipOnX.h"

namespace lw::game {

void flipOnX::update() {
    float px = jugador->position().x, ox = objectToFlip->position().x;
    // Level with the player, it keeps its last facing.
    if (px == ox) return;
    Vec3 s = objectToFlip->localScale();
    s.x = px > ox ? -1.0f : 1.0f;
    objectToFlip->setLocalScale(s);
}

void flipOnX::describe(Describe& d) {
    d.ref("jugador", jugador);
    d.ref("objectToFlip", objectToFlip);
}

} // namespace lw::game
