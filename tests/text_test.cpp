// Text markup, line layout and UTF-8.
#include "engine/text.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace lw;
using namespace lw::engine::text;

namespace {

const FixedMetrics metrics;

Layout lay(std::string_view markup, float width = 0, float size = 10) {
    LayoutOptions o;
    o.fontSize = size;
    o.width = width;
    return layout(markup, o, metrics);
}

// Each line's text, icons written as "[N]".
std::vector<std::string> linesOf(const Layout& l) {
    std::vector<std::string> out;
    for (const Line& line : l.lines) {
        std::string s;
        for (const Run& r : line.runs) s += r.isIcon() ? "[" + std::to_string(r.icon) + "]" : r.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextMarkupTest, BreaksAndIconsOfTheCrowsLines) {
    Layout l = lay("带上这些种子,<br>捡起<sprite=4><br>我在外面等你");
    EXPECT_EQ(linesOf(l), (std::vector<std::string>{"带上这些种子,", "捡起[4]", "我在外面等你"}));
    // The icon sits after two full-width glyphs and is as wide as one.
    const Line& second = l.lines[1];
    ASSERT_EQ(second.runs.size(), 2u);
    EXPECT_FLOAT_EQ(second.runs[1].x, 20);
    EXPECT_FLOAT_EQ(second.runs[1].width, 10);
    EXPECT_FLOAT_EQ(second.width, 30);
    EXPECT_FLOAT_EQ(l.lines[2].y, 2 * 12.0f);
    EXPECT_FLOAT_EQ(l.height, 3 * 12.0f);

    EXPECT_EQ(linesOf(lay("起床 <sprite=4>")), std::vector<std::string>{"起床 [4]"});
    EXPECT_EQ(linesOf(lay("<sprite=4>")), std::vector<std::string>{"[4]"});
    EXPECT_EQ(linesOf(lay("<SPRITE index=12>a\nb<BR/>")), (std::vector<std::string>{"[12]a", "b", ""}));
}

TEST(TextMarkupTest, StylesNestAndComeBack) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, base{0.2f, 0.2f, 0.2f, 1};
    LayoutOptions o;
    o.fontSize = 10;
    o.color = base;
    Layout l = layout("<color=#ff0000>a<color=#0F0>b</color>c</color>d<b>e</b><size=20>F</size><u>g</u></b>h", o,
                      metrics);
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].style.color, red);
    EXPECT_EQ(runs[1].style.color, green);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].style.color, red); // the outer colour comes back
    EXPECT_EQ(runs[3].style.color, base);
    EXPECT_TRUE(runs[4].style.bold);
    EXPECT_FLOAT_EQ(runs[5].style.size, 20);
    EXPECT_FLOAT_EQ(runs[5].width, 12);
    EXPECT_TRUE(runs[6].style.underline);
    EXPECT_EQ(runs[7].text, "h"); // a stray closing tag changes nothing
    EXPECT_FALSE(runs[7].style.bold);
    EXPECT_FLOAT_EQ(l.lines[0].height, 24); // the tallest glyph sets the line
    EXPECT_EQ(layout("<size=50%>a", o, metrics).lines[0].runs[0].style.size, 5);
    EXPECT_EQ(layout("<color=#80ff0080>a", o, metrics).lines[0].runs[0].style.color.a, 128.0f / 255);
}

