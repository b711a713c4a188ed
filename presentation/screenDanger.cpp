/*
 * While one of the listed screens is up and the player lives, looks for the nearest hunting
 * creature within reach. If that leaves a name in hunter, the edge images pulse and a caption is
 * renewed; otherwise the edge is hidden.
 */
#include "presentation/screenDanger.h"

#include "core/death.h"
#include "core/enemyController.h"
#include "creatures/clown2.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/wendigoController.h"
#include "presentation/dangerCaptions.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lw::game {

void screenDanger::update() {
    bool open = std::any_of(screens.begin(), screens.end(), [](Object* s) { return s->activeInHierarchy(); });
    // Found afresh each frame, so the warning ends once the screen closes, the player dies or the
    // creature leaves reach.
    hunter.clear();
    if (open && !player->isDead) {
        Vec3 at = player->object().position();
        float nearest = reach;
        auto consider = [&](const Component* creature, bool hunting) {
            if (!hunting || !creature->isActiveAndEnabled()) return;
            Vec3 d = creature->object().position() - at;
            float distance = std::sqrt(d.x * d.x + d.z * d.z);
            // nearest starts at reach and shrinks with each creature accepted, so one test covers
            // both range and order: after a hunter at 8 m, one at 5 m replaces it and one at 10 m
            // is passed over.
            if (distance > nearest) return;
            nearest = distance;
            hunter = isKiller(creature->object().name()) ? creature->object().name() : std::string();
        };
        consider(ghoul, true);
        consider(clownie, clownie->killerMode);
        consider(shadow, true);
        consider(wendigo, wendigo->wendigoEntity->activeInHierarchy());
    }

    bool was = warning;
    warning = !hunter.empty();
    edge->setActive(warning);
    if (!warning) return;
    phase_ = was ? phase_ + time::deltaTime() : 0;
    // The wave is 0 at phase 0, so a new warning starts from minAlpha and swells to maxAlpha half
    // a pulse later.
    float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * pulsesPerSecond * phase_);
    for (Image* image : edgeImages) image->color.a = minAlpha + (maxAlpha - minAlpha) * wave;
    // Renewed every frame, the line outlasts the warning by at most about half a second of game
    // time.
    captions->show("danger." + hunter, 0.5f);
}

void screenDanger::describe(Describe& d) {
    d.ref("player", player);
    d.ref("screens", screens);
    d.ref("ghoul", ghoul);
    d.ref("clownie", clownie);
    d.ref("shadow", shadow);
    d.ref("wendigo", wendigo);
    d.ref("captions", captions);
    d.ref("edge", edge);
    d.field("reach", reach);
    d.field("pulsesPerSecond", pulsesPerSecond);
    d.field("minAlpha", minAlpha);
    d.field("maxAlpha", maxAlpha);
    d.field("warning", warning);
    d.field("hunter", hunter);
}

} // namespace lw::game
