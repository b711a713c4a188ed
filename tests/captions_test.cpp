// The danger captions in the real scenes: a warning sound's line shows at the top of the screen exactly while
// it plays, a warning without a sound for its time, over every screen that takes input, and not at all when the
// stored setting "captions" is off; the options' "字幕" toggle stores it, in the game's pause menu and in the
// main menu alike. Night falling is told, and so is each candle going out.
#include "engine/input_rig.h"
#include "game_rig.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/settings.h"
#include "core/lightCycle.h"
#include "creatures/candleMonster.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/dangerCaptions.h"
#include "presentation/nightfall.h"

#include <gtest/gtest.h>


using namespace lw;

namespace {

constexpr const char* ghoulComing = "低沉的喘息声逼近";

struct CaptionsTest : ::testing::Test {
    test::GameRig g;
    Object& strip = g.object("DangerCaptions");
    TextLabel& text = *g.object("CaptionText").get<TextLabel>();
    AudioSource& coming = *g.object("MonsterComing").get<AudioSource>();
    AudioSource& sting = *g.object("RunStart").get<AudioSource>(); // the first visit's tension sound

    bool shows(const std::string& line) { return strip.activeSelf() && text.text.find(line) != std::string::npos; }
};

TEST_F(CaptionsTest, AWarningShowsItsLineForAsLongAsItsSoundPlays) {
    g.frame();
    EXPECT_FALSE(strip.activeSelf());
    coming.play();
    g.frames(2);
    EXPECT_TRUE(shows(ghoulComing));
    sting.play(); // the same warning twice is one line
    g.frames(2);
    EXPECT_EQ(text.text, ghoulComing);

    // A held sound holds no caption, whether the source or the whole game is paused.
    coming.pause();
    sting.pause();
    g.frame();
    EXPECT_FALSE(strip.activeSelf());
    coming.unPause();
    sting.unPause();
    audio::setListenerPause(true);
    g.frame();
    EXPECT_FALSE(strip.activeSelf());
    audio::setListenerPause(false);
    g.frame();
    EXPECT_TRUE(shows(ghoulComing));

    // Every clip of the rig is a second long: the line goes with the sound.
    g.run(1.1);
    EXPECT_FALSE(coming.isPlaying());
    EXPECT_FALSE(strip.activeSelf());
    EXPECT_EQ(text.text, "");
}

TEST_F(CaptionsTest, AWarningWithoutASoundHoldsItsTimeAsOneLineAndTheStripGrowsWithItsLines) {
    auto& captions = g.the<game::dangerCaptions>();
    auto& stripRect = *strip.get<RectTransform>();
    g.frame();
    const float oneLine = stripRect.sizeDelta.y;
    captions.show("一根蜡烛熄灭了", 2);
    g.run(1);
    captions.show("一根蜡烛熄灭了", 0.5f); // shown again for less: still one line, held to the longer end
    coming.play();
    g.frames(2);
    EXPECT_EQ(text.text, std::string("一根蜡烛熄灭了<br>") + ghoulComing);
    EXPECT_GT(stripRect.sizeDelta.y, oneLine);
    g.run(0.85);
    EXPECT_TRUE(shows("一根蜡烛熄灭了"));
    g.run(0.2);
    EXPECT_FALSE(shows("一根蜡烛熄灭了"));

    // Its time is game time: the pause holds it.
    captions.show("夜幕降临", 1);
    g.frame();
    g.engine().setTimeScale(0);
    g.frames(120);
    EXPECT_TRUE(shows("夜幕降临"));
    g.engine().setTimeScale(1);
    g.run(1.05);
    EXPECT_FALSE(strip.activeSelf());
}

// A player reading a screen sees the warnings: their canvas lies over every screen that takes input and the
// crow's speech, and under the pause menu and the game over panel, which hold or end the game.
TEST_F(CaptionsTest, TheCaptionsLieOverEveryScreenAndUnderThePauseAndTheGameOverPanel) {
    const int captions = g.object("CaptionCanvas").get<Canvas>()->sortingOrder;
    for (const char* under : {"HUD", "HotbarCanvas", "ShopCanvas", "RecyclerCanvas", "WardrobePanel", "NoteCanvas",
                              "SpeechCanvas", "OpeningTextCanvas"}) {
        SCOPED_TRACE(under);
        EXPECT_LT(g.object(under).get<Canvas>()->sortingOrder, captions);
    }
    for (const char* over : {"PauseCanvas", "GameOverCanvas"}) {
        SCOPED_TRACE(over);
        EXPECT_GT(g.object(over).get<Canvas>()->sortingOrder, captions);
    }
    EXPECT_EQ(strip.parent(), &g.object("CaptionCanvas"));
}

// The night is told as it falls, whether it comes at the end of the sun's day or at once, and the day's end
// warms the sun's light first.
TEST_F(CaptionsTest, NightFallingIsToldAndTheSunsetWarmsTheLight) {
    auto& dusk = g.the<game::nightfall>();
    Animator& sun = *g.object("Sun").get<Animator>();
    Light& sunLight = *g.object("Sun").get<Light>();
    Object& haze = g.object("SunsetHaze");
    g.frame();
    const Color noon = sunLight.color;
    EXPECT_FALSE(haze.activeSelf());

    sun.play("sunGoNight", 440.0f / 476); // half an hour of the sun's sinking before the dark
    g.frames(2);
    EXPECT_LT(sunLight.color.b, noon.b - 0.2f);
    EXPECT_TRUE(haze.activeSelf());
    EXPECT_FALSE(shows("夜幕降临"));
    g.run(31);
    EXPECT_TRUE(shows("夜幕降临"));
    EXPECT_EQ(g.playFrames("dusk_fall").size(), 1u);
    g.run(5.5);
    EXPECT_FALSE(shows("夜幕降临"));
    EXPECT_FALSE(haze.activeSelf()); // full night: the dark alone

    // The dawn, then a night that comes at once, without the sun's day.
    sun.play("sunGoDay");
    g.the<game::lightCycle>().isNight = false;
    g.frames(2);
    EXPECT_FALSE(dusk.fallen);
    g.the<game::lightCycle>().isNight = true;
    g.frames(2);
    EXPECT_TRUE(shows("夜幕降临"));
    EXPECT_EQ(g.playFrames("dusk_fall").size(), 2u);
}

// The candles on the table are out of sight from most of the room: each one going out is told, the last more
// strongly, since the shadow rises with it.
TEST_F(CaptionsTest, EachCandleGoingOutIsToldAndTheLastMoreStrongly) {
    g.takeSeedPack();
    g.putPlayer(g.object("RunStart").position());
    g.frame();
    auto& candles = g.the<game::candleMonster>();
    ASSERT_TRUE(candles.enabled());
    g.putPlayer({0, 0, 0.5f}); // the middle of the room
    g.frame();
    struct Case {
        float timer;
        const char* told;
    };
    for (Case c : {Case{66.2f, "一根蜡烛熄灭了"}, Case{33.2f, "一根蜡烛熄灭了"}, Case{0.2f, "最后一根蜡烛熄灭了"}}) {
        SCOPED_TRACE(c.timer);
        candles.timer = c.timer;
        g.run(0.5);
        EXPECT_TRUE(shows(c.told)) << text.text;
        g.run(4);
        EXPECT_FALSE(shows(c.told)) << text.text;
    }
    EXPECT_TRUE(g.object("ShadowMonster").activeSelf());
}

TEST_F(CaptionsTest, TheClownsMusicIsCaptionedWhileAClownIsOnTheMap) {
    g.object("Clown").setActive(true);
    g.frames(2);
    EXPECT_TRUE(shows("八音盒"));
    g.object("Clown").setActive(false);
    g.frames(2);
    EXPECT_FALSE(strip.activeSelf());
}

// The night's other warnings, each from the source that plays it in the scene.
TEST_F(CaptionsTest, EveryCreaturesWarningHasItsLine) {
    struct Case {
        const char* source;
        const char* line;
    };
    const Case cases[] = {
        {"In", "床下"},                 // the shadow coming out from under the bed
        {"ShadowMonster", "影子"},      // its scream as it strikes
        {"WendigoRoar", "咆哮"},
        {"WendigoChase", "狂奔"},
        {"ScreamerNight", "尖叫"},
        {"ScreamerDay", "尖叫"},
        {"DoorSmashCabin", "门被撞开"},
        {"DoorSmashBoat", "门被撞开"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Object& o = g.object(c.source);
        AudioSource& a = *o.get<AudioSource>();
        if (std::string_view(c.source) == "In") {
            g.object("ShadowSound").get<Animator>()->play("shadowMonsterSoundIn"); // as the candles give out
        } else {
            for (Object* up = &o; up; up = up->parent()) up->setActive(true);
            g.putPlayer(o.position()); // the wood's sounds carry only so far
            a.play();
        }
        g.frames(2);
        EXPECT_TRUE(shows(c.line)) << text.text;
        a.stop();
        g.frames(2);
        EXPECT_FALSE(shows(c.line));
    }
}

TEST(CaptionsSetting, SwitchedOffThereAreNoCaptions) {
    test::GameRig g(1, 1, test::storedSettings({{"captions", 0}})); // switched off in an earlier run
    AudioSource& coming = *g.object("MonsterComing").get<AudioSource>();
    coming.play();
    g.frames(2);
    EXPECT_TRUE(coming.isPlaying());
    EXPECT_FALSE(g.object("DangerCaptions").activeSelf());
}

TEST_F(CaptionsTest, ThePauseMenusToggleSwitchesThemAndStoresTheChoice) {
    g.frame();
    g.tap("Start");
    g.object("OptionsButton").get<Button>()->click();
    g.frames(2);
    ASSERT_EQ(ui::selected(), &g.object("OptionsBackButton"));
    g.tapKey(Key::Up); // a gamepad's way from the back button to the toggle
    ASSERT_EQ(ui::selected(), &g.object("CaptionsToggle"));
    EXPECT_TRUE(g.object("CaptionsToggle").get<Toggle>()->isOn());
    g.tapKey(Key::Return);
    EXPECT_FALSE(g.object("CaptionsToggle").get<Toggle>()->isOn());
    EXPECT_EQ(settings::getInt("captions", 1), 0);
    g.tap("Start");
    coming.play();
    g.frames(2);
    EXPECT_FALSE(strip.activeSelf());
}

TEST(CaptionsSettingTest, TheMainMenusToggleStoresTheChoiceForTheGame) {
    test::GameRig g(0);
    g.frame();
    g.object("OptionsButton").get<Button>()->click();
    g.frames(2);
    g.submit("CaptionsToggle");
    EXPECT_EQ(settings::getInt("captions", 1), 0);
    g.engine().loadNow(1);
    g.frame();
    EXPECT_FALSE(g.the<game::dangerCaptions>().captionsOn);
}

} // namespace
