// The clowns' visits in the real game scene: one pair each night in order, the balloon taken from the clown
// and given to the clownie, the clownie that turns killer, opens the cabin and kills inside it, the waits for
// the ghoul, and the map that stays taken while either clown is on it.
#include "core/lightCycle.h"
#include "core/loop1.h"
#include "core/playerController.h"
#include "creatures/clown1.h"
#include "creatures/clown2.h"
#include "creatures/clownController.h"
#include "game_rig.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace lw;

namespace {

constexpr Vec3 insideCabin{0, 0, 0.5f};
constexpr double frame = 1.0 / 60;

float ground(Vec3 a, Vec3 b) { return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

Collider& touchOf(Object& o) {
    for (auto& c : o.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->shape == Shape::Box) return *collider;
    throw std::runtime_error("no touch volume");
}

struct ClownTest : ::testing::Test {
    test::GameRig g;
    game::clownController& controller = g.the<game::clownController>();
    game::lightCycle& cycle = g.the<game::lightCycle>();
    game::loop1& loop = g.the<game::loop1>();
    game::playerController& pc = g.the<game::playerController>();
    Object& clownObject = g.object("Clown");
    game::clown1& clown = *clownObject.get<game::clown1>();
    Object& clownieObject = g.object("Clownie");
    game::clown2& clownie = *clownieObject.get<game::clown2>();
    Object& carried = g.object("PlayerBalloon");

    ClownTest() { g.frame(); }

    // The clown comes 25 s from now, as after a wait for the ghoul: the schedule's own routine.
    void clownComesSoon() {
        controller.startRoutine(controller.clownDelay());
        ASSERT_TRUE(g.runUntil([&] { return clownObject.activeSelf(); }, 25.1));
    }
    // The clownie the same way; the clown's own schedule of the clownie is called off first.
    void clownieComesSoon() {
        controller.stopAllRoutines();
        controller.startRoutine(controller.clownieDelay());
        ASSERT_TRUE(g.runUntil([&] { return clownieObject.activeSelf(); }, 25.1));
    }
    void standBy(const Object& o) { g.putPlayer(o.position() + Vec3{0.6f, 0, -0.6f}); }
    void away() { g.putPlayer({-20, 0, -20}); }
};

TEST_F(ClownTest, EachNightBringsTheClownThenTheClownieEachWaitingForTheGhoul) {
    away();
    EXPECT_FALSE(controller.clownCalled);
    double night = g.now();
    cycle.isNight = true;
    loop.ghoulAttacking = true; // the ghoul is about when the clown is due: it comes 25 s later
    g.frame();
    EXPECT_TRUE(controller.clownCalled);
    ASSERT_TRUE(g.runUntil([&] { return clownObject.activeSelf(); }, 115));
    double clownCame = g.now();
    EXPECT_GE(clownCame - night, 75 - frame);
    EXPECT_LE(clownCame - night, 114 + 2 * frame);
    EXPECT_TRUE(controller.clownOnMap);
    EXPECT_TRUE(clown.balloon->activeSelf());
    EXPECT_FALSE(clownieObject.activeSelf());
    EXPECT_FLOAT_EQ(clown.timer + float(g.now() - clownCame), clown.defaultTime);
    EXPECT_TRUE(clown.timerRunning);
    // Its balloon cannot be taken at once.
    EXPECT_FALSE(touchOf(clownObject).enabled());
    g.run(5.4);
    EXPECT_FALSE(touchOf(clownObject).enabled());
    g.run(0.2);
    EXPECT_TRUE(touchOf(clownObject).enabled());

    // The clownie is due 60 to 99 s after the clown; the ghoul about again puts it 25 s later.
    ASSERT_TRUE(g.runUntil([&] { return clownieObject.activeSelf(); }, 125));
    EXPECT_GE(g.now() - clownCame, 85 - frame);
    EXPECT_LE(g.now() - clownCame, 124 + 2 * frame);
    EXPECT_TRUE(controller.clownOnMap);
    EXPECT_FLOAT_EQ(clownie.timer, clownie.defaultTime);
    EXPECT_FALSE(touchOf(clownieObject).enabled());
    g.run(2.1);
    EXPECT_TRUE(touchOf(clownieObject).enabled());

    // The night stays called until dawn; the cycle's end of the night clears it and the next night calls again.
    EXPECT_TRUE(controller.clownCalled);
    cycle.startRoutine(cycle.timeToStartDayCycle());
    g.run(10.1);
    EXPECT_FALSE(cycle.isNight);
    EXPECT_FALSE(controller.clownCalled);
    cycle.isNight = true;
    g.frame();
    EXPECT_TRUE(controller.clownCalled);
}

TEST_F(ClownTest, TheBalloonTakenFromTheClownAndGivenToTheClownieSendsItAway) {
    standBy(g.object("Clown")); // there before it comes, holding "Interact"
    g.hold("Interact");
    clownComesSoon();
    double came = g.now();
    ASSERT_TRUE(g.runUntil([&] { return controller.haveBalloon; }, 6));
    EXPECT_GE(g.now() - came, 5.5 - frame);
    EXPECT_TRUE(carried.activeSelf());
    EXPECT_FALSE(clown.balloon->activeSelf());
    EXPECT_FALSE(g.object("ClownBalloonOutline").activeSelf());
    EXPECT_EQ(g.playFrames("balloon_take").size(), 1u);
    g.release("Interact");
    double taken = g.now();
    g.frame();
    EXPECT_TRUE(g.object("Clowns").get<Animator>()->isInState("clownMusicBoxFade"));
    g.run(taken + 4.1 - g.now());
    EXPECT_TRUE(clownObject.activeSelf());
    g.run(0.2);
    EXPECT_FALSE(clownObject.activeSelf());
    EXPECT_FALSE(controller.clownOnMap);
    EXPECT_EQ(g.object("ClownController").get<Animator>()->speed, 1);

    // Walking the balloon over to the clownie, which wants it from 2 s after it comes.
    clownieComesSoon();
    standBy(clownieObject);
    g.run(1.5);
    EXPECT_FALSE(g.object("ClownieNeeds").get<Animator>()->getBool("popUp")); // its volume opens at 2 s
    g.run(0.6);
    EXPECT_TRUE(g.object("ClownieNeeds").get<Animator>()->getBool("popUp"));
    EXPECT_TRUE(g.object("ClownieOutline").activeSelf());
    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return !controller.haveBalloon; }, 2));
    g.release("Interact");
    double given = g.now();
    EXPECT_FALSE(carried.activeSelf());
    EXPECT_TRUE(clownie.balloon->activeSelf());
    EXPECT_FALSE(clownie.timerRunning);
    EXPECT_EQ(g.playFrames("clownie_happy").size(), 1u);
    g.run(given + 9.9 - g.now());
    EXPECT_TRUE(clownieObject.activeSelf());
    EXPECT_FALSE(g.object("ClownieCry").activeSelf());
    g.run(0.2);
    EXPECT_FALSE(clownieObject.activeSelf());
    EXPECT_TRUE(g.object("ClownieCry").activeSelf());
    EXPECT_FALSE(controller.clownOnMap);
    EXPECT_FALSE(clownie.killerMode);
    EXPECT_FALSE(pc.isDead);
}

