/*
 * Turns a scene into textured triangles on the CPU and draws them with OpenGL, opaque batches
 * first and blended ones after. prepare() works out which ground the light map covers, collects
 * the lights that reach it, then fills the shared vertex and index lists and the two batch lists.
 * draw() records that state in drawn_, renders the light map and replays the batches into the
 * framebuffer bound by the caller. Geometry goes through quad(), which appends to whichever batch
 * list current_ points at, so current_ has to be set before anything is emitted. warmUp() fills
 * the same lists with its own quads, so prepare() must run again before the next draw().
 */
#include "engine/sdl/world_renderer.h"

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/world.h"
#include "platform/line.h"
#include "platform/outline.h"
#include "platform/physics.h"
#include "platform/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lw::engine::sdl {

namespace {

constexpr int lightMapSize = 256;
constexpr float lightMapReach = 70; // metres from the camera the light map may cover at most

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A vector too short to normalise becomes zero instead of dividing by almost nothing. Callers lean
// on this: a zero side collapses a line segment, and a zero normal gets half the sun in the
// shader.
Vec3 unit(Vec3 v) {
    float l = v.length();
    return l > 1e-12f ? v / l : Vec3{};
}
// Non-finite input counts as 0, because rounding NaN to an integer has no defined result. A half
// maps to 128: 0.5 * 255 = 127.5, which lround rounds away from zero.
std::uint8_t byte(float v) { return std::uint8_t(std::lround(clamp01(std::isfinite(v) ? v : 0) * 255)); }
// Scaled by 127 on both sides, so -1 becomes -127 and the signed byte's -128 does not occur.
std::int8_t snorm(float v) { return std::int8_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 127)); }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Keeps the fraction above the next lower whole number: 1.25 gives 0.25 and -0.25 gives 0.75. On a
// repeating texture a whole-number shift is invisible, so a steadily growing offset loses nothing
// here and keeps its precision in the shader.
float wrap01(float v) { return std::isfinite(v) ? v - std::floor(v) : 0; }

// Images of the light sheet and fiery particles shine: drawn unlit and added to what lies behind.
bool shines(std::string_view sprite) {
    // Matches anywhere in the name, folder part included, so "glow/lantern_glow" shines and so
    // would "campfire".
    for (std::string_view w : {"glow", "spark", "ember", "fire"})
        if (sprite.find(w) != std::string_view::npos) return true;
    return false;
}

// The fourth normal byte carries the Mode; multiplying by 127 and rounding recovers it as 0 for
// lit, 1 for unlit and 2 for silhouette. Lit vertices take ambient plus sun and a light map factor
// of 2, which undoes the half strength the map is stored at. The other modes take plain white and
// a factor of 0. A normal of zero length gets half the sun, since it has no direction to test.
const char* litVertex = R"(
in vec3 aPos; in vec2 aUv; in vec4 aColor; in vec4 aNormal;
uniform mat4 uViewProj;
uniform vec4 uLightRect;
uniform vec3 uAmbient, uSunDir, uSunColor;
out vec4 vUvLight;  // texture coordinates, light map coordinates
out vec4 vColor;
out vec4 vBaseLit;  // ambient and sun, and 1 where the light map adds
#ifdef BLENDED
out float vSil;
#endif
void main() {
    float mode = floor(aNormal.w * 127.0 + 0.5);
    vUvLight = vec4(aUv, (aPos.xz - uLightRect.xy) * uLightRect.zw);
    vColor = aColor;
    vec3 n = aNormal.xyz;
    float nl = dot(n, n) > 0.01 ? max(dot(normalize(n), uSunDir), 0.0) : 0.5;
    vBaseLit = mode < 0.5 ? vec4(uAmbient + uSunColor * nl, 2.0) : vec4(1.0, 1.0, 1.0, 0.0);
#ifdef BLENDED
    vSil = mode > 1.5 ? 1.0 : 0.0;
#endif
    // The upright view: a point is drawn as far left or right as the ground under it, so what stands upright
    // (walls, trunks, sprites) stays upright on the screen however wide the view (see engine/render.h).
    vec4 clip = uViewProj * vec4(aPos, 1.0);
    vec4 foot = uViewProj * vec4(aPos.x, 0.0, aPos.z, 1.0);
    if (foot.w > 0.001 && clip.w > 0.001) clip.x = foot.x / foot.w * clip.w;
    gl_Position = clip;
}
)";

// In the blended variant a silhouette swaps the texture's colour for white but keeps its alpha, so
// the vertex colour alone tints the sprite's shape. The 0.004 limit drops fragments whose alpha is
// at most one step of 255 (about 0.0039).
const char* litFragment = R"(
in vec4 vUvLight; in vec4 vColor; in vec4 vBaseLit;
#ifdef BLENDED
in float vSil;
#endif
uniform sampler2D uTex;
uniform sampler2D uLight;
out vec4 outColor;
void main() {
    vec4 t = texture(uTex, vUvLight.xy);
    // The light map's border texels stay dark, so outside it nothing is added.
    vec3 light = vBaseLit.rgb + vBaseLit.a * texture(uLight, vUvLight.zw).rgb;
#ifdef BLENDED
    vec4 c = vec4(mix(t.rgb, vec3(1.0), vSil), t.a) * vColor;
    if (c.a < 0.004) discard;
    outColor = vec4(c.rgb * light, c.a);
#else
    // Opaque surfaces never discard, so hidden pixels are rejected by depth before they are shaded.
    outColor = vec4(t.rgb * vColor.rgb * light, 1.0);
#endif
}
)";

// The light map: each light a quad on the ground, its falloff summed additively (stored at half strength).
const char* lightVertex = R"(
in vec2 aPos; in vec4 aLight; in vec3 aColor;
uniform vec4 uLightRect;
out vec2 vPos; out vec4 vLight; out vec3 vColor;
void main() {
    vPos = aPos; vLight = aLight; vColor = aColor;
    vec2 uv = (aPos - uLightRect.xy) * uLightRect.zw;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vLight holds the light's x and z, its height and its range. The height joins the squared
// distance, so a raised light is weaker straight below and reaches zero exactly where its quad's
// reach ends. With range 10, height 0 and a point 5 away, f = 1 - 25/100 = 0.75 and the map stores
// 0.28 of the colour, which the lit shader doubles to 0.56.
const char* lightFragment = R"(
in vec2 vPos; in vec4 vLight; in vec3 vColor;
out vec4 outColor;
void main() {
    vec2 d = vPos - vLight.xy;
    float dist2 = dot(d, d) + vLight.z * vLight.z;
    float f = clamp(1.0 - dist2 / (vLight.w * vLight.w), 0.0, 1.0);
    outColor = vec4(vColor * (f * f * 0.5), 1.0);
}
)";

} // namespace

