// The stored settings: what is saved comes back byte for byte in a new store, a bad file never costs more
// than one log line and defaults (and is kept aside), and a failed save leaves the old file as it was.
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using lw::engine::SettingsStore;
using namespace std::string_literals;

namespace {

// Exercises SettingsStore on real files, in a folder of its own for each test: a test plants bytes
// or saves through one store, then opens another on the same path to see what truly reached the
// disk. Stores opened through the fixture append to one shared log, so a test clears it before a
// step whose lines it counts. Some tests change the state of the whole process (user id, file size
// limit, environment) and must put it back before the next one runs. The last test reaches the
// store through the engine's settings functions instead.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. Binary mode and an explicit length let NUL bytes and line endings
// through unchanged, which the broken files below depend on.
void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// A directory iterator promises no order, so the names are sorted to compare with a literal list.
// Comparing the full listing also catches a leftover file that no test thought to ask for by name.
std::vector<std::string> folderListing(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Same type and same bits (NaN equals NaN, 0 and -0 differ).
bool sameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    // Int 0 and real 0 are different values here. The check also guards the std::get<float> below,
    // which throws when b holds another type.
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // One NaN matches another whatever its sign and payload. For the rest the bits decide,
        // because == would take -0.0f and 0.0f as equal.
        if (std::isnan(*fa)) return std::isnan(fb);
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
    }
    // Only ints and strings get here, and for them == is exact.
    return a == b;
}

// A settings file with one entry.
const std::string goodFile = R"({"lanternwood-settings": 1, "values": [{"key":"FirstTime","int":0}]})";

