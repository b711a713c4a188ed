// The fishing site on the shore of the lake.
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

Fishing fishing() { return {.site = &object("FishingSite", map::fishingSite)}; }

} // namespace lw::scene
