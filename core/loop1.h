#pragma once
// The ghoul's return visits: after each departure a random wait, the announcement, the arrival at the spawn
// point, a random stay and the sending home. A clown on the map holds an arrival back by 33 s.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class clownController;

class loop1 : public Component {
public:
    Object* enemy = nullptr; // the ghoul
    AudioSource* monsterComing = nullptr;
    AudioSource* monsterLeave = nullptr;
    Animator* waypoint1 = nullptr;
    Animator* waypoint2 = nullptr;
    Object* waypoint1Position = nullptr; // the spawn point
    game::clownController* clownController = nullptr;
    bool ghoulAttacking = false; // from the decision to send the ghoul until it is sent home
    Object* clownNote = nullptr; // shown the first time the ghoul leaves in the loop

private:
    bool spawnedYet = false;

public:
    // Starts the next visit; the ghoul calls it when it has left the map.
    void StartLoop1();

    Routine monsterToSpawnTime();
    Routine waitMoreTime();
    Routine monsterSpawn();
    Routine monsterToLeaveTimer();
    Routine monsterLeaveSound();

    void describe(Describe& d) override;
};

} // namespace lw::game
