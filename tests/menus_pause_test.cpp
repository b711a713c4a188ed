// The pause in the real game scene: "Start" released stops time, audio and shows the menu; the refusals;
// the dash that stays blocked while paused and just after; the resume button with the options open.
#include "core/playerController.h"
#include "game_rig.h"
#include "menus/pauseGame.h"
#include "platform/adverts.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "trade/closet.h"
#include "trade/recycler.h"
#include "trade/shopManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lw;
using game::pauseGame;

namespace {

struct PauseTest : ::testing::Test {
    test::GameRig g;
    pauseGame& pause = g.the<pauseGame>();
    game::playerController& pc = g.the<game::playerController>();
    Object& menu = g.object("PauseMenu");

    void SetUp() override { g.run(0.5); }
    bool held(std::string_view object) {
        for (auto& v : g.audio().voices())
            if (v.object == object) return v.held;
        ADD_FAILURE() << "nothing plays on " << object;
        return false;
    }
    bool playsOn(std::string_view object, std::string_view clip) {
        for (auto& v : g.audio().voices())
            if (v.object == object && v.clip == clip) return true;
        return false;
    }
};

TEST_F(PauseTest, StartReleasedPausesAndResumesTimeAudioAndTheMenu) {
    g.hold("Start");
    g.frame();
    EXPECT_FALSE(pause.isPaused); // the press does nothing; the release does
    g.release("Start");
    g.frame();
    EXPECT_TRUE(pause.isPaused);
    EXPECT_EQ(time::timeScale(), 0);
    EXPECT_TRUE(audio::listenerPaused());
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_TRUE(pc.pauseDelay);
    EXPECT_TRUE(screen::pointerVisible());
    EXPECT_EQ(ui::selected(), &g.object("ResumeButton"));
    EXPECT_EQ(g.count("Advert requested: Pause"), 1);
    g.frame();
    // The world's sounds are held; the pause's own go on.
    EXPECT_TRUE(held("DayAmbience"));
    EXPECT_TRUE(playsOn("PauseSounds", "pause_open"));
    EXPECT_FALSE(held("PauseSounds"));
    double pausedAt = g.now();
    g.frames(300);
    EXPECT_EQ(g.now(), pausedAt);

    g.tap("Start");
    EXPECT_FALSE(pause.isPaused);
    EXPECT_EQ(time::timeScale(), 1);
    EXPECT_FALSE(audio::listenerPaused());
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_FALSE(screen::pointerVisible());
    EXPECT_EQ(g.playFrames("pause_close").size(), 1u);
    EXPECT_TRUE(pc.pauseDelay);
    g.run(0.31);
    EXPECT_FALSE(pc.pauseDelay);
}

TEST_F(PauseTest, NoDashWhilePausedNorInTheFirstMomentAfterResuming) {
    g.tap("Start");
    ASSERT_TRUE(pause.isPaused);
    g.hold("Run");
    g.frames(60);
    EXPECT_FALSE(pc.isRunning);
    g.tap("Start"); // resume with "Run" still held
    ASSERT_FALSE(pause.isPaused);
    double resumed = g.now();
    ASSERT_TRUE(g.runUntil([&] { return pc.isRunning; }, 1));
    EXPECT_NEAR(g.now() - resumed, 0.3, 2.0 / 60);
    g.release("Run");
}

TEST_F(PauseTest, PausingIsRefusedWhileAScreenIsOpenOrThePlayerIsDead) {
    auto& shop = g.the<game::shopManager>();
    auto& closet = g.the<game::closet>();
    auto& recycler = g.the<game::recycler>();
    struct Case {
        const char* what;
        std::function<void()> set, clear;
    };
    std::vector<Case> cases{
        {"wardrobe open", [&] { closet.closetOpen = true; }, [&] { closet.closetOpen = false; }},
        {"recycler open", [&] { recycler.open = true; }, [&] { recycler.open = false; }},
        {"shop open", [&] { shop.isOpen = true; g.run(0.35); }, [&] { shop.isOpen = false; }},
        {"shop shut 0.2 s ago", [&] { shop.isOpen = true; g.run(0.35); shop.isOpen = false; g.run(0.2); },
         [&] { g.run(0.2); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        g.tap("Start");
        EXPECT_FALSE(pause.isPaused);
        EXPECT_EQ(time::timeScale(), 1);
        c.clear();
        g.frame();
    }
    // 0.3 s after the shop shut, "Start" pauses again.
    shop.isOpen = true;
    g.run(0.35);
    shop.isOpen = false;
    g.run(0.35);
    g.tap("Start");
    EXPECT_TRUE(pause.isPaused);
    g.tap("Start");
    EXPECT_FALSE(pause.isPaused);

    pc.isDead = true;
    g.tap("Start");
    EXPECT_FALSE(pause.isPaused);
    EXPECT_FALSE(menu.activeSelf());
}

TEST_F(PauseTest, TheResumeButtonClosesTheOptionsWithTheMenu) {
    g.tap("Start");
    ASSERT_TRUE(pause.isPaused);
    g.object("OptionsButton").get<Button>()->click();
    g.frame();
    Animator& options = *g.object("OptionsPanel").get<Animator>();
    EXPECT_EQ(options.stateName(), "OptionsOpen");
    EXPECT_TRUE(g.object("Content").activeInHierarchy());
    EXPECT_EQ(ui::selected(), &g.object("OptionsBackButton"));

    g.object("ResumeButton").get<Button>()->click();
    g.frame();
    EXPECT_FALSE(pause.isPaused);
    EXPECT_EQ(time::timeScale(), 1);
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_EQ(options.stateName(), "OptionsWaiting");
    g.frames(3);
    EXPECT_EQ(options.stateName(), "OptionsWaiting"); // and it stays closed
    EXPECT_EQ(g.playFrames("ui_click").size(), 3u); // the options and resume buttons, and the options' own click

    // The next pause opens the options as before.
    g.tap("Start");
    g.object("OptionsButton").get<Button>()->click();
    g.frame();
    EXPECT_EQ(options.stateName(), "OptionsOpen");
}

// Escape, F and gamepad B (Escape to the menus) close the options panel back to the pause menu, and the
// pause menu back to the game: one panel a press.
TEST_F(PauseTest, TheCloseKeysCloseTheOptionsThenThePauseMenu) {
    for (Key k : {Key::Escape, Key::F}) {
        SCOPED_TRACE(int(k));
        auto close = [&] {
            g.engine().input().setKey(engine::Source::Script, k, true);
            g.frame();
            g.engine().input().setKey(engine::Source::Script, k, false);
            g.frame();
        };
        g.tap("Start");
        ASSERT_TRUE(pause.isPaused);
        g.submit("OptionsButton");
        Animator& options = *g.object("OptionsPanel").get<Animator>();
        ASSERT_EQ(options.stateName(), "OptionsOpen");
        close();
        EXPECT_EQ(options.stateName(), "OptionsWaiting");
        EXPECT_TRUE(pause.isPaused);
        EXPECT_EQ(ui::selected(), &g.object("ResumeButton"));
        close();
        EXPECT_FALSE(pause.isPaused);
        EXPECT_FALSE(menu.activeSelf());
        g.run(0.4);
    }
}

// Escape in play pauses when it is let go, as "Start" does; the press that closes the pause menu, or a screen
// such as the shop, does not pause again at its release.
TEST_F(PauseTest, EscapeInPlayPausesAndItsPressOnAnOpenScreenOnlyClosesIt) {
    auto escape = [&] {
        g.engine().input().setKey(engine::Source::Script, Key::Escape, true);
        g.frame();
        EXPECT_FALSE(pause.isPaused && !menu.activeSelf());
        g.engine().input().setKey(engine::Source::Script, Key::Escape, false);
        g.frame();
        g.frame();
    };
    escape();
    EXPECT_TRUE(pause.isPaused);
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_EQ(ui::selected(), &g.object("ResumeButton"));
    escape();
    EXPECT_FALSE(pause.isPaused) << "the press closed the pause menu, and its release did not open it again";
    EXPECT_FALSE(menu.activeSelf());

    auto& shop = g.the<game::shopManager>();
    g.putPlayer(g.object("Workbench").position());
    g.frames(3);
    g.tap("Interact");
    g.run(0.45);
    ASSERT_TRUE(shop.isOpen);
    escape();
    g.run(0.4);
    EXPECT_FALSE(shop.isOpen);
    EXPECT_FALSE(pause.isPaused);
}

} // namespace
