/*
 * Each update shows the map's view only while the covering panel is inactive, then turns the
 * player's world position into the mark's anchored position.
 */
#include "menus/pauseGameMap.h"

#include "platform/ui.h"

#include <algorithm>

namespace lw::game {

Vec2 MapFrame::toMap(Vec3 world) const {
    // With the default frame, x = 26 gives t = 78 / 104 = 0.75, so 0.25 * 460 = 115 right of the
    // middle; an empty range gives the middle instead of dividing by zero.
    auto along = [](float v, float lo, float hi, float length) {
        float t = hi > lo ? (v - lo) / (hi - lo) : 0.5f;
        return (std::clamp(t, 0.0f, 1.0f) - 0.5f) * length;
    };
    return {along(world.x, worldMin.x, worldMax.x, size.x), along(world.z, worldMin.y, worldMax.y, size.y)};
}

void pauseGameMap::onEnable() { update(); }

void pauseGameMap::update() {
    view->setActive(!coveredBy->activeInHierarchy());
    placePlayer();
}

void pauseGameMap::placePlayer() {
    playerMark->get<RectTransform>()->anchoredPosition = frame.toMap(player->position());
}

void pauseGameMap::describe(Describe& d) {
    d.ref("player", player);
    d.ref("playerMark", playerMark);
    d.ref("view", view);
    d.ref("coveredBy", coveredBy);
    d.field("worldMin", frame.worldMin);
    d.field("worldMax", frame.worldMax);
    d.field("size", frame.size);
}

} // namespace lw::game