class SettingsStoreTest : public ::testing::Test {
protected:
    // Suite, test name and process id together keep test processes that run side by side out of
    // each other's folder. The folder is still emptied first, since a run that died before
    // TearDown may have left one of the same name.
    void SetUp() override {
        // An unset and an empty LW_TEST_TMP both fall back to the system's temporary folder.
        const char* base = std::getenv("LW_TEST_TMP");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("settings-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        // The names of parameterized tests contain slashes, which would turn the folder name into
        // a nested path.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = (base && *base ? fs::path(base) : fs::temp_directory_path()) / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The callback captures the fixture, so a store must not outlive it. The line is copied into
    // the log, as a string_view may not stay valid after the call.
    SettingsStore open(const fs::path& at) {
        return SettingsStore(at, [this](std::string_view line) { log.emplace_back(line); });
    }
    SettingsStore open() { return open(file); }

    // What a store holds under key, whatever its type (reads with the stored type only, so no log line).
    static std::optional<SettingsStore::Value> stored(SettingsStore& s, const std::string& key,
                                                      const SettingsStore::Value& likeThis) {
        // Asking first tells a missing key from a stored value that equals the default, such as
        // int 0.
        if (!s.hasKey(key)) return std::nullopt;
        // Only the type of likeThis is used. If the store holds another type, the getter gives its
        // default and logs a line; for int zero that default equals the expected value, so only
        // the caller's check for an empty log would show the mistake.
        switch (likeThis.index()) {
        case 0: return s.getInt(key, 0);
        case 1: return s.getFloat(key, 0);
        default: return s.getString(key, "");
        }
    }

    fs::path dir, file;
    // Shared by the stores a test opens, in the order the lines came.
    std::vector<std::string> log;
};

// The name is what a failure prints, because keys and values may be unprintable or very long. Keys
// must differ from case to case, as all cases go into one store.
struct Case {
    const char* name;
    std::string key;
    SettingsStore::Value value;
};

std::vector<Case> roundTripCases() {
    // 200,000 bytes run through all 256 values 781 times and then 64 more. Even at two hex digits
    // a byte that is 400,000 characters, well under the size at which a settings file is refused.
    const std::string huge = [] {
        std::string s;
        for (int i = 0; i < 200000; ++i) s += static_cast<char>(i % 256);
        return s;
    }();
    // The s suffix keeps the bytes after a NUL; a plain literal would be cut at the first one.
    // Several cases imitate the format itself: the string "nan" is also how a file spells a real,
    // and "key-hex" is one of its member names. They must come back as the ordinary entries they
    // were.
    return {
        {"int zero", "FirstTime", 0},
        {"int max", "intMax", INT_MAX},
        {"int min", "intMin", INT_MIN},
        {"real one tenth", "volumeAudio", 0.1f},
        {"real negative zero", "negZero", -0.0f},
        {"real smallest subnormal", "denorm", FLT_TRUE_MIN},
        {"real max", "fltMax", FLT_MAX},
        {"real lowest", "fltLowest", -FLT_MAX},
        {"real awkward digits", "awkward", 16777215.0f / 3.0f},
        {"real NaN", "nan", std::nanf("")},
        {"real infinity", "inf", INFINITY},
        {"real minus infinity", "minusInf", -INFINITY},
        {"empty string", "totalMoney", ""s},
        {"chinese with markup", "crow", "带上这些种子,<br>捡起<sprite=4><br>我在外面等你"s},
        {"emoji and top code point", "emoji", "\xF0\x9F\x8F\xAE \xF4\x8F\xBF\xBF"s},
        {"quotes backslashes braces", "quotes", R"({"key":"x","int":1} \" \\ \u0000 ')"s},
        {"control characters", "controls", "line1\nline2\r\n\ttab\x01\x1f\x7f"s},
        {"NUL bytes inside", "nuls", "a\0b\0\0c"s},
        {"lone byte FF", "ff", "\xff"s},
        {"encoded surrogate", "surrogate", "x\xED\xA0\x80y"s},
        {"overlong NUL", "overlong", "\xC0\x80"s},
        {"cut sequence at end", "cut", "euro \xE2\x82"s},
        {"past U+10FFFF", "tooHigh", "\xF4\x90\x80\x80"s},
        {"looks like hex", "hexish", "c0ffee"s},
        {"looks like a real", "realish", "nan"s},
        {"every byte, long", "huge", huge},
        {"empty key", "", 7},
        {"key with NUL", "un\0locked7"s, 1},
        {"key not UTF-8", "\xfe\xff key"s, "value"s},
        {"key named like the format", "lanternwood-settings", 2},
        {"key named like a member", "key-hex", "string-hex"s},
        {"long key", std::string(5000, 'k'), 3},
        {"unicode key", "起床", 1.5f},
    };
}

TEST_F(SettingsStoreTest, EveryValueRoundTripsThroughSaveAndANewStore) {
    const auto cases = roundTripCases();
    {
        auto s = open();
        // The setter is chosen by the type held, since the type is part of what must survive.
        for (auto& c : cases) {
            if (auto* i = std::get_if<int>(&c.value)) s.setInt(c.key, *i);
            else if (auto* f = std::get_if<float>(&c.value)) s.setFloat(c.key, *f);
            else s.setString(c.key, std::get<std::string>(c.value));
        }
        ASSERT_TRUE(s.save());
    }
    // A new store knows only what the file holds, so a value that lived on in the first store's
    // memory cannot pass.
    auto s = open();
    for (auto& c : cases) {
        auto got = stored(s, c.key, c.value);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_TRUE(sameValue(*got, c.value)) << c.name;
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();

    // Loading and saving again writes the very same bytes: nothing drifts from launch to launch.
    const std::string first = readBytes(file);
    // Adding and deleting a key leaves the same entries but has gone through two changes, so the
    // save is not one of an untouched store. Equal bytes then also mean that the order of the
    // entries is stable.
    s.setInt("bump", 1);
    s.deleteKey("bump");
    ASSERT_TRUE(s.save());
    EXPECT_EQ(readBytes(file), first);
    // The temporary file used for saving must be gone as well.
    EXPECT_EQ(folderListing(dir), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, ASetReplacesTheTypeAndDeletesLast) {
    {
        auto s = open();
        s.setString("a", "text");
        // The int must take the place of the string; if the old entry stayed in the file too, the
        // next load could bring the text back.
        s.setInt("a", 4); // now an int
        s.setInt("b", 1);
        s.setFloat("c", 2.5f);
        s.deleteKey("b");
        // Deleting a missing key is allowed and silent, as the empty log at the end shows.
        s.deleteKey("never there");
        ASSERT_TRUE(s.save());
    }
    {
        auto s = open();
        EXPECT_EQ(s.getInt("a", 0), 4);
        EXPECT_FALSE(s.hasKey("b"));
        // -3 can only come from the caller's default, so b is truly gone and not stored as 0.
        EXPECT_EQ(s.getInt("b", -3), -3);
        EXPECT_EQ(s.getFloat("c", 0), 2.5f);
        // Takes effect in memory at once, before the save. The store opened last then loads a file
        // without entries, which must not count as broken.
        s.deleteAll();
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_FALSE(s.hasKey("c"));
        ASSERT_TRUE(s.save());
    }
    auto s = open();
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_FALSE(s.hasKey("c"));
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(fs::exists(dir / "settings.json.broken"));
}

TEST_F(SettingsStoreTest, AReadAsAnotherTypeGivesTheDefaultAndOneLogLine) {
    auto s = open();
    s.setInt("asInt", 3);
    s.setFloat("asReal", 0.5f);
    s.setString("asString", "12");

    struct Read {
        const char* key;
        std::function<bool(SettingsStore&)> givesDefault;
    };
    const std::vector<Read> reads = {
        {"asInt", [](SettingsStore& s) { return s.getFloat("asInt", -1.f) == -1.f; }},
        {"asInt", [](SettingsStore& s) { return s.getString("asInt", "d") == "d"; }},
        {"asReal", [](SettingsStore& s) { return s.getInt("asReal", -1) == -1; }},
        {"asReal", [](SettingsStore& s) { return s.getString("asReal", "d") == "d"; }},
        {"asString", [](SettingsStore& s) { return s.getInt("asString", -1) == -1; }},
        {"asString", [](SettingsStore& s) { return s.getFloat("asString", -1.f) == -1.f; }},
    };
    for (auto& r : reads) {
        log.clear();
        EXPECT_TRUE(r.givesDefault(s)) << r.key;
        ASSERT_EQ(log.size(), 1u) << r.key;
        EXPECT_NE(log[0].find(r.key), std::string::npos) << log[0];
    }
    // Once is enough: other readers of the same key as the same type get the default without a word.
    log.clear();
    for (auto& r : reads) EXPECT_TRUE(r.givesDefault(s)) << r.key;
    EXPECT_TRUE(log.empty()) << log.front();
    // The stored values are untouched, and a missing key is a plain default.
    EXPECT_EQ(s.getInt("asInt", 0), 3);
    EXPECT_EQ(s.getFloat("asReal", 0), 0.5f);
    EXPECT_EQ(s.getString("asString", ""), "12");
    EXPECT_EQ(s.getInt("missing", 9), 9);
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsStoreTest, ABadFileGivesDefaultsOneLogLineAndIsKeptAside) {
    // The good file with one more entry: a real, written as given.
    auto realEntry = [](std::string_view real) {
        return R"({"lanternwood-settings": 1, "values": [{"key":"FirstTime","int":0}, {"key":"far","real":)" +
               std::string(real) + "}]}";
    };
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty", ""},
        {"whitespace only", " \n\t\n"},
        {"truncated", R"({"lanternwood-settings": 1, "values": [{"key":"FirstTime","int":0},{"key":"vol)"},
        {"corrupt", R"({"lanternwood-settings": 1, "values": [{"key":"FirstTime" "int":0}]})"},
        {"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s},
        {"not UTF-8 inside a string", "{\"lanternwood-settings\": 1, \"values\": [{\"key\":\"\xff\",\"int\":1}]}"},
        {"foreign array", "[1, 2, 3]"},
        {"foreign object", R"({"volumeAudio": 0.5, "FirstTime": 0})"},
        {"foreign scalar", "\"settings\""},
        {"values not a list", R"({"lanternwood-settings": 1, "values": {"FirstTime": {"int": 0}}})"},
        {"tag not a number", R"({"lanternwood-settings": "1", "values": []})"},
        {"newer format", R"({"lanternwood-settings": 2, "values": [{"key":"FirstTime","int":0}]})"},
        {"older format", R"({"lanternwood-settings": 0, "values": [{"key":"FirstTime","int":0}]})"},
        {"real past the largest double", realEntry("1e400")},
        {"real past the lowest double", realEntry("-1e400")},
        {"real rounding past the largest double", realEntry("1.7976931348623159e308")},
        {"data after a NUL byte", goodFile + "\0"s + R"({"lanternwood-settings": 1, "values": []})"},
        {"data after the document", goodFile + R"( {"lanternwood-settings": 1, "values": []})"},
        {"over a megabyte", goodFile + std::string(1 << 20, ' ')},
    };
    for (auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        fs::remove(file);
        fs::remove(dir / "settings.json.broken");
        writeBytes(file, bytes);
        log.clear();
        {
            auto s = open();
            EXPECT_FALSE(s.hasKey("FirstTime"));
            EXPECT_EQ(s.getInt("FirstTime", 1), 1);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
            ASSERT_TRUE(fs::exists(dir / "settings.json.broken"));
            EXPECT_EQ(readBytes(dir / "settings.json.broken"), bytes);

            // The next save writes a good file and leaves the broken one alone.
            s.setInt("FirstTime", 0);
            ASSERT_TRUE(s.save());
            EXPECT_EQ(readBytes(dir / "settings.json.broken"), bytes);
        }
        log.clear();
        EXPECT_EQ(open().getInt("FirstTime", 1), 0);
        EXPECT_TRUE(log.empty());
    }
}

// While alive, files are opened with an ordinary user's rights. Root may open anything, so for a permission
// case a root process steps down to "nobody" (its saved id lets it step back up); anyone else has no need.
class AsOrdinaryUser {
public:
    // For a process that is not root nothing changes and ok_ keeps its initial true.
    AsOrdinaryUser() : stepped_(::geteuid() == 0) {
        // The group goes first: once the effective user is no longer root, the process may not
        // change its group freely.
        if (stepped_) ok_ = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
    }
    ~AsOrdinaryUser() {
        // The reverse order, for the same reason: the user id must be root again before the group
        // can be set back.
        if (stepped_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort(); // the other cases need root back
    }
    // A copy would step back up when it is destroyed, while the first guard is still meant to
    // hold.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool ok() const { return ok_; }

private:
    static constexpr uid_t nobody = 65534;
    bool stepped_;
    bool ok_ = true;
};

// What stands at a path, with the bytes of a regular file.
std::string onDisk(const fs::path& p) {
    // Links are not followed, so a link put in place of the file shows up as something else. A
    // FIFO is only named and never opened, because opening one for reading waits for a writer.
    const auto type = fs::symlink_status(p).type();
    if (type == fs::file_type::regular) return "file " + readBytes(p);
    if (type == fs::file_type::directory) return "folder";
    if (type == fs::file_type::fifo) return "fifo";
    return "something else";
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadOrKeptAsideStaysAndIsNotSavedOver) {
    // Without write permission on a folder its files can be opened, but none can be created,
    // renamed or removed there.
    constexpr auto everyone = fs::perms::all, readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::group_read | fs::perms::group_exec |
                                                         fs::perms::others_read | fs::perms::others_exec;
    struct Blocked {
        const char* what;
        std::function<void(const fs::path& at)> make;
        fs::perms folder; // of the folder around it while the store reads it
    };
    const std::vector<Blocked> cases = {
        {"no permission to read it", [&](const fs::path& at) {
             // The content is valid, so a missing FirstTime later shows that the file was really
             // not read.
             writeBytes(at, goodFile);
             fs::permissions(at, fs::perms::none);
         }, everyone},
        {"broken, in a folder it cannot be moved out of", [&](const fs::path& at) { writeBytes(at, "{\"values\""); },
         readOnly},
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, everyone},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, everyone},
    };
    // A folder for each case keeps its permissions and its listing apart from the others.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const fs::path folder = dir / std::to_string(i), at = folder / "settings.json";
        fs::create_directories(folder);
        cases[i].make(at);
        const std::string before = onDisk(at);
        fs::permissions(folder, cases[i].folder);
        log.clear();
        // The store has to be made while the guard below lowers the rights but used after the
        // guard has gone, hence the optional.
        std::optional<SettingsStore> s;
        {
            AsOrdinaryUser user;
            // Without the lowered rights root would read the file after all and the case would
            // show nothing.
            ASSERT_TRUE(user.ok());
            s.emplace(open(at));
        }
        fs::permissions(folder, everyone); // from here on, nothing would stop a save but the store itself
        EXPECT_FALSE(s->hasKey("FirstTime"));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(at.string()), std::string::npos) << log[0];

        s->setInt("FirstTime", 1);
        // The store has to remember that it could not take in what stands at the path. Writing now
        // would destroy content that no one has seen or kept a copy of.
        EXPECT_FALSE(s->save());
        EXPECT_FALSE(s->saveIfChanged());
        EXPECT_EQ(log.size(), 1u); // loading said it once
        EXPECT_EQ(onDisk(at), before);
        // Neither a temporary file nor a .broken one may appear.
        EXPECT_EQ(folderListing(folder), std::vector<std::string>{"settings.json"});
    }
}

TEST_F(SettingsStoreTest, AFolderInTheWayOfTheBrokenFileIsPassedOver) {
    fs::create_directories(dir / "settings.json.broken" / "inside");
    writeBytes(file, "{\"values\"");
    {
        auto s = open();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("settings.json.broken.1"), std::string::npos) << log[0];
        EXPECT_EQ(readBytes(dir / "settings.json.broken.1"), "{\"values\"");
        s.setInt("FirstTime", 0);
        ASSERT_TRUE(s.save());
    }
    EXPECT_EQ(open().getInt("FirstTime", 1), 0);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(folderListing(dir),
              (std::vector<std::string>{"settings.json", "settings.json.broken", "settings.json.broken.1"}));
}

