#pragma once
// Text layout for labels with inline markup (platform/text.h): the markup becomes styled glyphs and icons,
// and those become lines of runs, wrapped inside a width. Glyphs are measured through TextMetrics: the window
// measures with its font, headless runs with FixedMetrics.
#include "platform/text.h"
#include "platform/ui.h"

#include <string>
#include <string_view>
#include <vector>

namespace lw::engine::text {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float advance(char32_t c, float size) const = 0; // how far the pen moves past this glyph
    virtual float lineHeight(float size) const = 0;
    virtual float iconAdvance(float size) const { return size; }
};

// The headless stand-in: every glyph 0.6 x the size wide, Chinese and other wide glyphs 1.0 x, lines 1.2 x.
class FixedMetrics final : public TextMetrics {
public:
    float advance(char32_t c, float size) const override;
    float lineHeight(float size) const override { return 1.2f * size; }
};

// Chinese, Japanese and Korean characters and full-width forms: drawn a full em wide, and a line may break
// between any two of them.
bool isWide(char32_t c);

struct Style {
    Color color{};
    float size = 36;
    bool bold = false, italic = false, underline = false, strike = false;
    friend bool operator==(const Style&, const Style&) = default;
};

// One glyph, icon or line break of a text, as the markup made it.
struct Item {
    enum class Kind { Glyph, Icon, Break };
    Kind kind = Kind::Glyph;
    char32_t glyph = 0;
    int icon = -1;
    Style style;
};
// Reads markup into items; with richText off every character is a glyph (line breaks still break).
std::vector<Item> parse(std::string_view markup, const Style& base, bool richText = true);

// A stretch of one line in one style: UTF-8 text, or a single icon.
struct Run {
    std::string text;
    int icon = -1; // 0 or more: this run is icon number `icon` of the icon set
    Style style;
    float x = 0;   // from the start of the line
    float width = 0;
    bool isIcon() const { return icon >= 0; }
};

struct Line {
    std::vector<Run> runs;
    float x = 0;      // from the left of the box (alignment)
    float y = 0;      // top of the line, down from the top of the box
    float width = 0;
    float height = 0;
};

struct Layout {
    std::vector<Line> lines;
    float width = 0;  // the widest line
    float height = 0; // all lines
};

struct LayoutOptions {
    float fontSize = 36;
    Color color{};
    float width = 0;  // the box; 0: as wide as the text, no wrapping
    float height = 0; // the box; 0: as high as the text
    TextAlign align = TextAlign::TopLeft;
    bool wrap = true;
    bool richText = true;
};

Layout layout(std::string_view markup, const LayoutOptions& options, const TextMetrics& metrics);
// A label's text laid out in a box of its own units (its RectTransform's size).
Layout layout(const TextLabel& label, Vec2 box, const TextMetrics& metrics);

} // namespace lw::engine::text
