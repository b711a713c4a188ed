// The well in the real game scene: drawing water at the well's rate, also into a can below zero, the hint and
// the drawing's animation and sound, and the can's edge icon shown again.
#include "core/moneyCount.h"
#include "farming/getWater.h"
#include "game_rig.h"
#include "platform/physics.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

struct WellTest : ::testing::Test {
    test::GameRig g;
    game::moneyCount& ledger = g.the<game::moneyCount>();
    game::getWater& well = g.the<game::getWater>();
    Object& hint = g.object("HoldToDraw");
    Object& drawingSound = g.object("WellDrawing");
    Animator& crank = *g.object("WellCrank").get<Animator>();
    Animator& bucket = *g.object("WellBucket").get<Animator>();

    void SetUp() override { g.frame(); }
    // Teleported onto the well's own place, as a script's teleport does.
    void standAtTheWell() {
        g.putPlayer(g.object("Well").position());
        g.frames(3);
    }
    bool drawing() { return crank.getBool("spin") && bucket.getBool("down") && drawingSound.activeSelf(); }
};

TEST_F(WellTest, FillsAtItsRateAlsoFromBelowZeroUpToAFullCan) {
    EXPECT_EQ(well.refillSpeed, 8); // whatever the scene held, the well starts at 8 a second
    struct Case {
        int refillSpeed; // 14 after two levels of the shop's well upgrade
        float from;
    };
    for (Case c : {Case{8, 0}, {14, 0}, {14, -10}, {8, -13}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.refillSpeed << " from " << c.from);
        g.putPlayer({10, 0, -18});
        g.frames(3);
        well.refillSpeed = c.refillSpeed;
        ledger.water = c.from;
        standAtTheWell();
        g.hold("Interact");
        g.run(1);
        EXPECT_NEAR(ledger.water, c.from + c.refillSpeed, 0.3f);
        g.run(4); // on to the top, never past it, and the crank and its sound stop there
        EXPECT_FLOAT_EQ(ledger.water, ledger.maxWater);
        EXPECT_FALSE(drawing());
        g.release("Interact");
    }
}

TEST_F(WellTest, TheHintAndTheDrawingFollowThePlayerTheButtonAndTheCan) {
    ledger.water = 2;
    standAtTheWell();
    EXPECT_TRUE(hint.activeSelf()); // a can to fill and the button not held
    EXPECT_FALSE(drawing());

    g.hold("Interact");
    g.frames(3);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(drawing());

    g.release("Interact");
    g.frames(3);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FALSE(drawing());

    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return ledger.water >= ledger.maxWater; }, 10));
    g.frames(3);
    EXPECT_FALSE(hint.activeSelf()); // full: neither hint nor drawing
    EXPECT_FALSE(drawing());
    g.release("Interact");

    ledger.water = ledger.maxWater - 0.01f; // as good as full: the well leaves things as they were
    g.frames(3);
    EXPECT_FALSE(hint.activeSelf());
    ledger.water = ledger.maxWater - 5;
    g.frames(3);
    EXPECT_TRUE(hint.activeSelf());
    ledger.water = ledger.maxWater - 0.01f;
    g.frames(3);
    EXPECT_TRUE(hint.activeSelf());

    g.putPlayer({10, 0, -18});
    g.frames(3);
    EXPECT_FALSE(hint.activeSelf()); // walking away takes the hint with it
}

TEST_F(WellTest, ACreatureAtTheWellNeitherShowsTheHintNorStopsThePlayerDrawing) {
    ledger.water = 2;
    Object& stray = createObject("Stray");
    stray.add<CharacterMover>();
    stray.setPosition(g.object("Well").position() + Vec3{1, 0, -1.2f});
    g.frames(5);
    EXPECT_FALSE(hint.activeSelf()); // the hint is for the player alone

    standAtTheWell();
    g.hold("Interact");
    g.frames(5);
    EXPECT_TRUE(drawing());
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(WellTest, DrawingShowsTheCansEdgeIconAgainAndReArmsItASecondLater) {
    Object& edge = g.object("WaterEdge");
    ledger.water = 0;
    g.run(0.6);
    EXPECT_FALSE(edge.activeSelf()); // the can ran dry
    EXPECT_TRUE(ledger.alreadyOut);
    standAtTheWell();
    g.hold("Interact");
    g.frames(3);
    g.release("Interact");
    g.frame();
    EXPECT_TRUE(edge.activeSelf());
    EXPECT_TRUE(ledger.alreadyOut);
    g.run(1.05);
    EXPECT_FALSE(ledger.alreadyOut);
}

} // namespace
