// lw_assetgen: turns the game's text art and sound recipes into PNG sheets, Ogg Vorbis clips and one index.
//
//   lw_assetgen <assets-source-dir> <output-dir>
//
// Reads <src>/sprites/*.txt (pixel maps, shapes and tileable noise; see assets/README.md) and
// <src>/sounds/*.txt (a small synth recipe language), writes <out>/sprites/<sheet>.png,
// <out>/sounds/<name>.ogg and <out>/index.json, and the Android launcher icon beside <out> (see
// writeLauncherIcons). The same sources always give the same bytes:
// all noise comes from our own seeded generator and nothing depends on the clock or the machine's state.
// A bad line stops the run with one message "<file>:<line>: <what>" and exit code 1.
#include <stb/stb_image_write.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------------------
// Errors, text and numbers

struct SourceError {
    std::string where;  // "file:line"
    std::string what;
};

// The place of one source line. A copy travels with each parsed item, so a check made long after
// parsing, such as while drawing, can still name the right line. The call to fail does not return,
// which lets callers use a checked value straight after the check.
struct Where {
    std::string file;
    int line = 0;
    [[noreturn]] void fail(const std::string& what) const {
        throw SourceError{file + ":" + std::to_string(line), what};
    }
};

// Runs of blanks count as one separator, so no empty word comes out: "a  b" gives two words. A
// blank line gives an empty list, and callers that look at the first word skip blank lines
// beforehand.
std::vector<std::string> splitWords(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The carriage return is stripped at the end too, so sources saved with Windows line ends parse
// the same. The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

double toNumber(const Where& at, std::string_view s, const char* what) {
    double v = 0;
    // from_chars reads the same in every locale, unlike the stream and strtod routes. It stops at
    // the first character it can't use, so the pointer must reach the end of the text: "12px" is
    // refused, not read as 12.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        at.fail(std::string("expected a number for ") + what + ", got '" + std::string(s) + "'");
    return v;
}

int toInt(const Where& at, std::string_view s, const char* what) {
    double v = toNumber(at, s, what);
    // The limit of one million either way keeps the cast defined and leaves room for the int sums
    // that drawing code makes with these values. "3.0" passes as 3, while "3.5" stops the run.
    if (v != std::floor(v) || std::abs(v) > 1e6)
        at.fail(std::string("expected a whole number for ") + what + ", got '" + std::string(s) + "'");
    return static_cast<int>(v);
}

// "a,b,c" -> numbers; exactly n of them.
std::vector<double> toNumbers(const Where& at, std::string_view s, size_t n, const char* what) {
    std::vector<double> out;
    size_t i = 0;
    while (true) {
        size_t j = s.find(',', i);
        // An empty piece is not skipped: "1,,2" hands an empty text to toNumber, which stops the
        // run there. The count is compared after the loop, so a bad number is reported before a
        // wrong count.
        out.push_back(toNumber(at, s.substr(i, j == std::string_view::npos ? j : j - i), what));
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    if (out.size() != n)
        at.fail(std::string(what) + " takes " + std::to_string(n) + " comma-separated numbers");
    return out;
}

// Names that pass go unescaped into file names and into the JSON index, so widening this set means
// adding escaping in manifest. An empty name fails.
bool validName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string checkedName(const Where& at, std::string_view s, const char* what) {
    if (!validName(s)) at.fail(std::string(what) + " name '" + std::string(s) + "' must be lower case letters, digits or _");
    return std::string(s);
}

// Key=value options after the positional words of a line. Every option must be read once.
struct Options {
    Where at;
    // Keys found on the line, with an empty value for a bare word. A bare "onto" and "w=3" thus
    // share one map, and flag and raw tell them apart by whether the value is empty.
    std::map<std::string, std::string> values;
    std::set<std::string> used;

    Options(const Where& w, const std::vector<std::string>& words, size_t from) : at(w) {
        // Words from `from` onwards are options, so a surplus positional word lands here as a bare
        // key and is turned down by done as unknown.
        for (size_t i = from; i < words.size(); ++i) {
            auto eq = words[i].find('=');
            std::string key = eq == std::string::npos ? words[i] : words[i].substr(0, eq);
            std::string val = eq == std::string::npos ? "" : words[i].substr(eq + 1);
            if (!values.emplace(key, val).second) at.fail("option '" + key + "' given twice");
        }
    }
    bool flag(const std::string& k) {
        auto it = values.find(k);
        if (it == values.end()) return false;
        if (!it->second.empty()) at.fail("'" + k + "' takes no value");
        used.insert(k);
        return true;
    }
    // Reading marks the key as used, which is what done checks later. A missing key gives nullopt
    // so the caller can pick a default, but a key without a value stops the run instead of falling
    // back to it.
    std::optional<std::string> raw(const std::string& k) {
        auto it = values.find(k);
        if (it == values.end()) return std::nullopt;
        if (it->second.empty()) at.fail("'" + k + "' needs a value (" + k + "=...)");
        used.insert(k);
        return it->second;
    }
    double num(const std::string& k, double def) {
        auto v = raw(k);
        return v ? toNumber(at, *v, k.c_str()) : def;
    }
    // "a" or "a..b"
    std::pair<double, double> range(const std::string& k, double def) {
        auto v = raw(k);
        if (!v) return {def, def};
        // "200..800" splits into 200 and 800, and a plain "440" gives the same number twice, which
        // sweep treats as no movement. Order is kept, so "800..200" runs downwards.
        auto dots = v->find("..");
        if (dots == std::string::npos) { double x = toNumber(at, *v, k.c_str()); return {x, x}; }
        return {toNumber(at, v->substr(0, dots), k.c_str()), toNumber(at, v->substr(dots + 2), k.c_str())};
    }
    // Call this after the last option has been read: a key that no reader asked for by then is
    // reported as unknown, so an early call would refuse valid options.
    void done() const {
        for (auto& [k, v] : values)
            if (!used.count(k)) at.fail("unknown option '" + k + "'");
    }
};

// A file that can't be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are, which writeIfChanged needs for its comparison.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ---------------------------------------------------------------------------------------------------------
// Deterministic randomness

struct Rng {
    // The whole state of the generator. Each draw advances it by one step, so the order and number
    // of draws are part of the output: an extra draw in the middle changes everything after it.
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {  // splitmix64
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd. The
    // largest result is therefore just under 1, and code that compares with `<` can rely on that.
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    double signedUnit() { return unit() * 2.0 - 1.0; }
    // The range is 0 to n - 1, and n must be at least 1 because of the modulo. drawSpeckle clamps
    // its region size for this reason.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
};

// Mixes three numbers into one seed and drops the first draw. The result depends on nothing but
// the arguments, so a lattice point has the same value however often and in whatever order it is
// asked for.
uint64_t hash3(uint64_t a, uint64_t b, uint64_t c) {
    Rng r(a * 73856093ull ^ b * 19349663ull ^ c * 83492791ull ^ (a << 32));
    r.next();
    return r.next();
}

// One fixed random value in [0,1) per grid point and seed. The casts through uint32_t give
// negative coordinates a defined value.
double lattice(int x, int y, uint64_t seed) { return static_cast<double>(hash3(uint32_t(x), uint32_t(y), seed) >> 11) * (1.0 / 9007199254740992.0); }

// Eases t from 0 to 1 with a flat slope at both ends, so neighbouring noise cells join without a
// visible crease. A quarter of the way gives 0.0625 * 2.5, about 0.16.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise in [0,1] whose lattice repeats every periodX x periodY cells: tileable when a texture is a
// whole number of cells wide.
double periodicNoise(double x, double y, int periodX, int periodY, uint64_t seed) {
    // floor, not a plain cast, keeps the fraction in [0,1) for negative coordinates too: -0.25
    // belongs to cell -1 with fraction 0.75.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = smooth(x - x0), fy = smooth(y - y0);
    // Adding the period before the second modulo handles negative cells. With a period of 4, cell
    // -1 becomes 3 and cell 4 becomes 0, so the right edge blends into the left edge's values.
    auto at = [&](int ix, int iy) {
        return lattice(((ix % periodX) + periodX) % periodX, ((iy % periodY) + periodY) % periodY, seed);
    };
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// ---------------------------------------------------------------------------------------------------------
// Images

struct Rgba {
    // Straight colour, not multiplied by alpha. The default is fully transparent, which is why a
    // new Image starts as an empty canvas and clearing writes a default value.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Pixels stand row by row from the top. Neither form of `at` checks its range, so callers clip or
// wrap first, as Canvas::place does.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height)) {}
    Rgba& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

std::optional<Rgba> parseHex(std::string_view s) {
    // Takes #rrggbb or #rrggbbaa and nothing shorter. Failure is a nullopt, not a message, so each
    // caller can word the error for its own line.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    auto byte = [&](size_t i) -> int {
        int v = 0;
        // Both digits must be consumed, so "4g" is refused, although from_chars would read the 4.
        // The -1 marks failure because every value from 0 to 255 is a valid byte.
        auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        return (ec == std::errc() && p == s.data() + i + 2) ? v : -1;
    };
    int r = byte(1), g = byte(3), b = byte(5), a = s.size() == 9 ? byte(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return std::nullopt;
    return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

using Palette = std::map<char, Rgba>;

// The shut-out characters have a meaning in the source format: '#' opens a comment, '|' opens a
// pixel row and '=' parts key from colour in a variant line. Space separates words, and control
// and non-ASCII characters fail the range tests.
bool validKey(char c) { return c > ' ' && c < 127 && c != '|' && c != '#' && c != '='; }

// A canvas that draws with source-over blending and wraps or clips at the edges.
struct Canvas {
    // A reference, so the image must outlive the canvas and is changed in place. FrameOut's image
    // is drawn this way and then returned.
    Image& img;
    bool wrap;
    bool onto = false;  // only touch pixels that are already opaque

    // Changes the caller's coordinates to the wrapped ones and says whether the pixel exists. On a
    // 32 wide tile, x = -1 becomes 31; without wrapping the same x gives false.
    bool place(int& x, int& y) const {
        if (wrap) {
            x = ((x % img.w) + img.w) % img.w;
            y = ((y % img.h) + img.h) % img.h;
            return true;
        }
        return x >= 0 && y >= 0 && x < img.w && y < img.h;
    }
    // The part of [lo, hi) along an axis of `size` worth visiting: clipped to the image, or one period when wrapping.
    static std::pair<long, long> span(double lo, double hi, int size, bool wrapping) {
        // The clamp comes first because casting a huge double to an integer is undefined. It also
        // bounds the loops that walk the result.
        long a = long(std::floor(std::clamp(lo, -1e7, 1e7))), b = long(std::ceil(std::clamp(hi, -1e7, 1e7)));
        // A shape wider than the tile gets one whole period, so no pixel is visited twice and a
        // translucent colour isn't laid on twice. A 100 wide shape on a 32 wide tile gives 0 to
        // 32, while -2 to 3 stays as it is and is wrapped by place.
        if (wrapping) return b - a >= size ? std::pair<long, long>{0, size} : std::pair<long, long>{a, b};
        // For a shape wholly outside, the start ends up at or past the end, and the callers' loops
        // then run zero times.
        return {std::max(a, 0L), std::min(b, long(size))};
    }
    std::pair<long, long> xs(double lo, double hi) const { return span(lo, hi, img.w, wrap); }
    std::pair<long, long> ys(double lo, double hi) const { return span(lo, hi, img.h, wrap); }
    // Narrows loop values to int after limiting them, so a far coordinate stays far outside
    // instead of turning into one inside the image.
    void put(long x, long y, Rgba c, double coverage = 1.0) { put(int(std::clamp(x, -1L << 24, 1L << 24)), int(std::clamp(y, -1L << 24, 1L << 24)), c, coverage); }
    void put(int x, int y, Rgba c, double coverage = 1.0) {
        if (!place(x, y)) return;
        Rgba& d = img.at(x, y);
        // The test is for alpha 0, so half transparent pixels are painted as well. This is what
        // lets noise or speckles follow a shape already drawn in the frame.
        if (onto && d.a == 0) return;
        double sa = c.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
        // Leaving here keeps `oa` above 0 for the division below. It also means that a fully
        // transparent colour changes nothing, so put can't be used to erase.
        if (sa <= 0) return;
        // Alpha 128 over alpha 128 gives 0.502 + 0.502 * 0.498 = 0.752, stored as 192. Over an
        // empty pixel `oa` equals `sa`, so the colour comes through unchanged instead of darkening
        // towards black.
        double da = d.a / 255.0, oa = sa + da * (1 - sa);
        auto mix = [&](uint8_t s, uint8_t t) {
            return uint8_t(std::lround((s * sa + t * da * (1 - sa)) / oa));
        };
        d = Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::lround(oa * 255))};
    }
};

// ---------------------------------------------------------------------------------------------------------
// Sprite sources

struct Line {
    Where at;
    std::string text;  // trimmed
};

struct FrameSrc {
    Where at;
    std::string name;
    int w = 0, h = 0;
    bool tile = false;
    // Drawing lines kept as text and run later by drawFrame, once for each look of the sheet.
    // Errors in them therefore appear while drawing, with the line number stored beside the text.
    std::vector<Line> body;
};

struct AnimSrc {
    std::string name;
    double fps = 8;
    bool loop = true;
    std::vector<std::string> frames;
};

struct SheetSrc {
    Where at;
    std::string name;
    // The widest row pack may build, in pixels. A single frame wider than this still gets a row,
    // and the sheet grows to fit it.
    int maxWidth = 512;
    std::vector<FrameSrc> frames;
    std::vector<AnimSrc> anims;
    std::vector<std::pair<std::string, Palette>> variants;  // extra sheets with colours swapped
};

struct SpriteFile {
    // One palette for the whole file. Drawing begins after the full parse, so an entry may stand
    // below the frame that uses it.
    Palette palette;
    std::map<std::string, std::pair<Where, std::vector<std::string>>> parts;  // name -> rows
    std::vector<SheetSrc> sheets;
};

struct FrameOut {
    std::string name;
    Image img;
    // Relative to the frame's own top left, not to the sheet, so packing can move a frame without
    // touching these. The same holds for the named points.
    int pivotX = 0, pivotY = 0;
    std::optional<std::array<int, 4>> slice;  // 9-slice borders: left, top, right, bottom
    std::vector<std::pair<std::string, std::array<int, 2>>> points;  // named spots, e.g. where a hand holds
};

struct SheetOut {
    std::string name;
    bool tile = false;
    std::vector<FrameOut> frames;
    std::vector<AnimSrc> anims;
    Image packed;
    std::vector<std::array<int, 2>> origins;  // top-left of each frame in `packed`
};

// The colour of a palette entry "k = #rrggbbaa".
Rgba paletteColour(const Where& at, const std::string& colour) {
    auto c = parseHex(colour);
    if (!c) at.fail("colour must be #rrggbb or #rrggbbaa, got '" + colour + "'");
    return *c;
}

// include NAME.pal: palette entries shared between files, from the same folder.
void includePalette(Palette& palette, const Where& at, const std::vector<std::string>& words, const std::string& display) {
    if (words.size() != 2 || fs::path(words[1]).extension() != ".pal" || words[1].find('/') != std::string::npos)
        at.fail("usage: include NAME.pal (a palette file beside this one)");
    // The palette is looked up beside `display`, so that string has to be a path that can be
    // opened as well as a name for messages; run builds it from the source folder.
    fs::path pal = fs::path(display).parent_path() / words[1];
    if (!fs::exists(pal)) at.fail("no palette file '" + words[1] + "'");
    std::istringstream pin(readFile(pal));
    std::string pline;
    for (int n = 1; std::getline(pin, pline); ++n) {
        Where pat{pal.string(), n};
        auto pw = splitWords(trim(pline));
        // Comments are whole lines, judged by the first character. A '#' further along is part of
        // a colour.
        if (pw.empty() || pw[0][0] == '#') continue;
        if (pw.size() != 3 || pw[1] != "=" || pw[0].size() != 1 || !validKey(pw[0][0]))
            pat.fail("a palette file holds only lines like 'k = #rrggbbaa'");
        Rgba c = paletteColour(pat, pw[2]);
        // A key clash is refused here for entries that come before the include, and
        // parseSpriteFile refuses those that come after it, so neither silently wins.
        if (palette.count(pw[0][0])) at.fail("palette key '" + pw[0] + "' from " + words[1] + " is already defined");
        palette[pw[0][0]] = c;
    }
}

// frame NAME WxH [tile]
FrameSrc parseFrameLine(const Where& at, const std::vector<std::string>& words) {
    if (words.size() < 3) at.fail("usage: frame NAME WxH [tile]");
    FrameSrc fr{at, checkedName(at, words[1], "frame"), 0, 0, false, {}};
    // For "32x48" the split is at 2, giving "32" and "48". A second 'x' stays in the height text
    // and fails there as not a number.
    auto x = words[2].find('x');
    if (x == std::string::npos) at.fail("frame size must look like 32x48");
    fr.w = toInt(at, std::string_view(words[2]).substr(0, x), "frame width");
    fr.h = toInt(at, std::string_view(words[2]).substr(x + 1), "frame height");
    if (fr.w < 1 || fr.h < 1 || fr.w > 1024 || fr.h > 1024) at.fail("frame size must be 1..1024 each way");
    Options o(at, words, 3);
    fr.tile = o.flag("tile");
    o.done();
    return fr;
}

// anim NAME FPS loop|once FRAME..., of frames the sheet already has.
AnimSrc parseAnimLine(const Where& at, const std::vector<std::string>& words, const SheetSrc& sheet) {
    if (words.size() < 5 || (words[3] != "loop" && words[3] != "once")) at.fail("usage: anim NAME FPS loop|once FRAME...");
    AnimSrc a{checkedName(at, words[1], "anim"), toNumber(at, words[2], "fps"), words[3] == "loop", {}};
    if (a.fps <= 0) at.fail("fps must be above 0");
    for (size_t i = 4; i < words.size(); ++i) {
        // The search covers frames read so far, so an anim line has to follow the frames it names.
        // A frame may be listed more than once to hold it longer.
        bool known = std::any_of(sheet.frames.begin(), sheet.frames.end(), [&](auto& fr) { return fr.name == words[i]; });
        if (!known) at.fail("anim '" + a.name + "' names unknown frame '" + words[i] + "'");
        a.frames.push_back(words[i]);
    }
    return a;
}

// variant SHEETNAME k=#colour ...: the colours swapped in the copy.
Palette parseVariantColours(const Where& at, const std::vector<std::string>& words) {
    if (words.size() < 3) at.fail("usage: variant NAME KEY=#colour...");
    Palette swap;
    for (size_t i = 2; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        // The '=' has to be the second character, which makes the key exactly one character long.
        // In "k=#ff0000" the colour then starts at position 2.
        if (eq != 1) at.fail("variant colours look like k=#rrggbb, got '" + words[i] + "'");
        auto c = parseHex(words[i].substr(2));
        if (!c) at.fail("bad colour in '" + words[i] + "'");
        swap[words[i][0]] = *c;
    }
    return swap;
}

SpriteFile parseSpriteFile(const std::string& display, const std::string& text) {
    SpriteFile f;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Says what a pixel row or an otherwise unknown line belongs to. Palette entries, includes and
    // variants leave it alone, so they can stand inside a frame without ending it.
    enum class In { Nothing, Part, Frame } in_ = In::Nothing;
    std::string currentPart;
    // The sheet that a line belongs to. When a frame, anim or variant comes before any sheet line,
    // a sheet named after the file is made at that moment; a file with palette entries and parts
    // alone makes none.
    auto sheet = [&](const Where& at) -> SheetSrc& {
        if (f.sheets.empty()) {
            std::string stem = fs::path(display).stem().string();
            f.sheets.push_back(SheetSrc{at, checkedName(at, stem, "sheet (from the file name)"), 512, {}, {}, {}});
        }
        return f.sheets.back();
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        Where at{display, lineNo};
        std::string_view line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '|') {
            std::string row(line.substr(1));
            // The closing bar is optional and makes the row's end visible: "|.ab.|" and "|.ab."
            // both mean ".ab.". A part stores the bare row, while a frame stores the line with its
            // bar so drawFrame can tell rows from commands.
            if (!row.empty() && row.back() == '|') row.pop_back();
            if (in_ == In::Part) f.parts[currentPart].second.push_back(row);
            else if (in_ == In::Frame) sheet(at).frames.back().body.push_back(Line{at, std::string(line)});
            else at.fail("a pixel row must follow a 'frame' or 'part' line");
            continue;
        }
        auto words = splitWords(line);
        const std::string& cmd = words[0];
        // This test runs before the command names, and needs the spaces: "k = #ffffff" is an
        // entry, "k=#ffffff" is not.
        if (words.size() == 3 && words[1] == "=" && cmd.size() == 1) {
            if (!validKey(cmd[0])) at.fail("'" + cmd + "' cannot be a palette key");
            Rgba c = paletteColour(at, words[2]);
            if (f.palette.count(cmd[0])) at.fail("palette key '" + cmd + "' defined twice");
            f.palette[cmd[0]] = c;
        } else if (cmd == "include") {
            includePalette(f.palette, at, words, display);
        } else if (cmd == "sheet") {
            if (words.size() < 2) at.fail("sheet needs a name");
            Options o(at, words, 2);
            f.sheets.push_back(SheetSrc{at, checkedName(at, words[1], "sheet"), int(o.num("width", 512)), {}, {}, {}});
            o.done();
            // Without this reset, a drawing line after a new sheet line would look for the last
            // frame of a sheet that has none yet.
            in_ = In::Nothing;
        } else if (cmd == "part") {
            if (words.size() != 2) at.fail("usage: part NAME");
            currentPart = checkedName(at, words[1], "part");
            if (f.parts.count(currentPart)) at.fail("part '" + currentPart + "' defined twice");
            f.parts[currentPart] = {at, {}};
            in_ = In::Part;
        } else if (cmd == "frame") {
            FrameSrc fr = parseFrameLine(at, words);
            SheetSrc& s = sheet(at);
            // Names need to be unique within their sheet alone, as anims and copy look them up
            // there. Two sheets may both have a frame "idle".
            for (auto& other : s.frames)
                if (other.name == fr.name) at.fail("frame '" + fr.name + "' defined twice in sheet '" + s.name + "'");
            s.frames.push_back(std::move(fr));
            in_ = In::Frame;
        } else if (cmd == "anim") {
            SheetSrc& s = sheet(at);
            s.anims.push_back(parseAnimLine(at, words, s));
            in_ = In::Nothing;
        } else if (cmd == "variant") {
            Palette swap = parseVariantColours(at, words);
            // Attached to the sheet, not to the frames so far, so frames that follow the variant
            // line are redrawn in its colours too.
            sheet(at).variants.emplace_back(checkedName(at, words[1], "variant"), swap);
        } else if (in_ == In::Frame) {
            // Anything unknown is taken as a drawing command while a frame is open. A misspelt
            // "anim" inside a frame is thus reported by drawFrame as an unknown drawing command.
            sheet(at).frames.back().body.push_back(Line{at, std::string(line)});
        } else {
            at.fail("unknown line '" + cmd + "' (expected sheet, part, frame, anim, variant or a palette entry)");
        }
    }
    // buildSheets takes the first frame of each sheet without asking, so an empty sheet has to be
    // stopped here.
    for (auto& s : f.sheets)
        if (s.frames.empty()) s.at.fail("sheet '" + s.name + "' has no frames");
    return f;
}

Rgba colourArg(const Where& at, const Palette& pal, std::string_view s) {
    // One character means a palette key, which is what variants swap. A colour written out as
    // #rrggbb is the same in every variant.
    if (s.size() == 1) {
        auto it = pal.find(s[0]);
        if (it == pal.end()) at.fail("unknown palette key '" + std::string(s) + "'");
        return it->second;
    }
    if (auto c = parseHex(s)) return *c;
    at.fail("expected a palette key or #rrggbb[aa], got '" + std::string(s) + "'");
}

void paintRows(const Where& at, const Palette& pal, Canvas& cv, const std::vector<std::string>& rows, int x0, int y0, bool flip) {
    for (size_t r = 0; r < rows.size(); ++r) {
        // Each row is mirrored about its own length. With flip at x0 = 10, the row "ab." puts a at
        // 12 and b at 11, so the rows of a part should be equally long for a clean mirror image.
        int n = int(rows[r].size());
        for (int c = 0; c < n; ++c) {
            char k = rows[r][size_t(c)];
            // The dot is skipped before the palette is looked at, so it leaves whatever lies
            // beneath.
            if (k == '.') continue;
            auto it = pal.find(k);
            // For a part, the line reported is the draw command's, not that of the row with the
            // bad key.
            if (it == pal.end()) at.fail(std::string("unknown palette key '") + k + "' in a pixel row");
            cv.put(x0 + (flip ? n - 1 - c : c), y0 + int(r), it->second);
        }
    }
}

// One drawing line of a frame, split into words, with where it stands for the messages.
struct Command {
    // These are references into drawFrame's loop step, so a Command is good for that one line and
    // must not be stored.
    const Where& at;
    const std::vector<std::string>& w;
    const Palette& pal;

    // Counts the command word too: "rect X Y W H C" needs 6. Call it before reading words by
    // index, since the readers below don't check.
    void need(size_t n, const char* usage) const {
        if (w.size() < n) at.fail(std::string("usage: ") + usage);
    }
    int integer(size_t i) const { return toInt(at, w[i], w[0].c_str()); }
    double number(size_t i, const char* what) const { return toNumber(at, w[i], what); }
    Rgba colour(size_t i) const { return colourArg(at, pal, w[i]); }
    // The options from word `from` on; "onto" is read into the canvas.
    Options options(size_t from, Canvas& cv) const {
        Options o(at, w, from);
        cv.onto = o.flag("onto");
        return o;
    }
};

// The region=x,y,w,h option, or the whole frame.
std::vector<double> regionOption(const Command& c, Options& o, const FrameSrc& frame) {
    // The four numbers are x, y, width and height, in frame pixels. The callers turn width and
    // height into an end by adding.
    if (auto r = o.raw("region")) return toNumbers(c.at, *r, 4, "region");
    return {0, 0, double(frame.w), double(frame.h)};
}

// rect X Y W H C, dot X Y C
void drawRect(const Command& c, Canvas& cv, bool dot) {
    c.need(dot ? 4 : 6, dot ? "dot X Y C" : "rect X Y W H C");
    c.options(dot ? 4 : 6, cv).done();
    Rgba colour = c.colour(dot ? 3 : 5);
    int rw = dot ? 1 : c.integer(3), rh = dot ? 1 : c.integer(4);
    // On a plain frame, "rect -2 0 5 3 C" covers columns 0 to 2. On a 32 wide tile it covers 30,
    // 31, 0, 1 and 2. A zero or negative size gives an empty span and draws nothing.
    auto [x0, x1] = cv.xs(c.integer(1), double(c.integer(1)) + rw);
    auto [y0, y1] = cv.ys(c.integer(2), double(c.integer(2)) + rh);
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) cv.put(x, y, colour);
}

// clear X Y W H: back to transparent.
void clearRect(const Command& c, Canvas& cv) {
    c.need(5, "clear X Y W H");
    auto [x0, x1] = cv.xs(c.integer(1), double(c.integer(1)) + c.integer(3));
    auto [y0, y1] = cv.ys(c.integer(2), double(c.integer(2)) + c.integer(4));
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            int px = int(x), py = int(y);
            // Written straight to the image because blending a transparent colour through put has
            // no effect. place still has to be asked, as it does the wrapping and clipping that
            // put would do.
            if (cv.place(px, py)) cv.img.at(px, py) = Rgba{};
        }
}

// line X0 Y0 X1 Y1 C [w=N]
void drawLine(const Command& c, Canvas& cv) {
    c.need(6, "line X0 Y0 X1 Y1 C [w=N]");
    Options o = c.options(6, cv);
    int thick = int(o.num("w", 1));
    if (thick < 1 || thick > 16) c.at.fail("line width w must be 1..16");
    o.done();
    Rgba colour = c.colour(5);
    int x0 = c.integer(1), y0 = c.integer(2), x1 = c.integer(3), y1 = c.integer(4);
    // One step per pixel of the longer axis leaves no gaps at any slope. The cap bounds the work
    // for far end points.
    int steps = std::min(std::max(std::abs(x1 - x0), std::abs(y1 - y0)), 1 << 16);
    for (int i = 0; i <= steps; ++i) {
        // Equal end points give zero steps; the fixed 0 avoids dividing by zero, and one dot is
        // drawn.
        double t = steps ? double(i) / steps : 0;
        int x = int(std::lround(x0 + (x1 - x0) * t)), y = int(std::lround(y0 + (y1 - y0) * t));
        // The square brush is shifted back by half its width: w=3 covers offsets -1 to 1, and w=2
        // covers -1 and 0. Neighbouring stamps overlap, so a translucent colour builds up along a
        // thick line.
        for (int dy = 0; dy < thick; ++dy)
            for (int dx = 0; dx < thick; ++dx) cv.put(x + dx - thick / 2, y + dy - thick / 2, colour);
    }
}

// ellipse CX CY RX RY C
void drawEllipse(const Command& c, Canvas& cv) {
    c.need(6, "ellipse CX CY RX RY C");
    c.options(6, cv).done();
    Rgba colour = c.colour(5);
    double cx = c.number(1, "cx"), cy = c.number(2, "cy");
    double rx = c.number(3, "rx"), ry = c.number(4, "ry");
    if (rx <= 0 || ry <= 0) c.at.fail("ellipse radii must be above 0");
    // The extra 1 is there because spans leave out their end: centre 8 with radius 3 reaches pixel
    // 11, so the end must be 12.
    auto [x0, x1] = cv.xs(cx - rx, cx + rx + 1);
    auto [y0, y1] = cv.ys(cy - ry, cy + ry + 1);
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            // Measured from whole pixel positions, so a whole number as centre names a pixel:
            // centre 8, radius 3 gives columns 5 to 11, 7 wide. drawRadial measures from pixel
            // middles instead, and its whole numbers name pixel corners.
            double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) cv.put(x, y, colour);
        }
}

