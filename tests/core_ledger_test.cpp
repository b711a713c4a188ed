// The resource ledger in the real game scene: the coin label, the water cut to the can's size, the water bar's
// smoothing and the empty-can icon.
#include "core/moneyCount.h"
#include "game_rig.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

struct LedgerTest : ::testing::Test {
    test::GameRig g;
    game::moneyCount& ledger = g.the<game::moneyCount>();
    Slider& bar = *g.object("WaterBar").get<Slider>();
    Object& edge = g.object("WaterEdge");
    void SetUp() override { g.frame(); }
};

TEST_F(LedgerTest, StartsWithAFullCanAndThePointerHidden) {
    EXPECT_FLOAT_EQ(ledger.water, ledger.maxWater);
    EXPECT_FALSE(screen::pointerVisible());
    EXPECT_TRUE(screen::pointerConfined());
    EXPECT_EQ(ledger.text->text, "0");
}

TEST_F(LedgerTest, TheCoinLabelFollowsEveryChangeInTheNextFrame) {
    ledger.totalMoney = 250; // coins already spent are not in hand
    for (int coins : {5, 100000, -12, 0, 2147483647}) {
        ledger.count = coins;
        g.frame();
        EXPECT_EQ(ledger.text->text, std::to_string(coins));
    }
    // Also while the game stands still.
    g.engine().setTimeScale(0);
    ledger.count = 77;
    g.frame();
    EXPECT_EQ(ledger.text->text, "77");
    g.engine().setTimeScale(1);
}

TEST_F(LedgerTest, OverflowIsCutNextFrameButAnEmptyCanMayGoNegative) {
    ledger.water = ledger.maxWater + 10;
    g.frame();
    EXPECT_FLOAT_EQ(ledger.water, ledger.maxWater);
    ledger.water = -7;
    g.run(1);
    EXPECT_FLOAT_EQ(ledger.water, -7);
    EXPECT_NEAR(bar.value(), 0, 1e-6f); // the bar shows it as empty
}

TEST_F(LedgerTest, TheWaterBarCatchesUpSmoothlyAndStopsWhilePaused) {
    g.run(1);
    EXPECT_NEAR(bar.value(), 1, 1e-4f);
    ledger.water = ledger.maxWater / 2;
    g.frame();
    float one = bar.value();
    EXPECT_NEAR(one, 1 - 0.5f * 3.0f / 60, 1e-4f); // 3 x frame time of the way per frame
    g.engine().setTimeScale(0);
    g.frame(); // the last running frame's step
    float held = bar.value();
    g.frames(60);
    EXPECT_FLOAT_EQ(bar.value(), held);
    g.engine().setTimeScale(1);
    g.run(3);
    EXPECT_NEAR(bar.value(), 0.5f, 0.01f);
}

TEST_F(LedgerTest, TheEmptyCanIconGoesHalfASecondAfterRunningDryOncePerArming) {
    ledger.water = 0;
    g.frame();
    double dry = g.now();
    EXPECT_TRUE(ledger.alreadyOut);
    ASSERT_TRUE(g.runUntil([&] { return !edge.activeSelf(); }, 1));
    EXPECT_NEAR(g.now() - dry, 0.5, 1.5 / 60);

    // The well shows the icon and re-arms it; running dry again hides it again.
    edge.setActive(true);
    ledger.water = -1;
    g.run(1);
    EXPECT_TRUE(edge.activeSelf()); // still spent: a dry can does nothing more until the well re-arms it
    ledger.alreadyOut = false;
    ledger.water = -3;
    g.frame();
    EXPECT_TRUE(g.runUntil([&] { return !edge.activeSelf(); }, 0.6));
}

} // namespace
