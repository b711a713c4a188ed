/*
 * An entry that plays the sound sets alreadyPlayed and starts cooldown, which clears it; entries
 * in between are ignored and do not lengthen the wait.
 */
#include "creatures/doorSmash.h"

namespace lw::game {

void doorSmash::start() { source = object().get<AudioSource>(); }

void doorSmash::onTriggerEnter(Object& other) {
    if (other.tag() != "Enemy" || alreadyPlayed) return;
    source->play();
    alreadyPlayed = true;
    startRoutine(cooldown());
}

Routine doorSmash::cooldown() {
    co_await wait(cooldownSeconds);
    alreadyPlayed = false;
}

void doorSmash::describe(Describe& d) { d.field("alreadyPlayed", alreadyPlayed); }

} // namespace lw::game
