// The workbench shop in the real game scene: opening and closing at the bench, the whole catalogue with its
// prices, limits, refusals and effects, the item inspector's lines, the rewarded-video coins, and the faults
// mended in the shop (upgrade 3 during a dash, a close during the opening, "Start" at the bench, a video
// pressed for more than once).
#include "core/lantern.h"
#include "core/moneyCount.h"
#include "core/oilBar.h"
#include "core/texts.h"
#include "core/playerController.h"
#include "creatures/slowDownPlayer.h"
#include "engine/adverts.h"
#include "engine/ui.h"
#include "escape/openDoor.h"
#include "farming/getWater.h"
#include "game_rig.h"
#include "menus/pauseGame.h"
#include "platform/adverts.h"
#include "platform/outline.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "scenes/game/map.h"
#include "trade/mouseOver.h"
#include "trade/shopManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace lw;
using game::shopManager;

namespace {

constexpr Vec3 atBench = scene::map::workbench;
constexpr Vec3 awayFromBench{scene::map::workbench.x, 0, scene::map::workbench.z - 6};

struct ShopTest : ::testing::Test {
    test::GameRig g;
    shopManager& shop = g.the<shopManager>();
    game::moneyCount& ledger = g.the<game::moneyCount>();
    game::playerController& pc = g.the<game::playerController>();
    game::oilBar& oil = g.the<game::oilBar>();

