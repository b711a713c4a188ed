#pragma once
// The wardrobe in the cabin: standing at it shows its highlight; "Interact" opens its door and the wardrobe
// screen; "Run", F, Escape or walking away close them. Pausing is refused while the screen is open.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class playerController;

class closet : public Component {
public:
    Animator* closetUIAnim = nullptr; // the screen's animator: states "openShop" and "closeShop"
    Object* outline = nullptr;        // the highlight, shown while the player is in range
    Object* closetUI = nullptr;       // the wardrobe screen
    bool doorOpen = false;            // the door is open (the screen is up)
    bool atRange = false;             // the player is in the wardrobe's volume
    std::string open;                 // door sounds
    std::string close;
    bool onCD = false;                // "Interact" and Escape are ignored for 0.3 s after a press
    bool newCD = false;               // set 0.2 s after opening; F closes only while it is set
    bool closetOpen = false;          // the screen counts as open; cleared 0.3 s after closing
    Object* uiFirstButton = nullptr;  // selected as the screen opens; not clickable for its first 0.2 s
    game::playerController* playerController = nullptr; // its pauseDelay is set while the screen is open
    Object* noMoney = nullptr;        // the offer of a video for a skin; Escape or F put it away alone

    void start() override;
    void update() override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    void CloseCloset();

    Routine setCDfalse();
    Routine newcdCD();
    Routine activeFalse();

private:
    void OpenCloset();
    void setFirstButtonClickable(bool clickable);

    Animator* closetAnim = nullptr; // the wardrobe's own animator: flag "isOpen" swings the door
    AudioSource* source = nullptr;  // the wardrobe's own sound source
    int openings_ = 0; // counts openings, so a closing's late hide never hides a screen opened again since
};

} // namespace lw::game
