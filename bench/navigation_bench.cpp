// Navigation at the game's scale: a 120 x 120 m map with 20 obstacles at cell size 0.5. How long a rebuild
// takes (the cabin door and the gates rebuild at run time), the same when a door opens whose mesh was made
// ahead, and what a frame costs with 50 agents walking
// across the map, or chasing a target that moves every frame as the creatures do.
#include "engine/engine.h"
#include "engine/navigation.h"
#include "engine/world.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/time.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Walks from one side of the map to the other and back.
class Crosser : public lw::Component {
public:
    float z = 0;
    bool east = true;
    void start() override { go(); }
    void update() override {
        if (object().get<lw::NavAgent>()->remainingDistance() < 0.5f) {
            east = !east;
            go();
        }
    }
    void go() { object().get<lw::NavAgent>()->setDestination({east ? 55.0f : -55.0f, 0, z}); }
};

// Sets the destination to a moving target every frame.
class Chaser : public lw::Component {
public:
    lw::Object* target = nullptr;
    void update() override { object().get<lw::NavAgent>()->setDestination(target->position()); }
};

// Circles the middle of the map.
class Runner : public lw::Component {
public:
    void update() override {
        double t = lw::time::sinceSceneLoad() * 0.3;
        object().setPosition({float(30 * std::cos(t)), 0, float(30 * std::sin(t))});
    }
};

void mapWithObstacles() {
    auto& ground = lw::createObject("Ground").add<lw::NavSurface>();
    ground.size = {120, 0, 120};
    for (int i = 0; i < 20; ++i) {
        lw::Object& o = lw::createObject("Obstacle" + std::to_string(i));
        o.setPosition({-45 + float(i % 5) * 22.5f, 0, -39 + float(i / 5) * 26 + float(i % 3)});
        o.setLocalRotation({0, float(i * 17), 0});
        auto& ob = o.add<lw::NavObstacle>();
        if (i % 2) {
            ob.shape = lw::NavShape::Circle;
            ob.radius = 2.5f;
        } else {
            ob.size = {3, 1, 9};
        }
    }
}

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

lw::engine::Engine::Options options() {
    return {.seed = 1, .settingsFile = std::filesystem::temp_directory_path() / "lanternwood-bench-settings.json"};
}

void rebuild(benchmark::State& state) {
    lw::engine::Engine engine(options());
    engine.defineScene(0, "Bench", mapWithObstacles);
    engine.loadNow(0);
    auto& nav = engine.world().facility<lw::engine::Navigation>();
    nav.ready();
    auto started = Clock::now();
    for (auto _ : state) nav.rebuild();
    state.counters["ms_per_rebuild"] = millisecondsSince(started) / double(state.iterations());
    state.counters["polygons"] = nav.buildInfo().polygons;
}
BENCHMARK(rebuild)->Unit(benchmark::kMillisecond);

// The rebuild after a door opens (its obstacle marked `opens`), its mesh made ahead while the door was shut.
void doorOpens(benchmark::State& state) {
    lw::engine::Engine engine(options());
    engine.defineScene(0, "Bench", [] {
        mapWithObstacles();
        lw::Object& door = lw::createObject("Door");
        door.setPosition({0, 0, 10});
        auto& ob = door.add<lw::NavObstacle>();
        ob.size = {4, 1, 1};
        ob.opens = true;
    });
    engine.loadNow(0);
    auto& nav = engine.world().facility<lw::engine::Navigation>();
    lw::Object& door = *engine.world().find("Door");
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        door.setActive(true);
        nav.rebuild();
        nav.waitForMeshesAhead();
        state.ResumeTiming();
        auto started = Clock::now();
        door.setActive(false);
        nav.rebuild();
        ms += millisecondsSince(started);
    }
    state.counters["ms_per_rebuild"] = ms / double(state.iterations());
    state.counters["made_ahead"] = nav.buildInfo().madeAhead;
}
BENCHMARK(doorOpens)->Unit(benchmark::kMillisecond)->Iterations(20);

void frameWith(benchmark::State& state, bool chase) {
    const int agents = int(state.range(0));
    lw::engine::Engine engine(options());
    engine.defineScene(0, "Bench", [&] {
        mapWithObstacles();
        lw::Object& target = lw::createObject("Player");
        target.add<Runner>();
        for (int i = 0; i < agents; ++i) {
            lw::Object& o = lw::createObject("Agent" + std::to_string(i));
            float z = -55 + float(i) * (110.0f / float(agents));
            o.setPosition({i % 2 ? 55.0f : -55.0f, 0, z});
            o.add<lw::NavAgent>();
            if (chase) {
                o.add<Chaser>().target = &target;
            } else {
                auto& c = o.add<Crosser>();
                c.z = -z;
                c.east = i % 2 == 0;
            }
        }
    });
    engine.loadNow(0);
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60); // build, plan and get going
    auto started = Clock::now();
    for (auto _ : state) engine.frame(1.0 / 60);
    double us = millisecondsSince(started) * 1000 / double(state.iterations());
    state.counters["us_per_frame"] = us;
    state.counters["us_per_agent"] = us / agents;
    state.counters["walking"] = engine.world().facility<lw::engine::Navigation>().walkingAgents();
}

void agentsCrossing(benchmark::State& state) { frameWith(state, false); }
void agentsChasing(benchmark::State& state) { frameWith(state, true); }
BENCHMARK(agentsCrossing)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(agentsChasing)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
