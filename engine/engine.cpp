#include "engine/engine.h"

#include "engine/audio.h"
#include "engine/inspect.h"
#include "engine/scene_check.h"
#include "engine/script.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "platform/sceneDefinitions.h"
#include "platform/scenes.h"
#include "platform/time.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cxxabi.h>
#include <sstream>

namespace lw::engine {

Engine* Engine::current_ = nullptr;

// The effects' stream starts from the same seed, stirred, so it does not walk in step with the game's.
std::uint64_t effectsSeed(std::uint64_t seed) { return seed ^ 0x9e3779b97f4a7c15ull; }

Engine::Engine(Options options)
    : seed_(options.seed), journalScene_(options.journalScene), random_(options.seed),
      effectsRandom_(effectsSeed(options.seed)) {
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
    input_.setJournal([this](Source source, const std::string& action) {
        if (journal_ && !replaying_) journal_->event(source, action);
    });
}

Engine::~Engine() {
    if (journal_) journal_->flush(runClock_, frameCount_);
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
    // An index is unique: defining it again replaces the earlier scene. The sort below also means
    // that, of two scenes sharing a name, a load by name finds the lower index.
    std::erase_if(scenes_, [&](const SceneDef& s) { return s.index == index; });
    scenes_.push_back({index, std::move(name), std::move(setUp)});
    std::sort(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.index < b.index; });
}

const std::string& Engine::activeName() const {
    // Static, so the returned reference stays valid when no scene matches, as before the first
    // load.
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
    journalSceneLoad(index);
    world_.reset(); // the old scene goes first, with all its routines
    world_ = std::make_unique<World>(*this);
    activeIndex_ = index;
    auto setUp = it->setUp; // a set-up may define scenes; keep our own copy
    setUp();
    checkScene(*world_);
    world_->finishSetUp();
    for (auto& hook : sceneHooks_) hook();
}

// Demangles a type's name, drops everything up to the last "::" ("lw::CameraShake" becomes
// "CameraShake") and caches it. The returned reference survives later insertions, since an
// unordered_map does not move its elements when it grows.
const std::string& Engine::typeName(const std::type_info& type) {
    auto it = typeNames_.find(&type);
    if (it != typeNames_.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, so the caller must free the buffer; free accepts the
    // null of a failed call.
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return typeNames_.emplace(&type, std::move(name)).first->second;
}

void Engine::frame(double realSeconds) {
    if (pendingLoad_) loadNow(*pendingLoad_);
    if (continueRequested_) continueRun(true);
    if (journal_ && !replaying_) {
        // At least once a second of play the journal goes to the file; a kill loses at most that second.
        if (runClock_ - lastFlush_ >= 1.0 || runClock_ < lastFlush_) {
            journal_->flush(runClock_, frameCount_);
            lastFlush_ = runClock_;
        }
        journal_->beginFrame(realSeconds, runClock_, frameCount_ + 1);
    }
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
    if (continueRequested_) continueRun(true);
}

// ---- the run's journal

std::filesystem::path Engine::journalFile() const { return journalPathFor(settings_->file()); }

// A run of the journaled scene begins: its journal starts with the engine as it is before the scene is set up.
// Any other scene ends the run, and its journal goes.
void Engine::journalSceneLoad(int index) {
    if (replaying_ || journalScene_ < 0) return;
    if (index != journalScene_) {
        if (journal_) journal_->remove();
        journal_.reset();
        return;
    }
    continuable_.reset();
    journalChecked_ = true; // a new run: the old journal is no longer one to continue
    JournalHeader h{.build = std::string(buildId()), .seed = seed_, .scene = index, .runClock = runClock_,
                    .frameCount = frameCount_, .timeScale = timeScale_, .random = random_.state(),
                    .effectsRandom = effectsRandom_.state(), .settings = settings_->content()};
    journal_ = std::make_unique<JournalWriter>(journalFile(), std::move(h));
    lastFlush_ = runClock_;
}

bool Engine::canContinue() {
    if (journalChecked_) return continuable_.has_value();
    journalChecked_ = true;
    if (journalScene_ < 0) return false;
    const auto file = journalFile();
    JournalRead read = readJournal(file);
    std::string why = read.error;
    if (read.journal && read.journal->header.build != buildId())
        why = "it was made by another build of the game (" + read.journal->header.build.substr(0, 64) + ")";
    else if (read.journal && read.journal->header.scene != journalScene_)
        why = "it is of another scene";
    else if (Random probe(0); read.journal && (!probe.setState(read.journal->header.random) ||
                                               !probe.setState(read.journal->header.effectsRandom)))
        why = "its random streams do not read";
    if (why.empty()) {
        continuable_ = std::move(read.journal);
        return continuable_.has_value();
    }
    std::error_code ec;
    std::string line = "Run journal \"" + file.string() + "\" cannot be continued, " + why;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::string whyNot;
        auto kept = keepFileAside(file, whyNot);
        line += kept ? "; kept it as \"" + kept->string() + "\"" : "; it could not be kept aside (" + whyNot + ")";
    }
    log_.write(line);
    return false;
}

