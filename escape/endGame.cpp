/*
 * Plays out the end of a run, from the player entering the boat to the next scene. The entry shuts
 * the door and starts changeScene, which after 1.25 s sets off the black fade, the sound fade and
 * the scene change side by side. The sound fade is a loop between update and lowearVolume, passed
 * on through soundFadeOut.
 */
#include "escape/endGame.h"

#include "core/playerController.h"
#include "core/shared.h"
#include "platform/audio.h"
#include "platform/scenes.h"
#include "platform/time.h"

#include <algorithm>

namespace lw::game {

namespace {
constexpr double blackFade = 2.5; // seconds of the picture's fade to black
}

void endGame::start() { blackScreen->color.a = 0; }

void endGame::onTriggerEnter(Object& other) {
    // A player already caught has lost: the boat does not take them.
    if (!isPlayer(other) || playerController->isDead) return;
    door->play("boatCloseDoor");
    blackScreenObj->setActive(true);
    doorCollider->setActive(true);
    playerController->playerSurvived();
    startRoutine(changeScene());
}

void endGame::update() {
    if (!soundFadeOut) return;
    startRoutine(lowearVolume());
    soundFadeOut = false;
}

Routine endGame::changeScene() {
    co_await wait(1.25);
    soundFadeOut = true;
    startRoutine(fadeToBlack());
    startRoutine(swapToCinematic());
}

Routine endGame::fadeToBlack() {
    double from = time::sinceSceneLoad();
    float faded = 0;
    while (faded < 1) {
        co_await nextFrame();
        // The cap at 1 ends the loop on a fully opaque cover, however long the last frame was.
        faded = float(std::min(1.0, (time::sinceSceneLoad() - from) / blackFade));
        blackScreen->color.a = faded;
    }
}

Routine endGame::swapToCinematic() {
    // Must outlast blackFade: 2.6 s against 2.5 s leaves 0.1 s of full black before the scene
    // goes.
    co_await wait(2.6);
    scenes::load(scenes::activeIndex() + 1);
}

// A step below nothing is silence.
Routine endGame::lowearVolume() {
    co_await wait(0.2);
    float volume = audio::listenerVolume() - 0.2f;
    audio::setListenerVolume(std::max(0.0f, volume));
    // Asks update for another step while some sound is left: 1 goes to 0.8, 0.6, 0.4, 0.2 and then
    // silence, in a little over a second.
    if (volume > 0) soundFadeOut = true;
}

void endGame::describe(Describe& d) {
    d.ref("door", door);
    d.ref("blackScreenObj", blackScreenObj);
    d.ref("blackScreen", blackScreen);
    d.ref("doorCollider", doorCollider);
    d.field("soundFadeOut", soundFadeOut);
    d.ref("playerController", playerController);
}

} // namespace lw::game
