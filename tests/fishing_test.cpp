// The fishing site in the real game scene: building the rod from 8 sticks and 6 fibres, the cycle of cast,
// bite, pull and take with held "Interact", a bite that waits for a player who walked away, what each catch
// pays and shows, and the chances of the catch roll.
#include "core/moneyCount.h"
#include "fishing/fishingSite.h"
#include "game_rig.h"
#include "platform/render.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

using namespace lw;

namespace {

constexpr double frameTime = 1.0 / 60;
// A volume switched back on acts at the next physics step; at 50 steps a second, one frame in six has none.
constexpr double nextStep = 2 * frameTime + 1e-6;

// A game scene with the player standing at the fishing site's jetty.
struct Site {
    test::GameRig g;
    game::moneyCount& ledger = g.the<game::moneyCount>();
    game::fishingSite& site = g.the<game::fishingSite>();

    explicit Site(std::uint64_t seed = 1) : g(1, seed) { g.frame(); }
    void standThere() {
        g.putPlayer(g.object("FishingSite").position() + Vec3{0, 0, 0.6f});
        g.frames(3);
    }
    void walkAway() {
        g.putPlayer(g.object("FishingSite").position() + Vec3{0, 0, -10});
        g.frames(3);
    }
    void giveMaterials(int sticks, int fibres) {
        ledger.numStick = sticks;
        ledger.numFiber = fibres;
    }
    // What hangs on the line now: "SmallFish", "MediumFish", "Trout", "WheelTire", or empty.
    std::string onLine() {
        for (Object* o : {site.fish1, site.fish2, site.fish3, site.wheelTire})
            if (o->activeSelf()) return o->name();
        return {};
    }
    bool outlinesShown() { return site.outline1->activeSelf() && site.outline2->activeSelf(); }
};

TEST(FishingRod, NeedsEightSticksAndSixFibresAndTakesThemOnce) {
    struct Case {
        int sticks, fibres;
        bool builds;
    };
    for (Case c : {Case{8, 6, true}, {7, 6, false}, {8, 5, false}, {20, 9, true}}) {
        SCOPED_TRACE(testing::Message() << c.sticks << " sticks, " << c.fibres << " fibres");
        Site s;
        s.giveMaterials(c.sticks, c.fibres);
        s.standThere();
        EXPECT_TRUE(s.outlinesShown());
        EXPECT_TRUE(s.site.needs->getBool("popUp"));

        s.g.hold("Interact");
        s.g.run(1.5);
        int sticksLeft = c.builds ? c.sticks - 8 : c.sticks, fibresLeft = c.builds ? c.fibres - 6 : c.fibres;
        EXPECT_EQ(s.ledger.numStick, sticksLeft);
        EXPECT_EQ(s.ledger.numFiber, fibresLeft);
        EXPECT_EQ(s.site.fishingRod->enabled(), c.builds);
        EXPECT_EQ(s.site.faseCompra, !c.builds);
        auto refusals = s.g.playFrames("fishing_no_materials");
        if (c.builds) {
            EXPECT_TRUE(refusals.empty());
            EXPECT_EQ(s.g.playFrames("fishing_build").size(), 1u);
            EXPECT_FALSE(s.site.needs->getBool("popUp"));
            EXPECT_TRUE(s.site.rope->activeSelf()); // 0.5 s after building
        } else {
            // Once at the first step, then once more when the second has passed: held, it asks again.
            ASSERT_EQ(refusals.size(), 2u);
            EXPECT_GE(refusals[1] - refusals[0], 59);
            EXPECT_LE(refusals[1] - refusals[0], 62);
            EXPECT_TRUE(s.g.playFrames("fishing_build").empty());
        }

        // Held on, the built rod is cast once it is ready; nothing more is taken.
        s.g.run(1);
        EXPECT_EQ(s.site.faseFishing, c.builds);
        EXPECT_EQ(s.ledger.numStick, sticksLeft);
        EXPECT_EQ(s.ledger.numFiber, fibresLeft);
        EXPECT_EQ(s.g.object("NeedsBubble").activeSelf(), !c.builds);
        s.g.release("Interact");
    }
}

TEST(FishingRod, TheRefusalPutsOutTheHighlightForASecond) {
    Site s;
    s.giveMaterials(3, 6);
    s.standThere();
    s.g.hold("Interact");
    s.g.frame();
    s.g.release("Interact");
    s.g.run(0.5);
    EXPECT_FALSE(s.outlinesShown());
    s.g.run(0.6);
    EXPECT_TRUE(s.outlinesShown());
    s.walkAway();
    EXPECT_FALSE(s.outlinesShown());
    EXPECT_FALSE(s.site.needs->getBool("popUp"));
}

// One round of fishing as the player sees it, in game time of the frames it showed.
struct Round {
    double cast = -1, bite = -1, loggedWait = -1, pull = -1, take = -1;
    std::string catchName{};
};

TEST(Fishing, HoldingInteractFishesRoundAfterRound) {
    Site s;
    s.giveMaterials(8, 6);
    s.standThere();
    s.g.hold("Interact");
    std::vector<Round> rounds;
    bool fishing = false;
    std::string hanging;
    std::size_t logSeen = 0;
    while (rounds.size() < 4 || rounds.back().take < 0) {
        ASSERT_LT(s.g.now(), 400) << "the rounds stopped";
        s.g.frame();
        double now = s.g.now();
        if (s.site.faseFishing && !fishing) rounds.push_back({.cast = now});
        fishing = s.site.faseFishing;
        for (auto& log = s.g.log(); logSeen < log.size(); ++logSeen)
            if (log[logSeen].text.starts_with("Hokeed at ")) {
                rounds.back().bite = now;
                rounds.back().loggedWait = std::stod(log[logSeen].text.substr(10));
            }
        std::string line = s.onLine();
        if (!line.empty() && hanging.empty()) {
            rounds.back().pull = now;
            rounds.back().catchName = line;
        }
        if (line.empty() && !hanging.empty()) rounds.back().take = now;
        hanging = line;
    }
    s.g.release("Interact");
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const Round& r = rounds[i];
        SCOPED_TRACE(testing::Message() << "round " << i + 1 << ": " << r.catchName);
        EXPECT_GE(r.loggedWait, 30);
        EXPECT_LE(r.loggedWait, 50);
        EXPECT_NEAR(r.bite - r.cast, r.loggedWait, frameTime + 1e-6);
        EXPECT_GE(r.pull, r.bite);
        EXPECT_LE(r.pull - r.bite, nextStep); // on the step it becomes possible
        EXPECT_GE(r.take - r.pull, 2 - 1e-6);
        EXPECT_LE(r.take - r.pull, 2 + frameTime + nextStep);
        if (i + 1 < rounds.size()) {
            EXPECT_GE(rounds[i + 1].cast - r.take, 0.5 - 1e-6);
            EXPECT_LE(rounds[i + 1].cast - r.take, 0.5 + frameTime + nextStep);
        }
    }
    EXPECT_NE(rounds[0].loggedWait, rounds[1].loggedWait); // each wait is drawn anew
}

