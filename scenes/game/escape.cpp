// The escape's places: the boat, the way out once its engine runs, and the locked gates the shop's keys open,
// two a key.
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <string>

namespace lw::scene {

Escape escape() {
    Escape e;
    e.boat = &object("Boat", map::boat);
    mesh(*e.boat, MeshKind::Box, {2, 0.6f, 4.5f}, &material("BoatHull", "tex_wood_planks", {0.7f, 0.6f, 0.5f, 1}));
    e.engine = &object("BoatEngine", {0, 0.5f, -2.4f}, e.boat);
    for (std::size_t i = 0; i < map::lockedGates.size(); ++i)
        e.lockedGates[i] = &object("LockedGate" + std::to_string(i + 1), map::lockedGates[i]);
    return e;
}

} // namespace lw::scene
