#pragma once
// The command line of the lanternwood executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lw::app {

struct Options {
    bool headless = false;
    bool help = false;
    bool log = false;
    int scene = 0;
    std::optional<std::uint64_t> seed;
    std::optional<double> seconds;
    std::string settings;
    std::string script;
    std::string record;
    std::string dumpState;
    bool autoplay = false; // the bot plays the run (exit status 0 escaped, 1 died, 3 out of time)
    bool resume = false;   // --continue: the last run, from its journal
    // Windowed runs only.
    std::string screenshot; // a PNG of the last frame, written at exit
    bool bench = false;     // frame-time figures and peak memory at exit
    int width = 1280, height = 720;
    bool touch = false;     // the on-screen controls from the start, worked by the mouse too
};

struct ParsedArgs {
    Options options;
    std::string error; // one line naming the bad flag; the program exits with status 2
};

ParsedArgs parseArgs(const std::vector<std::string>& args);
const char* usage();

} // namespace lw::app
