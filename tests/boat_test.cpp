// The boat's engine in the real game scene: four held repairs with the shop's pieces, the three explosions
// and the last repair that opens the cabin door; what cancels a repair and what does not; the refusal without
// a piece and the cooldowns; an engine that runs answers nothing more. Then the deck that lifts the player
// aboard, and the faults mended here: a release in a frame without a physics step, a player leaving after
// the smoke has stopped, and the deck's offset walking the player sideways.
#include "escape/boatAxis.h"
#include "escape/engine.h"
#include "game_rig.h"
#include "platform/outline.h"
#include "trade/shopManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace lw;

namespace {

struct BoatTest : ::testing::Test {
    test::GameRig g;
    game::engine& eng = g.the<game::engine>();
    game::shopManager& shop = g.the<game::shopManager>();
    double repairTime = 10.1 / eng.speed;

    void SetUp() override { g.run(0.5); }
    // Where the player stands to work on the engine: the middle of its volume, on the shore.
    Vec3 workSpot() {
        Vec3 e = g.object("BoatEngine").position();
        return {e.x, 0, e.z - 0.6f};
    }
    void walkToEngine() {
        g.putPlayer(workSpot());
        g.frames(3);
    }
    bool shown(const char* name) { return g.object(name).activeInHierarchy(); }
    // Holds "Interact" until the repair in hand is done (the level rises) or the limit passes.
    bool holdUntilRepaired(double limit) {
        int level = eng.engineLevel;
        g.hold("Interact");
        bool done = g.runUntil([&] { return eng.engineLevel > level; }, limit);
        g.release("Interact");
        g.frame();
        return done;
    }
};

TEST_F(BoatTest, FourHeldRepairsUseAPieceEachAndTheLastOpensTheDoor) {
    ASSERT_TRUE(eng.canRepair);
    ASSERT_EQ(eng.engineLevel, 0);
    ASSERT_TRUE(shown("BoatDoorway"));
    walkToEngine();
    EXPECT_TRUE(shown("HoldToRepair"));
    EXPECT_TRUE(g.object("Needs").get<Animator>()->getBool("popUp"));
    const char* plates[] = {"boat_level_1", "boat_level_2", "boat_level_3"};
    for (int repair = 1; repair <= 4; ++repair) {
        SCOPED_TRACE("repair " + std::to_string(repair));
        shop.numOfMotor = 2; // the shop sells two at a time
        long long explosions = eng.expPart->emittedCount();
        double from = g.now();
        g.hold("Interact");
        g.run(1);
        EXPECT_TRUE(shown("ProgressBar"));
        EXPECT_TRUE(shown("GearIcon"));
        EXPECT_TRUE(shown("RepairSound"));
        EXPECT_FLOAT_EQ(eng.smokePart->emissionRate, 8);
        ASSERT_TRUE(g.runUntil([&] { return eng.engineLevel == repair; }, 5));
        EXPECT_NEAR(g.now() - from, repairTime, 0.05);
        g.release("Interact");
        g.frame();
        EXPECT_EQ(shop.numOfMotor, 1);
        EXPECT_FLOAT_EQ(eng.progreso, 0);
        EXPECT_FALSE(shown("ProgressBar"));
        EXPECT_FALSE(shown("GearIcon"));
        EXPECT_FALSE(shown("RepairSound"));
        EXPECT_FALSE(eng.canRepair);
        if (repair < 4) {
            EXPECT_GT(eng.expPart->emittedCount(), explosions);
            EXPECT_TRUE(shown("CompletionSound"));
            EXPECT_TRUE(shown("BoatDoorway"));
            EXPECT_FALSE(shown("EngineLoop"));
            g.run(0.2);
            EXPECT_EQ(g.object("LevelCount").get<SpriteRenderer>()->sprite, plates[repair - 1]);
            g.run(1);
            EXPECT_TRUE(eng.canRepair);
            EXPECT_FALSE(shown("CompletionSound"));
        } else {
            EXPECT_EQ(eng.expPart->emittedCount(), explosions);
            EXPECT_GT(eng.expCleanPart->emittedCount(), 0);
            EXPECT_TRUE(g.object("BoatDoor").get<Animator>()->isInState("boatOpenDoor"));
            EXPECT_FALSE(shown("BoatDoorway"));
            EXPECT_TRUE(shown("EngineLoop"));
            EXPECT_TRUE(shown("CleanSmoke"));
            EXPECT_TRUE(shown("DoorSound"));
            EXPECT_TRUE(shown("CompletionSound"));
        }
    }
    EXPECT_EQ(eng.engineLevel, 4);
    // From level 3 on the repair and completion sounds are the running engine's.
    EXPECT_EQ(eng.sfx->clip, "boat_repaired_engine");
    EXPECT_EQ(g.object("CompletionSound").get<AudioSource>()->clip, "boat_success");
}

TEST_F(BoatTest, AfterTheLastRepairNothingResponds) {
    walkToEngine();
    for (int i = 0; i < 4; ++i) {
        shop.numOfMotor = 1;
        ASSERT_TRUE(holdUntilRepaired(6));
        g.run(1.1);
    }
    shop.numOfMotor = 2;
    int refusals = g.count("You need a engine piece");
    g.hold("Interact");
    g.run(6);
    EXPECT_EQ(eng.engineLevel, 4);
    EXPECT_EQ(shop.numOfMotor, 2);
    EXPECT_FLOAT_EQ(eng.progreso, 0);
    EXPECT_FALSE(shown("ProgressBar"));
    EXPECT_FALSE(shown("HoldToRepair"));
    EXPECT_FALSE(eng.object().get<Outline>()->enabled());
    EXPECT_EQ(g.count("You need a engine piece"), refusals);
}

// Each way of giving up throws the progress away, keeps the piece, and lets a new try start a second later.
TEST_F(BoatTest, ReleasingWalkingAlongAnAxisOrLeavingCancels) {
    struct Case {
        const char* name;
        std::function<void(BoatTest&)> giveUp;
    };
    const std::vector<Case> cases{
        {"release", [](BoatTest& t) { t.g.release("Interact"); }},
        {"walk along the engine's forward axis", [](BoatTest& t) { t.g.axis("Vertical", 1); }},
        {"walk along its backward axis", [](BoatTest& t) { t.g.axis("Vertical", -1); }},
        {"walk along its right axis", [](BoatTest& t) { t.g.axis("Horizontal", 1); }},
        {"walk along its left axis", [](BoatTest& t) { t.g.axis("Horizontal", -1); }},
        {"leave the volume", [](BoatTest& t) { t.g.putPlayer(t.workSpot() + Vec3{0, 0, -5}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.numOfMotor = 1;
        walkToEngine();
        g.run(1.1); // any earlier cooldown is over
        g.hold("Interact");
        g.run(2);
        ASSERT_GT(eng.progreso, 4);
        c.giveUp(*this);
        // The move is made in a frame's update and seen in the next physics step: steps come every 0.02 s,
        // frames every 1/60 s, so one of the next two frames has it.
        g.frames(3);
        EXPECT_FLOAT_EQ(eng.progreso, 0);
        EXPECT_FALSE(shown("ProgressBar"));
        EXPECT_FALSE(shown("GearIcon"));
        EXPECT_FALSE(eng.canRepair);
        g.axis("Vertical", 0);
        g.axis("Horizontal", 0);
        g.release("Interact");
        g.run(0.6);
        EXPECT_FALSE(shown("RepairSound")); // faded out over half a second
        EXPECT_EQ(shop.numOfMotor, 1);
        EXPECT_EQ(eng.engineLevel, 0);
        g.run(0.5);
        EXPECT_TRUE(eng.canRepair);
    }
}

TEST_F(BoatTest, WalkingDiagonallyKeepsTheRepairGoing) {
    shop.numOfMotor = 1;
    walkToEngine();
    g.hold("Interact");
    g.run(1);
    float before = eng.progreso;
    g.axis("Horizontal", -0.5f);
    g.axis("Vertical", -0.5f);
    g.run(0.2);
    g.axis("Horizontal", 0);
    g.axis("Vertical", 0);
    EXPECT_GT(eng.progreso, before);
    EXPECT_TRUE(shown("ProgressBar"));
    EXPECT_TRUE(holdUntilRepaired(5));
}

// A release is seen whatever the frame: at sixty frames a second one frame in six has no physics step.
TEST_F(BoatTest, AReleaseCancelsInAFrameWithoutAPhysicsStep) {
    shop.numOfMotor = 1;
    walkToEngine();
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE("release " + std::to_string(phase) + " frames later");
        g.run(1.1);
        g.hold("Interact");
        g.run(1);
        g.frames(phase);
        g.release("Interact");
        g.frame();
        EXPECT_FLOAT_EQ(eng.progreso, 0);
        EXPECT_FALSE(shown("ProgressBar"));
        g.run(0.6);
    }
}

// Past the point where the smoke stops a repair is still under way: leaving then ends its sound and its gear.
TEST_F(BoatTest, LeavingAfterTheSmokeStopsEndsTheRepairSound) {
    shop.numOfMotor = 1;
    walkToEngine();
    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return eng.progreso >= 9; }, 5));
    g.putPlayer(workSpot() + Vec3{0, 0, -5});
    g.frames(2);
    g.release("Interact");
    g.run(0.7);
    EXPECT_FLOAT_EQ(eng.progreso, 0);
    EXPECT_FALSE(shown("RepairSound"));
    EXPECT_FALSE(shown("GearIcon"));
    EXPECT_EQ(shop.numOfMotor, 1);
    EXPECT_EQ(eng.engineLevel, 0);
}

