/*
 * Gathers quads and fans into shared vertex and index lists between begin() and end(), then draws
 * them in one upload. Each shape is appended to the last batch when texture, clip, fog and
 * blending agree, or else opens a new one, so the order of drawing is kept. The clip and fog are
 * current state, copied into a batch when it starts. end() picks a program for each batch, changes
 * GL state only where needed, and keeps a copy of the lists for sameAsDrawn(). fogOver() draws at
 * once and leaves the lists alone, but shares the stream buffer.
 */
#include "engine/sdl/painter.h"

#include <algorithm>
#include <cmath>

namespace lw::engine::sdl {

namespace {
// Non-finite values become 0, as rounding them has no defined result. Otherwise it rounds to the
// nearest step: 0.5 gives 127.5, hence 128.
std::uint8_t byte(float v) { return std::uint8_t(std::lround(clamp01(std::isfinite(v) ? v : 0) * 255)); }

// Maps pixels to GL's -1 to 1 range: on a screen 200 wide, x = 50 becomes 50 / 200 * 2 - 1 = -0.5.
// Y needs no flip because both run upwards.
const char* vertexSource = R"(
in vec2 aPos; in vec2 aUv; in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor;
void main() {
    vUv = aUv; vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Four programs: with or without a texture, with or without fog. The fogless ones are as plain as they can
// be, which the software renderer shades at a fraction of the cost (no discard: nothing is depth tested, and
// a transparent pixel blends to nothing).
const char* fragmentSource = R"(
in vec2 vUv; in vec4 vColor;
#ifdef TEXTURED
uniform sampler2D uTex;
#endif
#ifdef FOG
uniform vec4 uFog; // keep, then the colour added
#endif
void main() {
#ifdef TEXTURED
    vec4 c = texture(uTex, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
#ifdef FOG
    outColor = vec4(c.rgb * uFog.x + uFog.yzw, c.a);
#else
    outColor = c;
#endif
}
)";
// The world's picture scaled up to the screen when no fog lies over it: a bare copy. Its texture is read at
// full precision: at the default low precision every pixel read is converted, and the software renderer cannot
// copy the picture by its fast way. (Every shader reading so made the driver's first compiling, with no shader
// cache, 20 ms slower, for no measurable gain in a frame.)
const char* copySource = R"(
in vec2 vUv;
uniform highp sampler2D uTex;
void main() { outColor = texture(uTex, vUv); }
)";
} // namespace

Painter::Painter(const Gl& gl) : gl_(gl) {
    // Put in front of the fragment sources only; they write outColor without declaring it, and the
    // vertex source has no use for it.
    const std::string out = "out vec4 outColor;\n";
    // The order must match the layout given to stream_ below. Fixed locations let one vertex array
    // serve all the programs.
    const std::vector<std::string> attributes{"aPos", "aUv", "aColor"};
    for (bool textured : {false, true})
        for (bool fogged : {false, true}) {
            std::string defines = std::string(textured ? "#define TEXTURED 1\n" : "") + (fogged ? "#define FOG 1\n" : "");
            Shading& s = shading_[textured][fogged];
            s.program = Program(gl, vertexSource, defines + out + fragmentSource, attributes);
            s.fog = fogged ? s.program.uniform("uFog") : -1;
            // A later failure overwrites an earlier message, and any one of them makes ok() false.
            if (!s.program.id()) error_ = s.program.error();
        }
    copy_ = Program(gl, vertexSource, out + copySource, attributes);
    if (!copy_.id()) error_ = copy_.error();
    // The colour bytes are normalized, so 255 reaches the shader as 1.0.
    stream_ = StreamBuffer(gl, {{2, GL_FLOAT, false}, {2, GL_FLOAT, false}, {4, GL_UNSIGNED_BYTE, true}}, sizeof(Vertex));
}

// Drops whatever was gathered and resets clip and fog, but leaves the drawn copy for
// sameAsDrawn(). The size is kept at 1 or more because the shader and cover() divide by it.
void Painter::begin(int width, int height, GLuint white) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    white_ = white;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipped_ = false;
    fog_ = {};
    drawCalls_ = 0;
}

