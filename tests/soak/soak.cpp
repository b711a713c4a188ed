// lw_soak: plays the game headless for a long time with random input and reports every run that crashes,
// trips a sanitizer, hangs or leaves the player stuck.
//
//   lw_soak [--runs N] [--jobs J] [--minutes M] [--seed S] [--wall-limit SECONDS] [--stuck-minutes K]
//           [--out DIR] [--keep]
//
// Each run is a child process (this program again, with --child) with a headless engine, the game's scenes,
// and settings of its own in a fresh folder. It starts in the main menu or the game, steps frames of 1/60 s for
// M minutes of the run clock, and gives the engine random input through the script source of the input rig:
// the buttons held and let go as Markov chains (Interact often and long, Start seldom), the movement axes
// changed every 0.5-3 s (mostly walking), taps of every key, scroll steps, pointer taps at random points and on
// UI elements on show, a random screen size, and now and then a load of a random scene.
//
// Run k of a soak plays seed S + k. A run fails when its process is killed by a signal or exits with a status
// it should not (a crash), when its error output holds a sanitizer's report, when it outlives its wall-time
// limit (a hang: it is killed), when the engine logs a "Scene error", or when for K minutes of frames the
// player could not act (a soft-lock): in the game the player's controller is on, may move, no screen is up,
// the player is alive and game time runs; in the main menu a button can be pressed; the final cinematic goes
// back to the menu by itself.
// For each failure the seed, a one-line command that plays that run again, and the run's input (a script of
// the input it was given, with pointer taps and scene loads as comments) are printed; the files stay in DIR.
#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/input_rig.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "core/playerController.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/registry.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace lw;

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

enum ChildStatus { childOk = 0, childSoftLock = 3, childSceneError = 4, childBadUsage = 5 };

struct Options {
    int runs = 10;
    int jobs = 2;
    double minutes = 30;
    std::optional<std::uint64_t> seed;
    double wallLimit = 0; // seconds; 0: worked out from the minutes
    double stuckMinutes = 5;
    fs::path out;
    bool keep = false;
    // The child's own.
    bool child = false;
    fs::path events;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr,
                 "lw_soak: %s\n"
                 "usage: lw_soak [--runs N] [--jobs J] [--minutes M] [--seed S] [--wall-limit SECONDS]\n"
                 "               [--stuck-minutes K] [--out DIR] [--keep]\n",
                 why.c_str());
    std::exit(childBadUsage);
}

template <class T> T number(const std::string& flag, const char* text) {
    std::istringstream in(text ? text : "");
    T v{};
    if (!(in >> v) || !(in >> std::ws).eof()) usage(flag + " needs a number, got \"" + (text ? text : "") + "\"");
    return v;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--runs") o.runs = number<int>(a, next());
        else if (a == "--jobs") o.jobs = number<int>(a, next());
        else if (a == "--minutes") o.minutes = number<double>(a, next());
        else if (a == "--seed") o.seed = number<std::uint64_t>(a, next());
        else if (a == "--wall-limit") o.wallLimit = number<double>(a, next());
        else if (a == "--stuck-minutes") o.stuckMinutes = number<double>(a, next());
        else if (a == "--out") o.out = next();
        else if (a == "--keep") o.keep = true;
        else if (a == "--child") o.child = true;
        else if (a == "--events") o.events = next();
        else usage("unknown option " + a);
    }
    if (o.runs < 1 || o.jobs < 1 || !(o.minutes > 0) || !(o.stuckMinutes > 0) || o.wallLimit < 0)
        usage("--runs, --jobs, --minutes and --stuck-minutes must be positive");
    return o;
}

// ---------------------------------------------------------------------------------------------------------
// The child: one run of the game with random input.