TEST_F(BoatTest, WithoutAPieceTheEngineRefusesOncePerCooldown) {
    shop.numOfMotor = 0;
    walkToEngine();
    g.hold("Interact");
    g.run(2.5);
    EXPECT_EQ(g.count("You need a engine piece"), 3); // at once, and as each 1 s cooldown ends
    EXPECT_EQ(g.playFrames("boat_refuse").size(), 3u);
    EXPECT_FLOAT_EQ(eng.progreso, 0);
    EXPECT_FALSE(shown("ProgressBar"));
    EXPECT_TRUE(g.object("Needs").get<Animator>()->getBool("popUp")); // the bubble keeps asking for a piece
    g.release("Interact");
    g.run(1.1);
    EXPECT_EQ(g.count("You need a engine piece"), 3);
}

TEST_F(BoatTest, ARepairCanStartAgainOnlyAfterTheCooldown) {
    shop.numOfMotor = 1;
    walkToEngine();
    g.hold("Interact");
    g.run(1);
    g.release("Interact");
    g.frame();
    g.hold("Interact");
    g.run(0.8);
    EXPECT_FLOAT_EQ(eng.progreso, 0);
    EXPECT_FALSE(shown("ProgressBar"));
    g.run(0.5);
    EXPECT_GT(eng.progreso, 0);
    EXPECT_TRUE(shown("ProgressBar"));
}