// Compares with the last batch only; joining an older one would draw a shape beneath things given
// before it. When neither is clipped, the leftover clip_ values don't count.
void Painter::startBatch(GLuint texture, bool opaque, bool copy) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        bool sameClip = b.clipped == clipped_ && (!clipped_ || std::equal(clip_, clip_ + 4, b.clipRect));
        if (b.texture == texture && sameClip && b.fog == fog_ && b.opaque == opaque && b.copy == copy) return;
    }
    // The count starts at 0 and callers add to it as they push indices, so a batch's indices are
    // one unbroken run from first.
    Batch b{texture, std::uint32_t(indices_.size()), 0, clipped_, {clip_[0], clip_[1], clip_[2], clip_[3]}, fog_, opaque, copy};
    batches_.push_back(b);
}

void Painter::cover(GLuint texture, const std::optional<Rect>& hole) {
    startBatch(texture, true, true);
    float w = float(width_), h = float(height_);
    auto part = [&](float x0, float y0, float x1, float y1) {
        // Drops empty strips, such as those beside a hole that touches the screen's edge. If all
        // are dropped, the batch stays at count 0 and end() skips it.
        if (!(x1 > x0) || !(y1 > y0)) return;
        auto base = std::uint32_t(vertices_.size());
        vertices_.push_back({x0, y0, x0 / w, y0 / h, 255, 255, 255, 255});
        vertices_.push_back({x1, y0, x1 / w, y0 / h, 255, 255, 255, 255});
        vertices_.push_back({x1, y1, x1 / w, y1 / h, 255, 255, 255, 255});
        vertices_.push_back({x0, y1, x0 / w, y1 / h, 255, 255, 255, 255});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
        batches_.back().count += 6;
    };
    if (!hole) {
        part(0, 0, w, h);
        return;
    }
    // The far edges are clamped from the near ones, so a hole partly off screen or of negative
    // size never gives reversed edges.
    float x0 = std::clamp(hole->x, 0.0f, w), x1 = std::clamp(hole->x + hole->width, x0, w);
    float y0 = std::clamp(hole->y, 0.0f, h), y1 = std::clamp(hole->y + hole->height, y0, h);
    // Strips below and above at full width, then left and right of the hole. On a 100 x 50 screen,
    // a hole at (20, 10) of 30 x 20 leaves y 0 to 10, y 30 to 50, and between them x 0 to 20 and x
    // 50 to 100. They don't overlap, so no pixel is drawn twice.
    part(0, 0, w, y0);
    part(0, y1, w, h);
    part(0, y0, x0, y1);
    part(x1, y0, w, y1);
}

void Painter::rect(GLuint texture, float x, float y, float w, float h, UvRect uv, Color color, const Inside& inside) {
    // Written as !(w > 0) so that NaN sizes are refused too.
    if (!(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y) || color.a <= 0) return;
    // Opacity is judged on the byte that will be stored: an alpha of 0.999 rounds to 255 and
    // counts as opaque.
    bool opaque = inside.opaque && byte(color.a) == 255;
    // Untinted flat art: each pixel comes out as the art's colour, which the plain shading gives without
    // reading the texture.
    if (opaque && inside.flat && byte(color.r) == 255 && byte(color.g) == 255 && byte(color.b) == 255) {
        // Using the white texture also lets the rectangle join a neighbouring batch of plain
        // fills.
        texture = white_;
        color = *inside.flat;
    }
    startBatch(texture, opaque);
    auto base = std::uint32_t(vertices_.size());
    auto r = byte(color.r), g = byte(color.g), b = byte(color.b), a = byte(color.a);
    // The bottom corners come first and take v1, since v0 belongs to the top of the art while y
    // grows upwards.
    vertices_.push_back({x, y, uv.u0, uv.v1, r, g, b, a});
    vertices_.push_back({x + w, y, uv.u1, uv.v1, r, g, b, a});
    vertices_.push_back({x + w, y + h, uv.u1, uv.v0, r, g, b, a});
    vertices_.push_back({x, y + h, uv.u0, uv.v0, r, g, b, a});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().count += 6;
}

