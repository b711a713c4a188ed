// The night creatures' stand-ins that the survival core already talks to: the clowns' controller, and a
// fright's sound.
#include "creatures/clownController.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

Creatures creatures() {
    Creatures c;
    c.clowns = &object("ClownController").add<game::clownController>();
    return c;
}

Object& screamerSound() {
    Object& o = object("RandomSound1", map::randomSound);
    sound(o, {.clip = "owl_hoot", .volume = 0.5f, .playOnAwake = true});
    o.setActive(false);
    return o;
}

} // namespace lw::scene
