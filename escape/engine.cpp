/*
 * Lets the player repair an engine by holding "Interact" inside its trigger, one piece a repair,
 * until the last repair starts it and opens the boat's door. Physics steps drive onTriggerStay(),
 * which gains progress and finishes or refuses a repair; update() then runs once a frame, handles
 * the release and shows smoke, gear and level. canRepair gates both: finishing, giving up or being
 * refused clears it, and repairCooldown() sets it again a second later, except after the last
 * repair.
 */
#include "escape/engine.h"

#include "core/shared.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/outline.h"
#include "platform/time.h"
#include "trade/shopManager.h"

#include <algorithm>
#include <cmath>

namespace lw::game {

namespace {
constexpr float stopRepairing = 8.8f; // from here the smoke stops: the piece is nearly in
constexpr float repairDone = 10.1f;
constexpr int lastLevel = 3;          // the level whose repair starts the engine for good

bool sameDirection(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return dot(d, d) < 1e-10f;
}
} // namespace

void engine::outline(bool on) { object().get<Outline>()->setEnabled(on); }

void engine::showPrompt(bool on) {
    outline(on);
    holdText->setActive(on);
    needs->setBool("popUp", on);
}

// Physics steps come before update() in World::frame, so a repair finished in this frame has
// already cleared canRepair and a release in the same frame cannot cancel it.
void engine::update() {
    // A release is an edge of this frame: read here, once, whatever number of physics steps the frame had.
    if (onRange && canRepair && input::buttonReleased("Interact")) cancel();

    if (repairing) {
        smokePart->emissionRate = 8;
        gearIcon->setActive(true);
    } else {
        // Only the smoke stops here; the gear stays until cancel(), complete() or onTriggerExit()
        // hides it.
        smokePart->emissionRate = 0;
    }

    auto* counter = numberCount->get<SpriteRenderer>();
    if (engineLevel == 1) counter->sprite = n1;
    else if (engineLevel == 2) counter->sprite = n2;
    else if (engineLevel > 2) {
        counter->sprite = n3;
        startRoutine(changeSounds());
    }
}

// "Interact" held is read on every step: progress is gained per step of holding.
void engine::onTriggerStay(Object& other) {
    if (isPlayer(other) && canRepair) {
        onRange = true;
        showPrompt(true);
        bool held = input::button("Interact");
        if (held && shopManager->numOfMotor > 0) {
            repairing = true;
            needs->setBool("popUp", false);
            // An earlier cancelRepair() may have left the volume at 0.
            sfx->volume = 1;
            sfxObj->setActive(true);
            progressBar->setActive(true);
            // Progress is speed times the seconds held: at speed 1 the smoke stops after about 8.8
            // seconds and the repair ends after about 10.1.
            progreso += speed * time::fixedDeltaTime;
        }
        if (repairing && walksAlongAnAxis()) cancel();
        // canRepair is tested again because cancel() may just have cleared it; a second cooldown
        // would start otherwise.
        if (held && shopManager->numOfMotor <= 0 && canRepair) refuse();
    }

    // Each held step sets repairing again above and this clears it before update() looks, so the
    // smoke stays off while progress still grows.
    if (progreso >= stopRepairing && engineLevel < lastLevel) repairing = false;
    if (progreso >= repairDone && engineLevel < lastLevel)
        finishNormalRepair();
    else if (progreso >= repairDone && engineLevel >= lastLevel)
        finishLastRepair();
}

// Only a walk straight along one of the engine's four axis directions gives up; any other step does not.
bool engine::walksAlongAnAxis() const {
    Vec3 v = characterController->velocity();
    float length = v.length();
    // Standing still is no walk, and the division below needs a length.
    if (length == 0) return false;
    Vec3 direction = v * (1 / length);
    float yaw = object().worldYaw() * 3.14159265f / 180;
    Vec3 forward{lw::sin(yaw), 0, lw::cos(yaw)}, right{lw::cos(yaw), 0, -lw::sin(yaw)};
    return sameDirection(direction, forward) || sameDirection(direction, forward * -1) ||
           sameDirection(direction, right) || sameDirection(direction, right * -1);
}

void engine::refuse() {
    lw::log("You need a engine piece");
    myAudioSource->play();
    canRepair = false;
    outline(false);
    holdText->setActive(false);
    startRoutine(repairCooldown());
}

void engine::cancel() {
    repairing = false;
    showPrompt(false);
    progressBar->setActive(false);
    gearIcon->setActive(false);
    progreso = 0;
    canRepair = false;
    startRoutine(repairCooldown());
    startRoutine(cancelRepair());
}

void engine::complete() {
    // The piece is spent only here, so a cancelled repair costs none.
    shopManager->numOfMotor -= 1;
    showPrompt(false);
    canRepair = false;
    repairing = false;
    gearIcon->setActive(false);
    progressBar->setActive(false);
    progreso = 0;
    sfxObj->setActive(false);
}

void engine::finishNormalRepair() {
    complete();
    expPart->play();
    expSound->setActive(true);
    startRoutine(repairCooldown());
    // A repair at level 2 makes it 3, so the next one goes to finishLastRepair() and leaves it at
    // 4.
    engineLevel += 1;
}

// No cooldown follows: the engine runs and never answers again.
void engine::finishLastRepair() {
    complete();
    // setActive() ignores a state already set, so switching off first makes the later switch-on
    // take effect.
    expSound->setActive(false);
    engineLoop->setActive(true);
    expCleanPart->play();
    cleanSmoke->setActive(true);
    door->play("boatOpenDoor");
    doorSfx->setActive(true);
    expSound->setActive(true);
    engineLevel += 1;
    doorCollider->setActive(false);
}

void engine::onTriggerExit(Object& other) {
    onRange = false;
    if (!isPlayer(other)) return;
    // A repair past the point where the smoke stops is still one in progress: its sound and gear go too.
    bool inProgress = repairing || progreso > 0;
    repairing = false;
    showPrompt(false);
    progressBar->setActive(false);
    progreso = 0;
    // After the last repair both conditions are false, so leaving starts no cooldown that would
    // set canRepair again.
    if (!inProgress) return;
    gearIcon->setActive(false);
    canRepair = false;
    startRoutine(repairCooldown());
    startRoutine(cancelRepair());
}

Routine engine::repairCooldown() {
    co_await wait(1);
    // The player may have left during the wait; onRange then keeps the prompt hidden.
    showPrompt(onRange);
    canRepair = true;
    expSound->setActive(false);
}

Routine engine::cancelRepair() {
    float faded = 0;
    // With a fadeTime of 2, half a second in gives volume 0.75. A fadeTime of 0 skips the loop,
    // and with it the division, and the sound stops at once.
    while (faded < fadeTime) {
        faded += time::deltaTime();
        sfx->volume = std::max(0.0f, 1 - faded / fadeTime);
        co_await nextFrame();
    }
    sfxObj->setActive(false);
}

Routine engine::changeSounds() {
    co_await wait(0.9);
    sfx->clip = repairedEngine;
    expSound->get<AudioSource>()->clip = repairSuccess;
}

// No operation is registered here, so callOperation() finds none on this component and returns
// false.
void engine::describe(Describe& d) {
    d.field("canRepair", canRepair);
    d.ref("progressBar", progressBar);
    d.field("progreso", progreso);
    d.field("speed", speed);
    d.field("engineLevel", engineLevel);
    d.ref("shopManager", shopManager);
    d.field("repairing", repairing);
    d.field("onRange", onRange);
    d.ref("sfx", sfx);
    d.ref("sfxObj", sfxObj);
    d.ref("expSound", expSound);
    d.ref("gearIcon", gearIcon);
    d.ref("myAudioSource", myAudioSource);
    d.ref("smokePart", smokePart);
    d.ref("expPart", expPart);
    d.field("repairedEngine", repairedEngine);
    d.field("repairSuccess", repairSuccess);
    d.ref("engineLoop", engineLoop);
    d.ref("door", door);
    d.ref("doorSfx", doorSfx);
    d.ref("cleanSmoke", cleanSmoke);
    d.ref("expCleanPart", expCleanPart);
    d.ref("doorCollider", doorCollider);
    d.ref("needs", needs);
    d.field("fadeTime", fadeTime);
    d.field("n1", n1);
    d.field("n2", n2);
    d.field("n3", n3);
    d.ref("numberCount", numberCount);
    d.ref("holdText", holdText);
    d.ref("characterController", characterController);
}

} // namespace lw::game
