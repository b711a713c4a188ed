// The screamers and the smashed doors in the real game scene: each screamer counts down and rolls only at
// its time of day, fires at its chance, takes the camera to its figure for a moment and gives it back, and
// goes; a door smashes once in two minutes, whichever creature passes.
#include "core/lightCycle.h"
#include "creatures/randomTimeScreamer.h"
#include "creatures/screamerPercentageAtEnter.h"
#include "game_rig.h"
#include "platform/camera.h"
#include "platform/navigation.h"
#include "platform/time.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

constexpr double frame = 1.0 / 60;
constexpr Vec3 awayFromThem{6, 0, -6};

struct ScreamerTest : ::testing::Test {
    test::GameRig g;
    game::lightCycle& cycle = g.the<game::lightCycle>();
    VirtualCamera& camera = g.the<VirtualCamera>();
    Object& player = g.object("Player");
    game::randomTimeScreamer& night = *g.object("ScreamerNight").get<game::randomTimeScreamer>();
    game::screamerPercentageAtEnter& day = *g.object("ScreamerDay").get<game::screamerPercentageAtEnter>();

    void into(Object& screamer) {
        g.putPlayer(awayFromThem);
        g.frames(2);
        g.putPlayer(screamer.position());
        g.frames(2);
    }
};

TEST_F(ScreamerTest, TheNightScreamerCountsOnlyAtNightWhileThePlayerLingers) {
    g.frame();
    g.putPlayer(night.object().position());
    g.run(5); // by day
    EXPECT_FLOAT_EQ(night.timer, 4);
    cycle.isNight = true;
    g.putPlayer(awayFromThem);
    g.run(2); // at night, but elsewhere
    EXPECT_FLOAT_EQ(night.timer, 4);

    // A failed roll starts it again from its scene value.
    night.probability = -1;
    g.putPlayer(night.object().position());
    const double t0 = g.now();
    ASSERT_TRUE(g.runUntil([&] { return g.count("no ha habido suerte") == 1; }, 4.2));
    EXPECT_NEAR(g.now() - t0, 4, 3 * frame);
    EXPECT_GT(night.timer, 3.9f);

    // A scream: the figure shows, the camera goes to it for 2.5 s and back, and the screamer goes at 6 s.
    night.probability = 100;
    Object& figure = g.object("ScreamerNightFigure");
    ASSERT_TRUE(g.runUntil([&] { return figure.activeSelf(); }, 4.2));
    const double screamed = g.now();
    EXPECT_EQ(camera.follow, &figure);
    EXPECT_EQ(g.playFrames("jumpscare_1").size(), 1u);
    EXPECT_FLOAT_EQ(night.timer, 8);
    ASSERT_TRUE(g.runUntil([&] { return camera.follow == &player; }, 3));
    EXPECT_NEAR(g.now() - screamed, 2.5, 2 * frame);
    ASSERT_TRUE(g.runUntil([&] { return findObject("ScreamerNight") == nullptr; }, 4));
    EXPECT_NEAR(g.now() - screamed, 6, 3 * frame);
}

// Over many seeds each roll fires on probability + 1 of the 101 values.
TEST_F(ScreamerTest, EachRollFiresAtItsChance) {
    g.frame();
    night.timeToDestroyThis = day.timeToDestroyThis = 1e6f; // both stay for every roll
    constexpr int rolls = 1500;
    struct Case {
        const char* kind;
        int probability;
    };
    for (Case c : {Case{"random time", 35}, {"at enter", 50}, {"at enter", 0}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.probability);
        int before = g.count("no ha habido suerte");
        for (int i = 0; i < rolls; ++i) {
            random::seed(std::uint64_t(i) * 7919 + std::uint64_t(c.probability));
            if (c.kind[0] == 'r') {
                night.probability = c.probability;
                night.timer = 0;
                g.frame();
            } else {
                day.probability = c.probability;
                day.timer = -1;
                into(day.object());
            }
        }
        double fired = 1 - double(g.count("no ha habido suerte") - before) / rolls;
        EXPECT_NEAR(fired, (c.probability + 1) / 101.0, 0.04);
    }
}

TEST_F(ScreamerTest, TheDayScreamerRollsOnEntryAndEachFailureByDayMakesTheNextLikelier) {
    g.frame();
    day.timer = 1000;
    g.frame();
    EXPECT_FLOAT_EQ(day.timer, 600); // cut to its upper bound
    into(day.object());
    EXPECT_EQ(g.count("no ha habido suerte"), 0); // not run out yet: nothing

    day.probability = -31;
    day.probAumentPerTry = 10;
    for (int expected : {-21, -11, -1, 9}) {
        day.timer = 0.5f;
        g.run(3);
        EXPECT_FLOAT_EQ(day.timer, -1); // held at its lower bound, however long
        into(day.object());
        EXPECT_EQ(day.probability, expected);
        EXPECT_NEAR(day.timer, 90, 0.1);
    }
    EXPECT_EQ(g.count("no ha habido suerte"), 4);

    // At night it is not made for, an entry does nothing.
    cycle.isNight = true;
    day.timer = -1;
    into(day.object());
    EXPECT_EQ(g.count("no ha habido suerte"), 4);
    EXPECT_EQ(day.probability, 9);

    // Made for the night too, it rolls there; a failure starts it again and leaves its chance as it was.
    day.nightScreamer = true;
    day.probability = -1;
    into(day.object());
    EXPECT_EQ(g.count("no ha habido suerte"), 5);
    EXPECT_EQ(day.probability, -1);
    EXPECT_NEAR(day.timer, 90, 0.1);
}

// A screamer that goes before the camera's time on its figure is up gives the camera back as it goes.
TEST_F(ScreamerTest, AScreamerRemovedEarlyGivesTheCameraBack) {
    g.frame();
    cycle.isNight = true;
    night.probability = 100;
    night.timeToRecoverCam = 3;
    night.timeToDestroyThis = 1;
    night.timer = 0.1f;
    g.putPlayer(night.object().position());
    ASSERT_TRUE(g.runUntil([&] { return camera.follow != &player; }, 0.5));
    ASSERT_TRUE(g.runUntil([&] { return findObject("ScreamerNight") == nullptr; }, 1.2));
    EXPECT_EQ(camera.follow, &player);
    g.run(3); // the camera keeps following the player
    EXPECT_EQ(camera.follow, &player);
}

TEST_F(ScreamerTest, ADoorSmashesOnceInTwoMinutesWhicheverCreaturePasses) {
    g.frame();
    g.putPlayer({0, 0, 0.5f}); // in the cabin, out of their way
    Object& door = g.object("DoorSmashCabin");
    Object& ghoul = g.object("Ghoul");
    Object& wendigo = g.object("Wendigo");
    auto pass = [&](Object& creature) {
        creature.setActive(true);
        creature.get<NavAgent>()->warp(door.position());
        g.frames(3);
        creature.get<NavAgent>()->warp({40, 0, -20});
        g.frames(3);
    };
    pass(ghoul);
    EXPECT_EQ(g.playFrames("door_smash").size(), 1u);
    g.run(30);
    pass(wendigo);
    EXPECT_EQ(g.playFrames("door_smash").size(), 1u);
    g.run(91);
    pass(ghoul);
    EXPECT_EQ(g.playFrames("door_smash").size(), 2u);
}

} // namespace
