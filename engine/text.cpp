/*
 * Turns label markup into placed lines of styled runs, and converts text between UTF-8, UTF-32 and
 * UTF-16. layout() works in fixed steps: parse() makes one Item per glyph, icon or break,
 * advances() measures them, lineSpans() picks the index range of each line, makeLine() merges a
 * range into runs, and stackAndAlign() places the lines once their sizes are known. Items and
 * advances are parallel arrays, so one index serves both. The tag state lives only as long as one
 * parse() call, and nothing is kept between calls. The converters at the end share the replacement
 * character and the UTF-8 writer with the layout code.
 */
#include "engine/text.h"

#include "engine/parse_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace lw::engine::text {

namespace {

// Written for bytes that do not decode and for code points UTF-8 cannot carry.
constexpr char32_t replacement = 0xFFFD;
// Written by plain() for an icon, so that an icon still takes up one character there.
constexpr char32_t objectReplacement = 0xFFFC;

// Changes A to Z only, so the locale plays no part and the bytes of longer UTF-8 characters pass
// through untouched.
std::string toLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Takes off spaces only, not tabs. The result points into the caller's text and lives no longer
// than it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The value 0 to 15, or -1 for any other character; parseColor() tests for the negative.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes #rgb, #rgba, #rrggbb, #rrggbbaa or one of the names below, with or without double quotes.
// out is written only on success.
bool parseColor(std::string_view v, Color& out) {
    // The size test keeps a lone quote, which is both the first and the last character, from
    // passing as a pair.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        int digits[8];
        // Must come before the loop: digits has room for eight and the loop writes one per
        // character.
        if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return false;
        for (std::size_t i = 0; i < v.size(); ++i)
            if ((digits[i] = hexDigit(v[i])) < 0) return false;
        bool shortForm = v.size() <= 4;
        std::size_t channels = shortForm ? v.size() : v.size() / 2;
        float ch[4] = {1, 1, 1, 1};
        // A short digit is doubled: "8" gives 8 * 17 = 136, the same as "88" with 8 * 16 + 8.
        // Without alpha digits the fourth channel keeps its 1.
        for (std::size_t c = 0; c < channels; ++c)
            ch[c] = shortForm ? float(digits[c] * 17) / 255 : float(digits[2 * c] * 16 + digits[2 * c + 1]) / 255;
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        {"red", {1, 0, 0, 1}},          {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},      {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    // The table is in lower case, so lowering the input makes "Red" and "RED" match too.
    std::string lower = toLower(std::string(v));
    for (auto& n : names)
        if (n.name == lower) {
            out = n.color;
            return true;
        }
    return false;
}

// A whole number of at most nine digits, nothing else.
bool parseIndex(std::string_view v, int& out) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so from_chars below cannot
    // overflow and its result needs no check.
    if (v.empty() || v.size() > 9) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    std::from_chars(v.data(), v.data() + v.size(), out);
    return true;
}

// Without a sign the size is absolute or a percentage of base; with one it is a change from
// current. With base 36 and current 48, "50%" gives 18, "+50%" gives 48 + 18 = 66 and "-12" gives
// 36. out keeps its value on failure.
bool parseSize(std::string_view v, float current, float base, float& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // Taken off before the number is read, so that "-12" means twelve smaller and not a negative
    // size.
    char sign = 0;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        sign = v.front();
        v.remove_prefix(1);
    }
    bool percent = false;
    if (!v.empty() && v.back() == '%') {
        percent = true;
        v.remove_suffix(1);
    } else if (v.size() > 2 && v.substr(v.size() - 2) == "px") {
        v.remove_suffix(2);
    }
    if (v.empty()) return false;
    std::optional<float> read = parseNumber<float>(v);
    if (!read) return false;
    float n = *read;
    float size = percent ? base * n / 100 : n;
    if (sign == '+') size = current + size;
    if (sign == '-') size = current - size;
    // Written as !(size > 0) so that NaN is refused too. "-50" at a current size of 36 would give
    // -14, so that tag fails and is shown as text.
    if (!(size > 0) || size > 10000) return false;
    out = size;
    return true;
}

