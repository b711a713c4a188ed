/*
 * Times a visit of the ghoul through routines that each start the next: wait, announcement,
 * arrival, stay, departure. The ghoul's object is switched on here, but it is sent home by setting
 * goHome on its enemyController. The chain ends with the departure, so the next visit needs a new
 * StartLoop1 call.
 */
#include "core/loop1.h"

#include "core/enemyController.h"
#include "core/realText.h"
#include "creatures/clownController.h"
#include "platform/log.h"
#include "platform/time.h"

namespace lw::game {

void loop1::StartLoop1() {
    waypoint1->play("enemySpawnPoint");
    startRoutine(monsterToSpawnTime());
}

Routine loop1::monsterToSpawnTime() {
    float delay = random::range(150.0f, 220.0f);
    co_await wait(delay);
    // Set before the clown is looked at, so the flag also covers the extra wait. The clown is
    // checked only once: after a first wait of 150 s the announcement comes at 150 + 33 = 183 s
    // even if clownOnMap still holds.
    ghoulAttacking = true;
    if (clownController->clownOnMap) {
        startRoutine(waitMoreTime());
    } else {
        // delay is the length of the wait just ended, not a time on the clock.
        log("Monster spawn time at " + realText(delay) + " seconds");
        monsterComing->play();
        startRoutine(monsterSpawn());
    }
}

Routine loop1::waitMoreTime() {
    co_await wait(33);
    log("DELAYED FOR CLOWN Monster spawn");
    monsterComing->play();
    startRoutine(monsterSpawn());
}

Routine loop1::monsterSpawn() {
    float delay = random::range(8.5f, 13.0f);
    co_await wait(delay);
    log("Monster spawned at " + realText(delay) + " seconds");
    // Placed before it is switched on, so it appears at the spawn point and not where it was last.
    enemy->setPosition(waypoint1Position->position());
    enemy->setActive(true);
    waypoint1->play("enemyWaypoint1");
    waypoint2->play("enemyWaypoint2");
    startRoutine(monsterToLeaveTimer());
}

Routine loop1::monsterToLeaveTimer() {
    float delay = random::range(16.0f, 30.0f);
    co_await wait(delay);
    ghoulAttacking = false;
    log("Monster leaved at " + realText(delay) + " seconds");
    enemy->get<enemyController>()->goHome = true;
    waypoint1->setBool("leave", true);
    waypoint2->setBool("leave", true);
    startRoutine(monsterLeaveSound());
    // spawnedYet limits this to the first departure; later ones leave clownNote alone.
    if (!spawnedYet) {
        spawnedYet = true;
        clownNote->setActive(true);
    }
}

Routine loop1::monsterLeaveSound() {
    co_await wait(random::range(4, 6));
    monsterLeave->play();
}

void loop1::describe(Describe& d) {
    d.ref("enemy", enemy);
    d.ref("monsterComing", monsterComing);
    d.ref("monsterLeave", monsterLeave);
    d.ref("waypoint1", waypoint1);
    d.ref("waypoint2", waypoint2);
    d.ref("waypoint1Position", waypoint1Position);
    d.ref("clownController", clownController);
    d.field("ghoulAttacking", ghoulAttacking);
    d.ref("clownNote", clownNote);
    d.field("spawnedYet", spawnedYet);
    d.operation("StartLoop1", [this] { StartLoop1(); });
}

} // namespace lw::game
