/*
 * Waits until the player is dead and a killer is named, then runs a coroutine that throws that
 * killer's sprite at the player and puts it back. The name kept in striking is also the latch:
 * once it is set, update() returns early, so the lunge is not started again. killers and bodies
 * are read by one index, so they must line up.
 */
#include "presentation/killShow.h"

#include "core/playerController.h"
#include "platform/time.h"

#include <cmath>

namespace lw::game {

void killShow::update() {
    if (!player->isDead || !striking.empty() || player->killedBy.empty()) return;
    striking = player->killedBy;
    for (std::size_t i = 0; i < killers.size(); ++i)
        if (killers[i]->name() == striking) startRoutine(lunge(*killers[i], *bodies[i]));
}

Routine killShow::lunge(Object& killer, Object& body) {
    Vec3 rest = body.localPosition();
    Vec3 size = body.localScale();
    Vec3 toPlayer = player->object().position() - killer.position();
    toPlayer.y = 0;
    float distance = std::sqrt(toPlayer.x * toPlayer.x + toPlayer.z * toPlayer.z);
    // The body does not overshoot a near player: at 0.5 m it goes 0.5, at 3 m only the default
    // reach of 0.9.
    float step = std::min(distance, reach);
    // At zero distance there is no direction to divide out, so the body only rises.
    Vec3 strike = distance > 0 ? Vec3{toPlayer.x / distance * step, 0.15f, toPlayer.z / distance * step} : Vec3{0, 0.15f, 0};
    float elapsed = 0;
    while (elapsed < lungeTime + holdTime) {
        elapsed += time::deltaTime();
        float t = clamp01(elapsed / lungeTime);
        float k = 1 - (1 - t) * (1 - t); // fast out, easing into the strike
        // The creature's own facing keeps the sign of the x scale: only its size is the lunge's.
        float facing = body.localScale().x < 0 ? -1.0f : 1.0f;
        // Halfway through the lunge t is 0.5, k is 0.75 and the default scale about 1.26; after
        // lungeTime t stays at 1, which holds the strike.
        float scale = lerp(1, grow, k);
        body.setLocalPosition(rest + strike * k);
        body.setLocalScale({facing * std::abs(size.x) * scale, size.y * scale, size.z});
        co_await nextFrame();
    }
    float facing = body.localScale().x < 0 ? -1.0f : 1.0f;
    body.setLocalPosition(rest);
    body.setLocalScale({facing * std::abs(size.x), size.y, size.z});
}

void killShow::describe(Describe& d) {
    d.ref("player", player);
    d.ref("killers", killers);
    d.ref("bodies", bodies);
    d.field("lungeTime", lungeTime);
    d.field("holdTime", holdTime);
    d.field("reach", reach);
    d.field("grow", grow);
    d.field("striking", striking);
}

} // namespace lw::game
