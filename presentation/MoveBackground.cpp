/*
 * Drifts the object along its own left in game time and returns it to the position that start()
 * recorded.
 */
#include "presentation/MoveBackground.h"

#include "platform/time.h"

namespace lw::game {

void MoveBackground::start() { startPos = object().position(); }

void MoveBackground::update() {
    Vec3 right = object().worldMatrix().axes().right;
    float length = right.length();
    // A zero-length right axis would divide by zero, so world left stands in.
    Vec3 left = length > 0 ? right * (-1 / length) : Vec3{-1, 0, 0};
    object().setPosition(object().position() + left * (speed * time::deltaTime()));
    // With a start x of 10 and a repeatWidth of 20, the jump comes once x falls below -10.
    if (object().position().x < startPos.x - repeatWidth) object().setPosition(startPos);
}

void MoveBackground::describe(Describe& d) {
    d.field("speed", speed);
    d.field("repeatWidth", repeatWidth);
}

} // namespace lw::game
