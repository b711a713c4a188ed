// Kills a process with SIGKILL at random moments while it saves its settings through the engine's store, over
// and over, and checks what a player would find at the next start: the settings file reads cleanly and holds
// exactly the old content or one of the contents written since (never a mixture, never an older one), and once
// that start has read it, nothing is left beside it: no temporary file of the cut-off save, nothing kept aside.
// With --two a second game starts on the same file at a random moment, tries to save as often as it can, and is
// killed in turn: the file must still be one the first game wrote.
//   lw_save_trials [--two] [--trials N] [--seed N] [--folder DIR]   (default 30 trials, seed 1, under /tmp)
//   lw_save_trials --game build/app/lanternwood [--trials N] ...
// With --game the saving process is the game itself, headless in the main menu, its options' 字幕 toggle
// switched by Return every other frame (each switch saves at once); the file must then be one the game writes:
// what it stores on start, with captions 0 or with captions 1 (or not be there yet, when the kill came first).
// Exit status 0 when every trial holds, 1 with one line per failed trial otherwise, 2 for a bad command line.
#include "engine/parse_number.h"
#include "engine/script.h"
#include "engine/settings_store.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using lw::engine::SettingsStore;

namespace {

// The settings of save number n: everything in them follows from n, keys come and go, and the file grows and
// shrinks from a few bytes to some tens of kilobytes so that a save takes more than one write.
void fill(SettingsStore& store, int n, char writer = 'A') {
    store.setString("writer", std::string(1, writer));
    store.setInt("generation", n);
    store.setFloat("volumeAudio", static_cast<float>(n % 1000) / 999.0f);
    store.setString("payload", std::string(static_cast<std::size_t>(n) * 7919 % 40000, char('a' + n % 26)));
    if (n % 3 == 0) store.setInt("unlocked" + std::to_string(n % 15), 1);
    else store.deleteKey("unlocked" + std::to_string(n % 15));
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves without end as writer, each save the next generation after what the file held; tells the parent once
// loaded. A second game (writer 'B') says so once and is otherwise quiet.
[[noreturn]] void saveForever(const fs::path& file, int ready, char writer) {
    SettingsStore store(file, [writer](std::string_view line) {
        if (writer == 'A') std::fprintf(stderr, "child: %.*s\n", int(line.size()), line.data());
    });
    int n = store.getInt("generation", 0);
    (void)!::write(ready, "r", 1);
    for (;;) {
        fill(store, ++n, writer);
        store.save();
    }
}

// Starts a process saving forever; its pid once it has loaded the settings, or -1.
pid_t startSaving(const fs::path& file, char writer) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        saveForever(file, pipeFds[1], writer);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    const bool started = child > 0 && ::read(pipeFds[0], &ready, 1) == 1;
    ::close(pipeFds[0]);
    if (!started && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return started ? child : -1;
}

// A save was cut off: its temporary file is still there.
bool temporaryLeft(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("settings.json.tmp.")) return true;
    return false;
}

struct Options {
    bool two = false; // a second game on the same file
    int trials = 30;
    std::uint64_t seed = 1;
    fs::path folder;
    std::string game; // the game's executable, for trials of the game itself
};

// Kills the process fork() made after a random pause; whether it was still running then.
bool killAfter(pid_t child, std::chrono::microseconds pause) {
    std::this_thread::sleep_for(pause);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// What a player finds beside the settings file once the next start has read it: a line per stray file.
int strayFiles(const fs::path& folder, int trial) {
    int stray = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "settings.json" || name == "expected" || name == "toggles.txt") continue;
        std::fprintf(stderr, "trial %d: a file beside the settings: %s\n", trial, name.c_str());
        ++stray;
    }
    return stray;
}

