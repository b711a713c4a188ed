// The gathering in the real game scene: the item spots and the crow's deliveries, the stick by the path, the
// recycler with its panel and sell buttons, and the hotbar's counts and pages.
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "game_rig.h"
#include "menus/pauseGame.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "trade/itemGen.h"
#include "trade/mouseOverRecycler.h"
#include "trade/recycler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace lw;

namespace {

// Plays a whole game scene through a test rig: each test places the player, presses named buttons,
// lets frames or seconds pass, then reads back object state, log lines and played sounds. The base
// fixture owns the rig and direct references to the ledger, the player controller and the machine,
// so tests can both set state and check it. One derived fixture repeats a statistical test over
// several seeds, and another adds steps for opening and stocking the recycler. Item spots draw
// nothing until the survival clock runs, so tests that need an item start the clock first.
constexpr Vec3 awayFromEverything{-4, 0, -20}; // in the open, in no trade volume

// The references below are looked up in the rig by default member initializers, which run in
// declaration order, so the rig has to stay the first member.
struct GatherTest : ::testing::Test {
    test::GameRig g;
    game::moneyCount& ledger = g.the<game::moneyCount>();
    game::playerController& pc = g.the<game::playerController>();
    game::recycler& machine = *g.object("Recycler").get<game::recycler>();

    // The seed has a default so plain tests share one fixed random sequence, while the
    // parameterised fixture can pass its own.
    explicit GatherTest(std::uint64_t seed = 1) : g(1, seed) {}
    void SetUp() override { g.frame(); }

