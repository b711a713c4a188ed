// The opening of a run in the real game scene: the dark cabin, the get-up prompt, the crow's two lines each
// waiting for its prompt and then for "Interact", the seed pack dropped and play switched on; the skip a
// returning player is offered, and the get-up button.
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "game_rig.h"
#include "menus/dropdownControls.h"
#include "menus/pauseGame.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "presentation/CameraRotationScript.h"
#include "story/wakeUpEvent.h"

#include <functional>
#include <gtest/gtest.h>

#include <string>

using namespace lw;

namespace {

constexpr double frame = 1.0 / 60;

struct OpeningTest : ::testing::Test {
    std::filesystem::path file = test::tempDir("opening") / "settings.json";
    test::GameRig g{test::Opening::Play, file};
    game::wakeUpEvent& wake = g.the<game::wakeUpEvent>();
    game::playerController& player = g.the<game::playerController>();
    game::pauseGame& pause = g.the<game::pauseGame>();
    game::CameraRotationScript& cameraControl = g.the<game::CameraRotationScript>();

    bool shown(const char* name) { return g.object(name).activeInHierarchy(); }
    bool gone(const char* name) { return findObject(name) == nullptr; }
    bool playOn() { return player.enabled() && cameraControl.enabled(); }
    bool hudShown() { return shown("HUDBars") && shown("HUDCoins") && shown("Hotbar"); }
    // Holds "Interact" until the opening reaches the phase; the game time it got there.
    double holdUntilPhase(int phase) {
        g.hold("Interact");
        EXPECT_TRUE(g.runUntil([&] { return wake.phaseNum == phase; }, 30)) << "phase " << phase;
        double at = g.now();
        g.release("Interact");
        return at;
    }
    // A whole opening, Interact held throughout; the game time play began.
    double throughTheOpening() {
        g.hold("Interact");
        EXPECT_TRUE(g.runUntil([&] { return playOn(); }, 30));
        g.release("Interact");
        g.frame();
        return g.now();
    }
    // Moves the stick right for half a second: how far the player went.
    float walkRight() {
        float was = g.object("Player").position().x;
        g.axis("Horizontal", 1);
        g.run(0.5);
        g.axis("Horizontal", 0);
        g.frame();
        return g.object("Player").position().x - was;
    }
    bool pausedByStart() {
        g.tap("Start");
        bool paused = pause.isPaused;
        if (paused) g.tap("Start");
        return paused;
    }
};

TEST_F(OpeningTest, TheRunOpensInTheDarkWithTheCrowAndNothingOfPlay) {
    g.frame();
    ASSERT_TRUE(shown("OpeningBlack"));
    EXPECT_FLOAT_EQ(g.object("OpeningBlack").get<Image>()->color.a, 1);
    EXPECT_TRUE(shown("WakeUpLine"));
    EXPECT_EQ(g.playFrames("crow_in_bed").size(), 1u);
    EXPECT_TRUE(shown("CabinCrow"));
    for (const char* hidden : {"GetUpPrompt", "SkipOpeningHint", "CrowPortrait", "SpeechBox", "SeedPack",
                               "HUDBars", "HUDCoins", "Hotbar", "MoveTutorial"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_FALSE(player.enabled());
    EXPECT_FALSE(cameraControl.enabled());
    EXPECT_FALSE(pause.enabled());
    EXPECT_FLOAT_EQ(walkRight(), 0);
    // The prompt comes up at 6 s and stays until the player gets up.
    g.run(5.8 - g.now());
    EXPECT_FALSE(shown("GetUpPrompt"));
    g.run(0.25);
    EXPECT_TRUE(shown("GetUpPrompt"));
    g.run(20);
    EXPECT_TRUE(shown("GetUpPrompt"));
    EXPECT_EQ(wake.phaseNum, 0);
}

TEST_F(OpeningTest, InteractBeforeTheGetUpPromptDoesNothing) {
    for (double at : {0.5, 3.0, 5.9}) {
        g.run(at - g.now());
        g.tap("Interact");
    }
    g.hold("Interact");
    g.run(5.9 - g.now());
    EXPECT_EQ(wake.phaseNum, 0);
    EXPECT_TRUE(shown("WakeUpLine"));
    EXPECT_TRUE(g.playFrames("get_up").empty());
    g.release("Interact");
    g.run(0.3);
    EXPECT_EQ(wake.phaseNum, 0); // the prompt is up now, and waits
    g.tap("Interact");
    EXPECT_EQ(wake.phaseNum, 2);
}

// A quick tap goes down and up between two frames: it gets up and advances each line as a held press does.
TEST_F(OpeningTest, QuickTapsBetweenTwoFramesGetUpAndAdvanceEachLine) {
    for (int phase : {0, 2, 3}) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(g.runUntil([&] { return wake.phaseNum == phase && wake.canSkip; }, 30));
        g.hold("Interact");
        g.release("Interact");
        g.frame();
        EXPECT_NE(wake.phaseNum, phase);
    }
    EXPECT_EQ(wake.phaseNum, 4);
}

// What a player tries at each prompt besides Interact: Space or Return ("Start") at the get-up prompt and at
// the lines, and a click on the speech box or its corner prompt at the lines. Before its prompt is up each
// does nothing.
TEST(OpeningAnswers, SpaceReturnAndAClickOnTheSpeechBoxAnswerThePromptsAsInteractDoes) {
    struct Answer {
        const char* name;
        bool getsUp; // answers the get-up prompt too (a click there is the prompt's own button)
        std::function<void(test::GameRig&)> press;
    };
    auto clickAt = [](test::GameRig& g, const char* name) {
        Rect r = g.object(name).get<RectTransform>()->screenRect();
        engine::ui::pointerMove(r.center());
        engine::ui::pointerDown();
        g.frame();
        engine::ui::pointerUp();
        g.frame();
        engine::ui::pointerLeave();
    };
    Answer answers[] = {{"Space", true, [&](test::GameRig& g) { g.tapKey(Key::Space); }},
                        {"Return", true, [](test::GameRig& g) { g.tap("Start"); }},
                        {"a click on the speech box", false, [&](test::GameRig& g) { clickAt(g, "SpeechBox"); }},
                        {"a click on the advance prompt", false, [&](test::GameRig& g) { clickAt(g, "AdvancePrompt"); }}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        test::GameRig g{test::Opening::Play, test::tempDir("opening-answers") / "settings.json"};
        auto& wake = g.the<game::wakeUpEvent>();
        g.run(5.5);
        if (a.getsUp) {
            a.press(g); // before the prompt
            EXPECT_EQ(wake.phaseNum, 0);
        }
        ASSERT_TRUE(g.runUntil([&] { return wake.canSkip; }, 2));
        if (a.getsUp) {
            a.press(g);
        } else {
            g.tap("Interact");
        }
        EXPECT_EQ(wake.phaseNum, 2);
        for (int phase : {2, 3}) {
            ASSERT_TRUE(g.runUntil([&] { return g.object("SpeechBox").activeInHierarchy(); }, 10));
            a.press(g); // the crow still speaks: no prompt yet
            EXPECT_EQ(wake.phaseNum, phase);
            ASSERT_TRUE(g.runUntil([&] { return wake.canSkip; }, 5));
            a.press(g);
            EXPECT_EQ(wake.phaseNum, phase + 1);
        }
    }
}

TEST_F(OpeningTest, InteractHeldAdvancesEachLineInTheFirstFrameItsPromptAllows) {
    // For each phase: when its prompt came up (canSkip), and when the opening left it.
    struct Seen {
        double prompt = -1, left = -1;
    };
    Seen seen[5];
    double play = -1;
    g.hold("Interact");
    g.runUntil([&] {
        Seen& s = seen[wake.phaseNum];
        if (s.prompt < 0 && wake.canSkip) s.prompt = g.now();
        for (int phase : {0, 2, 3})
            if (seen[phase].left < 0 && wake.phaseNum > phase) seen[phase].left = g.now();
        if (play < 0 && playOn()) play = g.now();
        return play >= 0;
    }, 30);
    EXPECT_NEAR(seen[0].prompt, 6, 1.5 * frame);
    EXPECT_NEAR(seen[2].prompt - seen[0].left, 3 + 2.7, 1.5 * frame);
    EXPECT_NEAR(seen[3].prompt - seen[2].left, 3.95, 1.5 * frame);
    for (int phase : {0, 2, 3}) EXPECT_NEAR(seen[phase].left - seen[phase].prompt, frame, 0.1 * frame) << phase;
    EXPECT_NEAR(play - seen[3].left, 4.2, 1.5 * frame);
}

TEST_F(OpeningTest, GettingUpTheCrowsLinesAndTheSeedsDropped) {
    Animator& crow = *g.object("CabinCrow").get<Animator>();
    Animator& portrait = *g.object("PortraitCrow").get<Animator>();
    VirtualCamera& camera = *g.object("GameCamera").get<VirtualCamera>();
    Object* followed = camera.follow;
    float pitch = g.object("GameCamera").localRotation().x;

    // Up: the camera goes to the crow and tips up, the dark lifts from 2 s later.
    double t1 = holdUntilPhase(2);
    EXPECT_EQ(camera.follow, &g.object("CrowTalkView"));
    EXPECT_FLOAT_EQ(g.object("GameCamera").localRotation().x, pitch - 15);
    EXPECT_EQ(g.playFrames("get_up").size(), 1u);
    EXPECT_FALSE(shown("WakeUpLine"));
    EXPECT_FALSE(shown("GetUpPrompt"));
    g.run(t1 + 2.1 - g.now());
    EXPECT_LT(g.object("OpeningBlack").get<Image>()->color.a, 1);
    EXPECT_FALSE(shown("SpeechBox"));

    // The first line 3 s after getting up; its advance prompt 2.7 s later, when the crow stops speaking.
    g.run(t1 + 3.05 - g.now());
    for (const char* name : {"CrowPortrait", "SpeechBox", "CrowLine1"}) EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("AdvancePrompt"));
    EXPECT_TRUE(crow.getBool("speaking") && portrait.getBool("speaking"));
    g.run(t1 + 5.75 - g.now());
    EXPECT_TRUE(shown("AdvancePrompt"));
    EXPECT_FALSE(crow.getBool("speaking") || portrait.getBool("speaking"));
    g.run(t1 + 6.05 - g.now());
    EXPECT_TRUE(gone("OpeningBlack")); // 4 s after its fade began

    // The second line, the seeds line; its prompt 3.95 s later.
    double t2 = holdUntilPhase(3);
    EXPECT_FALSE(shown("CrowLine1"));
    EXPECT_TRUE(shown("CrowLine2"));
    EXPECT_FALSE(shown("AdvancePrompt"));
    EXPECT_TRUE(crow.getBool("speaking"));
    // Typed out letter by letter, well before its prompt.
    TextLabel& seedsLine = *g.object("CrowLine2").get<TextLabel>();
    // The first launch's scheme is touch: "pick them up" shows the on-screen Interact button.
    const char* seeds = "带上这些种子,<br>捡起<size=140%><sprite=19></size><br>我在外面等你";
    EXPECT_TRUE(g.runUntil([&] { return seedsLine.text == seeds; }, 3.5));

    // The seeds: the boxes go, the pack shows (and not before), the crow flies off.
    g.run(t2 + 3.9 - g.now());
    EXPECT_FALSE(shown("SeedPack"));
    double t3 = holdUntilPhase(4);
    for (const char* name : {"CrowLine2", "AdvancePrompt", "CrowPortrait", "SpeechBox"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("SeedPack"));
    EXPECT_TRUE(crow.getBool("drop"));
    EXPECT_EQ(g.playFrames("crow_fly_off").size(), 1u);
    EXPECT_FALSE(player.enabled());
    EXPECT_FALSE(hudShown());

    // Play 4.2 s after the drop: the camera back, the HUD, the movement hint, the permission stored.
    g.run(t3 + 4.15 - g.now());
    EXPECT_FALSE(playOn());
    g.run(0.1);
    EXPECT_TRUE(playOn());
    EXPECT_EQ(camera.follow, followed);
    EXPECT_FLOAT_EQ(g.object("GameCamera").localRotation().x, pitch);
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(shown("MoveTutorial"));
    EXPECT_EQ(settings::getInt("canSkipTutorial1"), 1);
    // On disk at once, as the next start reads it: a run killed from here on still offers the skip.
    EXPECT_EQ(engine::SettingsStore(file, {}).getInt("canSkipTutorial1", 0), 1);
    EXPECT_GT(walkRight(), 0.5f);
    EXPECT_FALSE(gone("CabinCrow"));
    g.run(t3 + 7.25 - g.now());
    EXPECT_TRUE(gone("CabinCrow"));
    EXPECT_FALSE(shown("SkipOpeningHint")); // the permission is for the next run; this one is under way

    // The pack the crow dropped is the run's five first seeds.
    g.takeSeedPack();
    EXPECT_EQ(g.the<game::moneyCount>().numSeeds1, 5);
}

TEST_F(OpeningTest, EachLineWaitsForItsPromptAndThenForInteract) {
    struct Line {
        int phase;          // the phase the line is in
        double promptAfter; // seconds from the line's start to its prompt
    };
    const Line lines[] = {{0, 6}, {2, 3 + 2.7}, {3, 3.95}};
    double start = g.now();
    for (const Line& l : lines) {
        SCOPED_TRACE(l.phase);
        g.run(start + l.promptAfter - 0.1 - g.now());
        g.tap("Interact"); // too early
        EXPECT_EQ(wake.phaseNum, l.phase);
        g.run(15); // the prompt is up; nothing happens without "Interact"
        EXPECT_EQ(wake.phaseNum, l.phase);
        EXPECT_TRUE(wake.canSkip);
        g.tap("Interact");
        EXPECT_NE(wake.phaseNum, l.phase);
        start = g.now() - frame;
    }
    EXPECT_EQ(wake.phaseNum, 4);
}

// Pausing is impossible until play begins: 4.2 s after the drop, or 0.8 s after a skip.
TEST(OpeningPause, StartPausesOnlyOncePlayHasBegun) {
    struct Case {
        const char* how;
        bool skip;
        double pauseAfter; // seconds from the drop or the skip
    };
    for (const Case& c : {Case{"full", false, 4.2}, Case{"skipped", true, 0.8}}) {
        SCOPED_TRACE(c.how);
        test::GameRig g(test::Opening::Play, test::storedSettings({{"canSkipTutorial1", c.skip ? 1 : 0}}));
        auto& wake = g.the<game::wakeUpEvent>();
        auto& pause = g.the<game::pauseGame>();
        g.frame();
        if (c.skip) {
            g.tap("Start");
        } else {
            g.hold("Interact");
            ASSERT_TRUE(g.runUntil([&] { return wake.phaseNum == 4; }, 30));
            g.release("Interact");
        }
        double from = g.now();
        EXPECT_FALSE(pause.isPaused);
        g.run(c.pauseAfter - 0.1 - (g.now() - from));
        g.tap("Start");
        EXPECT_FALSE(pause.isPaused);
        EXPECT_FALSE(pause.enabled());
        g.run(c.pauseAfter + 0.05 - (g.now() - from));
        g.tap("Start");
        EXPECT_TRUE(pause.isPaused);
    }
}

// One press does one thing: the press that skips does not pause when it is let go of, however long it is held.
TEST(OpeningPause, TheStartThatSkipsDoesNotPause) {
    for (double held : {0.1, 0.79, 0.81, 3.0}) {
        SCOPED_TRACE(held);
        test::GameRig g(test::Opening::Play, test::storedSettings({{"canSkipTutorial1", 1}}));
        auto& pause = g.the<game::pauseGame>();
        g.frame();
        g.hold("Start");
        g.run(held);
        EXPECT_TRUE(g.the<game::playerController>().enabled());
        g.release("Start");
        g.run(1);
        EXPECT_FALSE(pause.isPaused);
        EXPECT_TRUE(pause.enabled());
        g.tap("Start");
        EXPECT_TRUE(pause.isPaused);
    }
}

TEST_F(OpeningTest, OnAFirstRunStartOffersNoSkip) {
    g.frame();
    EXPECT_EQ(wake.canSkipTuto, 0);
    for (int i = 0; i < 3; ++i) {
        g.tap("Start");
        g.run(1);
        EXPECT_FALSE(shown("SkipOpeningHint"));
    }
    EXPECT_EQ(wake.phaseNum, 0);
    EXPECT_FALSE(pause.isPaused);
    EXPECT_FALSE(playOn());
    EXPECT_TRUE(shown("WakeUpLine"));
    g.run(6.05 - g.now());
    EXPECT_TRUE(shown("GetUpPrompt"));
}

// A whole opening seen, the next run (the same settings file) offers the skip, and Start skips at once.
TEST(OpeningSkip, AfterAWholeOpeningTheNextRunSkipsWithStart) {
    auto file = test::tempDir("opening-runs") / "settings.json";
    {
        test::GameRig first(test::Opening::Play, file);
        first.hold("Interact");
        ASSERT_TRUE(first.runUntil([&] { return first.the<game::playerController>().enabled(); }, 30));
    }
    test::GameRig g(test::Opening::Play, file);
    auto& wake = g.the<game::wakeUpEvent>();
    g.frame();
    EXPECT_TRUE(g.object("SkipOpeningHint").activeInHierarchy());
    g.run(2);
    EXPECT_TRUE(g.object("SkipOpeningHint").activeInHierarchy());
    g.hold("Start");
    g.frame();
    // Play is on in the frame of the press.
    EXPECT_TRUE(g.the<game::playerController>().enabled());
    EXPECT_TRUE(g.the<game::CameraRotationScript>().enabled());
    EXPECT_FALSE(g.object("SkipOpeningHint").activeInHierarchy());
    EXPECT_FALSE(g.object("WakeUpLine").activeInHierarchy());
    for (const char* name : {"HUDBars", "HUDCoins", "Hotbar", "SeedPack", "MoveTutorial"})
        EXPECT_TRUE(g.object(name).activeInHierarchy()) << name;
    EXPECT_EQ(findObject("GetUpPrompt"), nullptr); // gone for good
    EXPECT_EQ(wake.phaseNum, 0);
    EXPECT_FALSE(wake.canSkip);
    g.release("Start");
    g.frame();
    EXPECT_FALSE(g.the<game::pauseGame>().isPaused); // the release of the skip's press does not pause
    g.run(0.2);
    EXPECT_EQ(findObject("CabinCrow"), nullptr);
    // The prompt's time passes with nothing shown, and "Interact" starts no line.
    g.hold("Interact");
    g.run(12);
    g.release("Interact");
    EXPECT_EQ(wake.phaseNum, 0);
    EXPECT_FALSE(g.object("CrowLine1").activeInHierarchy());
    EXPECT_FALSE(g.object("CrowLine2").activeInHierarchy());
    EXPECT_EQ(findObject("GetUpPrompt"), nullptr);
    EXPECT_TRUE(g.playFrames("crow_fly_off").empty());
    EXPECT_EQ(settings::getInt("canSkipTutorial1"), 1); // a skip neither stores nor clears it
}

TEST(OpeningSkip, GettingUpPutsTheSkipOfferAway) {
    test::GameRig g(test::Opening::Play, test::storedSettings({{"canSkipTutorial1", 1}}));
    auto& wake = g.the<game::wakeUpEvent>();
    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return wake.phaseNum == 2; }, 10));
    g.release("Interact");
    g.frame();
    EXPECT_FALSE(g.object("SkipOpeningHint").activeInHierarchy());
    g.tap("Start");
    g.run(1);
    EXPECT_FALSE(g.object("SkipOpeningHint").activeInHierarchy());
    EXPECT_FALSE(g.the<game::playerController>().enabled());
    EXPECT_FALSE(g.object("SeedPack").activeInHierarchy());
    EXPECT_EQ(wake.phaseNum, 2);
}

