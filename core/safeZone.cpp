/*
 * Switches the cabin between its closed and see-through looks as the player enters and leaves, and
 * tells both creatures whether to follow. Entering clears followPlayer, sets the "inside" flags
 * and puts on the fade materials at once. Leaving reverses the flags at once but leaves the opaque
 * materials to the leaveHouse routine. Colliders without the player's tag are ignored throughout.
 */
#include "core/safeZone.h"

#include "core/enemyController.h"
#include "core/shared.h"
#include "creatures/wendigoController.h"

namespace lw::game {

namespace {
// A part may be built of several pieces: each of them takes the look.
void lookOf(Object* part, Material* material) {
    // Covers the renderers on the part itself, then goes down through its children at any depth.
    // part is used unchecked, so it must not be null.
    for (auto& c : part->components())
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) mesh->material = material;
    for (Object* piece : part->children()) lookOf(piece, material);
}
} // namespace

void safeZone::setFollow(bool follow) {
    // Both objects must carry their controller, as the result of each lookup is used directly.
    enemy->get<enemyController>()->followPlayer = follow;
    wendigo->get<wendigoController>()->followPlayer = follow;
}

void safeZone::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    setFollow(false);
    cabinFrontAnim->setBool("inside", true);
    lookOf(cabinFront, cabinFrontFade);
    cabinRoofAnim->setBool("inside", true);
    lookOf(cabinRoof, cabinRoofFade);
    cabinDoorAnim->setBool("inside", true);
    lookOf(cabinDoor, cabinDoorFade);
    // clownNoteAnim is optional, hence the check. Its flag has the opposite sense: "outside" is
    // false while the player is in the cabin.
    if (clownNoteAnim) clownNoteAnim->setBool("outside", false);
}

void safeZone::onTriggerStay(Object& other) {
    if (!isPlayer(other)) return;
    fireplaceAnim->setBool("Inside", true);
}

void safeZone::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    fireplaceAnim->setBool("Inside", false);
    setFollow(true);
    cabinFrontAnim->setBool("inside", false);
    cabinRoofAnim->setBool("inside", false);
    cabinDoorAnim->setBool("inside", false);
    // The fade materials stay on for 0.3 s after the "inside" flags drop, so the parts' animators
    // have that time before the opaque look returns.
    startRoutine(leaveHouse());
    if (clownNoteAnim) clownNoteAnim->setBool("outside", true);
}

void safeZone::describe(Describe& d) {
    d.ref("fireplaceAnim", fireplaceAnim);
    d.ref("enemy", enemy);
    d.ref("wendigo", wendigo);
    d.ref("cabinFront", cabinFront);
    d.ref("cabinRoof", cabinRoof);
    d.ref("cabinDoor", cabinDoor);
    d.ref("cabinFrontAnim", cabinFrontAnim);
    d.ref("cabinRoofAnim", cabinRoofAnim);
    d.ref("cabinDoorAnim", cabinDoorAnim);
    d.ref("clownNoteAnim", clownNoteAnim, Ref::Optional); // the clowns' note comes with the clowns
}

Routine safeZone::leaveHouse() {
    co_await wait(0.3);
    lookOf(cabinFront, cabinFrontOpaque);
    lookOf(cabinRoof, cabinRoofOpaque);
    lookOf(cabinDoor, cabinDoorOpaque);
}

} // namespace lw::game