// Mended: a second broken file was kept over the first.
TEST_F(SettingsStoreTest, EachBrokenFileIsKeptAsideTheOldestOfFiveGoingFirst) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        writeBytes(file, "broken " + std::to_string(n));
        log.clear();
        {
            auto s = open();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find(quoted(dir / "settings.json.broken")), std::string::npos) << log[0];
            s.setInt("FirstTime", n);
            ASSERT_TRUE(s.save());
        }
        // The newest first, each earlier one a number on.
        std::vector<std::string> expected{"settings.json", "settings.json.broken"};
        for (int k = 1; k < std::min(n, 5); ++k) expected.push_back("settings.json.broken." + std::to_string(k));
        EXPECT_EQ(folderListing(dir), expected);
        for (int k = 0; k < std::min(n, 5); ++k)
            EXPECT_EQ(readBytes(dir / ("settings.json.broken" + (k ? "." + std::to_string(k) : ""s))),
                      "broken " + std::to_string(n - k));
    }
}

// Mended: the first save put a regular file in place of the link, and the file it led to kept its old content.
TEST_F(SettingsStoreTest, ASymbolicLinkIsFollowedAndStays) {
    fs::create_directories(dir / "real");
    writeBytes(dir / "real" / "target.json", goodFile);
    fs::create_symlink("real/link.json", file);             // relative, from the link's own folder
    fs::create_symlink(dir / "real" / "target.json", dir / "real" / "link.json"); // and on, absolute
    {
        auto s = open();
        EXPECT_EQ(s.file(), dir / "real" / "target.json");
        EXPECT_EQ(s.getInt("FirstTime", 1), 0);
        s.setInt("canSkipTutorial1", 1);
        ASSERT_TRUE(s.save());
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(dir / "real" / "link.json"));
    EXPECT_EQ(open().getInt("canSkipTutorial1", 0), 1);
    EXPECT_EQ(SettingsStore(dir / "real" / "target.json", {}).getInt("canSkipTutorial1", 0), 1);
    EXPECT_EQ(folderListing(dir / "real"), (std::vector<std::string>{"link.json", "target.json"}));

    // A link to a file not there yet is a first launch, and the save makes that file.
    const fs::path dangling = dir / "dangling.json";
    fs::create_symlink("later/settings.json", dangling);
    {
        auto s = open(dangling);
        EXPECT_FALSE(s.hasKey("FirstTime"));
        s.setInt("FirstTime", 0);
        ASSERT_TRUE(s.save());
    }
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(SettingsStore(dir / "later" / "settings.json", {}).getInt("FirstTime", 1), 0);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SettingsStoreTest, AHandWrittenFileLoadsAndEntriesOfAnUnknownShapeAreSkippedWithOneLine) {
    // Of the 23 entries 9 are usable, counting both of "dup", and 14 are skipped. intTooBig is 2
    // to the 32nd, which would become 0 if it were cut to 32 bits. realTooBig fits a double but
    // not a float, so it costs only its own entry, while 1e400 in the test above, past any double,
    // spoils the whole file.
    writeBytes(file, R"({
 "lanternwood-settings": 1,
 "comment": "members other than these two are ignored",
 "values": [
  {"key":"FirstTime","int":0},
  {"key":"volumeAudio","real":1},
  {"key":"half","real":0.5},
  {"key":"totalTime","string":"00:12:07"},
  {"key":"nan","real":"nan"},
  {"key":"minusInf","real":"-inf"},
  {"key-hex":"ff00","string-hex":"c328"},
  {"key":"dup","int":1},
  {"key":"dup","int":2},
  {"key":"noValue"},
  {"key":1,"int":1},
  {"key":"intAsText","int":"3"},
  {"key":"intFraction","int":1.5},
  {"key":"intTooBig","int":4294967296},
  {"key":"realTooBig","real":1e300},
  {"key":"realWord","real":"lots"},
  {"key-hex":"zz","string":"x"},
  {"key":"oddHex","string-hex":"abc"},
  {"key":"twoValues","int":1,"real":2},
  {"key":"colour","colour":"red"},
  "a string",
  42,
  null
 ]
})");
    auto s = open();
    EXPECT_EQ(s.getInt("FirstTime", 1), 0);
    // A real may be written without a fraction, as a person would type it.
    EXPECT_EQ(s.getFloat("volumeAudio", 0), 1.f);
    EXPECT_EQ(s.getFloat("half", 0), 0.5f);
    EXPECT_EQ(s.getString("totalTime", ""), "00:12:07");
    EXPECT_TRUE(std::isnan(s.getFloat("nan", 0)));
    EXPECT_EQ(s.getFloat("minusInf", 0), -INFINITY);
    // Hex pairs give raw bytes: ff00 is the two-byte key FF 00 and c328 the value C3 28, neither
    // of which is valid UTF-8.
    EXPECT_EQ(s.getString("\xff\0"s, ""), "\xc3\x28");
    // When a key comes twice the later entry wins, and neither counts as skipped.
    EXPECT_EQ(s.getInt("dup", 0), 2);
    // Nine of the 14 skipped entries have a readable key to ask for; the other five can only be
    // seen in the count.
    for (const char* bad : {"noValue", "intAsText", "intFraction", "intTooBig", "realTooBig", "realWord", "oddHex",
                            "twoValues", "colour"})
        EXPECT_FALSE(s.hasKey(bad)) << bad;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("14"), std::string::npos) << log[0]; // how many were skipped
    EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
    // Skipped entries do not make the file a broken one, so it stays where it is.
    EXPECT_FALSE(fs::exists(dir / "settings.json.broken"));
}

