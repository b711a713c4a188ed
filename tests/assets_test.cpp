// The asset generator, run as the build runs it: text sources in, PNG sheets, Ogg Vorbis clips and index.json out.
// The generator's path and the assets folder come from compile definitions (LW_ASSETGEN, LW_ASSETS_SRC) or
// from environment variables of the same names; without them the tests skip.
// Then the one door the game reads its files through, and the game itself reading a copy of its assets.
#include "engine/asset_file.h"
#include "engine/audio.h"
#include "harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Looks the name up in the environment first, so one build can be pointed at another generator or
// folder. A variable that is set but empty counts as unset, and with nothing compiled in either
// the result is an empty string, which the tests take as the sign to skip.
std::string setting(const char* name, const char* compiled) {
    if (const char* env = std::getenv(name); env && *env) return env;
    return compiled ? compiled : "";
}

#ifdef LW_ASSETGEN
const char* const kGenerator = LW_ASSETGEN;
#else
// Null rather than a missing name, so the code below compiles with or without the definition;
// setting() turns it into an empty string.
const char* const kGenerator = nullptr;
#endif
#ifdef LW_ASSETS_SRC
const char* const kSources = LW_ASSETS_SRC;
#else
const char* const kSources = nullptr;
#endif

std::string generator() { return setting("LW_ASSETGEN", kGenerator); }
std::string sources() { return setting("LW_ASSETS_SRC", kSources); }

// One folder per test process: ctest runs the tests of this file side by side.
fs::path scratch(const std::string& name) { return lw::test::tempDir("assets-" + name); }

// Inside single quotes the shell takes spaces, dollar signs and the like literally, so a path
// stays one argument.
std::string shellQuoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct GenRun {
    int exitCode = -1;  // -1 when the generator did not exit normally (a crash)
    std::string errors;
};

// Runs the generator through the shell and collects its stderr from a log beside the output
// folder, for example "a.stderr" next to "a". Kept outside `out`, the log can't turn up among the
// generated files that the tests compare. The shell opens the log before the generator starts, so
// the parent of `out` must exist already.
GenRun runGenerator(const fs::path& src, const fs::path& out) {
    fs::path log = out.parent_path() / (out.filename().string() + ".stderr");
    std::string cmd = shellQuoted(generator()) + " " + shellQuoted(src) + " " + shellQuoted(out) + " 2>" + shellQuoted(log);
    int status = std::system(cmd.c_str());
    GenRun r;
    // std::system gives a wait status, not an exit code, and WEXITSTATUS has a meaning only once
    // WIFEXITED holds; otherwise the -1 stays.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    std::ifstream in(log);
    std::ostringstream ss;
    ss << in.rdbuf();
    r.errors = ss.str();
    return r;
}

// A file that can't be opened gives an empty vector and no error, so callers check the size before
// they index into the result.
std::vector<unsigned char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// PNG stores its numbers with the high byte first: 00 00 00 40 reads as 64. The caller must make
// sure that at + 3 is inside the buffer.
uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// A generated clip as the game decodes it.
std::shared_ptr<lw::engine::ClipData> clipOf(const fs::path& ogg) {
    std::string error;
    std::vector<unsigned char> bytes = bytesOf(ogg);
    auto clip = lw::engine::decodeOgg(std::as_bytes(std::span(bytes)), error);
    EXPECT_TRUE(clip) << ogg.string() << ": " << error;
    // A failed decode has been recorded as a test failure above, and the caller gets an empty clip
    // instead of null. It can go on reading fields without a check, but must look at the sample
    // count before it takes a first or last sample.
    return clip ? clip : std::make_shared<lw::engine::ClipData>();
}

// The real assets, generated once for the suite into two folders.
class GeneratedAssets : public ::testing::Test {
protected:
    // Static, because GoogleTest builds a new fixture object for each test while these results are
    // made once for the whole suite.
    static inline fs::path first, second;
    static inline GenRun firstRun, secondRun;
    static inline nlohmann::json index;

    // Runs before the first test of the suite. It reports nothing itself: exit codes and messages
    // are kept, and SetUp() turns them into a skip or a failure for each test.
    static void SetUpTestSuite() {
        if (generator().empty() || sources().empty()) return;
        fs::path root = scratch("real");
        first = root / "a";
        second = root / "b";
        firstRun = runGenerator(sources(), first);
        secondRun = runGenerator(sources(), second);
        std::ifstream in(first / "index.json");
        // With exceptions switched off, a missing or malformed index gives a discarded value
        // instead of throwing here; SetUp() checks for it.
        index = nlohmann::json::parse(in, nullptr, false);
    }

