// The whole game scene, headless, frame by frame at 1/60 s. "frames_per_second" is frames of wall time,
// "times_real_time" how many times faster than the game's own clock it runs.
//   gameScene300s: 300 s of game time from the run start (the cycle, the first ghoul visit and the loop after it).
//   gameSceneNight: night with every creature out, set up by bench/night_creatures.txt (the script the window's
//   --bench plays too); its first 20 s are played unmeasured, then 120 s of the night are measured; the
//   slowest frame and the last navigation rebuild are told too.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input_rig.h"
#include "engine/navigation.h"
#include "engine/script.h"
#include "engine/world.h"
#include "platform/physics.h"
#include "platform/settings.h"
#include "scenes/registry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

constexpr double frame = 1.0 / 60;

std::filesystem::path settingsFile() {
    return std::filesystem::temp_directory_path() / "lanternwood-bench-settings.json";
}

// A game scene as the executable starts it with --scene 1.
void startGameScene(lw::engine::Engine& engine) {
    // No sound files are read: every clip is the engine's silence, as in the tests (decoding the clips a
    // scene plays, about 150 ms for all of them, is not the game's frame).
    lw::engine::Audio::current().setAssetFolder(std::filesystem::temp_directory_path() / "lanternwood-bench-no-sounds");
    lw::engine::Audio::current().standInForMissingClips(1);
    lw::defineScenes();
    engine.loadNow(1);
}

double secondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void gameScene300s(benchmark::State& state) {
    constexpr int frames = 300 * 60;
    double seconds = 0;
    for (auto _ : state) {
        lw::engine::Engine engine({.seed = 1, .settingsFile = settingsFile()});
        // A returning player, who skips the opening with "Start" and is at play within the second.
        lw::settings::setInt("canSkipTutorial1", 1);
        startGameScene(engine);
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
        seconds += secondsSince(started);
    }
    state.counters["frames_per_second"] = double(frames) * double(state.iterations()) / seconds;
    state.counters["times_real_time"] = 300.0 * double(state.iterations()) / seconds;
}
BENCHMARK(gameScene300s)->Unit(benchmark::kMillisecond)->Iterations(3);

void gameSceneNight(benchmark::State& state) {
    constexpr int setUpFrames = 20 * 60, frames = 120 * 60;
    auto script = lw::engine::loadScript(std::filesystem::path(LW_BENCH_DIR) / "night_creatures.txt");
    if (!script.error.empty()) {
        state.SkipWithError(script.error.c_str());
        return;
    }
    double seconds = 0, worst = 0, rebuild = 0;
    for (auto _ : state) {
        lw::engine::Engine engine({.seed = 1, .settingsFile = settingsFile()});
        startGameScene(engine);
        lw::engine::ScriptPlayer player("night_creatures.txt", script.actions);
        long long played = 0;
        auto step = [&] {
            auto at = std::chrono::steady_clock::now();
            engine.frame(frame);
            if (played > 0) worst = std::max(worst, secondsSince(at));
            engine.setRunClock(double(++played) / 60);
        };
        for (int i = 0; i < setUpFrames; ++i) {
            if (!player.playDue(engine)) break;
            step();
            // In a window the night comes seconds after the load, long after the navigation meshes of the
            // doors open are made ahead; here it comes within milliseconds, so they are waited for.
            if (i == 0) engine.world().facility<lw::engine::Navigation>().waitForMeshesAhead();
        }
        if (!player.error().empty()) {
            state.SkipWithError(player.error().c_str());
            return;
        }
        auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) step();
        seconds += secondsSince(started);
        rebuild = std::max(rebuild, engine.world().facility<lw::engine::Navigation>().buildInfo().milliseconds);
    }
    state.counters["frames_per_second"] = double(frames) * double(state.iterations()) / seconds;
    state.counters["times_real_time"] = 120.0 * double(state.iterations()) / seconds;
    // The slowest frame after the first, set-up included (the frame the killer clownie turns rebuilds the
    // navigation mesh), and that rebuild.
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["navigation_rebuild_ms"] = rebuild;
}
BENCHMARK(gameSceneNight)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
