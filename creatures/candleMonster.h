#pragma once
// The candle monster, on the cabin's interior volume: three candles burn down while the player hides inside
// and recover outside; when the last one goes out the shadow monster comes out of the bed. The run start
// switches its timer on.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class candleMonster : public Component {
private:
    AudioSource* audioSource = nullptr; // its own sound, played as each candle goes out

public:
    Object *candleLight1 = nullptr, *candleLight2 = nullptr, *candleLight3 = nullptr; // the flames
    Object *smokePart1 = nullptr, *smokePart2 = nullptr, *smokePart3 = nullptr;       // smoke of a dead candle
    Object* shadowMonster = nullptr;       // inactive until it comes out
    Object* shadowBed = nullptr;           // the bed's effect as the shadow comes out
    Animator* shadowMonsterAnim = nullptr; // state "shadowSpawn"
    Animator* shadowBedAnim = nullptr;     // state "shadowMonsterOut"
    Animator* shadowSound = nullptr;       // state "shadowMonsterSoundIn"
    bool insideHouse = false;  // the player is inside the cabin
    bool timeWorking = false;  // the candle timer runs
    bool restartCandle = false; // relight the first candle (the shadow's restart asks for it)
    float timer = 100;         // candle time left

    static constexpr float minFloatValue = -60, maxFloatValue = 100;
    static constexpr float burnPerSecond = 1.56f, recoverPerSecond = 0.6f;
    static constexpr float candle3Out = 66, candle2Out = 33;
    static constexpr float spawnWindow = -0.9f; // the spawn happens while the timer is between this and 0
    static constexpr float spawnDrop = 55;

private:
    bool played1 = false, played2 = false, played3 = false; // candle 3's, candle 2's and the spawn's sound

public:
    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine startMoving();

private:
    void candle(float outAt, Object* light, Object* smoke, bool& played);
    void spawn();
};

} // namespace lw::game
