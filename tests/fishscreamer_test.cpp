// The fish fright in the real game scene: the countdown runs only with all three fish taken and the player in
// the cabin, and keeps what it has counted when the player leaves; the fright comes once, closes the shop and
// the wardrobe, takes the camera to the fish for a while, and slows the fish to a stop. A player who is dead
// or aboard the boat is beyond it: mended, it closed the wardrobe over the game over panel and hid the
// pointer the panel's buttons need.
#include "core/playerController.h"
#include "creatures/candleMonster.h"
#include "fishing/fishScreamer.h"
#include "fishing/fishingSite.h"
#include "game_rig.h"
#include "platform/camera.h"
#include "platform/screen.h"
#include "scenes/game/map.h"
#include "trade/closet.h"
#include "trade/shopManager.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

constexpr Vec3 inCabin = scene::map::playerWakes;
constexpr Vec3 outside{0, 0, -8};

struct FishScreamerTest : ::testing::Test {
    test::GameRig g;
    game::fishScreamer& fright = g.the<game::fishScreamer>();
    game::fishingSite& site = g.the<game::fishingSite>();
    VirtualCamera& camera = g.the<VirtualCamera>();
    Object& fish = g.object("FishCreature");
    Animator& fishAnim = *fish.get<Animator>();

    void catchAll() { site.bigCatched = site.midCatched = site.smallCatched = true; }
    int plays() { return int(g.playFrames("fish_screamer_music").size()); }
    void go(Vec3 at) {
        g.putPlayer(at);
        g.frames(2);
    }
};

TEST_F(FishScreamerTest, CountsOnlyWithAllThreeFishAndThePlayerInside) {
    g.frame();
    go(inCabin);
    ASSERT_TRUE(fright.insideHouse);
    site.bigCatched = site.midCatched = true; // two sizes of three
    g.run(2);
    EXPECT_FLOAT_EQ(fright.remainingTime, 60);

    catchAll();
    go(outside);
    EXPECT_FALSE(fright.insideHouse);
    g.run(2);
    EXPECT_FLOAT_EQ(fright.remainingTime, 60);

    // In for about 3 s, out, in again: the countdown goes on from where it stopped.
    go(inCabin);
    g.run(3);
    const float afterFirstVisit = fright.remainingTime;
    EXPECT_NEAR(afterFirstVisit, 57, 0.1);
    go(outside);
    g.run(2);
    EXPECT_NEAR(fright.remainingTime, afterFirstVisit, 0.05);
    go(inCabin);
    g.run(1);
    EXPECT_NEAR(fright.remainingTime, afterFirstVisit - 1, 0.1);
    EXPECT_EQ(plays(), 0);
}

TEST_F(FishScreamerTest, TheFrightComesOnceAndTheFishSlowsToAStop) {
    g.frame();
    go(inCabin);
    Object* before = camera.follow;
    ASSERT_NE(before, nullptr);
    catchAll();
    fright.remainingTime = 0.5f;
    ASSERT_TRUE(g.runUntil([&] { return plays() == 1; }, 1));
    const double started = g.now();
    EXPECT_TRUE(fishAnim.getBool("active"));
    EXPECT_FLOAT_EQ(fishAnim.speed, 1);
    EXPECT_EQ(camera.follow, &fish);

    struct Step {
        double at;
        float speed;
        bool active;
        bool cameraOnFish;
    };
    for (Step s : {Step{3.9, 1, true, true}, Step{4.1, 1, true, false}, Step{4.9, 1, true, false},
                   Step{5.1, 0.5f, true, false}, Step{7.9, 0.5f, true, false}, Step{8.1, 0.23f, true, false},
                   Step{10.9, 0.23f, true, false}, Step{11.1, 0.23f, false, false}}) {
        SCOPED_TRACE(s.at);
        g.runUntil([&] { return g.now() - started >= s.at; }, 12);
        EXPECT_FLOAT_EQ(fishAnim.speed, s.speed);
        EXPECT_EQ(fishAnim.getBool("active"), s.active);
        EXPECT_EQ(camera.follow, s.cameraOnFish ? &fish : before);
    }
    // The countdown stays run out, and nothing starts again.
    g.run(1);
    EXPECT_LE(fright.remainingTime, 0);
    EXPECT_EQ(plays(), 1);
    EXPECT_FALSE(fishAnim.getBool("active"));
}