    void SetUp() override {
        g.run(0.5);
        ledger.count = 100000;
    }
    void walkToBench() {
        g.putPlayer(atBench);
        g.frames(3);
    }
    // At the bench, "Interact" for a frame, and the opening's 0.4 s.
    void open() {
        walkToBench();
        g.hold("Interact");
        g.frame();
        g.release("Interact");
        g.run(0.45);
        ASSERT_TRUE(shop.isOpen);
    }
    game::mouseOver& inspector(const char* button) { return *g.object(button).get<game::mouseOver>(); }
    std::string text(const char* object) { return g.object(object).get<TextLabel>()->text; }
    Color tint(const char* button) { return g.object(button).get<Image>()->color; }
    bool grey(const char* button) { return tint(button).r < 0.5f; }
    TextLabel& priceOf(const char* button) { return *g.object(button).findChild("Price")->get<TextLabel>(); }
    Object& coinOf(const char* button) { return *g.object(button).findChild("Coin"); }
    std::size_t refusals() {
        std::size_t n = 0;
        for (auto& r : g.audio().playLog())
            if (r.object == "Workbench" && r.pitch < 0.3f) ++n;
        return n;
    }
    std::size_t sounds() {
        std::size_t n = 0;
        for (auto& r : g.audio().playLog())
            if (r.object == "Workbench") ++n;
        return n;
    }
    Animator& tray() { return *g.object("Tray").get<Animator>(); }
};

TEST_F(ShopTest, InteractAtTheBenchOpensTheScreenAfterItsTransition) {
    EXPECT_FALSE(g.object("WorkbenchSprite").get<Outline>()->enabled());
    walkToBench();
    EXPECT_TRUE(shop.atWorkbenchRange);
    EXPECT_TRUE(g.object("WorkbenchSprite").get<Outline>()->enabled());
    g.hold("Interact");
    g.frame();
    g.release("Interact");
    EXPECT_TRUE(shop.showShop);
    EXPECT_FALSE(shop.isOpen);
    EXPECT_TRUE(g.object("ShopPanel").activeSelf());
    EXPECT_TRUE(screen::pointerVisible());
    EXPECT_TRUE(pc.pauseDelay);
    EXPECT_EQ(ui::selected(), &g.object("buttonU1"));
    EXPECT_EQ(g.count("Advert requested: OpenShop"), 1);
    EXPECT_EQ(g.playFrames("shop_open").size(), 1u);
    g.run(0.41);
    EXPECT_TRUE(shop.isOpen);
    // The inspector shows the first article.
    EXPECT_EQ(text("ItemName"), "大水壶");
    EXPECT_EQ(text("ItemAmount"), "等级 0/10");
    EXPECT_EQ(g.object("BigIcon").get<Image>()->sprite, "shop_upgrade_water");
}

TEST_F(ShopTest, RunFEscapeAndWalkingAwayCloseTheShop) {
    struct Case {
        const char* how;
        std::function<void(ShopTest&)> close;
    };
    Case cases[] = {
        {"Run held", [](ShopTest& t) { t.g.hold("Run"); t.g.frame(); t.g.release("Run"); }},
        {"F", [](ShopTest& t) { t.g.tapKey(Key::F); }},
        {"Escape", [](ShopTest& t) { t.g.tapKey(Key::Escape); }},
        {"walking away", [](ShopTest& t) { t.g.putPlayer(awayFromBench); t.g.frames(3); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        open();
        std::size_t closes = g.playFrames("shop_close").size();
        c.close(*this);
        EXPECT_FALSE(shop.showShop);
        EXPECT_FALSE(screen::pointerVisible());
        EXPECT_EQ(g.playFrames("shop_close").size(), closes + 1);
        g.run(0.3);
        EXPECT_FALSE(shop.isOpen);
        EXPECT_FALSE(g.object("ShopPanel").activeSelf());
        EXPECT_FALSE(pc.pauseDelay);
        EXPECT_FALSE(pc.isRunning); // "Run" closed the shop; it started no dash
        g.run(0.1);
    }
    // Walking past a shut bench closes nothing that was open: no close sound.
    std::size_t closes = g.playFrames("shop_close").size();
    walkToBench();
    g.putPlayer(awayFromBench);
    g.frames(3);
    EXPECT_EQ(g.playFrames("shop_close").size(), closes);
    EXPECT_FALSE(g.object("WorkbenchSprite").get<Outline>()->enabled());
}

// The stick and the arrow keys move the screen's selection only: the player stays at the bench, so the shop
// stays open however long the selection is walked about.
TEST_F(ShopTest, TheStickMovesTheSelectionNotThePlayer) {
    open();
    Vec3 at = g.object("Player").position();
    g.axis("Horizontal", 1);
    g.run(1);
    g.axis("Horizontal", 0);
    g.frame();
    EXPECT_NEAR(distance(g.object("Player").position(), at), 0, 1e-4f);
    EXPECT_TRUE(shop.isOpen);
    EXPECT_NE(ui::selected(), &g.object("buttonU1"));
}

TEST_F(ShopTest, DeathClosesTheShopAndLeavesThePointerToTheGameOverPanel) {
    open();
    pc.isDead = true; // as a creature's touch does
    screen::showPointer(true);
    g.frame();
    EXPECT_FALSE(shop.showShop);
    EXPECT_TRUE(screen::pointerVisible());
    g.run(0.3);
    EXPECT_FALSE(g.object("ShopPanel").activeSelf());
    walkToBench();
    g.hold("Interact");
    g.frames(2);
    EXPECT_FALSE(shop.showShop);
}

// Mended: its close button pressed under the pause menu hid the pointer the menu needs.
TEST_F(ShopTest, ClosingUnderThePauseMenuLeavesItThePointer) {
    open();
    g.the<game::pauseGame>().gamePause();
    g.frame();
    g.submit("ShopCloseButton");
    EXPECT_FALSE(shop.showShop);
    EXPECT_TRUE(screen::pointerVisible());
}

TEST_F(ShopTest, UpgradesCostTheirPricesLevelByLevelAndReadMaxAtTen) {
    const int prices[] = {10, 14, 22, 34, 50, 70, 94, 122, 154, 190};
    const char* buttons[] = {"buttonU1", "buttonU2", "buttonU3", "buttonU4"};
    auto& well = g.the<game::getWater>();
    open();
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(buttons[n]);
        const char* button = buttons[n];
        float water = ledger.maxWater, run = pc.runSpeedMultiplier, walk = pc.regularSpeed;
        int refill = well.refillSpeed;
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(level);
            EXPECT_EQ(priceOf(button).text, std::to_string(prices[level - 1]));
            int coins = ledger.count, spent = ledger.totalMoney;
            g.submit(button);
            EXPECT_EQ(ledger.count, coins - prices[level - 1]);
            EXPECT_EQ(ledger.totalMoney, spent + prices[level - 1]);
            EXPECT_FLOAT_EQ(inspector(button).numberLevel, float(level));
            EXPECT_EQ(text("ItemAmount"), "等级 " + std::to_string(level) + "/10");
        }
        EXPECT_EQ(priceOf(button).text, "MAX");
        EXPECT_FALSE(coinOf(button).activeSelf());
        EXPECT_TRUE(grey(button));
        std::size_t refused = refusals();
        int coins = ledger.count;
        g.submit(button);
        EXPECT_EQ(ledger.count, coins);
        EXPECT_EQ(refusals(), refused + 1);
        EXPECT_EQ(tray().stateName(), "bandejaMov1");
        switch (n) {
        case 0: EXPECT_FLOAT_EQ(ledger.maxWater, water + 240); break;
        case 1: EXPECT_EQ(well.refillSpeed, refill + 30); break;
        case 2:
            EXPECT_NEAR(pc.runSpeedMultiplier, run + 0.19f, 1e-4f);
            EXPECT_NEAR(pc.regularSpeed, walk + 1.3f, 1e-4f);
            EXPECT_NEAR(pc.speed, pc.regularSpeed, 1e-4f);
            break;
        case 3: EXPECT_EQ(shop.numOfUpgrade4, 10); break;
        }
    }
}

TEST_F(ShopTest, EachKeyOpensItsTwoGatesAndPutsItsSeedOnSale) {
    const char* keys[] = {"buttonK1", "buttonK2", "buttonK3", "buttonK4"};
    const char* seeds[] = {"buttonS1", "buttonS2", "buttonS3", "buttonS4"};
    open();
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(keys[n]);
        std::string gate = "Gate" + std::to_string(n + 1);
        EXPECT_FALSE(g.object(seeds[n]).activeSelf());
        if (n < 3) {
            EXPECT_FALSE(g.object("Gate" + std::to_string(n + 2) + "_1").get<game::openDoor>()->haveKey);
        }
        int coins = ledger.count, spent = ledger.totalMoney;
        g.submit(keys[n]);
        EXPECT_EQ(ledger.count, coins - 10);
        EXPECT_EQ(ledger.totalMoney, spent + 10);
        EXPECT_TRUE(g.object(gate + "_1").get<game::openDoor>()->haveKey);
        EXPECT_TRUE(g.object(gate + "_2").get<game::openDoor>()->haveKey);
        EXPECT_FALSE(g.object(keys[n]).activeSelf());
        EXPECT_TRUE(g.object(seeds[n]).activeInHierarchy());
        EXPECT_EQ(ui::selected(), &g.object(seeds[n]));
        EXPECT_FLOAT_EQ(inspector(keys[n]).numberLevel, 1);
        // The detail panel shows the seed now on sale in the key's place, its name and its own amount line.
        EXPECT_EQ(text("ItemName"), game::texts::text(inspector(seeds[n]).textBoxItemName));
        EXPECT_EQ(text("ItemAmount"), inspector(seeds[n]).amountLine());
    }
}

