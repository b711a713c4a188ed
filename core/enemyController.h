#pragma once
// The ghoul: chases a player who is outside the cabin, else walks its circuit of waypoints; kills on contact
// once; walked off the map after being sent home, it switches itself off and starts the next visit.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <vector>

namespace lw::game {

class loop1;
class playerController;

class enemyController : public Component {
public:
    AudioSource* attackSource = nullptr;
    Animator* waypoint1 = nullptr; // the two moving waypoints; flag "leave" takes them to their leave places
    Animator* waypoint2 = nullptr;
    Object* player = nullptr;      // the chase target
    bool followPlayer = false;     // the player is outside the cabin (the safe zone switches it)
    bool goHome = false;           // sent away: no more chasing
    std::vector<Object*> waypoints; // the patrol circuit, in order
    game::loop1* loop1 = nullptr;
    Object* loop1Item = nullptr;   // shown each time the ghoul has left the map
    Object* monster = nullptr;     // the sprite object, flipped left or right

private:
    NavAgent* agent = nullptr;
    int currentWaypoint = 0;

public:
    Animator* body = nullptr; // trigger "attack", flags "Move" and "clickerHead"
    game::playerController* playerController = nullptr;
    Object* gameOverPanel = nullptr;
    Object* retryFirstButton = nullptr;

private:
    bool soundedAlready = false; // the ghoul has attacked: once per scene

public:
    static constexpr float hideThreshold1 = -60; // the map's edges
    static constexpr float hideThreshold2 = 60;

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

    Routine moveNow();
};

} // namespace lw::game
