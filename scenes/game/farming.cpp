// The farming places: the well and one crop plot per crop kind.
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <string>

namespace lw::scene {

Farming farming() {
    Farming f;
    f.well = &object("Well", map::well); // water for the crops
    for (std::size_t i = 0; i < map::cropPlots.size(); ++i)
        f.cropPlots[i] = &object("CropPlot" + std::to_string(i + 1), map::cropPlots[i]);
    return f;
}

} // namespace lw::scene