// The input given, as a script the game's --script reads, written as it goes so a crash or a kill leaves it.
class EventLog {
public:
    explicit EventLog(const fs::path& file) : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
    ~EventLog() {
        flush();
        if (fd_ >= 0) ::close(fd_);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    void line(double time, const std::string& text) { pending_ += engine::exactNumber(time) + " " + text + "\n"; }
    void comment(const std::string& text) { pending_ += "# " + text + "\n"; }
    void flush() {
        for (std::size_t done = 0; fd_ >= 0 && done < pending_.size();) {
            ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        pending_.clear();
    }

private:
    int fd_;
    std::string pending_;
};

// Random input for one run. Every input goes through the rig's script source (as a script's lines do) or the
// engine's UI pointer (as a mouse or a finger does).
class RandomPlayer {
public:
    RandomPlayer(engine::Engine& engine, std::uint64_t seed, EventLog& log) : e_(engine), rng_(seed), log_(log) {
        double now = e_.runClock();
        for (std::size_t b = 0; b < buttons_.size(); ++b) buttons_[b].next = now + exponential(button(b).gap);
        for (auto& a : axes_) a.next = now;
        for (std::size_t k = 0; k < keys_.size(); ++k) keys_[k].next = now + exponential(keyGap(k));
        nextScroll_ = now + exponential(12);
        nextPointer_ = now + exponential(7);
        nextUiTap_ = now + exponential(4);
        nextLoad_ = now + exponential(240);
        nextReleaseAll_ = now + exponential(150);
        static constexpr std::array<Vec2, 5> sizes{Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{1920, 1080},
                                                   Vec2{800, 600}, Vec2{1080, 2340}};
        screen_ = sizes[pick(sizes.size())];
        log_.comment("screen " + std::to_string(int(screen_.x)) + "x" + std::to_string(int(screen_.y)));
    }

    // Gives this frame's input; call between frames.
    void beforeFrame() {
        double now = e_.runClock();
        engine::ui::setScreenSize(screen_);
        auto& rig = e_.input();
        for (int k : keysUp_) {
            rig.setKey(engine::Source::Script, Key(k), false);
            log_.line(now, "release " + std::string(engine::InputRig::keyNames[std::size_t(k)]));
        }
        keysUp_.clear();
        if (pointerUpDue_ && now < pointerUpAt_ && chance(0.3)) { // a drag (a slider's handle, a dropdown's list)
            pointer_.x = std::clamp(pointer_.x + float(uniform(-40, 40)), 0.f, screen_.x);
            pointer_.y = std::clamp(pointer_.y + float(uniform(-40, 40)), 0.f, screen_.y);
            engine::ui::pointerMove(pointer_);
        }
        if (pointerUpDue_ && now >= pointerUpAt_) {
            engine::ui::pointerUp();
            if (fingerLifts_) engine::ui::pointerLeave();
            pointerUpDue_ = false;
            log_.comment(exactTime(now) + " pointer up");
        }

        for (std::size_t b = 0; b < buttons_.size(); ++b) {
            auto& s = buttons_[b];
            if (now < s.next) continue;
            s.down = !s.down;
            rig.setButton(engine::Source::Script, int(b), s.down);
            std::string name(engine::InputRig::buttonNames[b]);
            log_.line(now, (s.down ? "hold " : "release ") + name);
            s.next = now + (s.down ? holdTime(b) : exponential(button(b).gap));
        }
        for (std::size_t a = 0; a < axes_.size(); ++a) {
            auto& s = axes_[a];
            if (now < s.next) continue;
            float v = axisValue(a);
            rig.setAxis(engine::Source::Script, int(a), v);
            log_.line(now, "axis " + std::string(engine::InputRig::axisNames[a]) + " " + engine::exactNumber(v));
            s.next = now + uniform(0.5, 3.0);
        }
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            auto& s = keys_[k];
            if (now < s.next) continue;
            std::string name(engine::InputRig::keyNames[k]);
            if (s.held) { // the end of a long hold
                rig.setKey(engine::Source::Script, Key(k), false);
                log_.line(now, "release " + name);
                s.held = false;
            } else if (chance(0.1)) { // held for a while, as a key left down
                rig.setKey(engine::Source::Script, Key(k), true);
                log_.line(now, "hold " + name);
                s.held = true;
                s.next = now + uniform(0.2, 2.0);
                continue;
            } else { // a tap: down for one frame
                rig.setKey(engine::Source::Script, Key(k), true);
                log_.line(now, "hold " + name);
                keysUp_.push_back(int(k));
            }
            s.next = now + exponential(keyGap(k));
        }
        if (now >= nextScroll_) {
            float steps = float(pick(7)) - 3;
            rig.addScroll(steps);
            log_.line(now, "scroll " + engine::exactNumber(steps));
            nextScroll_ = now + exponential(12);
        }
        if (now >= nextPointer_ && !pointerUpDue_) {
            tapAt({float(uniform(0, screen_.x)), float(uniform(0, screen_.y))});
            nextPointer_ = now + exponential(7);
        }
        if (now >= nextUiTap_) {
            tapUi();
            nextUiTap_ = now + exponential(4);
        }
        if (now >= nextReleaseAll_) {
            rig.releaseAll(engine::Source::Script);
            log_.comment(exactTime(now) + " everything let go (release every button, key and axis)");
            for (auto& s : buttons_) s.down = false;
            for (auto& s : keys_) s.held = false;
            nextReleaseAll_ = now + exponential(150);
        }
        // The game resumes before every load it makes (time scale and the sound's pause carry over to the next
        // scene, which has no pause menu open to end them): so does the soak.
        if (now >= nextLoad_ && time::timeScale() > 0) {
            int scene = int(pick(e_.sceneDefs().size()));
            e_.requestLoad(scene);
            log_.comment(exactTime(now) + " load scene " + std::to_string(scene));
            nextLoad_ = now + exponential(240);
        }
        log_.flush();
    }

private:
    struct ButtonPlan {
        double hold, holdMax, gap; // mean hold and its cap, mean time let go, seconds
    };
    // Interact is pressed often and held long (fishing, the boat's engine); Start seldom, so runs play.
    static ButtonPlan button(std::size_t b) {
        static constexpr std::array<ButtonPlan, 7> plans{ButtonPlan{1.5, 7, 2.5}, // Interact
                                                         ButtonPlan{1.0, 4, 6},   // Run
                                                         ButtonPlan{0.2, 1, 9},   // Plant
                                                         ButtonPlan{0.2, 1, 9},   // Water
                                                         ButtonPlan{0.2, 1, 15},  // Hotbar
                                                         ButtonPlan{0.2, 1, 20},  // Lantern
                                                         ButtonPlan{0.15, 1, 50}}; // Start
        return plans[b];
    }
    static double keyGap(std::size_t k) {
        // F, Escape, P, Backspace, Return, Space, Up, Down, Left, Right, Tab, F3; a key the rig learns later
        // must be given its gap here.
        static constexpr std::array<double, engine::InputRig::keyNames.size()> gaps{20, 45, 60, 30, 8, 10,
                                                                                  5,  5,  5,  5,  15, 40};
        static_assert(gaps.back() > 0, "every key of the rig has a gap");
        return gaps[k];
    }
    struct Switch {
        bool down = false, held = false;
        double next = 0;
    };

    double holdTime(std::size_t b) { return std::min(exponential(button(b).hold), button(b).holdMax); }
    float axisValue(std::size_t a) {
        if (a == 2) return chance(0.8) ? 0.f : float(uniform(-1, 1)); // zoom: seldom
        double r = uniform(0, 1);
        if (r < 0.2) return 0;
        if (r < 0.75) return chance(0.5) ? 1.f : -1.f; // walking, for long stretches
        return float(uniform(-1, 1));
    }

    void tapAt(Vec2 p) {
        double now = e_.runClock();
        pointer_ = p;
        engine::ui::pointerMove(p);
        engine::ui::pointerDown();
        pointerUpDue_ = true;
        pointerUpAt_ = now + (chance(0.2) ? uniform(0.2, 1.5) : frameSeconds);
        fingerLifts_ = chance(0.5);
        log_.comment(exactTime(now) + " pointer down at " + engine::exactNumber(p.x) + " " + engine::exactNumber(p.y));
    }

    // A tap on an element on show, by the pointer or as a gamepad player presses it (select and submit).
    void tapUi() {
        std::vector<Object*> onShow;
        for (auto& o : e_.world().objects()) {
            auto* s = o->get<Selectable>();
            auto* rect = o->get<RectTransform>();
            if (!s || !rect || !s->isActiveAndEnabled() || !s->interactable) continue;
            Rect r = rect->screenRect();
            if (r.width <= 0 || r.height <= 0) continue;
            // Quitting ends the launch: the player seldom means to.
            if (o->name().find("Quit") != std::string::npos && !chance(0.15)) continue;
            onShow.push_back(o.get());
        }
        if (onShow.empty()) return;
        Object* o = onShow[pick(onShow.size())];
        double now = e_.runClock();
        if (chance(0.5) && !pointerUpDue_) {
            Rect r = o->get<RectTransform>()->screenRect();
            log_.comment(exactTime(now) + " tap on " + o->name());
            tapAt({float(uniform(r.x, r.x + r.width)), float(uniform(r.y, r.y + r.height))});
        } else {
            lw::ui::select(o);
            engine::ui::submit();
            log_.line(now, "click " + o->name());
        }
    }

    static std::string exactTime(double t) { return "at " + engine::exactNumber(t); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    double exponential(double mean) { return std::exponential_distribution<double>(1 / mean)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    engine::Engine& e_;
    std::mt19937_64 rng_;
    EventLog& log_;
    Vec2 screen_{1280, 720}, pointer_{};
    std::array<Switch, engine::InputRig::buttonNames.size()> buttons_{};
    std::array<Switch, engine::InputRig::axisNames.size()> axes_{};
    std::array<Switch, engine::InputRig::keyNames.size()> keys_{};
    std::vector<int> keysUp_;
    double nextScroll_ = 0, nextPointer_ = 0, nextUiTap_ = 0, nextLoad_ = 0, nextReleaseAll_ = 0;
    bool pointerUpDue_ = false, fingerLifts_ = false;
    double pointerUpAt_ = 0;
};

// Whether the player can act in this frame: move in the game, press a button in the main menu; the final
// cinematic goes back to the menu by itself, so it counts too.
// What a run did, for the totals: frames in each scene, frames the player could move, deaths.
struct Played {
    long long frames = 0, inScene[3]{}, moving = 0, clockRuns = 0, longestWait = 0, deaths = 0, launches = 0;
    bool wasDead = false;
};

bool playerCanAct(engine::Engine& e, Played& p) {
    int scene = e.activeIndex();
    if (scene >= 0 && scene < 3) ++p.inScene[scene];
    switch (scene) {
    case 1:
        for (auto& o : e.world().objects())
            if (auto* pc = o->get<game::playerController>()) {
                if (pc->isDead && !p.wasDead) ++p.deaths;
                p.wasDead = pc->isDead;
                p.clockRuns += pc->timeIsRunning;
                // pauseDelay: a screen is up (the pause, the shop, the recycler, the wardrobe) or just closed.
                bool can = time::timeScale() > 0 && pc->isActiveAndEnabled() && pc->canMove && !pc->pauseDelay &&
                           !pc->isDead;
                p.moving += can;
                return can;
            }
        return false;
    case 0:
        if (time::timeScale() <= 0) return false; // the menu's waits (Play's fade) would never end
        for (auto& o : e.world().objects())
            if (auto* s = o->get<Selectable>(); s && s->isActiveAndEnabled() && s->interactable) return true;
        return false;
    default:
        return true;
    }
}

// Why the player cannot act, in a few words, for a soft-lock's report.
std::string blocked(engine::Engine& e) {
    std::string why = "scene " + std::to_string(e.activeIndex()) + ", time scale " + engine::exactNumber(time::timeScale());
    for (auto& o : e.world().objects())
        if (auto* pc = o->get<game::playerController>()) {
            why += std::string(", controller ") + (pc->isActiveAndEnabled() ? "on" : "off") +
                   ", canMove " + (pc->canMove ? "1" : "0") + ", pauseDelay " + (pc->pauseDelay ? "1" : "0") +
                   ", isDead " + (pc->isDead ? "1" : "0");
            break;
        }
    return why;
}

// Settings the run starts from: none (a first launch), a few stored values, or a broken file.
void seedSettings(const fs::path& file, std::mt19937_64& rng) {
    double r = std::uniform_real_distribution<double>(0, 1)(rng);
    if (r < 0.6) return;
    std::ofstream out(file, std::ios::trunc);
    if (r < 0.9) {
        int captions = int(rng() % 2);
        float volume = float(rng() % 101) / 100;
        out << "{\"captions\": " << captions << ", \"volumeAudio\": " << volume << ", \"totalMoney\": " << rng() % 500
            << ", \"totalTime\": " << rng() % 4000 << "}\n";
    } else {
        out << "{\"captions\": 1, \"volumeAu"; // cut off mid-write
    }
}

int runChild(const Options& o) {
    const std::uint64_t seed = *o.seed;
    fs::path dir = o.events.parent_path();
    fs::path settingsDir = dir / ("settings-" + std::to_string(seed));
    fs::path settings = settingsDir / "settings.json";
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + 1);
    std::error_code ec;
    fs::remove_all(settingsDir, ec);
    fs::create_directories(settingsDir, ec);
    seedSettings(settings, rng);
    const int scene = int(rng() % 2);

    EventLog events(o.events);
    events.comment("the input of lw_soak --seed " + std::to_string(seed) + " --runs 1 --minutes " +
                   engine::exactNumber(o.minutes) + ", which plays it again exactly;");
    events.comment("as a script: lanternwood --headless --scene " + std::to_string(scene) + " --seed " +
                   std::to_string(seed) + " --script FILE (pointer taps and scene loads are comments)");

    const long long frames = (long long)(o.minutes * 60 * 60 + 0.5);
    const long long stuckFrames = (long long)(o.stuckMinutes * 60 * 60 + 0.5);
    long long played = 0, lastCouldAct = 0;
    Played stats;
    auto report = [&](int status) {
        events.flush();
        std::printf("menu %lld cinematic %lld game %lld moving %lld deaths %lld launches %lld clock %lld wait %lld\n",
                    stats.inScene[0], stats.inScene[2], stats.inScene[1], stats.moving, stats.deaths, stats.launches,
                    stats.clockRuns, stats.longestWait);
        std::printf("played %.3f s\n", double(played) / 60);
        return status;
    };
    // Quitting from the menu ends the app; the player starts it again on the same settings, as a phone
    // relaunches it, and the run goes on (each launch's run clock starts at 0 again).
    for (int launch = 0; played < frames; ++launch) {
        if (launch > 0) events.comment("the game quit; started again at " + engine::exactNumber(double(played) / 60) +
                                       " s of the soak, in scene " + std::to_string(scene));
        engine::Engine engine({.seed = seed + std::uint64_t(launch), .settingsFile = settings, .logToStderr = false});
        defineScenes();
        engine.loadNow(scene);
        RandomPlayer player(engine, rng(), events);
        std::size_t logSeen = 0;
        ++stats.launches;
        stats.wasDead = false;
        for (long long f = 0; played < frames && !engine.quitRequested(); ++f, ++played) {
            player.beforeFrame();
            engine.frame(frameSeconds);
            engine.setRunClock(double(f + 1) / 60.0);

            auto& lines = engine.log().lines();
            if (lines.size() < logSeen) logSeen = 0;
            for (; logSeen < lines.size(); ++logSeen)
                if (lines[logSeen].starts_with("Scene error")) {
                    events.flush();
                    std::fprintf(stderr, "lw_soak: at %.3f s of launch %d, in scene %d: %s\n", engine.runClock(),
                                 launch, engine.activeIndex(), lines[logSeen].c_str());
                    return report(childSceneError);
                }
            stats.longestWait = std::max(stats.longestWait, played - lastCouldAct);
            if (playerCanAct(engine, stats)) lastCouldAct = played;
            else if (played - lastCouldAct > stuckFrames) {
                events.flush();
                std::fprintf(stderr,
                             "lw_soak: soft-lock: the player could not act from %.3f s to %.3f s of the soak (launch %d "
                             "at %.3f s of its run clock; %s)\n",
                             double(lastCouldAct) / 60, double(played) / 60, launch, engine.runClock(),
                             blocked(engine).c_str());
                fs::path state = o.events;
                state.replace_extension(".state.json");
                std::ofstream(state) << engine::dumpState(engine).dump(2, ' ', false,
                                                                       nlohmann::json::error_handler_t::replace);
                return report(childSoftLock);
            }
        }
    }
    return report(childOk);
}

// ---------------------------------------------------------------------------------------------------------
// The parent: runs the children, watches them, and sorts what went wrong.

// Ctrl-C or a kill: no run is started any more; those under way finish and the totals are printed.
volatile std::sig_atomic_t stopAsked = 0;
extern "C" void askStop(int) { stopAsked = 1; }

struct Running {
    pid_t pid;
    std::uint64_t seed;
    std::chrono::steady_clock::time_point started;
    fs::path stem;
    bool killed = false;
};

struct Totals {
    int runs = 0, crashes = 0, sanitizer = 0, hangs = 0, softLocks = 0, sceneErrors = 0;
    double minutes = 0;
    long long menu = 0, cinematic = 0, game = 0, moving = 0, deaths = 0, launches = 0, clock = 0, longestWait = 0;
    int failures() const { return crashes + sanitizer + hangs + softLocks + sceneErrors; }
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

pid_t spawn(const Options& o, std::uint64_t seed, const fs::path& stem) {
    std::vector<std::string> args{"lw_soak",
                                  "--child",
                                  "--seed",
                                  std::to_string(seed),
                                  "--minutes",
                                  engine::exactNumber(o.minutes),
                                  "--stuck-minutes",
                                  engine::exactNumber(o.stuckMinutes),
                                  "--events",
                                  stem.string() + ".input.txt"};
    std::string out = stem.string() + ".stdout", err = stem.string() + ".stderr";
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setpgid(0, 0); // a Ctrl-C meant for the soak does not kill the runs under way
    int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd >= 0) ::dup2(outFd, 1);
    if (errFd >= 0) ::dup2(errFd, 2);
    // The sanitizers stop at their first report; leaks are looked for at exit.
    ::setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 0);
    ::setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // This very program, even when a build has put a new one in its place meanwhile.
    ::execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "lw_soak: cannot start a run: %s\n", std::strerror(errno));
    ::_exit(127);
}