// Gathers the matrices and the camera's axes that the rest of the renderer works from. The axes
// are kept beside the matrices because billboards, depth sorting and the light map rectangle need
// them in world space.
View viewOf(engine::Render& render, float aspect) {
    View v;
    Axes axes;
    if (Camera* cam = render.mainCamera()) {
        axes = cam->object().worldMatrix().axes();
        v.projection = projectionMatrix(*cam, aspect);
        v.clear = cam->clearColor;
        v.fromCamera = true;
    } else {
        // A scene without a camera: look down at the origin from the south, 45 degrees up.
        axes.origin = {0, 12, -12};
        axes.forward = unit({0, -1, 1});
        axes.right = {1, 0, 0};
        // The operand order matters: forward (0, -0.71, 0.71) crossed with right (1, 0, 0) gives
        // (0, 0.71, 0.71), while the reverse would point down and flip the picture.
        axes.up = cross(axes.forward, axes.right);
        Camera standIn; // only its default numbers are read
        v.projection = projectionMatrix(standIn, aspect);
        v.clear = {0.02f, 0.02f, 0.04f, 1};
    }
    v.view = viewMatrix(axes);
    // The view is applied first and the projection second, as the matrices multiply column
    // vectors.
    v.viewProjection = v.projection * v.view;
    v.eye = axes.origin;
    v.forward = axes.forward;
    v.right = axes.right;
    v.up = axes.up;
    return v;
}

// Builds the GPU objects in order and stops at the first program that fails, leaving its message
// in error_. ok_ is set at the end, and prepare(), draw() and warmUp() do their work only when it
// holds.
WorldRenderer::WorldRenderer(const Gl& gl, Textures& textures) : gl_(gl), textures_(textures) {
    lit_ = Program(gl, litVertex, litFragment, {"aPos", "aUv", "aColor", "aNormal"});
    // The same sources are compiled twice. The define adds discard and the silhouette to the
    // blended program and leaves them out of the opaque one, where a discard would hinder early
    // depth rejection.
    const std::string blended = "#define BLENDED 1\n";
    blended_ = Program(gl, blended + litVertex, blended + litFragment, {"aPos", "aUv", "aColor", "aNormal"});
    light_ = Program(gl, lightVertex, lightFragment, {"aPos", "aLight", "aColor"});
    for (const Program* p : {&lit_, &blended_, &light_})
        if (!p->id()) {
            error_ = p->error();
            return;
        }
    // This layout has to follow the order of the fields in Vertex and of the attribute names
    // above: position, texture coordinates, colour, then normal with the mode. The last two are
    // normalised bytes, so the shader sees 0..1 and -1..1.
    stream_ = StreamBuffer(gl,
                           {{3, GL_FLOAT, false}, {2, GL_FLOAT, false}, {4, GL_UNSIGNED_BYTE, true}, {4, GL_BYTE, true}},
                           sizeof(Vertex));
    // Corner on the ground, then light x, z, height and range, then colour, in the order
    // lightVertex reads them.
    lightStream_ = StreamBuffer(gl, {{2, GL_FLOAT, false}, {4, GL_FLOAT, false}, {3, GL_FLOAT, false}}, sizeof(LightVertex));
    // Sampled without smoothing: a little cheaper per pixel, and its steps vanish in the world's pixel look.
    lightMap_ = Target(gl, lightMapSize, lightMapSize, false, false);
    // The soft dot of a particle without an image.
    std::vector<unsigned char> dot(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixel centres are mapped to -1..1 about the middle: x = 0 gives -0.94 and x = 15
            // gives 0.94.
            float dx = (x + 0.5f) / 8 - 1, dy = (y + 0.5f) / 8 - 1;
            float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
            unsigned char* p = &dot[std::size_t(y * 16 + x) * 4];
            // White, so the particle's own colour tints the dot.
            p[0] = p[1] = p[2] = 255;
            // Smooths the linear falloff at both ends. Halfway out a = 0.5 stays 0.5, while the
            // slope becomes flat at the middle and at the rim, so no edge shows.
            p[3] = byte(a * a * (3 - 2 * a));
        }
    dot_ = OwnedTexture(gl, 16, 16, dot.data(), true, false);
    ok_ = lightMap_.ok();
    if (!ok_) error_ = "cannot make the light map target";
}

// ---- the light map

void WorldRenderer::gatherLights(World& world, const View& view) {
    Render& render = world.facility<Render>();
    // The ground the camera sees: where the rays through the screen's corners meet y = 0.
    float tanX = view.projection[0] != 0 ? 1 / view.projection[0] : 1;
    // In a perspective matrix these entries are the cotangents of the half angles, so their
    // inverses say how far the screen's edge lies to the side at one unit ahead. A zero entry
    // falls back to 1 rather than dividing by zero.
    float tanY = view.projection[5] != 0 ? 1 / view.projection[5] : 1;
    // The bounds start at the point under the eye, so the ground below the camera is covered as
    // well as the four corner hits.
    float x0 = view.eye.x, x1 = view.eye.x, z0 = view.eye.z, z1 = view.eye.z;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            Vec3 dir = unit(view.forward + view.right * (sx * tanX) + view.up * (sy * tanY));
            Vec3 hit;
            // Solves eye.y + t * dir.y = 0 for a ray that goes down. From a height of 12, dir.y =
            // -0.6 gives t = 20, while dir.y = -0.1 would give 120 and is cut to lightMapReach.
            // The small limit keeps nearly level rays out of the division.
            if (dir.y < -1e-3f && view.eye.y > 0) {
                float t = std::min(-view.eye.y / dir.y, lightMapReach);
                hit = view.eye + dir * t;
            } else {
                // A ray that is level or rises, or an eye at or below the ground, has no usable
                // hit, so the ray is flattened and followed for the full reach.
                Vec3 flat = unit({dir.x, 0, dir.z});
                hit = view.eye + flat * lightMapReach;
            }
            x0 = std::min(x0, hit.x); x1 = std::max(x1, hit.x);
            z0 = std::min(z0, hit.z); z1 = std::max(z1, hit.z);
        }
    constexpr float margin = 2;
    x0 -= margin; x1 += margin; z0 -= margin; z1 += margin;
    // At least one unit each way, so the inverses stored below stay finite.
    float w = std::max(x1 - x0, 1.0f), d = std::max(z1 - z0, 1.0f);
    // A view with non-finite numbers gets a 40 by 40 square around the origin instead of spreading
    // NaN into the shader.
    if (!std::isfinite(w) || !std::isfinite(d)) x0 = z0 = -20, w = d = 40;
    // Stored as corner and inverse size, so the shaders reach 0..1 coordinates with one
    // subtraction and one multiplication.
    lightRect_ = {x0, z0, 1 / w, 1 / d};

    std::vector<LightVertex>& verts = lightVertices_;
    std::vector<std::uint32_t>& idx = lightIndices_;
    // Clearing keeps the memory, so the lists stop allocating once they have grown to the scene's
    // size.
    verts.clear();
    idx.clear();
    stats_.lights = 0;
    for (Light* l : render.lights()) {
        // Directional lights have no place on the ground; findSun() deals with them.
        if (l->kind == LightKind::Directional) continue;
        float range = l->range, intensity = l->intensity;
        Vec3 p = l->object().position();
        // Written as !(x > 0) because NaN fails each comparison and is turned away along with zero
        // and negative values.
        if (!(range > 0) || !(intensity > 0) || !std::isfinite(range) || !std::isfinite(intensity) || !finite(p)) continue;
        // The absolute height makes a light below the ground count like one the same distance
        // above it. If the height reaches the range, no ground is lit.
        float h = std::fabs(p.y);
        if (h >= range) continue;
        // The light's sphere cuts the ground in a circle of this radius: range 5 at height 3
        // reaches 4.
        float reach = std::sqrt(range * range - h * h);
        // Compares the square around that circle with the rectangle, so a light standing outside
        // still counts if its edge reaches in.
        if (p.x + reach < x0 || p.x - reach > x0 + w || p.z + reach < z0 || p.z - reach > z0 + d) continue;
        Color c = l->color;
        float s = std::min(intensity, 8.0f);
        auto base = std::uint32_t(verts.size());
        // Each corner repeats the light's centre, height, range and colour, because the fragment
        // shader needs them unchanged across the quad.
        for (auto [cx, cz] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            verts.push_back({p.x + cx * reach, p.z + cz * reach, p.x, p.z, h, range, c.r * s, c.g * s, c.b * s});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
        ++stats_.lights;
    }
}