// tri X0 Y0 X1 Y1 X2 Y2 C
void drawTriangle(const Command& c, Canvas& cv) {
    c.need(8, "tri X0 Y0 X1 Y1 X2 Y2 C");
    c.options(8, cv).done();
    Rgba colour = c.colour(7);
    double px[3] = {double(c.integer(1)), double(c.integer(3)), double(c.integer(5))};
    double py[3] = {double(c.integer(2)), double(c.integer(4)), double(c.integer(6))};
    // Tells by its sign on which side of the line from a to b the point lies, and gives 0 on the
    // line itself.
    auto edge = [](double ax, double ay, double bx, double by, double x, double y) {
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    };
    // The sign gives the order in which the corners go round. Comparing each edge with it lets the
    // source list corners in either direction.
    double area = edge(px[0], py[0], px[1], py[1], px[2], py[2]);
    auto [minX, maxX] = cv.xs(*std::min_element(px, px + 3), *std::max_element(px, px + 3) + 1);
    auto [minY, maxY] = cv.ys(*std::min_element(py, py + 3), *std::max_element(py, py + 3) + 1);
    for (long y = minY; y < maxY; ++y)
        for (long x = minX; x < maxX; ++x) {
            double e0 = edge(px[0], py[0], px[1], py[1], x, y), e1 = edge(px[1], py[1], px[2], py[2], x, y);
            double e2 = edge(px[2], py[2], px[0], py[0], x, y);
            // Points on an edge count as inside, so two triangles sharing an edge leave no crack,
            // though both paint the shared pixels. Three corners in a line still draw the pixels
            // exactly on that line.
            bool in = area >= 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
            if (in) cv.put(x, y, colour);
        }
}