    void SetUp() override {
        // The skip has to come before the exit codes are looked at: when nothing was run they
        // still hold their initial -1 and would count as failures.
        if (generator().empty() || sources().empty()) GTEST_SKIP() << "LW_ASSETGEN / LW_ASSETS_SRC not set";
        ASSERT_EQ(firstRun.exitCode, 0) << firstRun.errors;
        ASSERT_EQ(secondRun.exitCode, 0) << secondRun.errors;
        ASSERT_FALSE(index.is_discarded()) << "index.json does not parse";
    }

    // Returns a pointer into the shared index, or null when no sheet has that name. It stays good
    // as long as the index isn't changed.
    static const nlohmann::json* image(const std::string& name) {
        for (auto& img : index["images"])
            if (img["name"] == name) return &img;
        return nullptr;
    }
};

TEST_F(GeneratedAssets, TwoRunsGiveIdenticalBytes) {
    // Keyed by the path relative to each output folder, so that "a/sounds/x.ogg" and
    // "b/sounds/x.ogg" meet under the same key.
    std::map<std::string, fs::path> a, b;
    for (auto& e : fs::recursive_directory_iterator(first))
        if (e.is_regular_file()) a[fs::relative(e.path(), first).string()] = e.path();
    for (auto& e : fs::recursive_directory_iterator(second))
        if (e.is_regular_file()) b[fs::relative(e.path(), second).string()] = e.path();
    // Equal counts here, together with every name of the first run being found in the second
    // below, prove that the two sets of names are the same; no loop the other way is needed.
    ASSERT_EQ(a.size(), b.size());
    for (auto& [rel, path] : a) {
        ASSERT_TRUE(b.count(rel)) << rel << " only in the first run";
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not a listing
        // of bytes.
        EXPECT_TRUE(bytesOf(path) == bytesOf(b[rel])) << rel << " differs between runs";
    }
}

TEST_F(GeneratedAssets, EveryIndexedImageExistsWithItsSizeAndFramesInside) {
    ASSERT_FALSE(index["images"].empty());
    for (auto& img : index["images"]) {
        std::string name = img["name"];
        auto png = bytesOf(first / std::string(img["file"]));
        // 24 bytes cover all that is read below: 8 of signature, 4 of chunk length, 4 of chunk
        // type, 4 of width and 4 of height.
        ASSERT_GE(png.size(), 24u) << name;
        const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        ASSERT_TRUE(std::equal(signature, signature + 8, png.begin())) << name << " is not a PNG";
        // The type of the first chunk follows the 8-byte signature and the chunk's 4-byte length,
        // hence offset 12; width and height come next, at 16 and 20.
        ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << name;
        EXPECT_EQ(be32(png, 16), uint32_t(img["width"])) << name;
        EXPECT_EQ(be32(png, 20), uint32_t(img["height"])) << name;
        std::set<std::string> frames;
        for (auto& f : img["frames"]) {
            // The insert fails on a name already there, which catches duplicates, and the filled
            // set then serves the check of the animations below.
            EXPECT_TRUE(frames.insert(f["name"]).second) << name << ": frame " << f["name"] << " twice";
            EXPECT_GE(int(f["x"]), 0);
            EXPECT_GE(int(f["y"]), 0);
            // The far edge may touch the sheet's edge but not pass it: x 48 with w 16 gives 64,
            // which still fits a sheet 64 wide.
            EXPECT_LE(int(f["x"]) + int(f["w"]), int(img["width"])) << name << "/" << f["name"];
            EXPECT_LE(int(f["y"]) + int(f["h"]), int(img["height"])) << name << "/" << f["name"];
        }
        for (auto& a : img["anims"])
            for (auto& f : a["frames"]) EXPECT_TRUE(frames.count(f)) << name << ": anim " << a["name"] << " names " << f;
    }
}

