/*
 * Stores the starting local scale and rewrites only x, leaving y and z free.
 */
#include "presentation/keepXscale.h"

namespace lw::game {

void keepXscale::start() { originalScale = object().localScale(); }

void keepXscale::update() {
    Vec3 s = object().localScale();
    s.x = originalScale.x;
    object().setLocalScale(s);
}

} // namespace lw::game
