#pragma once
// The final cinematic's events: the sound comes back, the panel tells the player the run was survived with
// its money and time, and its button takes the player back to the main menu.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace lw::game {

class finalCinematicEvents : public Component {
public:
    Object* survivedPanel = nullptr;      // tells the player the run was survived, with money and time
    Object* blackScreen = nullptr;        // the black cover shown when leaving for the menu
    TextLabel* totalMoneyText = nullptr;  // the run's money as stored at the escape
    TextLabel* survivedTimeText = nullptr; // the run's time as stored at the escape
    Animator* survivedAnim = nullptr;     // the panel's animator: trigger "menuOut"

    void start() override;
    void describe(Describe& d) override;

    // The panel's button: back to the main menu.
    void MainMenu();

    Routine survivedPanelOn();
    Routine cursorVisible();
    Routine goMenu();
};

} // namespace lw::game
