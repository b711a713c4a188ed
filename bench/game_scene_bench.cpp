// The whole game scene, headless: 300 s of game time from the run start (the cycle, the first ghoul visit and
// the loop after it), frame by frame at 1/60 s. "times_real_time" is how many times faster than the game's own
// clock it runs; the game scene should stay above 600.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input_rig.h"
#include "engine/world.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "scenes/registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

void gameScene300s(benchmark::State& state) {
    auto settings = std::filesystem::temp_directory_path() / "lanternwood-bench-settings.json";
    constexpr double frame = 1.0 / 60;
    constexpr int frames = 300 * 60;
    double seconds = 0;
    for (auto _ : state) {
        lw::engine::Engine engine({.seed = 1, .settingsFile = settings});
        // No sound files are read: every clip is the engine's silence, as in the tests.
        lw::engine::Audio::current().standInForMissingClips(1);
        lw::defineScenes();
        // A returning player, who skips the opening with "Start" and is at play within the second.
        lw::settings::setInt("canSkipTutorial1", 1);
        engine.loadNow(1);
        engine.frame(frame);
        int start = lw::engine::InputRig::buttonIndex("Start");
        engine.input().setButton(lw::engine::Source::Script, start, true);
        engine.frame(frame);
        engine.input().setButton(lw::engine::Source::Script, start, false);
        for (int i = 0; i < 60; ++i) engine.frame(frame);
        // Out of the door into the run start, so the survival clock and the creatures run.
        lw::Object* player = engine.world().find("Player");
        player->get<lw::CharacterMover>()->warp(engine.world().find("RunStart")->position());
        auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) engine.frame(frame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["times_real_time"] = 300.0 * double(state.iterations()) / seconds;
}
BENCHMARK(gameScene300s)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