TEST_F(ShopTest, SeedsStopAtTheLimitUntilABagRaisesIt) {
    open();
    g.submit("buttonK1");
    EXPECT_FALSE(g.object("Seed2Icon").activeSelf());
    for (int i = 1; i <= shop.maxSeeds; ++i) {
        g.submit("buttonS1");
        EXPECT_EQ(ledger.numSeeds2, i);
        EXPECT_FLOAT_EQ(inspector("buttonS1").numberLevel, float(i));
        EXPECT_EQ(text("ItemAmount"), "持有 " + std::to_string(i) + "/5");
    }
    EXPECT_TRUE(g.object("Seed2Icon").activeSelf());
    EXPECT_TRUE(grey("buttonS1"));
    std::size_t refused = refusals();
    g.submit("buttonS1");
    EXPECT_EQ(ledger.numSeeds2, 5);
    EXPECT_EQ(refusals(), refused + 1);

    g.submit("buttonBag");
    EXPECT_EQ(shop.maxSeeds, 10);
    g.frame();
    EXPECT_FALSE(grey("buttonS1"));
    g.submit("buttonS1");
    EXPECT_EQ(ledger.numSeeds2, 6);
    EXPECT_EQ(text("ItemAmount"), "持有 6/10");
}

TEST_F(ShopTest, BagsAndLanternsCostMoreEachTimeUpToTheirLimit) {
    struct Case {
        const char* button;
        std::vector<int> prices;
        std::function<void(ShopTest&, int bought)> check;
    };
    Case cases[] = {
        {"buttonBag", {60, 70, 85},
         [](ShopTest& t, int bought) {
             EXPECT_EQ(t.shop.maxSeeds, 10 * bought);
             for (const char* s : {"buttonS1", "buttonS2", "buttonS3", "buttonS4"})
                 EXPECT_EQ(t.inspector(s).textBoxItemAmount, "/" + std::to_string(10 * bought));
         }},
        {"buttonLanterns", {240, 250, 260},
         [](ShopTest& t, int bought) {
             const float world[] = {5.6f, 6.5f, 7.4f}, player[] = {6.2f, 6.7f, 7.2f};
             for (Light* l : t.shop.lanterns) EXPECT_FLOAT_EQ(l->range, world[bought - 1]);
             EXPECT_FLOAT_EQ(t.shop.playerLight->range, player[bought - 1]);
             for (Object* lit : t.shop.lanternsOn) EXPECT_TRUE(lit->activeSelf());
             bool third = bought == 3;
             EXPECT_EQ(t.g.object("BoatOffLight1").activeSelf(), !third);
             EXPECT_EQ(t.g.object("BoatOffLight2").activeSelf(), !third);
             EXPECT_EQ(t.g.object("BoatOnLight1").activeSelf(), third);
             EXPECT_EQ(t.g.object("BoatOnLight2").activeSelf(), third);
             EXPECT_EQ(t.g.object("BoatLight").activeSelf(), third);
         }},
    };
    EXPECT_FALSE(shop.lanternsOn.empty());
    for (Object* lit : shop.lanternsOn) EXPECT_FALSE(lit->activeSelf());
    open();
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        for (int bought = 1; bought <= 3; ++bought) {
            SCOPED_TRACE(bought);
            EXPECT_EQ(priceOf(c.button).text, std::to_string(c.prices[bought - 1]));
            int coins = ledger.count, spent = ledger.totalMoney;
            g.submit(c.button);
            EXPECT_EQ(ledger.count, coins - c.prices[bought - 1]);
            EXPECT_EQ(ledger.totalMoney, spent + c.prices[bought - 1]);
            EXPECT_FLOAT_EQ(inspector(c.button).numberLevel, float(bought));
            EXPECT_EQ(text("ItemAmount"), "等级 " + std::to_string(bought) + "/3");
            c.check(*this, bought);
        }
        EXPECT_EQ(priceOf(c.button).text, "MAX");
        EXPECT_FALSE(coinOf(c.button).activeSelf());
        EXPECT_TRUE(grey(c.button));
        int coins = ledger.count;
        std::size_t refused = refusals();
        g.submit(c.button);
        EXPECT_EQ(ledger.count, coins);
        EXPECT_EQ(refusals(), refused + 1);
    }
}