TEST_F(SettingsStoreTest, AMissingFileIsAFirstLaunchAndSaveMakesTheFolders) {
    const fs::path nested = dir / "a" / "b" / "settings.json";
    {
        auto s = open(nested);
        EXPECT_FALSE(s.hasKey("FirstTime"));
        EXPECT_EQ(s.getInt("FirstTime", 1), 1);
        EXPECT_FALSE(fs::exists(dir / "a")); // reading writes nothing
        // True means that nothing is left unsaved, not that a file was written.
        EXPECT_TRUE(s.saveIfChanged());
        EXPECT_FALSE(fs::exists(nested)); // nothing changed, nothing written
        s.setInt("FirstTime", 0);
        ASSERT_TRUE(s.saveIfChanged());
        ASSERT_TRUE(fs::exists(nested));

        // Setting what is already stored is no change; a real change is.
        fs::remove(nested);
        // With the file removed, its return would betray a write; the same int 0 again must not
        // cause one.
        s.setInt("FirstTime", 0);
        EXPECT_TRUE(s.saveIfChanged());
        EXPECT_FALSE(fs::exists(nested));
        // The number is the same but the type is not, and that counts as a change.
        s.setFloat("FirstTime", 0);
        EXPECT_TRUE(s.saveIfChanged());
        EXPECT_TRUE(fs::exists(nested));
    }
    EXPECT_EQ(open(nested).getFloat("FirstTime", 1), 0.f);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SettingsStoreTest, AFailedSaveReturnsFalseLogsOnceAndKeepsTheOldFile) {
    {
        auto s = open();
        s.setString("totalMoney", "120");
        ASSERT_TRUE(s.save());
    }
    const std::string old = readBytes(file);

    // A write that runs out of room part way: the file size limit stands in for a full disk.
    auto s = open();
    // 65,536 characters, far over the 4,096 bytes allowed below, so the write fails part way and
    // not at its start.
    s.setString("totalMoney", std::string(1 << 16, 'x'));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; when it is ignored, the write past the limit fails
    // with an error that the store can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    log.clear();
    // The results are kept and checked only after the limit is back: a failed ASSERT here would
    // leave the test with the limit still in force, and it would also hold for a test report
    // written to a file.
    const bool saved1 = s.save();
    const bool saved2 = s.saveIfChanged(); // still unsaved, so it tries again
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved1);
    EXPECT_FALSE(saved2);
    // One line for each of the two attempts.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(folderListing(dir), std::vector<std::string>{"settings.json"}); // no temporary left behind
    // A failed save keeps the change pending, so it goes through as soon as there is room.
    ASSERT_TRUE(s.saveIfChanged()); // room again
    EXPECT_EQ(open().getString("totalMoney", "").size(), std::size_t(1) << 16);

    // More than a settings file may hold is not written: the next launch would take it for a broken file.
    const std::string kept = readBytes(file);
    // The text alone is 1,048,576 bytes, so with the markup around it the file passes the limit
    // that loading applies.
    s.setString("totalMoney", std::string(1 << 20, 'x'));
    log.clear();
    EXPECT_FALSE(s.save());
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(readBytes(file), kept);

    // A folder that cannot be made (a file stands in its place).
    writeBytes(dir / "blocker", "x");
    auto blocked = open(dir / "blocker" / "settings.json");
    blocked.setInt("a", 1);
    // Whatever opening a path below a plain file may have logged is dropped, so the count is that
    // of the save alone.
    log.clear();
    EXPECT_FALSE(blocked.save());
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(readBytes(dir / "blocker"), "x");
}

