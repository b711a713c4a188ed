#pragma once
// Fades a UI graphic's alpha to a target over some seconds of game time, from wherever it is now.
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace lw::game {

inline Routine fadeAlpha(Graphic& graphic, float target, float seconds) {
    float start = graphic.color.a;
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += time::deltaTime();
        graphic.color.a = lerp(start, target, clamp01(elapsed / seconds));
        co_await nextFrame();
    }
    graphic.color.a = target;
}

} // namespace lw::game
