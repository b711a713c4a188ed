// The map on the pause menu, beside its buttons: the clearing by the lake seen from above, north up, with the
// cabin, the well, the numbered crop plots, the workbench, the recycler, the jetty, the boat, the gates in
// the south fence and the player, each where the map's table of places stands it.
#include "menus/pauseGameMap.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <string>

namespace lw::scene {

namespace {

// A stretch of ground on the map, from one world corner (x, z) to the other.
void ground(Object& map, const game::MapFrame& f, std::string name, Vec2 from, Vec2 to, Color color) {
    Vec2 a = f.toMap({from.x, 0, from.y}), b = f.toMap({to.x, 0, to.y});
    Object& o = element(std::move(name), map, {0.5f, 0.5f}, (a + b) * 0.5f, {std::abs(b.x - a.x), std::abs(b.y - a.y)});
    image(o, "", color).raycastTarget = false;
}

enum class Side { None, Below, Left, Right };

// A place's mark, with its name below it or beside it.
Object& mark(Object& map, const game::MapFrame& f, std::string name, Vec3 at, const char* icon, float size,
             std::string caption = "", Side side = Side::Below) {
    Object& o = element(name, map, {0.5f, 0.5f}, f.toMap(at), {size, size});
    image(o, std::string("waymarks_") + icon).raycastTarget = false;
    if (side == Side::None) return o;
    struct Place {
        Vec2 anchor, position;
        TextAlign align;
    };
    // A caption beside its mark starts two units from it.
    constexpr Vec2 box{130, 28};
    Place p = side == Side::Below  ? Place{{0.5f, 0}, {0, -14}, TextAlign::Center}
              : side == Side::Left ? Place{{0, 0.5f}, {-2 - box.x / 2, 0}, TextAlign::Right}
                                   : Place{{1, 0.5f}, {2 + box.x / 2, 0}, TextAlign::Left};
    textLabel(element("Caption", o, p.anchor, p.position, box), std::move(caption), 22, p.align).color = {0.95f, 0.92f, 0.8f, 1};
    return o;
}

} // namespace

game::pauseGameMap& pauseMap(Object& pauseMenu) {
    game::MapFrame f;
    Object& holder = element("PauseMap", pauseMenu, {1, 0.5f}, {-250, -40}, f.size + Vec2{24, 24});
    Object& view = element("PauseMapView", holder, {0.5f, 0.5f}, {}, f.size + Vec2{24, 24});
    image(view, "ui_panel", {0.75f, 0.7f, 0.6f, 0.95f}).raycastTarget = false;
    textLabel(element("PauseMapTitle", view, {0.5f, 1}, {0, 30}, {300, 50}), "map.title", 36);
    Object& map = element("PauseMapGround", view, {0.5f, 0.5f}, {}, f.size);
    image(map, "", {0.13f, 0.22f, 0.15f, 0.95f}).raycastTarget = false;

    ground(map, f, "MapClearing", {-20, -22}, {22, 8}, {0.25f, 0.36f, 0.22f, 0.95f});
    ground(map, f, "MapLake", {f.worldMin.x, 30}, {f.worldMax.x, f.worldMax.y}, {0.17f, 0.32f, 0.48f, 0.95f});
    ground(map, f, "MapFence", {-map::woodFenceEnds, map::woodFenceZ - 0.6f}, {map::woodFenceEnds, map::woodFenceZ + 0.6f},
           {0.45f, 0.33f, 0.2f, 1});

    mark(map, f, "MapCabin", map::cabin, "cabin", 40, "map.cabin");
    mark(map, f, "MapWell", map::well, "well", 26, "map.well", Side::Left);
    for (std::size_t i = 0; i < map::cropPlots.size(); ++i) {
        Object& plot = mark(map, f, "MapPlot" + std::to_string(i + 1), map::cropPlots[i], "plot", 16, "", Side::None);
        label(element("Number", plot, {0.5f, 0}, {0, -12}, {20, 22}), std::to_string(i + 1), 20);
    }
    mark(map, f, "MapWorkbench", map::workbench, "bench", 24, "map.workbench", Side::Right);
    mark(map, f, "MapRecycler", map::recycler, "recycler", 24, "map.recycler", Side::Right);
    mark(map, f, "MapJetty", map::fishingSite + Vec3{0, 0, 3}, "jetty", 26, "map.jetty");
    mark(map, f, "MapBoat", map::boat, "boat", 30, "map.boat");
    for (std::size_t i = 0; i < map::gates.size(); ++i)
        mark(map, f, "MapGate" + std::to_string(i + 1), map::gates[i], "gate", 20, "", Side::None);

    auto& m = holder.add<game::pauseGameMap>();
    m.frame = f;
    m.view = &view;
    m.playerMark = &element("MapPlayer", map, {0.5f, 0.5f}, {}, {26, 26});
    image(*m.playerMark, "waymarks_player").raycastTarget = false;
    textLabel(element("Caption", *m.playerMark, {0.5f, 1}, {0, 14}, {60, 28}), "map.you", 22).color = {1, 0.9f, 0.6f, 1};
    return m;
}

} // namespace lw::scene