// A process id that ran a moment ago and runs no longer.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A temporary file's name as a save of the process pid makes it.
std::string temporaryOf(pid_t pid) { return "settings.json.tmp." + std::to_string(pid) + ".00c0ffee00c0ffee"; }

TEST_F(SettingsStoreTest, TemporaryFilesLeftByACrashAreClearedAtTheNextStart) {
    {
        auto s = open();
        s.setInt("canSkipTutorial1", 1);
        ASSERT_TRUE(s.save());
    }
    // A crash mid-save leaves a half-written temporary file, here also read-only.
    const fs::path stale = dir / temporaryOf(endedProcess());
    writeBytes(stale, R"({"lanternwood-settings": 1, "values": [{"key":"canSkipTutorial1","int":0}, {"ke)");
    fs::permissions(stale, fs::perms::owner_read);
    // Another game's save under way (process 1 always runs), and files that are not ours.
    const std::string running = temporaryOf(1);
    writeBytes(dir / running, "{");
    writeBytes(dir / "settings.json.tmp.x", "mine");
    writeBytes(dir / "settings.json.tmp.12.beef", "mine");
    writeBytes(dir / "other.json.tmp", "mine");
    const std::vector<std::string> left{"other.json.tmp", "settings.json", running, "settings.json.tmp.12.beef",
                                        "settings.json.tmp.x"};
    {
        auto s = open();
        EXPECT_EQ(s.getInt("canSkipTutorial1", 0), 1); // the real file is what counts
        // A start clears the store's own leftovers even when nothing is saved in this run.
        EXPECT_EQ(folderListing(dir), left);
        s.setInt("FirstTime", 0);
        ASSERT_TRUE(s.save());
    }
    auto s = open();
    EXPECT_EQ(s.getInt("canSkipTutorial1", 0), 1);
    EXPECT_EQ(s.getInt("FirstTime", 1), 0);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(folderListing(dir), left);
}

