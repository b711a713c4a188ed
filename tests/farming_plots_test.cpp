// The crop plots in the real game scene: planting, watering each stage, growth that waits for game time,
// harvests and their yields with the crop-yield upgrade, the fruiting fifth kind, a can with too little water,
// a player who walks away while the crop grows, and a run's first harvest from the seed pack on.
#include "core/moneyCount.h"
#include "farming/plantCrop.h"
#include "farming/plantCrop5.h"
#include "game_rig.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "trade/shopManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lw;
using game::moneyCount;

namespace {

constexpr Vec3 awayFromThePlots{10, 0, -18};

// The player is put on the plot's own place, as a teleport to it does, and stays a few physics steps.
void standAt(test::GameRig& g, int kind) {
    g.putPlayer(g.object("CropPlot" + std::to_string(kind)).position());
    g.frames(3);
}

// Held over two frames: a frame of 1/60 s may pass without a physics step of 0.02 s.
void press(test::GameRig& g, const char* button) {
    g.hold(button);
    g.frames(2);
    g.release(button);
    g.frame();
}

struct PlotTest : ::testing::Test {
    test::GameRig g;
    moneyCount& ledger = g.the<moneyCount>();
    game::shopManager& shop = g.the<game::shopManager>();

    void SetUp() override {
        ledger.maxWater = 200; // a can that never runs dry unless a test empties it
        ledger.water = 200;
        g.frame();
    }
    Object& plot(int kind) { return g.object("CropPlot" + std::to_string(kind)); }
    game::cropPlot& plotOf(int kind) { return *plot(kind).get<game::cropPlot>(); }
    bool shown(int kind, const char* part) { return plot(kind).findChild(part)->activeSelf(); }
    void standAt(int kind) { ::standAt(g, kind); }
    void press(const char* button) { ::press(g, button); }
};

struct Kind {
    int kind;
    int moneyCount::*seeds;
    std::vector<float> need; // water taken at each watering
    double growth;           // seconds each stage grows
    int gains;
};

TEST_F(PlotTest, EachKindGrowsStageByStageOnlyWhenWateredAndPaysItsYield) {
    for (const Kind& k : {Kind{1, &moneyCount::numSeeds1, {5, 5, 5}, 10, 3},
                          Kind{2, &moneyCount::numSeeds2, {7, 7, 7}, 20, 10},
                          Kind{3, &moneyCount::numSeeds3, {9, 8, 8}, 30, 18},
                          Kind{4, &moneyCount::numSeeds4, {14, 13}, 50, 32}}) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind);
        ledger.*k.seeds = 2;
        standAt(k.kind);
        press("Plant");
        EXPECT_EQ(ledger.*k.seeds, 1);
        EXPECT_FALSE(plotOf(k.kind).cropable);
        EXPECT_TRUE(shown(k.kind, "Stage1"));

        std::vector<std::string> stages;
        for (std::size_t i = 1; i <= k.need.size(); ++i) stages.push_back("Stage" + std::to_string(i));
        stages.push_back("Ripe");
        for (std::size_t i = 0; i < k.need.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "stage " << i + 1);
            g.run(k.growth); // a dry stage waits for water however long it stands
            EXPECT_TRUE(shown(k.kind, stages[i].c_str()));
            EXPECT_FALSE(shown(k.kind, stages[i + 1].c_str()));
            float before = ledger.water;
            press("Water");
            EXPECT_FLOAT_EQ(ledger.water, before - k.need[i]);
            g.run(k.growth - 0.1);
            EXPECT_FALSE(shown(k.kind, stages[i + 1].c_str()));
            g.run(0.15);
            EXPECT_TRUE(shown(k.kind, stages[i + 1].c_str()));
            EXPECT_FALSE(shown(k.kind, stages[i].c_str()));
        }

        int coins = ledger.count;
        press("Water");
        EXPECT_EQ(ledger.count, coins + k.gains);
        EXPECT_FALSE(shown(k.kind, "Ripe"));
        g.run(0.65);
        EXPECT_FALSE(plotOf(k.kind).cropable); // planted again only 0.75 s after the harvest
        g.run(0.15);
        EXPECT_TRUE(plotOf(k.kind).cropable);
    }
}

