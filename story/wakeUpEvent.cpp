#include "story/wakeUpEvent.h"

#include "core/playerController.h"
#include "menus/fadeAlpha.h"
#include "menus/pauseGame.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "presentation/CameraRotationScript.h"

namespace lw::game {

void wakeUpEvent::start() {
    vcamTransform = &vCam->object();
    defaultFollow = vCam->follow;
    phaseNum = 0;
    blackScreenObj->setActive(true);
    blackScreen->color.a = 1;
    crowText[0]->setActive(true);
    source->playOneShot(crowInBed);
    startRoutine(startPressF());
    // Reads 0 by default until startPlaying() has stored 1 at the end of a played opening;
    // SkipTutorial() leaves the stored value alone.
    canSkipTuto = settings::getInt("canSkipTutorial1", 0);
}

void wakeUpEvent::update() {
    if (canSkipTuto == 1 && !used) {
        skipTutoText->setActive(true);
        if (input::buttonPressed("Start")) {
            canSkipTuto = 0;
            SkipTutorial();
        }
    }
    // Space, Return or gamepad Start ("Start", as no menu is open) answer a prompt as "Interact" does.
    bool answer = input::button("Interact") || input::keyPressed(Key::Space) || input::buttonPressed("Start");
    if (answer) advance();
}

void wakeUpEvent::advance() {
    if (phaseNum == 0 && canSkip) {
        getUpStep();
    } else if (phaseNum == 2 && canSkip) {
        canSkip = false;
        phaseNum = 3;
        setSpeaking(true);
        crowText[2]->setActive(false);
        pressFbutton->setActive(false);
        crowText[3]->setActive(true);
        fDelay = 3.95f;
        startRoutine(pressFbuttonOn());
    } else if (phaseNum == 3 && canSkip) {
        canSkip = false;
        phaseNum = 4;
        crowText[3]->setActive(false);
        pressFbutton->setActive(false);
        imgBox->setActive(false);
        textBox->setActive(false);
        firstSeeds->setActive(true);
        crowAnim->setBool("drop", true);
        source->playOneShot(crowFly);
        startRoutine(startPlaying());
    }
}

// A second tap of the button, or a tap after a skip, would count the get-up again and leave the phases
// where no prompt ever comes: the button gets up only while the get-up prompt is up.
void wakeUpEvent::Fbtn() {
    if (phaseNum == 0 && canSkip) getUpStep();
}

void wakeUpEvent::NextLine() {
    if (phaseNum == 2 || phaseNum == 3) advance();
}

void wakeUpEvent::getUpStep() {
    used = true;
    skipTutoText->setActive(false);
    canSkipTuto = 0;
    canSkip = false;
    // 0 becomes 2; update() has no step for 1.
    phaseNum += 2;
    vCam->follow = newFollow;
    tiltCamera(-15);
    startRoutine(fade());
    source->playOneShot(getUp);
    crowText[0]->setActive(false);
    if (crowText[1]) crowText[1]->setActive(false);
    startRoutine(phase2());
}

// Once the player is up, or the opening skipped, the crow and the dark are already on their way out: a skip
// then would drop the seeds early and remove them a second time.
void wakeUpEvent::SkipTutorial() {
    if (used) return;
    used = true;
    firstSeedsAnim->speed = 12;
    firstSeeds->setActive(true);
    startRoutine(fadeAlpha(*blackScreen, 0, 2));
    blackScreenObj->remove(4);
    source->playOneShot(getUp);
    phaseNum = 0;
    crowText[0]->setActive(false);
    if (crowText[1]) {
        crowText[1]->remove();
        // Tells startPressF(), which may still be in its 6-second wait, that there is no prompt
        // left to show; without this it would use the removed object and open the gate.
        crowText[1] = nullptr;
    }
    source->playOneShot(crowInBed);
    // A skip after the get-up prompt came up finds the gate open with the phase at 0; left open,
    // "Interact" would still run getUpStep() during play.
    canSkip = false;
    skipTutoText->setActive(false);
    beginPlay();
    crowObj->remove(0.1);
    moveTuto->setActive(true);
    startRoutine(letPauseGame());
}

// Adds to the current angle rather than setting it, so calls add up: two of -15 make -30.
void wakeUpEvent::tiltCamera(float degrees) {
    Vec3 r = vcamTransform->localRotation();
    r.x += degrees;
    vcamTransform->setLocalRotation(r);
}

void wakeUpEvent::setSpeaking(bool speaking) {
    crowAnim->setBool("speaking", speaking);
    crowFrameAnim->setBool("speaking", speaking);
}

void wakeUpEvent::beginPlay() {
    // The speech box takes the pointer for the opening's lines only: the tutorial's lines go by themselves.
    if (auto* box = textBox->get<Button>()) box->interactable = false;
    if (auto* back = textBox->get<Image>()) back->raycastTarget = false;
    uiBars->setActive(true);
    uiCoins->setActive(true);
    uiHotBar->setActive(true);
    vCam->follow = defaultFollow;
    tiltCamera(15);
    player->get<playerController>()->setEnabled(true);
    vcamRotationScript->get<CameraRotationScript>()->setEnabled(true);
}

Routine wakeUpEvent::startPressF() {
    co_await wait(6);
    if (crowText[1]) { // a skip has removed it
        crowText[1]->setActive(true);
        canSkip = true;
    }
}

Routine wakeUpEvent::fade() {
    co_await wait(2);
    startRoutine(fadeAlpha(*blackScreen, 0, 2.5f));
    blackScreenObj->remove(4);
}

Routine wakeUpEvent::phase2() {
    // Counted from getting up, as the wait in fade() is: the dark starts to lift at 2, the crow's
    // line appears at 3, and its prompt follows at 3 + 2.7 = 5.7.
    co_await wait(3);
    imgBox->setActive(true);
    textBox->setActive(true);
    crowText[2]->setActive(true);
    setSpeaking(true);
    fDelay = 2.7f;
    startRoutine(pressFbuttonOn());
}

Routine wakeUpEvent::pressFbuttonOn() {
    co_await wait(fDelay);
    pressFbutton->setActive(true);
    canSkip = true;
    setSpeaking(false);
}

Routine wakeUpEvent::startPlaying() {
    co_await wait(4.2);
    pauseGame->setEnabled(true);
    beginPlay();
    crowObj->remove(3);
    moveTuto->setActive(true);
    // used is already true by now, so this does not bring the skip prompt back during play.
    canSkipTuto = 1;
    settings::setInt("canSkipTutorial1", 1);
    settings::save();
}

// The press of "Start" that skipped does not pause as well: a "Start" still held when the wait is over is let
// go of first.
Routine wakeUpEvent::letPauseGame() {
    co_await wait(0.8);
    while (input::button("Start")) co_await nextFrame();
    pauseGame->setEnabled(true);
}

void wakeUpEvent::describe(Describe& d) {
    d.ref("pauseGame", pauseGame);
    d.ref("vcamRotationScript", vcamRotationScript);
    d.ref("player", player);
    d.ref("crowObj", crowObj);
    d.ref("source", source);
    d.field("crowInBed", crowInBed);
    d.field("getUp", getUp);
    d.field("crowFly", crowFly);
    d.ref("crowAnim", crowAnim);
    d.ref("crowFrameAnim", crowFrameAnim);
    d.ref("vCam", vCam);
    d.ref("newFollow", newFollow);
    d.ref("blackScreen", blackScreen);
    d.ref("blackScreenObj", blackScreenObj);
    d.ref("firstSeeds", firstSeeds);
    d.ref("firstSeedsAnim", firstSeedsAnim);
    d.ref("imgBox", imgBox);
    d.ref("textBox", textBox);
    d.ref("pressFbutton", pressFbutton);
    d.ref("crowText", crowText);
    d.field("canSkip", canSkip);
    d.field("phaseNum", phaseNum);
    d.ref("uiBars", uiBars);
    d.ref("uiCoins", uiCoins);
    d.ref("uiHotBar", uiHotBar);
    d.ref("moveTuto", moveTuto);
    d.ref("skipTutoText", skipTutoText);
    d.field("canSkipTuto", canSkipTuto);
    d.operation("Fbtn", [this] { Fbtn(); });
    d.operation("SkipTutorial", [this] { SkipTutorial(); });
    d.operation("NextLine", [this] { NextLine(); });
}

} // namespace lw::game