// What the game loads by name: losing one of these in an edit of the art breaks a scene.
TEST_F(GeneratedAssets, TheGamesSheetsHoldTheirFramesAndClips) {
    // Maps a sheet to frames it must have. Only absence fails, so a sheet may hold more frames
    // than are listed here.
    std::map<std::string, std::vector<std::string>> wanted = {
        {"player", {"rig_head", "rig_boot_near", "rig_boot_far", "rig_blood"}},
        {"wardrobe", {"body", "door_shut", "door_open"}},
        {"ghoul", {"walk_0", "walk_3", "attack_0", "attack_2"}},
        {"clown", {"idle_0", "walk_0"}},
        {"clownie", {"walk_0", "killer_run_0"}},
        {"balloon", {"balloon"}},
        {"shadow", {"float_0", "move_0", "spawn_0"}},
        {"deer", {"idle_0", "walk_0"}},
        {"wendigo", {"run_0", "roar"}},
        {"crow", {"idle_0", "fly_0", "talk_0"}},
        {"items", {"stick", "fibre", "iris_coin", "oil", "key", "engine_piece", "seed_bag", "fishing_rod", "fish_small",
                   "fish_medium", "fish_big", "lantern_on", "lantern_off", "seeds_1", "seeds_5"}},
        {"crops", {"crop1_1", "crop3_2", "crop5_3", "crop2_ripe", "crop4_ripe"}},
        {"ui", {"panel", "button_normal", "button_hover", "button_pressed", "button_selected"}},
        {"touch", {"joystick_base", "joystick_knob", "touch_button"}},
        {"glow", {"lantern_glow"}},
        {"particles", {"dust", "smoke", "spark"}},
        {"tex_grass", {"grass"}}, {"tex_water", {"water"}}, {"tex_roof", {"roof"}}, {"tex_wood_planks", {"wood_planks"}},
    };
    // Every skin of the wardrobe, with each piece of the rig it dresses.
    std::vector<std::string> skins;
    // The id decides how many pieces a skin has: 1 to 5 have one, 6 to 10 three, 11 to 15 four, 40
    // names in all. Id 7, for instance, asks for body_7, body_7_arm_near and body_7_arm_far.
    for (int id = 1; id <= 15; ++id) {
        std::string n = std::to_string(id);
        if (id <= 5) skins.push_back("top_" + n);
        else if (id <= 10) skins.insert(skins.end(), {"body_" + n, "body_" + n + "_arm_near", "body_" + n + "_arm_far"});
        else skins.insert(skins.end(), {"pant1_" + n, "pant2_" + n, "leg1_" + n, "leg2_" + n});
    }
    wanted["skins"] = skins;
    for (auto& [sheet, frames] : wanted) {
        const nlohmann::json* img = image(sheet);
        // Has to stop the test, since the pointer is followed just below.
        ASSERT_NE(img, nullptr) << "no sheet " << sheet;
        for (auto& f : frames) {
            bool found = std::any_of((*img)["frames"].begin(), (*img)["frames"].end(), [&](auto& x) { return x["name"] == f; });
            EXPECT_TRUE(found) << sheet << " has no frame " << f;
        }
    }
    // "<sprite=4>" in the game's texts is the fifth icon of the icon set: the button.
    const nlohmann::json* icons = image("icons");
    ASSERT_NE(icons, nullptr);
    // Makes sure that index 4 exists before it is read; the count starts at 0, so that is the
    // fifth icon.
    ASSERT_GT((*icons)["frames"].size(), 4u);
    EXPECT_EQ((*icons)["frames"][4]["name"], "button");
    // After it the controls the prompts name by their place (menus/localText.cpp): the keys, the gamepad's
    // buttons, the touch buttons.
    const char* controls[] = {"key_e",          "key_q",       "key_r",       "key_shift",    "key_tab",
                              "key_return",     "key_l",       "pad_a",       "pad_b",        "pad_x",
                              "pad_y",          "pad_lb",      "pad_rb",      "pad_start",    "touch_interact",
                              "touch_run",      "touch_plant", "touch_water", "touch_hotbar", "touch_lantern",
                              "touch_pause"};
    // An exact count, 5 + 21 = 26, because the prompts go by position: controls[0] must be frame 5
    // and controls[20] frame 25. Adding, removing or moving an icon means changing this list in
    // step.
    ASSERT_EQ((*icons)["frames"].size(), 5 + std::size(controls));
    for (std::size_t i = 0; i < std::size(controls); ++i) EXPECT_EQ((*icons)["frames"][5 + i]["name"], controls[i]);
    // Textures wrap, and so must be whole sheets.
    EXPECT_TRUE((*image("tex_water"))["wrap"].get<bool>());
    // The lookup is followed without a null check because "tex_water" is in the wanted list, whose
    // loop has already stopped the test if the sheet is missing.
    EXPECT_EQ((*image("tex_water"))["width"], 64);
}

