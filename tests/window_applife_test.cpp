// The game's life as a phone runs it, in the window: the system's application events pushed through SDL's
// queue in the order a phone sends them, the back key, and a GL context lost while in the background.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/sdl/game_window.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "menus/pauseGame.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/registry.h"
#include "tests/game_rig.h"
#include "tests/harness.h"
#include "tests/window_rig.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lw {
namespace {

using test::useTestDisplay;
using test::tapKey;
using test::pushWindowEvent;
using test::Picture;
using test::readPicture;

namespace fs = std::filesystem;

// Steps played in order from the window's beforeFrame hook, at most one a loop; each waits for its condition.
// The hook runs on every turn of the loop, also while the game is held and no frame runs. A few turns after
// the last step the run ends.
class Chain {
public:
    using Step = std::function<void(engine::Engine&)>;
    // After this many seconds of the run clock since the step before.
    void then(double seconds, Step what) {
        add([this, seconds](engine::Engine& e) { return e.runClock() >= last_ + seconds; }, std::move(what));
    }
    void when(std::function<bool(engine::Engine&)> ready, Step what) { add(std::move(ready), std::move(what)); }
    // After this many turns of the loop since the step before, whether frames run or not.
    void afterTurns(int turns, Step what) {
        add([this, turns](engine::Engine&) { return turnsSince_ >= turns; }, std::move(what));
    }
    bool finished() const { return next_ == steps_.size(); }
    void turn(engine::Engine& e) {
        ++turnsSince_;
        if (next_ < steps_.size()) {
            if (!steps_[next_].first(e)) return;
            last_ = e.runClock();
            turnsSince_ = 0;
            steps_[next_++].second(e);
        } else if (turnsSince_ > 10) {
            e.requestQuit();
        }
    }

private:
    void add(std::function<bool(engine::Engine&)> ready, Step what) { steps_.emplace_back(std::move(ready), std::move(what)); }
    std::vector<std::pair<std::function<bool(engine::Engine&)>, Step>> steps_;
    std::size_t next_ = 0;
    double last_ = 0;
    int turnsSince_ = 0;
};

// The game's own scenes in a window from the main menu, with sound on the null device, for a returning
// player (past the control-scheme question; "Start" skips the opening). `after` looks at the engine once the
// window has closed, before the engine ends (and saves on its own).
struct GameRun {
    std::string screenshot = {};
    std::function<void(engine::Engine&)> after = nullptr;
};

void playTheGame(Chain& chain, const GameRun& how = {}) {
    useTestDisplay();
    engine::Engine engine({.seed = 3, .settingsFile = test::storedSettings({{"FirstTime", 0}, {"canSkipTutorial1", 1}})});
    defineScenes();
    engine.loadNow(0);
    engine::sdl::WindowedRun run;
    run.width = 1280;
    run.height = 720;
    run.seconds = 40;
    run.screenshot = how.screenshot;
    run.beforeFrame = [&](double) { chain.turn(engine); };
    run.startSeconds = engine::sdl::steadySeconds();
    EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
    EXPECT_TRUE(chain.finished()) << "the run ended before all its steps";
    if (how.after) how.after(engine);
}

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// A phone going to the background and coming back, as SDL hands the system's news to the game.
void pushToBackground() {
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_APP_WILLENTERBACKGROUND);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_APP_DIDENTERBACKGROUND);
}
void pushToForeground() {
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
}

game::pauseGame& thePause(engine::Engine& e) { return *dynamic_cast<game::pauseGame*>(e.world().findComponent("pauseGame")); }
bool inGame(engine::Engine& e) { return scenes::activeIndex() == 1 && e.world().gameTime() >= 1; }
bool playing(engine::Engine& e) { return scenes::activeIndex() == 1 && thePause(e).enabled(); }
std::string selectedName() { return ui::selected() ? ui::selected()->name() : ""; }
bool shown(const char* name) {
    Object* o = findObject(name);
    return o && o->activeInHierarchy();
}

// From the main menu into play: Return on "Play", Return again skips the opening.
void intoPlay(Chain& c) {
    c.then(0.3, [](engine::Engine&) { tapKey(SDL_SCANCODE_RETURN); });
    c.when(inGame, [](engine::Engine&) { tapKey(SDL_SCANCODE_RETURN); });
}

// What the settings file on disk holds now.
engine::SettingsStore onDisk(engine::Engine& e) { return engine::SettingsStore(e.settings().file(), {}); }

int linesSaying(engine::Engine& e, std::string_view text) {
    int n = 0;
    for (const std::string& line : e.log().lines()) n += line.find(text) != std::string::npos;
    return n;
}

