/*
 * One timer drives all three candles. Each update moves and clamps it, derives candles 3 and 2
 * from it, and calls spawn when it reaches zero. The first candle is different: spawn puts it out,
 * and it stays out until restartCandle is set.
 */
#include "creatures/candleMonster.h"

#include "core/shared.h"
#include "creatures/shadowMonsterController.h"
#include "platform/physics.h"
#include "platform/time.h"

#include <algorithm>

namespace lw::game {

void candleMonster::start() { audioSource = object().get<AudioSource>(); }

void candleMonster::update() {
    float before = timer;
    // From 100, burning reaches 66 after about 22 s and 0 after about 64 s; winning all of that
    // back outside takes about 167 s.
    if (timeWorking) timer += (insideHouse ? -burnPerSecond : recoverPerSecond) * time::deltaTime();
    timer = std::clamp(timer, minFloatValue, maxFloatValue);

    candle(candle3Out, candleLight3, smokePart3, played1);
    candle(candle2Out, candleLight2, smokePart2, played2);

    // A long frame may carry the timer over the whole window at once: crossing it counts as reaching it.
    bool inWindow = timer >= spawnWindow && timer <= 0;
    // With before at 1, a two-second frame burns 3.12 and lands at -2.12, past the window.
    bool jumpedOver = before > 0 && timer < spawnWindow;
    if (inWindow || jumpedOver) spawn();

    // Candles 2 and 3 follow the timer and need no relighting here. With their played flags
    // cleared, one that is still out sounds again in the next update.
    if (restartCandle) {
        candleLight1->setActive(true);
        smokePart1->setActive(false);
        restartCandle = played1 = played2 = played3 = false;
    }
}

// Works from the timer alone, so a candle that recovers above outAt relights itself and can sound
// again the next time it goes out.
void candleMonster::candle(float outAt, Object* light, Object* smoke, bool& played) {
    bool out = timer <= outAt;
    light->setActive(!out);
    smoke->setActive(out);
    if (!out) {
        played = false;
    } else if (!played) {
        audioSource->play();
        played = true;
    }
}

void candleMonster::spawn() {
    // Leaves the spawn window at once, for example from -0.5 to -55.5; otherwise the next frame
    // would spawn again.
    timer -= spawnDrop;
    candleLight1->setActive(false);
    smokePart1->setActive(true);
    shadowBed->setActive(true);
    shadowBedAnim->play("shadowMonsterOut");
    shadowMonster->setActive(true);
    shadowMonsterAnim->play("shadowSpawn");
    shadowSound->play("shadowMonsterSoundIn");
    startRoutine(startMoving());
    if (!played3) {
        audioSource->play();
        played3 = true;
    }
}

Routine candleMonster::startMoving() {
    co_await wait(3.7);
    shadowMonster->get<shadowMonsterController>()->followPlayer = true;
    shadowMonster->get<Collider>()->setEnabled(true);
}

void candleMonster::onTriggerEnter(Object& other) {
    if (isPlayer(other)) insideHouse = true;
}

void candleMonster::onTriggerExit(Object& other) {
    if (isPlayer(other)) insideHouse = false;
}

void candleMonster::describe(Describe& d) {
    d.ref("candleLight1", candleLight1);
    d.ref("candleLight2", candleLight2);
    d.ref("candleLight3", candleLight3);
    d.ref("smokePart1", smokePart1);
    d.ref("smokePart2", smokePart2);
    d.ref("smokePart3", smokePart3);
    d.ref("shadowMonster", shadowMonster);
    d.ref("shadowBed", shadowBed);
    d.ref("shadowMonsterAnim", shadowMonsterAnim);
    d.ref("shadowBedAnim", shadowBedAnim);
    d.ref("shadowSound", shadowSound);
    d.field("insideHouse", insideHouse);
    d.field("timeWorking", timeWorking);
    d.field("restartCandle", restartCandle);
    d.field("timer", timer);
}

} // namespace lw::game
