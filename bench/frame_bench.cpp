// One frame of the engine's loop over a scene of the size the game has: 1,000 objects, 300 components
// that update, 200 routines waiting, 100 trigger volumes (some of them touching).
#include "engine/engine.h"
#include "engine/world.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/time.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

class Spinner : public lw::Component {
public:
    float angle = 0;
    int touches = 0;
    void update() override { angle += 90 * lw::time::deltaTime(); }
    void onTriggerStay(lw::Object&) override { ++touches; }
};

// Keeps two routines asleep, so the 100 objects that carry it make up the 200 waiting ones.
class Waiter : public lw::Component {
public:
    int woken = 0;
    void start() override {
        for (int i = 0; i < 2; ++i) startRoutine(sleepy());
    }
    lw::Routine sleepy() {
        for (;;) {
            // At 1/60 s a frame this takes 216,000 frames to pass, so a shorter run measures
            // waiting routines and no wake-ups.
            co_await lw::wait(3600);
            ++woken;
        }
    }
};

void frameLoop(benchmark::State& state) {
    auto settings = std::filesystem::temp_directory_path() / "lanternwood-bench-settings.json";
    lw::engine::Engine engine({.seed = 1, .settingsFile = settings});
    engine.defineScene(0, "Bench", [] {
        for (int i = 0; i < 1000; ++i) {
            lw::Object& o = lw::createObject("Object" + std::to_string(i));
            // Rows of 40, 3 m apart: object 85 stands at x = 15, z = 6.
            o.setPosition({float(i % 40) * 3.0f, 0, float(i / 40) * 3.0f});
            if (i < 200) o.add<Spinner>();
            else if (i < 300) o.add<Waiter>();
            if (i >= 300 && i < 400) {
                auto& c = o.add<lw::Collider>();
                c.isTrigger = true;
                c.shape = (i % 2) ? lw::Shape::Box : lw::Shape::Sphere;
                c.size = {4, 1, 4}; // wide enough that neighbours touch
            }
        }
    });
    engine.loadNow(0);
    engine.frame(1.0 / 60); // start everything
    // The step is fixed, so the game time simulated depends on the number of iterations and not on
    // the machine's speed.
    for (auto _ : state) engine.frame(1.0 / 60);
    // kInvert turns frames per second into seconds per frame: 20,000 frames in one second come out
    // as 0.00005 s, which is 50 microseconds.
    state.counters["us_per_frame"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(frameLoop)->Unit(benchmark::kMicrosecond);

} // namespace
