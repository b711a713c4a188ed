#pragma once
// The clownie: it waits a while for a balloon. Given one, it goes away content; otherwise it turns killer,
// the cabin door opens up to it, and it runs the player down wherever the player is.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class clownController;
class playerController;

class clown2 : public Component {
private:
    NavAgent* agent = nullptr; // its own agent, held at speed 0 until killer mode

public:
    Object* balloon = nullptr;        // the balloon shown in the clownie's hand once given
    Object* playerBalloon = nullptr;  // the balloon the player carries
    Object* outline = nullptr;        // the highlight shown while the player is in range
    game::clownController* clownController = nullptr;
    Animator* anim = nullptr;         // triggers "killer", "exit", "attack"
    Animator* musicBox = nullptr;     // states "clownMusicBoxFade" and "idle"
    bool atClownieRange = false;      // the player stands in the clownie's trigger volume
    bool killerMode = false;          // the clownie has turned; there is no way back
    bool canKill = false;             // the clownie is running at the player
    float defaultTime = 60;           // seconds the clownie waits for a balloon
    float timer = 0;                  // seconds left; set to defaultTime on each arrival
    Object* player = nullptr;         // the chase target
    Object* gameOverPanel = nullptr;
    game::playerController* playerController = nullptr;
    bool timerRunning = false;        // the timer counts down
    NavSurface* surface = nullptr;    // rebuilt when the cabin door is opened to the clownie
    Object* cabinDoorCollider = nullptr; // the cabin door's blocking collider, taken away in killer mode
    AudioSource* clownieRunSound = nullptr; // the running of killer mode
    Object* clownieCry = nullptr;     // shown 10 s after the clownie got its balloon
    Object* clownieAttackBalloon = nullptr;   // the kill with a balloon in the player's hand
    Object* clownieAttackNoBalloon = nullptr; // the kill without one
    Object* balloonPopFx = nullptr;   // the balloon bursting in the kill with a balloon
    Object* clownieGetMad = nullptr;  // shown when the clownie turns

private:
    AudioSource* audioSource = nullptr; // its own sound, played as it takes the balloon

public:
    Animator* needs = nullptr;        // the wish bubble; flag "popUp"
    Object* needsObj = nullptr;       // the wish bubble's object, hidden in killer mode

private:
    bool active = false; // the game over selection has been made

public:
    Object* retryFirstButton = nullptr;

    void start() override;
    void update() override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine musicBoxFade();
    Routine startRun();
    Routine playerDead();
    Routine activeFalse();

private:
    void kill();
};

} // namespace lw::game
