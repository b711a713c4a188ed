#pragma once
// The map on the pause menu: the clearing seen from above, north up, with the places marked where the scene
// stands them and the player's mark moved to where the player stands each time the menu shows.
#include "platform/math.h"
#include "platform/object.h"

namespace lw::game {

// The stretch of the world the map shows, in world X (west to east) and Z (south to north), and the map's
// size in canvas units.
struct MapFrame {
    Vec2 worldMin{-52, -33};
    Vec2 worldMax{52, 38};
    Vec2 size{460, 316};

    // Where a world point lies on the map, from the map's middle (x right, y up); points beyond its stretch
    // are kept on its edge.
    Vec2 toMap(Vec3 world) const;
};

class pauseGameMap : public Component {
public:
    Object* player = nullptr;     // whose mark follows it
    Object* playerMark = nullptr; // an element of the map
    Object* view = nullptr;       // what is drawn of the map, hidden while `coveredBy` shows
    Object* coveredBy = nullptr;  // the options panel, opened over the pause menu
    MapFrame frame;

    void onEnable() override;
    void update() override;
    void describe(Describe& d) override;

private:
    void placePlayer();
};

} // namespace lw::game
