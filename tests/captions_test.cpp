// The danger captions in the real scenes: a warning sound's line shows at the top of the HUD exactly while it
// plays, and not at all when the stored setting "captions" is off; the options' "字幕" toggle stores it, in
// the game's pause menu and in the main menu alike.
#include "engine/input_rig.h"
#include "game_rig.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "presentation/dangerCaptions.h"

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
    void press(Key k) {
        g.engine().input().setKey(engine::Source::Script, k, true);
        g.frame();
        g.engine().input().setKey(engine::Source::Script, k, false);
        g.frame();
    }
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
    press(Key::Up); // a gamepad's way from the back button to the toggle
    ASSERT_EQ(ui::selected(), &g.object("CaptionsToggle"));
    EXPECT_TRUE(g.object("CaptionsToggle").get<Toggle>()->isOn());
    press(Key::Return);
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
