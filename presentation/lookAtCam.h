#pragma once
// A billboard: turned each frame to face the way the camera looks, so a flat sign reads squarely from the
// tilted view.
#include "platform/object.h"

namespace lw::game {

class lookAtCam : public Component {
public:
    Object* cam = nullptr; // the camera's object

    void update() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