TEST_F(GeneratedAssets, SoundFilesAreMonoOggVorbisAsIndexed) {
    ASSERT_FALSE(index["sounds"].empty());
    for (auto& s : index["sounds"]) {
        std::string name = s["name"];
        std::string file = s["file"];
        EXPECT_EQ(fs::path(file).extension(), ".ogg") << name;
        auto ogg = bytesOf(first / file);
        // Guards the four-character prefix taken next; "OggS" is the mark that opens an Ogg page.
        ASSERT_GE(ogg.size(), 4u) << name;
        EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS") << name;
        auto clip = clipOf(first / file);
        EXPECT_EQ(clip->channels, 1) << name << ": not mono";
        EXPECT_EQ(clip->sampleRate, int(s["rate"])) << name;
        EXPECT_TRUE(s["rate"] == 44100 || s["rate"] == 22050) << name;
        // The decoded length is held against the index, so samples added or lost in encoding would
        // show here.
        EXPECT_EQ(clip->frames, size_t(s["samples"])) << name << ": not the length indexed";
        const auto& samples = clip->samples;
        ASSERT_FALSE(samples.empty()) << name;
        // The largest magnitude over the whole clip, so quiet passages are fine as long as some
        // part is loud. Samples are widened to int before abs, which keeps the most negative value
        // in range.
        int peak = 0;
        for (auto v : samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000) << name << " is nearly silent";
        // A one-shot that stops far from zero is heard as a click. Loops are exempt, since their
        // last sample runs on into their first.
        if (!s["loop"].get<bool>()) {
            EXPECT_LT(std::abs(int(samples.back())), 200) << name << " ends on a step";
        }
    }
    for (const char* needed : {"step_grass_1", "step_wood_1", "step_dirt_1", "step_water_1", "amb_day", "amb_night_1",
                               "amb_night_2", "fire_crackle", "ui_click", "coin", "refused", "door_smash", "crow_caw"}) {
        bool found = std::any_of(index["sounds"].begin(), index["sounds"].end(), [&](auto& x) { return x["name"] == needed; });
        EXPECT_TRUE(found) << "no sound " << needed;
    }
    for (const char* bed : {"amb_day", "amb_night_1", "amb_night_2", "fire_crackle", "engine_loop"}) {
        auto it = std::find_if(index["sounds"].begin(), index["sounds"].end(), [&](auto& x) { return x["name"] == bed; });
        // Stops the test before the iterator is followed. "engine_loop" is not in the list of
        // needed sounds above, so this is also the check that it exists.
        ASSERT_NE(it, index["sounds"].end()) << "no sound " << bed;
        EXPECT_TRUE((*it)["loop"].get<bool>()) << bed << " should loop";
    }
}

// Sources written into a scratch folder, for the generator's handling of bad input.
struct Tree {
    // The order of these two matters: members are initialised as declared, and `out` is worked out
    // from `src`. They end up side by side in one scratch folder, which exists by the time
    // runGenerator() puts its log there.
    fs::path src, out;
    explicit Tree(const std::string& name) : src(scratch(name) / "src"), out(src.parent_path() / "out") {
        fs::create_directories(src / "sprites");
        fs::create_directories(src / "sounds");
    }
    void write(const std::string& rel, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the generator starts.
        std::ofstream(src / rel) << text;
    }
};

