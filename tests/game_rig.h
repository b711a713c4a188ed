#pragma once
// The real game scenes in a headless engine, for the tests of the survival core and the menus: the three
// scenes registered as the game registers them, silent stand-in clips for every sound they play (so voices
// exist and can be inspected), input through the rig's script source, and the debug log read back with the
// game time of each line.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input_rig.h"
#include "engine/world.h"
#include "harness.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw::test {

// A mono 16-bit WAV of silence.
inline void writeSilentWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 8000, frames = std::uint32_t(seconds * rate), bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), std::streamsize(zeros.size()));
}

// Every clip the three scenes play.
inline constexpr std::string_view gameClips[] = {
    "fire_crackle", "amb_day",       "amb_night_1",   "amb_night_2", "owl_hoot",   "tension_sting",
    "ghoul_leave",  "monster_coming", "attack_scream", "ui_click",    "ui_play",    "pause_open",
    "pause_close",  "lantern_equip",  "lantern_unequip", "lantern_on", "oil_empty",
};

struct LogLine {
    double gameTime;
    std::string text;
};

class GameRig {
public:
    explicit GameRig(int scene = 1, std::uint64_t seed = 1) : h_([] {}, seed) {
        sounds_ = tempDir("clips");
        std::filesystem::create_directories(sounds_ / "sounds");
        for (std::string_view clip : gameClips) writeSilentWav(sounds_ / "sounds" / (std::string(clip) + ".wav"), 1);
        engine::Audio::current().setAssetFolder(sounds_);
        defineScenes();
        h_.engine().loadNow(scene);
        collectLog();
    }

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

    Object& object(std::string_view name) {
        Object* o = findObject(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    template <class T> T& the() {
        for (auto& o : world().objects())
            if (T* t = o->get<T>()) return *t;
        ADD_FAILURE() << "no component of the asked type";
        throw std::runtime_error("missing component");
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
    void axis(std::string_view name, float value) {
        engine().input().setAxis(engine::Source::Script, engine::InputRig::axisIndex(name), value);
    }

    // Clicks a UI element as a gamepad player does: selects it and submits with Return, so the click lands in
    // the frame's UI step (a scene load it asks for waits for the end of that frame).
    void submit(std::string_view element) {
        ui::select(&object(element));
        engine().input().setKey(engine::Source::Script, Key::Return, true);
        frame();
        engine().input().setKey(engine::Source::Script, Key::Return, false);
        frame();
    }

    // Puts the player somewhere at once, as the script's teleport does.
    void putPlayer(Vec3 at) { object("Player").get<CharacterMover>()->warp(at); }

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
    std::filesystem::path sounds_;
    std::vector<LogLine> lines_;
    std::size_t seen_ = 0;
};

} // namespace lw::test
