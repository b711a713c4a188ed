// Continuing a run from its journal, as the main menu's 继续 does after the system ended the game: a 15-minute
// run of the game scene (54,000 frames) read back and played again headless. "journal_bytes" is the size of
// that journal, "seconds_to_continue" the wall time from the launch's first look at the journal to the run
// being back at its last frame.
//   continue15Minutes: the run as a window plays it, every frame's step measured (about a 60th of a second,
//   never exactly), so every step is in the journal; the player walks about, runs and acts every few seconds.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input_rig.h"
#include "engine/journal.h"
#include "engine/script.h"
#include "platform/settings.h"
#include "scenes/registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using lw::engine::Source;

constexpr int minutes = 15, frames = minutes * 60 * 60;

fs::path settingsFile() { return fs::temp_directory_path() / "lanternwood-journal-bench" / "settings.json"; }

lw::engine::Engine::Options launch() { return {.seed = 11, .settingsFile = settingsFile(), .journalScene = 1}; }

// Plays the 15 minutes with the journal on and leaves the journal of it as the system would: mid-run.
void recordRun() {
    fs::remove_all(settingsFile().parent_path());
    fs::create_directories(settingsFile().parent_path());
    lw::engine::Engine engine(launch());
    lw::engine::Audio::current().standInForMissingClips(1);
    lw::defineScenes();
    lw::settings::setInt("canSkipTutorial1", 1); // a returning player
    lw::settings::setInt("FirstTime", 0);
    lw::settings::save();
    engine.loadNow(1);
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> step(0.0150, 0.0185);
    std::uniform_real_distribution<float> push(-1, 1);
    auto& input = engine.input();
    const int start = lw::engine::InputRig::buttonIndex("Start"), run = lw::engine::InputRig::buttonIndex("Run"),
              interact = lw::engine::InputRig::buttonIndex("Interact");
    for (int f = 0; f < frames; ++f) {
        if (f == 2) input.setButton(Source::Touch, start, true);
        if (f == 4) input.setButton(Source::Touch, start, false);
        if (f == 120) {
            lw::engine::ScriptAction out;
            out.verb = "teleport";
            out.name = "RunStart";
            lw::engine::ScriptPlayer("bench", {out}).playDue(engine);
        }
        if (f > 120 && f % 30 == 0) { // the thumb on the stick moves twice a second
            input.setAxis(Source::Touch, lw::engine::InputRig::axisIndex("Horizontal"), push(random));
            input.setAxis(Source::Touch, lw::engine::InputRig::axisIndex("Vertical"), push(random));
        }
        if (f % 240 == 0) input.setButton(Source::Touch, run, f % 480 == 0);
        if (f % 180 == 0) input.setButton(Source::Touch, interact, true);
        if (f % 180 == 6) input.setButton(Source::Touch, interact, false);
        engine.frame(step(random));
    }
    engine.flushJournal();
    // The engine goes as the system ends a game: the journal stays.
}

void continue15Minutes(benchmark::State& state) {
    recordRun();
    const fs::path journal = lw::engine::journalPathFor(settingsFile());
    const auto bytes = fs::file_size(journal);
    double seconds = 0;
    std::size_t replayed = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        lw::engine::Engine engine(launch());
        lw::engine::Audio::current().standInForMissingClips(1);
        lw::defineScenes();
        if (!engine.continueRun(true)) {
            state.SkipWithError("the journal could not be continued");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        replayed = std::size_t(engine.frameCount());
    }
    state.counters["journal_bytes"] = double(bytes);
    state.counters["frames"] = double(replayed);
    state.counters["seconds_to_continue"] = seconds / double(state.iterations());
}
BENCHMARK(continue15Minutes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