// The get-up prompt's button (a tap or a click on it) gets up as "Interact" does, once, and only while the
// prompt is up; after it the opening runs on to play.
TEST(OpeningGetUpButton, TheButtonGetsUpOnceAndTheOpeningStillReachesPlay) {
    struct Case {
        const char* what;
        double firstAt;  // game time of the first press of the button
        int presses;     // presses, a frame apart
        bool skipFirst;  // a returning player skips with Start before pressing
    };
    const Case cases[] = {
        {"pressed twice", 6.2, 2, false},
        {"pressed on every frame of a second", 6.2, 60, false},
        {"pressed before the prompt", 3, 1, false},
        {"pressed after a skip", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameRig g(test::Opening::Play, test::storedSettings({{"canSkipTutorial1", c.skipFirst ? 1 : 0}}));
        auto& wake = g.the<game::wakeUpEvent>();
        auto& player = g.the<game::playerController>();
        g.frame();
        if (c.skipFirst) g.tap("Start");
        g.run(c.firstAt - g.now());
        for (int i = 0; i < c.presses; ++i) {
            wake.Fbtn();
            g.frame();
        }
        if (c.skipFirst) {
            EXPECT_EQ(wake.phaseNum, 0);
            EXPECT_TRUE(player.enabled());
            EXPECT_TRUE(g.playFrames("get_up").size() == 1u);
            continue;
        }
        EXPECT_EQ(wake.phaseNum, c.firstAt < 6 ? 0 : 2);
        // From here "Interact" held takes the opening on to play.
        g.hold("Interact");
        EXPECT_TRUE(g.runUntil([&] { return player.enabled(); }, 30));
        EXPECT_EQ(wake.phaseNum, 4);
        EXPECT_EQ(g.playFrames("get_up").size(), 1u);
    }
}

TEST(OpeningGetUpButton, ATapOnThePromptGetsUp) {
    test::GameRig g(test::Opening::Play);
    auto& wake = g.the<game::wakeUpEvent>();
    g.run(6.1);
    ASSERT_TRUE(g.object("GetUpPrompt").activeInHierarchy());
    Vec2 at = g.object("GetUpPrompt").get<RectTransform>()->screenRect().center();
    engine::ui::pointerMove(at);
    engine::ui::pointerDown();
    engine::ui::pointerUp();
    g.frame();
    EXPECT_EQ(wake.phaseNum, 2);
}

// A skip once the player is up would bring the seeds down in the middle of the crow's lines.
TEST(OpeningSkip, ASkipAfterGettingUpDoesNothing) {
    test::GameRig g(test::Opening::Play);
    auto& wake = g.the<game::wakeUpEvent>();
    g.hold("Interact");
    ASSERT_TRUE(g.runUntil([&] { return wake.phaseNum == 2; }, 10));
    g.release("Interact");
    g.run(7); // the dark is gone by now
    wake.SkipTutorial();
    g.run(1);
    EXPECT_FALSE(g.object("SeedPack").activeInHierarchy());
    EXPECT_FALSE(g.the<game::playerController>().enabled());
    EXPECT_EQ(wake.phaseNum, 2);
    g.hold("Interact");
    EXPECT_TRUE(g.runUntil([&] { return g.the<game::playerController>().enabled(); }, 30));
}

// The control scheme in the pause's options writes the crow's seeds line; after a skip it still may be changed.
// The seeds line names Interact as the scheme shows it: the on-screen button, gamepad A, or the E key; so do
// the prompts outside the tutorial's table (the get-up prompt, the line's advance prompt, the skip hint, the
// well's and the engine's hints), rewritten as soon as the scheme changes.
TEST(OpeningTexts, TheControlSchemeWritesThePromptsWithItsOwnControls) {
    test::GameRig g{test::Opening::Play, test::tempDir("opening-texts") / "settings.json"};
    g.frame();
    TextLabel& seeds = *g.object("CrowLine2").get<TextLabel>();
    auto textOf = [&](const char* name) {
        Object& o = g.object(name);
        return o.get<TextLabel>() ? o.get<TextLabel>()->text : o.findChild("Text")->get<TextLabel>()->text;
    };
    auto icon = [](int n) { return "<size=140%><sprite=" + std::to_string(n) + "></size>"; };
    struct Case {
        int scheme;
        std::string interact, start;
    };
    // Gamepad A and Start, the E and Return keys, the touch Interact and pause buttons.
    Case cases[] = {{1, icon(12), icon(18)}, {2, icon(5), icon(10)}, {0, icon(19), icon(25)}};
    // All of them on show at once; a hidden one is written when it is shown.
    for (const char* shown : {"GetUpPrompt", "SpeechBox", "AdvancePrompt", "SkipOpeningHint", "HoldToDraw", "HoldToRepair"})
        g.object(shown).setActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        g.the<game::dropdownControls>().dropdown->setValue(c.scheme);
        g.frame();
        EXPECT_EQ(seeds.text, "带上这些种子,<br>捡起" + c.interact + "<br>我在外面等你");
        EXPECT_EQ(textOf("GetUpPrompt"), "起床 " + c.interact);
        EXPECT_EQ(g.object("AdvancePrompt").get<TextLabel>()->text, c.interact);
        EXPECT_EQ(g.object("SkipOpeningHint").get<TextLabel>()->text, "按 " + c.start + " 跳过开场");
        EXPECT_EQ(textOf("HoldToDraw"), "按住" + c.interact + "打水");
        EXPECT_EQ(g.object("HoldToRepair").get<TextLabel>()->text, "按住" + c.interact + "修理引擎");
    }
    // Hidden while the scheme changes, and shown again: written for the scheme at once.
    g.object("HoldToDraw").setActive(false);
    g.the<game::dropdownControls>().dropdown->setValue(2);
    g.frame();
    g.object("HoldToDraw").setActive(true);
    EXPECT_EQ(textOf("HoldToDraw"), "按住" + icon(5) + "打水");
}

} // namespace
