/*
 * Steers the agent at the player or round the waypoints, kills on touch and ends the visit at the
 * map's edge. followPlayer and goHome choose the target each frame; a kill starts moveNow, which
 * after a pause turns the chase into a patrol. Crossing an edge clears goHome, so the next visit
 * can chase again, and calls StartLoop1.
 */
#include "core/enemyController.h"

#include "core/loop1.h"
#include "core/playerController.h"
#include "core/shared.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace lw::game {

namespace {
// The index after `i` on a circuit of `n` places, counted round it whatever `i` holds.
int nextOnCircuit(int i, std::size_t n) {
    // Widened so that the largest int plus one does not overflow; n must not be 0, which update
    // checks first. With 4 places, 3 gives 0, and -6 gives -5 % 4 = -1, brought back to 3.
    long long next = (static_cast<long long>(i) + 1) % static_cast<long long>(n);
    return int(next < 0 ? next + static_cast<long long>(n) : next);
}
} // namespace

void enemyController::start() { agent = object().get<NavAgent>(); }

void enemyController::update() {
    if (followPlayer && !goHome) {
        agent->setDestination(player->position());
    } else if (!waypoints.empty() && agent->remainingDistance() < 0.2f) {
        currentWaypoint = nextOnCircuit(currentWaypoint, waypoints.size());
        agent->setDestination(waypoints[std::size_t(currentWaypoint)]->position());
    }

    float vx = agent->velocity().x;
    // With no speed along x the sprite keeps its last facing.
    if (vx != 0) face(*monster, vx < 0, spriteSize::ghoul);

    float x = object().position().x;
    // Does not ask for goHome: x = 60.5 ends the visit even during a chase, while exactly 60 is
    // still on the map.
    if (x < hideThreshold1 || x > hideThreshold2) {
        goHome = false;
        object().setActive(false);
        waypoint1->setBool("leave", false);
        waypoint2->setBool("leave", false);
        loop1Item->setActive(true);
        loop1->StartLoop1();
    }
}

void enemyController::onTriggerEnter(Object& other) {
    if (!isPlayer(other) || soundedAlready || playerController->survived) return;
    soundedAlready = true;
    body->setTrigger("attack");
    body->setBool("Move", false);
    attackSource->play();
    playerController->isDead = true;
    startRoutine(moveNow());
    gameOverPanel->setActive(true);
    ui::clearSelection();
    ui::select(retryFirstButton);
    body->setBool("clickerHead", random::value() >= 0.5f);
}

Routine enemyController::moveNow() {
    // goHome is still false during this wait, so a ghoul with followPlayer set keeps heading for
    // the player until it is over.
    co_await wait(2.75);
    followPlayer = false;
    goHome = true;
    body->setBool("Move", true);
    screen::showPointer(true);
}

void enemyController::describe(Describe& d) {
    d.ref("attackSource", attackSource);
    d.ref("waypoint1", waypoint1);
    d.ref("waypoint2", waypoint2);
    d.ref("player", player);
    d.field("followPlayer", followPlayer);
    d.field("goHome", goHome);
    d.ref("waypoints", waypoints);
    d.ref("loop1", loop1);
    d.ref("loop1Item", loop1Item);
    d.ref("monster", monster);
    d.field("currentWaypoint", currentWaypoint);
    d.ref("body", body);
    d.ref("playerController", playerController);
    d.ref("gameOverPanel", gameOverPanel);
    d.ref("retryFirstButton", retryFirstButton);
    d.field("soundedAlready", soundedAlready);
}

} // namespace lw::game