// The last n lines of a text, each indented, for a failure's report.
std::string lastLines(const std::string& text, std::size_t n) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += "    " + lines[i] + "\n";
    return out;
}

// Sorts a finished run; true when it passed.
bool judge(const Options& o, const Running& r, int status, Totals& t) {
    std::string err = readFile(r.stem.string() + ".stderr");
    std::string what;
    if (err.find("AddressSanitizer") != std::string::npos || err.find("runtime error") != std::string::npos ||
        err.find("LeakSanitizer") != std::string::npos) {
        what = "sanitizer report";
        ++t.sanitizer;
    } else if (r.killed) {
        what = "hang (killed after " + engine::exactNumber(o.wallLimit) + " s of wall time)";
        ++t.hangs;
    } else if (WIFSIGNALED(status)) {
        what = std::string("crash (") + strsignal(WTERMSIG(status)) + ")";
        ++t.crashes;
    } else if (WEXITSTATUS(status) == childSoftLock) {
        what = "soft-lock";
        ++t.softLocks;
    } else if (WEXITSTATUS(status) == childSceneError || err.find("Scene error") != std::string::npos) {
        what = "scene error";
        ++t.sceneErrors;
    } else if (WEXITSTATUS(status) != 0) {
        what = "crash (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
        ++t.crashes;
    }
    ++t.runs;
    std::string out = readFile(r.stem.string() + ".stdout");
    double played = 0;
    if (auto at = out.rfind("played "); at != std::string::npos) played = std::atof(out.c_str() + at + 7);
    t.minutes += played / 60;
    if (auto at = out.find("menu "); at != std::string::npos) {
        long long m = 0, c = 0, g = 0, mv = 0, d = 0, l = 0, k = 0, w = 0;
        if (std::sscanf(out.c_str() + at,
                        "menu %lld cinematic %lld game %lld moving %lld deaths %lld launches %lld clock %lld wait %lld",
                        &m, &c, &g, &mv, &d, &l, &k, &w) == 8) {
            t.longestWait = std::max(t.longestWait, w);
            t.menu += m, t.cinematic += c, t.game += g, t.moving += mv, t.deaths += d, t.launches += l, t.clock += k;
        }
    }
    if (what.empty()) return true;
    std::string input = r.stem.string() + ".input.txt";
    std::printf("FAIL seed %llu: %s\n  again: lw_soak --seed %llu --runs 1 --minutes %s --stuck-minutes %s\n"
                "  input: %s\n  errors: %s.stderr\n%s",
                (unsigned long long)r.seed, what.c_str(), (unsigned long long)r.seed,
                engine::exactNumber(o.minutes).c_str(), engine::exactNumber(o.stuckMinutes).c_str(), input.c_str(),
                r.stem.c_str(), lastLines(err, 12).c_str());
    std::printf("  last input:\n%s", lastLines(readFile(input), 15).c_str());
    std::fflush(stdout);
    return false;
}

