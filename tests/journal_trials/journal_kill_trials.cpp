// Kills the game with SIGKILL at random moments of a scripted run, over and over, and checks what the next
// launch finds: the journal continues the run (lanternwood --continue) to the very state an unbroken run of
// the same script has at that frame, the continued launch saves nothing that was saved already (no grant twice),
// and played on to the end with the rest of its script the continued run ends as the unbroken one does,
// settings file and all. A kill after
// the run ended (the escape) leaves nothing to continue.
//   lw_journal_trials --game build/app/lanternwood --examples examples [--trials N] [--seed N] [--folder DIR]
// (default 50 trials, seed 1, a folder under /tmp). The trials take the example scripts fishing.txt (the
// opening and its permission, then the pier) and escape.txt (the boat: the run ends) in turn.
// Exit status 0 when every trial holds, 1 with one line per failed trial otherwise, 2 for a bad command line.
#include "engine/journal.h"
#include "engine/parse_number.h"
#include "engine/script.h"

#include <chrono>
#include <csignal>
#include <cstdio>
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

namespace {

struct Options {
    int trials = 50;
    std::uint64_t seed = 1;
    fs::path folder, examples;
    std::string game;
};

constexpr const char* runSeconds = "60";

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the game headless with these arguments, its output thrown away.
pid_t start(const std::string& game, std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(game.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execv(game.c_str(), argv.data());
        ::_exit(127);
    }
    return child;
}

// Runs the game to its end; its exit status, or -1.
int run(const std::string& game, std::vector<std::string> args) {
    const pid_t child = start(game, std::move(args));
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> scripted(const fs::path& script, const fs::path& settings, const std::string& seconds) {
    return {"--headless", "--scene", "1", "--seed", "7", "--seconds", seconds, "--settings", settings.string(),
            "--script", script.string()};
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        const int trials = lw::engine::parseNumber<int>(v).value_or(0);
        const auto seed = lw::engine::parseNumber<std::uint64_t>(v);
        if (a == "--trials" && trials > 0) o.trials = trials;
        else if (a == "--seed" && seed) o.seed = *seed;
        else if (a == "--folder" && !v.empty()) o.folder = v;
        else if (a == "--game" && !v.empty()) o.game = v;
        else if (a == "--examples" && !v.empty()) o.examples = v;
        else {
            std::fprintf(stderr, "usage: lw_journal_trials --game EXE --examples DIR [--trials N] [--seed N] "
                                 "[--folder DIR]\n");
            return 2;
        }
        ++i;
    }
    if (o.game.empty() || o.examples.empty()) {
        std::fprintf(stderr, "lw_journal_trials needs --game and --examples\n");
        return 2;
    }
    if (o.folder.empty()) o.folder = fs::temp_directory_path() / ("lw-journal-trials-" + std::to_string(::getpid()));
    fs::remove_all(o.folder);
    const std::vector<fs::path> scripts{o.examples / "fishing.txt", o.examples / "escape.txt"};

    // The unbroken runs, to their end: how long each takes (a kill comes at any moment of that and a little
    // more) and what it leaves.
    std::vector<long> lengths;
    std::vector<std::string> endDumps, endSettings;
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        const fs::path folder = o.folder / ("whole" + std::to_string(s));
        fs::create_directories(folder);
        auto args = scripted(scripts[s], folder / "settings.json", runSeconds);
        args.insert(args.end(), {"--dump-state", (folder / "end.json").string()});
        const auto began = std::chrono::steady_clock::now();
        if (run(o.game, args) != 0) {
            std::fprintf(stderr, "the game could not play %s\n", scripts[s].c_str());
            return 1;
        }
        lengths.push_back(long(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - began).count()));
        endDumps.push_back(readAll(folder / "end.json"));
        endSettings.push_back(readAll(folder / "settings.json"));
    }

    std::mt19937_64 random(o.seed);
    int failures = 0, continued = 0, nothing = 0;
    for (int trial = 1; trial <= o.trials; ++trial) {
        const std::size_t s = std::size_t(trial - 1) % scripts.size();
        const fs::path folder = o.folder / "trial";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path settings = folder / "settings.json", journal = lw::engine::journalPathFor(settings);
        auto complain = [&](const std::string& what) {
            std::fprintf(stderr, "trial %d (%s): %s\n", trial, scripts[s].filename().c_str(), what.c_str());
            ++failures;
        };

        const pid_t child = start(o.game, scripted(scripts[s], settings, runSeconds));
        if (child < 0) return 1;
        std::uniform_int_distribution<long> delay(0, lengths[s] * 5 / 4 + 2000);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto read = lw::engine::readJournal(journal);
        if (!read.error.empty()) {
            complain("the journal does not read back: " + read.error);
            continue;
        }
        const std::string settingsAtKill = readAll(settings);
        const fs::path dump = folder / "continued.json";
        const int resumed = run(o.game, {"--headless", "--continue", "--seconds", "0", "--settings",
                                         settings.string(), "--dump-state", dump.string()});
        if (!read.journal) {
            // Killed before the first frame, or after the run ended: nothing to continue.
            if (resumed != 2) complain("no journal, yet the game continued something (status " +
                                       std::to_string(resumed) + ")");
            ++nothing;
            continue;
        }
        if (resumed != 0) {
            complain("the game did not continue the run (status " + std::to_string(resumed) + ")");
            continue;
        }
        ++continued;
        if (readAll(settings) != settingsAtKill) complain("continuing saved the settings again");

        // The unbroken run to the journal's last frame.
        const long long frames = read.journal->header.frameCount + (long long)read.journal->frames.size();
        const fs::path reference = folder / "reference";
        fs::create_directories(reference);
        auto args = scripted(scripts[s], reference / "settings.json", lw::engine::exactNumber(double(frames) / 60.0));
        args.insert(args.end(), {"--dump-state", (reference / "state.json").string()});
        if (run(o.game, args) != 0) {
            complain("the unbroken run to frame " + std::to_string(frames) + " failed");
            continue;
        }
        if (readAll(dump) != readAll(reference / "state.json"))
            complain("at frame " + std::to_string(frames) + " the continued state differs from the unbroken run's");

        // Played on to the end from the journal, the run ends as the unbroken run does.
        const fs::path end = folder / "end.json";
        if (run(o.game, {"--headless", "--continue", "--seconds", runSeconds, "--settings", settings.string(),
                         "--script", scripts[s].string(), "--dump-state", end.string()}) != 0) {
            complain("the run could not be continued a second time");
            continue;
        }
        if (readAll(settings) != endSettings[s]) complain("the settings at the end differ from the unbroken run's");
        if (fs::exists(end) && readAll(end) != endDumps[s]) complain("the end of the continued run differs");
    }
    std::printf("%d trials: %d continued, %d with nothing to continue (killed before the first frame or after the run "
                "ended), %d failed\n",
                o.trials, continued, nothing, failures);
    if (continued == 0) {
        std::printf("no kill came mid-run: the trials proved nothing\n");
        return 1;
    }
    fs::remove_all(o.folder);
    return failures == 0 ? 0 : 1;
}
