#include "escape/boatAxis.h"

#include "core/shared.h"
#include "platform/log.h"

namespace lw::game {

void boatAxis::start() { originalY = objectToModify->position().y; }

void boatAxis::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    inBoat = true;
    lw::log("entraste sii");
}

// The object keeps its own place across and is only held at the deck's height: adding the offset's x and z
// again every frame would walk it sideways off the boat.
void boatAxis::update() {
    if (!inBoat) return;
    Vec3 at = objectToModify->position();
    objectToModify->setPosition({at.x, target->position().y + altura.y, at.z});
}

void boatAxis::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    inBoat = false;
    Vec3 at = objectToModify->position();
    objectToModify->setPosition({at.x, originalY, at.z});
    lw::log("saliste del videojuego");
}

void boatAxis::describe(Describe& d) {
    d.ref("target", target);
    d.ref("objectToModify", objectToModify);
    d.field("altura", altura);
    d.field("originalY", originalY);
    d.field("inBoat", inBoat);
}

} // namespace lw::game