TEST(ClownKillerTest, WithoutABalloonTheClownieTurnsAndKillsWhereverThePlayerIs) {
    struct Case {
        const char* name;
        bool balloon;  // carried from an earlier night
        bool inCabin;  // hiding behind the closed door
    };
    for (Case c : {Case{"no balloon, hiding in the cabin", false, true}, Case{"a balloon, in the open", true, false}}) {
        SCOPED_TRACE(c.name);
        test::GameRig g;
        auto& controller = g.the<game::clownController>();
        auto& pc = g.the<game::playerController>();
        Object& clownObject = g.object("Clown");
        Object& clownieObject = g.object("Clownie");
        auto& clownie = *clownieObject.get<game::clown2>();
        g.takeSeedPack();
        g.putPlayer({-20, 0, -20});
        if (c.balloon) {
            controller.haveBalloon = true;
            g.object("PlayerBalloon").setActive(true);
        }

        // The clown waits in vain and goes off with its balloon; the clownie comes.
        controller.startRoutine(controller.clownDelay());
        ASSERT_TRUE(g.runUntil([&] { return clownObject.activeSelf(); }, 25.1));
        clownObject.get<game::clown1>()->timer = 0.5f;
        g.run(0.6);
        EXPECT_FALSE(g.object("ClownBalloon").activeSelf());
        EXPECT_TRUE(g.object("LeaveWithBalloonSound").activeSelf());
        controller.stopAllRoutines();
        controller.startRoutine(controller.clownieDelay());
        ASSERT_TRUE(g.runUntil([&] { return clownieObject.activeSelf(); }, 25.1));
        EXPECT_FALSE(clownObject.activeSelf());

        if (!c.balloon) {
            // Holding "Interact" beside it without a balloon does nothing.
            g.putPlayer(clownieObject.position() + Vec3{0.6f, 0, -0.6f});
            g.hold("Interact");
            g.run(2.5);
            g.release("Interact");
            EXPECT_TRUE(clownie.timerRunning);
        }
        g.putPlayer(c.inCabin ? insideCabin : Vec3{-14, 0, -10});
        g.frame();
        clownie.timer = 0.05f;
        ASSERT_TRUE(g.runUntil([&] { return clownie.killerMode; }, 0.2));
        double turned = g.now();
        EXPECT_TRUE(g.object("ClownieGetMad").activeSelf());
        EXPECT_FALSE(g.object("ClownieNeeds").get<Animator>()->getBool("popUp"));
        g.run(turned + 1.05 - g.now());
        EXPECT_FALSE(g.object("ClownieNeeds").activeSelf());
        EXPECT_TRUE(g.object("Clowns").get<Animator>()->isInState("clownMusicBoxFade"));
        EXPECT_FALSE(clownie.canKill);
        EXPECT_TRUE(g.object("CabinDoorwayNav").activeSelf());
        g.run(turned + 3.45 - g.now());
        EXPECT_TRUE(clownie.canKill);
        EXPECT_FALSE(g.object("CabinDoorwayNav").activeSelf());
        EXPECT_EQ(g.playFrames("clownie_run").size(), 1u);

        if (c.balloon) {
            // The balloon can no longer be given: the killer takes the player holding it out.
            g.hold("Interact");
        }
        ASSERT_TRUE(g.runUntil([&] { return pc.isDead; }, 12));
        EXPECT_EQ(pc.killedBy, "Clownie");
        EXPECT_LT(ground(clownieObject.position(), g.object("Player").position()), 2.5f);
        if (c.inCabin) {
            EXPECT_LT(std::abs(g.object("Player").position().x), 4.5f);
            EXPECT_GT(g.object("Player").position().z, -3.5f);
            EXPECT_EQ(g.playFrames("door_smash").size(), 1u); // it burst the closed door
        }
        EXPECT_EQ(controller.haveBalloon, c.balloon);
        g.run(0.35);
        EXPECT_TRUE(g.object("GameOverPanel").activeSelf());
        EXPECT_EQ(ui::selected(), &g.object("RetryButton"));
        EXPECT_TRUE(screen::pointerVisible());
        EXPECT_FALSE(g.object("PlayerBalloon").activeSelf());
        EXPECT_EQ(g.object("ClownieAttackBalloon").activeSelf(), c.balloon);
        EXPECT_EQ(g.object("BalloonPopFx").activeSelf(), c.balloon);
        EXPECT_EQ(g.object("ClownieAttackNoBalloon").activeSelf(), !c.balloon);
        // One kill: the scream and the game over come once however long the two stay together.
        g.run(1);
        EXPECT_EQ(g.playFrames("attack_scream").size(), 1u);
        EXPECT_EQ(g.playFrames("clown_laugh").size(), 1u); // the clown's one leaving laugh
        g.release("Interact");
    }
}

