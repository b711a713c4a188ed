// The locked gates in the real game scene: without its key a gate only rattles, once a second while
// "Interact" is held; with it (set as the shop sets it) the gate opens once, its effects follow on their own
// clocks, and the creatures' ground is rebuilt so that they walk through where the wings stood.
#include "escape/openDoor.h"
#include "game_rig.h"
#include "platform/navigation.h"
#include "platform/outline.h"
#include "platform/physics.h"
#include "platform/render.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace lw;

namespace {

constexpr double frame = 1.0 / 60;

struct GateTest : ::testing::Test {
    test::GameRig g;
    Object& gate = g.object("Gate1_1");
    game::openDoor& lock = *gate.get<game::openDoor>();
    Vec3 infront = gate.position() + Vec3{0, 0, 1.2f}; // on the path side of the fence, in the lock's reach

    GateTest() { g.frame(); }
    Object& part(const char* name) { return *gate.findChild(name); }
    bool outlined() { return lock.outlineDoor->get<Outline>()->isActiveAndEnabled(); }
    // Holds "Interact" at the gate until the gate has opened; the game time of the opening.
    double openIt() {
        g.putPlayer(infront);
        g.hold("Interact");
        EXPECT_TRUE(g.runUntil([&] { return !lock.lock2->activeSelf(); }, 1));
        double at = g.now();
        g.release("Interact");
        return at;
    }
};

TEST_F(GateTest, WithoutItsKeyAGateRattlesOnceASecondWhileInteractIsHeld) {
    g.putPlayer(infront);
    g.frames(3);
    EXPECT_TRUE(outlined());
    EXPECT_TRUE(lock.needs->getBool("popUp"));

    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return !g.playFrames("gate_locked").empty(); }, 0.2));
    g.frame(); // the animators take the try in the frame's animation step
    EXPECT_EQ(lock.chains1->stateName(), "chainTryOpen");
    EXPECT_EQ(lock.chains2->stateName(), "chainTryOpen");
    EXPECT_EQ(lock.locker->stateName(), "lockerTryOpen");
    g.run(2.4);
    auto tries = g.playFrames("gate_locked");
    ASSERT_EQ(tries.size(), 3u); // at once, and after one and two seconds
    for (std::size_t i = 1; i < tries.size(); ++i) EXPECT_NEAR(double(tries[i] - tries[i - 1]), 60, 2);
    g.release("Interact");
    g.run(1.5);
    EXPECT_EQ(g.playFrames("gate_locked").size(), 3u);
    EXPECT_EQ(lock.chains1->stateName(), "ChainIdle"); // the rattle is over
    EXPECT_EQ(lock.locker->stateName(), "LockIdle");

    // Nothing of it opened, and the wings still hold the player back.
    EXPECT_TRUE(lock.lock2->activeSelf());
    EXPECT_TRUE(lock.collider1->activeSelf());
    EXPECT_EQ(lock.door1->stateName(), "GateShut");
    g.axis("Vertical", -1);
    g.run(1.5);
    g.axis("Vertical", 0);
    EXPECT_GT(g.object("Player").position().z, gate.position().z);

    g.putPlayer(infront + Vec3{0, 0, 6});
    g.frames(3);
    EXPECT_FALSE(outlined());
    EXPECT_FALSE(lock.needs->getBool("popUp"));
}

TEST_F(GateTest, WithItsKeyAGateOpensOnceWithItsTimedEffects) {
    lock.haveKey = true; // as buying key 1 at the shop does
    g.object("Gate1_2").get<game::openDoor>()->haveKey = true;
    g.putPlayer(infront);
    g.frames(3);
    double opened = openIt();

    // At once.
    EXPECT_EQ(g.playFrames("gate_locked").size(), 0u);
    EXPECT_EQ(g.playFrames("gate_open").size(), 1u);
    EXPECT_FALSE(gate.get<Collider>()->enabled());
    EXPECT_FALSE(lock.needs->getBool("popUp"));
    EXPECT_FALSE(lock.otherChains->activeSelf());
    EXPECT_EQ(lock.door1->stateName(), "GateOpen");
    EXPECT_EQ(lock.door2->stateName(), "GateOpen");
    EXPECT_EQ(lock.chains1->stateName(), "ChainOpen");
    EXPECT_EQ(lock.chains2->stateName(), "ChainOpen");
    EXPECT_EQ(lock.locker->stateName(), "LockOpen");
    EXPECT_EQ(lock.outlineDoor->get<Outline>()->width, 3.5f);

    // Then each effect on its own clock from the opening.
    struct Effect {
        const char* what;
        double after;
        std::function<bool()> done;
    };
    const Effect effects[] = {
        {"outline hidden", 0.11, [&] { return !lock.outlineDoor->activeSelf(); }},
        {"sparks", 1.73, [&] { return lock.spinParcicle->emittedCount() > 0; }},
        {"dust", 2.5, [&] { return lock.explotionParticule->emittedCount() > 0; }},
        {"colliders hidden", 2.8, [&] { return !lock.collider1->activeSelf() && !lock.collider2->activeSelf(); }},
        {"padlock hidden", 5, [&] { return !lock.lock1->activeSelf(); }},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.what);
        g.run(opened + e.after - 2 * frame - g.now());
        EXPECT_FALSE(e.done());
        g.run(4 * frame);
        EXPECT_TRUE(e.done());
    }

    // Holding "Interact" again does nothing more; the other gate of the key waits for its own use.
    g.hold("Interact");
    g.run(1.5);
    g.release("Interact");
    EXPECT_EQ(g.playFrames("gate_open").size(), 1u);
    EXPECT_EQ(g.playFrames("gate_locked").size(), 0u);
    EXPECT_TRUE(g.object("Gate1_2").get<game::openDoor>()->lock2->activeSelf());

    // The player walks through where the wings stood.
    g.axis("Vertical", -1);
    g.run(1);
    g.axis("Vertical", 0);
    EXPECT_LT(g.object("Player").position().z, gate.position().z - 2);
}

TEST_F(GateTest, ACreaturePathsThroughAGateOnlyOnceItIsOpen) {
    Object& walker = createObject("Walker");
    walker.setPosition(gate.position() + Vec3{1, 0, 4});
    auto& agent = walker.add<NavAgent>();
    agent.speed = 6;
    const Vec3 behind = gate.position() + Vec3{0, 0, -6};
    g.frame();
    agent.setDestination(behind);
    g.run(6);
    EXPECT_GT(walker.position().z, gate.position().z); // kept on the path side of the fence

    lock.haveKey = true;
    double opened = openIt();
    g.putPlayer({0, 0, 0.5f}); // out of the creature's way
    g.run(opened + 2.8 + 2 * frame - g.now());
    agent.setDestination(behind);
    g.run(6);
    EXPECT_LT(walker.position().z, gate.position().z - 4);
}

} // namespace