TEST(AssetGenerator, ABrokenLineStopsWithOneMessageNamingFileAndLine) {
    if (generator().empty()) GTEST_SKIP() << "LW_ASSETGEN not set";
    struct Case {
        const char* file;
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"sprites/bad.txt", "a = #223344\nframe f 4x2\n|aa?a\n", 3, "unknown palette key '?'"},
        {"sprites/bad.txt", "a = #223344\nframe f 4x2\n|aaaaa\n", 3, "wide"},
        {"sprites/bad.txt", "a = #223344\nframe f 4x4\nrect 0 0 four 2 a\n", 3, "expected a number"},
        {"sprites/bad.txt", "a = #22334\n", 1, "colour"},
        {"sprites/bad.txt", "frame f 4x4\nsmudge 1 1\n", 2, "unknown drawing command 'smudge'"},
        {"sprites/bad.txt", "include missing.pal\n", 1, "no palette file"},
        {"sprites/bad.txt", "a = #223344\nframe f 8x8 tile\nnoise a cell=3\n", 3, "divide"},
        {"sprites/bad.txt", "a = #223344\nframe f 2x2\n|aa\nanim go 8 loop f g\n", 4, "unknown frame 'g'"},
        {"sounds/bad.txt", "sound s\nlength 0.5\nsinus f=440\n", 3, "unknown sound line 'sinus'"},
        {"sounds/bad.txt", "sound s\nsine f=440 wobble=2\n", 2, "unknown option 'wobble'"},
        {"sounds/bad.txt", "sine f=440\n", 1, "before the first"},
        {"sounds/bad.txt", "sound s\nlength 0\n", 2, "length"},
        {"sounds/bad.txt", "sound s\nsine f=440..x\n", 2, "expected a number for f"},
        {"sounds/bad.txt", "sound s\nsine f=440\n\nsound s\nsine f=220\n", 4, "already defined at"},
    };
    for (const Case& c : cases) {
        Tree t("broken");
        t.write(c.file, c.text);
        GenRun r = runGenerator(t.src, t.out);
        EXPECT_EQ(r.exitCode, 1) << c.text << "\n" << r.errors;
        std::string where = "bad.txt:" + std::to_string(c.line) + ": ";
        EXPECT_NE(r.errors.find(where), std::string::npos) << "wanted " << where << " in: " << r.errors;
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << "wanted '" << c.says << "' in: " << r.errors;
        // One newline in all of stderr means one message: the run ends at the first fault and
        // doesn't go on to report what follows from it.
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    }
}

// Slow content where a seam would show: a sine that does not fit the loop a whole number of times, deep
// rumble, and a tone that starts near the end and must wrap round into the start.
TEST(AssetGenerator, ALoopIsFoldedSoItsEndsMeet) {
    if (generator().empty()) GTEST_SKIP() << "LW_ASSETGEN not set";
    Tree t("loop");
    // In "bed", 3.3 cycles fit the second, so the sine would stop 0.3 of a cycle away from where
    // it began. In "event", the tone starts at 0.9 s and lasts 0.3 s, so its last 0.2 s fall past
    // the end and have to come back at the start.
    t.write("sounds/loop.txt",
            "sound bed\nrate 22050\nlength 1\nloop\nsine f=3.3 g=0.5\nnoise lp=90 g=0.5\n"
            "sound event\nrate 22050\nlength 1\nloop\nsine f=150 at=0.9 dur=0.3 a=0.05 r=0.05\n");
    GenRun r = runGenerator(t.src, t.out);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* name : {"bed", "event"}) {
        auto samples = clipOf(t.out / "sounds" / (std::string(name) + ".ogg"))->samples;
        // 22050 samples a second for one second: folding must not change the length. It also makes
        // front() and back() valid below.
        ASSERT_EQ(samples.size(), 22050u);
        int largest = 0;
        // The biggest step between neighbours inside the clip is the yardstick for the step from
        // the last sample back to the first; the wrap may exceed it by no more than 16.
        for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::abs(samples.front() - samples.back()), largest + 16) << name << ": the loop jumps where it wraps";
        // Without this, a clip that is silent at both ends would pass the check above with nothing
        // folded at all.
        EXPECT_GT(std::abs(int(samples.front())), 500) << name << ": nothing carried over the wrap";
    }
}

TEST(AssetGenerator, OutputOfARemovedSourceIsRemovedAndAMissingFolderIsAnError) {
    if (generator().empty()) GTEST_SKIP() << "LW_ASSETGEN not set";
    Tree t("stale");
    t.write("sounds/a.txt", "sound beep\nlength 0.1\nsine f=880\n");
    t.write("sounds/b.txt", "sound boop\nlength 0.1\nsine f=440\n");
    ASSERT_EQ(runGenerator(t.src, t.out).exitCode, 0);
    // Shows that the file was there to begin with; otherwise its absence after the second run
    // would prove nothing.
    ASSERT_TRUE(fs::exists(t.out / "sounds" / "boop.ogg"));
    fs::remove(t.src / "sounds" / "b.txt");
    ASSERT_EQ(runGenerator(t.src, t.out).exitCode, 0);
    // The second run goes into the same output folder, and the clip whose source remains must
    // survive the clearing.
    EXPECT_TRUE(fs::exists(t.out / "sounds" / "beep.ogg"));
    EXPECT_FALSE(fs::exists(t.out / "sounds" / "boop.ogg"));

    GenRun r = runGenerator(t.src / "nowhere", t.out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("no assets folder"), std::string::npos) << r.errors;
}