// Renders the listed lights into lightMap_ and leaves that target bound, so the caller must bind
// its own again.
void WorldRenderer::drawLightMap() {
    const std::vector<LightVertex>& verts = lightVertices_;
    const std::vector<std::uint32_t>& idx = lightIndices_;
    lightMap_.bind();
    gl_.Disable(GL_DEPTH_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    // The clear comes before the scissor is switched on, since the scissor limits clears too and
    // the border texels would keep old light.
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    // Returning after the clear matters: the lit shaders still sample the map and must find it
    // dark.
    if (idx.empty()) return;
    // Keep the border texels dark so the clamped edge does not smear light beyond the map.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(1, 1, lightMapSize - 2, lightMapSize - 2);
    gl_.Enable(GL_BLEND);
    // Overlapping lights add up, so their order does not change the sum apart from clamping and
    // rounding.
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
    light_.use();
    gl_.Uniform4f(light_.uniform("uLightRect"), lightRect_[0], lightRect_[1], lightRect_[2], lightRect_[3]);
    lightStream_.upload(verts.data(), verts.size() * sizeof(LightVertex), idx.data(), idx.size());
    gl_.DrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_SCISSOR_TEST);
}

// ---- building vertices

void WorldRenderer::begin(GLuint texture, Blend blend) {
    // A batch is a run of indices that share texture, blend mode and culling; a change in one of
    // them opens a new one. Only the last batch is considered, because joining an earlier one
    // would break the drawing order. Both batch lists index the same indices_, so geometry for the
    // other list must not come between two quads that share a batch, or its count would cover the
    // wrong indices.
    auto& batches = *current_;
    if (batches.empty() || batches.back().texture != texture || batches.back().blend != blend || batches.back().cull != solid_)
        batches.push_back({texture, blend, std::uint32_t(indices_.size()), 0, solid_});
}

// Corners run bottom left, bottom right, top right, top left. uv holds left, top, right and
// bottom, so t = 0 along the lower edge takes uv[3] and t = 1 takes uv[1].
void WorldRenderer::quad(const Vec3 c[4], const float uv[4], Color color, Vec3 n, Mode mode, GLuint texture, Blend blend) {
    begin(texture, blend);
    // The upright view bends the picture of a quad that rises off the ground (its two triangles no longer lie
    // in one plane on the screen), so such a quad is drawn as a grid of small ones, each close to flat.
    float low = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), high = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    int rows = 1, cols = 1;
    // Steps of about 0.4 in height and 1.5 along the ground, capped to bound the vertex count. A
    // wall 3 high and 6 long gets ceil(7.5) = 8 rows and 4 columns, which makes 45 vertices and
    // 192 indices.
    if (high - low > 0.25f) {
        auto span = [](Vec3 a, Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); };
        rows = std::clamp(int(std::ceil((high - low) / 0.4f)), 1, 16);
        cols = std::clamp(int(std::ceil(std::max(span(c[0], c[1]), span(c[3], c[2])) / 1.5f)), 1, 24);
    }
    // Taken before the vertices are added, so the grid's indices count from its own first vertex.
    auto base = std::uint32_t(vertices_.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            float s = float(i) / float(cols), t = float(j) / float(rows);
            // Blends along the lower and upper edges by s, then between the two by t; the four
            // outer points land exactly on the corners.
            Vec3 p = (c[0] * (1 - s) + c[1] * s) * (1 - t) + (c[3] * (1 - s) + c[2] * s) * t;
            float u = uv[0] + (uv[2] - uv[0]) * s, v = uv[3] + (uv[1] - uv[3]) * t;
            vertices_.push_back({p.x, p.y, p.z, u, v, byte(color.r), byte(color.g), byte(color.b), byte(color.a),
                                 snorm(n.x), snorm(n.y), snorm(n.z), std::int8_t(mode)});
        }
    // Vertices were written row by row with cols + 1 in each, so one row up is cols + 1 further
    // on.
    auto at = [&](int i, int j) { return base + std::uint32_t(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            std::uint32_t q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            // Faces are wound counter-clockwise seen from outside; a mirrored solid turns them round.
            if (mirrored_)
                for (int k : {0, 2, 1, 0, 3, 2}) indices_.push_back(q[k]);
            else
                for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(q[k]);
        }
    // Six indices a cell, added to the batch that begin() opened or continued above.
    current_->back().count += std::uint32_t(6 * rows * cols);
}

// A box of the given full size in the space of m, each face mapped 0..1 times uvScale plus uvOffset.
void WorldRenderer::box(const Mat4& m, Vec3 size, Color color, GLuint texture, Vec2 uvScale, Vec2 uvOffset,
                        Blend blend, Mode mode) {
    Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, a, b; // normal and the face's two in-plane axes
    };
    // For each face cross(b, a) equals n, which makes the corners run counter-clockwise seen from
    // outside. A face that breaks this would be culled from the front. The four upright faces use
    // +y as their second axis, so their textures stand the same way up.
    static constexpr Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // In quad()'s order this puts uvOffset.y on the lower edge and uvOffset.y + uvScale.y on the
    // upper one.
    float uv[4] = {uvOffset.x, uvOffset.y + uvScale.y, uvOffset.x + uvScale.x, uvOffset.y};
    for (const Face& f : faces) {
        auto scaled = [&](Vec3 v) { return Vec3{v.x * h.x, v.y * h.y, v.z * h.z}; };
        Vec3 center = scaled(f.n), ax = scaled(f.a), ay = scaled(f.b);
        Vec3 corners[4] = {m.point(center - ax - ay), m.point(center + ax - ay), m.point(center + ax + ay),
                           m.point(center - ax + ay)};
        quad(corners, uv, color, unit(m.direction(f.n)), mode, texture, blend);
    }
}