void Painter::sliced(GLuint texture, float x, float y, float w, float h, UvRect uv, const int border[4],
                     float borderScale, int texWidth, int texHeight, Color color, const Inside& middle) {
    float du = texWidth > 0 ? 1.0f / float(texWidth) : 0, dv = texHeight > 0 ? 1.0f / float(texHeight) : 0;
    float l = float(border[0]) * borderScale, t = float(border[1]) * borderScale;
    float r = float(border[2]) * borderScale, b = float(border[3]) * borderScale;
    // Borders wider than the rectangle shrink together.
    if (l + r > w && l + r > 0) {
        // With borders of 8 and 8 in a width of 10, k = 10 / 16 = 0.625 and each becomes 5. The
        // middle column is then 0 wide and rect() drops it. Only the screen size shrinks; the
        // texture cuts below still use the full border.
        float k = w / (l + r);
        l *= k, r *= k;
    }
    if (t + b > h && t + b > 0) {
        float k = h / (t + b);
        t *= k, b *= k;
    }
    float xs[4] = {x, x + l, x + w - r, x + w};
    float ys[4] = {y + h, y + h - t, y + b, y}; // top to bottom
    float us[4] = {uv.u0, uv.u0 + float(border[0]) * du, uv.u1 - float(border[2]) * du, uv.u1};
    float vs[4] = {uv.v0, uv.v0 + float(border[1]) * dv, uv.v1 - float(border[3]) * dv, uv.v1};
    // Cells share their edge values from xs and ys, so neighbours meet without gaps. What is known
    // of the art holds for the middle cell only; the others get an empty Inside and are blended.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            rect(texture, xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1],
                 {us[col], vs[row], us[col + 1], vs[row + 1]}, color, row == 1 && col == 1 ? middle : Inside{});
}

void Painter::fan(GLuint texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color) {
    // A mismatch between points and uvs draws nothing, as each point takes the uv of the same
    // index.
    if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0) return;
    startBatch(texture);
    auto base = std::uint32_t(vertices_.size());
    auto r = byte(color.r), g = byte(color.g), b = byte(color.b), a = byte(color.a);
    for (std::size_t i = 0; i < points.size(); ++i) vertices_.push_back({points[i].x, points[i].y, uvs[i].x, uvs[i].y, r, g, b, a});
    // Each triangle joins the first point to two neighbours: 5 points give (0,1,2), (0,2,3) and
    // (0,3,4). The shape must therefore be convex, or at least wholly visible from its first
    // point.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
        batches_.back().count += 3;
    }
}

// Affects only shapes given afterwards. glScissor takes whole pixels and rejects negative sizes,
// so those become 0, which lets nothing through.
void Painter::clip(float x, float y, float w, float h) {
    clipped_ = true;
    clip_[0] = int(std::floor(x));
    clip_[1] = int(std::floor(y));
    clip_[2] = std::max(0, int(std::ceil(w)));
    clip_[3] = std::max(0, int(std::ceil(h)));
}

void Painter::unclip() { clipped_ = false; }

void Painter::fogOver(int width, int height, const Fog& fog) {
    // An empty fog would leave every pixel as it is, so the pass is saved.
    if (!ok() || fog == Fog{} || width <= 0 || height <= 0) return;
    // A fog is a colour laid over with some opacity: what it keeps is 1 - opacity, what it adds that colour
    // times the opacity (never more than the opacity, also for fogs over fogs).
    float opacity = clamp01(1 - fog.keep);
    // Blending multiplies the colour by the opacity again, so it is divided out here. With keep
    // 0.5 and add 0.1, the opacity is 0.5 and the colour 0.2, stored as 51. At zero opacity the
    // division is avoided.
    auto part = [&](float add) { return byte(opacity > 0 ? add / opacity : 0); };
    std::uint8_t r = part(fog.add.r), g = part(fog.add.g), b = part(fog.add.b), a = byte(opacity);
    float w = float(width), h = float(height);
    const Vertex quad[4] = {
        {0, 0, 0, 0, r, g, b, a}, {w, 0, 0, 0, r, g, b, a}, {w, h, 0, 0, r, g, b, a}, {0, h, 0, 0, r, g, b, a}};
    const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const Program& plain = shading_[0][0].program;
    plain.use();
    gl_.Uniform2f(plain.uniform("uScreen"), w, h);
    gl_.Viewport(0, 0, width, height);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
    // Colour is mixed by source alpha, while alpha adds up as coverage: over an opaque pixel, a +
    // 1 * (1 - a) stays 1.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    stream_.upload(quad, sizeof quad, order, 6);
    gl_.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
}

