#pragma once
// The movement hint: once play begins, a player who stands still too long hears the crow ask whether they
// know how to walk; the first move sends the hint away for good.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/routine.h"

namespace lw::game {

class moveTutorial : public Component {
public:
    CharacterMover* playerController = nullptr; // the player's mover, whose velocity tells a move
    float timeToActive = 0;     // seconds of standing still before the hint; counts down while shown
    float stopSpeakingTime = 0; // seconds the crow speaks the hint
    Object* textTuto = nullptr; // the hint's line
    Object* textBox = nullptr;  // the speech box
    Object* crowImg = nullptr;  // the crow's portrait box
    Animator* crowFrameAnim = nullptr; // the portrait's crow: flag "speaking"
    Animator* crowAnim = nullptr;      // the crow: flag "speaking"

    void update() override;
    void describe(Describe& d) override;

    Routine stopSpeak();
    Routine stopSpeakText();

private:
    bool activated = false; // the hint has been shown
    bool speaking = false;  // the crow is speaking it

    void speakingFlags(bool on);
    void goAway();
};

} // namespace lw::game
