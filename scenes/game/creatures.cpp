// The fright's sound the run start lets loose in the wood.
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

Object& screamerSound() {
    Object& o = object("RandomSound1", map::randomSound);
    sound(o, {.clip = "owl_hoot", .volume = 0.5f, .playOnAwake = true});
    o.setActive(false);
    return o;
}

} // namespace lw::scene