// The markup state while reading: each kind of tag keeps its own stack.
struct State {
    // Used while a stack is empty. Percentages are taken of its size, not of the enclosing tag's.
    Style base;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Depths and not flags: in "<b>x<b>y</b>z</b>" the depth goes 1, 2, 1, 0, so z is still bold.
    int bold = 0, italic = 0, underline = 0, strike = 0;
    // Each item gets its own copy, so a later tag cannot restyle earlier text. The four flags come
    // from the depths alone and replace those of base.
    Style current() const {
        Style s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.underline = underline > 0;
        s.strike = strike > 0;
        return s;
    }
};

// Applies a tag's inside ("color=#fff", "/b"); false when it is no tag we know, to be shown as text.
bool applyTag(std::u32string_view inside, State& st, std::vector<Item>& out) {
    std::string tag;
    for (char32_t c : inside) {
        if (c >= 0x80) return false; // tags are ASCII
        tag.push_back(char(c));
    }
    std::string_view t = trim(tag);
    // "<>" and "< >" are ordinary text.
    if (t.empty()) return false;
    if (t.front() == '/') {
        // A closing tag touches only its own kind, so crossed tags work: after
        // "<b><color=red></b>" the text is red and not bold. One with nothing to close is still
        // swallowed, not shown.
        std::string name = toLower(std::string(trim(t.substr(1))));
        auto pop = [](auto& stack) {
            // pop_back() on an empty vector is undefined, and markup may close more than it
            // opened.
            if (!stack.empty()) stack.pop_back();
        };
        auto down = [](int& n) { n = std::max(0, n - 1); };
        if (name == "color") pop(st.colors);
        else if (name == "size") pop(st.sizes);
        else if (name == "b") down(st.bold);
        else if (name == "i") down(st.italic);
        else if (name == "u") down(st.underline);
        else if (name == "s") down(st.strike);
        else return false;
        return true;
    }
    std::string_view name = t, value;
    bool hasValue = false;
    // Only the first "=" splits; a further one stays in the value.
    if (auto eq = t.find('='); eq != std::string_view::npos) {
        name = trim(t.substr(0, eq));
        value = trim(t.substr(eq + 1));
        hasValue = true;
    }
    std::string lname = toLower(std::string(name));
    if (lname == "sprite index") lname = "sprite"; // <sprite index=4>
    // Tags with and without a value are separate sets: "<b=1>" and "<color>" both end in false and
    // appear as text.
    if (!hasValue) {
        if (lname == "br" || lname == "br/" || lname == "br /") out.push_back({Item::Kind::Break, 0, -1, st.current()});
        else if (lname == "b") ++st.bold;
        else if (lname == "i") ++st.italic;
        else if (lname == "u") ++st.underline;
        else if (lname == "s") ++st.strike;
        else return false;
        return true;
    }
    if (lname == "sprite") {
        int index = 0;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (!parseIndex(value, index)) return false;
        // The icon carries the current style because its size decides how wide the icon is and how
        // high its line.
        out.push_back({Item::Kind::Icon, 0, index, st.current()});
        return true;
    }
    if (lname == "color") {
        Color c;
        if (!parseColor(value, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (lname == "size") {
        float size = 0;
        // A signed size builds on the innermost open size: "<size=20><size=+10>" gives 30.
        if (!parseSize(value, st.current().size, st.base.size, size)) return false;
        st.sizes.push_back(size);
        return true;
    }
    return false;
}

// U+0020 only. Tabs count as well, since parse() has turned them into spaces; a no-break or
// ideographic space does not.
bool isSpace(const Item& it) { return it.kind == Item::Kind::Glyph && it.glyph == U' '; }

// Marks that must not begin a line. breakBetween() asks only when at least one neighbour is wide.
bool noBreakBefore(char32_t c) {
    static constexpr std::u32string_view set = U",.!?;:)]}%，。、！？；：）》」』】〉…‥・ー〕";
    return set.find(c) != std::u32string_view::npos;
}
// Opening brackets, which must not be left at the end of a line.
bool noBreakAfter(char32_t c) {
    static constexpr std::u32string_view set = U"([{（《「『【〈〔";
    return set.find(c) != std::u32string_view::npos;
}

// May a line end between these two items?
bool breakBetween(const Item& a, const Item& b) {
    // Tested before isSpace(a), so in a row of spaces the line may end only after the last one.
    if (isSpace(b)) return false;
    if (isSpace(a)) return true;
    bool wideA = a.kind == Item::Kind::Icon || isWide(a.glyph);
    bool wideB = b.kind == Item::Kind::Icon || isWide(b.glyph);
    // Two narrow glyphs belong to one word, whatever they are: "well-known" has no break at its
    // hyphen.
    if (!wideA && !wideB) return false;
    if (b.kind == Item::Kind::Glyph && noBreakBefore(b.glyph)) return false;
    if (a.kind == Item::Kind::Glyph && noBreakAfter(a.glyph)) return false;
    return true;
}

// Writes one to four bytes by the size of c: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    // Comes first so that the output is valid UTF-8 for every possible c.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement;
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

// Feeds both the widths of FixedMetrics and the breaks of breakBetween(), so a changed range moves
// line ends as well. Bounds are inclusive; half-width forms from U+FF61 on are outside.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x2FFFD) ||
           (c >= 0x30000 && c <= 0x3FFFD);
}

// At size 36 a wide glyph takes 36 and any other 21.6.
float FixedMetrics::advance(char32_t c, float size) const { return (isWide(c) ? 1.0f : 0.6f) * size; }

// Tags only change the state, except br and sprite, which add an item. A tag left open simply
// lasts to the end of the text.
std::vector<Item> parse(std::string_view markup, const Style& base, bool richText) {
    // Decoded first, so the search for tags steps over whole characters and not bytes.
    std::u32string s = lw::text::decodeUtf8(markup);
    State st;
    st.base = base;
    std::vector<Item> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // Dropped so that CR LF gives one break and not two.
        if (c == U'\r') continue;
        if (c == U'\n') {
            out.push_back({Item::Kind::Break, 0, -1, st.current()});
            continue;
        }
        if (richText && c == U'<') {
            // A tag runs to the first ">"; another "<" before it makes this one plain text.
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != U'>' && s[j] != U'<') ++j;
            if (j < s.size() && s[j] == U'>' && applyTag(std::u32string_view(s).substr(i + 1, j - i - 1), st, out)) {
                // Lands on the ">", which the loop's own step then passes. When applyTag()
                // refuses, i stays at the "<", which becomes a glyph, and the inside is read as
                // text.
                i = j;
                continue;
            }
        }
        // A tab becomes a space and so wraps and is measured like one.
        out.push_back({Item::Kind::Glyph, c == U'\t' ? U' ' : c, -1, st.current()});
    }
    return out;
}