// Goes through begin() and end(), so it must not be called while a frame is being gathered. The
// half-transparent shapes take the blended path and the full ones the unblended path, first
// without fog and then with it.
void Painter::warmUp(std::span<const GLuint> textures, GLuint white) {
    begin(8, 8, white);
    for (GLuint texture : textures) {
        // The previous texture's round ended with a fog set.
        setFog({});
        cover(texture);
        rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 0.5f});
        fill(0, 0, 4, 4, {1, 1, 1, 0.5f});
        rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 1}, Inside{true, {}});
        fill(0, 0, 4, 4, {1, 1, 1, 1});
        setFog({0.5f, {0.1f, 0.1f, 0.1f, 0}});
        cover(texture);
        rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 0.5f});
        fill(0, 0, 4, 4, {1, 1, 1, 0.5f});
        rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 1}, Inside{true, {}});
        fill(0, 0, 4, 4, {1, 1, 1, 1});
        clip(0, 0, 2, 2);
        rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 0.5f});
        unclip();
    }
    setFog({});
    end();
}

// Batches are compared by texture id, fog, clip and flags, with no look at the texture's contents.
// Vertices come last, after the shorter lists have had their chance to differ.
bool Painter::sameAsDrawn() const {
    return width_ == drawnWidth_ && height_ == drawnHeight_ && batches_ == drawnBatches_ && indices_ == drawnIndices_ &&
           vertices_ == drawnVertices_;
}

void Painter::end() {
    // Copied before the early return, so an empty frame also counts as the last one drawn.
    drawnVertices_ = vertices_, drawnIndices_ = indices_, drawnBatches_ = batches_;
    drawnWidth_ = width_, drawnHeight_ = height_;
    if (indices_.empty() || !ok()) return;
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Program* programs[] = {&shading_[0][0].program, &shading_[0][1].program, &shading_[1][0].program,
                                 &shading_[1][1].program, &copy_};
    for (const Program* p : programs) {
        // Uniforms belong to a program, so the screen size is set in each. Those without uTex give
        // location -1, which GL ignores.
        p->use();
        gl_.Uniform2f(p->uniform("uScreen"), float(width_), float(height_));
        gl_.Uniform1i(p->uniform("uTex"), 0);
    }
    gl_.ActiveTexture(GL_TEXTURE0);
    stream_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(), indices_.size());
    // These mirror GL's own switches and assume both are off on entry, as end() and fogOver()
    // leave them.
    bool scissor = false, blend = false;
    const Program* current = nullptr;
    for (const Batch& b : batches_) {
        if (!b.count) continue;
        if (b.clipped != scissor) {
            scissor = b.clipped;
            if (scissor) gl_.Enable(GL_SCISSOR_TEST);
            else gl_.Disable(GL_SCISSOR_TEST);
        }
        if (scissor) gl_.Scissor(b.clipRect[0], b.clipRect[1], b.clipRect[2], b.clipRect[3]);
        // Blending is wanted exactly when the batch isn't opaque, so equal values mean the switch
        // is in the wrong position.
        if (blend == b.opaque) {
            blend = !b.opaque;
            if (blend) gl_.Enable(GL_BLEND);
            else gl_.Disable(GL_BLEND);
        }
        bool fogged = b.fog != Fog{};
        // The white texture selects the untextured shading, where sampling it would change
        // nothing.
        const Shading& s = shading_[b.texture != white_][fogged];
        // A fogged cover takes the textured fog program instead, because the bare copy has no fog
        // uniform.
        const Program* p = b.copy && !fogged ? &copy_ : &s.program;
        if (p != current) {
            p->use();
            current = p;
        }
        // Set for every fogged batch, since two in a row can share a program but differ in fog.
        if (p == &s.program && fogged) gl_.Uniform4f(s.fog, b.fog.keep, b.fog.add.r, b.fog.add.g, b.fog.add.b);
        gl_.BindTexture(GL_TEXTURE_2D, b.texture);
        gl_.DrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(std::uintptr_t(b.first) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    // Leaves both switches off, as the next end() expects.
    if (scissor) gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
}

} // namespace lw::engine::sdl
