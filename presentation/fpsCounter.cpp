#include "presentation/fpsCounter.h"

#include "platform/input.h"
#include "platform/settings.h"
#include "platform/time.h"

#include <cmath>
#include <string>

namespace lw::game {

void fpsCounter::start() {
    shown = settings::getInt("showFps", 0) != 0;
    fpsText->object().setActive(shown);
}

void fpsCounter::update() {
    if (input::keyPressed(Key::F3)) {
        shown = !shown;
        fpsText->object().setActive(shown);
        settings::setInt("showFps", shown ? 1 : 0);
        settings::save();
    }
    float real = time::unscaledDeltaTime();
    // The first frame's time is taken whole, so the first readout is not dragged towards zero.
    deltaTime = deltaTime > 0 ? deltaTime + (real - deltaTime) * 0.1f : real;
    timer += time::deltaTime();
    if (timer < 0.5f) return;
    float fps = 1 / deltaTime;
    if (!(fps < 1e9f)) return; // no time measured yet (or a zero-length frame): nothing sensible to show
    // std::nearbyint rounds in the default mode, to nearest with halves to the even neighbour.
    fpsText->text = "FPS: " + std::to_string(static_cast<long long>(std::nearbyint(fps)));
    timer = 0;
}

void fpsCounter::describe(Describe& d) {
    d.ref("fpsText", fpsText);
    d.field("shown", shown);
}

} // namespace lw::game
