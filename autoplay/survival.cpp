#include "autoplay/survival.h"

#include "autoplay/scene_view.h"
#include "core/enemyController.h"
#include "creatures/candleMonster.h"
#include "creatures/clown2.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/wendigoController.h"

namespace lw::autoplay {

bool Survival::inside(engine::World& world) {
    auto* candles = first<game::candleMonster>(world);
    return candles && candles->insideHouse;
}

Advice Survival::advise(engine::World& world, Vec3 player) const {
    using Do = Advice::Do;
    bool in = inside(world);
    // The shadow first: the room is the one place it hunts, and it cannot follow through the door.
    auto* shadow = first<game::shadowMonsterController>(world);
    auto* candles = first<game::candleMonster>(world);
    bool shadowUp = shadow && shown(&shadow->object());
    if (in && (shadowUp || (candles && candles->timer < 8))) return {Do::GetOut};

    auto* clownie = first<game::clown2>(world);
    if (clownie && shown(&clownie->object()) && clownie->killerMode)
        return {Do::KeepAway, clownie->object().position()};
    auto* wendigo = first<game::wendigoController>(world);
    if (wendigo && shown(&wendigo->object()) && wendigo->canKill &&
        distance(wendigo->object().position(), player) < keepAwayDistance)
        return {Do::KeepAway, wendigo->object().position()};

    auto* ghoul = first<game::enemyController>(world);
    if (ghoul && shown(&ghoul->object()) && !ghoul->goHome && !shadowUp) return {Do::Hide};
    return {};
}

} // namespace lw::autoplay