// On the deck the player stands at the bobbing hull's height; the offset's x and z never move them across.
TEST_F(BoatTest, TheDeckHoldsThePlayerAtItsHeightWithoutDrift) {
    auto& axis = g.the<game::boatAxis>();
    axis.altura = {0.5f, 0.3f, 0.5f};
    Object& player = g.object("Player");
    Object& hull = g.object("Hull");
    Vec3 onDeck = g.object("BoatDeck").position();
    g.putPlayer({onDeck.x, 0, onDeck.z - 1});
    g.frames(3);
    ASSERT_TRUE(axis.inBoat);
    EXPECT_GE(g.when("entraste sii"), 0);
    Vec3 at = player.position();
    g.run(2);
    EXPECT_NEAR(player.position().x, at.x, 1e-4);
    EXPECT_NEAR(player.position().z, at.z, 1e-4);
    EXPECT_NEAR(player.position().y, hull.position().y + 0.3f, 2e-3); // the hull bobs after the frame's updates
    g.putPlayer({onDeck.x, 0, onDeck.z - 6});
    g.frames(3);
    EXPECT_FALSE(axis.inBoat);
    EXPECT_GE(g.when("saliste del videojuego"), 0);
    EXPECT_NEAR(player.position().y, 0, 1e-4);
}

} // namespace