TEST_F(ShopTest, MotorsUpToTwoAndAnotherOnceTheEngineUsedOne) {
    open();
    for (int i = 1; i <= 2; ++i) {
        g.submit("buttonM");
        EXPECT_EQ(shop.numOfMotor, i);
        EXPECT_EQ(text("ItemAmount"), "持有 " + std::to_string(i) + "/2");
    }
    EXPECT_TRUE(grey("buttonM"));
    int coins = ledger.count;
    g.submit("buttonM");
    EXPECT_EQ(shop.numOfMotor, 2);
    EXPECT_EQ(ledger.count, coins);
    shop.numOfMotor -= 1; // the boat engine used one
    g.frame();
    EXPECT_FALSE(grey("buttonM"));
    g.submit("buttonM");
    EXPECT_EQ(shop.numOfMotor, 2);
    EXPECT_EQ(ledger.count, coins - 10);
}

TEST_F(ShopTest, OilIsRefusedUntilTheLevelIsBackAt95AndRefillsTheLanternAfterAMoment) {
    auto& lamp = g.the<game::lantern>();
    Object& oilEdge = g.object("OilEdge");
    open();
    oil.oilAmount = 60;
    oilEdge.setActive(false);
    lamp.emptyOil = true;
    int coins = ledger.count, spent = ledger.totalMoney;
    g.submit("buttonOil"); // in the frame of the click the refill begins; the lantern follows 0.15 s later
    EXPECT_EQ(ledger.count, coins - 120);
    EXPECT_EQ(ledger.totalMoney, spent + 120);
    EXPECT_EQ(shop.filledAlready, 1);
    EXPECT_GE(oil.oilAmount, 99.f);
    EXPECT_TRUE(grey("buttonOil"));
    EXPECT_FALSE(oilEdge.activeSelf());
    EXPECT_TRUE(lamp.emptyOil);
    g.run(0.15);
    EXPECT_TRUE(oilEdge.activeSelf());
    EXPECT_FALSE(lamp.emptyOil);

    std::size_t refused = refusals();
    coins = ledger.count;
    oil.oilAmount = 96;
    g.submit("buttonOil");
    EXPECT_EQ(ledger.count, coins);
    EXPECT_EQ(refusals(), refused + 1);
    oil.oilAmount = 95;
    g.frame(); // the level is seen after the tint: the button turns white in the frame after
    EXPECT_EQ(shop.filledAlready, 0);
    EXPECT_TRUE(grey("buttonOil"));
    g.frame();
    EXPECT_FALSE(grey("buttonOil"));
    EXPECT_FLOAT_EQ(inspector("buttonOil").numberLevel, 95);
    g.submit("buttonOil");
    EXPECT_EQ(ledger.count, coins - 120);
}

