#pragma once
// The pause: "Start" released stops and restarts the game, with the pause menu shown while it stands still.
// Escape released pauses too, when its press found no screen or menu open.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class closet;
class playerController;
class recycler;
class shopManager;

class pauseGame : public Component {
public:
    bool isPaused = false;
    bool shopIsOpen = false; // the shop is open or closed less than 0.3 s ago: no pausing
    Object* pauseMenu = nullptr;
    AudioSource* button1 = nullptr;
    AudioSource* button2 = nullptr;
    AudioSource* button3 = nullptr;
    AudioSource* button4 = nullptr;
    AudioSource* openPause = nullptr;
    AudioSource* closePause = nullptr;
    Animator* optionsMenu = nullptr; // the options sub-panel; "OptionsWaiting" is its closed state
    game::shopManager* shopManager = nullptr;
    game::closet* closet = nullptr;
    game::recycler* recycler = nullptr;
    game::playerController* playerController = nullptr;
    Object* menuFirstButton = nullptr;

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // Pauses at once; the refusals are the per-frame check's.
    void gamePause();
    // Resumes at once.
    void gameResume();

    Routine shopIsOpenCD();

private:
    double lastShopCDStart_ = -1; // game time of the last shopIsOpenCD start (one per instant is enough)
    bool escapePauses_ = false;   // Escape went down with nothing open: its release pauses
};

} // namespace lw::game