// A game of its own in a child process, holding the settings file: it saves "owner" as told through a pipe, a
// line a save, until the pipe closes. Its pid; ready is written a byte after each save.
pid_t otherGame(const fs::path& file, int& tell, int& ready) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        SettingsStore store(file, {});
        char c;
        while (::read(toChild[0], &c, 1) == 1) {
            store.setString("owner", std::string(1, c));
            const char saved = store.save() ? 'y' : 'n';
            if (::write(fromChild[1], &saved, 1) != 1) break;
        }
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    tell = toChild[1];
    ready = fromChild[0];
    return child;
}

// Mended: two games saved through one temporary name and could leave the settings file empty between them.
TEST_F(SettingsStoreTest, ASecondGameReadsTheSettingsButNeverSaves) {
    int tell = -1, ready = -1;
    auto saveInOther = [&](char owner) {
        char saved = 0;
        return ::write(tell, &owner, 1) == 1 && ::read(ready, &saved, 1) == 1 && saved == 'y';
    };
    const pid_t first = otherGame(file, tell, ready);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(saveInOther('A'));
    {
        auto second = open();
        EXPECT_EQ(second.getString("owner", ""), "A");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("another running game"), std::string::npos) << log[0];
        const std::string before = readBytes(file);
        second.setString("owner", "B");
        EXPECT_FALSE(second.save());
        EXPECT_FALSE(second.saveIfChanged());
        EXPECT_EQ(readBytes(file), before);
        // The first game goes on saving as before.
        EXPECT_TRUE(saveInOther('C'));
        EXPECT_EQ(SettingsStore(file, {}).getString("owner", ""), "C");
        EXPECT_FALSE(second.save());
        EXPECT_EQ(log.size(), 1u);
    }
    ::close(tell);
    ::close(ready);
    ::waitpid(first, nullptr, 0);
    // It has quit: the next game holds the file, and saves.
    log.clear();
    {
        auto next = open();
        EXPECT_EQ(next.getString("owner", ""), "C");
        next.setString("owner", "D");
        EXPECT_TRUE(next.save());
        EXPECT_TRUE(log.empty()) << log.front();
    }

    // Both started on a first launch: the one that saves second finds the other's file and leaves it.
    fs::remove(file);
    {
        auto late = open();
        const pid_t early = otherGame(file, tell, ready);
        ASSERT_GT(early, 0);
        ASSERT_TRUE(saveInOther('E'));
        late.setString("owner", "F");
        EXPECT_FALSE(late.save());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("by another game"), std::string::npos) << log[0];
        EXPECT_FALSE(late.save());
        EXPECT_EQ(log.size(), 1u);
        ::close(tell);
        ::close(ready);
        ::waitpid(early, nullptr, 0);
    }
    EXPECT_EQ(open().getString("owner", ""), "E");
    EXPECT_EQ(folderListing(dir), std::vector<std::string>{"settings.json"});
}

