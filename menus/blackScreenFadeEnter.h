#pragma once
// Fades a scene in from black when it opens.
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace lw::game {

class blackScreenFadeEnter : public Component {
public:
    Image* blackScreen = nullptr;
    Object* blackScreenObj = nullptr;

    void start() override;
    void describe(Describe& d) override;

    Routine fade();
};

} // namespace lw::game
