// The deer that turns into the wendigo, in the real game scene: walking and pausing, following a player who
// is outside, the detection sphere (smaller at night), the roar, the six-second chase, the kill, and the
// turning back with its cooldown.
#include "core/lightCycle.h"
#include "core/playerController.h"
#include "creatures/wendigoController.h"
#include "game_rig.h"
#include "platform/navigation.h"
#include "platform/physics.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

constexpr double frame = 1.0 / 60;

float ground(Vec3 a, Vec3 b) { return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

struct WendigoTest : ::testing::Test {
    test::GameRig g;
    game::playerController& pc = g.the<game::playerController>();
    Object& creature = g.object("Wendigo");
    game::wendigoController& w = *creature.get<game::wendigoController>();
    NavAgent& agent = *creature.get<NavAgent>();
    Object& player = g.object("Player");

    Collider& volume(Shape shape) {
        for (auto& c : creature.components())
            if (auto* v = dynamic_cast<Collider*>(c.get()); v && v->shape == shape) return *v;
        throw std::runtime_error("no such volume");
    }
    // The run start lets it loose; here the player stands `away` metres east of it.
    void letLoose(float away) {
        g.putPlayer(creature.position() + Vec3{away, 0, 0});
        g.frame();
        creature.setActive(true);
        g.frame();
    }
    bool roaring() { return g.object("WendigoRoar").activeSelf(); }
    bool wendigoForm() { return g.object("WendigoEntity").activeSelf(); }
};

TEST_F(WendigoTest, TheDeerWalksAndPausesInTurnsAndFollowsThePlayerOutside) {
    letLoose(45);
    EXPECT_TRUE(w.followPlayer);
    EXPECT_LT(ground(agent.destination(), player.position()), 0.01f);
    const double t0 = g.now();
    ASSERT_TRUE(g.runUntil([&] { return agent.speed == 0; }, 8));
    EXPECT_NEAR(g.now() - t0, 7, 2 * frame);
    EXPECT_TRUE(g.object("DeerSprite").get<Animator>()->getBool("idle"));
    const double paused = g.now();
    ASSERT_TRUE(g.runUntil([&] { return agent.speed > 0; }, 5));
    EXPECT_NEAR(g.now() - paused, 4, 2 * frame);
    EXPECT_FLOAT_EQ(agent.speed, w.deerSpeed);
    EXPECT_FALSE(roaring());

    // Hidden in the cabin, the player is no longer followed.
    g.putPlayer({0, 0, 0.5f});
    g.run(0.2);
    EXPECT_FALSE(w.followPlayer);
    Vec3 heading = agent.destination();
    g.putPlayer({1, 0, 1.5f});
    g.run(0.5);
    EXPECT_LT(ground(agent.destination(), heading), 0.01f);
}

TEST_F(WendigoTest, ComingCloseTurnsItForASixSecondChaseThenItIgnoresThePlayer) {
    letLoose(30);
    g.putPlayer(creature.position() + Vec3{8, 0, 0});
    ASSERT_TRUE(g.runUntil([&] { return roaring(); }, 0.1));
    const double t0 = g.now();
    EXPECT_EQ(agent.speed, 0);
    g.run(0.2);
    g.putPlayer(creature.position() + Vec3{60, 0, 0}); // running away, beyond its reach for the chase
    ASSERT_TRUE(g.runUntil([&] { return wendigoForm(); }, 0.3));
    EXPECT_NEAR(g.now() - t0, 0.4, 2 * frame);
    EXPECT_FALSE(g.object("DeerEntity").activeSelf());
    ASSERT_TRUE(g.runUntil([&] { return w.canKill; }, 1.1));
    EXPECT_NEAR(g.now() - t0, 1.4, 2 * frame);
    EXPECT_FLOAT_EQ(agent.speed, w.wendigoSpeed);
    EXPECT_TRUE(g.object("WendigoChase").activeSelf());
    g.run(1);
    EXPECT_GT(ground(agent.velocity(), {}), 5);

    ASSERT_TRUE(g.runUntil([&] { return !w.canKill; }, 6.1));
    EXPECT_NEAR(g.now() - t0, 7.4, 2 * frame);
    EXPECT_FLOAT_EQ(agent.speed, 0.4f);
    EXPECT_FALSE(roaring());
    ASSERT_TRUE(g.runUntil([&] { return !wendigoForm(); }, 0.5));
    EXPECT_NEAR(g.now() - t0, 7.8, 2 * frame);
    EXPECT_TRUE(g.object("DeerEntity").activeSelf());

    // The cooldown: the player right beside it goes unnoticed until 12.8 s.
    g.putPlayer(creature.position() + Vec3{2, 0, 0});
    g.run(12.7 - (g.now() - t0));
    EXPECT_FALSE(roaring());
    EXPECT_FALSE(pc.isDead);
    ASSERT_TRUE(g.runUntil([&] { return roaring(); }, 0.3));
    EXPECT_NEAR(g.now() - t0, 12.8, 3 * frame);
}

TEST_F(WendigoTest, AtNightThePlayerComesCloserBeforeTheDeerNotices) {
    letLoose(30);
    w.timeToIdle = 0; // standing still for its pause
    g.the<game::lightCycle>().isNight = true;
    g.frame();
    EXPECT_FLOAT_EQ(volume(Shape::Sphere).radius, 9 / 1.65f);
    g.putPlayer(creature.position() + Vec3{7, 0, 0});
    g.run(1);
    EXPECT_FALSE(roaring());
    g.the<game::lightCycle>().isNight = false;
    ASSERT_TRUE(g.runUntil([&] { return roaring(); }, 0.2));
    EXPECT_FLOAT_EQ(volume(Shape::Sphere).radius, 9);
}

TEST_F(WendigoTest, ItsTouchKillsOnceAndItNeverTurnsBack) {
    letLoose(8);
    ASSERT_TRUE(g.runUntil([&] { return pc.isDead; }, 4));
    EXPECT_EQ(pc.killedBy, "Wendigo");
    EXPECT_TRUE(w.alreadyAttack);
    EXPECT_TRUE(g.object("GameOverPanel").activeSelf());
    EXPECT_TRUE(g.object("WendigoEat").activeSelf());
    EXPECT_FALSE(g.object("WendigoChase").activeSelf());
    // The bite sounded as its jaws closed: once, not restarted in every frame it was close.
    EXPECT_EQ(g.playFrames("wendigo_bite").size(), 1u);
    g.run(10);
    EXPECT_TRUE(wendigoForm());
    EXPECT_TRUE(w.canKill);
    EXPECT_EQ(g.playFrames("wendigo_bite").size(), 1u);
}

// Its chase is faster than a walk and slower than a dash: from a few steps ahead, a walking player is caught
// and a dashing one gets away.
TEST(WendigoChase, AWalkingPlayerIsCaughtADashingOneGetsAway) {
    struct Case {
        const char* name;
        bool dash;
    };
    for (Case c : {Case{"walking", false}, Case{"dashing", true}}) {
        SCOPED_TRACE(c.name);
        test::GameRig g;
        auto& pc = g.the<game::playerController>();
        Object& creature = g.object("Wendigo");
        auto& w = *creature.get<game::wendigoController>();
        // A few steps south of its place: the run east then passes south of the oak that stands in its line.
        creature.get<NavAgent>()->warp(creature.position() + Vec3{0, 0, -3});
        g.putPlayer(creature.position() + Vec3{30, 0, 0});
        g.frame();
        creature.setActive(true);
        g.frame();
        g.putPlayer(creature.position() + Vec3{8, 0, 0}); // noticed
        ASSERT_TRUE(g.runUntil([&] { return w.canKill; }, 2));
        // Three metres ahead as the chase begins, and off to the east.
        g.putPlayer(creature.position() + Vec3{3, 0, 0});
        g.axis("Horizontal", 1);
        if (c.dash) g.hold("Run");
        g.run(0.5); // up to its speed
        const Vec3 at = creature.position();
        const double from = g.now();
        g.run(1);
        const float speed = ground(at, creature.position()) / float(g.now() - from);
        g.runUntil([&] { return pc.isDead || !w.canKill; }, 5);
        g.axis("Horizontal", 0);
        g.release("Run");
        EXPECT_EQ(pc.isDead, !c.dash) << "the player ran to x " << g.object("Player").position().x
                                      << ", the wendigo to x " << creature.position().x;
        if (c.dash) { // flat out behind a player who gains on it: the chase's own speed
            EXPECT_GT(speed, pc.regularSpeed);
            EXPECT_LT(speed, pc.regularSpeed * pc.runSpeedMultiplier);
        }
    }
}

} // namespace
