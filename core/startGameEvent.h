#pragma once
// The run start: the trigger outside the cabin door that, the first time the player walks into it, starts
// the survival clock, the day and night cycle, the tutorial and the candle monster, and schedules the
// ghoul's first visit and the wendigo.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class lightCycle;
class playerController;

class startGameEvent : public Component {
public:
    Object* tutorialEvent = nullptr; // holds the tutorial, disabled until the run starts
    Object* startTrigger = nullptr;  // its box volume starts the run, and is switched off when it does
    AudioSource* tensionSound = nullptr;
    AudioSource* monsterLeave = nullptr;
    Object* monster = nullptr;       // the ghoul, inactive until its first visit
    Animator* waypoint1 = nullptr;
    Animator* waypoint2 = nullptr;
    game::playerController* playerController = nullptr;
    game::lightCycle* lightCycle = nullptr;
    Object* wendigo = nullptr;       // inactive until it is let loose
    Object* candleEvent = nullptr;   // holds the candle monster, disabled until the run starts
    Object* randomSound1 = nullptr;  // inactive until the run starts

    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

    Routine startEvent();
    Routine startEvent2();
    Routine monsterToLeaveTimer();
    Routine monsterLeaveSound();
    Routine wendigoSpawn();
};

} // namespace lw::game
