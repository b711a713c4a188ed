#include "presentation/lookAtCam.h"

namespace lw::game {

// The camera's own turn, less the yaw the object's parents give it (the pieces here are not rolled or
// pitched by their parents).
void lookAtCam::update() {
    Vec3 turn = cam->localRotation();
    if (Object* parent = cam->parent()) turn.y += parent->worldYaw();
    if (Object* parent = object().parent()) turn.y -= parent->worldYaw();
    object().setLocalRotation(turn);
}

void lookAtCam::describe(Describe& d) { d.ref("cam", cam); }

} // namespace lw::game
