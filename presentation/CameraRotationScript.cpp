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
        // Limits given the wrong way round still bound the tilt (std::clamp would not be defined).
        float lowest = std::min(minRotation, maxRotation), highest = std::max(minRotation, maxRotation);
        targetRotation = std::clamp(targetRotation + input * rotationSpeed, lowest, highest);
        // Equal limits leave one tilt, with the widest view (no division by a span of 0).
        float span = highest - lowest;
        targetFOV = span > 0 ? minFOV + (maxFOV - minFOV) * (targetRotation - lowest) / span : maxFOV;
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