namespace {

// How far each item moves the pen.
std::vector<float> advances(const std::vector<Item>& items, const TextMetrics& metrics) {
    std::vector<float> adv(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        float a = it.kind == Item::Kind::Glyph ? metrics.advance(it.glyph, it.style.size)
                  : it.kind == Item::Kind::Icon ? metrics.iconAdvance(it.style.size)
                                                : 0;
        // Anything but a positive finite advance counts as 0. A NaN would get into the running
        // width and make every later comparison with maxWidth false, ending the wrapping.
        adv[i] = std::isfinite(a) && a > 0 ? a : 0;
    }
    return adv;
}

// Where the lines start and end, [first, last) in items: at each break, and wherever the next item would
// pass maxWidth (at the last place a line may end, or inside a word that has none).
std::vector<std::pair<std::size_t, std::size_t>> lineSpans(const std::vector<Item>& items, const std::vector<float>& adv,
                                                            float maxWidth) {
    // With every item 10 wide and maxWidth 35, "ab cd" overflows at c (30 + 10) with breakAt at 3.
    // The spans are [0, 3) and [3, 5), and makeLine() later drops the space at the end of the
    // first.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const std::size_t n = items.size();
    std::size_t start = 0, breakAt = 0; // breakAt > start: the line may end before item breakAt
    float x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (items[i].kind == Item::Kind::Break) {
            // The break item belongs to neither line. Two in a row give an empty span, which
            // becomes a blank line.
            spans.emplace_back(start, i);
            start = i + 1;
            breakAt = 0;
            x = 0;
            continue;
        }
        // Noted before the fit test below, so that item i itself can be the one to start the new
        // line.
        if (i > start && breakBetween(items[i - 1], items[i])) breakAt = i;
        // Spaces may hang past the edge; anything else that does not fit starts a new line.
        while (!isSpace(items[i]) && i > start && x + adv[i] > maxWidth + 1e-3f) {
            std::size_t cut = breakAt > start ? breakAt : i; // no chance to break: cut the word
            spans.emplace_back(start, cut);
            start = cut;
            while (start < i && isSpace(items[start])) ++start;
            x = 0;
            breakAt = 0;
            // Items between the new start and i were already passed on the old line, so their
            // width and break places are worked out again. The outer loop then retests item i, and
            // stops at the latest when i stands alone, however wide it is.
            for (std::size_t k = start; k < i; ++k) {
                x += adv[k];
                if (k > start && breakBetween(items[k - 1], items[k])) breakAt = k;
            }
            if (i > start && breakBetween(items[i - 1], items[i])) breakAt = i;
        }
        x += adv[i];
    }
    // Added without condition: empty text gives one empty line, and a break at the end gives an
    // empty line after it.
    spans.emplace_back(start, n);
    return spans;
}

