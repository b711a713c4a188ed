#pragma once
// The engine's one context: clock, input, settings, log, random numbers, scene registry and the active
// scene's world. Exactly one Engine exists at a time; platform/ calls reach it through Engine::current().
#include "engine/input_rig.h"
#include "engine/journal.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "platform/screen.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace lw::engine {

class World;
class Audio;
class Display;

class Engine {
public:
    struct Options {
        std::uint64_t seed = 0;
        std::filesystem::path settingsFile; // empty: SettingsStore::defaultPath()
        bool logToStderr = false;
        // The display's modes, in its own order, for a run without a window (a window reports its own);
        // empty: 1280 x 720 at 60 Hz. The display starts in 1280 x 720 at 60 Hz, windowed, either way.
        std::vector<ScreenMode> displayModes{};
        // The scene whose runs are journaled beside the settings file, so that the next launch can continue a
        // run the system ended; -1: none (tests and tools).
        int journalScene = -1;
    };
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // Scenes.
    struct SceneDef {
        int index;
        std::string name;
        std::function<void()> setUp;
    };
    void defineScene(int index, std::string name, std::function<void()> setUp);
    const std::vector<SceneDef>& sceneDefs() const { return scenes_; }
    // Asks for a load at the end of this frame (between frames: at the start of the next). False for an
    // unknown scene.
    bool requestLoad(int index);
    bool requestLoad(std::string_view name);
    // Loads now; only between frames.
    void loadNow(int index);
    int activeIndex() const { return activeIndex_; }
    const std::string& activeName() const;

    // Runs one frame of realSeconds of wall time (headless runs pass 1/60).
    void frame(double realSeconds);

    World& world() { return *world_; }
    InputRig& input() { return input_; }
    SettingsStore& settings() { return *settings_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Random& effectsRandom() { return effectsRandom_; } // the look and sound's own stream (platform/time.h)
    Audio& audio() { return *audio_; }       // lives across scene loads
    Display& display() { return *display_; } // screen mode and pointer; lives across scene loads

    // Clock.
    double runClock() const { return runClock_; }          // unscaled seconds since the start, across scenes
    void setRunClock(double seconds) { runClock_ = seconds; } // headless runs keep it exact: frames / 60
    // The run clock when this frame began (between frames: the run clock), where a script plays its lines.
    double frameStartClock() const { return inFrame_ ? frameStartClock_ : runClock_; }
    double lastFrameStartClock() const { return frameStartClock_; } // of the frame run last
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    long long frameCount() const { return frameCount_; }
    bool inFrame() const { return inFrame_; }

    // Application.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // A class's name as written in the game's code, without namespaces ("moneyCount"); worked out once per class.
    const std::string& typeName(const std::type_info& type);

    // The run's journal. canContinue: a journal of an unfinished run, made by this build, is there (checked
    // once; one that cannot be continued is kept aside, with one log line). continueRun plays it again
    // without drawing, sound or settings saves, to its last frame, and goes on from there, journaling; with
    // pause, the game's pause menu comes up. Only between frames; false when there is nothing to continue.
    // requestContinue does it at the end of this frame (between frames: at the start of the next).
    bool canContinue();
    bool continueRun(bool pause);
    void requestContinue() { continueRequested_ = true; }
    void flushJournal(); // what the journal holds goes to the file now (the app goes to the background)
    std::filesystem::path journalFile() const;
    bool replaying() const { return replaying_; }
    // The game scene's pause menu could open now as the player's own pause would: the pause component is there
    // and enabled, not paused already, and no state that refuses a pause holds (a shop just open, the wardrobe
    // or the recycler open, the player dead).
    bool pauseAllowed();

    // Called after every scene load (the engine's facilities hook in here).
    void onSceneLoaded(std::function<void()> hook) { sceneHooks_.push_back(std::move(hook)); }

private:
    void journalSceneLoad(int index);
    void playEvent(const JournalEvent& event);
    static Engine* current_;
    std::uint64_t seed_;
    int journalScene_;
    std::unique_ptr<JournalWriter> journal_;
    std::optional<Journal> continuable_;
    bool journalChecked_ = false, replaying_ = false, continueRequested_ = false;
    double lastFlush_ = 0;
    Log log_;
    Random random_;
    Random effectsRandom_;
    InputRig input_;
    std::unique_ptr<SettingsStore> settings_;
    std::vector<SceneDef> scenes_;
    std::vector<std::function<void()>> sceneHooks_;
    std::unordered_map<const std::type_info*, std::string> typeNames_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<World> world_;
    int activeIndex_ = -1;
    std::optional<int> pendingLoad_;
    double runClock_ = 0, frameStartClock_ = 0;
    float timeScale_ = 1, deltaTime_ = 0, unscaledDeltaTime_ = 0;
    long long frameCount_ = 0;
    bool inFrame_ = false;
    bool quit_ = false;
};

} // namespace lw::engine