// ---- The one door to files

void writeBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
    // Makes the folders on the way, so callers can name a nested file directly. An existing file
    // is replaced, and an empty list of bytes still leaves an empty file.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(AssetDoor, ReadsEveryByteOfANameUnderTheRoot) {
    fs::path root = scratch("door");
    // More than one read's worth, with every byte value, zeros among them; and an empty file.
    std::vector<unsigned char> big(300000);
    // As 7 is odd, each run of 256 bytes holds every value once, and the i / 256 shifts each run
    // by one against the run before: byte 0 is 0, byte 256 is 1. A block repeated or dropped in
    // reading would therefore show.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i * 7 + i / 256);
    writeBytes(root / "sprites" / "big.bin", big);
    writeBytes(root / "empty.bin", {});
    lw::engine::AssetBytes read = lw::engine::readAsset(root.string(), "sprites/big.bin");
    ASSERT_TRUE(read) << read.error;
    // The comparison below walks the length of `big`, so the sizes must agree first.
    ASSERT_EQ(read.bytes.size(), big.size());
    EXPECT_TRUE(std::equal(big.begin(), big.end(), read.bytes.begin(),
                           [](unsigned char a, std::byte b) { return a == std::to_integer<unsigned char>(b); }));
    lw::engine::AssetBytes empty = lw::engine::readAsset(root.string(), "empty.bin");
    // An empty file is a success with no bytes. Whether a read worked is asked of the result
    // itself, never of the number of bytes.
    EXPECT_TRUE(empty) << empty.error;
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(AssetDoor, AMissingAssetAndANameOutsideTheRootAreFaultsWithAReason) {
    fs::path base = scratch("door-out");
    fs::path root = base / "assets";
    // Files that a name stepping out of the root would reach. Any ".." is refused, as an Android package's
    // asset names know no steps back.
    writeBytes(base / "outside.bin", {1, 2, 3});
    // This file exists, so the refusal of "sounds/../sounds/coin.wav" can only come from the form
    // of the name.
    writeBytes(root / "sounds" / "coin.wav", {4});
    fs::create_directories(root / "sounds" / "folder.wav");
    using Fault = lw::engine::AssetBytes::Fault;
    struct Case {
        // A std::string and not a literal pointer, because the last case, an absolute path, is put
        // together at run time.
        std::string name;
        Fault fault;
    };
    const Case cases[] = {
        {"sounds/none.wav", Fault::Missing},
        {"sounds/folder.wav", Fault::Broken}, // a folder where a file should be
        {"", Fault::Refused},
        {"..", Fault::Refused},
        {"../outside.bin", Fault::Refused},
        {"sounds/../../outside.bin", Fault::Refused},
        {"sounds/../sounds/coin.wav", Fault::Refused}, // no step back at all: a package's assets have none
        {"sounds\\..\\..\\outside.bin", Fault::Refused},
        {(base / "outside.bin").string(), Fault::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::engine::AssetBytes read = lw::engine::readAsset(root.string(), c.name);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_FALSE(read.error.empty());
        // A reason without line breaks fits into a one-line log message.
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(lw::engine::readAsset(root.string(), "sounds/none.wav").error.find((root / "sounds" / "none.wav").string()),
              std::string::npos) << "a missing asset says where it was looked for";
}

// The game's code and the engine open no file of their own but the command line's script and the settings
// store: nothing by a path of its own, no system font, no look at /proc for the executable.
TEST(AssetDoor, NoOtherWayToAFileIsLeftInTheGame) {
    if (sources().empty()) GTEST_SKIP() << "LW_ASSETS_SRC not set";
    // The assets folder lies directly in the source tree, so its parent is the root that the
    // folders below are looked up in.
    const fs::path root = fs::path(sources()).parent_path();
    const std::set<std::string> allowed = {"engine/script.cpp", "engine/settings_store.cpp"};
    // Plain text search: a mention in a comment or a string counts as a use too.
    const char* const ways[] = {"ifstream", "fopen", "/usr/share/", "/proc/self", "stbi_load(", "TTF_OpenFont(",
                                "TTF_OpenFontIndex(", "IMG_Load(", "SDL_LoadFile("};
    // Guards against passing on an empty walk: if the reader's own source file was never met, the
    // search looked in the wrong place. That file isn't on the allowed list, so it is searched
    // like the others.
    bool sawTheDoor = false;
    for (const char* dir : {"engine", "app", "platform", "autoplay", "core", "creatures", "trade", "fishing",
                            "farming", "escape", "story", "menus", "presentation", "scenes"}) {
        // The iterator throws when a folder doesn't exist, so renaming or removing one of these
        // folders fails the test until the list follows.
        for (auto& e : fs::recursive_directory_iterator(root / dir)) {
            std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::string rel = fs::relative(e.path(), root).generic_string();
            sawTheDoor = sawTheDoor || rel == "engine/asset_file.cpp";
            if (allowed.count(rel)) continue;
            std::ifstream in(e.path());
            std::string text{std::istreambuf_iterator<char>(in), {}};
            for (const char* way : ways) EXPECT_EQ(text.find(way), std::string::npos) << rel << " uses " << way;
        }
    }
    EXPECT_TRUE(sawTheDoor) << "the sources were not found under " << root;
}

// ---- The game reading a copy of its assets, as a package holds them

#ifdef LW_GAME_EXE
const char* const kGame = LW_GAME_EXE;
#else
const char* const kGame = nullptr;
#endif

struct GameRun {
    int status = -1;                // -1 when the game did not exit normally (a crash)
    std::vector<std::string> said;  // its own messages ("lanternwood: ..."), not the libraries' noise
    bool screenshot = false;
};

// A copy of the generated assets (the build puts them beside the app's folder) in a scratch folder, and an
// empty working folder beside it to start the game from.
struct PackedCopy {
    fs::path assets, elsewhere;
    explicit PackedCopy(const std::string& name) {
        fs::path root = scratch(name);
        assets = root / "assets";
        elsewhere = root / "elsewhere";
        // Two steps up from the executable and into "assets": build/app/game leads to
        // build/assets. The tests check kGame for null before they come here. No overwrite option
        // is given, so the copy throws if the scratch folder already holds these files.
        fs::copy(fs::path(kGame).parent_path().parent_path() / "assets", assets, fs::copy_options::recursive);
        fs::create_directories(elsewhere);
    }
    // Runs the game in `elsewhere`; in the window (off-screen) unless headless. The environment's
    // LANTERNWOOD_ASSETS is this copy, or nothing when useCopy is false; LANTERNWOOD_FONT is `font`.
    GameRun play(bool headless, bool useCopy = true, const std::string& font = {}) const {
        fs::path err = elsewhere / "stderr.txt", shot = elsewhere / "shot.png";
        // One copy may be played several times, and a picture left by an earlier run would pass
        // for this run's.
        fs::remove(shot);
        // Both variables are dropped first, so the tester's own environment can't leak in; those
        // this run wants are then added to the same env command. Changing folder first makes the
        // relative settings.json and shot.png land in `elsewhere`.
        std::string cmd = "cd " + shellQuoted(elsewhere) + " && env -u LANTERNWOOD_ASSETS -u LANTERNWOOD_FONT";
        if (useCopy) cmd += " LANTERNWOOD_ASSETS=" + shellQuoted(assets);
        if (!font.empty()) cmd += " LANTERNWOOD_FONT=" + shellQuoted(font);
        // The offscreen video driver lets the windowed run work on a machine without a display.
        cmd += " SDL_VIDEODRIVER=offscreen " + shellQuoted(kGame) + " --scene 1 --settings settings.json";
        cmd += headless ? " --headless --seconds 3" : " --seconds 1 --screenshot shot.png";
        cmd += " 2>" + shellQuoted(err);
        int status = std::system(cmd.c_str());
        GameRun r;
        if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
        std::ifstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("lanternwood: ")) r.said.push_back(line);
        r.screenshot = fs::exists(shot);
        return r;
    }
};

// One message per line, both for failure output and for searching all messages at once.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

TEST(PackedAssets, TheGamePlaysFromACopyOfItsAssetsAndFromAnyWorkingFolder) {
    if (!kGame) GTEST_SKIP() << "LW_GAME_EXE not set";
    PackedCopy copy("packed");
    for (const char* file : {"wqy-microhei.ttc", "wqy-microhei.copyright", "wqy-microhei.Apache-2.0"})
        ASSERT_TRUE(fs::exists(copy.assets / "fonts" / file)) << "the font ships with the assets, with its licence";
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        GameRun r = copy.play(headless);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.said.empty()) << joined(r.said);
        // The picture is asked for only in the windowed run, so a headless one must leave none.
        EXPECT_EQ(r.screenshot, !headless);
    }
    // Without LANTERNWOOD_ASSETS the game finds the build's assets from its own folder, not the working one.
    GameRun r = copy.play(false, false);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.said.empty()) << joined(r.said);
}