TEST_F(PlotTest, GrowthStandsStillWhilePaused) {
    ledger.numSeeds2 = 1;
    standAt(2);
    press("Plant");
    press("Water");
    g.run(10);
    g.tap("Start");
    g.frames(60 * 30); // half a minute of real time, no game time
    g.tap("Start");
    g.run(9.7);
    EXPECT_FALSE(shown(2, "Stage2"));
    g.run(0.5);
    EXPECT_TRUE(shown(2, "Stage2"));
}

TEST_F(PlotTest, TheFirstKindGivesItsSeedBackAndAtMostTenBonusSeedsARun) {
    auto& tomato = g.the<game::plantCrop>();
    Object& player = g.object("Player");
    ledger.numSeeds1 = 1;
    ledger.seed1Obtained = 7;
    standAt(1);
    g.hold("Plant");
    g.hold("Water"); // plants, waters every stage as it dries and harvests the ripe crop, over and over
    int harvests = 0, bonusSigns = 0, harvestsAtTen = -1;
    while (harvests < 60 && (harvestsAtTen < 0 || harvests < harvestsAtTen + 10)) {
        ledger.water = ledger.maxWater;
        int coins = ledger.count;
        ASSERT_TRUE(g.runUntil([&] { return ledger.count != coins; }, 40));
        ++harvests;
        if (player.findChild("BonusSeedSign")) ++bonusSigns;
        if (ledger.seed1Obtained == 10 && harvestsAtTen < 0) harvestsAtTen = harvests;
        EXPECT_EQ(ledger.numSeeds1, 1 + ledger.seed1Obtained - 7); // the seed back, and each bonus seed kept
        EXPECT_LE(tomato.RandNum, 99);
    }
    ASSERT_GE(harvestsAtTen, 0);
    EXPECT_EQ(ledger.seed1Obtained, 10); // ten harvests more after the tenth bonus seed, and no eleventh
    EXPECT_EQ(bonusSigns, 3);
    g.run(1.1);
    EXPECT_EQ(player.findChild("BonusSeedSign"), nullptr); // each sign goes after a second
}

// Plants and harvests one crop, holding both buttons, after the shop's upgrade 4 reached `levels`.
struct Upgrade {
    int kind;
    int levelsBefore1, levelsBefore2; // numOfUpgrade4 before the first and the second harvest
    int pays1, pays2;
};

// The plots keep their yields and their stages for the run: each case below is a new run.
TEST(PlotRunTest, UpgradeFourRaisesEachKindsYieldByItsOwnRule) {
    for (Upgrade u : {Upgrade{1, 1, 4, 3, 4}, Upgrade{1, 3, 3, 4, 4}, Upgrade{2, 1, 4, 12, 18},
                      Upgrade{3, 2, 2, 24, 24}, Upgrade{4, 1, 3, 36, 44}}) {
        SCOPED_TRACE(testing::Message() << "kind " << u.kind << ", levels " << u.levelsBefore1 << " then "
                                        << u.levelsBefore2);
        test::GameRig fresh;
        auto& m = fresh.the<moneyCount>();
        auto& s = fresh.the<game::shopManager>();
        m.maxWater = m.water = 200;
        m.numSeeds1 = m.numSeeds2 = m.numSeeds3 = m.numSeeds4 = 2;
        standAt(fresh, u.kind);
        fresh.hold("Plant");
        fresh.hold("Water");
        for (auto [levels, pays] : {std::pair{u.levelsBefore1, u.pays1}, std::pair{u.levelsBefore2, u.pays2}}) {
            s.numOfUpgrade4 = levels;
            int coins = m.count;
            ASSERT_TRUE(fresh.runUntil([&] { return m.count != coins; }, 200));
            EXPECT_EQ(m.count - coins, pays);
            m.numSeeds1 = 1; // the bonus seeds of kind 1 are not what this case counts
        }
    }
}