TEST(TextMarkupTest, MalformedAndUnknownTagsShowAsText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case cases[] = {
        {"<sprite=>", "<sprite=>"},
        {"<br", "<br"},
        {"a<br", "a<br"},
        {"<unknown>", "<unknown>"},
        {"<sprite=99999999999>", "<sprite=99999999999>"},
        {"<sprite=-1>", "<sprite=-1>"},
        {"<sprite=4x>", "<sprite=4x>"},
        {"<color=#12>x", "<color=#12>x"},
        {"<color=nope>x", "<color=nope>x"},
        {"<size=0>x", "<size=0>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<>", "<>"},
        {"<<br>", "<\n"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"</color></b>x", "x"},
        {"<颜色>", "<颜色>"},
        {"<", "<"},
        {">", ">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(text::plain(c.markup), c.shown);
        EXPECT_FALSE(lay(c.markup, 15).lines.empty());
    }
    EXPECT_EQ(text::plain("按住 <sprite=4>"), "按住 \xEF\xBF\xBC");
    // With markup off, tags are written as they stand.
    LayoutOptions o;
    o.richText = false;
    EXPECT_EQ(linesOf(layout("<b>x</b>", o, metrics)), std::vector<std::string>{"<b>x</b>"});
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    // Glyphs of size 10: Latin 6 wide, Chinese 10 wide.
    EXPECT_EQ(linesOf(lay("hello world foo", 40)), (std::vector<std::string>{"hello", "world", "foo"}));
    EXPECT_FLOAT_EQ(lay("hello world foo", 40).lines[0].width, 30); // the space at the break is dropped
    EXPECT_EQ(linesOf(lay("hello world", 70)), (std::vector<std::string>{"hello world"}));
    EXPECT_EQ(linesOf(lay("一二三四五", 25)), (std::vector<std::string>{"一二", "三四", "五"}));
    // A comma never starts a line: it takes the character before it along.
    EXPECT_EQ(linesOf(lay("一二，三", 20)), (std::vector<std::string>{"一", "二，", "三"}));
    // A word longer than the line is cut.
    EXPECT_EQ(linesOf(lay("abcdefghij", 30)), (std::vector<std::string>{"abcde", "fghij"}));
    // An icon breaks like a Chinese character; a line break restarts the count.
    EXPECT_EQ(linesOf(lay("浇水<sprite=4><br>然后", 20)), (std::vector<std::string>{"浇水", "[4]", "然后"}));
    EXPECT_EQ(linesOf(lay("使用 abc", 30)), (std::vector<std::string>{"使用", "abc"}));
    // No width: no wrapping.
    EXPECT_EQ(lay("一二三四五六七八九十").lines.size(), 1u);
    EXPECT_EQ(lay("").lines.size(), 1u);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    LayoutOptions o;
    o.fontSize = 10;
    o.width = 100;
    o.height = 60;
    o.align = TextAlign::Center;
    Layout l = layout("ab<br>abcd", o, metrics);
    EXPECT_FLOAT_EQ(l.lines[0].x, (100 - 12) / 2.0f);
    EXPECT_FLOAT_EQ(l.lines[1].x, (100 - 24) / 2.0f);
    EXPECT_FLOAT_EQ(l.lines[0].y, (60 - 24) / 2.0f);
    o.align = TextAlign::BottomRight;
    l = layout("ab", o, metrics);
    EXPECT_FLOAT_EQ(l.lines[0].x, 88);
    EXPECT_FLOAT_EQ(l.lines[0].y, 48);
}

TEST(TextUtf8Test, BadBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"a\xff" "b", U"a\uFFFDb"},
        {"\xc3", U"\uFFFD"},                  // cut short at the end
        {"\xe4\xb8" "a", U"\uFFFDa"},         // cut short before a letter
        {"\xc0\xaf", U"\uFFFD\uFFFD"},        // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\x80", U"\uFFFD"},
        {"起床", U"起床"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(text::decodeUtf8(c.bytes), c.decoded);
    }
    EXPECT_EQ(text::encodeUtf8(U"起床\U0001F600"), "起床\xf0\x9f\x98\x80");
    EXPECT_EQ(text::encodeUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
    // The typewriter counts 16-bit units: one per Chinese character, two for a character past U+FFFF.
    EXPECT_EQ(text::toUtf16("起床 <br>").size(), 7u);
    EXPECT_EQ(text::toUtf16("\xf0\x9f\x98\x80").size(), 2u);
    EXPECT_EQ(text::fromUtf16(text::toUtf16("带上\xf0\x9f\x98\x80")), "带上\xf0\x9f\x98\x80");
    EXPECT_EQ(text::fromUtf16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    // Bad bytes in a label lay out as replacement glyphs, never a crash.
    EXPECT_EQ(linesOf(lay("\xff<sprite=4>\xfe", 20)).size(), 2u);
}

} // namespace
