// The wardrobe in the real game scene: opening and closing at the cupboard with its routines and sounds, the
// skins unlocked with an iris coin or a rewarded video and put on the player's rig, the unlocks kept in the
// stored settings across runs while the worn skins are not, and the faults mended in the wardrobe (a video
// pressed for more than once, the refusal after a reward, reopening while it closes, an unlock lost with the
// app killed before it quit).
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "engine/adverts.h"
#include "engine/settings_store.h"
#include "game_rig.h"
#include "menus/pauseGame.h"
#include "platform/adverts.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "scenes/game/map.h"
#include "trade/closet.h"
#include "trade/closetMouseOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace lw;
using game::closet;
using game::closetMouseOver;

namespace {

constexpr Vec3 atWardrobe = scene::map::wardrobe;
constexpr Vec3 awayFromWardrobe{0, 0, 0}; // the middle of the cabin

std::string skinName(int id) { return "Skin" + std::to_string(id); }

struct WardrobeTest : ::testing::Test {
    test::GameRig g;
    game::moneyCount& ledger = g.the<game::moneyCount>();
    game::playerController& pc = g.the<game::playerController>();

    void SetUp() override { g.run(0.5); }
    closet& cupboard() { return g.the<closet>(); } // of the scene loaded now
    void walkUp() {
        g.putPlayer(atWardrobe);
        g.frames(3);
    }
    // At the cupboard, "Interact" for a frame, and the 0.2 s until the screen takes every key.
    void open() {
        walkUp();
        g.tap("Interact");
        g.run(0.25);
        ASSERT_TRUE(cupboard().doorOpen);
        ASSERT_TRUE(cupboard().newCD);
    }
    closetMouseOver& skin(int id) { return *g.object(skinName(id)).get<closetMouseOver>(); }
    void press(int id) { g.submit(skinName(id)); }
    bool shown(const std::string& path) {
        Object& o = path.find('/') == std::string::npos
                        ? g.object(path)
                        : *g.object(path.substr(0, path.find('/'))).findChild(path.substr(path.find('/') + 1));
        return o.activeInHierarchy();
    }
    bool priceShown(int id) { return g.object(skinName(id)).findChild("Price")->activeSelf(); }
    bool checkShown(int id) { return g.object(skinName(id)).findChild("Check")->activeSelf(); }
    std::string worn(const char* piece) { return g.object(piece).get<SpriteRenderer>()->sprite; }
    std::string preview(const char* piece) { return g.object(piece).get<Image>()->sprite; }
    std::vector<engine::PlayRecord> plays(const std::string& clip) {
        std::vector<engine::PlayRecord> out;
        for (auto& r : g.audio().playLog())
            if (r.clip == clip) out.push_back(r);
        return out;
    }
    long long rewardedRequests() {
        auto& r = g.world().facility<engine::Adverts>().requests();
        return std::count(r.begin(), r.end(), "RewardedVideo");
    }
    int stored(const std::string& key) {
        engine::SettingsStore disk(g.engine().settings().file(), {});
        return disk.getInt(key, 0);
    }
};

TEST_F(WardrobeTest, InRangeTheHighlightShowsAndInteractOpensTheDoorAndTheScreen) {
    EXPECT_FALSE(shown("WardrobeOutline"));
    walkUp();
    EXPECT_TRUE(cupboard().atRange);
    EXPECT_TRUE(shown("WardrobeOutline"));
    EXPECT_FALSE(shown("WardrobePanel"));

    g.tap("Interact");
    EXPECT_TRUE(cupboard().doorOpen);
    EXPECT_TRUE(cupboard().closetOpen);
    EXPECT_TRUE(shown("WardrobePanel"));
    EXPECT_TRUE(g.object("Wardrobe").get<Animator>()->getBool("isOpen"));
    EXPECT_TRUE(g.object("WardrobeScreen").get<Animator>()->isInState("openShop"));
    EXPECT_TRUE(screen::pointerVisible());
    EXPECT_TRUE(pc.pauseDelay);
    EXPECT_EQ(plays("wardrobe_open").size(), 1u);
    auto& requests = g.world().facility<engine::Adverts>().requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "OpenSkin"), 1);
    // The first skin holds the selection but takes no press in the first 0.2 s, nor does F close yet.
    EXPECT_EQ(ui::selected(), &g.object("Skin1"));
    EXPECT_FALSE(g.object("Skin1").get<Button>()->interactable);
    EXPECT_FALSE(cupboard().newCD);
    g.tapKey(Key::F);
    EXPECT_TRUE(cupboard().doorOpen);
    g.run(0.2);
    EXPECT_TRUE(cupboard().newCD);
    EXPECT_TRUE(g.object("Skin1").get<Button>()->interactable);
    g.tapKey(Key::F);
    EXPECT_FALSE(cupboard().doorOpen);
}

