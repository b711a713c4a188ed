/*
 * Raises and clears ground flags on the footSteps component as the player enters and leaves the
 * trigger volume.
 */
#include "presentation/changeStepSound.h"

#include "core/shared.h"
#include "presentation/footSteps.h"

namespace lw::game {

void changeStepSound::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    // Flags are only raised here, so a zone with none ticked changes nothing on entry.
    if (isWood) footSteps->onWood = true;
    if (isCropDirt) footSteps->onCropDirt = true;
    if (isStone) footSteps->onStone = true;
}

void changeStepSound::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    // All three are cleared, whichever this zone had raised.
    footSteps->onWood = false;
    footSteps->onCropDirt = false;
    footSteps->onStone = false;
}

void changeStepSound::describe(Describe& d) {
    d.ref("footSteps", footSteps);
    d.field("isWood", isWood);
    d.field("isCropDirt", isCropDirt);
    d.field("isStone", isStone);
}

} // namespace lw::game