// A clown due while the ghoul hunts waits 25 s, no less and no more.
TEST_F(ClownTest, EachClownWaitsTwentyFiveSecondsForTheGhoul) {
    away();
    for (bool clownie : {false, true}) {
        SCOPED_TRACE(clownie ? "the clownie" : "the clown");
        Object& comes = clownie ? clownieObject : clownObject;
        controller.stopAllRoutines();
        const double began = g.now();
        controller.startRoutine(clownie ? controller.clownieDelay() : controller.clownDelay());
        g.run(24.9);
        EXPECT_FALSE(comes.activeSelf());
        g.run(began + 25.1 - g.now());
        EXPECT_TRUE(comes.activeSelf());
    }
}

// Left without a balloon, the clownie turns killer 45 s after it came, and in the open it runs faster than
// the player can dash.
TEST_F(ClownTest, TheClownieTurnsAfterFortyFiveSecondsAndOutrunsADash) {
    g.putPlayer({-25, 0, -14});
    clownieComesSoon();
    const double came = g.now();
    g.run(44.8);
    EXPECT_FALSE(clownie.killerMode);
    ASSERT_TRUE(g.runUntil([&] { return clownie.killerMode; }, came + 45.2 - g.now()));
    ASSERT_TRUE(g.runUntil([&] { return clownie.canKill; }, 3.5));
    g.run(0.5); // up to its speed
    const Vec3 at = clownieObject.position();
    const double from = g.now();
    g.run(1);
    ASSERT_FALSE(pc.isDead); // still on its way across the open
    const float dash = pc.regularSpeed * pc.runSpeedMultiplier;
    EXPECT_GT(ground(at, clownieObject.position()) / float(g.now() - from), dash);
}