// radial CX CY R C [power=P] [steps=N]: a soft disc whose alpha falls from the centre.
void drawRadial(const Command& c, Canvas& cv) {
    c.need(5, "radial CX CY R C [power=P] [steps=N]");
    Options o = c.options(5, cv);
    double power = o.num("power", 2);
    int steps = int(o.num("steps", 0));
    o.done();
    Rgba colour = c.colour(4);
    double cx = c.number(1, "cx"), cy = c.number(2, "cy"), r = c.number(3, "r");
    if (r <= 0) c.at.fail("radial radius must be above 0");
    auto [x0, x1] = cv.xs(cx - r - 1, cx + r + 2);
    auto [y0, y1] = cv.ys(cy - r - 1, cy + r + 2);
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            // Also keeps the base of the power below above 0, so any power gives a finite
            // strength.
            if (d >= 1) continue;
            double k = std::pow(1 - d, power);
            // Rounds the fade up to even bands. Halfway out with power 2 the strength is 0.25;
            // with steps=3 it becomes ceil(0.75) / 3, a third.
            if (steps > 0) k = std::ceil(k * steps) / steps;
            cv.put(x, y, colour, k);
        }
}

// noise KEYS cell=N [cellx=N celly=N] [oct=N] [seed=N] [dither] [onto] [region=x,y,w,h]
void drawNoise(const Command& c, Canvas& cv, const FrameSrc& frame) {
    c.need(2, "noise KEYS cell=N ...");
    Options o = c.options(2, cv);
    double cell = o.num("cell", 8);
    // cellx and celly fall back to cell, so one number gives square cells and two give stretched
    // grain.
    int cellX = int(o.num("cellx", cell)), cellY = int(o.num("celly", cell));
    int oct = int(o.num("oct", 1));
    uint64_t seed = uint64_t(o.num("seed", 1));
    bool dither = o.flag("dither");
    double contrast = o.num("contrast", 1);
    std::vector<double> reg = regionOption(c, o, frame);
    o.done();
    if (cellX < 1 || cellY < 1 || oct < 1 || oct > 6) c.at.fail("noise needs cell >= 1 and oct 1..6");
    // A cell that doesn't divide the frame would leave part of a cell at the edge, where the
    // wrapped noise could not meet itself.
    if (frame.tile && (frame.w % cellX || frame.h % cellY)) c.at.fail("a tiling noise cell must divide the frame size");
    std::vector<Rgba> keys;
    // The order of the keys is the order of the noise: low values take the first key, high values
    // the last. A key can be repeated to give its colour a larger share.
    for (char k : c.w[1]) keys.push_back(colourArg(c.at, c.pal, std::string(1, k)));
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    auto [x0, x1] = cv.xs(reg[0], reg[0] + reg[2]);
    auto [y0, y1] = cv.ys(reg[1], reg[1] + reg[3]);
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            double v = 0, amp = 1, total = 0;
            int cx = cellX, cy = cellY;
            for (int i = 0; i < oct; ++i) {
                // The period grows as the cell shrinks: a 64 wide frame has 8 cells of 8 pixels,
                // then 16 cells of 4 in the next octave.
                int perX = std::max(1, frame.w / cx), perY = std::max(1, frame.h / cy);
                // Each octave gets its own seed. Without that, finer layers would repeat the
                // coarse lattice at a smaller scale.
                v += amp * periodicNoise(double(x) / cx, double(y) / cy, perX, perY, seed * 131 + uint64_t(i));
                total += amp;
                amp *= 0.5;
                cx = std::max(1, cx / 2); cy = std::max(1, cy / 2);
            }
            // Dividing by the sum of the weights, 1.75 for three octaves, brings the value back to
            // 0..1. Contrast then stretches it about the middle, and the upper limit just under 1
            // keeps the index below the number of keys.
            v = std::clamp((v / total - 0.5) * contrast + 0.5, 0.0, 0.999999);
            double idx = v * double(keys.size());
            // Shifts the index by -0.5 to about +0.44 in a fixed 4 x 4 pattern. With four keys and
            // v = 0.6 the index is 2.4: two of every sixteen pixels drop to key 1 and the rest
            // stay at key 2, which gives a dithered border.
            if (dither) idx += (bayer[((y % 4) + 4) % 4][((x % 4) + 4) % 4] / 16.0 - 0.5);
            int k = std::clamp(int(std::floor(idx)), 0, int(keys.size()) - 1);
            cv.put(x, y, keys[size_t(k)]);
        }
}

