/*
 * Turns the argument strings into an Options struct, or into one error line, in a single pass from
 * left to right, and holds the help text. The pass stops at the first bad argument. Flags that
 * exclude each other are compared only after the pass, so their order on the command line does not
 * matter. The caller looks at the error before the help flag, so a bad argument beside --help
 * gives the error and not this text.
 */
#include "app/cli.h"

#include "engine/parse_number.h"
#include "engine/quote.h"

namespace lw::app {

// The literals join into one string, which main writes with fputs; that adds no newline, so the
// last line carries its own. The defaults quoted here (scene 0, 1280x720) repeat the initialisers
// in Options and have to change with them.
const char* usage() {
    return "Usage: lanternwood [options]\n"
           "  --headless         no window and no audio device; fixed frames of 1/60 s, as fast as possible\n"
           "  --scene N          the scene to start in: 0 main menu (default), 1 game, 2 final cinematic\n"
           "  --seed N           seed of the random numbers, for a repeatable run\n"
           "  --seconds S        quit after S seconds of the run clock\n"
           "  --settings FILE    the stored-settings file to use\n"
           "  --script FILE      play an input timeline (see the README)\n"
           "  --record FILE      write what was played as a script\n"
           "  --dump-state FILE  write the scene's state as JSON at exit\n"
           "  --log              print the debug log to standard error\n"
           "  --screenshot FILE  write a PNG of the last frame at exit (windowed; not with --headless)\n"
           "  --bench            print frame times, processor time a frame, time to the first frame and\n"
           "                     peak memory at exit (windowed; not with --headless)\n"
           "  --size WxH         the window size in pixels (default 1280x720)\n"
           "  --touch            show the on-screen controls from the start; the mouse works them too\n"
           "  --autoplay         the bot plays from where the run starts to the boat; exit status 0 escaped,\n"
           "                     1 killed, 3 the --seconds ran out\n"
           "  --continue         continue the last run from its journal, as the main menu's 继续 does (but\n"
           "                     not paused); a --script goes on with the lines the run had not played yet;\n"
           "                     status 2 when there is none to continue\n"
           "  --help             this text\n";
}

using engine::parseNumber;
using engine::printable;

ParsedArgs parseArgs(const std::vector<std::string>& args) {
    ParsedArgs p;
    Options& o = p.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag. The lambda holds i by reference, so ++i also makes
        // the loop skip the value. An empty string counts as missing, but a following flag does
        // not: "--script --log" gives a script named "--log".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                p.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--log") o.log = true;
        else if (a == "--scene") {
            if (!value(v)) return p;
            auto scene = parseNumber<int>(v);
            // Only negative or unreadable indexes stop here. One that is too high, such as 7,
            // passes and is refused by main when the engine cannot load it.
            if (!scene || *scene < 0) return {o, "--scene needs a build index (0, 1 or 2), got " + printable(v)};
            o.scene = *scene;
        } else if (a == "--seed") {
            if (!value(v)) return p;
            // Left empty when the flag is absent, which tells main to draw a random seed.
            o.seed = parseNumber<std::uint64_t>(v);
            if (!o.seed) return {o, "--seed needs a whole number, got " + printable(v)};
        } else if (a == "--seconds") {
            if (!value(v)) return p;
            o.seconds = parseNumber<double>(v);
            // Zero is accepted: a headless run then ends before its first frame.
            if (!o.seconds || *o.seconds < 0) return {o, "--seconds needs a number of seconds, got " + printable(v)};
        } else if (a == "--settings") {
            if (!value(o.settings)) return p;
        } else if (a == "--script") {
            if (!value(o.script)) return p;
        } else if (a == "--record") {
            if (!value(o.record)) return p;
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return p;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return p;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--continue") {
            // "continue" is a C++ keyword, so the field cannot carry the flag's name.
            o.resume = true;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--size") {
            if (!value(v)) return p;
            // "1280x720" splits at index 4 into "1280" and "720". Without an x both numbers stay
            // empty, and the check below refuses them.
            auto x = v.find('x');
            std::optional<int> w, h;
            if (x != std::string::npos) {
                w = parseNumber<int>(std::string_view(v).substr(0, x));
                h = parseNumber<int>(std::string_view(v).substr(x + 1));
            }
            // The empty tests come first because the comparisons read the values. Both bounds are
            // inclusive: 64 and 16384 pass.
            if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384)
                return {o, "--size needs WIDTHxHEIGHT in pixels (at least 64x64), got " + printable(v)};
            o.width = *w;
            o.height = *h;
        } else {
            return {o, "unknown option " + printable(a) + " (try --help)"};
        }
    }
    // What only a window makes would silently be missing.
    if (o.headless && !o.screenshot.empty()) return {o, "--screenshot needs the window: it cannot go with --headless"};
    if (o.headless && o.bench) return {o, "--bench measures the window's frames: it cannot go with --headless"};
    if (o.autoplay && !o.script.empty()) return {o, "--autoplay plays the run itself: it cannot go with --script"};
    if (o.resume && o.autoplay) return {o, "--continue goes on from the journal's input: it cannot go with --autoplay"};
    // A script together with --continue is allowed; main skips the lines the run had already
    // played.
    return p;
}

} // namespace lw::app
