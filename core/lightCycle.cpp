/*
 * Runs the day and night clock as a chain of routines. goNight starts the sun's animation and a
 * 470 s wait, then the ambient light fades, isNight goes up, and 240 s later goDay turns the light
 * back. timeToStartDayCycle closes the ring by calling goNight, so one call keeps it going. With a
 * 6 s fade a round takes about 470 + 6 + 240 + 10 = 726 s.
 */
#include "core/lightCycle.h"

#include "creatures/clownController.h"

#include "platform/render.h"
#include "platform/time.h"

namespace lw::game {

void lightCycle::goNight() {
    sun->play("sunGoNight");
    startRoutine(StartToNightAt());
}

Routine lightCycle::StartToNightAt() {
    co_await wait(470);
    startRoutine(AmbientToNight());
}

Routine lightCycle::AmbientToNight() {
    Color start = render::ambientColor();
    float elapsed = 0;
    while (elapsed < transitionTime) {
        elapsed += time::deltaTime();
        render::setAmbientColor(lerp(start, color2, clamp01(elapsed / transitionTime)));
        co_await nextFrame();
    }
    render::setAmbientColor(color2);
    // Raised only once the fade is complete, so the darkening itself does not yet count as night.
    isNight = true;
    startRoutine(NightDuration());
}

Routine lightCycle::NightDuration() {
    co_await wait(240);
    goDay();
}

Routine lightCycle::AmbientToDay() {
    Color start = render::ambientColor();
    float elapsed = 0;
    while (elapsed < transitionTime) {
        elapsed += time::deltaTime();
        render::setAmbientColor(lerp(start, color1, clamp01(elapsed / transitionTime)));
        co_await nextFrame();
    }
    render::setAmbientColor(color1);
}

Routine lightCycle::timeToStartDayCycle() {
    co_await wait(10);
    // This wait runs beside AmbientToDay: with a 6 s fade the daylight is back about 4 s before
    // the night flag drops.
    isNight = false;
    clownController->clownCalled = false;
    goNight();
}

void lightCycle::goDay() {
    startRoutine(AmbientToDay());
    sun->play("sunGoDay");
    startRoutine(timeToStartDayCycle());
}

void lightCycle::describe(Describe& d) {
    d.ref("sun", sun);
    d.field("color1", color1);
    d.field("color2", color2);
    d.field("transitionTime", transitionTime);
    d.field("isNight", isNight);
    d.ref("clownController", clownController);
    d.operation("goNight", [this] { goNight(); });
    // Night falls now: the fade, the night's length and the dawn after it, as at the end of a day.
    d.operation("AmbientToNight", [this] { startRoutine(AmbientToNight()); });
}

} // namespace lw::game
