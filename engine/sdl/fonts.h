#pragma once
// The game's font through SDL2_ttf: WenQuanYi Micro Hei (face 0 of fonts/wqy-microhei.ttc, which the build
// copies into the asset folder), or the asset named by $LANTERNWOOD_FONT, read through the asset door as
// glyphs are needed. Measures glyphs for text layout (a TextMetrics backed by the font) and renders them at
// any pixel size. A missing or broken font is one clear message; text then measures as the headless stand-in
// does and is drawn as boxes.
#include "engine/asset_folder.h"
#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace lw::engine::sdl {

// A glyph drawn into white pixels with coverage as alpha, trimmed to its ink.
struct GlyphImage {
    int width = 0, height = 0;
    int left = 0, top = 0;  // of the ink from the pen position and the line's top, in pixels
    std::vector<std::uint8_t> alpha;
};

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font's asset name: fonts/wqy-microhei.ttc unless $LANTERNWOOD_FONT names another asset.
    static std::string assetName();
    // Opens the font of the asset folder; false (after one message on standard error) when it cannot.
    bool open(const std::string& assetFolder = findAssetFolder());
    bool ok() const { return reference_ != nullptr; }

    // Measures with the font when it is open, else like text::FixedMetrics.
    const text::TextMetrics& metrics() const { return metrics_; }

    // Renders one glyph at a pixel size and style (bold, italic); empty when the font lacks it.
    GlyphImage render(char32_t c, int pixelSize, bool bold, bool italic);
    // The font's ascent and line height at a pixel size.
    float lineHeight(float pixelSize) const;

private:
    class Metrics final : public text::TextMetrics {
    public:
        explicit Metrics(Fonts& owner) : owner_(owner) {}
        float advance(char32_t c, float size) const override;
        float lineHeight(float size) const override;

    private:
        Fonts& owner_;
        text::FixedMetrics fallback_;
    };
    _TTF_Font* sized(int pixelSize, int style);
    _TTF_Font* openFace(int pixelSize) const;

    std::string folder_, name_; // of the font file, which every open size reads from
    _TTF_Font* reference_ = nullptr; // at referenceSize, for measuring
    static constexpr int referenceSize = 64;
    _TTF_Font* drawing_ = nullptr; // draws the glyphs, at the size and style last asked for
    int drawingSize_ = 0, drawingStyle_ = 0;
    mutable std::unordered_map<char32_t, float> advances_;
    float referenceLine_ = 0;
    Metrics metrics_;
    bool ttfStarted_ = false;
};

} // namespace lw::engine::sdl
