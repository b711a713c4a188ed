#include "engine/sdl/fonts.h"

#include "engine/asset_file.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lw::engine::sdl {

// A face reads the file through a stream of its own as it needs it (the face closes it): the file is five
// megabytes of Chinese glyphs, of which a run draws a few hundred.
_TTF_Font* Fonts::openFace(int pixelSize) const {
    AssetStream file = openAsset(folder_, name_);
    return file ? TTF_OpenFontIndexRW(file.stream, 1, pixelSize, 0) : nullptr;
}

Fonts::Fonts() : metrics_(*this) {}

Fonts::~Fonts() {
    if (drawing_) TTF_CloseFont(drawing_);
    if (reference_) TTF_CloseFont(reference_);
    if (ttfStarted_) TTF_Quit();
}

std::string Fonts::assetName() {
    if (const char* env = std::getenv("LANTERNWOOD_FONT"); env && *env) return env;
    return "fonts/wqy-microhei.ttc";
}

bool Fonts::open(const std::string& assetFolder) {
    if (reference_) return true;
    std::string name = assetName();
    auto cannot = [&](const std::string& why) {
        std::fprintf(stderr, "lanternwood: cannot open the font %s: %s. Text is drawn as boxes.\n", name.c_str(),
                     why.c_str());
        return false;
    };
    AssetStream file = openAsset(assetFolder, name);
    if (!file) return cannot(file.error);
    SDL_RWclose(file.stream);
    folder_ = assetFolder;
    name_ = name;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "lanternwood: cannot start SDL_ttf (%s): text is drawn as boxes\n", TTF_GetError());
            return false;
        }
        ttfStarted_ = true;
    }
    reference_ = openFace(referenceSize);
    if (!reference_) return cannot(std::string("not a font: ") + TTF_GetError());
    referenceLine_ = float(TTF_FontLineSkip(reference_));
    return true;
}

// One face draws every size and style, set for each glyph: a face of its own for each size held a quarter of a
// megabyte and a cache of its last glyphs, and the glyphs are made size by size, so the size seldom changes.
_TTF_Font* Fonts::sized(int pixelSize, int style) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    if (!drawing_) {
        drawing_ = openFace(pixelSize);
        if (!drawing_) return nullptr;
        TTF_SetFontHinting(drawing_, TTF_HINTING_LIGHT);
        drawingSize_ = pixelSize;
        drawingStyle_ = TTF_STYLE_NORMAL;
    }
    if (pixelSize != drawingSize_) {
        if (TTF_SetFontSize(drawing_, pixelSize) != 0) return nullptr;
        drawingSize_ = pixelSize;
    }
    if (style != drawingStyle_) {
        TTF_SetFontStyle(drawing_, style);
        drawingStyle_ = style;
    }
    return drawing_;
}

float Fonts::lineHeight(float pixelSize) const { return metrics_.lineHeight(pixelSize); }

GlyphImage Fonts::render(char32_t c, int pixelSize, bool bold, bool italic) {
    GlyphImage out;
    if (!reference_) return out;
    int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    TTF_Font* f = sized(pixelSize, style);
    if (!f || !TTF_GlyphIsProvided32(f, Uint32(c))) return out;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, Uint32(c), white);
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    // The surface is a cell of the font's height with the pen at its left edge; keep only the ink.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    SDL_LockSurface(rgba);
    auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and a pixel takes four of them, so a quarter of it is the step
        // from row to row. In ARGB8888 the alpha is the top byte.
        auto* row = static_cast<const Uint32*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch / 4);
        return std::uint8_t(row[x] >> 24);
    };
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // A glyph without ink, such as a space, leaves x1 at -1 and returns an empty image. Otherwise
    // both ends count: ink from column 3 to 10 gives a width of 8 and left = 3.
    if (x1 >= x0 && y1 >= y0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.left = x0;
        out.top = y0;
        out.alpha.resize(std::size_t(out.width) * std::size_t(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.alpha[std::size_t(y * out.width + x)] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

float Fonts::Metrics::advance(char32_t c, float size) const {
    // Nothing is cached while the font is closed, so fallback widths do not linger once open()
    // succeeds.
    if (!owner_.reference_) return fallback_.advance(c, size);
    auto it = owner_.advances_.find(c);
    if (it == owner_.advances_.end()) {
        int minx, maxx, miny, maxy, adv = 0;
        float a;
        if (TTF_GlyphIsProvided32(owner_.reference_, Uint32(c)) &&
            TTF_GlyphMetrics32(owner_.reference_, Uint32(c), &minx, &maxx, &miny, &maxy, &adv) == 0)
            a = float(adv) / float(referenceSize);
        else
            a = fallback_.advance(c, 1);
        // Kept as a fraction of the font size, so one entry serves all sizes: an advance of half
        // the reference size is stored as 0.5 and gives 10 at size 20. A glyph the font lacks
        // keeps the fallback's width for size 1.
        it = owner_.advances_.emplace(c, a).first;
    }
    return it->second * size;
}

float Fonts::Metrics::lineHeight(float size) const {
    if (!owner_.reference_) return fallback_.lineHeight(size);
    return owner_.referenceLine_ / float(referenceSize) * size;
}

} // namespace lw::engine::sdl
