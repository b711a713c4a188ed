#pragma once
// A headless engine with one scene built from a lambda, stepped frame by frame at 1/60 s.
#include "engine/engine.h"
#include "engine/world.h"
#include "platform/audio.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace lw::test {

// A fresh folder for one test's files.
inline std::filesystem::path tempDir(const std::string& name) {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("LW_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
               ("lw-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A sound source on a new object, waiting to be played (not on awake).
inline AudioSource& audioSource(const std::string& name, const std::string& clip, bool loop = false) {
    auto& s = createObject(name).add<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    s.playOnAwake = false;
    return s;
}

class Headless {
public:
    // The stored settings live in a fresh folder of their own, unless a settings file is given.
    // The display has the engine's one headless mode unless others are given.
    explicit Headless(std::function<void()> setUp, std::uint64_t seed = 1, std::filesystem::path settingsFile = {},
                      std::vector<ScreenMode> displayModes = {})
        : dir_(tempDir("engine")),
          engine_({.seed = seed,
                   .settingsFile = settingsFile.empty() ? dir_ / "settings.json" : settingsFile,
                   .displayModes = std::move(displayModes)}) {
        engine_.defineScene(0, "Test", std::move(setUp));
        engine_.loadNow(0);
    }
    engine::Engine& engine() { return engine_; }
    engine::World& world() { return engine_.world(); }
    void frame() { engine_.frame(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Steps whole frames until this many seconds of game time have passed since the scene loaded.
    void runUntil(double gameSeconds) {
        while (engine_.world().gameTime() + 1e-9 < gameSeconds) frame();
    }

private:
    std::filesystem::path dir_;
    engine::Engine engine_;
};

} // namespace lw::test
