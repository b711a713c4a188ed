/*
 * Sends the camera to the figure and schedules its return; start has to run before a scream,
 * because it records what the camera goes back to.
 */
#include "creatures/screamer.h"

#include "core/lightCycle.h"

namespace lw::game {

void screamer::start() {
    defaultFollowObj = virtualCamera->follow;
    defaultTimer = timer;
}

void screamer::describeShared(Describe& d) {
    d.ref("lightCycle", lightCycle);
    d.ref("virtualCamera", virtualCamera);
    d.ref("newFollowObj", newFollowObj);
    d.field("timer", timer);
    d.field("defaultTimer", defaultTimer);
    d.field("timeToRecoverCam", timeToRecoverCam);
    d.field("timeToDestroyThis", timeToDestroyThis);
    d.ref("source", source);
    d.ref("animator", animator);
    d.field("dayScreamer", dayScreamer);
    d.field("nightScreamer", nightScreamer);
    d.field("probability", probability);
}

void screamer::sendCameraToFigure() {
    // Both routines wait before acting, so with the default times the camera leaves now, returns
    // after 2.5 seconds, and the object goes at 6.
    startRoutine(recoverCamera(virtualCamera, newFollowObj, defaultFollowObj, timeToRecoverCam));
    startRoutine(removeScreamer(&object(), virtualCamera, newFollowObj, defaultFollowObj, timeToDestroyThis));
    virtualCamera->follow = newFollowObj;
}

} // namespace lw::game