int runParent(Options o) {
    if (!o.seed) o.seed = std::random_device{}();
    // Headless play goes some hundreds of times faster than real time, the sanitizers' build some tens:
    // the limit leaves room for a loaded machine.
    if (o.wallLimit == 0) o.wallLimit = 120 + o.minutes * 60 / 4;
    bool madeOut = o.out.empty();
    if (madeOut) o.out = fs::temp_directory_path() / ("lw-soak-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) usage("cannot make " + o.out.string() + ": " + ec.message());

    std::printf("lw_soak: %d runs of %s game minutes from seed %llu, %d at a time, in %s\n", o.runs,
                engine::exactNumber(o.minutes).c_str(), (unsigned long long)*o.seed, o.jobs, o.out.c_str());
    std::fflush(stdout);
    Totals t;
    std::vector<Running> running;
    int next = 0;
    bool anyKept = false;
    std::signal(SIGINT, askStop);
    std::signal(SIGTERM, askStop);
    while ((next < o.runs && !stopAsked) || !running.empty()) {
        while (next < o.runs && !stopAsked && int(running.size()) < o.jobs) {
            std::uint64_t seed = *o.seed + std::uint64_t(next++);
            fs::path stem = o.out / ("run-" + std::to_string(seed));
            pid_t pid = spawn(o, seed, stem);
            if (pid < 0) {
                std::fprintf(stderr, "lw_soak: cannot fork: %s\n", std::strerror(errno));
                return 1;
            }
            running.push_back({pid, seed, std::chrono::steady_clock::now(), stem});
        }
        bool reaped = false;
        for (std::size_t i = 0; i < running.size();) {
            Running& r = running[i];
            int status = 0;
            pid_t done = ::waitpid(r.pid, &status, WNOHANG);
            if (done == 0) {
                double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.started).count();
                if (!r.killed && wall > o.wallLimit) {
                    ::kill(r.pid, SIGKILL);
                    r.killed = true;
                }
                ++i;
                continue;
            }
            bool passed = judge(o, r, status, t);
            if (passed && !o.keep)
                for (auto ext : {".stdout", ".stderr", ".input.txt"}) fs::remove(r.stem.string() + ext, ec);
            if (!passed || o.keep) anyKept = true;
            if (passed && !o.keep) fs::remove_all(o.out / ("settings-" + std::to_string(r.seed)), ec);
            running.erase(running.begin() + std::ptrdiff_t(i));
            reaped = true;
        }
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (madeOut && !anyKept) fs::remove_all(o.out, ec);
    std::printf("runs %d, game minutes %.1f, crashes %d, sanitizer reports %d, hangs %d, soft-locks %d, scene "
                "errors %d\n",
                t.runs, t.minutes, t.crashes, t.sanitizer, t.hangs, t.softLocks, t.sceneErrors);
    double all = double(std::max(1LL, t.menu + t.cinematic + t.game));
    std::printf("of the time played: %.0f%% in the game (the player free to move %.0f%%), %.0f%% in the main menu, "
                "%.0f%% in the final cinematic, %.0f%% with the survival clock running; %lld deaths, %lld launches; the "
                "longest the player could not act: %.1f s\n",
                100 * t.game / all, 100 * t.moving / all, 100 * t.menu / all, 100 * t.cinematic / all, 100 * t.clock / all, t.deaths,
                t.launches, double(t.longestWait) / 60);
    if (stopAsked) std::printf("stopped early: %d of %d runs played\n", t.runs, o.runs);
    return t.failures() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    if (o.child) {
        if (!o.seed || o.events.empty()) usage("--child needs --seed and --events");
        return runChild(o);
    }
    return runParent(o);
}
