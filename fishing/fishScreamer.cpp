/*
 * Spends a countdown frame by frame and, when it runs out, fires one burst of effects that then
 * unwinds through timed routines. The trigger callbacks keep insideHouse up to date, and update()
 * reads it together with the fishing site's catch flags. Once fright() has run, activated stops it
 * from running again.
 */
#include "fishing/fishScreamer.h"

#include "core/playerController.h"
#include "core/shared.h"
#include "creatures/screamer.h"
#include "fishing/fishingSite.h"
#include "platform/time.h"
#include "trade/closet.h"
#include "trade/shopManager.h"

namespace lw::game {

void fishScreamer::start() { defaultFollowObj = cam->follow; }

void fishScreamer::update() {
    if (playerController->isDead || playerController->survived) return;
    // Leaving the house only pauses the countdown: the time already spent stays spent, and the
    // next visit goes on from there.
    if (allCaught() && insideHouse) remainingTime -= time::deltaTime();
    if (remainingTime <= 0 && !activated) fright();
}

bool fishScreamer::allCaught() const {
    return fishingSite->bigCatched && fishingSite->midCatched && fishingSite->smallCatched;
}

void fishScreamer::fright() {
    activated = true;
    music->play();
    fishAnim->setBool("active", true);
    // The routines start together, so each wait counts from the fright itself: half speed at 5 s,
    // 0.23 at 8 s, the flag off at 11 s.
    startRoutine(slowDown1());
    startRoutine(slowDown2());
    startRoutine(stopFish());
    cam->follow = newFollowObj;
    startRoutine(camRecover());
    closet->CloseCloset();
    shopManager->CloseShop();
}

Routine fishScreamer::slowDown1() {
    co_await wait(5);
    fishAnim->speed = 0.5f;
}

Routine fishScreamer::slowDown2() {
    co_await wait(8);
    fishAnim->speed = 0.23f;
}

Routine fishScreamer::stopFish() {
    co_await wait(11);
    fishAnim->setBool("active", false);
}

// Something else may have taken the camera meanwhile (a screamer); it is left to that.
Routine fishScreamer::camRecover() {
    co_await wait(timeToRecoverCam);
    giveCameraBack(*cam, newFollowObj, defaultFollowObj);
}

void fishScreamer::onTriggerEnter(Object& other) {
    if (isPlayer(other)) insideHouse = true;
}

void fishScreamer::onTriggerExit(Object& other) {
    if (isPlayer(other)) insideHouse = false;
}

void fishScreamer::describe(Describe& d) {
    d.ref("shopManager", shopManager);
    d.ref("closet", closet);
    d.ref("fishingSite", fishingSite);
    d.ref("playerController", playerController);
    d.field("remainingTime", remainingTime);
    d.ref("music", music);
    d.ref("fishAnim", fishAnim);
    d.field("insideHouse", insideHouse);
    d.field("activated", activated);
    d.ref("cam", cam);
    d.ref("newFollowObj", newFollowObj);
    d.field("timeToRecoverCam", timeToRecoverCam);
}

} // namespace lw::game
