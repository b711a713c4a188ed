// The script player in the real scenes: lines that cannot be played stop it with one message naming the line,
// click presses a UI button as a tap does, call runs a component's published operation, and a pointer click is
// recorded as a click line that replays.
#include "engine/script.h"
#include "engine/inspect.h"
#include "engine/ui.h"
#include "game_rig.h"
#include "core/moneyCount.h"
#include "platform/animation.h"
#include "platform/scenes.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace lw;

namespace {

engine::ScriptPlayer playerFor(const std::string& text) {
    std::istringstream in(text);
    auto parsed = engine::parseScript(in, "s.txt");
    EXPECT_EQ(parsed.error, "");
    return engine::ScriptPlayer("s.txt", std::move(parsed.actions));
}

// Plays the script before each frame, as the executable does, for this many frames or until a line fails.
void play(test::GameRig& g, engine::ScriptPlayer& player, int frames) {
    for (int f = 0; f < frames && player.playDue(g.engine()); ++f) g.frame();
}

TEST(ScriptPlayer, ALineThatCannotBePlayedStopsThePlayerAtThatLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"1 teleport Nowhere", "s.txt:2: no object named Nowhere"},
        {"1 click Nowhere", "s.txt:2: no object named Nowhere"},
        {"1 show Nowhere", "s.txt:2: no object named Nowhere"},
        {"1 click Player", "s.txt:2: Player is not a button"},
        {"1 set noSuchType.count 5", "s.txt:2: no component of type noSuchType"},
        {"1 set moneyCount.nope 5", "s.txt:2: moneyCount has no field nope"},
        {"1 set moneyCount.count abc", "s.txt:2: not a whole number: \"abc\""},
        {"1 set moneyCount.count 99999999999", "s.txt:2: not a whole number: \"99999999999\""},
        {"1 set lightCycle.isNight maybe", "s.txt:2: not true or false: \"maybe\""},
        {"1 set moneyCount.water nan", "s.txt:2: not a number: \"nan\""},
        {"1 set moneyCount.water 1e39", "s.txt:2: not a number: \"1e39\""}, // a double, but not a float
        {"1 call noSuchType.goNight", "s.txt:2: no component of type noSuchType"},
        {"1 call lightCycle.goDawn", "s.txt:2: lightCycle has no operation goDawn"},
        {"1 call lightCycle.isNight", "s.txt:2: lightCycle has no operation isNight"}, // a field is no operation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::GameRig g(1);
        auto player = playerFor(std::string("0.5 set moneyCount.count 7\n") + c.line + "\n1 set moneyCount.count 9\n");
        play(g, player, 120);
        EXPECT_EQ(player.error(), c.error);
        EXPECT_TRUE(player.finished());
        EXPECT_FALSE(player.playDue(g.engine())); // and stays stopped
        EXPECT_EQ(g.the<game::moneyCount>().count, 7); // the line before was played, the one after never
        EXPECT_GE(g.the<game::moneyCount>().water, 0);
    }
}

TEST(ScriptPlayer, ASetOfAValueOnlyShownIsRefusedAndTheValueStays) {
    // Values the dump shows but the component works out itself or never reads back.
    const char* lines[] = {
        "VirtualCamera.follow Nothing", "CameraShake.amplitude 5",  "MeshRenderer.material Other",
        "ParticleSystem.playing true",  "ParticleSystem.particles 3", "Light.spotAngle 10",
        "Animator.normalizedTime 0.5",  "Animator.sprite Other",     "NavAgent.angularSpeed 1",
        "oilBar.empty true",            "volumeManager.sliderValue 0", "fishingSite.faseFishing true",
        "Camera.fieldOfView 30", // the game's virtual camera drives it
    };
    for (std::string_view line : lines) {
        SCOPED_TRACE(line);
        std::string typeDotField(line.substr(0, line.find(' ')));
        std::string type = typeDotField.substr(0, typeDotField.find('.')), field = typeDotField.substr(type.size() + 1);
        test::GameRig g(1);
        Component* c = g.engine().world().findComponent(type);
        ASSERT_NE(c, nullptr);
        nlohmann::json before = engine::fieldsOf(*c)[field];
        auto player = playerFor(engine::exactNumber(g.engine().runClock()) + " set " + std::string(line) + "\n");
        play(g, player, 2);
        EXPECT_EQ(player.error(), "s.txt:1: " + field + " is shown only: setting it changes nothing");
        EXPECT_EQ(engine::fieldsOf(*c)[field], before);
    }
}