    game::itemGen& spot(int n) { return *g.object("ItemSpot" + std::to_string(n)).get<game::itemGen>(); }
    // Only the first spot draws: the others start too late to matter.
    void onlyTheFirstSpot() {
        // Starts at 2 because spot names count from 1 and the first one must stay live.
        for (int n = 2; n <= 6; ++n) spot(n).timeToStart = 1e6f;
    }
    // Visits the start volume and leaves again, with a frame after each move so the game sees both
    // positions. A failed assertion here returns only from this helper; the calling test carries
    // on.
    void startTheClock() {
        g.putPlayer(g.object("RunStart").position());
        g.frame();
        g.putPlayer(awayFromEverything);
        g.frame();
        ASSERT_TRUE(pc.timeIsRunning);
    }
    // Game times of the draws in log order, found by the suffix each draw logs, whatever the kind
    // and whether or not it then succeeds.
    std::vector<double> draws() {
        std::vector<double> at;
        for (auto& l : g.log())
            if (l.text.ends_with(" Selected")) at.push_back(l.gameTime);
        return at;
    }
    // Rolls the first spot every frame until it succeeds.
    void deliverToTheFirstSpot() {
        // The timers are set before the clock starts, so that the passes begin at once and come
        // every frame. With the chances checked in the seed test, a roll wins about 3.5% of the
        // time, (5/101 + 47/1001 + 1/101) / 3, so a delivery takes some 28 rolls on average and
        // the limit is ample.
        onlyTheFirstSpot();
        spot(1).timeToStart = 0;
        spot(1).timeToGenerateAgain = 0;
        startTheClock();
        ASSERT_TRUE(g.runUntil([&] { return spot(1).filled; }, 120));
        spot(1).timeToGenerateAgain = 1e6f; // no draw after the pick-up within the test
    }
    // Kind codes are -1 for stick, -2 for fiber and otherwise coin. A spot that has not drawn yet
    // holds 0 and would also give the coin, so call this only after a draw.
    Object& lying(const game::itemGen& s) {
        return *(s.randomSelectItem == -1 ? s.stickItem : s.randomSelectItem == -2 ? s.fiberItem : s.irisCoinItem);
    }
    // Uses the same kind codes as the function above; the two must change together.
    int held(int kind) { return kind == -1 ? ledger.numStick : kind == -2 ? ledger.numFiber : ledger.numIrisCoin; }
};

TEST_F(GatherTest, ASpotDrawsOnItsPeriodOnlyOnceTheSurvivalClockRuns) {
    onlyTheFirstSpot();
    // A full minute without the clock shows that waiting alone never starts the draws.
    g.run(60);
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(spot(1).randomSelectItem, 0);

    startTheClock();
    double t0 = g.now();
    // The 20 s that follow must take in the passes at the start delay and one period later, but
    // end before the one after that; otherwise the expected time at the end names the wrong pass.
    spot(1).filled = true; // as if an item lay there: the passes change nothing
    spot(1).randomSelectItem = -2;
    g.run(20);
    EXPECT_TRUE(draws().empty());
    spot(1).filled = false; // taken: the next pass draws again, not at once
    g.frame();
    EXPECT_TRUE(draws().empty());
    // Subtracts the time already spent since the clock started, so the run ends half a second
    // after the third pass.
    g.run(spot(1).timeToStart + 2 * spot(1).timeToGenerateAgain + 0.5 - (g.now() - t0));
    auto at = draws();
    ASSERT_GE(at.size(), 1u);
    // Passes fall at the start delay and every period after it: the third pass, the first after the pick-up,
    // is the first to draw.
    double period = spot(1).timeToGenerateAgain, start = t0 + spot(1).timeToStart;
    // The tolerance allows for passes landing on frame boundaries instead of at the exact time.
    EXPECT_NEAR(at.front(), start + 2 * period, 0.05);
}

// Hands the test parameter to the base fixture as the rig's seed, so the same test body runs once
// per seed with a different random sequence.
struct GatherSeedTest : GatherTest, ::testing::WithParamInterface<std::uint64_t> {
    GatherSeedTest() : GatherTest(GetParam()) {}
};

// Every spot rolls once a frame and is emptied again at once, for a few hundred rolls per kind and seed.
TEST_P(GatherSeedTest, KindsAreDrawnEvenlyAndSucceedWithTheirChances) {
    for (int n = 1; n <= 6; ++n) {
        spot(n).timeToStart = 0;
        spot(n).timeToGenerateAgain = 0;
    }
    startTheClock();
    // Six spots over 400 frames make about 2400 rolls, or some 800 per kind, comfortably above the
    // 600 demanded below. Emptying every spot after each frame matters because a filled spot stops
    // drawing.
    for (int i = 0; i < 400; ++i) {
        g.frame();
        for (int n = 1; n <= 6; ++n) spot(n).filled = false;
    }
    struct Kind {
        const char* name;
        double chance;
    };
    double draws = 0;
    for (Kind k : {Kind{"Stick", 5.0 / 101}, {"Fiber", 47.0 / 1001}, {"IrisCoin", 1.0 / 101}}) {
        SCOPED_TRACE(k.name);
        double selected = g.count(std::string(k.name) + " Selected");
        double won = g.count("Success " + std::string(k.name));
        // Each selection must log exactly one outcome, success or failure; a lost or doubled line
        // would skew the rate below.
        EXPECT_EQ(won + g.count("Failed " + std::string(k.name)), selected);
        ASSERT_GT(selected, 600);
        // Standard error of a success rate over that many rolls. For the stick at 800 rolls it is
        // sqrt(0.0495 * 0.9505 / 800), about 0.0077, so the measured rate may stray by about
        // 0.031.
        double sigma = std::sqrt(k.chance * (1 - k.chance) / selected);
        EXPECT_NEAR(won / selected, k.chance, 4 * sigma);
        draws += selected;
    }
    // Needs a second loop because the shares can be taken only once the total over all kinds is
    // complete. At 2400 draws the standard error of a third is about 0.0096, so 0.04 is roughly
    // four of them.
    for (const char* name : {"Stick", "Fiber", "IrisCoin"})
        EXPECT_NEAR(g.count(std::string(name) + " Selected") / draws, 1.0 / 3, 0.04) << name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GatherSeedTest, ::testing::Values(3u, 11u, 29u));

TEST_F(GatherTest, TheCrowDeliversAndTheItemIsTakenOnceWithInteract) {
    deliverToTheFirstSpot();
    game::itemGen& s = spot(1);
    const int kind = s.randomSelectItem;
    // Zero would mean that nothing was drawn, and the helpers that go by kind would then quietly
    // pick the coin.
    ASSERT_LT(kind, 0);
    Object& item = lying(s);
    Collider& volume = *s.object().get<Collider>();
    EXPECT_TRUE(s.crowGiveEntity->activeSelf());
    EXPECT_TRUE(s.obj->activeSelf());
    EXPECT_EQ(g.count("Advert requested: Ctrl"), 1);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_FALSE(volume.enabled());

    // Standing there holding "Interact" takes nothing while the crow is still on its way.
    g.putPlayer(s.object().position());
    g.hold("Interact");
    // The item appears between 2.8 s and 3.2 s after the delivery begins. The button is let go
    // before that, so the later pick-up comes from a fresh press.
    g.run(2.8);
    EXPECT_EQ(held(kind), 0);
    g.release("Interact");
    g.run(0.4);
    EXPECT_TRUE(item.activeSelf());
    EXPECT_TRUE(volume.enabled());
    // All three outlines light up together, whichever kind was delivered.
    EXPECT_TRUE(s.outlineStick->activeSelf() && s.outlineFiber->activeSelf() && s.outlineIrisCoin->activeSelf());
    EXPECT_EQ(g.count("Advert requested: Ctrl"), 1); // one advert per delivery, while the item waits

    g.hold("Interact");
    g.run(1);
    g.release("Interact");
    EXPECT_EQ(held(kind), 1);
    // The sum over all kinds shows that no other counter rose along with the right one.
    EXPECT_EQ(ledger.numStick + ledger.numFiber + ledger.numIrisCoin, 1);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_FALSE(volume.enabled());
    EXPECT_FALSE(s.filled);
    EXPECT_EQ(g.playFrames("pickup").size(), 1u);
    Object* icon = kind == -1 ? s.stickIcon : kind == -2 ? s.fiberIcon : s.irisCoinIcon;
    Object* slot = kind == -1 ? s.stickRecycler : kind == -2 ? s.fiberRecycler : s.coinRecycler;
    // This copies the flag, so it has to be read after the pick-up.
    bool unlock = kind == -1 ? machine.stickUnlock : kind == -2 ? machine.fiberUnlock : machine.coinUnlock;
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_TRUE(unlock);
    // The crow flies off 6 s after it came, whether or not the item was taken.
    EXPECT_FALSE(s.outlineStick->activeSelf()); // the closed volume let the player go
    g.putPlayer(awayFromEverything);
    // Adds up to 2.8 + 0.4 + 1 + 3 = 7.2 s since the delivery, past the 6 s after which the crow
    // leaves.
    g.run(3);
    EXPECT_FALSE(s.crowGiveEntity->activeSelf());
}

TEST_F(GatherTest, TheStickByThePathIsTakenOnce) {
    Object& stick = g.object("PathStick");
    g.putPlayer(stick.position());
    g.frame();
    EXPECT_TRUE(g.object("PathStickOutline").activeSelf());
    g.hold("Interact");
    g.run(1);
    g.release("Interact");
    g.putPlayer(awayFromEverything);
    g.frame();
    EXPECT_FALSE(g.object("PathStickOutline").activeSelf());
    // The second visit repeats the whole pick-up; the count and the sound must both still be one.
    g.putPlayer(stick.position());
    g.hold("Interact");
    g.run(1);
    EXPECT_EQ(ledger.numStick, 1);
    EXPECT_FALSE(g.object("PathStickSprite").activeSelf());
    EXPECT_TRUE(g.object("StickIcon").activeSelf());
    EXPECT_TRUE(g.object("StickRecycler").activeSelf());
    EXPECT_TRUE(machine.stickUnlock);
    EXPECT_EQ(g.playFrames("pickup").size(), 1u);
}

// ---- the recycler

struct RecyclerTest : GatherTest {
    Object& panel = g.object("RecyclerPanel");
    // The frame before the tap lets the machine notice the player in range. The 0.35 s outlasts
    // the 0.2 s delay before the panel counts as open.
    void openPanel() {
        g.putPlayer(machine.object().position());
        g.frame();
        g.tap("Interact");
        g.run(0.35);
        ASSERT_TRUE(machine.open);
    }
    // Sets by hand the three things a real pick-up changes: the count, the slot in the panel and
    // the unlock flag.
    void unlockAll(int each) {
        ledger.numStick = ledger.numFiber = ledger.numIrisCoin = each;
        for (const char* slot : {"StickRecycler", "FiberRecycler", "CoinRecycler"}) g.object(slot).setActive(true);
        machine.stickUnlock = machine.fiberUnlock = machine.coinUnlock = true;
    }
};

TEST_F(RecyclerTest, InteractOpensThePanelWithItsSoundAndNothingSelectedBeforeAnItemIsFound) {
    Object& outline = g.object("RecyclerOutline");
    g.putPlayer(machine.object().position());
    g.frame();
    EXPECT_TRUE(machine.onRange);
    EXPECT_TRUE(outline.activeSelf());
    g.tap("Interact");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(machine.panel->getBool("enter"));
    EXPECT_FALSE(outline.activeSelf());
    EXPECT_TRUE(screen::pointerVisible());
    EXPECT_TRUE(pc.pauseDelay);
    EXPECT_EQ(g.playFrames("recycler_open").size(), 1u);
    EXPECT_FALSE(machine.open); // it counts as open 0.2 s after it shows
    g.run(0.2);
    EXPECT_TRUE(machine.open);
    g.run(0.2);
    EXPECT_EQ(ui::selected(), nullptr);
    EXPECT_FALSE(outline.activeSelf());
}

TEST_F(RecyclerTest, TheFirstFoundKindsButtonIsSelected) {
    struct Case {
        bool stick, fiber, coin;
        const char* selected;
    };
    for (Case c : {Case{false, true, false, "FiberButton"}, {false, true, true, "FiberButton"},
                   {true, true, true, "StickButton"}, {false, false, true, "CoinButton"}}) {
        SCOPED_TRACE(c.selected);
        machine.stickUnlock = c.stick;
        machine.fiberUnlock = c.fiber;
        machine.coinUnlock = c.coin;
        // Every slot is shown in every case, so the choice of button can depend only on the unlock
        // flags.
        for (const char* slot : {"StickRecycler", "FiberRecycler", "CoinRecycler"}) g.object(slot).setActive(true);
        openPanel();
        EXPECT_EQ(ui::selected(), &g.object(c.selected));
        // Closes the panel and waits for it to finish, so the next case opens it afresh.
        g.tap("Run");
        g.run(0.5);
    }
}

TEST_F(RecyclerTest, RunFEscapeAndWalkingAwayCloseIt) {
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    for (const Case& c : {Case{"Run", [&] { g.tap("Run"); }}, Case{"F", [&] { g.tapKey(Key::F); }},
                          Case{"Escape", [&] { g.tapKey(Key::Escape); }},
                          Case{"walking away", [&] { g.putPlayer(awayFromEverything); g.frames(2); }}}) {
        SCOPED_TRACE(c.how);
        openPanel();
        std::size_t closes = g.playFrames("recycler_close").size();
        c.close();
        EXPECT_EQ(g.playFrames("recycler_close").size(), closes + 1);
        EXPECT_FALSE(screen::pointerVisible());
        EXPECT_FALSE(machine.panel->getBool("enter"));
        EXPECT_FALSE(pc.isRunning); // "Run" closes; it does not dash
        EXPECT_TRUE(pc.pauseDelay);
        g.run(0.3);
        EXPECT_FALSE(machine.open);
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_FALSE(pc.pauseDelay);
        EXPECT_FALSE(pc.isRunning);
    }
}

TEST_F(RecyclerTest, PausingIsRefusedWhileItIsOpen) {
    game::pauseGame& pause = g.the<game::pauseGame>();
    openPanel();
    g.tap("Start");
    EXPECT_FALSE(pause.isPaused);
    // Once the panel has closed the same button must pause, which shows that the refusal does not
    // outlast it.
    g.tap("Run");
    g.run(0.5);
    g.tap("Start");
    EXPECT_TRUE(pause.isPaused);
}

TEST_F(RecyclerTest, EachButtonSellsOneItemOfItsKindForItsPrice) {
    unlockAll(2);
    openPanel();
    struct Case {
        const char* button;
        int* held;
        int price;
    };
    for (Case c : {Case{"StickButton", &ledger.numStick, 5}, {"FiberButton", &ledger.numFiber, 8},
                   {"CoinButton", &ledger.numIrisCoin, 30}}) {
        SCOPED_TRACE(c.button);
        auto& seller = *g.object(c.button).get<game::mouseOverRecycler>();
        EXPECT_EQ(seller.sellAmount, c.price);
        // Taken afresh for each button, since coins from earlier sales stay in the ledger. For the
        // stick, two sales add 5 each, so the count ends 10 higher.
        int coins = ledger.count, spent = ledger.totalMoney;
        std::size_t sawSounds = g.playFrames("saw").size();
        g.submit(c.button);
        EXPECT_EQ(*c.held, 1);
        EXPECT_EQ(ledger.count, coins + c.price);
        EXPECT_EQ(ledger.totalMoney, spent);
        EXPECT_EQ(g.playFrames("saw").size(), sawSounds + 1);
        EXPECT_TRUE(seller.saw->isInState("spin"));
        EXPECT_TRUE(seller.coinUI->isInState("moneyRiseAnim"));
        EXPECT_EQ(seller.parts->startColor, seller.newColor);
        EXPECT_EQ(seller.slot->color, seller.alpha);
        // Again while the saw still spins: it sells again; the last one shows the cover.
        g.submit(c.button);
        EXPECT_EQ(*c.held, 0);
        EXPECT_EQ(ledger.count, coins + 2 * c.price);
        // The covers are brought up to date as a frame runs. The name looked up next swaps the six
        // letters of "Button", so "StickButton" gives "StickCover", a sibling of the button.
        g.frame();
        EXPECT_TRUE(seller.object().parent()->findChild(std::string(c.button).replace(
                        std::string(c.button).find("Button"), 6, "Cover"))->activeSelf());
        // Nothing is sold from zero: the refusal sounds and nothing changes.
        std::size_t refusals = g.playFrames("refused").size();
        g.submit(c.button);
        EXPECT_EQ(*c.held, 0);
        EXPECT_EQ(ledger.count, coins + 2 * c.price);
        EXPECT_EQ(g.playFrames("refused").size(), refusals + 1);
    }
}

// Coins a console pushed to the edge of an int stay there when a sale would carry them past it, either way.
TEST_F(RecyclerTest, ASaleAtTheEdgeOfTheCoinsHoldsThere) {
    unlockAll(2);
    openPanel();
    auto& seller = *g.object("StickButton").get<game::mouseOverRecycler>();
    ledger.count = std::numeric_limits<int>::max() - 3;
    g.submit("StickButton");
    EXPECT_EQ(ledger.count, std::numeric_limits<int>::max());
    ledger.count = -5;
    seller.sellAmount = std::numeric_limits<int>::min();
    g.submit("StickButton");
    EXPECT_EQ(ledger.count, std::numeric_limits<int>::min());
}

TEST_F(RecyclerTest, ACoverLiesOverEachKindNoneOfWhichIsHeld) {
    unlockAll(0);
    openPanel(); // the buttons keep the covers while the panel shows
    struct Case {
        int stick, fiber, coin;
    };
    // The last case has a negative count, which must be covered just like zero: stick and fiber
    // are covered there and the coin is not.
    for (Case c : {Case{1, 0, 0}, {0, 3, 0}, {0, 0, 1}, {2, 2, 2}, {-1, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << c.stick << " " << c.fiber << " " << c.coin);
        ledger.numStick = c.stick;
        ledger.numFiber = c.fiber;
        ledger.numIrisCoin = c.coin;
        g.frame();
        EXPECT_EQ(g.object("StickCover").activeSelf(), c.stick <= 0);
        EXPECT_EQ(g.object("FiberCover").activeSelf(), c.fiber <= 0);
        EXPECT_EQ(g.object("CoinCover").activeSelf(), c.coin <= 0);
    }
}

// The game over panel or the pause menu stands over the world: "Interact" at the machine opens nothing.
TEST_F(RecyclerTest, NothingOpensOverThePauseMenuOrTheGameOverPanel) {
    // The player stays at the machine throughout, so being out of range cannot be why nothing
    // opens.
    g.putPlayer(machine.object().position());
    g.frame();
    game::pauseGame& pause = g.the<game::pauseGame>();
    g.tap("Start");
    ASSERT_TRUE(pause.isPaused);
    g.tap("Interact");
    g.frames(30);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(g.playFrames("recycler_open").size(), 0u);
    g.tap("Start");
    // The second half must start unpaused, or the pause menu could hide a failure of the game over
    // check.
    ASSERT_FALSE(pause.isPaused);
    g.run(0.5);

    pc.isDead = true;
    g.frame();
    g.tap("Interact");
    g.run(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(g.playFrames("recycler_open").size(), 0u);
}

// Mended: its close button pressed under the game over panel or the pause menu hid the pointer they need.
TEST_F(RecyclerTest, ClosingUnderAPanelLeavesItThePointer) {
    struct Case {
        const char* panel;
        std::function<void()> comesUp;
    };
    const Case cases[] = {
        {"the pause menu", [&] { g.the<game::pauseGame>().gamePause(); }},
        {"the game over panel", [&] {
             pc.isDead = true; // as a creature's touch does
             g.object("GameOverPanel").setActive(true);
             screen::showPointer(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        openPanel();
        c.comesUp();
        g.frame();
        g.submit("RecyclerClose");
        EXPECT_FALSE(machine.panel->getBool("enter"));
        EXPECT_TRUE(screen::pointerVisible());
        if (g.the<game::pauseGame>().isPaused) g.the<game::pauseGame>().gameResume();
        g.run(0.5);
    }
}

// ---- the hotbar

TEST_F(GatherTest, TheHotbarCountsOnBothPagesAndFlipsOncePerHalfSecond) {
    Object& seeds = g.object("SeedPage");
    Object& items = g.object("ItemPage");
    EXPECT_TRUE(seeds.activeSelf());
    EXPECT_FALSE(items.activeSelf());
    // The counts differ from one another, so a label wired to the wrong counter shows up. They are
    // read while the item page is still hidden, so its labels must not wait for it to be shown.
    ledger.numSeeds1 = 5;
    ledger.numSeeds4 = 2;
    ledger.numStick = 3;
    ledger.numIrisCoin = 12;
    g.frame();
    auto count = [&](const char* icon) { return g.object(icon).findChild("Count")->get<TextLabel>()->text; };
    EXPECT_EQ(count("Seed1Icon"), "5");
    EXPECT_EQ(count("Seed4Icon"), "2");
    EXPECT_EQ(count("StickIcon"), "3");
    EXPECT_EQ(count("IrisCoinIcon"), "12");
    EXPECT_EQ(count("FiberIcon"), "0");

    // If both taps counted, the page would flip twice and the seeds would be showing again.
    g.tap("Hotbar");
    g.tap("Hotbar"); // within the cool-down: ignored
    g.frame();
    EXPECT_FALSE(seeds.activeSelf());
    EXPECT_TRUE(items.activeSelf());
    g.run(0.5);
    g.tap("Hotbar");
    g.frame();
    EXPECT_TRUE(seeds.activeSelf());
    EXPECT_FALSE(items.activeSelf());
}

// Tab before anything is gathered flips to a page that says in one line what it will hold; the first thing
// gathered takes the line away.
TEST_F(GatherTest, TheItemsPageSaysWhatItWillHoldUntilSomethingIsGathered) {
    Object& hint = g.object("NothingGathered");
    g.tap("Hotbar");
    g.frame();
    ASSERT_TRUE(g.object("ItemPage").activeSelf());
    EXPECT_TRUE(hint.activeInHierarchy());
    EXPECT_EQ(hint.findChild("Text")->get<TextLabel>()->text, "这里会显示你捡到的树枝、纤维和鸢尾币");
    ledger.numFiber = 1;
    g.frame();
    EXPECT_FALSE(hint.activeInHierarchy());
}

} // namespace