// One event of the journal, played as it was first played: the rig's events from their own source, and what
// scripts did besides input as a script's line.
void Engine::playEvent(const JournalEvent& event) {
    std::istringstream line("0 " + event.action);
    ScriptParse parsed = parseScript(line, "journal");
    if (!parsed.error.empty() || parsed.actions.size() != 1) return; // the reader let none of these through
    const ScriptAction& a = parsed.actions.front();
    if (a.verb == "hold" || a.verb == "release") {
        bool down = a.verb == "hold";
        if (int b = InputRig::buttonIndex(a.name); b >= 0)
            input_.setButton(event.source, b, down);
        else
            input_.setKey(event.source, Key(InputRig::keyIndex(a.name)), down);
    } else if (a.verb == "axis") {
        input_.setAxis(event.source, InputRig::axisIndex(a.name), a.number);
    } else if (a.verb == "scroll") {
        input_.addScroll(a.number);
    } else {
        ScriptPlayer once("journal", std::move(parsed.actions));
        once.playDue(*this);
    }
}

// Whether the game's pause may come up now, as the player's own pause would: the pause is there and enabled,
// and no screen that refuses it is up (a shop just open, the wardrobe, the recycler, the player dead).
bool Engine::pauseAllowed() {
    Component* pause = world_->findComponent("pauseGame");
    if (!pause || !pause->isActiveAndEnabled()) return false;
    static constexpr std::pair<std::string_view, std::string_view> refusals[] = {
        {"pauseGame", "isPaused"}, {"pauseGame", "shopIsOpen"}, {"closet", "closetOpen"},
        {"recycler", "open"},      {"playerController", "isDead"},
    };
    for (auto [type, field] : refusals) {
        Component* c = world_->findComponent(type);
        if (!c) continue;
        nlohmann::json fields = fieldsOf(*c);
        if (auto f = fields.find(field); f != fields.end() && f->is_boolean() && f->get<bool>()) return false;
    }
    return true;
}

bool Engine::continueRun(bool pause) {
    continueRequested_ = false;
    if (inFrame_ || !canContinue()) return false;
    Journal run = std::move(*continuable_);
    continuable_.reset();
    if (journal_) journal_->remove(); // a run of this launch gives way (its journal is not the one continued)
    journal_.reset();
    log_.write("Continuing the last run: " + std::to_string(run.frames.size()) + " frames");

    replaying_ = true;
    const bool sound = audio_->deviceOpen();
    if (sound) audio_->useDevice(false);
    settings_->setSaving(false);
    settings_->useContent(run.header.settings);
    input_.clear();
    random_.setState(run.header.random);
    effectsRandom_.setState(run.header.effectsRandom);
    runClock_ = run.header.runClock;
    frameCount_ = run.header.frameCount;
    timeScale_ = run.header.timeScale;
    loadNow(run.header.scene);
    for (const JournalFrame& f : run.frames) {
        for (const JournalEvent& e : f.events) playEvent(e);
        frame(f.step);
        if (f.clock == JournalFrame::Clock::Frames) runClock_ = double(frameCount_) / 60.0;
        if (f.clock == JournalFrame::Clock::Given) runClock_ = f.clockAfter;
    }
    // What the run saved is on disk already: the settings are the file's from here on.
    settings_->reload();
    settings_->setSaving(true);
    if (sound) audio_->useDevice(true);
    replaying_ = false;

    journal_ = std::make_unique<JournalWriter>(journalFile(), run.goodBytes);
    lastFlush_ = runClock_;
    // The devices of the ended launch hold nothing now (a script goes on); and the game waits, paused, for the
    // player.
    for (Source s : {Source::Keyboard, Source::Gamepad, Source::Touch}) input_.releaseAll(s);
    if (pause && pauseAllowed()) {
        ScriptAction call;
        call.verb = "call";
        call.name = "pauseGame.gamePause";
        ScriptPlayer once("continue", {call});
        once.playDue(*this);
    }
    return true;
}

void Engine::flushJournal() {
    if (!journal_ || replaying_) return;
    journal_->flush(runClock_, frameCount_);
    lastFlush_ = runClock_;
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
    // Reseeds the effects stream with the constructor's derivation, so one seed settles both
    // streams.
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
bool scenes::canContinue() { return Engine::current().canContinue(); }
void scenes::continueLastRun() { Engine::current().requestContinue(); }
int scenes::count() { return int(Engine::current().sceneDefs().size()); }
void scenes::define(int buildIndex, std::string name, std::function<void()> setUp) {
    Engine::current().defineScene(buildIndex, std::move(name), std::move(setUp));
}

} // namespace lw
