/*
 * Turns the ground flags into calls of step, which loads the one shared source and smoke with that
 * ground's values and plays them. The flags are only read here, so they must be up to date before
 * stepSound is called.
 */
#include "presentation/footSteps.h"

#include "platform/time.h"

namespace lw::game {

void footSteps::step(const std::string& clip, float minVolume, float maxVolume, float minPitch, float maxPitch,
                     Color smoke) {
    source->clip = clip;
    // Volume and pitch are drawn afresh for each step, so repeats of one clip differ.
    source->volume = random::effects::range(minVolume, maxVolume);
    source->pitch = random::effects::range(minPitch, maxPitch);
    source->play();
    stepSmoke->startColor = smoke;
    stepSmoke->play();
}

// Overlapping grounds each take their turn; the last one set is the one heard.
void footSteps::stepSound() {
    if (onWood) step(woodStep, 0.34f, 0.58f, 0.8f, 1.2f, wood);
    if (onCropDirt) step(dirtStep, 0.34f, 0.58f, 1.12f, 1.6f, cropDirt);
    // Stone reuses the wood clip, made quieter and higher. With onWood also set, step runs twice
    // and these values replace the first ones.
    if (onStone) step(woodStep, 0.1f, 0.24f, 1.58f, 1.8f, wood);
    if (!onWood && !onCropDirt && !onStone) step(dirtStep, 0.28f, 0.5f, 0.8f, 1.1f, grass);
}

void footSteps::describe(Describe& d) {
    d.field("onWood", onWood);
    d.field("onCropDirt", onCropDirt);
    d.field("onStone", onStone);
    d.ref("source", source);
    d.field("dirtStep", dirtStep);
    d.field("woodStep", woodStep);
    d.ref("stepSmoke", stepSmoke);
    d.field("grass", grass);
    d.field("wood", wood);
    d.field("cropDirt", cropDirt);
    d.operation("stepSound", [this] { stepSound(); });
}

} // namespace lw::game