// Sets or unsets an environment variable for the life of the guard.
class EnvGuard {
public:
    // A null value unsets the variable while an empty string sets it to nothing, a difference the
    // cases below use. Only the pointer to the name is kept, so the name must outlive the guard,
    // as a literal does.
    EnvGuard(const char* name, const char* value) : name_(name) {
        // Copied, because the text getenv points to may be changed or freed by the setenv that
        // follows.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvGuard() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would put the old value back too early.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    // Empty when the variable was not set, so that the destructor unsets it again and does not
    // leave an empty one.
    std::optional<std::string> old_;
};

TEST(SettingsDefaultPath, FollowsTheEnvironmentInOrder) {
    struct Env {
        const char *explicitFile, *xdg, *home;
        fs::path expected;
    };
    // The explicit file wins, then the XDG folder, then .config under the home folder, and last
    // the current folder. An empty variable counts as unset, and a relative XDG path is passed
    // over, as in the fifth case.
    const std::vector<Env> cases = {
        {"/data/mine.json", "/xdg", "/home/p", "/data/mine.json"},
        {"", "/xdg", "/home/p", "/xdg/lanternwood/settings.json"},
        {nullptr, "/xdg", "/home/p", "/xdg/lanternwood/settings.json"},
        {nullptr, "", "/home/p", "/home/p/.config/lanternwood/settings.json"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.config/lanternwood/settings.json"},
        {nullptr, nullptr, "/home/p", "/home/p/.config/lanternwood/settings.json"},
        {nullptr, nullptr, nullptr, "./lanternwood-settings.json"},
        {nullptr, nullptr, "", "./lanternwood-settings.json"},
    };
    for (auto& c : cases) {
        // The guards last for one pass of the loop, so each case starts from the real environment.
        EnvGuard a("LANTERNWOOD_SETTINGS", c.explicitFile), b("XDG_CONFIG_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultPath(), c.expected) << c.expected;
    }
}

TEST_F(SettingsStoreTest, TheGameReachesTheStoreThroughTheEngineAndQuitSaves) {
    {
        // The settings functions take no store; they reach this engine's while it is alive. The
        // block matters, because leaving it ends the engine and that is the quit whose save is
        // tested.
        lw::engine::Engine e({.seed = 1, .settingsFile = file});
        lw::settings::setFloat("volumeAudio", 0.25f);
        lw::settings::setString("totalTime", "00:01:02");
        EXPECT_TRUE(lw::settings::hasKey("volumeAudio"));
        // Stored as a real, so the int read gives its default 5, and the line about it goes to the
        // engine's own log.
        EXPECT_EQ(lw::settings::getInt("volumeAudio", 5), 5);
        EXPECT_TRUE(e.log().contains("volumeAudio"));
        EXPECT_TRUE(lw::settings::save());
        lw::settings::setInt("canSkipTutorial1", 1); // not saved by hand: the quit saves it
        // totalTime is in the file from the save above, so the quit has to write deletions as well
        // as new values.
        lw::settings::deleteKey("totalTime");
    }
    {
        lw::engine::Engine e({.seed = 1, .settingsFile = file});
        EXPECT_EQ(lw::settings::getFloat("volumeAudio", 1), 0.25f);
        EXPECT_EQ(lw::settings::getInt("canSkipTutorial1", 0), 1);
        EXPECT_EQ(lw::settings::getString("totalTime", "none"), "none");
        // Not saved by hand either; the plain store opened below shows that the quit wrote the
        // empty state.
        lw::settings::deleteAll();
    }
    auto s = open();
    EXPECT_FALSE(s.hasKey("volumeAudio"));
    // This key reached the file only through the first quit, so its absence shows that the second
    // quit wrote too.
    EXPECT_FALSE(s.hasKey("canSkipTutorial1"));
}

} // namespace
