#pragma once
// The day and night clock of a run: drives the sun, fades the ambient light and raises the night flag.
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class clownController;

class lightCycle : public Component {
public:
    Animator* sun = nullptr;        // states "sunGoNight" and "sunGoDay"
    Color color1{};                 // ambient light of the day
    Color color2{};                 // ambient light of the night
    float transitionTime = 6;       // seconds of each ambient fade
    bool isNight = false;
    game::clownController* clownController = nullptr; // its clownCalled is cleared as each night ends

    // Starts one day-to-night-to-day cycle; the cycle calls it again at its end.
    void goNight();

    Routine StartToNightAt();
    Routine AmbientToNight();
    Routine NightDuration();
    Routine AmbientToDay();
    Routine timeToStartDayCycle();

    void describe(Describe& d) override;

private:
    void goDay();
};

} // namespace lw::game
