#pragma once
// Flat drawing in screen pixels (origin bottom left, y up), batched by texture: the UI, the text, the touch
// controls and the debugging overlay. Everything is blended over what is already drawn, but for what is known
// to be opaque (the world's cover, art without see-through pixels in full colour): blending such a pixel
// changes nothing, and leaving it out saves software rendering a read of every pixel underneath.
#include "engine/sdl/gpu.h"
#include "platform/math.h"
#include "platform/ui.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lw::engine::sdl {

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // texture coordinates of the top left and bottom right
};

// What is known of the art inside a rectangle (of a 9-sliced frame, of its middle cell).
struct Inside {
    bool opaque = false;      // every pixel is opaque
    std::optional<Color> flat; // and all of this one colour: drawn untinted, it is a plain fill
};

// What a screen-wide plain overlay drawn later (a fade, a dimmed background) does to what lies under it:
// each colour becomes colour x keep + add. Folding it into what is drawn saves a pass over the whole
// screen, which software rendering feels.
struct Fog {
    float keep = 1;
    Color add{0, 0, 0, 0}; // rgb only
    // This fog, then another on top of it.
    Fog then(const Fog& over) const {
        return {keep * over.keep, {add.r * over.keep + over.add.r, add.g * over.keep + over.add.g, add.b * over.keep + over.add.b, 0}};
    }
    static Fog overlay(Color c) {
        float a = clamp01(c.a);
        return {1 - a, {c.r * a, c.g * a, c.b * a, 0}};
    }
    bool hidesAll() const { return keep < 1.0f / 512; }
    friend bool operator==(const Fog&, const Fog&) = default;
};

class Painter {
public:
    explicit Painter(const Gl& gl);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Starts a frame of this many pixels; white is the texture of plain colour.
    void begin(int width, int height, GLuint white);
    // The fog of what is given from now on.
    void setFog(const Fog& fog) { fog_ = fog; }
    // A texture over the whole screen, not blended (the world, drawn at its own resolution), rows bottom up;
    // but for the hole, when there is one (an opaque panel drawn over it later).
    void cover(GLuint texture, const std::optional<Rect>& hole = std::nullopt);
    // A rectangle: x, y its bottom left corner, of art known to be so inside.
    void rect(GLuint texture, float x, float y, float w, float h, UvRect uv, Color color, const Inside& inside = {});
    void fill(float x, float y, float w, float h, Color color) { rect(white_, x, y, w, h, {}, color, Inside{true, {}}); }
    // A rectangle through 9-slice borders (texture pixels left, top, right, bottom) drawn at borderScale screen
    // pixels per texture pixel, of a frame whose texture is texWidth x texHeight pixels, its middle cell known
    // to be so inside.
    void sliced(GLuint texture, float x, float y, float w, float h, UvRect uv, const int border[4], float borderScale,
                int texWidth, int texHeight, Color color, const Inside& middle = {});
    // A triangle fan around the first point; uvs one per point.
    void fan(GLuint texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color);
    // Only what falls inside this rectangle is drawn until the next clip() or unclip().
    void clip(float x, float y, float w, float h);
    void unclip();
    // Whether what was given since begin() is what the last end() drew, to the pixel.
    bool sameAsDrawn() const;
    // Draws everything given since begin().
    void end();
    // Lays the fog over the whole of the bound framebuffer of this many pixels now, blended as the overlay
    // it stands for (apart from what begin() ... end() gather). The world's fog goes so into the world's own
    // picture, a ninth of the window's pixels, and the picture is then stretched over the window as a bare copy.
    void fogOver(int width, int height, const Fog& fog);
    // Draws a few pixels of each kind (textured, plain, covering, clipped), with each of these textures, into
    // the bound framebuffer so the driver prepares them before play.
    void warmUp(std::span<const GLuint> textures, GLuint white);
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        friend bool operator==(const Vertex&, const Vertex&) = default;
    };
    struct Batch {
        GLuint texture;
        std::uint32_t first, count;
        bool clipped;
        int clipRect[4];
        Fog fog;
        bool opaque; // drawn without blending
        bool copy;   // the world's cover: a bare copy of the texture unless fogged
        friend bool operator==(const Batch&, const Batch&) = default;
    };
    void startBatch(GLuint texture, bool opaque = false, bool copy = false);
    const Gl& gl_;
    struct Shading {
        Program program;
        GLint fog = -1; // its uniform, when fogged
    };
    Shading shading_[2][2]; // [textured][fogged]
    Program copy_;          // the unfogged cover
    std::string error_;
    StreamBuffer stream_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    int width_ = 1, height_ = 1;
    // What the last end() drew.
    std::vector<Vertex> drawnVertices_;
    std::vector<std::uint32_t> drawnIndices_;
    std::vector<Batch> drawnBatches_;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    GLuint white_ = 0;
    bool clipped_ = false;
    int clip_[4]{};
    Fog fog_;
    int drawCalls_ = 0;
};

} // namespace lw::engine::sdl
