/*
 * Gathers the creature's sprite renderers once at start, then shifts their sorting orders when the
 * player crosses its z, at once or through a delayed routine.
 */
#include "presentation/changeLayerOrder.h"

namespace lw::game {

namespace {

void collect(const Object& o, std::vector<SpriteRenderer*>& out) {
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) out.push_back(s);
    for (const Object* child : o.children()) collect(*child, out);
}

constexpr double switchDelay = 0.34;

} // namespace

void changeLayerOrder::start() { collect(*enemy, spriteRenderers); }

void changeLayerOrder::update() {
    bool below = player->position().z < enemy->position().z;
    // Shifts are relative, so acting only on a change of side keeps them from piling up every
    // frame.
    if (below == isPlayerBelowEnemy) return;
    isPlayerBelowEnemy = below;
    // Crossing back during the wait starts the opposite routine as well, and the two shifts cancel
    // out.
    if (delayed)
        startRoutine(below ? delayedAbove() : delayedBellow());
    else
        shift(below ? -layerOrderChange : layerOrderChange);
}

void changeLayerOrder::shift(int by) {
    // Adding keeps the sprites' order among themselves: with -20, orders 3 and 5 become -17 and
    // -15.
    for (SpriteRenderer* s : spriteRenderers) s->sortingOrder += by;
}

Routine changeLayerOrder::delayedAbove() {
    co_await wait(switchDelay);
    shift(-layerOrderChange);
}

Routine changeLayerOrder::delayedBellow() {
    co_await wait(switchDelay);
    shift(layerOrderChange);
}

void changeLayerOrder::describe(Describe& d) {
    d.ref("player", player);
    d.ref("enemy", enemy);
    d.field("layerOrderChange", layerOrderChange);
    d.field("delayed", delayed);
}

} // namespace lw::game
