/*
 * Offsets are added to the stored starting position, not the current one, so the object does not
 * drift away.
 */
#include "presentation/vibrate.h"

#include "platform/time.h"

namespace lw::game {

void vibrate::start() { initialPosition = object().localPosition(); }

void vibrate::update() {
    float t = float(time::sinceSceneLoad()) * speed;
    // Separate noise axes let the two directions move differently.
    float p = noise::perlin(t, 0), q = noise::perlin(0, t);
    // Noise of 0.5 gives no offset; at the defaults, 1 gives 0.05 in y and 0.1 in z.
    object().setLocalPosition(initialPosition +
                              Vec3{0, (2 * q - 1) * yMultiplier * magnitude, (2 * p - 1) * magnitude});
}

void vibrate::describe(Describe& d) {
    d.field("speed", speed);
    d.field("magnitude", magnitude);
    d.field("yMultiplier", yMultiplier);
}

} // namespace lw::game