// Resolves colour, texture and mapping from the material, then builds the shape in world space. It
// runs directly for opaque meshes and through emit() for see-through ones, which is why the blend
// mode is handed in.
void WorldRenderer::emitMesh(const MeshRenderer& mr, Blend blend) {
    Mat4 m = mr.object().worldMatrix();
    Color color{1, 1, 1, 1};
    // The plain white texture leaves the material's colour unchanged, so untextured meshes use the
    // same shader and path.
    GLuint tex = textures_.white().id;
    Vec2 scale{1, 1}, offset{0, 0};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool wholeSheet = true;
    if (const Material* mat = mr.material) {
        color = mat->color;
        scale = mat->textureScale;
        offset = {wrap01(mat->textureOffset.x), wrap01(mat->textureOffset.y)};
        if (const SpriteRef* ref = textures_.texture(mat->texture)) {
            tex = ref->texture.id;
            u0 = ref->u0, v0 = ref->v0, u1 = ref->u1, v1 = ref->v1;
            wholeSheet = u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1;
        }
    }
    if (!wholeSheet) {
        // A frame of an atlas cannot repeat: it is stretched once over each face.
        scale = {u1 - u0, v1 - v0};
        // The material's own scale and offset are replaced here. A frame spanning u from 0.25 to
        // 0.5 gets scale 0.25 and offset 0.25, so the face stays inside it and does not show its
        // neighbours.
        offset = {u0, v0};
    }
    Vec3 s = mr.size;
    if (!finite(s)) return;
    // Solids show their outer faces only (the inside of a see-through wall is not drawn twice).
    float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) + m[8] * (m[1] * m[6] - m[5] * m[2]);
    // These two shapes ask begin() for culled batches; planes and quads can be seen from both
    // sides.
    solid_ = mr.mesh == MeshKind::Box || mr.mesh == MeshKind::Cylinder;
    // A negative determinant means the matrix mirrors the shape, for example with a scale of -1 on
    // one axis. That reverses the winding, and without quad() turning it back culling would remove
    // the outer faces.
    mirrored_ = det < 0;
    // Clears both flags on leaving, so sprites and other flat shapes emitted later do not inherit
    // culling or reversed winding.
    struct Reset {
        WorldRenderer& r;
        ~Reset() { r.solid_ = r.mirrored_ = false; }
    } reset{*this};
    switch (mr.mesh) {
    case MeshKind::Box: box(m, s, color, tex, scale, offset, blend, Lit); break;
    case MeshKind::Plane:
    case MeshKind::Quad: {
        // A plane lies in x and z and faces up; a quad stands in x and y and faces -z.
        bool plane = mr.mesh == MeshKind::Plane;
        Vec3 ax = Vec3{s.x * 0.5f, 0, 0};
        Vec3 ay = plane ? Vec3{0, 0, s.z * 0.5f} : Vec3{0, s.y * 0.5f, 0};
        Vec3 n = plane ? Vec3{0, 1, 0} : Vec3{0, 0, -1};
        Vec3 corners[4] = {m.point(-ax - ay), m.point(ax - ay), m.point(ax + ay), m.point(ay - ax)};
        float uv[4] = {offset.x, offset.y + scale.y, offset.x + scale.x, offset.y};
        quad(corners, uv, color, unit(m.direction(n)), Lit, tex, blend);
        break;
    }
    // size.x is the diameter and size.y the height; size.z is not read. The sides and the top are
    // built, with no bottom face.
    case MeshKind::Cylinder: {
        constexpr int segments = 16;
        float r = s.x * 0.5f, hh = s.y * 0.5f;
        for (int i = 0; i < segments; ++i) {
            float a0 = float(i) / segments * 2 * std::numbers::pi_v<float>;
            float a1 = float(i + 1) / segments * 2 * std::numbers::pi_v<float>;
            Vec3 p0{std::cos(a0) * r, 0, std::sin(a0) * r}, p1{std::cos(a1) * r, 0, std::sin(a1) * r};
            Vec3 side[4] = {m.point(p0 + Vec3{0, -hh, 0}), m.point(p1 + Vec3{0, -hh, 0}), m.point(p1 + Vec3{0, hh, 0}),
                            m.point(p0 + Vec3{0, hh, 0})};
            // The texture goes once round the shape per unit of scale: segment 4 of 16 covers 0.25
            // to 0.3125 of scale.x.
            float uv[4] = {offset.x + scale.x * float(i) / segments, offset.y + scale.y,
                           offset.x + scale.x * float(i + 1) / segments, offset.y};
            // The normal at the middle of the segment serves the whole strip, so the sides are
            // shaded as flat facets.
            Vec3 mid{std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)};
            quad(side, uv, color, unit(m.direction(mid)), Lit, tex, blend);
            // The top cap as a thin wedge (its centre twice).
            Vec3 top[4] = {m.point({0, hh, 0}), m.point(p0 + Vec3{0, hh, 0}), m.point(p1 + Vec3{0, hh, 0}), m.point({0, hh, 0})};
            float cuv[4] = {offset.x, offset.y + scale.y, offset.x + scale.x, offset.y};
            quad(top, cuv, color, unit(m.direction({0, 1, 0})), Lit, tex, blend);
        }
        break;
    }
    }
}

