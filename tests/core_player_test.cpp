// The player in the real game scene: walking, facing, the stamina dash, the speed bounds, the survival clock
// and its labels, death and the stored totals of a survived run.
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "engine/inspect.h"
#include "game_rig.h"
#include "platform/camera.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace lw;
using game::moneyCount;
using game::playerController;

namespace {

constexpr Vec3 openGround{10, 0, -18}; // clear of trees and walls for several metres round

struct PlayerTest : ::testing::Test {
    test::GameRig g;
    playerController& pc = g.the<playerController>();
    Object& player = g.object("Player");

    void SetUp() override {
        g.putPlayer(openGround);
        g.frame();
    }
    Vec3 at() { return player.position(); }
};

TEST_F(PlayerTest, InputIsCutToLengthOneSoDiagonalsAreNoFaster) {
    struct Case {
        float h, v, metresPerSecond;
    };
    for (Case c : {Case{1, 0, 5}, {0, 1, 5}, {-1, 0, 5}, {1, 1, 5}, {-1, -1, 5}, {0.5f, 0.5f, 3.5355f}, {0, -0.6f, 3}}) {
        SCOPED_TRACE(testing::Message() << "axes " << c.h << ", " << c.v);
        g.putPlayer(openGround);
        g.frame();
        g.axis("Horizontal", c.h);
        g.axis("Vertical", c.v);
        g.frame(); // the axes are read from this frame on
        Vec3 from = at();
        g.frames(60);
        g.axis("Horizontal", 0);
        g.axis("Vertical", 0);
        g.frame();
        EXPECT_NEAR(distance(at(), from), c.metresPerSecond, 0.05f);
        EXPECT_NEAR(at().y, 0, 1e-5f); // nothing vertical
    }
}

TEST_F(PlayerTest, SpriteFacesTheWayOfTheLastChangeOfX) {
    Object& sprite = g.object("PlayerSprite");
    struct Step {
        float h, v;
        bool left;
        float scaleX;
    };
    // The art faces left at a positive scale; straight up or down keeps the last facing. A run starts facing
    // right, so a first step to the right shows at once.
    for (Step s : {Step{1, 0, false, -0.192f}, {-1, 0, true, 0.192f}, {0, 1, true, 0.192f}, {1, 0, false, -0.192f}, {0, -1, false, -0.192f},
                   {-1, 0, true, 0.192f}}) {
        g.axis("Horizontal", s.h);
        g.axis("Vertical", s.v);
        g.frames(10);
        EXPECT_EQ(pc.isMovingLeft, s.left) << s.h << ", " << s.v;
        EXPECT_FLOAT_EQ(sprite.localScale().x, s.scaleX);
        EXPECT_FLOAT_EQ(sprite.localScale().y, 0.192f);
    }
}

TEST_F(PlayerTest, DashLastsUntilStaminaIsSpentThoughRunIsLetGo) {
    g.tap("Run");
    EXPECT_TRUE(pc.isRunning);
    EXPECT_FALSE(pc.canRun);
    EXPECT_FLOAT_EQ(pc.speed, 5 * 1.64f);
    EXPECT_TRUE(g.object("DashDust").get<ParticleSystem>()->isPlaying());
    double dashStart = g.now();

    // 100 stamina at 20 a second: the dash ends 5 s in, whatever the button does.
    g.run(4.8);
    EXPECT_TRUE(pc.isRunning);
    ASSERT_TRUE(g.runUntil([&] { return !pc.isRunning; }, 1));
    EXPECT_NEAR(g.now() - dashStart, 5, 0.05);
    EXPECT_LE(pc.stamina, 0); // the last step overshoots; the next frame puts it back on the floor
    EXPECT_FLOAT_EQ(pc.speed, 5);
    EXPECT_EQ(pc.staminaBar->color, pc.rechargingColor);
    EXPECT_FALSE(g.object("DashDust").get<ParticleSystem>()->isEmitting());
    double exhausted = g.now();
    g.frame();
    EXPECT_FLOAT_EQ(pc.stamina, 0);

    // Empty for 1.2 s, then 25 a second back to full: a new dash only once the bar is full.
    g.run(1.1);
    EXPECT_FALSE(pc.recharging);
    ASSERT_TRUE(g.runUntil([&] { return pc.recharging; }, 0.5));
    EXPECT_NEAR(g.now() - exhausted, 1.2, 0.05);
    g.hold("Run");
    g.run(3.8);
    EXPECT_FALSE(pc.isRunning);
    EXPECT_FALSE(pc.canRun);
    // Holding "Run" as the bar fills starts the next dash at once.
    ASSERT_TRUE(g.runUntil([&] { return pc.isRunning; }, 0.5));
    EXPECT_NEAR(g.now() - exhausted, 1.2 + 4, 0.05);
    EXPECT_EQ(pc.staminaBar->color, pc.fullColor);
    g.release("Run");
}

TEST_F(PlayerTest, StaminaBarFollowsSmoothlyAndFreezesWhilePaused) {
    g.tap("Run");
    g.run(1);
    float fill = pc.staminaBar->fillAmount;
    EXPECT_LT(fill, 1);
    EXPECT_GT(fill, pc.stamina / pc.maxStamina); // behind the stamina, catching up
    g.engine().setTimeScale(0);
    g.frame(); // the step worked out in the last running frame still lands
    fill = pc.staminaBar->fillAmount;
    g.frames(120);
    EXPECT_FLOAT_EQ(pc.staminaBar->fillAmount, fill);
    EXPECT_TRUE(pc.isRunning);
    g.engine().setTimeScale(1);
}

TEST_F(PlayerTest, AStaminaBarOfNoSizeForAFrameLeavesItWorking) {
    const float size = pc.maxStamina;
    pc.maxStamina = 0;
    g.frame();
    pc.maxStamina = size;
    pc.stamina = size / 2;
    g.run(1);
    EXPECT_NEAR(pc.staminaBar->fillAmount, 0.5f, 0.01f);
}

TEST_F(PlayerTest, SpeedEndsEveryFrameWithinItsBounds) {
    for (float written : {0.0f, 1.4f, -5.0f, 1.5f, 7.0f, 20.0f, 21.0f, 1000.0f}) {
        pc.speed = written;
        g.frame();
        EXPECT_FLOAT_EQ(pc.speed, std::clamp(written, 1.5f, 20.0f)) << written;
    }
    // A dash from a high speed is cut too.
    pc.speed = 15;
    g.tap("Run");
    EXPECT_TRUE(pc.isRunning);
    EXPECT_FLOAT_EQ(pc.speed, 20);
    // Bounds a script writes the wrong way round still give a speed, the upper one.
    ASSERT_EQ(engine::setField(g.engine(), "playerController.minValue", "10"), "");
    ASSERT_EQ(engine::setField(g.engine(), "playerController.maxValue", "2"), "");
    g.frame();
    EXPECT_FLOAT_EQ(pc.speed, 2);
}

TEST_F(PlayerTest, SurvivalClockRunsOnlyOnceTheRunHasStarted) {
    g.run(3);
    EXPECT_EQ(pc.timeAlive, 0);
    pc.timeIsRunning = true;
    g.run(2);
    EXPECT_NEAR(pc.timeAlive, 2, 1.0 / 60);
    g.engine().setTimeScale(0);
    g.frames(100);
    EXPECT_NEAR(pc.timeAlive, 2, 1.0 / 60);
    g.engine().setTimeScale(1);
}

TEST_F(PlayerTest, DeathLabelsShowMoneyAndTimeCutToWholeSeconds) {
    auto& ledger = g.the<moneyCount>();
    ledger.count = 40;
    ledger.totalMoney = 65;
    pc.isDead = true;
    struct Case {
        float seconds;
        const char* shown;
    };
    for (Case c : {Case{3725.9f, "01:02:05"}, {0, "00:00:00"}, {360000, "100:00:00"}, {59.99f, "00:00:59"},
                   {3599.5f, "00:59:59"}, {86399, "23:59:59"},
                   {225 * 0x1p68f, "18446744073709551616:00:00"}}) { // 2^64 hours: more than a 64-bit count holds
        pc.timeAlive = c.seconds;
        g.frame();
        EXPECT_EQ(pc.survivedTimeText->text, c.shown) << c.seconds;
        EXPECT_EQ(pc.totalMoneyText->text, "105");
        EXPECT_EQ(pc.timeAlive, c.seconds); // the clock stands still once dead
    }
    EXPECT_FALSE(settings::hasKey("totalMoney"));
    EXPECT_FALSE(settings::hasKey("totalTime"));
}

// The ledger's fields are plain ints that anything may write: the run's money is their whole sum.
TEST_F(PlayerTest, EndOfRunMoneyIsTheWholeSumOfCoinsInHandAndSpent) {
    auto& ledger = g.the<moneyCount>();
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    struct Case {
        int inHand, spent;
        const char* shown;
    };
    for (Case c : {Case{40, 65, "105"}, {-12, 5, "-7"}, {most, 1, "2147483648"}, {most, most, "4294967294"},
                   {least, -1, "-2147483649"}}) {
        SCOPED_TRACE(c.shown);
        ledger.count = c.inHand;
        ledger.totalMoney = c.spent;
        pc.playerSurvived();
        EXPECT_EQ(settings::getString("totalMoney"), c.shown);
        EXPECT_EQ(pc.totalMoneyText->text, c.shown);
        pc.isDead = true;
        g.frame();
        EXPECT_EQ(pc.totalMoneyText->text, c.shown);
    }
}

TEST_F(PlayerTest, DeathStopsMovementAfterAMomentAndShakesTheCameraBriefly) {
    pc.timeIsRunning = true;
    g.run(1);
    float clock = pc.timeAlive;
    pc.isDead = true;
    double died = g.now();
    g.run(0.3);
    EXPECT_TRUE(pc.canMove);
    EXPECT_EQ(camera::shakeAmplitude(), 0);
    g.run(0.15);
    EXPECT_FALSE(pc.canMove);
    EXPECT_GT(camera::shakeAmplitude(), 0);
    EXPECT_TRUE(g.runUntil([&] { return g.object("PlayerSprite").get<Animator>()->isInState("dead"); }, 0.1));
    g.run(died + 0.6 - g.now());
    // Shakes fire for 0.1 s and die away 0.3 s after the last one.
    g.run(0.35);
    EXPECT_EQ(camera::shakeAmplitude(), 0);
    Vec3 from = player.position();
    g.axis("Horizontal", 1);
    g.run(1);
    EXPECT_EQ(player.position(), from);
    EXPECT_FLOAT_EQ(pc.timeAlive, clock);
    g.axis("Horizontal", 0);
}

TEST_F(PlayerTest, SurvivingStoresTheTotalsForTheFinalCinematic) {
    auto& ledger = g.the<moneyCount>();
    ledger.count = 40;
    ledger.totalMoney = 60;
    pc.timeAlive = 3725.9f;
    pc.playerSurvived();
    EXPECT_EQ(settings::getString("totalMoney"), "100");
    EXPECT_EQ(settings::getString("totalTime"), "01:02:05");
    EXPECT_EQ(pc.totalMoneyText->text, "100");
    EXPECT_EQ(pc.survivedTimeText->text, "01:02:05");
    // It stops nothing: the player still walks.
    Vec3 from = player.position();
    g.axis("Horizontal", 1);
    g.run(0.5);
    EXPECT_GT(player.position().x, from.x + 2);
    g.axis("Horizontal", 0);
}

} // namespace