// A count set from outside (a console's "set", a saved run) is read as a purchase leaves it: at or past its
// limit the article reads "MAX" where it has that label, is greyed and is refused, and below it the inspector
// shows the count.
TEST_F(ShopTest, CountsSetFromOutsideAreShownGreyedAndRefusedByOneRule) {
    struct Case {
        const char* button;
        int shopManager::*count;
        int value;
        bool soldOut, readsMax;
    };
    const Case cases[] = {{"buttonU2", &shopManager::numOfUpgrade2, 10, true, true},
                          {"buttonU3", &shopManager::numOfUpgrade3, 7, false, false},
                          {"buttonM", &shopManager::numOfMotor, 2, true, false},
                          {"buttonLanterns", &shopManager::numOfLanterns, 3, true, true},
                          {"buttonBag", &shopManager::numOfBag, 1, false, false},
                          {"buttonOil", &shopManager::filledAlready, 2, true, false}};
    open();
    oil.oilAmount = 100; // the oil stays as set: the level is not seen at 95 or less
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        shop.*c.count = c.value;
        g.frame();
        EXPECT_EQ(grey(c.button), c.soldOut);
        EXPECT_EQ(priceOf(c.button).text == "MAX", c.readsMax);
        if (c.count != &shopManager::filledAlready) { // the oil's inspector shows the oil left
            EXPECT_FLOAT_EQ(inspector(c.button).numberLevel, float(c.value));
        }
        std::size_t refused = refusals();
        int coins = ledger.count;
        g.submit(c.button);
        EXPECT_EQ(refusals(), refused + (c.soldOut ? 1 : 0));
        EXPECT_EQ(ledger.count == coins, c.soldOut);
        EXPECT_EQ(shop.*c.count, c.value + (c.soldOut ? 0 : 1));
    }
}

TEST_F(ShopTest, TooFewCoinsRefusesEveryArticleWithTheRefusalSound) {
    open();
    g.submit("buttonK1"); // the first seed on show
    ledger.count = 9;
    g.frame();
    for (const char* b : {"buttonU1", "buttonU2", "buttonU3", "buttonU4", "buttonK2", "buttonK3", "buttonK4",
                          "buttonS1", "buttonM", "buttonOil", "buttonLanterns", "buttonBag"}) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(grey(b));
        std::size_t refused = refusals();
        g.submit(b);
        EXPECT_EQ(ledger.count, 9);
        EXPECT_EQ(refusals(), refused + 1);
        EXPECT_EQ(tray().stateName(), "bandejaMov1");
    }
    EXPECT_EQ(ledger.numSeeds2, 0);
    EXPECT_EQ(shop.numOfUpgrade1 + shop.numOfUpgrade2 + shop.numOfUpgrade3 + shop.numOfUpgrade4, 0);
}