// Starts the game headless in the main menu, its output thrown away, playing script until seconds of its clock.
pid_t startGame(const Options& o, const fs::path& settings, const fs::path& script, const char* seconds) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execl(o.game.c_str(), o.game.c_str(), "--headless", "--scene", "0", "--seconds", seconds, "--settings",
                settings.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// The game, killed while it saves its captions setting over and over.
int gameTrials(const Options& o) {
    const fs::path file = o.folder / "settings.json";
    const fs::path script = o.folder / "toggles.txt";
    const std::string opening = "2 click OptionsButton\n3 key Up\n";
    {
        std::ofstream out(script);
        out << "# The options from the main menu, the 字幕 toggle selected, and switched every other frame.\n"
            << opening;
        for (int i = 0; i < 30 * 600; ++i) out << lw::engine::exactNumber(3.5 + i / 30.0) << " key Return\n";
    }
    // What the game stores before the first switch, from a run that only opens the options; and the same with
    // the captions off and on: the files a kill may find.
    const fs::path calibration = o.folder / "expected" / "calibration";
    fs::create_directories(calibration);
    std::ofstream(calibration / "open.txt") << opening;
    int status = 0;
    const auto started = std::chrono::steady_clock::now();
    const pid_t first = startGame(o, calibration / "settings.json", calibration / "open.txt", "4");
    if (first < 0 || ::waitpid(first, &status, 0) != first || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the game could not be run: %s\n", o.game.c_str());
        return 1;
    }
    // The switching starts about when that run ended (a sanitizer build starts many times slower); a kill comes
    // at any moment from the start to twice that and a little more.
    using std::chrono::microseconds;
    const auto untilSwitching = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - started);
    std::vector<std::string> written{readAll(calibration / "settings.json")};
    for (int on = 0; on < 2; ++on) {
        const fs::path model = calibration / ("captions" + std::to_string(on) + ".json");
        fs::copy_file(calibration / "settings.json", model);
        SettingsStore store(model, {});
        store.setInt("captions", on);
        store.save();
        written.push_back(readAll(model));
    }

    std::mt19937_64 random(o.seed);
    std::uniform_int_distribution<long> delayMicroseconds(0, 2 * untilSwitching.count() + 100000);
    int failures = 0, leftTemporary = 0, switched = 0;
    for (int trial = 1; trial <= o.trials; ++trial) {
        fs::remove(file); // each trial a first launch, so that what it saved is its own
        const pid_t child = startGame(o, file, script, "610");
        if (child < 0) return 1;
        auto complain = [&](const std::string& what) {
            std::fprintf(stderr, "trial %d: %s\n", trial, what.c_str());
            ++failures;
        };
        if (!killAfter(child, std::chrono::microseconds(delayMicroseconds(random))))
            complain("the game ended by itself");
        if (temporaryLeft(o.folder)) ++leftTemporary;
        int lines = 0;
        SettingsStore reread(file, [&](std::string_view) { ++lines; });
        failures += strayFiles(o.folder, trial);
        if (lines != 0) complain("the settings file did not read cleanly");
        if (fs::exists(file)) {
            const std::string now = readAll(file);
            if (std::find(written.begin(), written.end(), now) == written.end())
                complain("the file is not one the game writes:\n" + now);
            if (reread.hasKey("captions")) ++switched;
        }
    }
    if (switched == 0) {
        std::fprintf(stderr, "the game never saved a switch of the captions: the trials proved nothing\n");
        ++failures;
    }
    std::printf("%d trials of the game, the captions switched and saved before %d kills, killed mid-save (a "
                "temporary file left) %d times, %d failed\n",
                o.trials, switched, leftTemporary, failures);
    fs::remove_all(o.folder);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        const int trials = lw::engine::parseNumber<int>(v).value_or(0);
        const auto seed = lw::engine::parseNumber<std::uint64_t>(v);
        if (a == "--two") {
            o.two = true;
            continue;
        }
        if (a == "--trials" && trials > 0) o.trials = trials;
        else if (a == "--seed" && seed) o.seed = *seed;
        else if (a == "--folder" && !v.empty()) o.folder = v;
        else if (a == "--game" && !v.empty()) o.game = v;
        else {
            std::fprintf(stderr, "usage: lw_save_trials [--game EXE | --two] [--trials N] [--seed N] [--folder DIR]\n");
            return 2;
        }
        ++i;
    }
    if (o.folder.empty()) o.folder = fs::temp_directory_path() / ("lw-save-trials-" + std::to_string(::getpid()));
    fs::remove_all(o.folder);
    fs::create_directories(o.folder / "expected");
    if (!o.game.empty()) return gameTrials(o);
    const fs::path file = o.folder / "settings.json";

    // The content save n writes, as a store that made the same changes from the start writes it.
    SettingsStore model(o.folder / "expected" / "settings.json", {});
    int modelGeneration = 0;
    auto expected = [&](int n) {
        if (n < modelGeneration) {
            model.deleteAll();
            modelGeneration = 0;
        }
        while (modelGeneration < n) fill(model, ++modelGeneration);
        model.save();
        return readAll(o.folder / "expected" / "settings.json");
    };

    std::mt19937_64 random(o.seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int failures = 0, leftTemporary = 0, last = 0;
    long saves = 0;
    for (int trial = 1; trial <= o.trials; ++trial) {
        auto complain = [&](const std::string& what) {
            std::fprintf(stderr, "trial %d: %s\n", trial, what.c_str());
            ++failures;
        };
        const pid_t child = startSaving(file, 'A');
        if (child < 0) {
            complain("the saving process did not start");
            continue;
        }
        if (o.two) {
            // The second game starts while the first saves (once the first has made the file: on a first launch
            // whichever saves first is the one that saves), and is killed while it tries to save too.
            for (int wait = 0; wait < 1000 && !fs::exists(file); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
            const pid_t second = startSaving(file, 'B');
            if (second < 0) complain("the second game did not start");
            else if (!killAfter(second, std::chrono::microseconds(delayMicroseconds(random))))
                complain("the second game ended by itself");
        }
        if (!killAfter(child, std::chrono::microseconds(delayMicroseconds(random))))
            complain("the saving process ended by itself");
        if (temporaryLeft(o.folder)) ++leftTemporary;
        // The next start: it reads the file and clears what the cut-off save left beside it.
        int lines = 0;
        SettingsStore reread(file, [&](std::string_view) { ++lines; });
        failures += strayFiles(o.folder, trial);
        const int n = reread.getInt("generation", 0);
        if (lines != 0) complain("the settings file did not read cleanly");
        if (reread.getString("writer", "A") != "A") complain("the second game saved");
        if (n < last) complain("generation " + std::to_string(n) + " after " + std::to_string(last));
        if (n > 0 && readAll(file) != expected(n))
            complain("the file is not what save " + std::to_string(n) + " wrote");
        saves += n - last;
        last = n;
    }
    std::printf("%d trials%s, %ld saves, killed mid-save (a temporary file left) %d times, %d failed\n", o.trials,
                o.two ? " of two games" : "", saves, leftTemporary, failures);
    fs::remove_all(o.folder);
    return failures == 0 ? 0 : 1;
}
