/*
 * Entering the trigger starts two independent timelines. startEvent hands over to startEvent2,
 * monsterToLeaveTimer and monsterLeaveSound in turn, each starting the next as its last step,
 * while wendigoSpawn runs beside them on a single wait. Counted from the trigger, the tension
 * sound plays at 150 s and the monster appears at 159 s.
 */
#include "core/startGameEvent.h"

#include "core/enemyController.h"
#include "core/lightCycle.h"
#include "core/playerController.h"
#include "core/realText.h"
#include "core/shared.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"

#include <string_view>

namespace lw::game {

namespace {

// Switches on the component of that class on the object (the tutorial, the candle monster).
void enableNamed(Object* holder, std::string_view typeName) {
    for (auto& c : holder->components())
        if (c->typeName() == typeName) c->setEnabled(true);
}

Collider* boxOf(Object* o) {
    for (auto& c : o->components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->shape == Shape::Box)
            return collider;
    return nullptr;
}

} // namespace

void startGameEvent::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    // With its box off, the trigger cannot be entered again, which would start both timelines a
    // second time. startTrigger needs a box collider, since boxOf answers null without one.
    boxOf(startTrigger)->setEnabled(false);
    log("GameEvent started");
    playerController->timeIsRunning = true;
    lightCycle->goNight();
    startRoutine(startEvent());
    startRoutine(wendigoSpawn());
    enableNamed(tutorialEvent, "tutorialEvent");
    enableNamed(candleEvent, "candleMonster");
    randomSound1->setActive(true);
}

Routine startGameEvent::startEvent() {
    co_await wait(150);
    log("Monster is coming...");
    tensionSound->play();
    startRoutine(startEvent2());
}

Routine startGameEvent::startEvent2() {
    co_await wait(9);
    log("Monster spawned!");
    monster->setActive(true);
    startRoutine(monsterToLeaveTimer());
}

Routine startGameEvent::monsterToLeaveTimer() {
    // The delay is drawn once and kept, so the logged seconds are those waited. As the monster
    // appears at 159 s, it is sent home between 177 and 185 s.
    float delay = random::range(18.0f, 26.0f);
    co_await wait(delay);
    log("Monster leaved at " + realText(delay) + " seconds");
    monster->get<enemyController>()->goHome = true;
    waypoint1->setBool("leave", true);
    waypoint2->setBool("leave", true);
    startRoutine(monsterLeaveSound());
}

Routine startGameEvent::monsterLeaveSound() {
    co_await wait(random::range(4, 6));
    monsterLeave->play();
}

// These 714 s count from the trigger, not from the monster's visit.
Routine startGameEvent::wendigoSpawn() {
    co_await wait(714);
    wendigo->setActive(true);
}

void startGameEvent::describe(Describe& d) {
    d.ref("tutorialEvent", tutorialEvent);
    d.ref("startTrigger", startTrigger);
    d.ref("tensionSound", tensionSound);
    d.ref("monsterLeave", monsterLeave);
    d.ref("monster", monster);
    d.ref("waypoint1", waypoint1);
    d.ref("waypoint2", waypoint2);
    d.ref("playerController", playerController);
    d.ref("lightCycle", lightCycle);
    d.ref("wendigo", wendigo);
    d.ref("candleEvent", candleEvent);
    d.ref("randomSound1", randomSound1);
}

} // namespace lw::game