// speckle C COUNT [seed=N] [onto] [len=N] (len: a short vertical stroke, for grass blades)
void drawSpeckle(const Command& c, Canvas& cv, const FrameSrc& frame) {
    c.need(3, "speckle C COUNT [seed=N] [len=N] [onto]");
    Options o = c.options(3, cv);
    // The seed comes from the source line, so every variant of a sheet gets its specks in the same
    // places.
    Rng rng(uint64_t(o.num("seed", 1)));
    int len = int(o.num("len", 1));
    if (len < 1 || len > 64) c.at.fail("speckle len must be 1..64");
    std::vector<double> reg = regionOption(c, o, frame);
    o.done();
    Rgba colour = c.colour(1);
    int count = c.integer(2);
    if (count < 0) c.at.fail("speckle count cannot be negative");
    for (int i = 0; i < count; ++i) {
        // Exactly two draws per speck, x then y. Changing the colour or the length therefore
        // leaves positions as they were, and raising the count adds specks after the old ones.
        int x = int(std::clamp(reg[0], -1e6, 1e6)) + rng.below(int(std::clamp(reg[2], 1.0, 1e6)));
        int y = int(std::clamp(reg[1], -1e6, 1e6)) + rng.below(int(std::clamp(reg[3], 1.0, 1e6)));
        // The stroke grows upwards from its foot, because y runs down the image.
        for (int k = 0; k < len; ++k) cv.put(x, y - k, colour);
    }
}

// outline C: every transparent pixel beside an opaque one.
void drawOutline(const Command& c, Image& img, const FrameSrc& frame) {
    c.need(2, "outline C");
    Rgba colour = c.colour(1);
    // Neighbours are judged on this copy. Testing the live image would let each new outline pixel
    // count as solid and spread the outline across the frame.
    Image before = img;
    for (int y = 0; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x) {
            // Half opaque or more counts as solid. A fainter pixel may become outline, and then
            // the colour replaces it instead of being blended over it.
            if (before.at(x, y).a >= 128) continue;
            bool near = false;
            // Four neighbours, no diagonals, so the outline steps round corners thinly.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                if (frame.tile) { nx = (nx + frame.w) % frame.w; ny = (ny + frame.h) % frame.h; }
                if (nx >= 0 && ny >= 0 && nx < frame.w && ny < frame.h && before.at(nx, ny).a >= 128) near = true;
            }
            if (near) img.at(x, y) = colour;
        }
}

// copy FRAME [DX DY]: an earlier frame of the sheet drawn over this one.
void copyFrame(const Command& c, Canvas& cv, const std::vector<FrameOut>& done) {
    c.need(2, "copy FRAME [DX DY]");
    // `done` holds the frames already finished for this look, so the copy has the variant's
    // colours and can't refer to itself or to a later frame.
    auto it = std::find_if(done.begin(), done.end(), [&](auto& f) { return f.name == c.w[1]; });
    if (it == done.end()) c.at.fail("copy of unknown or later frame '" + c.w[1] + "'");
    int dx = c.w.size() > 2 ? c.integer(2) : 0, dy = c.w.size() > 3 ? c.integer(3) : 0;
    for (int y = 0; y < it->img.h; ++y)
        for (int x = 0; x < it->img.w; ++x) cv.put(x + dx, y + dy, it->img.at(x, y));
}

// Runs one frame's drawing lines on a fresh transparent image.
FrameOut drawFrame(const SpriteFile& file, const Palette& pal, const FrameSrc& fs_, const std::vector<FrameOut>& done) {
    // The pivot starts at the middle of the bottom row, (16, 47) for a 32 x 48 frame, unless a
    // pivot line moves it.
    FrameOut out{fs_.name, Image(fs_.w, fs_.h), fs_.w / 2, fs_.h - 1, std::nullopt, {}};
    Canvas cv{out.img, fs_.tile};
    // Where the next pixel row goes. After "at 4 2", three rows land at x = 4 and y = 2, 3 and 4;
    // shapes do not move it.
    int curX = 0, curY = 0;
    for (const Line& ln : fs_.body) {
        const Where& at = ln.at;
        if (ln.text[0] == '|') {
            std::string row = ln.text.substr(1);
            if (!row.empty() && row.back() == '|') row.pop_back();
            // Plain frames refuse rows that would be cut off at the right or the bottom, so a
            // miscounted row is noticed. In a tile the surplus wraps round.
            if (!fs_.tile && curX + int(row.size()) > fs_.w)
                at.fail("pixel row is " + std::to_string(row.size()) + " wide, frame '" + fs_.name + "' is " + std::to_string(fs_.w));
            if (!fs_.tile && curY >= fs_.h) at.fail("more pixel rows than frame '" + fs_.name + "' is high");
            cv.onto = false;
            paintRows(at, pal, cv, {row}, curX, curY, false);
            ++curY;
            continue;
        }
        auto w = splitWords(ln.text);
        const Command c{at, w, pal};
        const std::string& op = w[0];
        // Keeps an earlier command's "onto" from leaking into commands that don't read options,
        // such as fill, draw and copy.
        cv.onto = false;
        if (op == "at") {
            c.need(3, "at X Y");
            curX = c.integer(1); curY = c.integer(2);
        } else if (op == "pivot") {
            c.need(3, "pivot X Y");
            out.pivotX = c.integer(1); out.pivotY = c.integer(2);
        } else if (op == "point") {
            c.need(4, "point NAME X Y");
            out.points.emplace_back(checkedName(at, w[1], "point"), std::array<int, 2>{c.integer(2), c.integer(3)});
        } else if (op == "slice") {
            c.need(5, "slice LEFT TOP RIGHT BOTTOM");
            out.slice = std::array<int, 4>{c.integer(1), c.integer(2), c.integer(3), c.integer(4)};
        } else if (op == "copy") {
            copyFrame(c, cv, done);
        } else if (op == "draw") {
            c.need(4, "draw PART X Y [flip]");
            auto it = file.parts.find(w[1]);
            if (it == file.parts.end()) at.fail("unknown part '" + w[1] + "'");
            paintRows(at, pal, cv, it->second.second, c.integer(2), c.integer(3), w.size() > 4 && w[4] == "flip");
        } else if (op == "fill") {
            // Goes through put, so a translucent fill tints what is there and doesn't replace it.
            c.need(2, "fill C");
            Rgba colour = c.colour(1);
            for (int y = 0; y < fs_.h; ++y)
                for (int x = 0; x < fs_.w; ++x) cv.put(x, y, colour);
        } else if (op == "clear") {
            clearRect(c, cv);
        } else if (op == "rect" || op == "dot") {
            drawRect(c, cv, op == "dot");
        } else if (op == "line") {
            drawLine(c, cv);
        } else if (op == "ellipse") {
            drawEllipse(c, cv);
        } else if (op == "tri") {
            drawTriangle(c, cv);
        } else if (op == "radial") {
            drawRadial(c, cv);
        } else if (op == "noise") {
            drawNoise(c, cv, fs_);
        } else if (op == "speckle") {
            drawSpeckle(c, cv, fs_);
        } else if (op == "outline") {
            drawOutline(c, out.img, fs_);
        } else if (op == "replace") {
            c.need(3, "replace FROM TO");
            // The match is exact in all four channels. Pixels that were blended on the way hold
            // mixed colours and are not found.
            Rgba from = c.colour(1), to = c.colour(2);
            for (auto& p : out.img.px)
                if (p == from) p = to;
        } else {
            at.fail("unknown drawing command '" + op + "'");
        }
    }
    return out;
}

// Frames left to right in rows no wider than maxWidth; a transparent pixel between frames keeps them apart
// under filtering. A tiling sheet holds its frames edge to edge without gaps.
void pack(SheetOut& s, int maxWidth) {
    // In a tile the texture's edge is the pattern's edge, so a gap pixel would show as a seam when
    // it repeats.
    int gap = s.tile ? 0 : 1;
    int x = 0, y = 0, rowH = 0, width = 0;
    for (auto& f : s.frames) {
        // With maxWidth 70, three 32 x 32 frames go to x = 0, x = 33 and then a new row at y = 33,
        // as 66 + 32 is too wide. The test for x > 0 stops an oversized frame from opening new
        // rows for ever-empty ones.
        if (x > 0 && x + f.img.w > maxWidth) { x = 0; y += rowH + gap; rowH = 0; }
        // Appends without clearing, so origins must be empty on entry. Its order matches frames,
        // and the index relies on that.
        s.origins.push_back({x, y});
        x += f.img.w + gap;
        rowH = std::max(rowH, f.img.h);
        width = std::max(width, x - gap);
    }
    s.packed = Image(width, y + rowH);
    for (size_t i = 0; i < s.frames.size(); ++i)
        for (int fy = 0; fy < s.frames[i].img.h; ++fy)
            for (int fx = 0; fx < s.frames[i].img.w; ++fx)
                s.packed.at(s.origins[i][0] + fx, s.origins[i][1] + fy) = s.frames[i].img.at(fx, fy);
}

