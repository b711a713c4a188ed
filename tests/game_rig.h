#pragma once
// The real game scenes in a headless engine, for the tests of the survival core and the menus: the three
// scenes registered as the game registers them, the engine's silent stand-in for every sound they play (so
// voices exist and can be inspected), input through the rig's script source, and the debug log read back with the
// game time of each line.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input_rig.h"
#include "engine/world.h"
#include "harness.h"
#include "menus/pauseGame.h"
#include "platform/settings.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw::test {

struct LogLine {
    double gameTime;
    std::string text;
};

// A settings file as earlier runs left it, with these ints stored. Made while no other engine is alive (before
// the rig that reads it).
inline std::filesystem::path storedSettings(std::initializer_list<std::pair<const char*, int>> values) {
    auto file = tempDir("stored") / "settings.json";
    Headless earlier([] {}, 1, file);
    for (auto [key, value] : values) settings::setInt(key, value);
    settings::save();
    return file;
}

// How a rig that starts in the game scene meets the run's opening: skipped with "Start" as a returning player
// does, so the test begins with play on; or left to play, for the opening's own tests.
enum class Opening { Skip, Play };

class GameRig {
public:
    // `displayModes`: what the display reports as its modes (the headless one only, unless given).
    explicit GameRig(int scene = 1, std::uint64_t seed = 1, std::filesystem::path settingsFile = {},
                     Opening opening = Opening::Skip, std::vector<ScreenMode> displayModes = {})
        : h_([] {}, seed, std::move(settingsFile), std::move(displayModes)) {
        // No sound files: every clip is the engine's second of silence, so voices exist and can be inspected.
        engine::Audio::current().setAssetFolder(tempDir("clips"));
        engine::Audio::current().standInForMissingClips(1);
        defineScenes();
        bool skip = scene == 1 && opening == Opening::Skip;
        if (skip) {
            // This player has seen a whole opening before.
            settings::setInt("canSkipTutorial1", 1);
            settings::save();
        }
        h_.engine().loadNow(scene);
        collectLog();
        if (skip) skipOpening();
    }
    explicit GameRig(Opening opening, std::filesystem::path settingsFile = {})
        : GameRig(1, 1, std::move(settingsFile), opening) {}

    Headless& headless() { return h_; }
    engine::Engine& engine() { return h_.engine(); }
    engine::World& world() { return h_.world(); }
    engine::Audio& audio() { return engine::Audio::current(); }
    double now() { return world().gameTime(); }

    void frame() {
        h_.frame();
        collectLog();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs whole frames for this many seconds of game time from now (at least one frame). Game time stands
    // still while the time scale is 0: then it gives up after a minute of frames.
    void run(double seconds) {
        double until = now() + seconds;
        long long guard = 0;
        do frame();
        while (now() + 1e-9 < until && stillGoing(guard));
    }
    // Runs frames until the condition holds or the game time limit passes; true when it held.
    template <class F> bool runUntil(F done, double maxSeconds) {
        double until = now() + maxSeconds;
        long long guard = 0;
        while (!done()) {
            if (now() > until || !stillGoing(guard)) return false;
            frame();
        }
        return true;
    }

    // The object or component asked for; a missing one fails the test and ends it (GoogleTest reports the
    // exception) rather than handing back a null reference.
    Object& object(std::string_view name) {
        if (Object* o = findObject(name)) return *o;
        fail("no object " + std::string(name));
    }
    template <class T> T& the() {
        for (auto& o : world().objects())
            if (T* t = o->get<T>()) return *t;
        fail("no component of the asked type");
    }

    // Input through the rig, as a script would give it; it counts from the next frame.
    void hold(std::string_view button) { setButton(button, true); }
    void release(std::string_view button) { setButton(button, false); }
    // Holds and lets go of a button, a frame each: "released" is seen in the second frame.
    void tap(std::string_view button) {
        hold(button);
        frame();
        release(button);
        frame();
    }
    // Presses and lets go of a key, a frame each, as tap does a button.
    void tapKey(Key k) {
        engine().input().setKey(engine::Source::Script, k, true);
        frame();
        engine().input().setKey(engine::Source::Script, k, false);
        frame();
    }
    void axis(std::string_view name, float value) {
        engine().input().setAxis(engine::Source::Script, engine::InputRig::axisIndex(name), value);
    }

    // Clicks a UI element as a gamepad player does: selects it and submits with Return, so the click lands in
    // the frame's UI step (a scene load it asks for waits for the end of that frame).
    void submit(std::string_view element) {
        ui::select(&object(element));
        tapKey(Key::Return);
    }

    // Skips the opening with "Start" in its first frame and runs on until the pause may be used: play is on,
    // the seed pack lies by the door and nothing is held.
    // It ends on a whole second of game time, where frames and physics steps line up as at the scene's start.
    void skipOpening() {
        int n = 0;
        auto step = [&] { frame(), ++n; };
        step();
        hold("Start");
        step();
        release("Start");
        step();
        while (!the<game::pauseGame>().enabled()) {
            if (n > 600) fail("the opening was not skipped");
            step();
        }
        while (n % 60 != 0) step();
    }

    // Puts the player somewhere at once, as the script's teleport does.
    void putPlayer(Vec3 at) { object("Player").get<CharacterMover>()->warp(at); }

    // Takes the seed pack inside the cabin door, as a run's first move does, and puts the player back where
    // they stood: the door then opens around the player and the doorway is free, so a test may walk out.
    void takeSeedPack() {
        Vec3 was = object("Player").position();
        putPlayer(object("SeedPack").position());
        hold("Interact");
        frames(3); // a physics step falls in at least one of them
        release("Interact");
        putPlayer(was);
        frame();
    }

    // The debug log since the rig was made (lines of earlier scenes included), with the game time of the
    // frame in which each line appeared.
    const std::vector<LogLine>& log() {
        collectLog();
        return lines_;
    }
    // The game time of the first line since `from` that contains the text; -1 when there is none.
    double when(std::string_view text, double from = -1) {
        for (auto& l : log())
            if (l.gameTime >= from && l.text.find(text) != std::string::npos) return l.gameTime;
        return -1;
    }
    int count(std::string_view text) {
        int n = 0;
        for (auto& l : log())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }

    // Frames in which a clip was played (one entry per play or one-shot).
    std::vector<long long> playFrames(std::string_view clip) {
        std::vector<long long> out;
        for (auto& r : audio().playLog())
            if (r.clip == clip) out.push_back(r.frame);
        return out;
    }

private:
    [[noreturn]] static void fail(const std::string& what) {
        ADD_FAILURE() << what;
        throw std::runtime_error(what);
    }
    bool stillGoing(long long& framesFrozen) {
        if (time::timeScale() > 0) return true;
        if (++framesFrozen < 3600) return true;
        ADD_FAILURE() << "game time stands still (time scale 0)";
        return false;
    }
    void setButton(std::string_view button, bool down) {
        engine().input().setButton(engine::Source::Script, engine::InputRig::buttonIndex(button), down);
    }
    // The real scenes set every reference they must: a scene error is a fault of the set-up under test.
    void collectLog() {
        auto& all = engine().log().lines();
        for (; seen_ < all.size(); ++seen_) {
            if (all[seen_].starts_with("Scene error")) ADD_FAILURE() << all[seen_];
            lines_.push_back({now(), all[seen_]});
        }
    }

    Headless h_;
    std::vector<LogLine> lines_;
    std::size_t seen_ = 0;
};

} // namespace lw::test
