#include "autoplay/survival.h"

#include "autoplay/scene_view.h"
#include "core/enemyController.h"
#include "core/loop1.h"
#include "creatures/clownController.h"
#include "creatures/candleMonster.h"
#include "creatures/clown2.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/wendigoController.h"

#include <cmath>

namespace lw::autoplay {

bool Survival::inside(SceneView& scene) {
    auto* candles = scene.first<game::candleMonster>();
    return candles && candles->insideHouse;
}

bool Survival::heardGhoul(SceneView& scene, Vec3 player) {
    auto* visits = scene.first<game::loop1>();
    auto* clowns = scene.first<game::clownController>();
    if (!visits) return false;
    double now = scene.world().gameTime();
    if (visits->ghoulAttacking && !wasAttacking_) {
        constexpr double soonest = 8.5, clownWait = 33;
        ghoulDue_ = now + soonest + (clowns && clowns->clownOnMap ? clownWait : 0);
    }
    wasAttacking_ = visits->ghoulAttacking;
    if (!visits->ghoulAttacking) return false;
    // Time to be home: the walk to the door and a margin.
    double walk = std::hypot(player.x, player.z + 4) / 5 + 3;
    return now >= ghoulDue_ - walk;
}

Advice Survival::advise(SceneView& scene, Vec3 player) {
    using Do = Advice::Do;
    bool in = inside(scene);
    // The shadow first: the room is the one place it hunts, and it cannot follow through the door.
    auto* shadow = scene.first<game::shadowMonsterController>();
    auto* candles = scene.first<game::candleMonster>();
    bool shadowUp = shadow && shown(&shadow->object());
    auto* ghoul = scene.first<game::enemyController>();
    bool ghoulOut = ghoul && shown(&ghoul->object());
    bool coming = heardGhoul(scene, player);
    bool ghoulHunts = (ghoulOut && !ghoul->goHome) || coming;
    // Candles nearly out: out before the shadow rises, unless the ghoul waits outside; then only once it has.
    if (in && (shadowUp || (candles && candles->timer < 8 && !ghoulHunts))) return {Do::GetOut};

    auto* clownie = scene.first<game::clown2>();
    if (clownie && shown(&clownie->object()) && clownie->killerMode)
        return {Do::KeepAway, clownie->object().position(), true};
    auto* wendigo = scene.first<game::wendigoController>();
    if (wendigo && shown(&wendigo->object()) && !in) {
        Vec3 w = wendigo->object().position();
        float d = std::hypot(w.x - player.x, w.z - player.z);
        if (wendigo->canKill && d < keepAwayDistance) return {Do::KeepAway, w, true};
        if (shown(wendigo->deerEntity) && d < deerSightKept) return {Do::KeepAway, w, false};
    }

    if (ghoulHunts && !shadowUp) {
        Advice hide{Do::Hide};
        if (ghoulOut) {
            Vec3 g = ghoul->object().position();
            hide.from = g;
            hide.dash = std::hypot(g.x - player.x, g.z - player.z) < 14;
        }
        return hide;
    }
    // One on its way out of the map still kills at a touch; one that hunts while the shadow holds the room
    // is kept at a distance outside.
    if (ghoulOut && !in) {
        Vec3 g = ghoul->object().position();
        float d = std::hypot(g.x - player.x, g.z - player.z);
        if (d < 7 || (ghoulHunts && d < 20)) return {Do::KeepAway, g, true};
    }
    return {};
}

} // namespace lw::autoplay