// Mended: a price below zero, or a sum past the largest int, wrapped the coins or the spent total around.
TEST_F(ShopTest, PricesAndSumsOutOfRangeAreRefusedAndRaisedPricesStopAtTheLimit) {
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        const char* button;
        std::function<void(ShopTest&)> set;
        bool sells;
    };
    const Case cases[] = {
        {"the spent total at the limit", "buttonM", [](ShopTest& t) { t.ledger.totalMoney = most; }, false},
        {"the spent total one price short of it", "buttonM", [](ShopTest& t) { t.ledger.totalMoney = most - 10; },
         true},
        {"the lowest price", "buttonU1", [](ShopTest& t) { t.shop.costOfUpgrade1 = least; }, false},
        {"a price of -1", "buttonOil", [](ShopTest& t) { t.shop.costOfOil = -1; }, false},
        {"every coin there is, at the highest price", "buttonU2", [](ShopTest& t) {
             t.ledger.count = most;
             t.shop.costOfUpgrade2 = most;
         }, true},
        {"the highest lantern price", "buttonLanterns", [](ShopTest& t) {
             t.ledger.count = most;
             t.shop.costOfLanterns = most - 5;
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        ledger.count = 100000;
        ledger.totalMoney = 0;
        c.set(*this);
        g.frame();
        EXPECT_EQ(grey(c.button), !c.sells);
        const int coins = ledger.count, spent = ledger.totalMoney;
        const std::size_t refused = refusals();
        g.submit(c.button);
        if (c.sells) {
            EXPECT_EQ(refusals(), refused);
            EXPECT_GE(ledger.count, 0);
            EXPECT_EQ(static_cast<long long>(ledger.count) + ledger.totalMoney,
                      static_cast<long long>(coins) + spent); // what was taken was added, nothing lost
        } else {
            EXPECT_EQ(refusals(), refused + 1);
            EXPECT_EQ(ledger.count, coins);
            EXPECT_EQ(ledger.totalMoney, spent);
        }
        g.frame();
        g.tapKey(Key::Escape);
        g.run(0.3);
    }
    // A price raised past the limit stays there, and the gift of the video stops there too.
    EXPECT_EQ(shop.costOfUpgrade2, most);
    EXPECT_EQ(shop.costOfLanterns, most);
    ledger.count = most - 3;
    open();
    g.submit("VideoCoinButton");
    AdvertService::skipRewardedVideo();
    g.frames(2);
    EXPECT_EQ(ledger.count, most);
}

TEST_F(ShopTest, DuringTheOpeningUpgradeOneDoesNothingAtAllWhileOthersSell) {
    walkToBench();
    g.hold("Interact");
    g.frame();
    g.release("Interact");
    ASSERT_FALSE(shop.isOpen);
    std::size_t played = sounds();
    int coins = ledger.count;
    g.object("buttonU1").get<Button>()->click();
    EXPECT_EQ(shop.numOfUpgrade1, 0);
    EXPECT_EQ(ledger.count, coins);
    EXPECT_EQ(sounds(), played); // not even the refusal
    g.object("buttonU2").get<Button>()->click();
    EXPECT_EQ(shop.numOfUpgrade2, 1);
    g.run(0.45);
    g.submit("buttonU1");
    EXPECT_EQ(shop.numOfUpgrade1, 1);
}

TEST_F(ShopTest, ThePauseIsRefusedWhileTheShopIsOpen) {
    auto& pause = g.the<game::pauseGame>();
    open();
    g.tap("Start"); // at the bench "Start" closes the shop; its release pauses nothing
    EXPECT_FALSE(shop.showShop);
    EXPECT_FALSE(pause.isPaused);
    g.run(1);
    g.tap("Start");
    EXPECT_TRUE(pause.isPaused);
}

// Mended: the speed of the moment (a dash) became the walking speed for good.
TEST_F(ShopTest, UpgradeThreeDuringADashRaisesTheWalkingSpeedNotTheDash) {
    walkToBench();
    float walk = pc.regularSpeed;
    g.hold("Run");
    g.frame();
    g.release("Run");
    ASSERT_TRUE(pc.isRunning);
    shop.buyUpgrade3(); // a purchase in the middle of the dash
    EXPECT_NEAR(pc.regularSpeed, walk + 0.13f, 1e-4f);
    ASSERT_TRUE(g.runUntil([&] { return !pc.isRunning; }, 10));
    g.frame();
    EXPECT_NEAR(pc.speed, walk + 0.13f, 1e-4f);
    // Slowed by the candle monster, the slow speed is not taken up either.
    auto& slow = g.the<game::slowDownPlayer>();
    slow.attacking = true;
    pc.speed = 2;
    shop.buyUpgrade3();
    EXPECT_NEAR(pc.regularSpeed, walk + 0.26f, 1e-4f);
    EXPECT_FLOAT_EQ(pc.speed, 2);
}

// Mended: the opening's wait set the shop open again after a close within it.
TEST_F(ShopTest, ClosingDuringTheOpeningCancelsIt) {
    walkToBench();
    g.hold("Interact");
    g.frame();
    g.release("Interact");
    g.run(0.1);
    g.putPlayer(awayFromBench);
    g.frames(3);
    g.run(0.5);
    EXPECT_FALSE(shop.isOpen);
    EXPECT_FALSE(g.object("ShopPanel").activeSelf());
    g.run(0.3);
    EXPECT_FALSE(g.the<game::pauseGame>().shopIsOpen);
    g.tap("Start");
    EXPECT_TRUE(g.the<game::pauseGame>().isPaused);
    g.tap("Start");
    g.run(0.5);
    open(); // and the bench opens again
}

// Mended: "Start" was read in the bench's physics steps, missed in frames without one.
TEST_F(ShopTest, StartAtTheBenchClosesTheShopInAnyFrame) {
    // Steps of 0.02 s leave one frame of 1/60 s in six without one: the press falls on each of the six in turn.
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        long long from = g.engine().frameCount();
        open();
        g.hold("Start");
        g.frame();
        g.release("Start");
        EXPECT_FALSE(shop.showShop);
        g.run(1);
        while ((g.engine().frameCount() - from) % 6 != 1) g.frame(); // the next trial one frame later
    }
}

