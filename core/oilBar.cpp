/*
 * Burns oil while the player's lantern is raised and works out the empty state and edge icon from
 * what is left.
 */
#include "core/oilBar.h"

#include "core/lantern.h"
#include "core/shared.h"
#include "platform/time.h"

namespace lw::game {

void oilBar::update() {
    oilSlider->setValue(smoothBar(oilSlider->value(), oilAmount / maxOil, lerpSpeed, 3));
    // Burning stops once the amount reaches -0.1 or less, so a dry lantern rests just below zero.
    if (!lantern_->lanternUnequipped && oilAmount > -0.1f) oilAmount -= wastePerSecond * time::deltaTime();
    if (oilAmount <= 0) {
        empty = true;
        oilEdge->setActive(false);
    } else {
        empty = false;
    }
    // Amounts up to 101 stay: 50.5 refilled to 100.5 is kept, 70 refilled to 120 becomes 100.
    if (oilAmount > 101) oilAmount = 100;
}

void oilBar::start() { lantern_ = player->get<lantern>(); }

void oilBar::oilBarRefill() { oilAmount += 50; }

void oilBar::describe(Describe& d) {
    d.field("oilAmount", oilAmount);
    d.field("maxOil", maxOil);
    d.field("wastePerSecond", wastePerSecond);
    d.ref("oilSlider", oilSlider);
    d.field("lerpSpeed", lerpSpeed);
    d.ref("player", player);
    d.shown("empty", empty); // worked out from the oil every frame
    d.ref("oilEdge", oilEdge);
    d.operation("oilBarRefill", [this] { oilBarRefill(); });
}

} // namespace lw::game
