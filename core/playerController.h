#pragma once
// The player character: walking and the stamina dash, facing, the survival clock, and the player's life.
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <string>

namespace lw::game {

class moneyCount;
class pauseGame;
class slowDownPlayer;

class playerController : public Component {
public:
    // The fields the scene and the other components use; describe() gives them in the dump's order.
    Object* playerSprite = nullptr; // flipped to face left or right
    Animator* animate = nullptr;
    std::string playerWalk = "playerWalk"; // the walk clip; also the animator value that sets its pace
    ParticleSystem* dashParticles = nullptr;
    bool isMovingLeft = false;
    float speed = 5;                 // units per second
    float runSpeedMultiplier = 1.64f; // set to 1.64 when the component starts
    float cooldownRun = 0;           // stamina regained per second while recharging
    float regularSpeed = 5;          // the walking speed a dash ends on
    bool canRun = true;
    bool isRunning = false;
    bool recharging = false;
    float stamina = 0, maxStamina = 0, minStamina = 0;
    Image* staminaBar = nullptr;
    bool canMove = false;
    bool isDead = false;
    std::string killedBy; // the object name of the creature that killed the player; empty while alive
    bool survived = false; // boarding the boat has begun: the run is won and nothing kills any more
    game::moneyCount* moneyCount = nullptr;
    TextLabel* totalMoneyText = nullptr;
    TextLabel* survivedTimeText = nullptr;
    float timeAlive = 0;   // seconds of the survival clock
    bool timeIsRunning = false;
    CameraShake* impulse = nullptr;
    Color fullColor{}, rechargingColor{};
    game::slowDownPlayer* slowDownPlayer = nullptr;
    game::pauseGame* pauseGame = nullptr;
    bool pauseDelay = false; // a menu is open or closed less than 0.3 s ago: no dash

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // Plays the death and fills the end-of-run labels; run every frame while isDead.
    void playerDead();
    // Fills the end-of-run labels and stores them for the final cinematic.
    void playerSurvived();
    // Clears pauseDelay 0.3 s of game time from now.
    void pauseCD();
    void shake();

    Routine rechargeRun();
    Routine goingDead();
    Routine stopShakeTime();
    Routine pauseCDrun();

    // The survival time as hours, minutes and seconds, "01:02:05" (hours may pass 99).
    static std::string timeText(double seconds);

private:
    float minValue = 0, maxValue = 0;               // bounds of speed, set when the component starts
    CharacterMover* characterController = nullptr;  // the player's own mover
    Vec3 previousPosition{};
    float lerpSpeed = 0;
    bool stopShake = false;
    double lastRechargeStart_ = -1; // game time of the last rechargeRun start (one per instant is enough)
    double lastDeathStart_ = -1;    // the same for goingDead
};

} // namespace lw::game
