/*
 * Counts down in update() and shows the crow's hint once when the time is out. A move before that
 * ends the hint unseen, a move while the crow speaks leaves it up for another 3.5 seconds, and a
 * later move clears it at once. Each of these ways ends in goAway(), which removes the object.
 */
#include "story/moveTutorial.h"

#include "platform/math.h"
#include "platform/time.h"

namespace lw::game {

void moveTutorial::update() {
    timeToActive -= time::deltaTime();
    if (timeToActive <= 0 && !activated) {
        activated = true;
        speaking = true;
        crowImg->setActive(true);
        textBox->setActive(true);
        textTuto->setActive(true);
        speakingFlags(true);
        startRoutine(stopSpeak());
    }
    // The step above raises speaking before this test, so a move in the very frame the hint
    // appears still takes the delayed way.
    if (playerController->velocity().length() > 0) {
        if (speaking)
            startRoutine(stopSpeakText());
        else
            goAway();
    }
}

void moveTutorial::speakingFlags(bool on) {
    crowFrameAnim->setBool("speaking", on);
    crowAnim->setBool("speaking", on);
}

void moveTutorial::goAway() {
    crowImg->setActive(false);
    textBox->setActive(false);
    textTuto->setActive(false);
    speakingFlags(false);
    object().remove();
}

Routine moveTutorial::stopSpeak() {
    co_await wait(stopSpeakingTime);
    speakingFlags(false);
    speaking = false;
}

Routine moveTutorial::stopSpeakText() {
    co_await wait(3.5);
    goAway();
}

void moveTutorial::describe(Describe& d) {
    d.ref("playerController", playerController);
    d.field("timeToActive", timeToActive);
    d.field("stopSpeakingTime", stopSpeakingTime);
    d.ref("textTuto", textTuto);
    d.ref("textBox", textBox);
    d.ref("crowImg", crowImg);
    d.ref("crowFrameAnim", crowFrameAnim);
    d.ref("crowAnim", crowAnim);
}

} // namespace lw::game
