#pragma once
// The deer that roams the woods and turns into the wendigo: it walks and pauses in turns, follows a player who
// is outside the cabin, and when the player comes within its detection sphere (smaller at night) it roars,
// changes form and chases for a while, killing on contact; then it turns back and ignores the player for a
// while. The safe zone switches whether it follows the player.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/routine.h"

namespace lw::game {

class lightCycle;

class wendigoController : public Component {
public:
    // The fields the scene and the other components use; describe() gives them in the dump's order.
    Object* player = nullptr;        // the chase target
    Animator* animDeer = nullptr;    // flag "idle", trigger "transform"
    Animator* animWendigo = nullptr; // flags "attack" and "eat", trigger "untransform"
    bool followPlayer = true;        // head for the player (the player is outside the cabin)
    Object* waypoint2 = nullptr;     // where it heads when it does not follow the player
    Object *wendigoEntity = nullptr, *deerEntity = nullptr; // the two forms, one shown at a time
    Object *deer = nullptr, *wendigo = nullptr;             // their sprites, flipped left or right
    float deerSpeed = 2;
    float wendigoSpeed = 6;
    bool canKill = false;            // chasing: its touch kills
    Object* playerController = nullptr; // the player's object
    Object* gameOverPanel = nullptr;
    bool alreadyAttack = false;      // it has killed
    Object *runStepsSound = nullptr, *roarSound = nullptr, *chaseSound = nullptr, *eatSound = nullptr;
    AudioSource* biteSound = nullptr;
    AudioSource* deerWalkSound = nullptr;
    float timeToIdle = 6; // walking time left before the deer pauses
    float timeToWalk = 3; // pause time left before it walks again
    game::lightCycle* lightCycle = nullptr; // night shrinks the detection sphere
    Object* retryFirstButton = nullptr;

    static constexpr float nightRangeDivisor = 1.65f;
    static constexpr float biteDistance = 1.5f;
    static constexpr float turningBackSpeed = 0.4f;

    void start() override;
    void update() override;
    void onTriggerStay(Object& other) override;
    void describe(Describe& d) override;

    Routine transformWendigo();
    Routine startMoving();
    Routine backToDeer();
    Routine deerAgain();
    Routine cooldownToAttack();

private:
    void kill();

    NavAgent* agent = nullptr;
    float originalTimeToIdle = 0, originalTimeToWalk = 0;
    float defaultRadius = 0;
    bool actived = false;          // the game over selection has been made
    Collider* detection = nullptr; // the sphere
    Collider* killBox = nullptr;   // the box, on in wendigo form
};

} // namespace lw::game
