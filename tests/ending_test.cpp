// The ending in the real scenes: boarding the boat stores the run's totals, shuts the door, fades the picture
// and the sound and opens the final cinematic 3.85 s later; the cinematic shows the totals once, brings the
// sound back, shows its panel and pointer, and its button returns to the main menu. A death and a boarding
// never both happen.
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "escape/endGame.h"
#include "escape/finalCinematicEvents.h"
#include "game_rig.h"
#include "platform/audio.h"
#include "platform/scenes.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lw;

namespace {

// Runs until the scene of that index is loaded; gives back the game time of the last frame before it.
double timeOfLoad(test::GameRig& g, int index) {
    double before = g.now();
    EXPECT_TRUE(g.runUntil([&] {
        if (scenes::activeIndex() == index) return true;
        before = g.now();
        return false;
    }, 5));
    return before;
}

struct BoardingTest : ::testing::Test {
    test::GameRig g;
    game::playerController& pc = g.the<game::playerController>();

    void SetUp() override {
        audio::setListenerVolume(1);
        g.run(0.5);
    }
    // Into the cabin past the open door (the engine's last repair is the boat test's business).
    void board() {
        g.object("BoatDoorway").setActive(false);
        g.putPlayer(g.object("EscapeTrigger").position() - Vec3{0, 1, 0});
        ASSERT_TRUE(g.runUntil([&] { return pc.survived; }, 0.1));
    }
    TextLabel& text(const char* name) { return *g.object(name).get<TextLabel>(); }
};

TEST_F(BoardingTest, BoardingStoresTheTotalsAndOpensTheCinematicAfterTheFade) {
    pc.timeAlive = 3725;
    g.the<game::moneyCount>().count = 40;
    board();
    double at = g.now();
    EXPECT_TRUE(pc.survived);
    EXPECT_EQ(settings::getString("totalTime"), "01:02:05");
    EXPECT_FALSE(settings::getString("totalMoney").empty());
    EXPECT_EQ(settings::getString("totalMoney"), text("MoneyLabel").text);
    EXPECT_TRUE(g.object("BoatDoorway").activeSelf());
    EXPECT_TRUE(g.object("EscapeBlack").activeSelf());
    Image& black = *g.object("EscapeBlack").get<Image>();
    EXPECT_FLOAT_EQ(black.color.a, 0);
    g.frame();
    EXPECT_TRUE(g.object("BoatDoor").get<Animator>()->isInState("boatCloseDoor"));

    g.run(1.2);
    EXPECT_FLOAT_EQ(black.color.a, 0);
    ASSERT_TRUE(g.runUntil([&] { return black.color.a >= 1; }, 3));
    EXPECT_NEAR(g.now() - at, 3.75, 0.03);
    EXPECT_FLOAT_EQ(audio::listenerVolume(), 0); // the sound went before the picture
    EXPECT_NEAR(timeOfLoad(g, 2) - at, 3.85, 0.03);
}

// The volume falls by 0.2 a step: from 0.5 in three steps, from full volume practically gone in five.
TEST(Boarding, TheSoundFadesInStepsOfAFifth) {
    struct Case {
        float from;
        std::vector<float> steps;
    };
    for (const Case& c : {Case{0.5f, {0.3f, 0.1f, 0}}, Case{1, {0.8f, 0.6f, 0.4f, 0.2f, 0, 0}}}) {
        SCOPED_TRACE(c.from);
        test::GameRig g;
        g.run(0.5);
        audio::setListenerVolume(c.from);
        g.object("BoatDoorway").setActive(false);
        g.putPlayer(g.object("EscapeTrigger").position() - Vec3{0, 1, 0});
        std::vector<float> seen;
        float last = c.from;
        g.runUntil([&] {
            float v = audio::listenerVolume();
            if (v != last) seen.push_back(v);
            last = v;
            return scenes::activeIndex() == 2;
        }, 5);
        // From full volume the fifth step leaves a trace above nothing, so a sixth follows.
        ASSERT_EQ(seen.size(), c.steps.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.steps[i], 1e-5);
    }
}

// Once the player is aboard the ghoul no longer kills: the game over and the survived panel never both show.
TEST_F(BoardingTest, ADeathAndABoardingNeverBothHappen) {
    board();
    Object& ghoul = g.object("Ghoul");
    ghoul.setActive(true);
    g.frame();
    g.putPlayer(ghoul.position());
    g.run(0.5);
    EXPECT_FALSE(pc.isDead);
    EXPECT_FALSE(g.object("GameOverPanel").activeSelf());
    ASSERT_TRUE(g.runUntil([] { return scenes::activeIndex() == 2; }, 4));
}

TEST_F(BoardingTest, ACaughtPlayerIsNotTakenAboard) {
    pc.isDead = true;
    g.object("BoatDoorway").setActive(false);
    g.putPlayer(g.object("EscapeTrigger").position() - Vec3{0, 1, 0});
    g.run(4.5);
    EXPECT_EQ(scenes::activeIndex(), 1);
    EXPECT_FALSE(pc.survived);
    EXPECT_FALSE(settings::hasKey("totalMoney"));
    EXPECT_FALSE(g.object("EscapeBlack").activeSelf());
}

struct CinematicTest : ::testing::Test {
    TextLabel& text(test::GameRig& g, const char* name) { return *g.object(name).get<TextLabel>(); }
};

TEST_F(CinematicTest, ShowsTheStoredTotalsOnceAndDeletesThem) {
    struct Case {
        const char* name;
        bool stored;
    };
    for (Case c : {Case{"after an escape", true}, Case{"without one", false}}) {
        SCOPED_TRACE(c.name);
        test::GameRig g(0);
        if (c.stored) {
            settings::setString("totalMoney", "135");
            settings::setString("totalTime", "00:14:09");
        }
        g.engine().loadNow(2);
        g.frame();
        EXPECT_EQ(text(g, "TotalMoney").text, c.stored ? "135" : "");
        EXPECT_EQ(text(g, "SurvivedTime").text, c.stored ? "00:14:09" : "");
        EXPECT_FALSE(settings::hasKey("totalMoney"));
        EXPECT_FALSE(settings::hasKey("totalTime"));
    }
}

TEST_F(CinematicTest, ThePanelAndPointerComeInTurnAndTheButtonReturnsToTheMenu) {
    test::GameRig g(0);
    settings::setFloat("volumeAudio", 0.7f);
    audio::setListenerVolume(0); // as the escape's fade left it
    screen::showPointer(false);
    g.engine().loadNow(2);
    g.frame();
    EXPECT_FLOAT_EQ(audio::listenerVolume(), 0.7f);
    Object& panel = g.object("SurvivedPanel");
    EXPECT_FALSE(panel.activeSelf());
    ASSERT_TRUE(g.runUntil([&] { return panel.activeSelf(); }, 6));
    EXPECT_NEAR(g.now(), 5, 0.02);
    EXPECT_EQ(ui::selected(), &g.object("BackToMenuButton"));
    ASSERT_TRUE(g.runUntil([] { return screen::pointerVisible(); }, 5));
    EXPECT_NEAR(g.now(), 9, 0.02);

    // Return on the selected button, as the keyboard and the gamepad press it: the press lands in the first
    // frame of the two.
    double pressed = g.now() + 1.0 / 60;
    g.submit("BackToMenuButton");
    EXPECT_TRUE(g.object("LeaveBlack").activeSelf());
    EXPECT_EQ(g.object("SurvivedPanel").get<Animator>()->stateName(), "menuOut");
    EXPECT_NEAR(timeOfLoad(g, 0) - pressed, 2.3, 0.03);
    EXPECT_FLOAT_EQ(audio::listenerVolume(), 0.7f);
    EXPECT_FLOAT_EQ(settings::getFloat("volumeAudio", 1), 0.7f);
}

} // namespace