// The items [a, b) as one line of runs, trailing spaces left out.
Line makeLine(const std::vector<Item>& items, const std::vector<float>& adv, std::size_t a, std::size_t b,
              const TextMetrics& metrics, float baseSize) {
    while (b > a && isSpace(items[b - 1])) --b;
    Line line;
    float x = 0, height = 0;
    for (std::size_t k = a; k < b; ++k) {
        const Item& it = items[k];
        // The tallest item sets the height; trailing spaces were cut off above and do not count.
        height = std::max(height, metrics.lineHeight(it.style.size));
        // Only a glyph after a glyph run of equal style joins it. Each icon gets a run of its own.
        bool joins = it.kind == Item::Kind::Glyph && !line.runs.empty() && !line.runs.back().isIcon() &&
                     line.runs.back().style == it.style;
        // An icon index of 0 or more is what marks a run as an icon, hence the max(); text runs
        // get -1.
        if (!joins) line.runs.push_back({"", it.kind == Item::Kind::Icon ? std::max(0, it.icon) : -1, it.style, x, 0});
        Run& run = line.runs.back();
        if (it.kind == Item::Kind::Glyph) appendUtf8(run.text, it.glyph);
        run.width += adv[k];
        x += adv[k];
    }
    line.width = x;
    // A blank line has no items to measure and takes the height of the base size.
    line.height = height > 0 ? height : metrics.lineHeight(baseSize);
    return line;
}

// Stacks the lines from the top and places them in the box as the alignment asks.
void stackAndAlign(Layout& out, const LayoutOptions& options) {
    // Two passes, since no line can be placed before the size of the whole block is known.
    float top = 0;
    for (Line& l : out.lines) {
        l.y = top;
        top += l.height;
        out.width = std::max(out.width, l.width);
    }
    out.height = top;

    // The shares of the free space that go to the left of a line and above the block. A line of 80
    // centred in a box of 200 gets x = (200 - 80) * 0.5 = 60.
    float hx = 0, vy = 0;
    switch (options.align) {
    case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: hx = 0; break;
    case TextAlign::Top: case TextAlign::Center: case TextAlign::Bottom: hx = 0.5f; break;
    case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: hx = 1; break;
    }
    switch (options.align) {
    case TextAlign::TopLeft: case TextAlign::Top: case TextAlign::TopRight: vy = 0; break;
    case TextAlign::Left: case TextAlign::Center: case TextAlign::Right: vy = 0.5f; break;
    case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: vy = 1; break;
    }
    // Without a box the block's own size serves, so the lines are still aligned against the widest
    // one.
    float boxW = std::isfinite(options.width) && options.width > 0 ? options.width : out.width;
    float boxH = std::isfinite(options.height) && options.height > 0 ? options.height : out.height;
    for (Line& l : out.lines) {
        // Negative when the line is wider than the box: centred text then sticks out equally on
        // both sides.
        l.x = (boxW - l.width) * hx;
        l.y += (boxH - out.height) * vy;
    }
}

} // namespace