TEST_F(ClownTest, TheMapStaysTakenWhileEitherClownIsOnIt) {
    away();
    clownComesSoon();
    clownieComesSoon(); // the clown is still waiting when the clownie comes
    EXPECT_TRUE(clownObject.activeSelf());
    clown.timer = 0.1f;
    g.run(4.5);
    EXPECT_FALSE(clownObject.activeSelf());
    EXPECT_TRUE(controller.clownOnMap); // the clownie is still here: the ghoul must keep waiting
    EXPECT_EQ(g.object("ClownController").get<Animator>()->speed, 0);

    controller.haveBalloon = true;
    carried.setActive(true);
    g.run(2);
    standBy(clownieObject);
    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return !controller.haveBalloon; }, 1));
    g.release("Interact");
    g.run(10.1);
    EXPECT_FALSE(clownieObject.activeSelf());
    EXPECT_FALSE(controller.clownOnMap);
    EXPECT_EQ(g.object("ClownController").get<Animator>()->speed, 1);
}

TEST_F(ClownTest, AClownThatLeftWithItsBalloonWaitsAgainOnItsNextVisit) {
    away();
    clownComesSoon();
    clown.timer = 0.1f;
    g.run(4.5);
    ASSERT_FALSE(clownObject.activeSelf());
    EXPECT_EQ(g.playFrames("clown_laugh").size(), 1u);
    // The next night's clown stands and waits with its balloon rather than walking off as it comes.
    clownComesSoon();
    g.run(1);
    EXPECT_TRUE(g.object("ClownSprite").get<Animator>()->isInState("idle"));
    EXPECT_TRUE(clown.balloon->activeSelf());
    EXPECT_TRUE(clown.timerRunning);
}

TEST_F(ClownTest, NoBalloonChangesHandsWhileTheGameIsPaused) {
    standBy(clownObject);
    clownComesSoon();
    g.run(6);
    time::setTimeScale(0); // as the pause menu does; "Interact" is held under it
    g.hold("Interact");
    g.frames(5);
    EXPECT_FALSE(controller.haveBalloon);
    time::setTimeScale(1);
    g.frames(2);
    EXPECT_TRUE(controller.haveBalloon);
}

TEST_F(ClownTest, AKillerClownieLeavesAPlayerTheGhoulKilledToTheGhoul) {
    away();
    clownComesSoon();
    clown.timer = 0.1f;
    g.run(0.2);
    clownieComesSoon();
    clownie.timer = 0.05f;
    ASSERT_TRUE(g.runUntil([&] { return clownie.canKill; }, 4));
    pc.isDead = true;
    pc.killedBy = "Ghoul";
    ASSERT_TRUE(g.runUntil([&] { return clownie.atClownieRange; }, 10));
    g.run(1);
    EXPECT_EQ(pc.killedBy, "Ghoul");
    EXPECT_FALSE(g.object("ClownieAttackNoBalloon").activeSelf());
    EXPECT_EQ(g.playFrames("attack_scream").size(), 0u);
}

TEST_F(ClownTest, TheClownsLaughSoundsOnlyTheFirstTimeThePlayerComesNear) {
    away();
    clownComesSoon();
    for (int visit = 0; visit < 2; ++visit) {
        g.putPlayer(clownObject.position() + Vec3{5, 0, 0});
        g.run(0.2);
        away();
        g.run(0.2);
    }
    EXPECT_EQ(g.playFrames("clown_near").size(), 1u);
}

TEST_F(ClownTest, TheCarriedBalloonSwingsAgainstTheWalk) {
    g.putPlayer({-14, 0, -10});
    carried.setActive(true);
    Animator& swing = *carried.get<Animator>();
    struct Case {
        float walk;
        bool left, right;
    };
    for (Case c : {Case{1, true, false}, Case{-1, false, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.walk);
        g.axis("Horizontal", c.walk);
        g.run(0.3);
        EXPECT_EQ(swing.getBool("movingLeft"), c.left);
        EXPECT_EQ(swing.getBool("movingRight"), c.right);
    }
}

} // namespace