TEST_F(FishScreamerTest, ARunOutCountdownFiresOnTheFirstFrame) {
    fright.remainingTime = 0;
    g.frame();
    EXPECT_EQ(plays(), 1);
    EXPECT_TRUE(fishAnim.getBool("active"));
    EXPECT_EQ(camera.follow, &fish);
}

TEST_F(FishScreamerTest, TheFrightClosesAnOpenWardrobe) {
    game::closet& wardrobe = g.the<game::closet>();
    g.run(0.5);

    // The wardrobe open in the cabin.
    go(scene::map::wardrobe);
    g.tap("Interact");
    g.run(0.5);
    ASSERT_TRUE(wardrobe.doorOpen);
    fright.remainingTime = 0;
    g.frame();
    EXPECT_FALSE(wardrobe.doorOpen);
    g.run(0.5);
    EXPECT_FALSE(wardrobe.closetOpen);
    EXPECT_FALSE(wardrobe.closetUI->activeSelf());
}

TEST_F(FishScreamerTest, TheFrightClosesAnOpenShop) {
    game::shopManager& shop = g.the<game::shopManager>();
    g.run(0.5);
    go(scene::map::workbench);
    g.hold("Interact");
    g.frame();
    g.release("Interact");
    g.run(0.45);
    ASSERT_TRUE(shop.isOpen);
    fright.remainingTime = 0;
    g.frame();
    g.run(0.5);
    EXPECT_FALSE(shop.isOpen);
}

// Killed by the shadow in the cabin, or gone aboard: the countdown runs out, and nothing comes of it. The
// game over panel keeps the pointer its buttons need.
TEST(FishScreamerBeyond, ADeadOrBoardedPlayerIsNotFrightened) {
    struct Case {
        const char* name;
        bool killed; // by the shadow in the cabin; otherwise aboard the boat
    };
    for (Case c : {Case{"killed by the shadow in the cabin", true}, Case{"aboard the boat", false}}) {
        SCOPED_TRACE(c.name);
        test::GameRig g;
        auto& fright = g.the<game::fishScreamer>();
        auto& site = g.the<game::fishingSite>();
        auto& pc = g.the<game::playerController>();
        VirtualCamera& camera = g.the<VirtualCamera>();
        Object* before = camera.follow;
        site.bigCatched = site.midCatched = site.smallCatched = true;
        fright.remainingTime = 1000;
        if (c.killed) {
            // Out into the run, which lights the candles, and back to hide until the last of them dies.
            g.takeSeedPack();
            g.putPlayer(g.object("RunStart").position());
            g.frame();
            g.putPlayer(inCabin);
            g.frames(2);
            g.the<game::candleMonster>().timer = 0.5f;
            ASSERT_TRUE(g.runUntil([&] { return pc.isDead; }, 15));
            ASSERT_TRUE(g.runUntil([] { return screen::pointerVisible(); }, 2));
            ASSERT_TRUE(g.object("GameOverPanel").activeSelf());
        } else {
            g.object("BoatDoorway").setActive(false);
            g.putPlayer(g.object("EscapeTrigger").position() - Vec3{0, 1, 0});
            ASSERT_TRUE(g.runUntil([&] { return pc.survived; }, 0.5));
        }
        fright.remainingTime = 0;
        g.run(1);
        EXPECT_TRUE(g.playFrames("fish_screamer_music").empty());
        EXPECT_FALSE(g.object("FishCreature").get<Animator>()->getBool("active"));
        EXPECT_EQ(camera.follow, before);
        if (c.killed) {
            EXPECT_TRUE(screen::pointerVisible());
        }
    }
}

} // namespace
