// Continuing a run in the window: a windowed run, its steps as the window measures them, is journaled; played
// again headless, the journal gives the very state the window had at its last frame; and the main menu's 继续,
// pressed by keyboard, mouse, touch or gamepad, brings that run back paused with its pause menu up.
//
// To watch them on a screen: xvfb-run -s "-screen 0 1280x720x24" env LW_WINDOW_DRIVER=x11 ctest --test-dir build
// -R WindowContinue (LW_WINDOW_KEEP=1 keeps the screenshots).
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/journal.h"
#include "engine/sdl/game_window.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "menus/pauseGame.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "scenes/registry.h"
#include "tests/game_rig.h"
#include "tests/harness.h"
#include "tests/window_rig.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lw {
namespace {

namespace fs = std::filesystem;

using test::Steps;

void pushMouseButton(bool down, int x, int y) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = x;
    m.motion.y = y;
    m.motion.windowID = 1;
    SDL_PushEvent(&m);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = 1;
    SDL_PushEvent(&e);
}

constexpr int width = 1280, height = 720;

// A player past the first launch's question, who has seen the opening before.
fs::path returningPlayer() {
    auto settings = test::storedSettings({{"FirstTime", 0}, {"canSkipTutorial1", 1}});
    fs::remove(engine::journalPathFor(settings));
    return settings;
}

engine::sdl::WindowedRun windowed(Steps& steps, bool touch = false) {
    engine::sdl::WindowedRun run;
    run.width = width;
    run.height = height;
    run.seconds = 30; // a cap: the steps end the run
    run.sound = false;
    run.touch = touch;
    run.beforeFrame = [&steps](double) { steps.run(engine::Engine::current()); };
    run.startSeconds = engine::sdl::steadySeconds();
    return run;
}

void silentClips() {
    engine::Audio::current().setAssetFolder(test::tempDir("clips"));
    engine::Audio::current().standInForMissingClips(1);
}

// A windowed run of the game scene: the opening skipped with Return, a walk to the right with D, then the
// system ends the game (the engine goes without a word; the journal is what the last flush left). The state
// at the journal's last frame, and the journal.
struct WindowedRunEnd {
    std::string state;
    fs::path settings;
};

WindowedRunEnd playAndEnd() {
    test::useTestDisplay();
    WindowedRunEnd end{{}, returningPlayer()};
    const fs::path kept = end.settings.string() + ".kept";
    {
        engine::Engine engine({.seed = 21, .settingsFile = end.settings, .journalScene = 1});
        silentClips();
        defineScenes();
        engine.loadNow(1);
        Steps steps;
        steps.then(0.2, [](engine::Engine&) { test::pushKey(SDL_SCANCODE_RETURN, true); });
        steps.then(0.1, [](engine::Engine&) { test::pushKey(SDL_SCANCODE_RETURN, false); });
        steps.then(0.5, [](engine::Engine&) { test::pushKey(SDL_SCANCODE_D, true); });
        steps.then(0.7, [](engine::Engine&) { test::pushKey(SDL_SCANCODE_D, false); });
        steps.then(0.3, [&](engine::Engine& e) {
            // The app goes to the background here, and the system ends it there.
            e.flushJournal();
            end.state = engine::dumpState(e).dump();
            fs::copy_file(engine::journalPathFor(end.settings), kept, fs::copy_options::overwrite_existing);
            e.requestQuit();
        });
        auto run = windowed(steps);
        EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
    }
    fs::rename(kept, engine::journalPathFor(end.settings));
    return end;
}

TEST(WindowContinue, AWindowedRunPlaysAgainHeadlessToTheStateItHad) {
    WindowedRunEnd end = playAndEnd();
    ASSERT_FALSE(end.state.empty());
    auto read = engine::readJournal(engine::journalPathFor(end.settings));
    ASSERT_TRUE(read.journal) << read.error;
    int varied = 0;
    for (auto& f : read.journal->frames) varied += f.step != 1.0 / 60;
    EXPECT_GT(varied, 0) << "the window's steps are measured, not a 60th of a second each";
    engine::Engine engine({.seed = 1, .settingsFile = end.settings, .journalScene = 1});
    silentClips();
    defineScenes();
    ASSERT_TRUE(engine.continueRun(false));
    EXPECT_EQ(engine::dumpState(engine).dump(), end.state);
}

// The main menu after the system ended the run: 继续 selected above 开始游戏; pressed in the way given, the run
// is back, paused, the pause menu up, the player where the run left them.
enum class By { Keyboard, Mouse, Touch, Gamepad };