TEST_F(PlotTest, TheFifthKindFruitsThreeTimesEachHarvestCountingItsOwnUpgrades) {
    auto& cabbage = g.the<game::plantCrop5>();
    ledger.numSeeds5 = 1;
    standAt(5);
    press("Plant");
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        float before = ledger.water;
        press("Water");
        EXPECT_FLOAT_EQ(ledger.water, before - 8);
        g.run(21.1);
    }
    EXPECT_TRUE(cabbage.getable1);
    EXPECT_TRUE(shown(5, "Ripe"));
    EXPECT_TRUE(shown(5, "Fruit"));

    struct Harvest {
        int levels; // numOfUpgrade4 before it
        int pays;
    };
    std::vector<Harvest> harvests{{0, 30}, {2, 36}, {2, 36}};
    for (std::size_t i = 0; i < harvests.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "harvest " << i + 1);
        shop.numOfUpgrade4 = harvests[i].levels;
        int coins = ledger.count;
        float water = ledger.water;
        g.hold("Water");
        g.frames(2);
        EXPECT_EQ(ledger.count, coins + harvests[i].pays);
        EXPECT_FALSE(shown(5, "Fruit"));
        g.run(0.1);
        EXPECT_FLOAT_EQ(ledger.water, water); // the held button does not water the fruit in the same moment
        if (i + 1 == harvests.size()) break;
        g.run(0.15);
        EXPECT_FLOAT_EQ(ledger.water, water - 6); // 0.2 s on, the next fruit is watered
        EXPECT_TRUE(shown(5, "Ripe"));
        g.release("Water");
        g.run(7.9);
        EXPECT_FALSE(shown(5, "Fruit"));
        g.run(0.2);
        EXPECT_TRUE(shown(5, "Fruit"));
    }
    g.release("Water");
    EXPECT_FALSE(shown(5, "Ripe")); // the last harvest clears the plot
    g.run(0.8);
    EXPECT_TRUE(cabbage.cropable);
}

TEST(PlotRunTest, TooLittleWaterRefusesOnlyBelowTheLeastAndOtherwiseTakesTheWholeNeed) {
    struct Case {
        int kind;
        int wateringsBefore; // stages watered with a full can first
        float inCan;
        float after; // what the can holds after "Water"
    };
    for (Case c : {Case{4, 0, 1, -13}, Case{2, 0, 1, -6}, Case{2, 0, 0.9f, 0.9f}, Case{3, 1, 7.9f, 7.9f},
                   Case{3, 1, 8, 0}, Case{3, 2, 1, -7}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", watering " << c.wateringsBefore + 1 << ", can "
                                        << c.inCan);
        test::GameRig fresh;
        auto& m = fresh.the<moneyCount>();
        m.maxWater = m.water = 200;
        m.numSeeds2 = m.numSeeds3 = m.numSeeds4 = 1;
        standAt(fresh, c.kind);
        press(fresh, "Plant");
        for (int i = 0; i < c.wateringsBefore; ++i) {
            press(fresh, "Water");
            fresh.run(31);
        }
        m.water = c.inCan;
        press(fresh, "Water");
        EXPECT_FLOAT_EQ(m.water, c.after);
    }
}

TEST_F(PlotTest, ACropGrowsWhileThePlayerIsAwayAndWaitsDryForTheirReturn) {
    ledger.numSeeds2 = 1;
    standAt(2);
    press("Plant");
    press("Water");
    g.putPlayer(awayFromThePlots);
    g.hold("Water"); // held far from the plot, it waters nothing
    float water = ledger.water;
    g.run(25);
    EXPECT_TRUE(shown(2, "Stage2"));
    EXPECT_FLOAT_EQ(ledger.water, water);
    standAt(2);
    EXPECT_FLOAT_EQ(ledger.water, water - 7);
}