TEST_F(WardrobeTest, RunFEscapeAndWalkingAwayCloseItAndTheScreenGoes0_3sLater) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Run", [&] { g.tap("Run"); }},
        {"F", [&] { g.tapKey(Key::F); }},
        {"Escape", [&] { g.tapKey(Key::Escape); }},
        {"walking away", [&] {
             g.putPlayer(awayFromWardrobe);
             g.frames(3);
         }},
        {"the close button", [&] { g.submit("WardrobeClose"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        g.run(0.1); // past the 0.3 s of the opening press
        std::size_t closes = plays("wardrobe_close").size();
        k.close();
        EXPECT_FALSE(cupboard().doorOpen);
        EXPECT_FALSE(cupboard().newCD);
        EXPECT_FALSE(g.object("Wardrobe").get<Animator>()->getBool("isOpen"));
        EXPECT_TRUE(g.object("WardrobeScreen").get<Animator>()->isInState("closeShop"));
        EXPECT_FALSE(screen::pointerVisible());
        EXPECT_EQ(plays("wardrobe_close").size(), closes + 1);
        EXPECT_TRUE(cupboard().closetOpen); // the pause is still refused while the screen goes
        g.run(0.32);
        EXPECT_FALSE(cupboard().closetOpen);
        EXPECT_FALSE(shown("WardrobePanel"));
        EXPECT_FALSE(pc.pauseDelay);
        EXPECT_EQ(cupboard().atRange, std::string(k.name) != "walking away");
        EXPECT_EQ(shown("WardrobeOutline"), cupboard().atRange);
        g.run(0.35);
    }
}

// Mended: the late hide of a closing hid the screen opened again in the meantime, leaving the door open on
// nothing and the pause refused no more.
TEST_F(WardrobeTest, OpenedAgainWhileItClosesItStaysOpen) {
    open();
    g.run(0.1);
    g.tapKey(Key::F);
    g.run(0.1);
    g.tap("Interact");
    g.run(0.4);
    EXPECT_TRUE(cupboard().doorOpen);
    EXPECT_TRUE(cupboard().closetOpen);
    EXPECT_TRUE(shown("WardrobePanel"));
    EXPECT_TRUE(cupboard().newCD);
    EXPECT_TRUE(g.object("Skin1").get<Button>()->interactable);
}

// The game over panel or the pause menu stands over the world: "Interact" at the wardrobe opens nothing.
TEST_F(WardrobeTest, NothingOpensOverThePauseMenuOrTheGameOverPanel) {
    walkUp();
    game::pauseGame& pause = g.the<game::pauseGame>();
    g.tap("Start");
    ASSERT_TRUE(pause.isPaused);
    g.tap("Interact");
    g.frames(30);
    EXPECT_FALSE(cupboard().doorOpen);
    EXPECT_FALSE(shown("WardrobePanel"));
    EXPECT_TRUE(plays("wardrobe_open").empty());
    g.tap("Start");
    ASSERT_FALSE(pause.isPaused);
    g.run(0.5);

    pc.isDead = true;
    g.frame();
    g.tap("Interact");
    g.run(1);
    EXPECT_FALSE(cupboard().doorOpen);
    EXPECT_FALSE(shown("WardrobePanel"));
    EXPECT_TRUE(plays("wardrobe_open").empty());
}

// Mended: closing the wardrobe while a panel that wants the pointer was up hid the pointer, and a mouse
// player could no longer reach the panel's buttons.
TEST(WardrobeUnderAPanel, ClosingItLeavesThePointerToThePanel) {
    struct Case {
        const char* panel;
        std::function<void(test::GameRig&)> comesUp;
    };
    const Case cases[] = {
        {"the game over panel", [](test::GameRig& g) {
             g.the<game::playerController>().isDead = true; // as a creature's touch does
             g.object("GameOverPanel").setActive(true);
             screen::showPointer(true);
         }},
        {"the pause menu", [](test::GameRig& g) { g.the<game::pauseGame>().gamePause(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        test::GameRig g;
        g.run(0.5);
        g.putPlayer(atWardrobe);
        g.frames(3);
        g.tap("Interact");
        g.run(0.25);
        ASSERT_TRUE(g.the<closet>().doorOpen);
        c.comesUp(g);
        g.frame();
        g.submit("WardrobeClose");
        EXPECT_FALSE(g.the<closet>().doorOpen);
        EXPECT_TRUE(screen::pointerVisible());
    }
}

TEST_F(WardrobeTest, AnIrisCoinUnlocksASkinAndASecondPressPutsItOn) {
    struct Case {
        int id;
        std::vector<std::pair<const char*, std::string>> pieces; // a part of the player and its new sprite
        std::vector<const char*> previews; // the preview's images of the first pieces
        int sameRow, otherRows[2]; // a skin worn before in this row, and the worn skins of the other rows
    };
    const Case cases[] = {
        {3, {{"PlayerTop", "skins_top_3"}}, {"PreviewTop"}, 1, {6, 11}},
        {7,
         {{"PlayerBody", "skins_body_7"},
          {"PlayerArm1", "skins_body_7_arm_near"},
          {"PlayerArm2", "skins_body_7_arm_far"}},
         {"PreviewBody"},
         6,
         {1, 11}},
        {14,
         {{"PlayerPant1", "skins_pant1_14"}, {"PlayerPant2", "skins_pant2_14"}, {"PlayerLeg1", "skins_leg1_14"},
          {"PlayerLeg2", "skins_leg2_14"}},
         {"PreviewPant1", "PreviewPant2", "PreviewLeg1", "PreviewLeg2"},
         11,
         {1, 6}},
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        ledger.numIrisCoin = 1;
        std::size_t buys = plays("skin_buy").size(), refusals = plays("skin_cant").size();
        EXPECT_TRUE(priceShown(k.id));
        press(k.id);
        EXPECT_EQ(ledger.numIrisCoin, 0);
        EXPECT_EQ(skin(k.id).buyed, 1);
        EXPECT_FALSE(priceShown(k.id));
        ASSERT_EQ(plays("skin_buy").size(), buys + 1);
        EXPECT_FLOAT_EQ(plays("skin_buy").back().volume, 0.22f);
        EXPECT_FLOAT_EQ(plays("skin_buy").back().pitch, 1);
        EXPECT_EQ(plays("skin_cant").size(), refusals);
        for (auto& [piece, sprite] : k.pieces) EXPECT_NE(worn(piece), sprite) << "not on before the second press";

        std::size_t equips = plays("skin_equip").size();
        press(k.id);
        EXPECT_EQ(ledger.numIrisCoin, 0); // nothing more to pay
        for (auto& [piece, sprite] : k.pieces) EXPECT_EQ(worn(piece), sprite) << piece;
        for (std::size_t i = 0; i < k.previews.size(); ++i) EXPECT_EQ(preview(k.previews[i]), k.pieces[i].second);
        EXPECT_TRUE(checkShown(k.id));
        EXPECT_FALSE(checkShown(k.sameRow));
        for (int other : k.otherRows) EXPECT_TRUE(checkShown(other)) << other;
        EXPECT_EQ(plays("skin_equip").size(), equips + 1);
        // Back to the first of the row: its mark alone.
        press(k.sameRow);
        EXPECT_TRUE(checkShown(k.sameRow));
        EXPECT_FALSE(checkShown(k.id));
    }
}

TEST_F(WardrobeTest, WithoutAnIrisCoinOneRewardedVideoUnlocksTheSkin) {
    g.world().facility<engine::Adverts>().instantGrant = true;
    open();
    ledger.numIrisCoin = 0;
    press(8);
    EXPECT_EQ(skin(8).buyed, 0);
    EXPECT_TRUE(shown("NoMoney"));
    ASSERT_EQ(plays("skin_cant").size(), 1u);
    EXPECT_FLOAT_EQ(plays("skin_cant").back().pitch, 0.2f);
    EXPECT_FLOAT_EQ(plays("skin_cant").back().volume, 0.5f);
    EXPECT_EQ(ui::selected(), &g.object("VideoButton")); // Return again watches the video

    g.submit("VideoButton");
    g.frames(2);
    EXPECT_EQ(skin(8).buyed, 1);
    EXPECT_FALSE(shown("NoMoney"));
    EXPECT_FALSE(priceShown(8));
    EXPECT_EQ(rewardedRequests(), 1);
    EXPECT_EQ(plays("skin_buy").size(), 1u);
    EXPECT_EQ(g.object("VideoButton").get<Button>()->clickActionCount(), 0u);
    EXPECT_EQ(ui::selected(), &g.object("Skin8"));
    press(8);
    EXPECT_EQ(worn("PlayerBody"), "skins_body_8");
}

// Mended: a skin pressed in the very frame the screen opened (the selection moved down to it and Return, or a
// click there, with the Interact that opened it) had not started yet: the press crashed the game, and would
// have taken a jacket the player starts with for a locked one.
TEST_F(WardrobeTest, ASkinPressedInTheFrameTheScreenOpensAnswersAsItWouldLater) {
    walkUp();
    g.hold("Interact");
    g.engine().input().setKey(engine::Source::Script, Key::Down, true);
    g.engine().input().setKey(engine::Source::Script, Key::Return, true);
    g.frame();
    g.release("Interact");
    g.engine().input().setKey(engine::Source::Script, Key::Down, false);
    g.engine().input().setKey(engine::Source::Script, Key::Return, false);
    g.frame();
    ASSERT_TRUE(cupboard().closetOpen);
    EXPECT_EQ(skin(6).buyed, 1); // the first jacket is the player's from the start
    EXPECT_FALSE(shown("NoMoney"));
    EXPECT_EQ(worn("PlayerBody"), "skins_body_6");
}

// Mended: the panel without coins stayed up when the screen was closed under it, and came back with the screen.
TEST_F(WardrobeTest, ThePanelWithoutCoinsGoesWithTheScreen) {
    open();
    ledger.numIrisCoin = 0;
    press(8);
    ASSERT_TRUE(shown("NoMoney"));
    g.tap("Run"); // Escape and F would put the panel away alone
    g.run(0.4);
    open();
    EXPECT_FALSE(shown("NoMoney"));
    EXPECT_TRUE(shown("Skin8"));
}

// Escape or F with the offer of a video up put the offer away and leave the wardrobe open, the selection back
// on the grid; the next press closes the wardrobe.
TEST_F(WardrobeTest, EscapeOrFWithTheVideoOfferUpPutsAwayTheOfferAlone) {
    for (Key k : {Key::Escape, Key::F}) {
        SCOPED_TRACE(k == Key::Escape ? "Escape" : "F");
        open();
        ledger.numIrisCoin = 0;
        press(8);
        ASSERT_TRUE(shown("NoMoney"));
        g.run(0.35); // past the wardrobe's own wait after a press
        g.tapKey(k);
        EXPECT_FALSE(shown("NoMoney"));
        EXPECT_TRUE(cupboard().doorOpen);
        EXPECT_EQ(ui::selected(), &g.object("Skin1"));
        g.run(0.35);
        g.tapKey(k);
        EXPECT_FALSE(cupboard().doorOpen);
        g.run(0.4);
    }
}

// Mended: a successful unlock by video played the refusal after the unlock sound.
TEST_F(WardrobeTest, AVideoUnlockSoundsAsAnUnlockNotARefusal) {
    g.world().facility<engine::Adverts>().instantGrant = true;
    open();
    press(12);
    std::size_t refusals = plays("skin_cant").size();
    g.submit("VideoButton");
    g.frames(2);
    ASSERT_EQ(skin(12).buyed, 1);
    EXPECT_EQ(plays("skin_buy").size(), 1u);
    EXPECT_EQ(plays("skin_cant").size(), refusals);
}

// Mended: every press without coins registered one more video, so a single press of the video button asked
// for several (and the panel of one skin unlocked every skin pressed before it).
TEST_F(WardrobeTest, OnePressOfTheVideoButtonIsOneVideoAndOneUnlock) {
    open();
    press(9);
    press(9);
    press(4);
    g.submit("VideoButton");
    g.submit("VideoButton"); // again, while the video shows
    EXPECT_EQ(rewardedRequests(), 1);
    EXPECT_TRUE(AdvertService::rewardedVideoShowing());
    AdvertService::skipRewardedVideo();
    g.frames(2);
    EXPECT_EQ(skin(4).buyed, 1); // the skin the panel was shown for
    EXPECT_EQ(skin(9).buyed, 0);
    EXPECT_EQ(plays("skin_buy").size(), 1u);
    EXPECT_EQ(rewardedRequests(), 1);
}

// Mended: an unlock waited in memory for the app to quit, so one killed a moment after lost it.
TEST_F(WardrobeTest, AnUnlockIsOnDiskAtOnce) {
    g.world().facility<engine::Adverts>().instantGrant = true;
    open();
    ledger.numIrisCoin = 1;
    press(5);
    EXPECT_EQ(stored("unlocked5"), 1);
    press(15);
    g.submit("VideoButton");
    g.frames(2);
    EXPECT_EQ(stored("unlocked15"), 1);
    EXPECT_EQ(stored("unlocked10"), 0);
}

TEST_F(WardrobeTest, UnlocksOutliveTheRunAndTheWornSkinsDoNot) {
    open();
    ledger.numIrisCoin = 1;
    press(10);
    press(10);
    ASSERT_EQ(worn("PlayerBody"), "skins_body_10");

    g.engine().loadNow(1); // the next run
    g.run(0.5);
    open(); // the skin buttons read their unlocks as they first show
    EXPECT_EQ(skin(10).buyed, 1);
    EXPECT_FALSE(priceShown(10));
    EXPECT_EQ(worn("PlayerBody"), "skins_body_6");
    EXPECT_EQ(preview("PreviewBody"), "skins_body_6");
    EXPECT_TRUE(checkShown(6));
    EXPECT_FALSE(checkShown(10));
    for (int locked : {2, 7, 12}) EXPECT_EQ(skin(locked).buyed, 0) << locked;
}

TEST_F(WardrobeTest, TheClothesARunStartsInAreUnlockedEvenAfterClearing) {
    settings::deleteAll();
    g.engine().loadNow(1);
    g.run(0.5);
    open();
    for (int id = 1; id <= 15; ++id) {
        bool starting = id == 1 || id == 6 || id == 11;
        EXPECT_EQ(skin(id).buyed, starting ? 1 : 0) << id;
        EXPECT_EQ(priceShown(id), !starting) << id;
    }
    for (const char* key : {"unlocked1", "unlocked6", "unlocked11"}) EXPECT_EQ(settings::getInt(key), 1) << key;
}

TEST(WardrobeSettings, ABrokenSettingsFileGivesTheClothesARunStartsIn) {
    auto file = test::tempDir("wardrobe") / "settings.json";
    std::ofstream(file) << "{\"unlocked7\": 1, \"unlo";
    test::GameRig g(1, 1, file);
    g.run(0.5);
    g.putPlayer(atWardrobe);
    g.frames(3);
    g.tap("Interact");
    g.frame();
    for (int id = 1; id <= 15; ++id) {
        closetMouseOver& skin = *g.object("Skin" + std::to_string(id)).get<closetMouseOver>();
        EXPECT_EQ(skin.buyed, id == 1 || id == 6 || id == 11 ? 1 : 0) << id;
    }
    EXPECT_EQ(g.object("PlayerTop").get<SpriteRenderer>()->sprite, "skins_top_1");
    EXPECT_EQ(g.object("PlayerPant1").get<SpriteRenderer>()->sprite, "skins_pant1_11");
}

TEST_F(WardrobeTest, TheKeysAndTheStickMoveTheSelectionThroughTheGrid) {
    open();
    struct Step {
        const char* axis;
        float value;
        const char* selected;
    };
    const Step steps[] = {{"Horizontal", 1, "Skin2"},  {"Vertical", -1, "Skin7"},  {"Vertical", -1, "Skin12"},
                          {"Horizontal", 1, "Skin13"}, {"Horizontal", -1, "Skin12"}, {"Vertical", 1, "Skin7"}};
    for (const Step& s : steps) {
        g.axis(s.axis, s.value);
        g.frame();
        g.axis(s.axis, 0);
        g.frames(2);
        EXPECT_EQ(ui::selected(), &g.object(s.selected)) << s.axis << " " << s.value << " to " << s.selected;
    }
    EXPECT_TRUE(cupboard().doorOpen);
}

} // namespace
