// The lantern and its oil in the real game scene (the run starts with the lantern lowered): raising and
// lowering, burning, running dry, refills at the edges of the bar, and a lantern that goes dead with the player.
#include "core/lantern.h"
#include "core/oilBar.h"
#include "core/playerController.h"
#include "game_rig.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

struct LanternTest : ::testing::Test {
    test::GameRig g;
    game::lantern& lamp = g.the<game::lantern>();
    game::oilBar& oil = g.the<game::oilBar>();
    Light& light = *g.object("LanternLight").get<Light>();
    Animator& body = *g.object("PlayerSprite").get<Animator>();

    void SetUp() override { g.frame(); }
    std::string lanternSprite() { return g.object("LanternImg").get<SpriteRenderer>()->sprite; }
};

TEST_F(LanternTest, RaisingFadesTheLightInAndLoweringFadesItOut) {
    ASSERT_TRUE(lamp.lanternUnequipped);
    g.tap("Lantern");
    EXPECT_FALSE(lamp.lanternUnequipped);
    EXPECT_TRUE(body.getBool("lanternEquipped"));
    EXPECT_EQ(g.playFrames("lantern_equip").size(), 1u);
    EXPECT_EQ(g.playFrames("lantern_on").size(), 1u);
    g.run(0.25);
    EXPECT_GT(light.intensity, 0.8f);
    EXPECT_LT(light.intensity, 1.4f);
    g.run(0.3);
    EXPECT_FLOAT_EQ(light.intensity, 2.2f);

    g.tap("Lantern");
    EXPECT_TRUE(lamp.lanternUnequipped);
    EXPECT_FALSE(body.getBool("lanternEquipped"));
    EXPECT_EQ(g.playFrames("lantern_unequip").size(), 1u);
    g.run(0.55);
    EXPECT_FLOAT_EQ(light.intensity, 0);
}

TEST_F(LanternTest, TwoReleasesWithinTheFadeLetTheLaterFadeDecide) {
    g.tap("Lantern"); // raise
    g.run(0.1);
    g.tap("Lantern"); // lower while the light is still coming up
    g.run(0.2);
    // The raising fade ends first; the lowering one, started later, has the last word.
    g.run(0.5);
    EXPECT_FLOAT_EQ(light.intensity, 0);
}

TEST_F(LanternTest, OilBurnsOnlyWhileTheLanternIsRaised) {
    g.run(300);
    EXPECT_FLOAT_EQ(oil.oilAmount, 100);
    EXPECT_FALSE(oil.empty);
    g.tap("Lantern");
    g.run(10);
    EXPECT_NEAR(oil.oilAmount, 96, 0.05f); // 0.4 a second
    g.tap("Lantern");
    float left = oil.oilAmount;
    g.run(10);
    EXPECT_FLOAT_EQ(oil.oilAmount, left);
}

TEST_F(LanternTest, RunningDryPutsTheLightOutAndStopsTheBurnJustBelowZero) {
    g.tap("Lantern");
    g.run(0.6);
    oil.oilAmount = 1;
    ASSERT_TRUE(g.runUntil([&] { return lamp.emptyOil; }, 5));
    EXPECT_TRUE(oil.empty);
    EXPECT_FALSE(g.object("OilEdge").activeSelf());
    EXPECT_FALSE(g.object("LanternGlow").activeSelf());
    EXPECT_EQ(lanternSprite(), "items_lantern_off");
    EXPECT_EQ(g.playFrames("oil_empty").size(), 1u);
    g.run(60);
    EXPECT_FLOAT_EQ(light.intensity, 0);
    EXPECT_LE(oil.oilAmount, -0.1f);
    EXPECT_GT(oil.oilAmount, -0.1f - 0.4f / 60 - 1e-4f);

    // Raising again without oil: the pose and its sound, but no light and no lighting sound.
    g.tap("Lantern");
    g.tap("Lantern");
    EXPECT_TRUE(body.getBool("lanternEquipped"));
    EXPECT_EQ(g.playFrames("lantern_equip").size(), 2u);
    EXPECT_EQ(g.playFrames("lantern_on").size(), 1u);
    g.run(1);
    EXPECT_FLOAT_EQ(light.intensity, 0);

    // Oil bought: the shop relights the lantern 0.15 s after it fills the oil.
    oil.oilBarRefill();
    g.run(0.15);
    lamp.refillOil();
    g.run(0.6);
    EXPECT_FALSE(lamp.emptyOil);
    EXPECT_FLOAT_EQ(light.intensity, 2.2f);
    EXPECT_EQ(lanternSprite(), "items_lantern_on");
    EXPECT_TRUE(g.object("LanternGlow").activeSelf());
}

TEST_F(LanternTest, ARefillWhileLoweredBringsBackTheSpritesButLeavesTheLightOff) {
    ASSERT_TRUE(lamp.lanternUnequipped);
    oil.oilAmount = 0;
    ASSERT_TRUE(g.runUntil([&] { return lamp.emptyOil; }, 1));
    EXPECT_EQ(lanternSprite(), "items_lantern_off");
    oil.oilBarRefill();
    g.run(0.15);
    lamp.refillOil();
    g.run(1);
    EXPECT_FALSE(lamp.emptyOil);
    EXPECT_EQ(lanternSprite(), "items_lantern_on");
    EXPECT_TRUE(g.object("LanternGlow").activeSelf());
    EXPECT_FLOAT_EQ(light.intensity, 0);
    EXPECT_TRUE(g.playFrames("lantern_on").empty());
    // Raised afterwards, it lights as usual.
    g.tap("Lantern");
    g.run(0.6);
    EXPECT_FLOAT_EQ(light.intensity, 2.2f);
}

TEST_F(LanternTest, ARefillPastTheTopIsCutBackOnlyAbove101) {
    struct Case {
        float before, shownAtOnce, afterAFrame;
    };
    for (Case c : {Case{60, 110, 100}, {51, 101, 101}, {50.5f, 100.5f, 100.5f}, {100, 150, 100}}) {
        oil.oilAmount = c.before;
        g.frame();
        oil.oilBarRefill();
        EXPECT_FLOAT_EQ(oil.oilAmount, c.shownAtOnce) << c.before;
        g.frame();
        EXPECT_FLOAT_EQ(oil.oilAmount, c.afterAFrame) << c.before;
    }
}

TEST_F(LanternTest, NothingReactsOnceThePlayerIsDead) {
    g.tap("Lantern");
    g.run(1);
    g.the<game::playerController>().isDead = true;
    g.frame();
    EXPECT_FALSE(body.getBool("lanternEquipped"));
    g.audio().clearPlayLog();
    g.tap("Lantern");
    g.tap("Lantern");
    g.run(1);
    EXPECT_FALSE(lamp.lanternUnequipped);
    EXPECT_FALSE(body.getBool("lanternEquipped"));
    EXPECT_TRUE(g.audio().playLog().empty());
}

} // namespace
