#pragma once
// The recycler: a machine that turns gathered sticks, fibres and iris coins into coins. Standing at it shows
// its highlight; "Interact" opens its panel; "Run", F, Escape or walking away close it. Pausing is refused
// while it is open.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class playerController;

class recycler : public Component {
public:
    Object* outline = nullptr;          // the machine's highlight, shown in range while the panel is closed
    Object* panelUI = nullptr;          // the recycler panel
    Animator* panel = nullptr;          // the panel's animator; flag "enter" is true while open
    bool onRange = false;               // the player is inside the machine's volume
    bool open = false;                  // the panel is open (0.2 s after it is shown, until 0.28 s after closing)
    AudioSource* openSfx = nullptr;
    AudioSource* closeSfx = nullptr;    // played on closing when the panel was open
    Object* firstButtonStick = nullptr; // the sell buttons, selected as the panel opens
    Object* firstButtonFiber = nullptr;
    Object* firstButtonCoin = nullptr;
    game::playerController* playerController = nullptr; // its pauseDelay is set while the panel is open
    bool stickUnlock = false;           // the kind has been picked up at least once
    bool fiberUnlock = false;
    bool coinUnlock = false;

    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    void OpenRecycler();
    void CloseRecycler();

    Routine openDelay();
    Routine setActiveFalse();
    Routine setSelection();
    Routine cd();
};

} // namespace lw::game
