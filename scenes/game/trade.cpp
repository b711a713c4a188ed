// The trade's places: the recycler, the wardrobe in the cabin, and the spots where the crow drops items.
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "trade/closet.h"
#include "trade/recycler.h"

#include <string>

namespace lw::scene {

Trade trade(Cabin& cabin) {
    Trade t;
    t.recycler = &object("Recycler", map::recycler).add<game::recycler>(); // sells gathered items for coins
    t.closet = &object("Wardrobe", map::wardrobe, cabin.building).add<game::closet>(); // changes the clothes
    return t;
}

void deliveries(Trade& t) {
    for (std::size_t i = 0; i < map::itemSpots.size(); ++i)
        t.itemSpots[i] = &object("ItemSpot" + std::to_string(i + 1), map::itemSpots[i]);
    t.crow = &object("Crow", map::crow); // the crow that talks and brings items
}

} // namespace lw::scene
