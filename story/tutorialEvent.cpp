#include "story/tutorialEvent.h"

#include "core/shared.h"

namespace lw::game {

void tutorialEvent::start() {
    defaultFollow = vCam->follow;
    source = object().get<AudioSource>();
    sphere_ = colliderOf(object(), Shape::Sphere);
    startRoutine(text0());
    startRoutine(text4());
}

void tutorialEvent::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    sphere_->setEnabled(false);
    stopFirstRoutine = true;
    vCam->follow = newFollow;
    showLine(0, 6.1f, text0out());
    startRoutine(cameraControlBack());
}

void tutorialEvent::speaking(bool on) {
    crowAnim->setBool("speaking", on);
    crowFrameAnim->setBool("speaking", on);
}

// Lines share customTime and the speaking flags, so each closing wait outlasts its speakingTime,
// as 10 s does 6.1 s.
void tutorialEvent::showLine(int line, float speakingTime, Routine closing) {
    imgBox->setActive(true);
    textBox->setActive(true);
    tutoText[line]->setActive(true);
    speaking(true);
    customTime = speakingTime;
    startRoutine(stopVoice());
    startRoutine(std::move(closing));
}

void tutorialEvent::hideLine(int line) {
    imgBox->setActive(false);
    textBox->setActive(false);
    tutoText[line]->setActive(false);
}

Routine tutorialEvent::text0() {
    co_await wait(30);
    if (stopFirstRoutine) co_return;
    sphere_->setEnabled(false);
    showLine(0, 6.1f, text0out());
}

Routine tutorialEvent::text1() {
    co_await wait(16);
    showLine(1, 5.5f, text1out());
}

Routine tutorialEvent::text2() {
    co_await wait(18);
    showLine(2, 5.9f, text2out());
}

Routine tutorialEvent::text3() {
    co_await wait(20);
    showLine(3, 3.7f, text3out());
}

Routine tutorialEvent::text4() {
    co_await wait(152);
    showLine(4, 8, text4out());
    startRoutine(leaveMap());
}

Routine tutorialEvent::text0out() {
    co_await wait(10);
    hideLine(0);
    startRoutine(text1());
}

Routine tutorialEvent::text1out() {
    co_await wait(10);
    hideLine(1);
    startRoutine(text2());
}

Routine tutorialEvent::text2out() {
    co_await wait(10);
    hideLine(2);
    startRoutine(text3());
}

Routine tutorialEvent::text3out() {
    co_await wait(10);
    hideLine(3);
}

Routine tutorialEvent::text4out() {
    co_await wait(12);
    hideLine(4);
}

Routine tutorialEvent::stopVoice() {
    co_await wait(customTime);
    speaking(false);
}

Routine tutorialEvent::cameraControlBack() {
    co_await wait(2.5);
    vCam->follow = defaultFollow;
}

Routine tutorialEvent::leaveMap() {
    co_await wait(8);
    crowObj->setParent(newParent, true);
    stickAnim->setBool("destroy", true);
    crowAnim->setBool("destroy", true);
    source->play();
    startRoutine(spawnStick());
}

Routine tutorialEvent::spawnStick() {
    co_await wait(1.55);
    getableStick->setActive(true);
    crowCol->setActive(false);
}

void tutorialEvent::describe(Describe& d) {
    d.ref("imgBox", imgBox);
    d.ref("textBox", textBox);
    d.ref("tutoText", tutoText);
    d.ref("crowAnim", crowAnim);
    d.ref("crowFrameAnim", crowFrameAnim);
    d.ref("stickAnim", stickAnim);
    d.ref("vCam", vCam);
    d.ref("newFollow", newFollow);
    d.ref("crowObj", crowObj);
    d.ref("newParent", newParent);
    d.ref("getableStick", getableStick);
    d.ref("crowCol", crowCol);
}

} // namespace lw::game