// Builds an upright billboard around the frame's pivot, with outline copies behind it where the
// object is highlighted.
void WorldRenderer::emitSprite(const SpriteRenderer& sr, const View& view) {
    const SpriteRef* ref = textures_.sprite(sr.sprite);
    if (!ref || !ref->frame) return;
    const FrameInfo& f = *ref->frame;
    const Object& o = sr.object();
    Mat4 m = o.worldMatrix();
    Vec3 pos{m[12], m[13], m[14]};
    // Turned about Y to face the camera: the camera's yaw is put before the object's own rotation and scale.
    float yaw = std::atan2(view.forward.x, view.forward.z);
    float cy = std::cos(yaw), sy = std::sin(yaw);
    auto turn = [&](Vec3 v) { return Vec3{cy * v.x + sy * v.z, v.y, -sy * v.x + cy * v.z}; };
    Vec3 ax = turn({m[0], m[1], m[2]}), ay = turn({m[4], m[5], m[6]});
    // The pivot is measured in pixels from the frame's left and top edges. A frame 64 high with
    // pivotY 60 reaches 60 pixels above the object's position and 4 below it, divided by
    // pixelsPerUnit.
    float left = -f.pivotX / pixelsPerUnit, right = (float(f.w) - f.pivotX) / pixelsPerUnit;
    float top = f.pivotY / pixelsPerUnit, bottom = (f.pivotY - float(f.h)) / pixelsPerUnit;
    auto corner = [&](float x, float y) { return pos + ax * x + ay * y; };
    Vec3 corners[4] = {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)};
    float uv[4] = {ref->u0, ref->v0, ref->u1, ref->v1};
    // A normal halfway between straight up and towards the camera, so upright sprites take sun
    // from above as well as from the viewer's side.
    Vec3 normal = unit(Vec3{0, 1, 0} - view.forward);
    // Call this once per sprite and frame, as each call moves the fade on by a step.
    float fade = seeThrough(o, corners, view);
    Color color = sr.color;
    color.a *= fade;
    bool glow = shines(sr.sprite);
    Blend blend = glow ? Blend::Additive : Blend::Alpha;
    Mode mode = glow ? Unlit : Lit;
    // The highlight of an object: an outline on the sprite's object or on its parent.
    const Outline* outline = o.get<Outline>();
    // The sprite's own outline wins even when it is disabled; the parent is asked only if the
    // sprite's object has none.
    if (!outline && o.parent()) outline = o.parent()->get<Outline>();
    if (outline && outline->isActiveAndEnabled() && !glow) {
        // The width is in sprite pixels: 2 becomes 2 / pixelsPerUnit, then grows with the object's
        // scale through ax and ay.
        float px = std::clamp(std::isfinite(outline->width) ? outline->width : 1.0f, 0.0f, 8.0f) / pixelsPerUnit;
        // Four tinted copies, each shifted one way, go in before the sprite so that it covers
        // their middle and a rim remains. The blended pass writes no depth, so this order alone
        // decides what is on top.
        for (auto [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
            Vec3 shift = ax * (dx * px) + ay * (dy * px);
            Vec3 moved[4] = {corners[0] + shift, corners[1] + shift, corners[2] + shift, corners[3] + shift};
            Color rim = outline->color;
            rim.a *= fade;
            quad(moved, uv, rim, normal, Silhouette, ref->texture.id, Blend::Alpha);
        }
    }
    quad(corners, uv, color, normal, mode, ref->texture.id, blend);
}

// How opaque a sprite is drawn: a sprite standing between the camera and the player fades to see-through and
// back (the player's own pieces and the creatures, which must be seen, never do).
float WorldRenderer::seeThrough(const Object& o, const Vec3 corners[4], const View& view) {
    if (!player_) return 1;
    // The walk takes in the object itself and its ancestors, so a piece nested deep under the
    // player or a tagged creature is spared.
    for (const Object* a = &o; a; a = a->parent())
        if (a == player_ || a->tag() == "Enemy" || a->tag() == "Clown") return 1;
    // Aims above the player's origin, so a sprite that merely covers the ground at that point is
    // judged against the body.
    Vec3 middle = player_->position() + Vec3{0, 0.8f, 0};
    bool between = standsBetween(view.view, view.projection, {corners[0], corners[1], corners[2], corners[3]}, middle);
    // Index and generation both go into the key, so two objects that share an index but not a
    // generation keep separate fades.
    auto key = std::uint64_t(o.id().index) << 32 | o.id().generation;
    auto found = fades_.find(key);
    if (found == fades_.end()) {
        // No entry means fully opaque, so the map holds just the sprites that are fading or faded.
        if (!between) return 1;
        found = fades_.emplace(key, Fade{}).first;
    }
    Fade& f = found->second;
    float target = between ? seeThroughAlpha : 1;
    // min and max stop the step at the target: from 0.95 with a step of 0.1 the alpha becomes 1,
    // not 1.05.
    f.alpha = f.alpha < target ? std::min(target, f.alpha + fadeStep_) : std::max(target, f.alpha - fadeStep_);
    f.frame = frame_;
    // Copied out first, because the erase below destroys the entry f refers to.
    float alpha = f.alpha;
    if (alpha >= 1) fades_.erase(found);
    return alpha;
}

void WorldRenderer::emitParticles(const ParticleSystem& ps, const View& view) {
    // A system without a sprite name, or whose image is not found, falls back to the soft dot and
    // its full 0..1 coordinates.
    const SpriteRef* ref = ps.sprite.empty() ? nullptr : textures_.sprite(ps.sprite);
    GLuint tex = ref ? ref->texture.id : dot_.get().id;
    float uv[4] = {0, 0, 1, 1};
    if (ref) uv[0] = ref->u0, uv[1] = ref->v0, uv[2] = ref->u1, uv[3] = ref->v1;
    // Without an image the start colour decides: orange (1, 0.6, 0.2) is drawn additively, while
    // white (1, 1, 1) is blended as smoke would be.
    bool glow = shines(ps.sprite) || (ps.sprite.empty() && ps.startColor.r > 0.8f && ps.startColor.b < 0.5f);
    Blend blend = glow ? Blend::Additive : Blend::Alpha;
    Mode mode = glow ? Unlit : Lit;
    Vec3 normal = unit(Vec3{0, 1, 0} - view.forward);
    for (const Particle& p : ps.particles()) {
        if (!finite(p.position) || !(p.size > 0)) continue;
        float h = std::min(p.size, 50.0f) * 0.5f;
        // Particles use the camera's full right and up axes, so unlike sprites they tilt with it
        // and face it squarely.
        Vec3 r = view.right * h, u = view.up * h;
        Vec3 c[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        quad(c, uv, p.color, normal, mode, tex, blend);
    }
}

void WorldRenderer::emitLine(const Line& line, const View& view) {
    std::size_t n = line.drawnCount();
    float half = std::clamp(std::isfinite(line.width) ? line.width : 0.02f, 0.002f, 2.0f) * 0.5f;
    float uv[4] = {0, 0, 1, 1};
    // Written as i + 1 < n because n - 1 would wrap round to a huge number when n is 0.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec3 a = line.positions[i], b = line.positions[i + 1];
        if (!finite(a) || !finite(b)) continue;
        // The side is at right angles to both the segment and the line to the eye, which turns the
        // ribbon towards the camera. A segment of no length, or one pointing straight at the eye,
        // gets a zero side and covers no pixels.
        Vec3 side = unit(cross(b - a, view.eye - a)) * half;
        Vec3 c[4] = {a - side, b - side, b + side, a + side};
        quad(c, uv, line.color, {0, 1, 0}, Lit, textures_.white().id, Blend::Alpha);
    }
}

