/*
 * Highlights the stick while the player is in its trigger and, on "Interact", counts it, shows its
 * icon and recycler slot and hides the item.
 */
#include "trade/takeStick.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "trade/recycler.h"

namespace lw::game {

void takeStick::onTriggerStay(Object& other) {
    // Checked throughout the overlap, so pressing the button after walking in also works.
    if (!isPlayer(other) || !input::button("Interact")) return;
    // With the collider off, a button still held can't count the same stick again.
    object().get<Collider>()->setEnabled(false);
    object().get<AudioSource>()->play();
    moneyCount->numStick += 1;
    stickIcon->setActive(true);
    stickRecycler->setActive(true);
    stickItem->setActive(false);
    recycler->stickUnlock = true;
}

void takeStick::onTriggerEnter(Object& other) {
    if (isPlayer(other)) outlineStick->setActive(true);
}

void takeStick::onTriggerExit(Object& other) {
    if (isPlayer(other)) outlineStick->setActive(false);
}

void takeStick::describe(Describe& d) {
    d.ref("moneyCount", moneyCount);
    d.ref("outlineStick", outlineStick);
    d.ref("stickItem", stickItem);
    d.ref("stickIcon", stickIcon);
    d.ref("stickRecycler", stickRecycler);
    d.ref("recycler", recycler);
}

} // namespace lw::game
