// The candles in the cabin, the shadow that comes out of the bed, and the slowing volume, in the real game
// scene: the candles burn down while the player hides and recover outside; the shadow hunts for its limited
// time, kills on contact and hides, and the candles are relit.
#include "core/playerController.h"
#include "creatures/candleMonster.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/slowDownPlayer.h"
#include "game_rig.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/time.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

constexpr Vec3 insideCabin{0, 0, 0.5f};  // the middle of the room, clear of the slowing volume
constexpr Vec3 byTheBed{2.6f, 0, 0.6f};  // in the slowing volume
constexpr Vec3 outside{6, 0, -8};
constexpr double frame = 1.0 / 60;

struct ShadowTest : ::testing::Test {
    test::GameRig g;
    game::playerController& pc = g.the<game::playerController>();
    game::candleMonster& candles = g.the<game::candleMonster>();
    Object& shadow = g.object("ShadowMonster");
    game::shadowMonsterController& monster = *shadow.get<game::shadowMonsterController>();

    // Out of the door into the run start, which lights the candles' timer.
    void startRun() {
        g.takeSeedPack();
        g.putPlayer(g.object("RunStart").position());
        g.frame();
        ASSERT_TRUE(candles.enabled());
    }
    bool lit(int candle) { return g.object("Candle" + std::to_string(candle)).findChild("CandleLit")->activeSelf(); }
    bool smoking(int candle) {
        return g.object("Candle" + std::to_string(candle)).findChild("CandleSmoke")->activeSelf();
    }
};

TEST_F(ShadowTest, HidingFromFullCandlesBringsTheShadowOutToHuntKillAndHide) {
    startRun();
    g.putPlayer(insideCabin);
    g.frame();
    ASSERT_TRUE(candles.insideHouse);
    const double t0 = g.now();
    double out3 = -1, out2 = -1;
    ASSERT_TRUE(g.runUntil(
        [&] {
            if (out3 < 0 && !lit(3)) out3 = g.now() - t0;
            if (out2 < 0 && !lit(2)) out2 = g.now() - t0;
            return shadow.activeSelf();
        },
        70));
    EXPECT_NEAR(out3, 34 / 1.56, 0.1);
    EXPECT_NEAR(out2, 67 / 1.56, 0.1);
    EXPECT_NEAR(g.now() - t0, 100 / 1.56, 0.1);
    EXPECT_TRUE(smoking(1) && smoking(2) && smoking(3));
    EXPECT_FALSE(lit(1));
    EXPECT_NEAR(candles.timer, -55, 1); // the spawn happened once, in the same frame
    EXPECT_EQ(g.playFrames("candle_out").size(), 3u);

    // It stands for 3.7 s as it rises, then comes for the player and kills on contact.
    const double spawned = g.now();
    g.run(3.6);
    EXPECT_FALSE(monster.followPlayer);
    EXPECT_FALSE(shadow.get<Collider>()->enabled());
    ASSERT_TRUE(g.runUntil([&] { return pc.isDead; }, 10));
    EXPECT_GT(g.now() - spawned, 3.7);
    EXPECT_EQ(pc.killedBy, "ShadowMonster");
    EXPECT_TRUE(g.object("GameOverPanel").activeSelf());
    EXPECT_EQ(g.playFrames("attack_scream").size(), 1u);

    // 1 s later it hides; 5 s after that it is back at its place, and the candles are lit again.
    const double killed = g.now();
    g.run(1.05);
    EXPECT_FALSE(monster.followPlayer);
    EXPECT_TRUE(g.object("CircleShadow").activeSelf());
    ASSERT_TRUE(g.runUntil([&] { return !shadow.activeSelf(); }, 6));
    EXPECT_NEAR(g.now() - killed, 6, 2 * frame);
    g.frame();
    EXPECT_TRUE(lit(1) && lit(2) && lit(3));
    EXPECT_FALSE(smoking(1) || smoking(2) || smoking(3));
    EXPECT_LT(distance(shadow.position(), Vec3{3, 0, 1.3f}), 0.5f);
}