void WorldRenderer::emitGlow(const Light& l, const View& view) {
    const SpriteRef* ref = textures_.sprite("glow/lantern_glow");
    if (!ref) return;
    // This is half the edge of the glow: range 5 gives 1.5, so the quad is 3 across.
    float size = std::clamp(l.range * 0.3f, 0.3f, 3.0f);
    Vec3 p = l.object().position();
    Vec3 r = view.right * size, u = view.up * size;
    Vec3 c[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
    float uv[4] = {ref->u0, ref->v0, ref->u1, ref->v1};
    Color col = l.color;
    // The alpha scales the additive light, from 0.35 at intensity 1 to at most 0.525.
    col.a = 0.35f * std::min(l.intensity, 1.5f);
    quad(c, uv, col, {0, 0, 0}, Unlit, ref->texture.id, Blend::Additive);
}

void WorldRenderer::emitDebug(const DebugShape& shape) {
    const Object& o = *shape.object;
    Mat4 m = o.worldMatrix();
    GLuint white = textures_.white().id;
    switch (shape.kind) {
    case DebugShape::Kind::Collider: {
        // The component is dereferenced without a check because queueDebugShapes() queues this
        // kind only for objects that have it, and emission follows within the same gather().
        auto& c = *o.get<Collider>();
        Mat4 cm = m * Mat4::translation(c.center);
        // Round shapes are shown by the box around them: a capsule of radius 0.5 and height 2
        // becomes 1 by 2 by 1.
        Vec3 size = c.shape == Shape::Box ? c.size : Vec3{c.radius * 2, c.shape == Shape::Capsule ? c.height : c.radius * 2, c.radius * 2};
        Color col = c.isTrigger ? Color{1, 0.85f, 0.2f, 0.25f} : Color{1, 0.3f, 0.3f, 0.35f};
        box(cm, size, col, white, {1, 1}, {0, 0}, Blend::Alpha, Unlit);
        break;
    }
    case DebugShape::Kind::Mover: {
        auto& c = *o.get<CharacterMover>();
        // The centre is lifted by half the height, so the mover's centre marks the bottom of the
        // box.
        Mat4 cm = m * Mat4::translation(c.center + Vec3{0, c.height * 0.5f, 0});
        box(cm, {c.radius * 2, c.height, c.radius * 2}, {0.3f, 0.9f, 1, 0.6f}, white, {1, 1}, {0, 0}, Blend::Alpha, Lit);
        break;
    }
    case DebugShape::Kind::Marker:
        // Uses the object's position alone, so rotation and scale do not distort the marker; the
        // lift of half its size rests it on that point.
        box(Mat4::translation(m.column(3) + Vec3{0, 0.15f, 0}), {0.3f, 0.3f, 0.3f}, {1, 0.3f, 1, 0.7f}, white, {1, 1}, {0, 0}, Blend::Alpha, Unlit);
        break;
    }
}

// The sun: the strongest directional light.
void WorldRenderer::findSun(const Render& render) {
    ambient_ = {render.ambient.r, render.ambient.g, render.ambient.b};
    sunColor_ = {};
    sunDirection_ = {0, 1, 0};
    // Starting at 0 with a strict comparison leaves out lights of zero or NaN intensity and keeps
    // the first of two equals. With no winner the sun's colour stays black and its direction has
    // no effect.
    float best = 0;
    for (Light* l : render.lights()) {
        if (l->kind != LightKind::Directional || !(l->intensity > best)) continue;
        best = l->intensity;
        // Negated because the shader wants the direction towards the sun, while the light's
        // forward is the way it shines.
        sunDirection_ = -l->object().worldMatrix().axes().forward;
        float s = std::min(l->intensity, 8.0f);
        sunColor_ = {l->color.r * s, l->color.g * s, l->color.b * s};
    }
}

void WorldRenderer::queue(int order, float depth, Drawable what) {
    // The position in the list becomes the last tie-breaker when gather() sorts.
    items_.push_back({order, depth, std::uint32_t(items_.size()), what});
}

// Sprites, see-through meshes, particles, glows and lines for the blended pass; opaque meshes are made now.
void WorldRenderer::queueDrawables(const Render& render, const View& view) {
    // Distance along the view direction rather than straight to the eye, so objects side by side
    // on the screen sort as equally far.
    auto depthOf = [&](Vec3 p) { return dot(p - view.eye, view.forward); };
    // Sprites stand on their base point and reach up: one whose base is well off the screen is skipped (the
    // margins take in a tall tree standing below the bottom edge or a broad one beside it).
    auto onScreen = [&](Vec3 p) {
        if (!view.fromCamera) return true;
        const auto& m = view.viewProjection;
        // The clip-space x, y and w of the base point, worked out by hand from the column-major
        // matrix.
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // At or behind the eye; the comparisons below would be meaningless with such a w.
        if (w <= 0) return false;
        // The screen's edges are at -w and w. A base at y = -2w is a full half screen below the
        // bottom edge and is kept, since a tall sprite can still reach into view.
        return x > -1.6f * w && x < 1.6f * w && y > -2.5f * w && y < 1.3f * w;
    };
    for (SpriteRenderer* s : render.sprites()) {
        if (s->sprite.empty()) continue;
        Vec3 p = s->object().position();
        if (onScreen(p)) queue(s->sortingOrder, depthOf(p), s);
    }
    // Opaque solids go first, nearest first, so the ground behind them is turned away by depth before it is
    // shaded; the ground's planes follow in the scene's order, which decides between planes laid on one another.
    opaque_.clear();
    // See-through meshes wait in items_ to be sorted with the sprites; the others are emitted a
    // few lines below, while current_ still points at the opaque list.
    for (MeshRenderer* m : render.meshes()) {
        if (m->material && m->material->seeThrough) queue(0, depthOf(m->object().position()), m);
        else opaque_.push_back({m->mesh == MeshKind::Plane, depthOf(m->object().position()), m});
    }
    // Two planes compare as equal, so the stable sort leaves them in scene order. Together with
    // the GL_LEQUAL depth test, the later of two planes at equal depth is the one seen.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const OpaqueMesh& a, const OpaqueMesh& b) {
        if (a.plane != b.plane) return b.plane;
        return !a.plane && a.depth < b.depth;
    });
    for (const OpaqueMesh& m : opaque_) emitMesh(*m.mesh, Blend::Opaque);
    for (ParticleSystem* p : render.particleSystems()) {
        if (p->particles().empty()) continue;
        // Particles share the sorting order of a sprite on the same object, so they stay in its
        // layer.
        const SpriteRenderer* own = p->object().get<SpriteRenderer>();
        queue(own ? own->sortingOrder : 0, depthOf(p->object().position()), p);
    }
    for (Light* l : render.lights())
        if (l->kind == LightKind::Point && l->intensity > 0.05f && l->range > 0)
            queue(0, depthOf(l->object().position()), Glow{l});
    for (Line* line : render.lines())
        if (line->drawnCount() > 1) queue(0, depthOf(line->positions[0]), line);
}

