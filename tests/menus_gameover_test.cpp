// Death and what follows it in the real game scene: the killer's strike seen in the clear, then the game over
// panel fading in with what killed the player, the run's money and time, its buttons locked for a while, the
// death advert; retry loads a fresh run, the menu button the main menu.
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "game_rig.h"
#include "creatures/clown2.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/wendigoController.h"
#include "menus/pauseGame.h"
#include "presentation/killShow.h"
#include "platform/scenes.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

struct GameOverTest : ::testing::Test {
    test::GameRig g;

    // The player stands in the open when the ghoul comes: the way a run ends.
    void dieToTheGhoul() {
        auto& pc = g.the<game::playerController>();
        pc.timeAlive = 3725.9f; // an hour in: the clock is left standing so the label is known
        g.the<game::moneyCount>().count = 37;
        g.the<game::moneyCount>().totalMoney = 120;
        g.putPlayer({-20, 0, -12});
        g.run(1);
        g.object("Ghoul").setActive(true);
        ASSERT_TRUE(g.runUntil([&] { return pc.isDead; }, 10));
    }
    Button& button(std::string_view name) { return *g.object(name).get<Button>(); }
};

TEST_F(GameOverTest, ThePanelShowsTheRunAndUnlocksItsButtonsAfterItsTime) {
    dieToTheGhoul();
    double died = g.now();
    Object& panel = g.object("GameOverPanel");
    EXPECT_TRUE(panel.activeSelf());
    g.frame();
    EXPECT_EQ(g.count("Advert requested: Death"), 1);
    EXPECT_EQ(g.object("MoneyLabel").get<TextLabel>()->text, "157");
    EXPECT_EQ(g.object("TimeLabel").get<TextLabel>()->text, "01:02:05");
    EXPECT_FALSE(button("RetryButton").interactable);
    EXPECT_FALSE(button("GameOverMenuButton").interactable);

    // Clicks do nothing while locked.
    g.submit("RetryButton");
    g.submit("GameOverMenuButton");
    EXPECT_EQ(scenes::activeIndex(), 1);
    EXPECT_TRUE(g.the<game::playerController>().isDead);
    EXPECT_EQ(g.count("Advert requested: Retry"), 0);

    g.run(died + 1.9 - g.now());
    EXPECT_FALSE(button("RetryButton").interactable);
    g.run(0.15);
    EXPECT_TRUE(button("RetryButton").interactable);
    EXPECT_TRUE(button("GameOverMenuButton").interactable);
    EXPECT_EQ(ui::selected(), &g.object("RetryButton"));
    // Pausing is refused once dead.
    g.tap("Start");
    EXPECT_FALSE(g.the<game::pauseGame>().isPaused);
}

