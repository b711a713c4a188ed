/*
 * Handles the player's tries at a chained gate. Entering and leaving the volume switch the outline
 * and the bubble, and a held "Interact" leads to tryLocked or open, depending on haveKey. An
 * opening starts five routines at once, each with its own wait counted from that moment: the
 * outline goes at 0.11 s, the particles play at 1.73 s and 2.5 s, the way is clear at 2.8 s and
 * the padlock goes at 5 s.
 */
#include "escape/openDoor.h"

#include "core/shared.h"
#include "platform/input.h"
#include "platform/outline.h"

namespace lw::game {

void openDoor::awake() {
    source_ = object().get<AudioSource>();
    // Picks the box trigger out of all the object's colliders, since open switches off that volume
    // and no solid collider. If several match, the last one is kept.
    for (auto& c : object().components())
        if (auto* box = dynamic_cast<Collider*>(c.get()); box && box->isTrigger && box->shape == Shape::Box)
            volume_ = box;
}

void openDoor::outline(bool on) { outlineDoor->get<Outline>()->setEnabled(on); }

void openDoor::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    outline(true);
    needs->setBool("popUp", true);
}

void openDoor::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    outline(false);
    needs->setBool("popUp", false);
}

// "Interact" is held, not pressed, so reading it on every step is what a held try asks for: the cooldown
// makes the locked try once a second.
void openDoor::onTriggerStay(Object& other) {
    // The cooldown also holds back the opening: with the key bought 0.4 s after a locked try, a
    // held button opens the gate about 0.6 s later.
    if (!isPlayer(other) || !input::button("Interact") || !canInteract) return;
    if (haveKey)
        open();
    else
        tryLocked();
}

void openDoor::tryLocked() {
    // Cleared before anything plays, so the next physics step with the button still held does not
    // start the rattle over.
    canInteract = false;
    source_->play();
    chains1->play("chainTryOpen", 0);
    chains2->play("chainTryOpen", 0);
    locker->play("lockerTryOpen", 0);
    startRoutine(startCooldown());
}

void openDoor::open() {
    // The clip is changed before play below; until now the source held the sound of the locked
    // try.
    source_->clip = openSound;
    // This is what makes the opening happen once: canInteract stays true, but with the volume off
    // no further step gets here.
    volume_->setEnabled(false);
    // Taken down here directly, without relying on the player leaving a volume that is now off.
    needs->setBool("popUp", false);
    locker->play("LockOpen");
    door1->play("GateOpen");
    door2->play("GateOpen");
    chains1->play("ChainOpen");
    chains2->play("ChainOpen");
    lock2->setActive(false);
    otherChains->setActive(false);
    source_->play();
    outlineDoor->get<Outline>()->width = 3.5f;
    startRoutine(borrarColliders());
    startRoutine(selfDestroy());
    startRoutine(spinParticle());
    startRoutine(explotionParticle());
    startRoutine(borraOutline());
}

Routine openDoor::borraOutline() {
    co_await wait(0.11);
    outlineDoor->setActive(false);
}

Routine openDoor::spinParticle() {
    co_await wait(1.73);
    spinParcicle->play();
}

Routine openDoor::explotionParticle() {
    co_await wait(2.5);
    explotionParticule->play();
}

Routine openDoor::borrarColliders() {
    co_await wait(2.8);
    collider1->setActive(false);
    collider2->setActive(false);
    // Comes after both colliders are hidden, so that the new surface is built with the gateway
    // clear.
    surface->rebuild();
}

Routine openDoor::selfDestroy() {
    co_await wait(5);
    lock1->setActive(false);
}

Routine openDoor::startCooldown() {
    co_await wait(1);
    canInteract = true;
}

void openDoor::describe(Describe& d) {
    d.ref("lock1", lock1);
    d.ref("lock2", lock2);
    d.ref("collider1", collider1);
    d.ref("collider2", collider2);
    d.ref("outlineDoor", outlineDoor);
    d.ref("otherChains", otherChains);
    d.ref("locker", locker);
    d.ref("door1", door1);
    d.ref("door2", door2);
    d.ref("chains1", chains1);
    d.ref("chains2", chains2);
    d.field("haveKey", haveKey);
    d.ref("spinParcicle", spinParcicle);
    d.ref("explotionParticule", explotionParticule);
    d.ref("surface", surface);
    d.field("openSound", openSound);
    d.ref("needs", needs);
}

} // namespace lw::game