// Every collider and character mover, and a marker for each object with nothing else to show, drawn last.
void WorldRenderer::queueDebugShapes(World& world, const View& view) {
    // Larger than the 0 given to meshes, glows and lines, so the shapes sort after those and after
    // sprites of a lower order.
    constexpr int order = 1000;
    for (auto& obj : world.objects()) {
        if (!obj->activeInHierarchy()) continue;
        float depth = dot(obj->position() - view.eye, view.forward);
        if (const Collider* c = obj->get<Collider>(); c && c->enabled())
            queue(order, depth, DebugShape{obj.get(), DebugShape::Kind::Collider});
        if (const CharacterMover* c = obj->get<CharacterMover>(); c && c->enabled())
            queue(order, depth, DebugShape{obj.get(), DebugShape::Kind::Mover});
        // Presence counts here, not whether the component is enabled: an object with a disabled
        // collider gets neither a box nor a marker.
        bool shown = obj->get<SpriteRenderer>() || obj->get<MeshRenderer>() || obj->get<Collider>() ||
                     obj->get<CharacterMover>() || obj->get<Camera>() || obj->get<Light>();
        if (!shown) queue(order, depth, DebugShape{obj.get(), DebugShape::Kind::Marker});
    }
}

// A checkered floor, so a scene without ground still shows where things stand.
void WorldRenderer::drawCheckeredFloor() {
    // Twenty by twenty tiles of side 2, covering -20 to 20 on both axes.
    for (int x = -10; x < 10; ++x)
        for (int z = -10; z < 10; ++z) {
            float x0 = float(x) * 2, z0 = float(z) * 2;
            Vec3 c[4] = {{x0, 0, z0}, {x0 + 2, 0, z0}, {x0 + 2, 0, z0 + 2}, {x0, 0, z0 + 2}};
            float uv[4] = {0, 0, 1, 1};
            // For negative odd sums the remainder is -1, which is still not 0, so the pattern
            // continues unbroken across the origin.
            float g = (x + z) % 2 == 0 ? 0.22f : 0.3f;
            quad(c, uv, {g, g, g * 1.1f, 1}, {0, 1, 0}, Lit, textures_.white().id, Blend::Opaque);
        }
}

// Picks the emitter by the type held in the variant; a new kind of Drawable needs an overload here
// or std::visit will not compile. Meshes that come this way are see-through, hence Blend::Alpha.
void WorldRenderer::emit(const Item& item, const View& view) {
    struct Emit {
        WorldRenderer& r;
        const View& view;
        void operator()(const SpriteRenderer* s) const { r.emitSprite(*s, view); }
        void operator()(const MeshRenderer* m) const { r.emitMesh(*m, Blend::Alpha); }
        void operator()(const ParticleSystem* p) const { r.emitParticles(*p, view); }
        void operator()(const Line* l) const { r.emitLine(*l, view); }
        void operator()(Glow g) const { r.emitGlow(*g.light, view); }
        void operator()(const DebugShape& d) const { r.emitDebug(d); }
    };
    std::visit(Emit{*this, view}, item.what);
}

// Makes the opaque batches first and directly, then sorts the queued items and emits them into the
// blended list. Keeping the two stages apart also keeps each batch's index range unbroken.
void WorldRenderer::gather(World& world, const View& view) {
    Render& render = world.facility<Render>();
    items_.clear();
    findSun(render);
    ++frame_;
    player_ = view.fromCamera ? world.findWithTag("Player") : nullptr;
    // Unscaled time lets fades continue when the game's time is slowed. The cap of 0.1 seconds
    // keeps one long frame from finishing a fade at a jump.
    fadeStep_ = std::clamp(world.engine().unscaledDeltaTime(), 0.0f, 0.1f) * engine::seeThroughPerSecond;
    // Drops fades of sprites no longer emitted: one last touched in frame 10 survives frame 12 and
    // goes in frame 13.
    std::erase_if(fades_, [&](const auto& f) { return f.second.frame + 2 < frame_; });
    current_ = &opaqueBatches_;
    if (debugShapes && render.meshes().empty()) drawCheckeredFloor();
    queueDrawables(render, view);
    if (debugShapes) queueDebugShapes(world, view);
    // Lower orders first, then far before near, then the order of queueing. The blended pass
    // writes no depth, so nearer things cover farther ones only through this sort.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    current_ = &blendedBatches_;
    for (const Item& it : items_) emit(it, view);
}