TEST(PackedAssets, AMissingOrBrokenAssetIsOneMessageNamingItAndTheGameGoesOn) {
    if (!kGame) GTEST_SKIP() << "LW_GAME_EXE not set";
    auto cut = [](const fs::path& p, std::uintmax_t size) { fs::resize_file(p, size); };
    struct Case {
        const char* what;
        // Gets the assets folder of a fresh copy and damages it before the game starts.
        std::function<void(const fs::path&)> spoil;
        bool headless;
        std::string says;
        std::string font = {}; // LANTERNWOOD_FONT
    };
    // The wanted text is matched as a part of the output, so messages that go on with a path are
    // cut off at "at ", as the scratch path varies. The sound cases run headless, while those for
    // art and fonts need the window.
    const Case cases[] = {
        {"no index", [](const fs::path& a) { fs::remove(a / "index.json"); }, false,
         "lanternwood: no art index (index.json: not found at "},
        {"a broken index", [](const fs::path& a) { writeBytes(a / "index.json", {'{', '"'}); }, false,
         "is not an art index"},
        {"a missing sound", [](const fs::path& a) { fs::remove(a / "sounds" / "amb_day.ogg"); }, true,
         "lanternwood: Audio clip not found: amb_day"},
        {"a broken sound", [](const fs::path& a) { writeBytes(a / "sounds" / "amb_day.ogg", {'O', 'g', 'g', 'S'}); }, true,
         "lanternwood: Audio clip amb_day is broken: not an Ogg Vorbis stream"},
        {"a missing sheet", [](const fs::path& a) { fs::remove(a / "sprites" / "ui.png"); }, false,
         "lanternwood: Art sheet ui (sprites/ui.png) is drawn plain white: not found at "},
        {"a truncated sheet", [&](const fs::path& a) { cut(a / "sprites" / "ui.png", fs::file_size(a / "sprites" / "ui.png") / 2); },
         false, "lanternwood: Art sheet ui (sprites/ui.png) is drawn plain white: not an image"},
        {"no font", [](const fs::path& a) { fs::remove(a / "fonts" / "wqy-microhei.ttc"); }, false,
         "lanternwood: cannot open the font fonts/wqy-microhei.ttc: not found at "},
        {"a broken font", [&](const fs::path& a) { cut(a / "fonts" / "wqy-microhei.ttc", 20000); }, false,
         "lanternwood: cannot open the font fonts/wqy-microhei.ttc: not a font"},
        {"a font from outside the assets", [](const fs::path&) {}, false,
         "lanternwood: cannot open the font ../wqy-microhei.ttc: not a name inside the asset folder",
         "../wqy-microhei.ttc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so one case's damage can't add a message to the next.
        PackedCopy copy("spoilt");
        c.spoil(copy.assets);
        // For "../wqy-microhei.ttc" this puts a real font just outside the assets folder, so the
        // message must be about the name and not about a missing file.
        if (!c.font.empty()) fs::copy_file(copy.assets / "fonts" / "wqy-microhei.ttc", copy.assets / c.font);
        GameRun r = copy.play(c.headless, true, c.font);
        EXPECT_EQ(r.status, 0) << "the game goes on";
        EXPECT_EQ(r.screenshot, !c.headless) << "and ends as it should";
        // Exactly one: the fault must not be reported again on later frames or uses, nor set off
        // other messages.
        EXPECT_EQ(r.said.size(), 1u) << joined(r.said);
        EXPECT_NE(joined(r.said).find(c.says), std::string::npos) << joined(r.said);
    }
}

}  // namespace
