#pragma once
// The player's tilt and zoom of the game camera, with the zoom axis or the mouse wheel: tilting towards the
// ground also narrows the view. Switched on when play begins; until then it does nothing.
#include "platform/camera.h"
#include "platform/object.h"

namespace lw::game {

class CameraRotationScript : public Component {
public:
    float rotationSpeed = 10; // degrees of pitch per unit of input
    float minRotation = 15;   // degrees of pitch
    float maxRotation = 45;
    float minFOV = 40;        // degrees, at the lowest pitch
    float maxFOV = 60;        // at the highest
    float smoothness = 0.5f;  // the part of the remaining way the view goes each frame

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    VirtualCamera* virtualCamera = nullptr;
    float targetRotation = 45;
    float targetFOV = 60;
};

} // namespace lw::game
