#pragma once
// The shadow monster that comes out of the bed: it hunts the player for a limited time and kills on contact,
// then hides, goes back to its place and relights the candles.
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class candleMonster;
class playerController;

class shadowMonsterController : public Component {
public:
    game::playerController* playerController = nullptr; // whose isDead and speed it sets
    game::candleMonster* candleMonster = nullptr;       // whose timer the restart resets
    Object* player = nullptr;                           // the chase target

private:
    Vec3 originalPos{}; // its place when it first came out

public:
    Object* monster = nullptr; // the sprite, flipped left or right

private:
    float defaultSpeed = 0; // its agent's speed when it first came out

public:
    Animator* shadowAnim = nullptr;   // triggers "attack" and "hide"
    Animator* circleShadow = nullptr; // state "circleShadowOut"
    Animator* shadowSound = nullptr;  // state "shadowMonsterSoundOut"
    Object* circleShadowObj = nullptr;
    bool followPlayer = false; // it chases the player
    bool runHide = false;      // start the hunt's time limit next frame
    Object* gameOverPanel = nullptr;
    Object* retryFirstButton = nullptr;

private:
    NavAgent* agent = nullptr;

public:
    static constexpr double huntSeconds = 30, hideAfterKill = 1, restartSeconds = 5;

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

    void goHide();
    Routine hide();
    Routine goHideRoutine();
    Routine restartMonster();
};

} // namespace lw::game
