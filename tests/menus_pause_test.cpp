// The pause in the real game scene: "Start" released stops time, audio and shows the menu; the refusals;
// the dash that stays blocked while paused and just after; the resume button with the options open.
#include "core/playerController.h"
#include "engine/ui.h"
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
#include <string>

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
        g.tap("Start");
        ASSERT_TRUE(pause.isPaused);
        g.submit("OptionsButton");
        Animator& options = *g.object("OptionsPanel").get<Animator>();
        ASSERT_EQ(options.stateName(), "OptionsOpen");
        g.tapKey(k);
        EXPECT_EQ(options.stateName(), "OptionsWaiting");
        EXPECT_TRUE(pause.isPaused);
        EXPECT_EQ(ui::selected(), &g.object("ResumeButton"));
        g.tapKey(k);
        EXPECT_FALSE(pause.isPaused);
        EXPECT_FALSE(menu.activeSelf());
        g.run(0.4);
    }
}

// The pause menu's map: every place where the scene stands it, north up and west left, inside the map and
// clear of the menu's buttons on every screen shape; the player's mark where the player stands.
TEST_F(PauseTest, ThePauseMenuShowsAMapOfThePlacesAndThePlayer) {
    struct Shape {
        Vec2 screen;
    };
    for (Shape k : {Shape{{2340, 1080}}, Shape{{1280, 720}}, Shape{{1024, 768}}}) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y);
        engine::ui::setScreenSize(k.screen);
        g.putPlayer(g.object("Well").position());
        pause.gamePause();
        g.frame();
        Object& map = g.object("PauseMap");
        ASSERT_TRUE(map.activeInHierarchy());
        auto centre = [&](const char* name) {
            Rect r = g.object(name).get<RectTransform>()->screenRect();
            return Vec2{r.x + r.width / 2, r.y + r.height / 2};
        };
        Rect ground = g.object("PauseMapGround").get<RectTransform>()->screenRect();
        for (auto& o : g.world().objects()) {
            if (o->name().rfind("Map", 0) != 0 || !o->get<Image>() || o->name() == "MapLake" || o->name() == "MapFence" ||
                o->name() == "MapClearing")
                continue;
            Vec2 c = centre(o->name().c_str());
            EXPECT_TRUE(c.x >= ground.x && c.x <= ground.x + ground.width && c.y >= ground.y && c.y <= ground.y + ground.height)
                << o->name();
        }
        EXPECT_LT(centre("MapWell").x, centre("MapCabin").x) << "the well lies west of the cabin";
        EXPECT_GT(centre("MapBoat").y, centre("MapCabin").y) << "the boat lies north, on the lake";
        EXPECT_GT(centre("MapBoat").x, centre("MapJetty").x);
        EXPECT_GT(centre("MapWorkbench").x, centre("MapCabin").x);
        for (int i = 1; i < 5; ++i)
            EXPECT_LT(centre(("MapPlot" + std::to_string(i)).c_str()).x, centre(("MapPlot" + std::to_string(i + 1)).c_str()).x);
        EXPECT_LT(centre("MapPlot1").y, centre("MapWell").y) << "the plots lie south of the well";
        EXPECT_LT(centre("MapGate1").y, centre("MapPlot1").y) << "the gates lie south of the plots";
        Vec2 you = centre("MapPlayer"), well = centre("MapWell");
        EXPECT_NEAR(you.x, well.x, 1);
        EXPECT_NEAR(you.y, well.y, 1);

        Rect m = map.get<RectTransform>()->screenRect();
        for (const char* button : {"ResumeButton", "OptionsButton", "MenuButton", "PauseTitle"}) {
            Rect b = g.object(button).get<RectTransform>()->screenRect();
            bool apart = b.x + b.width <= m.x || m.x + m.width <= b.x || b.y + b.height <= m.y || m.y + m.height <= b.y;
            EXPECT_TRUE(apart) << button;
        }
        EXPECT_TRUE(m.x >= 0 && m.y >= 0 && m.x + m.width <= k.screen.x && m.y + m.height <= k.screen.y);

        // Walked somewhere else, the mark follows at the next showing.
        pause.gameResume();
        g.frames(2);
        g.putPlayer(g.object("Workbench").position());
        pause.gamePause();
        g.frame();
        EXPECT_NEAR(centre("MapPlayer").x, centre("MapWorkbench").x, 1);
        pause.gameResume();
        g.frames(2);
    }
    // The options panel, opened over the menu, hides the map until it closes.
    pause.gamePause();
    g.frame();
    g.object("OptionsPanel").findChild("Content")->setActive(true);
    g.frame();
    EXPECT_FALSE(g.object("PauseMapView").activeInHierarchy());
    g.object("OptionsPanel").findChild("Content")->setActive(false);
    g.frame();
    EXPECT_TRUE(g.object("PauseMapView").activeInHierarchy());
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
