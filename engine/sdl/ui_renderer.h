#pragma once
// Draws the UI's draw list (engine/ui.h) over the world: images (simple, 9-sliced, filled), raw images, text
// labels with inline icons, and the options of an open dropdown. Glyphs are rendered once per size and kept
// in one atlas texture.
#include "engine/sdl/fonts.h"
#include "engine/sdl/gpu.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/textures.h"
#include "engine/ui.h"

#include <optional>
#include <unordered_map>

namespace lw::engine {
class World;
}

namespace lw::engine::sdl {

struct View;

class UiRenderer {
public:
    UiRenderer(const Gl& gl, Textures& textures, Fonts& fonts);

    // Reads the active scene's UI for a screen of this many pixels. Screen-wide plain overlays (fades) are
    // not drawn but folded into the fog of what lies under them; the world's fog is returned.
    Fog prepare(Vec2 screen);
    // The largest opaque panel prepare() found (the middle of its art, in screen pixels from the bottom left),
    // if one covers a good part of the screen: what lies under it, the world and the UI drawn before it, is
    // left out.
    const std::optional<Rect>& occluder() const { return occluder_; }
    // What prepare() read, back to front.
    const std::vector<ui::DrawItem>& items() const { return items_; }
    // Draws what prepare() read.
    void draw(Painter& painter);
    // The texture the glyphs are drawn from.
    GLuint glyphTexture() const { return atlas_.get().id; }
    // A text in screen pixels: its top left corner, pixel size and colour (markup allowed).
    void drawText(Painter& painter, std::string_view markup, Vec2 topLeft, float pixelSize, Color color,
                  std::string_view iconSet = "icons");
    // Every object's name at its place on the screen (with the debugging shapes).
    void drawObjectNames(Painter& painter, World& world, const View& view, Vec2 screen);
    // Makes ahead, for at most this many seconds a frame, the glyphs of every label of the scene, shown or
    // not, at the size it is drawn at on this screen (and the digits at that size, for counts and prices set
    // as it opens): a panel that opens finds its text ready, where making thirty glyphs in the frame it opens
    // stalls it.
    void makeGlyphsAhead(World& world, double seconds);

    // Pixels of the art per canvas unit of 9-slice borders: a border of 8 art pixels is 32 canvas units.
    static constexpr float sliceUnitsPerPixel = 4;

private:
    struct Glyph {
        UvRect uv;
        int width = 0, height = 0, left = 0, top = 0;
        bool ink = false;
    };
    const Glyph& glyph(char32_t c, int pixelSize, bool bold, bool italic);
    std::string stateSprite(const Image& img);
    void image(Painter& painter, const ui::DrawItem& item);
    void rawImage(Painter& painter, const ui::DrawItem& item);
    void label(Painter& painter, const ui::DrawItem& item);
    void option(Painter& painter, const ui::DrawItem& item);
    void layoutText(Painter& painter, const text::Layout& layout, Vec2 topLeft, float scale, std::string_view iconSet);

    Textures& textures_;
    Fonts& fonts_;
    OwnedTexture atlas_;
    static constexpr int atlasSize = 1024;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool resetPending_ = false; // the atlas is full: it starts over at the next frame
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint64_t> ahead_; // the glyphs of the labels found at the last look, by their keys
    std::size_t aheadNext_ = 0;        // the first not yet made
    int aheadLookIn_ = 1;              // frames until the labels are read again (not in the first frame)
    std::vector<ui::DrawItem> items_;
    std::vector<Fog> fogs_;     // per item
    std::vector<bool> overlay_; // per item: folded into the fogs, or hidden by the occluder
    std::optional<Rect> occluder_;
    std::optional<Rect> opaqueInside(const ui::DrawItem& item);
};

} // namespace lw::engine::sdl
