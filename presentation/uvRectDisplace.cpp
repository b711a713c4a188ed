#include "presentation/uvRectDisplace.h"

#include "platform/time.h"

#include <cmath>

namespace lw::game {

void uvRectDisplace::start() { bubbles = object().get<RawImage>(); }

// Whole repeats are dropped: the texture wraps, and the origin keeps its precision.
void uvRectDisplace::update() {
    bubbles->uvRect.y = std::fmod(bubbles->uvRect.y + speed * time::deltaTime(), 1.0f);
}

void uvRectDisplace::describe(Describe& d) { d.field("speed", speed); }

} // namespace lw::game