TEST(WindowAppLife, TheBackgroundPausesAndSavesAtOnceAndTheGameComesBackPausedUntilThePlayerResumes) {
    Chain c;
    struct Look {
        bool paused = false, menuUp = false, listenerPaused = false, deviceOpen = false;
        long long frames = 0;
        float timeScale = -1;
    };
    auto look = [](engine::Engine& e) {
        return Look{thePause(e).isPaused, thePause(e).pauseMenu->activeInHierarchy(),
                    engine::Audio::current().listenerPaused(), engine::Audio::current().deviceOpen(), e.frameCount(),
                    float(time::timeScale())};
    };
    Look playingNow, away, focusWhileAway, back, resumed;
    float volumeOnDisk = -1;
    intoPlay(c);
    c.when(playing, [&](engine::Engine& e) {
        playingNow = look(e);
        settings::setFloat("volumeAudio", 0.25f); // a change not saved yet
        pushToBackground();
    });
    c.afterTurns(4, [&](engine::Engine& e) {
        away = look(e);
        volumeOnDisk = onDisk(e).getFloat("volumeAudio", -1);
        // A phone in split-screen may give the window focus while the app is still in the background.
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    c.afterTurns(4, [&](engine::Engine& e) {
        focusWhileAway = look(e);
        pushToForeground();
    });
    c.then(0.3, [&](engine::Engine& e) {
        back = look(e);
        tapKey(SDL_SCANCODE_RETURN); // on "Resume"
    });
    c.then(0.3, [&](engine::Engine& e) { resumed = look(e); });
    playTheGame(c);

    EXPECT_FALSE(playingNow.paused);
    EXPECT_TRUE(playingNow.deviceOpen) << "the null sound device is open while playing";
    EXPECT_EQ(volumeOnDisk, 0.25f) << "the settings are on disk as the game goes to the background";
    EXPECT_TRUE(away.paused && away.menuUp) << "the game pauses as it goes, with the pause menu up";
    EXPECT_TRUE(away.listenerPaused);
    EXPECT_FALSE(away.deviceOpen) << "the sound device is let go in the background";
    EXPECT_EQ(away.frames, playingNow.frames) << "no frame runs in the background";
    EXPECT_EQ(focusWhileAway.frames, away.frames) << "focus alone does not bring the game back";
    EXPECT_FALSE(focusWhileAway.deviceOpen);
    EXPECT_GT(back.frames, focusWhileAway.frames) << "frames run again in the foreground";
    EXPECT_TRUE(back.paused && back.menuUp) << "the game comes back paused";
    EXPECT_EQ(back.timeScale, 0);
    EXPECT_TRUE(back.deviceOpen);
    EXPECT_TRUE(back.listenerPaused) << "the game's sound stays off until the player resumes";
    EXPECT_FALSE(resumed.paused);
    EXPECT_FALSE(resumed.listenerPaused) << "resuming brings the sound back";
    EXPECT_EQ(resumed.timeScale, 1);
}

TEST(WindowAppLife, LowMemorySavesAndLetsGoOfTheSoundClipsAndTerminatingSavesBeforeTheEnd) {
    Chain c;
    std::shared_ptr<const engine::ClipData> before, again, after;
    std::string totalMoneyOnDisk, totalTimeOnDisk;
    bool quitOnLowMemory = true;
    c.then(0.3, [&](engine::Engine&) {
        before = engine::Audio::current().clip("ui_click");
        again = engine::Audio::current().clip("ui_click");
        settings::setString("totalMoney", "17");
        push(SDL_APP_LOWMEMORY);
    });
    c.afterTurns(2, [&](engine::Engine& e) {
        quitOnLowMemory = e.quitRequested();
        totalMoneyOnDisk = onDisk(e).getString("totalMoney", "");
        after = engine::Audio::current().clip("ui_click");
        settings::setString("totalTime", "00:00:09");
        push(SDL_APP_TERMINATING);
    });
    playTheGame(c, {.after = [&](engine::Engine& e) { totalTimeOnDisk = onDisk(e).getString("totalTime", ""); }});
    ASSERT_TRUE(before && again && after) << "the clip is found";
    EXPECT_EQ(before, again) << "a clip is read once while memory lasts";
    EXPECT_NE(before, after) << "low memory lets go of the clips; the next play reads its clip again";
    EXPECT_FALSE(quitOnLowMemory) << "the game plays on";
    EXPECT_EQ(totalMoneyOnDisk, "17");
    EXPECT_EQ(totalTimeOnDisk, "00:00:09") << "saved as the system ends the app, before the engine ends";
}

TEST(WindowAppLife, ThePhonesBackKeyClosesPanelsPausesInPlayAndDoesNothingOnTheMainMenu) {
    Chain c;
    std::string trapped, firstSelected, selectedAfterBack, selectedAfterOptions, afterOptionsClosed;
    int sceneAfterBack = -1;
    bool panelAfterBack = true, quitAfterBack = true, optionsOpen = false, optionsClosed = false, paused = false,
         optionsInPause = false, pausedAfterOptions = false, resumed = false;
    c.then(0.3, [&](engine::Engine&) {
        const char* hint = SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON);
        trapped = hint ? hint : "";
        firstSelected = selectedName();
        tapKey(SDL_SCANCODE_AC_BACK);
    });
    c.then(0.3, [&](engine::Engine& e) {
        sceneAfterBack = scenes::activeIndex();
        selectedAfterBack = selectedName();
        panelAfterBack = shown("WipeQuestion") || shown("OptionsBackButton");
        quitAfterBack = e.quitRequested();
        tapKey(SDL_SCANCODE_DOWN); // "Options"
        tapKey(SDL_SCANCODE_RETURN);
    });
    c.then(0.5, [&](engine::Engine&) {
        optionsOpen = shown("OptionsBackButton");
        tapKey(SDL_SCANCODE_AC_BACK);
    });
    c.then(0.5, [&](engine::Engine&) {
        optionsClosed = !shown("OptionsBackButton");
        selectedAfterOptions = selectedName();
    });
    intoPlay(c);
    c.when(playing, [](engine::Engine&) { tapKey(SDL_SCANCODE_AC_BACK); });
    c.then(0.3, [&](engine::Engine& e) {
        paused = thePause(e).isPaused && thePause(e).pauseMenu->activeInHierarchy();
        tapKey(SDL_SCANCODE_DOWN); // "Options"
        tapKey(SDL_SCANCODE_RETURN);
    });
    c.then(0.3, [&](engine::Engine&) {
        optionsInPause = shown("OptionsBackButton");
        tapKey(SDL_SCANCODE_AC_BACK);
    });
    c.then(0.3, [&](engine::Engine& e) {
        pausedAfterOptions = thePause(e).isPaused && !shown("OptionsBackButton");
        afterOptionsClosed = selectedName();
        tapKey(SDL_SCANCODE_AC_BACK);
    });
    c.then(0.3, [&](engine::Engine& e) { resumed = !thePause(e).isPaused && time::timeScale() == 1; });
    playTheGame(c);

    EXPECT_EQ(trapped, "1") << "the back key is the game's, not the system's";
    EXPECT_EQ(firstSelected, "PlayButton");
    EXPECT_EQ(sceneAfterBack, 0);
    EXPECT_EQ(selectedAfterBack, "PlayButton");
    EXPECT_FALSE(panelAfterBack) << "back on the main menu asks nothing";
    EXPECT_FALSE(quitAfterBack);
    EXPECT_TRUE(optionsOpen);
    EXPECT_TRUE(optionsClosed) << "back closes the main menu's options";
    EXPECT_EQ(selectedAfterOptions, "PlayButton");
    EXPECT_TRUE(paused) << "back in play opens the pause menu";
    EXPECT_TRUE(optionsInPause);
    EXPECT_TRUE(pausedAfterOptions) << "back closes the options alone";
    EXPECT_EQ(afterOptionsClosed, "ResumeButton");
    EXPECT_TRUE(resumed) << "back closes the pause menu";
}

// The main menu's picture after a trip to the background, with the context kept or lost on the way.
Picture menuAfterBackground(bool loseContext, SDL_GLContext& made, SDL_GLContext& current, int& rebuilds) {
    Chain c;
    c.then(0.5, [](engine::Engine&) { pushToBackground(); });
    c.afterTurns(3, [&](engine::Engine&) {
        if (loseContext) {
            // As a phone does when it lost the context: SDL makes a new one current, and says so after the
            // events of the return.
            SDL_GLContext lost = SDL_GL_GetCurrentContext();
            made = SDL_GL_CreateContext(SDL_GL_GetCurrentWindow());
            SDL_GL_DeleteContext(lost);
        }
        pushToForeground();
        if (loseContext) push(SDL_RENDER_DEVICE_RESET);
    });
    c.then(0.5, [&](engine::Engine&) { current = SDL_GL_GetCurrentContext(); });
    fs::path shot = test::tempDir("applife") / (loseContext ? "lost.png" : "kept.png");
    playTheGame(c, {.screenshot = shot.string(),
                    .after = [&](engine::Engine& e) { rebuilds = linesSaying(e, "The GL context was lost"); }});
    return readPicture(shot);
}

TEST(WindowAppLife, AContextLostInTheBackgroundIsMadeAgainOnceOnReturnAndDrawsAsBefore) {
    SDL_GLContext made = nullptr, current = nullptr, unused = nullptr;
    int rebuilds = -1, rebuildsKept = -1;
    Picture kept = menuAfterBackground(false, unused, current, rebuildsKept);
    Picture lost = menuAfterBackground(true, made, current, rebuilds);
    EXPECT_EQ(rebuildsKept, 0) << "a context that lived through the background is kept";
    ASSERT_NE(made, nullptr) << SDL_GetError();
    EXPECT_EQ(rebuilds, 1) << "one rebuild for one loss";
    EXPECT_EQ(current, made) << "the context the system made is the game's";
    ASSERT_TRUE(kept.ok() && lost.ok());
    EXPECT_GT(lost.colourCount(), 100u) << "the menu is drawn, its art and text with it";
    EXPECT_LT(lost.distance(kept), 3) << "and looks as it does when the context lived";
}

} // namespace
} // namespace lw