Layout layout(std::string_view markup, const LayoutOptions& options, const TextMetrics& metrics) {
    Style base;
    base.color = options.color;
    base.size = std::isfinite(options.fontSize) && options.fontSize > 0 ? options.fontSize : 36;
    std::vector<Item> items = parse(markup, base, options.richText);
    std::vector<float> adv = advances(items, metrics);
    const bool wraps = options.wrap && std::isfinite(options.width) && options.width > 0;
    // Nothing finite exceeds infinity, so without wrapping only break items end a line.
    const float maxWidth = wraps ? options.width : std::numeric_limits<float>::infinity();
    Layout out;
    for (auto [a, b] : lineSpans(items, adv, maxWidth)) out.lines.push_back(makeLine(items, adv, a, b, metrics, base.size));
    stackAndAlign(out, options);
    return out;
}

Layout layout(const TextLabel& label, Vec2 box, const TextMetrics& metrics) {
    LayoutOptions o;
    o.fontSize = label.fontSize;
    o.color = label.color;
    o.width = box.x;
    o.height = box.y;
    o.align = label.alignment;
    o.wrap = label.wordWrap;
    o.richText = label.richText;
    return layout(label.text, o, metrics);
}

} // namespace lw::engine::text

// ---- platform/text.h

namespace lw::text {

// Does not fail: bad input turns into U+FFFD and reading goes on after it.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // A stray continuation byte, C0, C1 and F5 upwards cannot start a character and get length
        // 0.
        int len = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (len == 0) {
            out.push_back(engine::text::replacement);
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
        // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three and
        // 0x07 for four.
        char32_t cp = b & (0xFF >> (len + 1));
        int k = 1;
        for (; k < len && i + k < s.size(); ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Also reached when the text ends inside a character. E2 82 41 gives one U+FFFD for the
        // first two bytes, then "A".
        if (k < len) {
            // A broken sequence: one U+FFFD for the bytes read so far; the next byte starts afresh.
            out.push_back(engine::text::replacement);
            i += std::size_t(k);
            continue;
        }
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

std::string encodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) engine::text::appendUtf8(out, c);
    return out;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // The decoder yields no surrogates, so every value below 0x10000 can be one unit as it is.
    for (char32_t c : decodeUtf8(utf8)) {
        if (c < 0x10000) {
            out.push_back(char16_t(c));
        } else {
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
            // give DE00.
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::u32string cps;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cps.push_back(0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            // A surrogate without its partner cannot be encoded and becomes U+FFFD.
            cps.push_back(c >= 0xD800 && c <= 0xDFFF ? engine::text::replacement : c);
        }
    }
    return encodeUtf8(cps);
}

// Goes through the same parser as layout(), so what is shown as text there, such as an unknown
// tag, stays in the result here.
std::string plain(std::string_view markup) {
    std::string out;
    for (const auto& it : engine::text::parse(markup, {}))
        switch (it.kind) {
        case engine::text::Item::Kind::Glyph: engine::text::appendUtf8(out, it.glyph); break;
        case engine::text::Item::Kind::Icon: engine::text::appendUtf8(out, engine::text::objectReplacement); break;
        case engine::text::Item::Kind::Break: out.push_back('\n'); break;
        }
    return out;
}

} // namespace lw::text
