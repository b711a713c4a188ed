/*
 * Disables the speech component while something in covers is active, and shuts its whole object
 * off for good once the player has died or survived.
 */
#include "presentation/speechHider.h"

#include "core/playerController.h"

#include <algorithm>

namespace lw::game {

void speechHider::update() {
    if (!silenced && (player->isDead || player->survived)) {
        silenced = hidden = true;
        speech->object().setActive(false); // the portrait's beak, and with it the voice, stops
    }
    // Past this point covers no longer count, so a closing screen cannot bring the speech back.
    if (silenced) return;
    bool covered = std::any_of(covers.begin(), covers.end(), [](Object* c) { return c->activeInHierarchy(); });
    hidden = covered;
    if (speech->enabled() == hidden) speech->setEnabled(!hidden);
}

void speechHider::describe(Describe& d) {
    d.ref("speech", speech);
    d.ref("covers", covers);
    d.ref("player", player);
    d.field("hidden", hidden);
    d.field("silenced", silenced);
}

} // namespace lw::game
