// The main menu scene and the moves between scenes: play fades the sound out in steps and loads the game
// once, the options panel, quit and the advert buttons; the game scene fades in from black.
#include "game_rig.h"
#include "menus/mainMenu.h"
#include "menus/pauseGame.h"
#include "engine/ui.h"

#include <functional>
#include "platform/audio.h"
#include "platform/scenes.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

TEST(MainMenu, PlayStepsTheVolumeDownAndLoadsTheGameOnceThoughPressedTwice) {
    struct Case {
        float volume;
        std::vector<float> steps; // the listener volume after each step
    };
    for (const Case& c : {Case{1, {0.8f, 0.6f, 0.4f, 0.2f, 0}}, Case{0.3f, {0.1f, 0}}}) {
        SCOPED_TRACE(c.volume);
        test::GameRig g(0);
        g.frame();
        settings::setFloat("volumeAudio", 0.9f); // what the game scene starts at
        audio::setListenerVolume(c.volume);
        g.submit("PlayButton");
        const double pressed = g.now() - 1.0 / 60; // the click landed in the first of the two frames
        EXPECT_EQ(g.count("Advert requested: StartGame"), 1);
        ASSERT_EQ(g.playFrames("ui_play").size(), 1u);
        EXPECT_FLOAT_EQ(g.audio().playLog().back().volume, 0.7f);
        // Watch the volume frame by frame, pressing play again 0.3 s in.
        std::vector<std::pair<double, float>> steps;
        float last = c.volume;
        int frames = 0, secondPress = -1;
        double menuTime = 0;
        while (scenes::activeIndex() == 0 && g.now() < pressed + 3) {
            menuTime = g.now() - pressed;
            if (secondPress < 0 && g.now() - pressed >= 0.3) {
                ui::select(&g.object("PlayButton"));
                g.engine().input().setKey(engine::Source::Script, Key::Return, true);
                secondPress = frames;
            } else if (frames == secondPress + 1) {
                g.engine().input().setKey(engine::Source::Script, Key::Return, false);
            }
            g.frame();
            ++frames;
            if (audio::listenerVolume() != last) steps.push_back({g.now() - pressed, last = audio::listenerVolume()});
        }
        EXPECT_EQ(g.count("Advert requested: StartGame"), 2);
        ASSERT_EQ(scenes::activeIndex(), 1);
        EXPECT_NEAR(menuTime, 2, 1.5 / 60); // loaded at the end of the frame in which 2 s had passed
        // Steps of 0.2 every 0.2 s and a frame, down to nothing.
        ASSERT_GE(steps.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_NEAR(steps[i].second, c.steps[i], 1e-5f) << i;
        EXPECT_NEAR(steps[0].first, 0.2, 2.0 / 60);
        // Each step 0.2 s and one frame after the one before, until the second press starts a second chain.
        for (std::size_t i = 1; i < c.steps.size() && steps[i].first < 0.3 + 0.2; ++i)
            EXPECT_NEAR(steps[i].first - steps[i - 1].first, 0.2 + 1.0 / 60, 0.5 / 60) << i;
        EXPECT_LE(audio::listenerVolume(), 0);
        EXPECT_LE(steps[c.steps.size() - 1].first, 1.3);

        // In the game scene: the stored volume again, and no second load.
        g.frame();
        EXPECT_FLOAT_EQ(audio::listenerVolume(), 0.9f);
        double before = g.now();
        g.run(3);
        EXPECT_EQ(scenes::activeIndex(), 1);
        EXPECT_GT(g.now(), before + 2.9); // the game's clock was never reset by another load
    }
}

TEST(MainMenu, TheBlackScreenCoversTheMenuBeforeTheGameLoads) {
    test::GameRig g(0);
    g.frame();
    auto* black = g.object("BlackScreen").get<Image>();
    EXPECT_FALSE(g.object("BlackScreen").activeSelf());
    EXPECT_EQ(black->color.a, 0);
    EXPECT_TRUE(screen::pointerVisible());
    EXPECT_TRUE(g.object("MainMenuPanel").get<Animator>()->getBool("enters"));
    g.submit("PlayButton");
    EXPECT_TRUE(g.object("BlackScreen").activeSelf());
    EXPECT_EQ(g.object("MainMenuPanel").get<Animator>()->stateName(), "mainMenuEnterGame");
    g.run(1);
    EXPECT_NEAR(black->color.a, 0.5f, 0.02f);
    g.run(0.95);
    EXPECT_GT(black->color.a, 0.97f);
    EXPECT_EQ(scenes::activeIndex(), 0);
}

TEST(MainMenu, OptionsOpenAndCloseMovingTheSelection) {
    test::GameRig g(0);
    g.frame();
    Animator& options = *g.object("OptionsPanel").get<Animator>();
    g.submit("OptionsButton");
    EXPECT_EQ(options.stateName(), "OptionsOpen");
    EXPECT_TRUE(g.object("Content").activeInHierarchy());
    EXPECT_EQ(ui::selected(), &g.object("OptionsBackButton"));
    g.submit("OptionsBackButton");
    EXPECT_EQ(options.stateName(), "OptionsWaiting");
    EXPECT_FALSE(g.object("Content").activeInHierarchy());
    EXPECT_EQ(ui::selected(), &g.object("PlayButton"));
    auto clicks = g.playFrames("ui_click");
    ASSERT_EQ(clicks.size(), 2u);
    for (auto& r : g.audio().playLog()) EXPECT_FLOAT_EQ(r.clip == "ui_click" ? r.volume : 0.7f, 0.7f);
}

TEST(MainMenu, OpensOnPlaySoTheKeyboardAloneStartsAGame) {
    test::GameRig g(0, 1, test::storedSettings({{"FirstTime", 0}})); // the control scheme asked before
    g.frame();
    EXPECT_EQ(ui::selected(), &g.object("PlayButton"));
    // A pointer press on nothing lets the selection go; an arrow or the stick brings back the first button.
    for (auto move : {std::function<void()>([&] { g.engine().input().setKey(engine::Source::Script, Key::Down, true); }),
                      std::function<void()>([&] { g.axis("Vertical", -1); })}) {
        engine::ui::pointerMove({5, 400});
        engine::ui::pointerDown();
        engine::ui::pointerUp();
        g.frame();
        ASSERT_EQ(ui::selected(), nullptr);
        move();
        g.frame();
        EXPECT_EQ(ui::selected(), &g.object("PlayButton"));
        g.engine().input().releaseAll(engine::Source::Script);
        g.frame();
    }
    g.engine().input().setKey(engine::Source::Script, Key::Space, true);
    g.frame();
    EXPECT_EQ(g.count("Advert requested: StartGame"), 1);
}

// Mended: on a first launch the play button beneath the control-scheme question held the selection for the
// question's first half second, and a Return then started a game with the question unanswered. The question
// owns the keys from its first frame: Return answers it with its first scheme.
TEST(MainMenu, OnAFirstLaunchReturnAnswersTheQuestionAndStartsNoGame) {
    for (double at : {0.0, 0.25, 0.45}) {
        SCOPED_TRACE(at);
        test::GameRig g(0);
        if (at > 0) g.run(at);
        ASSERT_TRUE(g.object("SchemeQuestion").activeInHierarchy());
        g.tapKey(Key::Return);
        EXPECT_FALSE(g.object("SchemeQuestion").activeInHierarchy());
        EXPECT_EQ(settings::getInt("FirstTime", 1), 0);
        EXPECT_EQ(settings::getInt("SelectedOption", -1), 0);
        EXPECT_EQ(ui::selected(), &g.object("PlayButton")); // the menu's keys once it is answered
        EXPECT_EQ(g.count("Advert requested: StartGame"), 0);
        EXPECT_TRUE(g.playFrames("ui_play").empty());
        g.run(2.5);
        EXPECT_EQ(scenes::activeIndex(), 0);
    }
}

// Escape, F and gamepad B (Escape to the menus) close the options panel and nothing more.
TEST(MainMenu, TheCloseKeysCloseTheOptionsPanel) {
    for (Key k : {Key::Escape, Key::F}) {
        SCOPED_TRACE(int(k));
        test::GameRig g(0);
        g.frame();
        g.submit("OptionsButton");
        ASSERT_EQ(g.object("OptionsPanel").get<Animator>()->stateName(), "OptionsOpen");
        g.engine().input().setKey(engine::Source::Script, k, true);
        g.frames(2);
        EXPECT_EQ(g.object("OptionsPanel").get<Animator>()->stateName(), "OptionsWaiting");
        EXPECT_EQ(ui::selected(), &g.object("PlayButton"));
        EXPECT_EQ(scenes::activeIndex(), 0);
    }
}

TEST(MainMenu, QuitAndTheAdvertButtons) {
    test::GameRig g(0);
    g.frame();
    g.submit("StatButton");
    EXPECT_EQ(g.count("Advert requested: Native"), 1);
    g.submit("SettingButton");
    EXPECT_EQ(g.count("Advert requested: Setting"), 1);
    EXPECT_FALSE(g.engine().quitRequested());
    g.submit("QuitButton");
    EXPECT_TRUE(g.engine().quitRequested());
    EXPECT_EQ(scenes::activeIndex(), 0);
}

// The corner buttons have nothing behind them yet: each says so ("暂无内容") for 2 s, the second press
// counting its 2 s afresh.
TEST(MainMenu, TheCornerButtonsSayThereIsNothingBehindThemYet) {
    test::GameRig g(0);
    g.frame();
    Object& note = g.object("NothingYetNote");
    EXPECT_FALSE(note.activeInHierarchy());
    g.submit("StatButton");
    EXPECT_TRUE(note.activeInHierarchy());
    EXPECT_EQ(note.findChild("Text")->get<TextLabel>()->text, "暂无内容");
    g.run(1.5);
    g.submit("SettingButton");
    g.run(1);
    EXPECT_TRUE(note.activeInHierarchy()) << "the second press shows it for its own 2 s";
    g.run(1.1);
    EXPECT_FALSE(note.activeInHierarchy());
}

TEST(MainMenu, AMenuWithoutABlackScreenStartsAndPlays) {
    game::mainMenu* menu = nullptr;
    test::Headless h([&] {
        Object& o = createObject("Menu");
        menu = &o.add<game::mainMenu>();
        menu->mainMenuPanel = &createObject("Panel").add<Animator>();
        menu->playGame = &o.add<AudioSource>();
        menu->menuEnters = true;
        // What the scene must give it besides; the fade to black is the part left out.
        menu->optionsPanel = menu->mainMenuPanel;
        menu->optionsFirstButton = menu->menuFirstButton = &o;
        menu->retryButtonAudio = menu->optionsButton = menu->backButton = menu->playGame;
    });
    screen::showPointer(false);
    h.frame();
    EXPECT_TRUE(screen::pointerVisible());
    menu->PlayGame();
    h.runUntil(3); // asks for a scene this engine does not have: a log line, nothing more
    EXPECT_TRUE(h.engine().log().contains("No scene with build index 1"));
}

TEST(GameScene, OpensWithAFadeFromBlack) {
    test::GameRig g(test::Opening::Play);
    Object* black = &g.object("BlackScreen");
    Image* image = black->get<Image>();
    g.frame();
    EXPECT_FLOAT_EQ(image->color.a, 1);
    g.run(1.1);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    g.run(1.05);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    ASSERT_NE(findObject("BlackScreen"), nullptr);
    EXPECT_FALSE(black->activeSelf()); // hidden once clear
    g.run(3.1);
    EXPECT_EQ(findObject("BlackScreen"), nullptr); // gone 5 s after the fade began
}

TEST(GameScene, TheFadeFromBlackLetsClicksThroughToThePauseMenu) {
    // A returning player skips the opening at once and pauses as soon as the game lets them.
    test::GameRig g(test::Opening::Play, test::storedSettings({{"canSkipTutorial1", 1}}));
    g.frame();
    g.tap("Start");
    ASSERT_TRUE(g.runUntil([&] { return g.the<game::pauseGame>().enabled(); }, 1));
    g.tap("Start");
    ASSERT_TRUE(g.the<game::pauseGame>().isPaused);
    // The scene's fade and the opening's dark are still over everything; a click on the resume button reaches
    // it all the same.
    EXPECT_GT(g.object("BlackScreen").get<Image>()->color.a, 0.5f);
    EXPECT_GT(g.object("OpeningBlack").get<Image>()->color.a, 0.5f);
    engine::ui::pointerMove(g.object("ResumeButton").get<RectTransform>()->screenRect().center());
    engine::ui::pointerDown();
    engine::ui::pointerUp();
    g.frame();
    EXPECT_FALSE(g.the<game::pauseGame>().isPaused);
}

} // namespace
