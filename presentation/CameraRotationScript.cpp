#include "presentation/CameraRotationScript.h"

#include "platform/input.h"

#include <algorithm>

namespace lw::game {

void CameraRotationScript::start() {
    virtualCamera = object().get<VirtualCamera>();
    virtualCamera->setOrientation({45, 0, 0});
    targetRotation = 45;
    targetFOV = maxFOV;
    virtualCamera->fieldOfView = maxFOV;
}

void CameraRotationScript::update() {
    float input = lw::input::axis("JoystickZoom") + lw::input::scrollDelta();
    if (input != 0) {
        targetRotation = std::clamp(targetRotation + input * rotationSpeed, minRotation, maxRotation);
        float span = maxRotation - minRotation;
        targetFOV = span > 0 ? minFOV + (maxFOV - minFOV) * (targetRotation - minRotation) / span : maxFOV;
    }
    Vec3 o = virtualCamera->orientation();
    o.x += (targetRotation - o.x) * smoothness;
    virtualCamera->setOrientation(o);
    virtualCamera->fieldOfView += (targetFOV - virtualCamera->fieldOfView) * smoothness;
}

void CameraRotationScript::describe(Describe& d) {
    d.field("rotationSpeed", rotationSpeed);
    d.field("minRotation", minRotation);
    d.field("maxRotation", maxRotation);
    d.field("minFOV", minFOV);
    d.field("maxFOV", maxFOV);
    d.field("smoothness", smoothness);
}

} // namespace lw::game