TEST(Fishing, TheBiteWaitsForAPlayerWhoWalkedAway) {
    Site s;
    s.giveMaterials(8, 6);
    s.standThere();
    s.g.hold("Interact");
    ASSERT_TRUE(s.g.runUntil([&] { return s.site.faseFishing; }, 3));
    s.g.release("Interact");
    s.walkAway();
    int coins = s.ledger.count;

    ASSERT_TRUE(s.g.runUntil([&] { return s.site.faseCatch; }, 51));
    s.g.run(90); // long after the bite, nobody there to pull
    EXPECT_TRUE(s.site.faseCatch);
    EXPECT_FALSE(s.site.faseFishing);
    EXPECT_EQ(s.onLine(), "");
    EXPECT_TRUE(s.site.strugglingAudio->activeSelf());
    EXPECT_TRUE(s.site.fishSplashPart->isEmitting()); // the fish fights on the hook all the while
    EXPECT_EQ(s.site.fishSplash->stateName(), "fishSplashParticle");
    EXPECT_EQ(s.site.fishingRodAnim->stateName(), "hokeed");
    EXPECT_FALSE(s.outlinesShown());
    EXPECT_EQ(s.ledger.count, coins);

    s.standThere(); // back at the jetty: the highlight says the fish is there to pull
    EXPECT_TRUE(s.outlinesShown());
    s.g.hold("Interact");
    s.g.frames(2);
    EXPECT_NE(s.onLine(), "");
    EXPECT_FALSE(s.site.strugglingAudio->activeSelf());
    EXPECT_FALSE(s.site.fishSplashPart->isEmitting());
    EXPECT_GT(s.site.splashExit->emittedCount(), 0);
    EXPECT_EQ(s.site.fishSplash->stateName(), "fishSplashOut");
    EXPECT_EQ(s.site.fishingRodAnim->stateName(), "catch");
    EXPECT_FALSE(s.site.faseCatch);
}

