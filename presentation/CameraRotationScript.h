#pragma once
// The player's tilt and zoom of the game camera: switched on when play begins.
// So far a stand-in that the opening switches on; the tilt and zoom come with the presentation.
#include "platform/object.h"

namespace lw::game {

class CameraRotationScript : public Component {};

} // namespace lw::game
