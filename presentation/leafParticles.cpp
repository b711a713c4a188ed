/*
 * The countdown in update starts a shower, and the routine ends it and sets the next wait.
 */
#include "presentation/leafParticles.h"

#include "platform/time.h"

namespace lw::game {

void leafParticles::update() {
    leafCD -= time::deltaTime();
    // The countdown keeps falling below zero during a shower, so actived is what stops a second
    // start.
    if (leafCD > 0 || actived) return;
    actived = true;
    particles->play();
    startRoutine(stopParts());
}

Routine leafParticles::stopParts() {
    co_await wait(random::effects::range(partsDurationMin, partsDurationMax));
    // Without a new wait the spent countdown would start another shower at once.
    leafCD = random::effects::range(minCD, maxCD);
    particles->stop();
    actived = false;
}

void leafParticles::describe(Describe& d) {
    d.ref("particles", particles);
    d.field("leafCD", leafCD);
    d.field("minCD", minCD);
    d.field("maxCD", maxCD);
    d.field("partsDurationMin", partsDurationMin);
    d.field("partsDurationMax", partsDurationMax);
}

} // namespace lw::game
