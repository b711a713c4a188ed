#pragma once
// The escape trigger in the boat: the door shuts behind the player, the run's totals are stored, the picture
// and the sound fade out and the final cinematic follows.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace lw::game {

class playerController;

class endGame : public Component {
public:
    Animator* door = nullptr;                     // the boat's door: "boatCloseDoor"
    Object* blackScreenObj = nullptr;             // the full-screen black cover, shown at the escape
    Image* blackScreen = nullptr;                 // its image, faded from clear to opaque
    Object* doorCollider = nullptr;               // blocks the boat's doorway again at the escape
    bool soundFadeOut = false;                    // asks the next frame for one more volume step
    game::playerController* playerController = nullptr; // stores the run's money and time

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

    Routine changeScene();
    Routine fadeToBlack();
    Routine swapToCinematic();
    Routine lowearVolume();
};

} // namespace lw::game