TEST_F(ShadowTest, TheHuntEndsAfterThirtySecondsAndTheShadowStaysInTheCabin) {
    startRun();
    g.putPlayer(insideCabin);
    g.frame();
    candles.timer = 0.5f; // the last candle is about to go out
    ASSERT_TRUE(g.runUntil([&] { return shadow.activeSelf(); }, 1));
    const double spawned = g.now();
    g.putPlayer(outside); // out of the door: the shadow cannot follow out of the cabin
    g.run(20);
    EXPECT_TRUE(monster.followPlayer);
    EXPECT_LT(std::abs(shadow.position().x), 5);
    EXPECT_LT(std::abs(shadow.position().z), 4);
    ASSERT_TRUE(g.runUntil([&] { return !monster.followPlayer; }, 11));
    EXPECT_NEAR(g.now() - spawned, 30, 2 * frame);
    EXPECT_FALSE(shadow.get<Collider>()->enabled());
    ASSERT_TRUE(g.runUntil([&] { return !shadow.activeSelf(); }, 6));
    EXPECT_NEAR(g.now() - spawned, 35, 2 * frame);
    EXPECT_FLOAT_EQ(candles.timer, 100);
    EXPECT_FALSE(pc.isDead);

    // The next hunt is limited the same way.
    g.putPlayer(insideCabin);
    g.frame();
    candles.timer = 0.5f;
    ASSERT_TRUE(g.runUntil([&] { return shadow.activeSelf(); }, 1));
    g.putPlayer(outside);
    const double again = g.now();
    ASSERT_TRUE(g.runUntil([&] { return !shadow.activeSelf(); }, 36));
    EXPECT_NEAR(g.now() - again, 35, 3 * frame);
}

TEST_F(ShadowTest, CandlesRecoverOutsideWithinTheirBounds) {
    startRun();
    g.putPlayer(outside);
    g.run(1);
    EXPECT_FLOAT_EQ(candles.timer, 100); // never above full
    candles.timer = 60;
    g.frame();
    EXPECT_FALSE(lit(3));
    EXPECT_TRUE(lit(2));
    g.run(10); // 0.6 a second outside
    EXPECT_NEAR(candles.timer, 66, 0.05);
    g.run(0.2);
    EXPECT_TRUE(lit(3));
    EXPECT_FALSE(smoking(3));
    EXPECT_EQ(g.playFrames("candle_out").size(), 1u);

    // Far below the spawn (as after one), the timer stops at its lower bound.
    candles.timer = -59.9f;
    g.putPlayer(insideCabin);
    g.run(0.5);
    EXPECT_FLOAT_EQ(candles.timer, -60);
}

// However long a frame runs, a countdown that crosses the spawn window brings the shadow out.
TEST_F(ShadowTest, ALongFrameOverTheSpawnWindowStillBringsTheShadowOut) {
    startRun();
    g.putPlayer(insideCabin);
    g.frame();
    candles.timer = 0.5f;
    time::setTimeScale(60); // one frame of a whole second of game time: 1.56 of candle time
    g.frame();
    time::setTimeScale(1);
    EXPECT_TRUE(shadow.activeSelf());
    EXPECT_LT(candles.timer, -55);
    EXPECT_FALSE(lit(1));
}

TEST_F(ShadowTest, TheSlowingVolumeDragsThePlayerDownUntilTheyLeaveOrTheShadowHides) {
    startRun();
    g.putPlayer(byTheBed);
    g.frame();
    auto& slow = g.the<game::slowDownPlayer>();
    ASSERT_TRUE(slow.attacking);
    const float walking = pc.regularSpeed;
    g.run(2);
    EXPECT_NEAR(pc.speed, walking - 1.8f, 0.05f);
    g.run(5);
    EXPECT_FLOAT_EQ(pc.speed, 1.5f); // the player's own floor
    g.putPlayer(insideCabin);
    g.run(0.1);
    EXPECT_FALSE(slow.attacking);
    EXPECT_TRUE(slow.outside);
    EXPECT_FLOAT_EQ(pc.speed, walking);

    // Slowed again, the shadow's hiding gives the walking speed back.
    g.putPlayer(byTheBed);
    g.run(2);
    ASSERT_LT(pc.speed, walking);
    g.putPlayer(insideCabin);
    g.frame();
    g.putPlayer(byTheBed);
    g.frame();
    candles.timer = 0.5f;
    ASSERT_TRUE(g.runUntil([&] { return shadow.activeSelf(); }, 1));
    g.putPlayer(outside);
    g.frame();
    EXPECT_FLOAT_EQ(pc.speed, walking);
}

} // namespace
