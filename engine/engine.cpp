#include "engine/engine.h"

#include "engine/audio.h"
#include "engine/scene_check.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "platform/sceneDefinitions.h"
#include "platform/scenes.h"
#include "platform/time.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cxxabi.h>

namespace lw::engine {

Engine* Engine::current_ = nullptr;

// The effects' stream starts from the same seed, stirred, so it does not walk in step with the game's.
std::uint64_t effectsSeed(std::uint64_t seed) { return seed ^ 0x9e3779b97f4a7c15ull; }

Engine::Engine(Options options) : random_(options.seed), effectsRandom_(effectsSeed(options.seed)) {
    assert(!current_ && "one engine at a time");
    current_ = this;
    log_.setEcho(options.logToStderr);
    auto file = options.settingsFile.empty() ? SettingsStore::defaultPath() : options.settingsFile;
    settings_ = std::make_unique<SettingsStore>(file, [this](std::string_view line) { log_.write(line); });
    audio_ = std::make_unique<Audio>(*this);
    display_ = std::make_unique<Display>();
    if (!options.displayModes.empty()) display_->setModes(std::move(options.displayModes));
    world_ = std::make_unique<World>(*this);
    world_->finishSetUp();
}

Engine::~Engine() {
    world_.reset(); // the scene's sources stop first
    audio_.reset();
    settings_->saveIfChanged();
    current_ = nullptr;
}

Engine& Engine::current() {
    assert(current_ && "no engine");
    return *current_;
}

bool Engine::exists() { return current_ != nullptr; }

void Engine::defineScene(int index, std::string name, std::function<void()> setUp) {
    std::erase_if(scenes_, [&](const SceneDef& s) { return s.index == index; });
    scenes_.push_back({index, std::move(name), std::move(setUp)});
    std::sort(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.index < b.index; });
}

const std::string& Engine::activeName() const {
    static const std::string none;
    for (auto& s : scenes_)
        if (s.index == activeIndex_) return s.name;
    return none;
}

bool Engine::requestLoad(int index) {
    bool known = std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.index == index; });
    if (!known) {
        log_.write("No scene with build index " + std::to_string(index));
        return false;
    }
    // Never at once: the caller may be a component of the scene that would go (a button clicked between
    // frames). Inside a frame the load comes at its end, between frames at the start of the next.
    pendingLoad_ = index;
    return true;
}

bool Engine::requestLoad(std::string_view name) {
    for (auto& s : scenes_)
        if (s.name == name) return requestLoad(s.index);
    log_.write("No scene named " + std::string(name));
    return false;
}

void Engine::loadNow(int index) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.index == index; });
    if (it == scenes_.end()) return;
    pendingLoad_.reset();
    world_.reset(); // the old scene goes first, with all its routines
    world_ = std::make_unique<World>(*this);
    activeIndex_ = index;
    auto setUp = it->setUp; // a set-up may define scenes; keep our own copy
    setUp();
    checkScene(*world_);
    world_->finishSetUp();
    for (auto& hook : sceneHooks_) hook();
}

const std::string& Engine::typeName(const std::type_info& type) {
    auto it = typeNames_.find(&type);
    if (it != typeNames_.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return typeNames_.emplace(&type, std::move(name)).first->second;
}

void Engine::frame(double realSeconds) {
    if (pendingLoad_) loadNow(*pendingLoad_);
    inFrame_ = true;
    ++frameCount_;
    frameStartClock_ = runClock_;
    runClock_ += realSeconds;
    unscaledDeltaTime_ = float(std::clamp(realSeconds, 0.0, double(time::maxDeltaTime)));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    input_.beginFrame();
    world_->frame(deltaTime_);
    inFrame_ = false;
    if (pendingLoad_) loadNow(*pendingLoad_);
}

} // namespace lw::engine

// ---- platform/time.h, platform/scenes.h and platform/sceneDefinitions.h

namespace lw {

using engine::Engine;

float time::deltaTime() { return Engine::current().deltaTime(); }
float time::unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
double time::sinceSceneLoad() { return Engine::current().world().gameTime(); }
float time::timeScale() { return Engine::current().timeScale(); }
void time::setTimeScale(float scale) { Engine::current().setTimeScale(scale); }
long long time::frameCount() { return Engine::current().frameCount(); }

int random::range(int min, int max) { return Engine::current().random().range(min, max); }
float random::range(float min, float max) { return float(Engine::current().random().range(double(min), double(max))); }
float random::value() { return random::range(0.0f, 1.0f); }
void random::seed(std::uint64_t s) {
    Engine::current().random().seed(s);
    Engine::current().effectsRandom().seed(engine::effectsSeed(s));
}
int random::effects::range(int min, int max) { return Engine::current().effectsRandom().range(min, max); }
float random::effects::range(float min, float max) {
    return float(Engine::current().effectsRandom().range(double(min), double(max)));
}
float noise::perlin(float x, float y) { return engine::perlin(x, y); }

void scenes::load(int buildIndex) { Engine::current().requestLoad(buildIndex); }
void scenes::load(std::string_view name) { Engine::current().requestLoad(name); }
int scenes::activeIndex() { return Engine::current().activeIndex(); }
std::string scenes::activeName() { return Engine::current().activeName(); }
int scenes::count() { return int(Engine::current().sceneDefs().size()); }
void scenes::define(int buildIndex, std::string name, std::function<void()> setUp) {
    Engine::current().defineScene(buildIndex, std::move(name), std::move(setUp));
}

} // namespace lw
