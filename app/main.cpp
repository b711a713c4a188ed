// lanternwood: the game's one executable.
#include "app/cli.h"
#include "autoplay/bot.h"
#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/script.h"
#include "engine/sdl/game_window.h"
#include "engine/world.h"
#include "scenes/registry.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>

namespace {

// Prints and hands back status 2 without exiting, so main can either return it at once or keep it
// and go on writing files.
int fail(const std::string& message) {
    std::fprintf(stderr, "lanternwood: %s\n", message.c_str());
    return 2;
}

// A file that could not be opened leaves the stream failed, the writing then does nothing, and the
// result is false.
bool writeDump(lw::engine::Engine& engine, const std::string& file) {
    std::ofstream out(file, std::ios::trunc);
    // With the replace handler, text that is not valid UTF-8 gets a replacement character; the
    // strict default would throw and lose the dump.
    out << lw::engine::dumpState(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // The flush comes before the test because a full disk may show only when the buffered text is
    // really written.
    return bool(out.flush());
}

// One line on standard output for the batch runner, and the run's exit status.
int autoplayReport(const lw::autoplay::Bot& bot, double clock) {
    using lw::autoplay::Outcome;
    if (bot.outcome() == Outcome::Escaped) {
        std::printf("autoplay: escaped at %.1f s\n", clock);
        return 0;
    }
    if (bot.outcome() == Outcome::Died) {
        std::printf("autoplay: killed by %s at %.1f s\n", bot.killedBy().c_str(), clock);
        return 1;
    }
    // An outcome that was never set equals neither value above, so a run that ended without one
    // lands here.
    std::printf("autoplay: out of time at %.1f s (%s)\n", clock, bot.goal().c_str());
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    using namespace lw;
    const double started = engine::sdl::steadySeconds();
    auto parsed = app::parseArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(parsed.error);
    const app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }

    std::vector<engine::ScriptAction> script;
    if (!o.script.empty()) {
        auto loaded = engine::loadScript(o.script);
        if (!loaded.error.empty()) return fail(loaded.error);
        script = std::move(loaded.actions);
    }

    std::uint64_t seed = o.seed ? *o.seed : std::random_device{}();
    std::filesystem::path settingsFile = o.settings;
    if (settingsFile.empty()) settingsFile = engine::sdl::defaultSettingsFile();
    // Runs of the game scene are journaled beside the settings, so that a run the system ended can go on.
    engine::Engine engine({.seed = seed, .settingsFile = settingsFile, .logToStderr = o.log, .journalScene = 1});
    defineScenes();
    if (o.resume) {
        if (!engine.continueRun(false)) return fail("there is no run to continue");
    } else {
        if (!engine.requestLoad(o.scene)) return fail("there is no scene " + std::to_string(o.scene));
        engine.loadNow(o.scene);
    }

    engine::Recorder recorder(engine);
    if (!o.record.empty()) engine.input().setRecorder([&](const std::string& a) { recorder.add(a); });
    engine::ScriptPlayer player(o.script, std::move(script), o.record.empty() ? nullptr : &recorder);
    if (o.resume) player.skipPlayed(engine.lastFrameStartClock());
    std::optional<autoplay::Bot> bot;
    if (o.autoplay) bot.emplace(engine);
    // The bot's hands move before each frame; a run it has ended stops there.
    auto botPlays = [&] {
        if (!bot) return true;
        bot->beforeFrame();
        return !bot->outcome();
    };

    if (!o.headless) {
        engine::sdl::WindowedRun run;
        run.width = o.width;
        run.height = o.height;
        run.seconds = o.seconds;
        run.screenshot = o.screenshot;
        run.bench = o.bench;
        run.touch = o.touch;
        run.script = &player;
        run.startSeconds = started;
        run.beforeFrame = [&](double) {
            if (!botPlays()) engine.requestQuit();
        };
        if (engine::sdl::runWindowed(engine, run) != 0) return 1;
    } else {
        // Headless: fixed frames of 1/60 s, and a run clock kept exact as frames / 60.
        constexpr double frame = 1.0 / 60.0;
        long long frames = engine.frameCount(); // a continued run goes on from its frames
        while (!engine.quitRequested()) {
            if (o.seconds && engine.runClock() >= *o.seconds - 1e-9) break;
            if (!player.playDue(engine) || !botPlays()) break;
            engine.frame(frame);
            engine.setRunClock(double(++frames) / 60.0);
        }
    }

    // A script line that could not be played stops the run there; what was recorded and the state are still
    // written, as they were at that line.
    int status = player.error().empty() ? 0 : fail(player.error());
    if (!o.record.empty()) {
        std::string header = "# recorded by lanternwood --seed " + std::to_string(seed) + " --scene " +
                             std::to_string(o.scene) + "\n";
        if (!recorder.write(o.record, header)) status = fail("cannot write " + o.record);
    }
    if (!o.dumpState.empty() && !writeDump(engine, o.dumpState)) status = fail("cannot write " + o.dumpState);
    if (bot && status == 0) status = autoplayReport(*bot, engine.runClock());
    return status;
}