TEST_F(PlotTest, AnythingShowsTheHighlightButOnlyThePlayerPlants) {
    Object& highlight = *plot(2).findChild("Highlight");
    EXPECT_FALSE(highlight.activeSelf());
    ledger.numSeeds2 = 1;
    Object& stray = createObject("Stray"); // a creature-sized mover that is not the player
    stray.add<CharacterMover>();
    stray.setPosition(plot(2).position());
    g.hold("Plant");
    g.frames(3);
    EXPECT_TRUE(highlight.activeSelf());
    EXPECT_EQ(ledger.numSeeds2, 1);
    stray.setPosition(awayFromThePlots + Vec3{0, 0, 5});
    g.frames(3);
    EXPECT_FALSE(highlight.activeSelf());
    standAt(2);
    EXPECT_TRUE(highlight.activeSelf());
    EXPECT_EQ(ledger.numSeeds2, 0);
}

// The first farming of a run as a player does it, with teleports to the named places and held buttons: the
// seed pack, the first plot, the well, each stage watered, the harvest.
TEST(PlotRunTest, FromTheSeedPackToTheFirstHarvest) {
    test::GameRig g;
    auto& m = g.the<moneyCount>();
    g.frame();
    g.putPlayer(g.object("SeedPack").position());
    press(g, "Interact");
    EXPECT_EQ(m.numSeeds1, 5);

    standAt(g, 1);
    press(g, "Plant");
    EXPECT_EQ(m.numSeeds1, 4);
    press(g, "Water");
    EXPECT_FLOAT_EQ(m.water, m.maxWater - 5);

    g.putPlayer(g.object("Well").position());
    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return m.water >= m.maxWater; }, 5));
    g.release("Interact");

    standAt(g, 1);
    g.hold("Water");
    ASSERT_TRUE(g.runUntil([&] { return m.count > 0; }, 40));
    g.release("Water");
    EXPECT_EQ(m.count, 3);
    EXPECT_FLOAT_EQ(m.water, m.maxWater - 10); // the second and third stages, watered the moment each dried
    EXPECT_GE(m.numSeeds1, 5);                 // the seed back, perhaps with a bonus one
}

// Each plot carries a numbered sign at its front, the number of the seed it grows (the shop's "二号种子" goes in
// "第二块田"), and the signs run 1 to 5 from west to east.
TEST_F(PlotTest, EachPlotsSignShowsTheNumberOfItsSeed) {
    float lastX = -1e9f;
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(testing::Message() << "plot " << kind);
        Object* sign = plot(kind).findChild("PlotSign");
        ASSERT_NE(sign, nullptr);
        ASSERT_NE(sign->get<SpriteRenderer>(), nullptr);
        EXPECT_EQ(sign->get<SpriteRenderer>()->sprite, "waymarks_sign_" + std::to_string(kind));
        EXPECT_EQ(plotOf(kind).seedNumber, kind);
        EXPECT_LT(sign->position().z, plot(kind).position().z) << "in front of the plot, towards the camera";
        EXPECT_GT(plot(kind).position().x, lastX);
        lastX = plot(kind).position().x;
    }
}

// "Plant" on an empty plot without its seed names the seed the plot grows, for a moment; with the seed it
// plants and says nothing new.
TEST_F(PlotTest, PlantOnAPlotForAnotherSeedNamesItsSeed) {
    Object& hint = g.object("PlotSeedHint");
    auto text = [&] { return hint.findChild("Text")->get<TextLabel>()->text; };
    ledger.numSeeds1 = 3;
    ledger.numSeeds2 = 0;
    standAt(2);
    EXPECT_FALSE(hint.activeSelf());
    press("Plant");
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(text(), "这块田种的是二号种子");
    EXPECT_EQ(ledger.numSeeds1, 3) << "nothing planted";
    g.run(3);
    EXPECT_FALSE(hint.activeSelf()) << "the hint goes by itself";

    standAt(1);
    press("Plant");
    EXPECT_EQ(ledger.numSeeds1, 2);
    EXPECT_FALSE(hint.activeSelf());

    standAt(5);
    press("Plant");
    EXPECT_EQ(text(), "这块田种的是五号种子");
}

} // namespace