void continueBy(By by, const char* name) {
    SCOPED_TRACE(name);
    WindowedRunEnd end = playAndEnd();
    const auto where = nlohmann::json::parse(end.state);
    engine::Engine engine({.seed = 2, .settingsFile = end.settings, .journalScene = 1});
    silentClips();
    defineScenes();
    engine.loadNow(0);
    std::string selected;
    float continueY = 0, playY = 0;
    bool paused = false, menuUp = false;
    int device = -1;
    SDL_Joystick* pad = nullptr;
    Vec2 at{};
    Steps steps;
    steps.then(0.2, [&](engine::Engine& e) {
        selected = ui::selected() ? ui::selected()->name() : "";
        Object* cont = e.world().find("ContinueButton");
        Object* play = e.world().find("PlayButton");
        if (!cont || !play) return;
        Rect r = cont->get<RectTransform>()->screenRect();
        at = {r.x + r.width / 2, r.y + r.height / 2}; // from the bottom left, in drawable pixels
        continueY = at.y;
        Rect p = play->get<RectTransform>()->screenRect();
        playY = p.y + p.height / 2;
        if (by == By::Gamepad) {
            SDL_VirtualJoystickDesc d{};
            d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            d.naxes = SDL_CONTROLLER_AXIS_MAX;
            d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            d.name = "Test Pad";
            device = SDL_JoystickAttachVirtualEx(&d);
            pad = SDL_JoystickOpen(device);
        }
    });
    auto press = [&](bool down) {
        switch (by) {
        case By::Keyboard: test::pushKey(SDL_SCANCODE_RETURN, down); break;
        case By::Mouse: pushMouseButton(down, int(at.x), int(float(height) - at.y)); break;
        case By::Touch:
            test::pushFinger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 5, at, {float(width), float(height)});
            break;
        case By::Gamepad: SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down); break;
        }
    };
    steps.then(0.3, [&](engine::Engine&) { press(true); });
    steps.then(0.1, [&](engine::Engine&) { press(false); });
    steps.when([](engine::Engine&) { return scenes::activeIndex() == 1; }, [](engine::Engine&) {});
    steps.then(0.3, [&](engine::Engine& e) {
        auto* pause = dynamic_cast<game::pauseGame*>(e.world().findComponent("pauseGame"));
        paused = pause && pause->isPaused;
        Object* menu = findObject("PauseMenu");
        menuUp = menu && menu->activeInHierarchy();
        const auto now = engine::dumpState(e);
        for (auto& o : now["objects"]) {
            if (o["name"] != "Player") continue;
            for (auto& w : where["objects"]) {
                if (w["name"] == "Player") {
                    EXPECT_EQ(o["position"], w["position"]);
                }
            }
        }
        if (pad) {
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(device);
        }
    });
    auto run = windowed(steps, by == By::Touch);
    fs::path shot = test::tempDir("window-continue") / (std::string(name) + ".png");
    run.screenshot = shot.string();
    EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
    if (std::getenv("LW_WINDOW_KEEP")) std::printf("screenshot: %s\n", shot.c_str());
    ASSERT_EQ(steps.next, steps.steps.size()) << "the run ended before all its steps";
    EXPECT_EQ(selected, "ContinueButton");
    EXPECT_GT(continueY, playY) << "继续 stands above 开始游戏";
    EXPECT_TRUE(paused);
    EXPECT_TRUE(menuUp);
    if (by == By::Gamepad) {
        EXPECT_GE(device, 0) << SDL_GetError();
    }
}

TEST(WindowContinue, TheKeyboardContinuesTheRun) { continueBy(By::Keyboard, "keyboard"); }
TEST(WindowContinue, TheMouseContinuesTheRun) { continueBy(By::Mouse, "mouse"); }
TEST(WindowContinue, TouchContinuesTheRun) { continueBy(By::Touch, "touch"); }
TEST(WindowContinue, AGamepadContinuesTheRun) { continueBy(By::Gamepad, "gamepad"); }

} // namespace
} // namespace lw

namespace lw {
namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game with these arguments, its output thrown away; after `killAfter` seconds (if given) it gets
// SIGKILL. The exit status, or -1 when it was killed.
int runGame(std::vector<std::string> args, double killAfter = -1) {
    std::vector<char*> argv{const_cast<char*>(LW_GAME_EXE)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (killAfter >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(killAfter));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game itself in a window, a script playing the opening and the walk to the pier, killed with SIGKILL at
// random moments; each time the next launch continues it in the window and headless to the same state.
TEST(WindowContinue, AWindowedGameKilledAtRandomContinuesInTheWindowAsHeadless) {
    test::useTestDisplay();
    const fs::path dir = test::tempDir("window-kill");
    const fs::path settings = dir / "settings.json";
    const std::string script = std::string(LW_EXAMPLES_DIR) + "/fishing.txt";
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> when(1.5, 3.5); // past the start-up, inside the first seconds of play
    int continued = 0;
    for (int trial = 0; trial < 2; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        fs::remove(settings);
        fs::remove(engine::journalPathFor(settings));
        runGame({"--scene", "1", "--size", "640x360", "--settings", settings.string(), "--script", script}, when(random));
        if (!fs::exists(engine::journalPathFor(settings))) continue; // killed before the first frame
        const fs::path kept = dir / "kept.journal";
        fs::copy_file(engine::journalPathFor(settings), kept, fs::copy_options::overwrite_existing);
        const fs::path windowed = dir / "windowed.json", headless = dir / "headless.json";
        ASSERT_EQ(runGame({"--continue", "--seconds", "0", "--size", "640x360", "--settings", settings.string(),
                           "--dump-state", windowed.string()}),
                  0);
        fs::copy_file(kept, engine::journalPathFor(settings), fs::copy_options::overwrite_existing);
        ASSERT_EQ(runGame({"--headless", "--continue", "--seconds", "0", "--settings", settings.string(),
                           "--dump-state", headless.string()}),
                  0);
        const std::string a = readAll(windowed), b = readAll(headless);
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "the windowed continue and the headless replay differ";
        ++continued;
    }
    EXPECT_GT(continued, 0);
}

} // namespace
} // namespace lw