std::vector<SheetOut> buildSheets(const SpriteFile& f) {
    std::vector<SheetOut> out;
    for (const SheetSrc& src : f.sheets) {
        // The sheet's own palette comes first, then one full palette per variant. Each look is
        // drawn from the start, so blended edges come out right for the swapped colours, which
        // recolouring finished pixels would not do.
        std::vector<std::pair<std::string, Palette>> looks = {{src.name, f.palette}};
        for (auto& [name, swap] : src.variants) {
            Palette p = f.palette;
            // Entries not named by the variant keep the file's colour.
            for (auto [k, c] : swap) p[k] = c;
            looks.emplace_back(name, p);
        }
        for (auto& [name, pal] : looks) {
            SheetOut s{name, src.frames.front().tile, {}, src.anims, {}, {}};
            // The renderer of a repeating texture repeats all of it, so a second frame in the same
            // image would show up between the copies.
            if (s.tile && src.frames.size() > 1) src.frames[1].at.fail("a tiling sheet holds one frame");
            for (const FrameSrc& fr : src.frames) {
                if (fr.tile != s.tile) fr.at.fail("a sheet's frames must all tile or none");
                // Frames drawn so far go in as the source for copy, and the new one is added
                // afterwards, so their order in the file matters.
                s.frames.push_back(drawFrame(f, pal, fr, s.frames));
            }
            pack(s, std::max(src.maxWidth, 1));
            out.push_back(std::move(s));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Control icons: the keys, the gamepad's buttons and the touch buttons as inline icons, drawn in code and put
// after the "icons" sheet's own frames, in the order of controlIconNames (the game's texts name them by their
// place there: game::controlIcon in menus/localText.h).

// Glyphs of two pixel fonts, one string of '1' and '0' per row: 5 x 7 for a key's or a button's letter,
// 3 x 5 for a key's or a button's word.
const std::map<char, std::array<const char*, 7>>& bigGlyphs() {
    // Holds just the letters the icons below use. A word with another letter makes `at` throw
    // out_of_range and ends the run, so add the glyph first.
    static const std::map<char, std::array<const char*, 7>> g{
        {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
        {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
        {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
        {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
        {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
        {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
        {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
        {'Y', {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
    };
    return g;
}
const std::map<char, std::array<const char*, 5>>& smallGlyphs() {
    static const std::map<char, std::array<const char*, 5>> g{
        {'A', {"010", "101", "111", "101", "101"}}, {'B', {"110", "101", "110", "101", "110"}},
        {'E', {"111", "100", "110", "100", "111"}},
        {'F', {"111", "100", "110", "100", "100"}}, {'H', {"101", "101", "111", "101", "101"}},
        {'I', {"111", "010", "010", "010", "111"}}, {'L', {"100", "100", "100", "100", "111"}},
        {'N', {"101", "111", "111", "101", "101"}},
        {'R', {"110", "101", "110", "101", "101"}},
        {'S', {"111", "100", "111", "001", "111"}}, {'T', {"111", "010", "010", "010", "010"}},
    };
    return g;
}

// Writes a word centred on (cx, cy) in one of the fonts, each pixel `sc` pixels wide.
void controlWord(Canvas& cv, std::string_view word, int cx, int cy, Rgba ink, int sc, bool big) {
    int gw = big ? 5 : 3, gh = big ? 7 : 5;
    // Each letter takes its width plus one blank column, and the last blank is taken off. "TAB" at
    // scale 2 is 3 * 4 * 2 - 2 = 22 wide, so centred on 16 it starts at 5.
    int width = int(word.size()) * (gw + 1) * sc - sc, x0 = cx - width / 2, y0 = cy - gh * sc / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        for (int row = 0; row < gh; ++row) {
            const char* bits = big ? bigGlyphs().at(c)[std::size_t(row)] : smallGlyphs().at(c)[std::size_t(row)];
            for (int col = 0; col < gw; ++col)
                if (bits[col] == '1')
                    for (int dy = 0; dy < sc; ++dy)
                        for (int dx = 0; dx < sc; ++dx)
                            cv.put(x0 + (int(i) * (gw + 1) + col) * sc + dx, y0 + row * sc + dy, ink);
        }
    }
}

void roundedRect(Canvas& cv, int x0, int y0, int x1, int y1, int r, Rgba c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // How far the pixel lies beyond the centres of the corner arcs, and 0 along the
            // straight sides. Both corners of the given box are included: with x0 = 1 and r = 4,
            // the pixel at x = 1 has dx = 4 and is painted where dy is 0.
            int dx = std::max({x0 + r - x, 0, x - (x1 - r)}), dy = std::max({y0 + r - y, 0, y - (y1 - r)});
            if (dx * dx + dy * dy <= r * r) cv.put(x, y, c);
        }
}

void disc(Canvas& cv, double cx, double cy, double r, Rgba c) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            // Coverage fades over one pixel at the rim: full at half a pixel inside the radius,
            // half on it and none at half a pixel outside.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            cv.put(x, y, c, std::clamp(r - d + 0.5, 0.0, 1.0));
        }
}

// A key of the keyboard as it stands on the desk: a pale cap over its dark side, its name on the cap. The
// arrow keys' names: "^" the shift arrow, "<" the return arrow.
FrameOut keycap(const std::string& name, std::string_view word) {
    FrameOut f{name, Image(32, 32), 16, 31, std::nullopt, {}};
    Canvas cv{f.img, false};
    const Rgba edge{26, 24, 30, 255}, side{96, 92, 104, 255}, cap{236, 230, 214, 255}, ink{32, 30, 40, 255};
    // Painted from the back forwards, each plate covering most of the last. The cap stops at row
    // 25 and the side at row 29, so four rows of side show below it and give the key its height.
    roundedRect(cv, 1, 2, 30, 30, 4, edge);
    roundedRect(cv, 2, 3, 29, 29, 3, side);
    roundedRect(cv, 3, 3, 28, 25, 3, cap);
    if (word == "^") { // an arrow pointing up: Shift
        // Two triangles one column apart, because a 32 wide icon has its middle between columns 15
        // and 16. The head widens from 2 pixels to 14.
        for (int y = 0; y < 7; ++y)
            for (int x = -y; x <= y; ++x) cv.put(15 + x, 7 + y, ink), cv.put(16 + x, 7 + y, ink);
        for (int y = 14; y < 21; ++y)
            for (int x = 13; x < 19; ++x) cv.put(x, y, ink);
    } else if (word == "<") { // the return arrow: down, then back to the left
        for (int y = 7; y < 17; ++y) cv.put(21, y, ink), cv.put(22, y, ink);
        for (int x = 10; x < 23; ++x) cv.put(x, 15, ink), cv.put(x, 16, ink);
        // The arrow head grows from 2 pixels at column 7 to 10 at column 11, centred on the two
        // rows of the shaft.
        for (int d = 0; d < 5; ++d)
            for (int y = 15 - d; y <= 16 + d; ++y) cv.put(7 + d, y, ink);
    } else {
        // One letter gets the big font; longer words get the small one, at double size up to three
        // letters so that they still fit on the cap.
        bool letter = word.size() == 1;
        controlWord(cv, word, 16, 14, ink, word.size() <= 3 ? 2 : 1, letter);
    }
    return f;
}

// A button of the gamepad: a face button in its colour with its white letter, or a shoulder or the Start
// button, dark with a light word.
FrameOut padButton(const std::string& name, std::string_view word, std::optional<Rgba> colour) {
    FrameOut f{name, Image(32, 32), 16, 31, std::nullopt, {}};
    Canvas cv{f.img, false};
    const Rgba rim{20, 20, 26, 255}, light{245, 245, 240, 255};
    // Having a colour is what makes it a round button. Without one it becomes the wide dark shape,
    // and its letters come from the small font, so the word must be spelt with that font's glyphs.
    if (colour) {
        disc(cv, 16, 16, 15, rim);
        disc(cv, 16, 16, 13, *colour);
        disc(cv, 13, 11, 4, Rgba{255, 255, 255, 60});
        controlWord(cv, word, 16, 16, light, 2, true);
    } else {
        roundedRect(cv, 0, 7, 31, 24, 7, rim);
        roundedRect(cv, 2, 9, 29, 22, 5, Rgba{70, 70, 82, 255});
        controlWord(cv, word, 16, 16, light, word.size() <= 2 ? 2 : 1, false);
    }
    return f;
}

// A touch button as the on-screen controls draw it (touch_button and its glyph), on a dark disc so that it
// reads over a light box too.
FrameOut touchIcon(const std::string& name, const FrameOut& button, const FrameOut& glyph) {
    FrameOut f{name, Image(button.img.w, button.img.h), button.img.w / 2, button.img.h - 1, std::nullopt, {}};
    Canvas cv{f.img, false};
    // The order matters, since put blends: backing first, then the button, then the glyph centred
    // on it.
    disc(cv, button.img.w / 2.0, button.img.h / 2.0, button.img.w / 2.0 - 1, Rgba{10, 10, 16, 220});
    for (int y = 0; y < button.img.h; ++y)
        for (int x = 0; x < button.img.w; ++x) cv.put(x, y, button.img.at(x, y));
    int ox = (button.img.w - glyph.img.w) / 2, oy = (button.img.h - glyph.img.h) / 2;
    for (int y = 0; y < glyph.img.h; ++y)
        for (int x = 0; x < glyph.img.w; ++x) cv.put(ox + x, oy + y, glyph.img.at(x, y));
    return f;
}

// The control icons, in their order on the "icons" sheet after its own frames.
constexpr std::array<std::string_view, 21> controlIconNames{
    "key_e",         "key_q",          "key_r",       "key_shift",   "key_tab",      "key_return",    "key_l",
    "pad_a",         "pad_b",          "pad_x",       "pad_y",       "pad_lb",       "pad_rb",        "pad_start",
    "touch_interact", "touch_run",     "touch_plant", "touch_water", "touch_hotbar", "touch_lantern", "touch_pause"};

// Appends the control icons to the "icons" sheet, drawing the touch ones from the "touch" sheet's frames.
void addControlIcons(std::vector<SheetOut>& sheets) {
    auto sheet = [&](std::string_view name) -> SheetOut* {
        for (auto& s : sheets)
            if (s.name == name) return &s;
        return nullptr;
    };
    // Sheets are found by output name. The pointers stay good because nothing below adds to or
    // removes from the list of sheets itself.
    SheetOut* icons = sheet("icons");
    SheetOut* touch = sheet("touch");
    if (!icons || !touch) return; // an assets folder without the interface's art
    auto touchFrame = [&](std::string_view name) -> const FrameOut& {
        for (auto& f : touch->frames)
            if (f.name == name) return f;
        throw SourceError{"lw_assetgen", "the touch sheet has no frame " + std::string(name)};
    };
    const FrameOut& round = touchFrame("touch_button");
    // Built completely before anything is added to the icons sheet. The order has to match
    // controlIconNames, as the check below enforces.
    std::vector<FrameOut> made{
        keycap("key_e", "E"), keycap("key_q", "Q"), keycap("key_r", "R"), keycap("key_shift", "^"),
        keycap("key_tab", "TAB"), keycap("key_return", "<"), keycap("key_l", "L"),
        padButton("pad_a", "A", Rgba{58, 170, 72, 255}), padButton("pad_b", "B", Rgba{214, 64, 56, 255}),
        padButton("pad_x", "X", Rgba{58, 122, 216, 255}), padButton("pad_y", "Y", Rgba{226, 184, 40, 255}),
        padButton("pad_lb", "LB", std::nullopt), padButton("pad_rb", "RB", std::nullopt),
        padButton("pad_start", "START", std::nullopt)};
    for (const char* glyph : {"interact", "run", "plant", "water", "hotbar", "lantern", "pause"})
        made.push_back(touchIcon(std::string("touch_") + glyph, round, touchFrame(std::string("glyph_") + glyph)));
    // Stops the run if the drawn list and the name list drift apart, since users of the icons go
    // by position and would otherwise show the wrong button.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i].name != controlIconNames[i]) throw SourceError{"lw_assetgen", "control icon " + made[i].name + " out of order"};
    for (auto& f : made) icons->frames.push_back(std::move(f));
    // buildSheets has already packed this sheet. Without clearing, the new positions would follow
    // the old ones and every frame would point to the wrong place.
    icons->origins.clear();
    // Packs the sheet's own frames again along with the new ones, at most 128 wide whatever width
    // the source gave. A row of 32 pixel icons holds three: a fourth would need 99 + 32 = 131.
    pack(*icons, 128);
}

std::vector<unsigned char> encodePng(const Image& img) {
    std::vector<unsigned char> bytes;
    std::vector<uint8_t> raw;
    raw.reserve(img.px.size() * 4);
    // Lays the pixels out as r, g, b, a bytes, the four-channel order the PNG writer takes,
    // without relying on the struct's layout in memory.
    for (auto p : img.px) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<unsigned char>*>(ctx);
        v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    // An empty result stands for failure, and callers test for it before writing a file.
    if (!stbi_write_png_to_func(sink, &bytes, img.w, img.h, 4, raw.data(), img.w * 4)) bytes.clear();
    return bytes;
}

// ---------------------------------------------------------------------------------------------------------
// Sound recipes

enum class Wave { Sine, Square, Saw, Tri, Noise, Dust };

struct LayerSrc {
    Where at;
    Wave wave = Wave::Sine;
    // Start and end of the pitch sweep in hertz. For noise, 0 means plain white noise with no
    // pitch.
    std::pair<double, double> freq{440, 440};
    bool linSweep = false;
    // Left unset when the source doesn't give them. renderSound needs the difference: a layer of a
    // loop with neither is a steady bed, not a single event.
    std::optional<double> start, dur;
    double attack = 0.003, release = 0.01, decay = 0, gain = 1, duty = 0.5, drive = 0;
    // Cutoffs at the event's start and end in hertz, with 0 for no filter.
    std::pair<double, double> lp{0, 0}, hp{0, 0};
    int poles = 1;
    // Rates are in hertz. Vibrato depth is in semitones, tremolo depth is the share of volume
    // taken away, and gateDuty is the open part of each gate cycle.
    double vibRate = 0, vibDepth = 0, tremRate = 0, tremDepth = 0, gateRate = 0, gateDuty = 0.5;
    // Like tremolo and vibrato but random: wob moves the volume, and fwob the pitch in semitones.
    double wobRate = 0, wobDepth = 0, fwobRate = 0, fwobDepth = 0;
    int repeats = 1;
    // `every` and `jitter` are in seconds and pitchJitter is in semitones. gainJitter is the
    // largest share of gain an event may lose, and chance is the likelihood that an event sounds.
    double every = 0, jitter = 0, pitchJitter = 0, gainJitter = 0, chance = 1;
};

struct SoundSrc {
    Where at;
    std::string name;
    int rate = 44100;
    double length = 1;
    uint64_t seed = 1;
    bool loop = false;
    // The level the loudest sample is scaled to after mixing, so layer gains set the balance
    // between layers and not the loudness of the clip.
    double peak = 0.89;
    std::vector<LayerSrc> layers;
};

LayerSrc parseLayer(const Where& at, const std::vector<std::string>& w) {
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
                                                      {"tri", Wave::Tri}, {"noise", Wave::Noise}, {"dust", Wave::Dust}};
    LayerSrc l;
    l.at = at;
    // The caller has checked the first word against the same six names; a new wave has to be added
    // in both places.
    l.wave = waves.at(w[0]);
    Options o(at, w, 1);
    l.freq = o.range("f", l.wave == Wave::Noise ? 0 : 440);
    if (auto s = o.raw("sweep")) {
        if (*s != "lin" && *s != "exp") at.fail("sweep is lin or exp");
        l.linSweep = *s == "lin";
    }
    if (auto v = o.raw("at")) l.start = toNumber(at, *v, "at");
    if (auto v = o.raw("dur")) l.dur = toNumber(at, *v, "dur");
    l.attack = o.num("a", l.attack);
    l.release = o.num("r", l.release);
    l.decay = o.num("decay", 0);
    l.gain = o.num("g", 1);
    l.duty = o.num("duty", 0.5);
    l.drive = o.num("drive", 0);
    l.lp = o.range("lp", 0);
    l.hp = o.range("hp", 0);
    l.poles = int(o.num("poles", 1));
    auto pair = [&](const char* k, double& a, double& b) {
        // Both numbers must be given, so "vib=5" alone stops the run. When the option is absent
        // the defaults stay.
        if (auto v = o.raw(k)) { auto n = toNumbers(at, *v, 2, k); a = n[0]; b = n[1]; }
    };
    pair("vib", l.vibRate, l.vibDepth);
    pair("trem", l.tremRate, l.tremDepth);
    pair("gate", l.gateRate, l.gateDuty);
    pair("wob", l.wobRate, l.wobDepth);
    pair("fwob", l.fwobRate, l.fwobDepth);
    l.repeats = int(o.num("rep", 1));
    l.every = o.num("every", 0);
    l.jitter = o.num("jit", 0);
    l.pitchJitter = o.num("pj", 0);
    l.gainJitter = o.num("gj", 0);
    l.chance = o.num("chance", 1);
    o.done();
    if (l.wave != Wave::Noise && (l.freq.first <= 0 || l.freq.second <= 0)) at.fail("f must be above 0");
    if (l.freq.first < 0 || l.freq.second < 0 || l.lp.first < 0 || l.lp.second < 0 || l.hp.first < 0 || l.hp.second < 0)
        at.fail("frequencies cannot be negative");
    // renderEvent switches a filter on by its start value and sweep bends by a ratio, and neither
    // works with a zero at one end. Both zero simply means no filter.
    if ((l.lp.first == 0) != (l.lp.second == 0) || (l.hp.first == 0) != (l.hp.second == 0))
        at.fail("a filter sweep cannot start or end at 0");
    if (l.attack < 0 || l.release < 0 || l.decay < 0) at.fail("a, r and decay cannot be negative");
    if (l.dur && (*l.dur <= 0 || *l.dur > 120)) at.fail("dur must be above 0 and at most 120 s");
    if (l.start && (*l.start < 0 || *l.start > 120)) at.fail("at must be 0..120 s");
    if (l.repeats * l.dur.value_or(1) > 600) at.fail("rep x dur is more than 600 s of sound");
    if (l.repeats < 1 || l.repeats > 10000) at.fail("rep must be 1..10000");
    if (l.repeats > 1 && l.every <= 0) at.fail("rep needs every=SECONDS");
    if (l.poles < 1 || l.poles > 4) at.fail("poles must be 1..4");
    if (l.chance < 0 || l.chance > 1) at.fail("chance must be 0..1");
    return l;
}

std::vector<SoundSrc> parseSoundFile(const std::string& display, const std::string& text) {
    std::vector<SoundSrc> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        Where at{display, lineNo};
        std::string_view line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto w = splitWords(line);
        const std::string& cmd = w[0];
        if (cmd == "sound") {
            if (w.size() != 2) at.fail("usage: sound NAME");
            out.push_back(SoundSrc{at, checkedName(at, w[1], "sound"), 44100, 1, 1, false, 0.89, {}});
            continue;
        }
        // Settings and layers belong to the last sound line read, so there has to be one.
        if (out.empty()) at.fail("'" + cmd + "' before the first 'sound NAME' line");
        SoundSrc& s = out.back();
        auto arg = [&](const char* usage) -> const std::string& {
            if (w.size() != 2) at.fail(std::string("usage: ") + usage);
            return w[1];
        };
        if (cmd == "rate") {
            s.rate = toInt(at, arg("rate 44100|22050"), "rate");
            if (s.rate != 44100 && s.rate != 22050) at.fail("rate must be 44100 or 22050");
        } else if (cmd == "length") {
            s.length = toNumber(at, arg("length SECONDS"), "length");
            if (s.length <= 0 || s.length > 120) at.fail("length must be above 0 and at most 120 s");
        } else if (cmd == "seed") {
            s.seed = uint64_t(toInt(at, arg("seed N"), "seed"));
        } else if (cmd == "peak") {
            s.peak = toNumber(at, arg("peak 0..1"), "peak");
            if (s.peak <= 0 || s.peak > 1) at.fail("peak must be above 0 and at most 1");
        } else if (cmd == "loop") {
            if (w.size() != 1) at.fail("loop takes nothing");
            s.loop = true;
        } else if (cmd == "sine" || cmd == "square" || cmd == "saw" || cmd == "tri" || cmd == "noise" || cmd == "dust") {
            s.layers.push_back(parseLayer(at, w));
        } else {
            at.fail("unknown sound line '" + cmd + "' (expected rate, length, seed, peak, loop or a layer: sine square saw tri noise dust)");
        }
    }
    // Checked at the end, when each sound's layers are all known. The message points to the sound
    // line.
    for (auto& s : out)
        if (s.layers.empty()) s.at.fail("sound '" + s.name + "' has no layers");
    return out;
}

double sweep(std::pair<double, double> r, double t, bool lin) {
    if (r.first == r.second) return r.first;
    // From 200 to 800, halfway gives 400 on the exponential path, an even glide to the ear, and
    // 500 on the linear one. The linear form also takes over when an end is 0, where the ratio
    // would fail.
    if (lin || r.first <= 0 || r.second <= 0) return r.first + (r.second - r.first) * t;
    return r.first * std::pow(r.second / r.first, t);
}

// Smooth random signal in [-1,1] over time, for wobbles.
double wander(double t, double rate, uint64_t seed) {
    // One fresh random value per 1/rate seconds, eased in between. The same time and seed give the
    // same value, so no state has to be kept between samples.
    double x = t * rate;
    int i = int(std::floor(x));
    double a = lattice(i, 0, seed) * 2 - 1, b = lattice(i + 1, 0, seed) * 2 - 1;
    return a + (b - a) * smooth(x - i);
}

struct OnePole {
    // The filter's memory. Samples must go through in order, and each pole and filter kind needs
    // an object of its own.
    double y = 0;
    double lowpass(double x, double cutoff, int rate) {
        // The share of the gap to the input closed per sample: 1000 Hz at a rate of 44100 gives
        // about 0.13. The cutoff is held below 0.45 of the rate, under the highest frequency the
        // clip can carry.
        double k = 1.0 - std::exp(-2.0 * std::numbers::pi * std::min(cutoff, rate * 0.45) / rate);
        y += k * (x - y);
        return y;
    }
};

// One event of a layer: `n` samples starting at layer time t0 (t0 < 0 for a loop's pre-roll).
std::vector<double> renderEvent(const LayerSrc& l, int rate, size_t n, double pitch, bool envelope, uint64_t seed) {
    std::vector<double> out(n);
    Rng rng(seed);
    // The wave starts at a random point of its cycle, so overlapping events don't reinforce each
    // other in the same way each time. holdPhase begins at 1 so pitched noise draws a value on the
    // first sample and doesn't open with silence.
    double dur = double(n) / rate, phase = rng.unit(), held = 0, holdPhase = 1;
    std::array<OnePole, 4> lp, hp;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate, u = dur > 0 ? t / dur : 0;
        double f = sweep(l.freq, u, l.linSweep) * pitch;
        // A depth of 12 moves the pitch a full octave up and down, since the exponent is in
        // twelfths.
        if (l.vibDepth) f *= std::pow(2.0, l.vibDepth * std::sin(2 * std::numbers::pi * l.vibRate * t) / 12);
        if (l.fwobDepth) f *= std::pow(2.0, l.fwobDepth * wander(t, l.fwobRate, seed ^ 0x77) / 12);
        double x = 0;
        switch (l.wave) {
            case Wave::Sine: x = std::sin(2 * std::numbers::pi * phase); break;
            case Wave::Square: x = phase < l.duty ? 1 : -1; break;
            case Wave::Saw: x = 2 * phase - 1; break;
            case Wave::Tri: x = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
            case Wave::Noise:
                if (f <= 0) { x = rng.signedUnit(); break; }
                holdPhase += f / rate;  // sample and hold: pitched, grainy noise
                // Keeps one random value until a cycle of f has passed. At 441 Hz and a rate of
                // 44100 each value lasts 100 samples.
                if (holdPhase >= 1) { holdPhase -= std::floor(holdPhase); held = rng.signedUnit(); }
                x = held;
                break;
            // Sparse clicks, on average f per second: 20 Hz at 44100 means about one sample in
            // 2205. The factor 4 lifts these lone samples so they are still heard after filtering.
            case Wave::Dust: x = rng.unit() < f / rate ? rng.signedUnit() * 4 : 0; break;
        }
        // The phase is added up step by step, not computed from t * f, so a changing pitch bends
        // the wave without jumps.
        phase += f / rate;
        phase -= std::floor(phase);
        // Soft clipping, divided by its own value at full scale so an input of 1 still gives 1 and
        // drive changes the tone more than the peak.
        if (l.drive > 0) x = std::tanh(x * (1 + l.drive)) / std::tanh(1 + l.drive);
        // Each further pole filters the previous one's result and makes the slope steeper. The
        // high pass is the signal minus its low part, so one filter type serves both.
        for (int p = 0; p < l.poles; ++p) {
            if (l.lp.first > 0) x = lp[size_t(p)].lowpass(x, sweep(l.lp, u, false), rate);
            if (l.hp.first > 0) x -= hp[size_t(p)].lowpass(x, sweep(l.hp, u, false), rate);
        }
        double a = l.gain;
        if (envelope) {
            if (l.attack > 0 && t < l.attack) a *= t / l.attack;
            double left = dur - t;
            // The release is counted back from the event's end and is squared: halfway through it
            // the level is a quarter. Attack and release multiply, so in a very short event both
            // can apply at once.
            if (l.release > 0 && left < l.release) a *= (left / l.release) * (left / l.release);
            if (l.decay > 0) a *= std::exp(-t / l.decay);
        }
        // Moves between full volume and 1 - depth, starting at full.
        if (l.tremDepth) a *= 1 - l.tremDepth * 0.5 * (1 - std::cos(2 * std::numbers::pi * l.tremRate * t));
        if (l.gateRate > 0) {
            // The position within the gate's cycle. At 4 Hz with duty 0.5 the sound is open for
            // the first 125 ms of every 250, with 4 ms ramps; past the duty the smaller term is
            // negative and the clamp gives silence.
            double g = t * l.gateRate - std::floor(t * l.gateRate);
            double edge = 0.004 * l.gateRate;  // soft gate edges, a few ms
            a *= std::clamp(std::min(g, l.gateDuty - g) / std::max(edge, 1e-6), 0.0, 1.0);
        }
        if (l.wobDepth) a *= std::max(0.0, 1 + l.wobDepth * wander(t, l.wobRate, seed ^ 0x55));
        // An infinite sample would make the clip's peak infinite, and the scaling in renderSound
        // would then turn the rest to silence.
        out[i] = std::isfinite(x * a) ? x * a : 0.0;
    }
    return out;
}

std::vector<double> renderSound(const SoundSrc& s) {
    size_t total = size_t(std::lround(s.length * s.rate));
    std::vector<double> mix(total, 0.0);
    for (size_t li = 0; li < s.layers.size(); ++li) {
        const LayerSrc& l = s.layers[li];
        // Seeded by the sound and the layer's position, so editing one layer leaves the randomness
        // of the others alone, while moving layers changes it.
        Rng rng(hash3(s.seed, li, 0x5eed));
        // A layer with a start, a duration or repeats is made of events even inside a loop, and
        // takes the other path below.
        bool continuous = s.loop && !l.start && !l.dur && l.repeats == 1;
        if (continuous) {
            // A steady bed under a loop: render past both ends, then fold the tail over the head with an
            // equal-power crossfade, so the last sample runs straight on into the first.
            size_t pad = std::min(total / 2, size_t(s.rate / 2));
            // Without envelope, as a fade in or out would be heard at every turn of the loop. A 2
            // s loop at 44100 has 88200 samples and 22050 of padding at each end, 132300 in all.
            // The leading padding is dropped, which gives the filters time to settle.
            auto ev = renderEvent(l, s.rate, total + 2 * pad, 1.0, false, rng.next());
            for (size_t i = 0; i < total; ++i) {
                double v = ev[pad + i];
                if (i < pad) {
                    // At i = 0 the weight is all on ev[pad + total], the sample right after the
                    // one that ends the loop, so the joint is continuous. Over the padding's
                    // length it moves across to the layer's own beginning.
                    double w = double(i) / double(pad);
                    v = v * std::sin(w * std::numbers::pi / 2) + ev[pad + total + i] * std::cos(w * std::numbers::pi / 2);
                }
                mix[i] += v;
            }
            continue;
        }
        double start = l.start.value_or(0);
        // Without a duration the event lasts to the clip's end, and at least one sample when it
        // starts at or after the end.
        double dur = l.dur.value_or(std::max(s.length - start, 1.0 / s.rate));
        for (int k = 0; k < l.repeats; ++k) {
            double t0 = start + k * l.every + l.jitter * rng.signedUnit();
            double pitch = std::pow(2.0, l.pitchJitter * rng.signedUnit() / 12);
            double g = 1 - l.gainJitter * rng.unit();
            uint64_t evSeed = rng.next();
            // All random values for an event are drawn before this test. A skipped event uses up
            // as many as a sounding one, so changing chance doesn't alter the events that remain.
            if (rng.unit() >= l.chance) continue;
            auto ev = renderEvent(l, s.rate, size_t(std::max(1L, std::lround(dur * s.rate))), pitch, true, evSeed);
            // Jitter can push an event before the clip's start; it then begins at 0 with its full
            // length instead of being cut.
            long first = std::lround(std::max(0.0, t0) * s.rate);
            for (size_t i = 0; i < ev.size(); ++i) {
                size_t at = size_t(first) + i;
                if (s.loop) mix[at % total] += ev[i] * g;  // events of a loop wrap round its end
                else if (at < total) mix[at] += ev[i] * g;
            }
        }
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    // A silent mix stays silent instead of being divided by zero.
    double scale = peak > 0 ? s.peak / peak : 0;
    for (double& v : mix) v *= scale;
    if (!s.loop) {  // a last few samples of fade so a clip never ends on a step
        // 2 ms, or 88 samples at 44100. The last sample is multiplied by 0 and earlier ones by
        // more. Loops go without it, because a dip at the end would be heard as a tick each time
        // round.
        size_t fade = std::min(total, size_t(s.rate / 500));
        for (size_t i = 0; i < fade; ++i) mix[total - 1 - i] *= double(i) / double(fade);
    }
    return mix;
}

// Vorbis at this quality (0 to 1) keeps every clip's difference from its samples under hearing (see the
// README's Measured section) at about a seventh of the WAV's bytes.
constexpr float oggQuality = 0.8f;

// The samples as an Ogg Vorbis stream, mono. The stream's serial number is given, so the bytes are the same
// at every run.
std::vector<unsigned char> encodeOgg(const std::vector<double>& samples, int rate, uint32_t serial) {
    std::vector<unsigned char> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // A rate or quality the encoder can't serve gives an empty result, which run reports as a file
    // it cannot write.
    if (vorbis_encode_init_vbr(&info, 1, rate, oggQuality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The field is a signed int here, so the top bit is masked off to keep the number positive.
    ogg_stream_init(&stream, int(serial & 0x7fffffff));
    ogg_page page;
    auto append = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A Vorbis stream opens with these three headers in this order. The flush after them closes
    // their page so that the sound data begins on a new one, as the format requires.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) append();
    // Carries whatever is ready through the encoder: blocks of samples, then packets, then pages.
    // Input and output don't match one to one, so it runs after each chunk until nothing more
    // comes out.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append();
            }
        }
    };
    constexpr size_t chunk = 4096;
    for (size_t at = 0; at < samples.size(); at += chunk) {
        size_t n = std::min(chunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        // The decoded clip is meant for the range -1 to 1. renderSound already scales to the peak,
        // so the clamp guards against rounding.
        for (size_t i = 0; i < n; ++i) buffer[0][i] = float(std::clamp(samples[at + i], -1.0, 1.0));
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Zero samples tells the encoder that the stream is over, so it releases what it still holds.
    // Without this the end of the clip would be missing and the last page would not be marked as
    // the end.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) append();
    // Taken down in the reverse order of setting up; `info` goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A serial number of the clip's own for its stream: FNV-1a of its name.
uint32_t serialOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// ---------------------------------------------------------------------------------------------------------
// Output

bool writeIfChanged(const fs::path& p, const std::vector<unsigned char>& bytes) {
    // An equal file counts as success and is left alone, so its time stamp stays and later build
    // steps have no reason to run again.
    if (fs::exists(p)) {
        std::string old = readFile(p);
        if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin(),
                                                     [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }))
            return true;
    }
    // Written beside the target and then renamed over it, so a write that fails halfway leaves the
    // earlier file as it was. The inner block closes the stream before the rename.
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, p, ec);
    return !ec;
}

// A folder that doesn't exist gives an empty list, so a project without sounds or without sprites
// still builds. Subfolders are not searched.
std::vector<fs::path> sourcesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    if (fs::is_directory(dir))
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".txt") out.push_back(e.path());
    // The order in which a folder is listed is unspecified. Sorting makes the order of sheets and
    // sounds in the index the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Text goes into the JSON without escaping, which works because the names have passed checkedName
// or are fixed in the code. Call it after the final packing, as sizes and positions are read from
// the packed sheets.
std::string manifest(const std::vector<SheetOut>& sheets, const std::vector<std::pair<SoundSrc, size_t>>& sounds) {
    std::ostringstream j;
    j << "{\n  \"images\": [";
    for (size_t i = 0; i < sheets.size(); ++i) {
        const SheetOut& s = sheets[i];
        j << (i ? "," : "") << "\n    {\"name\": \"" << s.name << "\", \"file\": \"sprites/" << s.name << ".png\", \"width\": "
          << s.packed.w << ", \"height\": " << s.packed.h << ", \"wrap\": " << (s.tile ? "true" : "false") << ",\n     \"frames\": [";
        for (size_t f = 0; f < s.frames.size(); ++f) {
            const FrameOut& fr = s.frames[f];
            // The position is taken from origins by the frame's index, so both lists must have the
            // same length and order.
            j << (f ? "," : "") << "\n      {\"name\": \"" << fr.name << "\", \"x\": " << s.origins[f][0] << ", \"y\": " << s.origins[f][1]
              << ", \"w\": " << fr.img.w << ", \"h\": " << fr.img.h << ", \"pivotX\": " << fr.pivotX << ", \"pivotY\": " << fr.pivotY;
            if (fr.slice)
                j << ", \"slice\": [" << (*fr.slice)[0] << ", " << (*fr.slice)[1] << ", " << (*fr.slice)[2] << ", " << (*fr.slice)[3] << "]";
            if (!fr.points.empty()) {
                j << ", \"points\": {";
                for (size_t p = 0; p < fr.points.size(); ++p)
                    j << (p ? ", " : "") << "\"" << fr.points[p].first << "\": [" << fr.points[p].second[0] << ", " << fr.points[p].second[1] << "]";
                j << "}";
            }
            j << "}";
        }
        j << "],\n     \"anims\": [";
        for (size_t a = 0; a < s.anims.size(); ++a) {
            const AnimSrc& an = s.anims[a];
            j << (a ? ", " : "") << "{\"name\": \"" << an.name << "\", \"fps\": " << an.fps << ", \"loop\": " << (an.loop ? "true" : "false")
              << ", \"frames\": [";
            for (size_t f = 0; f < an.frames.size(); ++f) j << (f ? ", " : "") << "\"" << an.frames[f] << "\"";
            j << "]}";
        }
        j << "]}";
    }
    j << "\n  ],\n  \"sounds\": [";
    for (size_t i = 0; i < sounds.size(); ++i) {
        const SoundSrc& s = sounds[i].first;
        j << (i ? "," : "") << "\n    {\"name\": \"" << s.name << "\", \"file\": \"sounds/" << s.name << ".ogg\", \"rate\": " << s.rate
          << ", \"samples\": " << sounds[i].second << ", \"loop\": " << (s.loop ? "true" : "false") << "}";
    }
    j << "\n  ]\n}\n";
    return j.str();
}

// ---------------------------------------------------------------------------------------------------------
// The launcher icon: a lit lantern on the ground of a dark wood at night, drawn at each of the phone's icon
// densities into <out>/../android-res/mipmap-<density>/ic_launcher.png, for the Android package (not the game).

struct Paint {
    double r = 0, g = 0, b = 0, a = 0;  // straight colour in [0,1] and its coverage

    // Source-over of colour `c` with coverage `k`.
    void over(Paint c, double k) {
        // The same blend as Canvas::put, but in doubles, so the many layers of the icon don't pile
        // up rounding errors. Nothing is rounded to bytes until drawLauncherIcon.
        double sa = std::clamp(c.a * k, 0.0, 1.0);
        double oa = sa + a * (1 - sa);
        if (oa <= 0) return;
        r = (c.r * sa + r * a * (1 - sa)) / oa;
        g = (c.g * sa + g * a * (1 - sa)) / oa;
        b = (c.b * sa + b * a * (1 - sa)) / oa;
        a = oa;
    }
};

Paint hexPaint(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1};
}

// From opaque `from` (t = 0) to opaque `to` (t = 1).
Paint between(Paint from, Paint to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
}

// A pine of stacked tiers whose trunk foot stands at (x, foot), `height` tall, in unit coordinates (y down).
bool insidePine(double u, double v, double x, double foot, double height) {
    if (v > foot || v < foot - height) return false;
    double top = foot - height;
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts before the one above has ended. For a height of 0.5 with the foot at
        // 0.84 they run from 0.34 to 0.55, 0.45 to 0.66 and 0.56 to 0.77.
        double tierTop = top + height * 0.22 * tier, tierBottom = tierTop + height * 0.42;
        if (v < tierTop || v > tierBottom) continue;
        // A triangle, zero wide at the tier's top. Lower tiers are broader: for that same tree the
        // half widths at the bottoms are 0.08, 0.105 and 0.13.
        double halfWidth = (v - tierTop) / (tierBottom - tierTop) * height * (0.16 + 0.05 * tier);
        if (std::abs(u - x) <= halfWidth) return true;
    }
    // The trunk fills the lowest fifth of the height; its upper part lies behind the last tier.
    return std::abs(u - x) <= height * 0.03 && v >= top + height * 0.8;
}

// The icon's colour at one point of the unit square.
Paint iconAt(double u, double v) {
    // Starts fully transparent and is built up by painting from back to front, so the order of the
    // steps below is the order of depth: sky, moon, glow, trees, ground, lantern.
    Paint p;
    // A rounded square of night sky, lighter towards the top.
    constexpr double corner = 0.2;
    // The nearest point of an inner square that leaves out the rounded border. The corner (0, 0)
    // maps to (0.2, 0.2), 0.28 away and more than the radius, so it stays transparent; along a
    // side the distance never passes 0.2.
    double cx = std::clamp(u, corner, 1 - corner), cy = std::clamp(v, corner, 1 - corner);
    if (std::hypot(u - cx, v - cy) > corner) return p;
    p.over(between(hexPaint(0x14283a), hexPaint(0x04080c), v), 1);
    // The moon behind the trees.
    if (std::hypot(u - 0.76, v - 0.2) < 0.07) p.over(hexPaint(0xd8dcc8), 0.8);

    const double lampX = 0.5, lampY = 0.58;
    // 1 at the lantern, falling evenly to 0 at half the icon's width. Squaring and cubing it below
    // gathers the light closer to the lamp.
    double glow = std::max(0.0, 1 - std::hypot(u - lampX, v - lampY) / 0.5);
    p.over(hexPaint(0xffa640), 0.6 * glow * glow);
    // The wood: far pines, then near ones, faintly lit by the lantern.
    constexpr std::array<std::array<double, 3>, 7> pines{{{0.1, 0.84, 0.5}, {0.27, 0.84, 0.62}, {0.4, 0.82, 0.36},
                                                          {0.63, 0.83, 0.42}, {0.8, 0.86, 0.66}, {0.95, 0.84, 0.48},
                                                          {0.18, 0.9, 0.3}}};
    // Later entries cover earlier ones, so the far trees have to stand first in the list.
    for (const auto& pine : pines) {
        if (insidePine(u, v, pine[0], pine[1], pine[2])) p.over(between(hexPaint(0x050b08), hexPaint(0x3a3a18), glow * glow), 1);
    }
    // Painted after the trees, so it hides the trunks below this height and gives them a common
    // ground line.
    if (v > 0.84) p.over(hexPaint(0x0a0f08), 1);
    // A second, weaker glow over trees and ground; the first one was covered where they were
    // painted.
    p.over(hexPaint(0xffa640), 0.35 * glow * glow * glow);

    // The lantern: a ring to carry it by, a cap, a glass with its frame and flame, a base.
    double ring = std::hypot(u - lampX, v - 0.36);
    if (v < 0.4 && std::abs(ring - 0.05) < 0.012) p.over(hexPaint(0x2a1c10), 1);
    if (v >= 0.39 && v <= 0.45) {
        double half = 0.06 + (v - 0.39) / 0.06 * 0.05;
        if (std::abs(u - lampX) <= half) p.over(hexPaint(0x2a1c10), 1);
    }
    if (v > 0.45 && v < 0.7 && std::abs(u - lampX) < 0.085) {
        // Glass, flame and frame share this box and are painted in that order, so the frame's bars
        // cut off the glow of the glass at the edges.
        p.over(hexPaint(0xffc05a), 1);
        double flame = std::hypot((u - lampX) / 0.035, (v - 0.6) / 0.075);
        if (flame < 1) p.over(hexPaint(0xfff6d0), std::min(1.0, (1 - flame) * 3));
        if (std::abs(u - lampX) > 0.065 || v < 0.47 || v > 0.68) p.over(hexPaint(0x2a1c10), 1);
    }
    if (v >= 0.7 && v <= 0.75 && std::abs(u - lampX) <= 0.11) p.over(hexPaint(0x2a1c10), 1);
    return p;
}

Image drawLauncherIcon(int size) {
    constexpr int samples = 4;  // per side of a pixel, for smooth edges
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sums over the 16 sample points of a pixel, with colour weighted by alpha. Points
            // outside the rounded corner add nothing to the colour and just lower the alpha.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    Paint p = iconAt((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size);
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            // Divides the weight out again, because PNG stores straight colour. With 12 of 16
            // points inside, alpha becomes 191 while the colour stays that of the 12; a plain
            // average would darken the rim.
            auto channel = [&](double premultiplied) { return uint8_t(std::lround(a > 0 ? premultiplied / a * 255 : 0)); };
            img.at(x, y) = Rgba{channel(r), channel(g), channel(b), uint8_t(std::lround(a / (samples * samples) * 255))};
        }
    return img;
}

// Writes the icon at every launcher density; false (with a message) when a file cannot be written.
bool writeLauncherIcons(const fs::path& resFolder) {
    constexpr std::array<std::pair<const char*, int>, 5> densities{
        {{"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}}};
    for (auto [density, size] : densities) {
        fs::path file = resFolder / (std::string("mipmap-") + density) / "ic_launcher.png";
        // Made for each density, as the folders may not exist yet. An existing folder is no error.
        fs::create_directories(file.parent_path());
        auto png = encodePng(drawLauncherIcon(size));
        if (png.empty() || !writeIfChanged(file, png)) {
            std::cerr << "lw_assetgen: cannot write " << file.string() << "\n";
            return false;
        }
    }
    return true;
}

// Removes generated files of an earlier run whose source has gone.
void removeStale(const fs::path& dir, const std::set<std::string>& keep) {
    if (!fs::is_directory(dir)) return;
    // Collected first and deleted afterwards, so the folder isn't changed while it is being
    // listed. Any file whose name isn't in `keep` goes, whatever its type, so nothing made by hand
    // should be put in these folders.
    std::vector<fs::path> stale;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && !keep.count(e.path().filename().string())) stale.push_back(e.path());
    for (auto& p : stale) fs::remove(p);
}

int run(const fs::path& src, const fs::path& out) {
    if (!fs::is_directory(src)) {
        std::cerr << "lw_assetgen: no assets folder at " << src.string() << "\n";
        return 1;
    }
    std::vector<SheetOut> sheets;
    std::vector<std::pair<SoundSrc, std::vector<double>>> sounds;
    // The kind is part of the key, so a sheet and a sound may share a name while two sheets may
    // not, even from different files. Variants claim names as sheets, since each writes its own
    // PNG.
    std::map<std::string, std::string> seen;  // output name -> where it was defined
    auto claim = [&](const std::string& name, const Where& at, const char* kind) {
        auto [it, fresh] = seen.emplace(std::string(kind) + name, at.file + ":" + std::to_string(at.line));
        if (!fresh) at.fail(std::string(kind) + " '" + name + "' is already defined at " + it->second);
    };
    for (const fs::path& p : sourcesIn(src / "sprites")) {
        std::string display = (src / "sprites" / p.filename()).string();
        SpriteFile f = parseSpriteFile(display, readFile(p));
        for (auto& s : f.sheets) {
            // Done before the sheets are drawn, so two sources can't both end up writing the same
            // output file.
            claim(s.name, s.at, "sheet ");
            for (auto& v : s.variants) claim(v.first, s.at, "sheet ");
        }
        for (auto& s : buildSheets(f)) sheets.push_back(std::move(s));
    }
    for (const fs::path& p : sourcesIn(src / "sounds")) {
        std::string display = (src / "sounds" / p.filename()).string();
        for (auto& s : parseSoundFile(display, readFile(p))) {
            claim(s.name, s.at, "sound ");
            auto samples = renderSound(s);
            sounds.emplace_back(std::move(s), std::move(samples));
        }
    }
    // Every source has been parsed, drawn and rendered by now, so a mistake in one stops the run
    // before any output file has been touched.
    fs::create_directories(out / "sprites");
    fs::create_directories(out / "sounds");
    std::set<std::string> keepSprites, keepSounds;
    // Has to come before the PNG files are written, because it repacks one of the sheets. It can
    // still stop the run when a touch frame is missing.
    addControlIcons(sheets);
    for (auto& s : sheets) {
        auto png = encodePng(s.packed);
        if (png.empty() || !writeIfChanged(out / "sprites" / (s.name + ".png"), png)) {
            std::cerr << "lw_assetgen: cannot write " << (out / "sprites" / (s.name + ".png")).string() << "\n";
            return 1;
        }
        keepSprites.insert(s.name + ".png");
    }
    std::vector<std::pair<SoundSrc, size_t>> soundList;
    for (auto& [s, samples] : sounds) {
        auto ogg = encodeOgg(samples, s.rate, serialOf(s.name));
        if (ogg.empty() || !writeIfChanged(out / "sounds" / (s.name + ".ogg"), ogg)) {
            std::cerr << "lw_assetgen: cannot write " << (out / "sounds" / (s.name + ".ogg")).string() << "\n";
            return 1;
        }
        keepSounds.insert(s.name + ".ogg");
        // The index needs the number of samples and not the samples themselves, so the sound's
        // settings are kept with the count.
        soundList.emplace_back(s, samples.size());
    }
    removeStale(out / "sprites", keepSprites);
    fs::path outFolder = fs::absolute(out).lexically_normal();
    // A path ending in a slash has no last name, and its parent would be the folder itself.
    // Dropping the slash first makes the icons land beside the output folder for both "out" and
    // "out/".
    if (!outFolder.has_filename()) outFolder = outFolder.parent_path();
    if (!writeLauncherIcons(outFolder.parent_path() / "android-res")) return 1;
    removeStale(out / "sounds", keepSounds);
    // The index is written every run: the build uses its time stamp to know the assets are current.
    std::string index = manifest(sheets, soundList);
    // Deleted first because writeIfChanged would otherwise leave an equal file with its old time
    // stamp. It comes last in the run, so a new index stands for a run in which the files before
    // it were written.
    fs::remove(out / "index.json");
    if (!writeIfChanged(out / "index.json", std::vector<unsigned char>(index.begin(), index.end()))) {
        std::cerr << "lw_assetgen: cannot write " << (out / "index.json").string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lw_assetgen <assets-source-dir> <output-dir>\n";
        // A wrong call gives 2, so it can be told apart from a failed run, which gives 1.
        return 2;
    }
    try {
        return run(argv[1], argv[2]);
    } catch (const SourceError& e) {
        // SourceError is not a std::exception and needs its own handler. The other one catches
        // file system errors and a glyph missing from the fonts, among others.
        std::cerr << e.where << ": " << e.what << "\n";
    } catch (const std::exception& e) {
        std::cerr << "lw_assetgen: " << e.what() << "\n";
    }
    return 1;
}