// Mended: every press during a video asked for another.
TEST_F(ShopTest, TheVideoGivesTenCoinsOncePerVideoHoweverOftenPressed) {
    auto& adverts = g.world().facility<engine::Adverts>();
    open();
    int coins = ledger.count, spent = ledger.totalMoney;
    for (int i = 0; i < 3; ++i) g.submit("VideoCoinButton");
    EXPECT_TRUE(AdvertService::rewardedVideoShowing());
    EXPECT_EQ(ledger.count, coins);
    AdvertService::skipRewardedVideo();
    g.frames(2);
    EXPECT_EQ(ledger.count, coins + 10);
    EXPECT_EQ(ledger.totalMoney, spent);
    EXPECT_EQ(std::count(adverts.requests().begin(), adverts.requests().end(), "RewardedVideo"), 1);
    g.submit("VideoCoinButton");
    AdvertService::skipRewardedVideo();
    g.frames(2);
    EXPECT_EQ(ledger.count, coins + 20);
}

TEST_F(ShopTest, TheAmountLineWritesNumbersInTheirShortestForm) {
    struct Case {
        const char* before;
        float number;
        const char* after;
        const char* line;
    };
    Case cases[] = {{"", 7, "/20", "7/20"}, {"等级 ", 3, "", "等级 3"}, {"油量 ", 2.5f, "/100", "油量 2.5/100"},
                    {"", 0, "", "0"}};
    open();
    auto& mo = inspector("buttonBag");
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        mo.upgradeOrAmount = c.before;
        mo.numberLevel = c.number;
        mo.textBoxItemAmount = c.after;
        ui::clearSelection();
        ui::select(&g.object("buttonBag"));
        EXPECT_EQ(text("ItemAmount"), c.line);
        EXPECT_EQ(text("ItemName"), "种子袋");
    }
}

TEST_F(ShopTest, ArrowKeysWalkTheTrayInItsGrid) {
    open();
    struct Step {
        Key key;
        const char* lands;
    };
    Step steps[] = {{Key::Right, "buttonU2"}, {Key::Right, "buttonU3"}, {Key::Right, "buttonU4"},
                    {Key::Down, "buttonK4"},  {Key::Down, "buttonBag"}, {Key::Left, "buttonLanterns"},
                    {Key::Left, "buttonOil"}, {Key::Left, "buttonM"},   {Key::Up, "buttonK1"},
                    {Key::Up, "buttonU1"},    {Key::Down, "buttonK1"}};
    for (auto& s : steps) {
        SCOPED_TRACE(s.lands);
        g.tapKey(s.key);
        Object* at = ui::selected();
        EXPECT_EQ(at ? at->name() : "nothing", s.lands);
    }
    ui::select(&g.object("buttonBag"));
    g.tapKey(Key::Right);
    EXPECT_EQ(ui::selected()->name(), "VideoCoinButton");
}

