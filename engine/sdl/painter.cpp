#include "engine/sdl/painter.h"

#include <algorithm>
#include <cmath>

namespace lw::engine::sdl {

namespace {
std::uint8_t byte(float v) { return std::uint8_t(std::lround(clamp01(std::isfinite(v) ? v : 0) * 255)); }

const char* vertexSource = R"(
in vec2 aPos; in vec2 aUv; in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor;
void main() {
    vUv = aUv; vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* fragmentSource = R"(
in vec2 vUv; in vec4 vColor;
uniform vec4 uFog; // keep, then the colour added
#ifdef PLAIN
void main() {
    vec4 c = vColor;
#else
uniform sampler2D uTex;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
#endif
    if (c.a < 0.004) discard;
    outColor = vec4(c.rgb * uFog.x + uFog.yzw, c.a);
}
)";
} // namespace

Painter::Painter(const Gl& gl) : gl_(gl) {
    const std::string out = "out vec4 outColor;\n";
    program_ = Program(gl, vertexSource, out + fragmentSource, {"aPos", "aUv", "aColor"});
    plain_ = Program(gl, vertexSource, "#define PLAIN 1\n" + out + fragmentSource, {"aPos", "aUv", "aColor"});
    if (!plain_.id()) program_ = Program{};
    texturedFog_ = program_.uniform("uFog");
    plainFog_ = plain_.uniform("uFog");
    stream_ = StreamBuffer(gl, {{2, GL_FLOAT, false}, {2, GL_FLOAT, false}, {4, GL_UNSIGNED_BYTE, true}}, sizeof(Vertex));
}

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

void Painter::startBatch(GLuint texture, bool opaque) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        bool sameClip = b.clipped == clipped_ && (!clipped_ || std::equal(clip_, clip_ + 4, b.clipRect));
        if (b.texture == texture && sameClip && b.fog == fog_ && b.opaque == opaque) return;
    }
    Batch b{texture, std::uint32_t(indices_.size()), 0, clipped_, {clip_[0], clip_[1], clip_[2], clip_[3]}, fog_, opaque};
    batches_.push_back(b);
}

void Painter::cover(GLuint texture) {
    startBatch(texture, true);
    auto base = std::uint32_t(vertices_.size());
    float w = float(width_), h = float(height_);
    vertices_.push_back({0, 0, 0, 0, 255, 255, 255, 255});
    vertices_.push_back({w, 0, 1, 0, 255, 255, 255, 255});
    vertices_.push_back({w, h, 1, 1, 255, 255, 255, 255});
    vertices_.push_back({0, h, 0, 1, 255, 255, 255, 255});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().count += 6;
}

void Painter::rect(GLuint texture, float x, float y, float w, float h, UvRect uv, Color color) {
    if (!(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y) || color.a <= 0) return;
    startBatch(texture);
    auto base = std::uint32_t(vertices_.size());
    auto r = byte(color.r), g = byte(color.g), b = byte(color.b), a = byte(color.a);
    vertices_.push_back({x, y, uv.u0, uv.v1, r, g, b, a});
    vertices_.push_back({x + w, y, uv.u1, uv.v1, r, g, b, a});
    vertices_.push_back({x + w, y + h, uv.u1, uv.v0, r, g, b, a});
    vertices_.push_back({x, y + h, uv.u0, uv.v0, r, g, b, a});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().count += 6;
}

void Painter::sliced(GLuint texture, float x, float y, float w, float h, UvRect uv, const int border[4],
                     float borderScale, int texWidth, int texHeight, Color color) {
    float du = texWidth > 0 ? 1.0f / float(texWidth) : 0, dv = texHeight > 0 ? 1.0f / float(texHeight) : 0;
    float l = float(border[0]) * borderScale, t = float(border[1]) * borderScale;
    float r = float(border[2]) * borderScale, b = float(border[3]) * borderScale;
    // Borders wider than the rectangle shrink together.
    if (l + r > w && l + r > 0) {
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
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            rect(texture, xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1],
                 {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
}

void Painter::fan(GLuint texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color) {
    if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0) return;
    startBatch(texture);
    auto base = std::uint32_t(vertices_.size());
    auto r = byte(color.r), g = byte(color.g), b = byte(color.b), a = byte(color.a);
    for (std::size_t i = 0; i < points.size(); ++i) vertices_.push_back({points[i].x, points[i].y, uvs[i].x, uvs[i].y, r, g, b, a});
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
        batches_.back().count += 3;
    }
}

void Painter::clip(float x, float y, float w, float h) {
    clipped_ = true;
    clip_[0] = int(std::floor(x));
    clip_[1] = int(std::floor(y));
    clip_[2] = std::max(0, int(std::ceil(w)));
    clip_[3] = std::max(0, int(std::ceil(h)));
}

void Painter::unclip() { clipped_ = false; }

void Painter::warmUp(GLuint texture, GLuint white) {
    begin(8, 8, white);
    cover(texture);
    rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 0.5f});
    fill(0, 0, 4, 4, {1, 1, 1, 0.5f});
    setFog({0.5f, {0.1f, 0.1f, 0.1f, 0}});
    rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 0.5f});
    clip(0, 0, 2, 2);
    rect(texture, 0, 0, 4, 4, {}, {1, 1, 1, 0.5f});
    unclip();
    end();
}

void Painter::end() {
    if (indices_.empty() || !program_.id()) return;
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Program* p : {&program_, &plain_}) {
        p->use();
        gl_.Uniform2f(p->uniform("uScreen"), float(width_), float(height_));
        gl_.Uniform1i(p->uniform("uTex"), 0);
    }
    gl_.ActiveTexture(GL_TEXTURE0);
    stream_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(), indices_.size());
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
        if (blend == b.opaque) {
            blend = !b.opaque;
            if (blend) gl_.Enable(GL_BLEND);
            else gl_.Disable(GL_BLEND);
        }
        const Program* p = b.texture == white_ ? &plain_ : &program_;
        if (p != current) {
            p->use();
            current = p;
        }
        gl_.Uniform4f(p == &plain_ ? plainFog_ : texturedFog_, b.fog.keep, b.fog.add.r, b.fog.add.g, b.fog.add.b);
        gl_.BindTexture(GL_TEXTURE_2D, b.texture);
        gl_.DrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(std::uintptr_t(b.first) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    if (scissor) gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
}

} // namespace lw::engine::sdl
