// The run start in the real game scene: the trigger outside the cabin door fires once and only for the
// player, and schedules the first ghoul visit and the wendigo.
#include "core/enemyController.h"
#include "core/lightCycle.h"
#include "core/playerController.h"
#include "game_rig.h"
#include "platform/physics.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

constexpr Vec3 insideCabin{0, 0, 0.5f};
constexpr double frame = 1.0 / 60;

bool componentEnabled(Object& o, std::string_view type) {
    for (auto& c : o.components())
        if (c->typeName() == type) return c->enabled();
    return false;
}

struct RunStartTest : ::testing::Test {
    test::GameRig g;
    game::playerController& pc = g.the<game::playerController>();
    Object& runStart = g.object("RunStart");

    Vec3 runStartPlace() { return runStart.position(); }
    void walkIntoRunStart() {
        g.putPlayer(runStartPlace());
        g.frame();
    }
};

TEST_F(RunStartTest, OnlyThePlayerStartsTheRunAndOnlyOnce) {
    g.frame();
    // A creature walking through leaves the trigger armed.
    Object& stray = createObject("Stray");
    stray.setTag("Enemy");
    stray.setPosition({20, 0, -20});
    stray.add<CharacterMover>();
    g.frame();
    stray.get<CharacterMover>()->warp(runStartPlace());
    g.run(1);
    EXPECT_EQ(g.count("GameEvent started"), 0);
    EXPECT_FALSE(pc.timeIsRunning);
    EXPECT_TRUE(runStart.get<Collider>()->enabled());

    walkIntoRunStart();
    EXPECT_EQ(g.count("GameEvent started"), 1);
    EXPECT_TRUE(pc.timeIsRunning);
    EXPECT_FALSE(runStart.get<Collider>()->enabled());
    EXPECT_EQ(g.object("Sun").get<Animator>()->stateName(), "sunGoNight");
    EXPECT_TRUE(componentEnabled(g.object("TutorialEvent"), "tutorialEvent"));
    EXPECT_TRUE(componentEnabled(g.object("CabinInterior"), "candleMonster"));
    EXPECT_TRUE(g.object("RandomSound1").activeSelf());

    // Out and in again: nothing more.
    g.putPlayer(insideCabin);
    g.run(0.5);
    walkIntoRunStart();
    g.run(0.5);
    EXPECT_EQ(g.count("GameEvent started"), 1);
}

TEST_F(RunStartTest, TheFirstVisitAndTheWendigoFollowTheirTimeline) {
    g.frame();
    walkIntoRunStart();
    const double t0 = g.now();
    const long long f0 = time::frameCount();
    g.putPlayer(insideCabin); // safe in the cabin for the whole visit
    Object& ghoul = g.object("Ghoul");
    Object& wendigo = g.object("Wendigo");
    auto& cycle = g.the<game::lightCycle>();

    double ghoulIn = -1, sentHome = -1;
    while (g.now() < t0 + 200) {
        g.frame();
        if (ghoulIn < 0 && ghoul.activeSelf()) ghoulIn = g.now() - t0;
        if (sentHome < 0 && ghoul.get<game::enemyController>()->goHome) sentHome = g.now() - t0;
        if (ghoul.activeSelf()) { EXPECT_FALSE(cycle.isNight); } // the first visit comes by day
    }
    EXPECT_NEAR(g.when("Monster is coming...") - t0, 150, 2 * frame);
    auto tension = g.playFrames("tension_sting");
    ASSERT_EQ(tension.size(), 1u);
    EXPECT_NEAR(double(tension[0] - f0) / 60, 150, 2 * frame);
    EXPECT_NEAR(g.when("Monster spawned!") - t0, 159, 2 * frame);
    EXPECT_NEAR(ghoulIn, 159, 2 * frame);

    // Sent home 18 to 26 s after it came, after the delay that the log line reports.
    ASSERT_GT(sentHome, 0);
    double stay = sentHome - ghoulIn;
    EXPECT_GE(stay, 18 - frame);
    EXPECT_LE(stay, 26 + frame);
    auto& lines = g.log();
    auto leaved = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.text.starts_with("Monster leaved at "); });
    ASSERT_NE(leaved, lines.end());
    double logged = std::stod(leaved->text.substr(18));
    EXPECT_TRUE(leaved->text.ends_with(" seconds")) << leaved->text;
    EXPECT_NEAR(logged, stay, 2 * frame);
    EXPECT_TRUE(g.object("Waypoint1").get<Animator>()->getBool("leave") || !ghoul.activeSelf());
    auto leaveSound = g.playFrames("ghoul_leave");
    ASSERT_EQ(leaveSound.size(), 1u);
    double heard = double(leaveSound[0] - f0) / 60 - sentHome;
    EXPECT_GE(heard, 4 - frame);
    EXPECT_LE(heard, 6 + 2 * frame);

    // The wendigo is let loose at 714 s, whatever became of the player.
    pc.isDead = true;
    g.run(t0 + 713.9 - g.now());
    EXPECT_FALSE(wendigo.activeSelf());
    g.run(0.2);
    EXPECT_TRUE(wendigo.activeSelf());
}

// The stay is drawn from the whole 18 to 26 s: these seeds draw it near one end and the other (a narrower
// range moves them off their ends).
TEST(RunStart, TheFirstVisitsStayReachesBothEndsOfItsRange) {
    struct Case {
        std::uint64_t seed;
        double from, to;
    };
    for (Case c : {Case{50, 18 - frame, 19}, {62, 25.5, 26 + frame}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        test::GameRig g(1, c.seed);
        g.frame();
        g.putPlayer(g.object("RunStart").position());
        g.frame();
        g.putPlayer(insideCabin);
        Object& ghoul = g.object("Ghoul");
        ASSERT_TRUE(g.runUntil([&] { return ghoul.activeSelf(); }, 160));
        double arrived = g.now();
        ASSERT_TRUE(g.runUntil([&] { return ghoul.get<game::enemyController>()->goHome; }, 27));
        EXPECT_GE(g.now() - arrived, c.from);
        EXPECT_LE(g.now() - arrived, c.to);
    }
}

TEST_F(RunStartTest, APauseHoldsTheFirstVisitBack) {
    g.frame();
    walkIntoRunStart();
    const double t0 = g.now();
    g.putPlayer(insideCabin);
    g.run(100);
    g.engine().setTimeScale(0);
    g.frames(60 * 120); // two minutes standing still
    g.engine().setTimeScale(1);
    EXPECT_EQ(g.count("Monster is coming..."), 0);
    EXPECT_TRUE(g.runUntil([&] { return g.count("Monster is coming...") == 1; }, 60));
    EXPECT_NEAR(g.now() - t0, 150, 2 * frame);
}

} // namespace
