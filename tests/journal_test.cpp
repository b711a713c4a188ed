// The run's journal: written as the game scene runs, read back safely whatever the file holds, and played
// again to the very state the run had; the main menu's 继续 offers it and hands the run back paused.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/journal.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "harness.h"
#include "menus/pauseGame.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "scenes/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

namespace lw::test {
namespace {

namespace fs = std::filesystem;
using engine::Source;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeAll(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Where two state dumps part, with a little around it; empty when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    std::size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    std::size_t from = at > 120 ? at - 120 : 0;
    return "at byte " + std::to_string(at) + ":\n  " + a.substr(from, 240) + "\n  " + b.substr(from, 240);
}

// One launch of the game as the app makes it: the real scenes, the game scene's runs journaled beside the
// settings file, silent stand-ins for the sounds.
class Launch {
public:
    explicit Launch(const fs::path& settings, std::uint64_t seed = 3)
        : engine_({.seed = seed, .settingsFile = settings, .journalScene = 1}) {
        engine::Audio::current().setAssetFolder(tempDir("clips"));
        engine::Audio::current().standInForMissingClips(1);
        defineScenes();
    }
    engine::Engine& engine() { return engine_; }
    void frame() {
        engine_.frame(1.0 / 60);
        engine_.setRunClock(double(engine_.frameCount()) / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void button(std::string_view name, bool down, Source s = Source::Keyboard) {
        engine_.input().setButton(s, engine::InputRig::buttonIndex(name), down);
    }
    std::string dump() { return engine::dumpState(engine_).dump(); }
    bool logSays(std::string_view text) {
        for (auto& l : engine_.log().lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    int linesSaying(std::string_view text) {
        int n = 0;
        for (auto& l : engine_.log().lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    // A run with a bit of everything: the opening skipped with Start, a walk, Run held by the gamepad and the
    // keyboard both and let go by the keyboard alone, a stroll back.
    void play(int frames) {
        settings::setInt("canSkipTutorial1", 1); // a returning player, who may skip the opening
        settings::save();
        engine_.loadNow(1);
        for (int f = 0; f < frames; ++f) {
            if (f == 2) button("Start", true);
            if (f == 4) button("Start", false);
            if (f == 200) engine_.input().setAxis(Source::Keyboard, engine::InputRig::axisIndex("Horizontal"), 1);
            if (f == 220) button("Run", true, Source::Gamepad);
            if (f == 240) button("Run", true, Source::Keyboard);
            if (f == 250) button("Run", false, Source::Keyboard); // the gamepad still holds it
            if (f == 330) engine_.input().setAxis(Source::Keyboard, engine::InputRig::axisIndex("Horizontal"), -0.5f);
            frame();
        }
    }

private:
    engine::Engine engine_;
};

TEST(Journal, AContinuedRunIsTheRunItWasFrameForFrame) {
    for (int cut : {1, 59, 60, 61, 400}) {
        SCOPED_TRACE("frames: " + std::to_string(cut));
        const fs::path settings = tempDir("journal-run") / "settings.json";
        std::string before;
        bool runHeld = false;
        {
            Launch first(settings);
            first.play(cut);
            first.engine().flushJournal();
            before = first.dump();
            runHeld = first.engine().input().button(engine::InputRig::buttonIndex("Run"));
            // The system ends the game here: what the file holds is all there is (no flush at exit).
            fs::copy_file(engine::journalPathFor(settings), settings.string() + ".kept");
        }
        fs::rename(settings.string() + ".kept", engine::journalPathFor(settings));
        Launch next(settings);
        ASSERT_TRUE(next.engine().canContinue());
        ASSERT_TRUE(next.engine().continueRun(false));
        EXPECT_EQ(next.engine().frameCount(), cut);
        // Each source's hold is its own: the gamepad still holds Run after the keyboard let go of it.
        EXPECT_EQ(next.engine().input().button(engine::InputRig::buttonIndex("Run")), runHeld);
        EXPECT_EQ(firstDifference(next.dump(), before), "");
    }
}

// What a kill leaves: the journal up to its last flush, at least once a second of play.
TEST(Journal, AKillLosesAtMostTheLastSecond) {
    const fs::path settings = tempDir("journal-kill") / "settings.json";
    const fs::path journal = engine::journalPathFor(settings);
    Launch run(settings);
    run.play(1);
    for (int f = 1; f < 400; ++f) {
        run.frame();
        auto read = engine::readJournal(journal);
        ASSERT_TRUE(read.journal) << read.error;
        long long written = read.journal->header.frameCount + (long long)read.journal->frames.size();
        ASSERT_GE(written, run.engine().frameCount() - 61) << "frame " << f;
    }
}

// A windowed run's steps vary and its clock is their sum; the journal keeps each step to the bit.
TEST(Journal, VaryingStepsArePlayedAgainExactly) {
    const fs::path settings = tempDir("journal-steps") / "settings.json";
    std::string before;
    {
        Launch first(settings);
        first.engine().loadNow(1);
        std::mt19937_64 random(5);
        std::uniform_real_distribution<double> step(0.004, 0.09);
        for (int f = 0; f < 300; ++f) {
            if (f == 3) first.button("Start", true);
            if (f == 5) first.button("Start", false);
            first.engine().frame(step(random));
        }
        first.engine().flushJournal();
        before = first.dump();
    }
    Launch next(settings);
    ASSERT_TRUE(next.engine().continueRun(false));
    EXPECT_EQ(firstDifference(next.dump(), before), "");
}

TEST(Journal, TheRunsEndRemovesItsJournalAndANewGameReplacesAnOldOne) {
    const fs::path settings = tempDir("journal-end") / "settings.json";
    const fs::path journal = engine::journalPathFor(settings);
    {
        Launch run(settings);
        run.play(200);
        run.engine().flushJournal();
        ASSERT_TRUE(fs::exists(journal));
        run.engine().loadNow(0); // back to the menu: from the pause, or after a death
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_FALSE(run.engine().canContinue());
    }
    {
        Launch run(settings);
        run.play(200);
        run.engine().flushJournal();
    }
    Launch next(settings);
    ASSERT_TRUE(next.engine().canContinue());
    next.play(10); // a new game instead of continuing
    next.engine().flushJournal();
    auto read = engine::readJournal(journal);
    ASSERT_TRUE(read.journal);
    EXPECT_EQ(read.journal->frames.size(), 10u);
}

// The replay saves nothing: what the run saved (the opening's permission) is on disk already, and the file
// after continuing is byte for byte the one the run left.
TEST(Journal, ContinuingSavesNothingAgain) {
    const fs::path settings = tempDir("journal-save") / "settings.json";
    {
        Launch run(settings);
        run.play(120);
        settings::setInt("canSkipTutorial1", 1); // as the opening grants it, saved at once
        settings::save();
        run.frames(60);
        run.engine().flushJournal();
    }
    const auto stored = readAll(settings);
    const auto changed = fs::last_write_time(settings);
    Launch next(settings);
    ASSERT_TRUE(next.engine().continueRun(false));
    EXPECT_EQ(readAll(settings), stored);
    EXPECT_EQ(fs::last_write_time(settings), changed);
    EXPECT_EQ(settings::getInt("canSkipTutorial1", 0), 1); // the file, as it stands
}

// Torn at every byte, the journal reads back to its last whole chunk or not at all; never misread.
TEST(Journal, TornAtEveryByteReadsBackAPrefixOrNothing) {
    const fs::path settings = tempDir("journal-torn") / "settings.json";
    {
        Launch run(settings);
        run.play(150);
        run.engine().flushJournal();
    }
    const std::string whole = readAll(engine::journalPathFor(settings));
    auto full = engine::parseJournal(whole);
    ASSERT_TRUE(full.journal) << full.error;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        auto cut = engine::parseJournal(std::string_view(whole).substr(0, n));
        if (!cut.journal) {
            EXPECT_FALSE(cut.error.empty());
            continue;
        }
        ASSERT_LE(cut.journal->frames.size(), full.journal->frames.size()) << n;
        EXPECT_LE(cut.journal->goodBytes, n);
        for (std::size_t f = 0; f < cut.journal->frames.size(); ++f)
            ASSERT_EQ(cut.journal->frames[f].events.size(), full.journal->frames[f].events.size()) << n;
    }
    // A flipped bit anywhere is never taken for other input.
    std::mt19937_64 random(9);
    for (int i = 0; i < 300; ++i) {
        std::string bad = whole;
        bad[random() % bad.size()] ^= char(1 << (random() % 8));
        auto read = engine::parseJournal(bad);
        if (read.journal) {
            EXPECT_LE(read.journal->frames.size(), full.journal->frames.size());
        }
    }
}

// A journal that cannot be continued: the menu offers nothing, one log line, and a file is kept aside once.
TEST(Journal, ABadJournalIsKeptAsideWithOneLine) {
    const fs::path good = tempDir("journal-good") / "settings.json";
    {
        Launch run(good);
        run.play(100);
        run.engine().flushJournal();
    }
    const std::string valid = readAll(engine::journalPathFor(good));
    std::mt19937_64 random(4);
    std::string noise(4000, '\0');
    for (char& c : noise) c = char(random());
    struct Case {
        const char* name;
        std::string bytes;
        bool folder = false;
    };
    const Case cases[] = {
        {"empty", ""},
        {"torn in its header", valid.substr(0, 30)},
        {"random bytes", noise},
        {"random bytes after the magic", "LWJ1" + noise},
        {"a folder", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path settings = tempDir("journal-bad") / "settings.json";
        const fs::path journal = engine::journalPathFor(settings);
        if (c.folder) fs::create_directories(journal / "inside");
        else writeAll(journal, c.bytes);
        {
            Launch launch(settings);
            EXPECT_FALSE(launch.engine().canContinue());
            EXPECT_FALSE(launch.engine().canContinue()); // asked again: no second line
            EXPECT_FALSE(launch.engine().continueRun(true));
            EXPECT_EQ(launch.linesSaying("cannot be continued"), 1);
            launch.engine().loadNow(0);
            EXPECT_EQ(launch.engine().world().find("ContinueButton"), nullptr);
        }
        EXPECT_EQ(fs::is_directory(journal), c.folder);
        if (!c.folder) {
            EXPECT_FALSE(fs::exists(journal));
            EXPECT_EQ(readAll(journal.string() + ".broken"), c.bytes);
        }
        Launch again(settings);
        EXPECT_FALSE(again.engine().canContinue());
        EXPECT_EQ(again.linesSaying("cannot be continued"), c.folder ? 1 : 0); // kept aside once
    }
}

TEST(Journal, AHugeJournalIsNotRead) {
    const fs::path settings = tempDir("journal-huge") / "settings.json";
    const fs::path journal = engine::journalPathFor(settings);
    {
        std::ofstream out(journal, std::ios::binary);
        out << "LWJ1";
    }
    fs::resize_file(journal, engine::maxJournalBytes + 1); // sparse: no disk spent
    Launch launch(settings);
    EXPECT_FALSE(launch.engine().canContinue());
    EXPECT_TRUE(launch.logSays("larger than 64 MB"));
}

TEST(Journal, AnotherBuildsJournalIsNotContinued) {
    const fs::path settings = tempDir("journal-build") / "settings.json";
    engine::JournalHeader header{.build = "an older build", .seed = 1, .scene = 1};
    {
        engine::JournalWriter w(engine::journalPathFor(settings), header);
        w.beginFrame(1.0 / 60, 0, 1);
        w.flush(1.0 / 60, 1);
    }
    Launch launch(settings);
    EXPECT_FALSE(launch.engine().canContinue());
    EXPECT_TRUE(launch.logSays("made by another build of the game (an older build)"));
}

// The main menu: 继续 above 开始游戏 and selected when there is a run to continue; pressed, the run is back
// paused with its pause menu up.
TEST(Journal, TheMainMenusContinueHandsTheRunBackPaused) {
    const fs::path settings = tempDir("journal-menu") / "settings.json";
    std::string before;
    {
        Launch run(settings);
        settings::setInt("FirstTime", 0); // the control scheme was chosen on an earlier launch
        settings::save();
        run.play(240);
        run.engine().flushJournal();
        before = run.dump();
    }
    {
        Launch fresh(tempDir("journal-none") / "settings.json");
        fresh.engine().loadNow(0);
        EXPECT_EQ(fresh.engine().world().find("ContinueButton"), nullptr);
    }
    std::optional<Launch> next(std::in_place, settings);
    next->engine().loadNow(0);
    next->frame();
    Object* cont = next->engine().world().find("ContinueButton");
    ASSERT_NE(cont, nullptr);
    Object* play = next->engine().world().find("PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(ui::selected(), cont);
    EXPECT_GT(cont->get<RectTransform>()->anchoredPosition.y, play->get<RectTransform>()->anchoredPosition.y);
    // Return, as a keyboard or a gamepad player presses it.
    next->engine().input().setKey(Source::Keyboard, Key::Return, true);
    next->frame();
    next->engine().input().setKey(Source::Keyboard, Key::Return, false);
    EXPECT_EQ(next->engine().activeIndex(), 1);
    EXPECT_TRUE(next->logSays("Continuing the last run"));
    auto& pause = *static_cast<game::pauseGame*>(next->engine().world().findComponent("pauseGame"));
    EXPECT_TRUE(pause.isPaused);
    EXPECT_EQ(next->engine().timeScale(), 0);
    // The continued run goes on journaling (the pause it came back with, the resume, play after it), and a
    // second end of the game continues it again to the same state.
    next->frames(30);
    next->engine().input().setKey(Source::Keyboard, Key::Return, true); // 继续游戏, the pause menu's first
    next->frame();
    next->engine().input().setKey(Source::Keyboard, Key::Return, false);
    next->frames(100);
    EXPECT_FALSE(pause.isPaused);
    next->engine().flushJournal();
    const std::string later = next->dump();
    fs::copy_file(engine::journalPathFor(settings), settings.string() + ".kept");
    next.reset();
    fs::rename(settings.string() + ".kept", engine::journalPathFor(settings));
    next.emplace(settings); // the launch after the second end
    ASSERT_TRUE(next->engine().continueRun(false));
    EXPECT_EQ(firstDifference(next->dump(), later), "");
}

} // namespace
} // namespace lw::test