TEST(ScriptPlayer, CallRunsAPublishedOperationOfTheFirstComponentOfThatType) {
    test::GameRig g(1);
    // Half a second into play (the rig's skip of the opening has run the clock on).
    auto player = playerFor(engine::exactNumber(g.engine().runClock() + 0.5) + " call lightCycle.goNight\n");
    Animator& sun = *g.object("Sun").get<Animator>();
    play(g, player, 20);
    EXPECT_EQ(player.error(), "");
    EXPECT_FALSE(sun.isInState("sunGoNight"));
    play(g, player, 20);
    EXPECT_EQ(player.error(), "");
    EXPECT_TRUE(sun.isInState("sunGoNight"));
}

TEST(ScriptPlayer, ShowBringsOutACreatureThatWaitsHiddenAndItGoesAboutItsBusiness) {
    test::GameRig g(1);
    Object& wendigo = g.object("Wendigo");
    Vec3 from = wendigo.position();
    // Half a second after the rig is at play.
    auto player = playerFor(std::to_string(g.engine().runClock() + 0.5) + " show Wendigo\n");
    play(g, player, 20);
    EXPECT_FALSE(wendigo.activeSelf());
    play(g, player, 240);
    EXPECT_EQ(player.error(), "");
    EXPECT_TRUE(wendigo.activeSelf());
    EXPECT_GT(distance(wendigo.position(), from), 0.5f); // the deer walks off once it is out
}

TEST(ScriptPlayer, ClickPressesAButtonAsATapDoes) {
    test::GameRig g(0, 1, test::storedSettings({{"FirstTime", 0}})); // past the first-launch question
    auto player = playerFor("0.5 click PlayButton\n");
    play(g, player, 40);
    EXPECT_EQ(player.error(), "");
    EXPECT_EQ(ui::selected(), &g.object("PlayButton"));
    EXPECT_EQ(g.count("Advert requested: StartGame"), 1);
    play(g, player, 150);
    EXPECT_EQ(scenes::activeIndex(), 1);
}

TEST(ScriptPlayer, AClickOnAHiddenOrDisabledButtonDoesNothingAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::function<void(test::GameRig&)> prepare;
    };
    const Case cases[] = {
        {"inactive", [](test::GameRig& g) { g.object("PlayButton").setActive(false); }},
        {"not interactable", [](test::GameRig& g) { g.object("PlayButton").get<Button>()->interactable = false; }},
        {"canvas off", [](test::GameRig& g) {
             for (Object* o = &g.object("PlayButton"); o; o = o->parent())
                 if (auto* c = o->get<Canvas>()) c->setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameRig g(0, 1, test::storedSettings({{"FirstTime", 0}})); // past the first-launch question
        g.frame();
        c.prepare(g);
        Object* selectedBefore = ui::selected();
        auto player = playerFor("0.5 click PlayButton\n");
        play(g, player, 60);
        EXPECT_EQ(player.error(), "");
        EXPECT_EQ(g.count("s.txt:1: PlayButton is hidden or not interactable; the click does nothing"), 1);
        EXPECT_EQ(g.count("Advert requested: StartGame"), 0);
        EXPECT_EQ(ui::selected(), selectedBefore); // the click selected nothing
    }
}

// The frame in which the first log line with the text appeared; -1 when none did.
int frameOf(test::GameRig& g, std::string_view text, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (g.count(text) > 0) return f;
        g.frame();
    }
    return -1;
}