// Right at the end of a row of the tray goes on to the start of the next row, Left at the start back to the end
// of the row above; a key's place holds its seed once the key is bought.
TEST_F(ShopTest, RightAtARowsEndGoesOnToTheNextRowAndLeftBack) {
    open();
    struct Step {
        const char* from;
        Key key;
        const char* lands;
    };
    Step steps[] = {{"buttonU4", Key::Right, "buttonK1"}, {"buttonK4", Key::Right, "buttonM"},
                    {"buttonM", Key::Left, "buttonK4"},   {"buttonK1", Key::Left, "buttonU4"},
                    {"buttonU1", Key::Left, "buttonU1"},  {"buttonU2", Key::Right, "buttonU3"}};
    for (auto& s : steps) {
        SCOPED_TRACE(std::string(s.from) + " to " + s.lands);
        ui::select(&g.object(s.from));
        g.tapKey(s.key);
        Object* at = ui::selected();
        EXPECT_EQ(at ? at->name() : "nothing", s.lands);
    }
    g.submit("buttonK1");
    ui::select(&g.object("buttonU4"));
    g.tapKey(Key::Right);
    EXPECT_EQ(ui::selected()->name(), "buttonS1");
}

// With the mouse or a finger a first tap on an article selects it and shows what it is; a second tap on it, or
// the detail panel's buy button, buys. The pointer over an article shows it in the panel until it leaves.
// Only the taps that buy are recorded (as "click"), so a recording replays to the same purchases.
TEST_F(ShopTest, AFirstTapShowsAnArticleAndASecondTapOrTheBuyButtonBuysIt) {
    open();
    std::vector<std::string> recorded;
    g.engine().input().setRecorder([&](const std::string& line) { recorded.push_back(line); });
    auto pointAt = [&](const char* name) {
        engine::ui::pointerMove(g.object(name).get<RectTransform>()->screenRect().center());
        g.frame();
    };
    auto tap = [&](const char* name) {
        pointAt(name);
        engine::ui::pointerDown();
        g.frame();
        engine::ui::pointerUp();
        g.frame();
    };
    int coins = ledger.count;
    ASSERT_EQ(ui::selected(), &g.object("buttonU1")); // selected by the shop as it opened, not by the player
    tap("buttonU1");
    EXPECT_EQ(shop.numOfUpgrade1, 0) << "a first tap on the article the screen opened on only chooses it";
    tap("buttonU2");
    EXPECT_EQ(shop.numOfUpgrade2, 0) << "the first tap only selects";
    EXPECT_EQ(ledger.count, coins);
    EXPECT_EQ(ui::selected(), &g.object("buttonU2"));
    EXPECT_EQ(text("ItemName"), "井绳滑轮");
    EXPECT_TRUE(g.object("BuyButton").activeInHierarchy());
    EXPECT_TRUE(recorded.empty());

    tap("buttonU2");
    EXPECT_EQ(shop.numOfUpgrade2, 1);
    EXPECT_EQ(recorded, std::vector<std::string>{"click buttonU2"});

    // Hovering shows another article without choosing it; leaving brings the chosen one back.
    pointAt("buttonU3");
    EXPECT_EQ(text("ItemName"), "轻快的靴子");
    EXPECT_EQ(ui::selected(), &g.object("buttonU2"));
    tap("BuyButton");
    EXPECT_EQ(text("ItemName"), "井绳滑轮");
    EXPECT_EQ(shop.numOfUpgrade2, 2) << "the buy button buys the article selected";
    EXPECT_EQ(shop.numOfUpgrade3, 0);
    EXPECT_EQ(ui::selected(), &g.object("buttonU2"));
    EXPECT_EQ(text("ItemAmount"), "等级 2/10");

    // Return on the selection buys at once, as before.
    g.tapKey(Key::Return);
    EXPECT_EQ(shop.numOfUpgrade2, 3);
    engine::ui::pointerLeave();
    g.engine().input().setRecorder(nullptr);
}

} // namespace