TEST(Fishing, EachCatchPaysItsCoinsShowsItsTrophyAndSetsItsFlag) {
    struct Kind {
        const char* log;
        int coins;
        Object* trophy;
        bool* flag;
    };
    Site s(7);
    game::fishingSite& f = s.site;
    const std::map<std::string, Kind> kinds{
        {"WheelTire", {"Basura!", 0, f.trophyTrash, nullptr}},
        {"SmallFish", {"Pez pequeño", 120, f.trophySmall, &f.smallCatched}},
        {"MediumFish", {"Pez mediano", 220, f.trophyMid, &f.midCatched}},
        {"Trout", {"Trucha!", 320, f.trophyBig, &f.bigCatched}}};
    for (Object* t : {f.trophyTrash, f.trophySmall, f.trophyMid, f.trophyBig}) EXPECT_FALSE(t->activeSelf());
    s.giveMaterials(8, 6);
    s.standThere();
    s.g.hold("Interact");
    std::map<std::string, int> caught;
    while (caught.size() < kinds.size() || caught.at("MediumFish") < 2) { // all four, and one size twice
        ASSERT_TRUE(s.g.runUntil([&] { return !s.onLine().empty(); }, 60)) << "no catch came";
        std::string name = s.onLine();
        SCOPED_TRACE(name);
        const Kind& k = kinds.at(name);
        EXPECT_GE(s.g.when(k.log, s.g.now()), 0); // written as it comes out of the water
        double pulled = s.g.now();
        int coins = s.ledger.count, spent = s.ledger.totalMoney;
        std::size_t fishSounds = s.g.playFrames("fishing_take_fish").size();
        std::size_t trashSounds = s.g.playFrames("take_trash").size();
        std::array<bool, 3> flags{f.smallCatched, f.midCatched, f.bigCatched};
        ASSERT_TRUE(s.g.runUntil([&] { return s.onLine().empty(); }, 3));
        EXPECT_EQ(s.ledger.count, coins + k.coins); // again for a size caught before
        EXPECT_EQ(s.ledger.totalMoney, spent);      // fishing is no spending
        EXPECT_TRUE(k.trophy->activeSelf());
        EXPECT_EQ(s.g.playFrames("fishing_take_fish").size(), fishSounds + (k.flag ? 1 : 0));
        EXPECT_EQ(s.g.playFrames("take_trash").size(), trashSounds + (k.flag ? 0 : 1));
        EXPECT_GE(s.g.when(k.log, pulled + 1), 0); // and again as it is taken
        if (k.flag) {
            EXPECT_TRUE(*k.flag);
        } else {
            EXPECT_EQ((std::array<bool, 3>{f.smallCatched, f.midCatched, f.bigCatched}), flags); // the tyre sets none
        }
        ++caught[name];
    }
    s.g.release("Interact");
    EXPECT_TRUE(f.smallCatched && f.midCatched && f.bigCatched);
}

TEST(Fishing, TheCatchRollFollowsItsChances) {
    Site s;
    std::map<std::string, int> counts;
    constexpr int rolls = 3000;
    for (int seed = 1; seed <= rolls; ++seed) {
        random::seed(std::uint64_t(seed));
        s.site.CatchFish();
        ++counts[s.onLine()];
        for (Object* o : {s.site.fish1, s.site.fish2, s.site.fish3, s.site.wheelTire}) o->setActive(false);
        s.site.stopAllRoutines();
    }
    struct Chance {
        const char* name;
        double share;
    };
    for (Chance c : {Chance{"WheelTire", 0.1}, {"SmallFish", 0.3}, {"MediumFish", 0.4}, {"Trout", 0.2}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(double(counts[c.name]) / rolls, c.share, 0.03);
    }
}

} // namespace