TEST(ScriptPlayer, APointerClickOnAButtonIsRecordedAsAClickAndReplaysInTheSameFrame) {
    auto file = test::tempDir("record") / "rec.txt";
    int clickedAt = -1;
    {
        test::GameRig g(0, 1, test::storedSettings({{"FirstTime", 0}})); // past the first-launch question
        engine::Recorder recorder(g.engine());
        g.engine().input().setRecorder([&](const std::string& a) { recorder.add(a); });
        g.frames(20);
        // Pressed in one frame, let go in the next, as a mouse does.
        engine::ui::pointerMove(g.object("PlayButton").get<RectTransform>()->screenRect().center());
        engine::ui::pointerDown();
        g.frame();
        engine::ui::pointerUp();
        clickedAt = 20 + frameOf(g, "Advert requested: StartGame", 10); // frames 0 to 19, then the press in 20
        ASSERT_TRUE(recorder.write(file, "# one click\n"));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::parseScript(text, "rec.txt");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.actions.size(), 1u) << text.str(); // the click only: no raw pointer input to press it twice
    EXPECT_EQ(parsed.actions[0].verb, "click");
    EXPECT_EQ(parsed.actions[0].name, "PlayButton");

    test::GameRig g(0, 1, test::storedSettings({{"FirstTime", 0}})); // past the first-launch question
    engine::ScriptPlayer player("rec.txt", std::move(parsed.actions));
    int replayedAt = -1;
    for (int f = 0; f < 40 && replayedAt < 0; ++f) {
        ASSERT_TRUE(player.playDue(g.engine()));
        g.frame();
        if (g.count("Advert requested: StartGame") > 0) replayedAt = f;
    }
    EXPECT_EQ(replayedAt, clickedAt);
    EXPECT_EQ(g.count("Advert requested: StartGame"), 1);
}

TEST(ScriptLoad, AMessageShowsEveryByteThatIsNotPrintableUtf8Escaped) {
    struct Case {
        const char* what;
        std::string action, shown;
    };
    const Case cases[] = {
        {"letters of another script", "跳舞", "跳舞"},
        {"a lone byte", "dance\xff", "dance\\xff"},
        {"a byte-order mark inside the line", "dan\xef\xbb\xbf" "ce", "dan\\xef\\xbb\\xbf" "ce"},
        {"an overlong NUL", "a\xc0\x80", "a\\xc0\\x80"},
        {"an encoded surrogate", "a\xed\xa0\x80", "a\\xed\\xa0\\x80"},
        {"past U+10FFFF", "a\xf4\x90\x80\x80", "a\\xf4\\x90\\x80\\x80"},
        {"a sequence cut at the end", "euro\xe2\x82", "euro\\xe2\\x82"},
        {"a control of the second range", "a\xc2\x85", "a\\xc2\\x85"},
        {"a letter that turns the line around", "a\xe2\x80\xae" "b", "a\\xe2\\x80\\xae" "b"},
        // Cut short at whole letters: a run of stray bytes, and a letter that would cross the cut.
        {"many stray bytes", std::string(200, '\x80'), [] {
             std::string s;
             for (int i = 0; i < 80; ++i) s += "\\x80";
             return s + "... (200 bytes)";
         }()},
        {"a letter across the cut", std::string(79, 'a') + "跳", std::string(79, 'a') + "... (82 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in("1 " + c.action + "\n");
        EXPECT_EQ(engine::parseScript(in, "s.txt").error, "s.txt:1: unknown action \"" + c.shown + "\"");
    }
}

TEST(ScriptLoad, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
    std::istringstream in("\xef\xbb\xbf" "1 hold Interact\n2 release Interact\n");
    auto parsed = engine::parseScript(in, "s.txt");
    EXPECT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.actions.size(), 2u);
    EXPECT_EQ(parsed.actions[0].time, 1);
    EXPECT_EQ(parsed.actions[0].name, "Interact");
}

TEST(ScriptLoad, OnlyARegularFileIsAScript) {
    auto dir = test::tempDir("load");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(engine::loadScript(dir / "pipe").error, (dir / "pipe").string() + ": not a regular file");
    EXPECT_EQ(engine::loadScript(dir).error, dir.string() + ": not a regular file");
    EXPECT_EQ(engine::loadScript(dir / "missing.txt").error, (dir / "missing.txt").string() + ": cannot be read");
}

} // namespace
