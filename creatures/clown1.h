#pragma once
// The clown who brings a balloon: it waits a while, and a player who holds "Interact" beside it takes the
// balloon; otherwise it goes off with it.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class clownController;

class clown1 : public Component {
public:
    bool atClownRange = false;             // the player stands in the clown's trigger volume
    Object* balloonOutline = nullptr;      // the highlight shown while the player is in range
    Object* balloon = nullptr;             // the balloon in the clown's hand
    Object* playerBalloon = nullptr;       // the balloon the player carries
    game::clownController* clownController = nullptr;
    Animator* anim = nullptr;              // trigger "exit"
    Animator* musicBox = nullptr;          // states "clownMusicBoxFade" and "idle"
    float defaultTime = 60;                // seconds the clown waits for the player
    float timer = 0;                       // seconds left; set to defaultTime on each arrival
    bool timerRunning = false;             // the timer counts down
    Object* leaveWithBalloonSound = nullptr; // shown when the clown goes off with its balloon

private:
    AudioSource* source = nullptr; // the clown's own sound, played as the balloon is taken

public:
    void start() override;
    void update() override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine activeFalse();
};

} // namespace lw::game
