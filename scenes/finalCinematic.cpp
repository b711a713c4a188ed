// Scene 2, the final cinematic: a plain stand-in until the ending is told.
#include "scenes/build.h"
#include "scenes/scenes.h"

namespace lw {

using namespace scene;

void setUpFinalCinematic() {
    Object& cameraObject = object("MainCamera", {0, 2, -8});
    cameraObject.setTag("MainCamera");
    cameraObject.add<Camera>().clearColor = {0, 0, 0, 1};
    Object& ui = canvas("CinematicCanvas", 0);
    label(element("TheEnd", ui, {0.5f, 0.5f}, {0, 0}, {1200, 200}), "你逃出来了", 96);
}

} // namespace lw