// Replays the batches in order, changing the culling state only where it differs. It expects
// culling to be off on entry, as drawBatches() leaves it, and switches it off again at the end.
void WorldRenderer::flush(std::vector<Batch>& batches) {
    bool culling = false;
    for (const Batch& b : batches) {
        if (!b.count) continue;
        if (b.cull != culling) {
            culling = b.cull;
            if (culling) gl_.Enable(GL_CULL_FACE);
            else gl_.Disable(GL_CULL_FACE);
        }
        switch (b.blend) {
        case Blend::Opaque: gl_.Disable(GL_BLEND); break;
        case Blend::Alpha:
            gl_.Enable(GL_BLEND);
            // Colour is mixed by source alpha, while the alpha channel uses a factor of 1 so that
            // coverage builds up instead of being multiplied by itself.
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Additive:
            gl_.Enable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        }
        gl_.BindTexture(GL_TEXTURE_2D, b.texture);
        // The offset is in bytes: a batch starting at index 12 begins at byte 48.
        gl_.DrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(std::uintptr_t(b.first) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    if (culling) gl_.Disable(GL_CULL_FACE);
}

// Draws a small quad for each texture in the combinations of culling and blending used here, so
// their first use falls in this call rather than in a frame of the game. It overwrites the
// prepared geometry and ends with framebuffer 0 bound.
void WorldRenderer::warmUp(std::span<const GLuint> textures, GLuint worldTarget) {
    if (!ok_) return;
    vertices_.clear();
    indices_.clear();
    opaqueBatches_.clear();
    blendedBatches_.clear();
    float uv[4] = {0, 0, 1, 1};
    Vec3 c[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::vector<GLuint> all(textures.begin(), textures.end());
    all.push_back(textures_.white().id);
    all.push_back(dot_.get().id);
    for (GLuint tex : all) {
        // Changing solid_ opens new batches, which makes flush() go through both culling states.
        for (bool solid : {false, true}) {
            solid_ = solid;
            current_ = &opaqueBatches_;
            quad(c, uv, {1, 1, 1, 1}, {0, 0, -1}, Lit, tex, Blend::Opaque);
            current_ = &blendedBatches_;
            quad(c, uv, {1, 1, 1, 0.5f}, {0, 0, -1}, Lit, tex, Blend::Alpha);
            quad(c, uv, {1, 1, 1, 0.5f}, {0, 0, -1}, Unlit, tex, Blend::Additive);
        }
    }
    solid_ = false;
    // The light map's own pass, with one light.
    LightVertex lv[4] = {{-1, -1, 0, 0, 0, 2, 1, 1, 1}, {1, -1, 0, 0, 0, 2, 1, 1, 1}, {1, 1, 0, 0, 0, 2, 1, 1, 1}, {-1, 1, 0, 0, 0, 2, 1, 1, 1}};
    std::uint32_t li[6] = {0, 1, 2, 0, 2, 3};
    lightMap_.bind();
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
    light_.use();
    // Covers -2 to 2 on both axes, so the test light's quad fills the middle half of the map.
    gl_.Uniform4f(light_.uniform("uLightRect"), -2, -2, 0.25f, 0.25f);
    lightStream_.upload(lv, sizeof lv, li, 6);
    gl_.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    gl_.Disable(GL_BLEND);
    // The light map pass left its own target bound, so the world's target has to be bound before
    // the batches are drawn.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, worldTarget);
    gl_.Viewport(0, 0, 8, 8);
    hide({0, 0, 4, 4}); // the driver draws a part cleared, as under a panel
    // With the identity matrix the quad's corners are already clip coordinates and fill the small
    // viewport.
    drawBatches(Mat4{});
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The nearest depth in this rectangle of the bound framebuffer: every fragment there fails the depth test
// before it is shaded.
void WorldRenderer::hide(const std::array<int, 4>& rect) {
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(rect[0], rect[1], rect[2], rect[3]);
    gl_.ClearDepthf(0);
    // Depth writes must be on at this point, since the depth mask applies to clears as well.
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    // Puts back the usual far value, or the next full clear would hide the whole picture.
    gl_.ClearDepthf(1);
    gl_.Disable(GL_SCISSOR_TEST);
}

// Both passes of the batches made, under this view and projection, into the bound framebuffer.
void WorldRenderer::drawBatches(const Mat4& viewProjection) {
    gl_.Enable(GL_DEPTH_TEST);
    // Equal depth passes, so a plane laid exactly on another and drawn later replaces it.
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, lightMap_.color().id);
    // Unit 0 is made active again because flush() binds the batch textures to whichever unit is
    // active.
    gl_.ActiveTexture(GL_TEXTURE0);
    // One upload serves both passes, as opaque and blended batches index the same vertices.
    stream_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(), indices_.size());
    // Opaque first, so its depth is complete when the blended pass tests against it.
    for (const Program* p : {&lit_, &blended_}) {
        bool opaque = p == &lit_;
        p->use();
        gl_.UniformMatrix4fv(p->uniform("uViewProj"), 1, GL_FALSE, viewProjection.data());
        gl_.Uniform4f(p->uniform("uLightRect"), lightRect_[0], lightRect_[1], lightRect_[2], lightRect_[3]);
        gl_.Uniform3f(p->uniform("uAmbient"), ambient_.x, ambient_.y, ambient_.z);
        gl_.Uniform3f(p->uniform("uSunDir"), sunDirection_.x, sunDirection_.y, sunDirection_.z);
        gl_.Uniform3f(p->uniform("uSunColor"), sunColor_.x, sunColor_.y, sunColor_.z);
        gl_.Uniform1i(p->uniform("uTex"), 0);
        gl_.Uniform1i(p->uniform("uLight"), 1);
        gl_.DepthMask(opaque ? GL_TRUE : GL_FALSE); // see-through things do not hide what lies behind them
        flush(opaque ? opaqueBatches_ : blendedBatches_);
    }
    // Restored because a depth clear has no effect while the mask is off.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.BindVertexArray(0);
}

// Rebuilds the CPU side of a frame without drawing it, which lets a caller ask sameAsDrawn()
// before deciding to call draw().
void WorldRenderer::prepare(World& world, const View& view) {
    stats_ = {};
    vertices_.clear();
    indices_.clear();
    opaqueBatches_.clear();
    blendedBatches_.clear();
    // Stored even when the renderer is unusable; draw() and the comparisons read this copy.
    view_ = view;
    if (!ok_) return;
    gatherLights(world, view);
    gather(world, view);
    stats_.opaque = int(opaqueBatches_.size());
    stats_.blended = int(blendedBatches_.size());
}

// Exact comparison with what draw() last recorded. Small values come first and the long vertex
// list last, so a changed frame is usually recognised early. The pixels inside the textures are
// not compared, so a change there has to be noticed elsewhere.
bool WorldRenderer::sameAsDrawn(int width, int height, const std::optional<std::array<int, 4>>& hidden) const {
    const Picture& d = drawn_;
    return d.width == width && d.height == height && d.hidden == hidden && d.clear == view_.clear &&
           d.viewProjection == view_.viewProjection.m && d.lightRect == lightRect_ && d.ambient == ambient_ &&
           d.sunDirection == sunDirection_ && d.sunColor == sunColor_ && d.lights == lightVertices_ &&
           d.opaque == opaqueBatches_ && d.blended == blendedBatches_ && d.indices == indices_ && d.vertices == vertices_;
}

// Compares the matrix alone, telling a moved view from a change within the scene.
bool WorldRenderer::sameViewAsDrawn() const { return drawn_.viewProjection == view_.viewProjection.m; }

void WorldRenderer::draw(int width, int height, const std::optional<std::array<int, 4>>& hidden) {
    if (!ok_) return;
    // Copied member by member, into the room the last copies left.
    Picture& d = drawn_;
    // This must cover the state that sameAsDrawn() compares; a field added to one belongs in the
    // other.
    d.vertices = vertices_, d.indices = indices_, d.opaque = opaqueBatches_, d.blended = blendedBatches_;
    d.lights = lightVertices_, d.lightRect = lightRect_, d.viewProjection = view_.viewProjection.m;
    d.clear = view_.clear, d.ambient = ambient_, d.sunDirection = sunDirection_, d.sunColor = sunColor_;
    d.width = width, d.height = height, d.hidden = hidden;
    const View& view = view_;
    GLint target = 0;
    // The caller chooses the target by binding it, and the light map pass replaces that binding,
    // so it is remembered here and bound again afterwards.
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    drawLightMap();

    gl_.BindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    gl_.Viewport(0, 0, width, height);
    gl_.ClearColor(view.clear.r, view.clear.g, view.clear.b, 1);
    // Needed before the clear, which would otherwise leave the old depth in place if the mask had
    // been switched off.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // An empty scene is finished by the clear alone.
    if (indices_.empty()) return;
    // After the clear, which would wipe the near depth, and before the batches it is meant to
    // reject.
    if (hidden) hide(*hidden);
    drawBatches(view.viewProjection);
}

} // namespace lw::engine::sdl
