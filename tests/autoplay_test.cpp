// The autoplayer in the real scenes: the bot's hands on the input rig, game time stepped frame by frame. From
// a first launch's main menu through the opening into play, and a returning player's skip; a rod built from
// gathered sticks and fibres and a catch landed; out of the cabin when its candles die, alive while the shadow
// hunts the room; a death told with the creature that killed.
#include "autoplay/bot.h"
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "creatures/candleMonster.h"
#include "fishing/fishingSite.h"
#include "game_rig.h"
#include "menus/pauseGame.h"
#include "story/wakeUpEvent.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

struct Autoplay {
    test::GameRig g;
    autoplay::Bot bot{g.engine()};

    explicit Autoplay(int scene) : g(scene) {}
    explicit Autoplay(std::filesystem::path settings) : g(test::Opening::Play, std::move(settings)) {}
    void frame() {
        bot.beforeFrame();
        g.frame();
    }
    // Plays until the condition holds, at most this much game time; true when it held.
    template <class F> bool playUntil(F done, double seconds) {
        double until = g.engine().runClock() + seconds;
        while (!done()) {
            if (g.engine().runClock() > until || bot.outcome()) return false;
            frame();
            g.engine().setRunClock(g.engine().runClock() + 1.0 / 60);
        }
        return true;
    }
    bool playing() {
        if (g.engine().activeIndex() != 1) return false;
        auto& player = g.the<game::playerController>();
        Object* pack = g.world().find("SeedPackSprite"); // gone once taken
        return player.enabled() && player.canMove && !(pack && pack->activeInHierarchy());
    }
};

} // namespace

TEST(Autoplay, FromAFirstLaunchThroughTheOpeningIntoPlay) {
    Autoplay a(0);
    ASSERT_TRUE(a.playUntil([&] { return a.playing(); }, 90)) << "stuck at: " << a.bot.goal();
    EXPECT_EQ(a.g.the<game::moneyCount>().numSeeds1, 5); // the seed pack is in hand
    EXPECT_FALSE(a.bot.outcome());
}

// A returning player's run: the skip hint is up, and Start skips the whole opening at once (no prompt is
// answered and the game is not left paused).
TEST(Autoplay, AReturningPlayerSkipsTheOpeningWithStart) {
    Autoplay a(test::storedSettings({{"canSkipTutorial1", 1}}));
    auto& wakeUp = a.g.the<game::wakeUpEvent>();
    ASSERT_TRUE(a.playUntil([&] { return a.playing(); }, 8)) << "stuck at: " << a.bot.goal();
    EXPECT_EQ(wakeUp.phaseNum, 0); // never got up through the prompts
    EXPECT_EQ(wakeUp.canSkipTuto, 0);
    a.playUntil([] { return false; }, 2);
    EXPECT_FALSE(a.g.the<game::pauseGame>().isPaused);
}

TEST(Autoplay, BuildsARodWithGatheredSticksAndFibresAndLandsACatch) {
    Autoplay a(1);
    ASSERT_TRUE(a.playUntil([&] { return a.playing(); }, 60));
    auto& ledger = a.g.the<game::moneyCount>();
    auto& site = a.g.the<game::fishingSite>();
    ledger.numStick = 8; // as a run that gathered them would hold them
    ledger.numFiber = 6;
    ASSERT_TRUE(a.playUntil([&] { return !site.faseCompra; }, 30)) << "stuck at: " << a.bot.goal();
    EXPECT_EQ(ledger.numStick, 0);
    EXPECT_EQ(ledger.numFiber, 0);
    // A bite comes 30 to 50 s after the cast; the catch is out and taken, or the tyre.
    auto landed = [&] {
        return site.smallCatched || site.midCatched || site.bigCatched || site.trophyTrash->activeInHierarchy();
    };
    EXPECT_TRUE(a.playUntil(landed, 90)) << "stuck at: " << a.bot.goal() ;
}

TEST(Autoplay, StepsOutWhenTheCandlesDieAndLivesThroughTheShadow) {
    Autoplay a(1);
    auto& candles = a.g.the<game::candleMonster>();
    ASSERT_TRUE(a.playUntil([&] { return a.playing() && candles.enabled(); }, 60)); // out of the door: the run is on
    a.g.putPlayer(autoplay::Survival::hidingPlace);
    a.g.frames(10);
    ASSERT_TRUE(candles.insideHouse);
    candles.timer = 4; // a few seconds of flame left
    ASSERT_TRUE(a.playUntil([&] { return !candles.insideHouse; }, 10)) << "stuck at: " << a.bot.goal();
    // Out of the door before the shadow hunts, and alive while it hunts the room and after.
    a.playUntil([] { return false; }, 45);
    EXPECT_FALSE(a.bot.outcome()) << "killed by " << a.bot.killedBy();
}

// Caught in the open by a ghoul that comes out right beside the player: the run ends as a death, told with
// the creature's name.
TEST(Autoplay, ADeathEndsTheRunWithTheCreatureThatKilled) {
    Autoplay a(1);
    auto& candles = a.g.the<game::candleMonster>();
    ASSERT_TRUE(a.playUntil([&] { return a.playing() && candles.enabled(); }, 60));
    Object& ghoul = a.g.object("Ghoul");
    ghoul.setPosition(a.g.object("Player").position() + Vec3{0.6f, 0, 0});
    ghoul.setActive(true);
    EXPECT_FALSE(a.playUntil([] { return false; }, 10));
    ASSERT_TRUE(a.bot.outcome());
    EXPECT_EQ(*a.bot.outcome(), autoplay::Outcome::Died);
    EXPECT_EQ(a.bot.killedBy(), "Ghoul");
}