// Each killer strikes in the clear: its body lunges and swells over the player while the panel stays
// see-through, and the panel, coming in after it, names the killer.
TEST(GameOverKillers, EachKillIsSeenBeforeThePanelComesInAndThePanelNamesTheKiller) {
    struct Case {
        const char* killer;
        const char* body;
        const char* line;
    };
    const Case cases[] = {
        {"Ghoul", "GhoulSprite", "被食尸鬼抓住了"},
        {"Clownie", "ClownieSprite", "被小丑娃娃抓住了"},
        {"ShadowMonster", "ShadowSprite", "被影子抓住了"},
        {"Wendigo", "WendigoSprite", "被温迪戈抓住了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killer);
        test::GameRig g;
        auto& pc = g.the<game::playerController>();
        Object& player = g.object("Player");
        g.putPlayer({-20, 0, -12});
        Object& killer = g.object(c.killer);
        for (Object* up = &killer; up; up = up->parent()) up->setActive(true);
        if (c.killer == std::string_view("Wendigo")) g.object("WendigoEntity").setActive(true);
        g.run(0.5);
        Object& body = g.object(c.body);
        const float size = std::abs(body.localScale().x);
        const std::string_view k = c.killer;
        // Each kills as its touch does.
        if (k == "Clownie") {
            g.the<game::clown2>().canKill = true;
            g.the<game::clown2>().atClownieRange = true;
        } else if (k == "ShadowMonster") {
            g.the<game::shadowMonsterController>().onTriggerEnter(player);
        } else if (k == "Wendigo") {
            g.the<game::wendigoController>().canKill = true;
            g.the<game::wendigoController>().onTriggerStay(player);
        }
        ASSERT_TRUE(g.runUntil([&] { return pc.isDead; }, 10)); // the ghoul comes for the player
        ASSERT_TRUE(pc.isDead);
        EXPECT_EQ(pc.killedBy, c.killer);

        Object& panel = g.object("GameOverPanel");
        ASSERT_TRUE(g.runUntil([&] { return panel.activeSelf(); }, 0.5));
        const double shown = g.now();
        g.run(0.25);
        EXPECT_EQ(g.the<game::killShow>().striking, c.killer);
        EXPECT_GT(std::abs(body.localScale().x), size * 1.3f) << "it swells as it strikes";
        EXPECT_GT(body.localPosition().y, 0.1f) << "and lunges";
        EXPECT_EQ(panel.get<Image>()->color.a, 0) << "the strike is seen in the clear";
        EXPECT_EQ(g.object("GameOverTitle").get<TextLabel>()->color.a, 0);
        EXPECT_EQ(g.object("KilledByText").get<TextLabel>()->text, c.line);

        g.run(shown + 1.6 - g.now());
        EXPECT_FLOAT_EQ(panel.get<Image>()->color.a, 0.85f) << "the panel is in well before its buttons unlock";
        EXPECT_FLOAT_EQ(g.object("KilledByText").get<TextLabel>()->color.a, 1);
        EXPECT_FALSE(g.object("RetryButton").get<Button>()->interactable);
        EXPECT_NEAR(std::abs(body.localScale().x), size, 0.001f) << "drawn back";
    }
}

TEST_F(GameOverTest, RetryStartsAFreshRun) {
    dieToTheGhoul();
    g.run(2.1);
    g.submit("RetryButton");
    EXPECT_EQ(g.count("Advert requested: Retry"), 1);
    EXPECT_EQ(scenes::activeIndex(), 1);
    EXPECT_LT(g.now(), 0.05);
    auto& pc = g.the<game::playerController>();
    EXPECT_FALSE(pc.isDead);
    EXPECT_EQ(pc.timeAlive, 0);
    EXPECT_FALSE(pc.timeIsRunning);
    EXPECT_EQ(g.the<game::moneyCount>().count, 0);
    EXPECT_FALSE(g.object("Ghoul").activeSelf());
    EXPECT_FALSE(g.object("GameOverPanel").activeSelf());
    g.frame();
    EXPECT_EQ(g.count("Advert requested: Death"), 1); // the new run's panel is hidden: no advert
}

TEST(GameOver, TheMenuButtonGoesToTheMainMenuRunningAndHeard) {
    struct Case {
        const char* from;
        bool paused;
    };
    for (Case c : {Case{"GameOverMenuButton", false}, {"MenuButton", true}}) {
        SCOPED_TRACE(c.from);
        test::GameRig r;
        r.run(0.5);
        if (c.paused) {
            r.tap("Start");
            ASSERT_TRUE(r.the<game::pauseGame>().isPaused);
        } else {
            r.the<game::playerController>().isDead = true;
            r.object("GameOverPanel").setActive(true);
            r.run(2.1);
        }
        r.submit(c.from);
        EXPECT_EQ(r.count("Advert requested: MainMenu"), 1);
        EXPECT_EQ(scenes::activeIndex(), 0);
        EXPECT_EQ(time::timeScale(), 1);
        EXPECT_FALSE(audio::listenerPaused());
        r.run(1);
        EXPECT_GT(r.now(), 0.9); // the menu's clock runs
    }
}

} // namespace
