#pragma once
// Draws the active scene's world under the main camera: opaque meshes first, then sprites, see-through
// meshes, particles and lines back to front by sorting order and depth.
//
// Lighting: ambient colour + the strongest directional light (the sun) per vertex, and every point and spot
// light through a light map of the ground seen by the camera (a small texture of summed light, drawn light
// by light each frame and sampled by every surface at its x and z). So any number of lights costs one
// texture read a pixel, which software rendering on two cores can afford.
//
// Sprites stand upright at their object, turned about Y to face the camera, sized frame pixels /
// pixelsPerUnit times the object's world scale, and mirrored by a negative x scale.
#include "engine/sdl/gpu.h"
#include "engine/sdl/textures.h"
#include "platform/math.h"
#include "platform/matrix.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

namespace lw {
class Object;
class Camera;
class Light;
class Line;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
namespace engine {
class World;
class Render;
} // namespace engine
} // namespace lw

namespace lw::engine::sdl {

// Art pixels per world unit at scale 1 (the characters' scales of about 0.2 make a 48-pixel figure 1.5 m).
constexpr float pixelsPerUnit = 6.0f;

// A view: where the camera is and how it projects (column-major matrices, GL conventions).
struct View {
    Mat4 view, projection, viewProjection;
    Vec3 eye{}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Color clear{0, 0, 0, 1};
    bool fromCamera = false; // false: the stand-in view of a scene without a camera
};
// The main camera's view for a width / height aspect, or a stand-in looking down at the origin.
View viewOf(engine::Render& render, float aspect);

class WorldRenderer {
public:
    WorldRenderer(const Gl& gl, Textures& textures);
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Reads what the view sees of the world, its lights and its drawables, for draw() to draw.
    void prepare(World& world, const View& view);
    // Draws what prepare() read into the bound framebuffer of this size (viewport and clear included). Nothing
    // is drawn in the hidden rectangle (framebuffer pixels: x, y from the bottom left, width, height), which
    // something opaque will cover.
    void draw(int width, int height, const std::optional<std::array<int, 4>>& hidden = std::nullopt);
    void draw(World& world, const View& view, int width, int height,
              const std::optional<std::array<int, 4>>& hidden = std::nullopt) {
        prepare(world, view);
        draw(width, height, hidden);
    }
    // Whether drawing what prepare() read would give the very picture the last draw() gave.
    bool sameAsDrawn(int width, int height, const std::optional<std::array<int, 4>>& hidden) const;
    // Whether the camera looks as it did at the last draw().
    bool sameViewAsDrawn() const;
    // Draws once with every combination of textures, blending and culling the world uses, into a small target
    // of the world's formats, so that the driver prepares them now rather than in the middle of play.
    void warmUp(std::span<const GLuint> textures, GLuint worldTarget);
    // Colliders and bare objects as see-through shapes (a debugging aid, LANTERNWOOD_DEBUG_SHAPES=1).
    bool debugShapes = false;

    struct Stats {
        int opaque = 0, blended = 0, lights = 0, drawCalls = 0;
    };
    const Stats& stats() const { return stats_; }

    // One vertex of the world: position, texture coordinates, colour, normal and a shading mode.
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;
        std::int8_t nx, ny, nz, mode;
        friend bool operator==(const Vertex&, const Vertex&) = default;
    };
    enum Mode : std::int8_t { Lit = 0, Unlit = 1, Silhouette = 2 };
    enum class Blend { Opaque, Alpha, Additive };

private:
    struct Batch {
        GLuint texture;
        Blend blend;
        std::uint32_t first, count; // indices
        bool cull;                  // a solid's back faces are left out
        friend bool operator==(const Batch&, const Batch&) = default;
    };
    // A corner of a light's square on the light map.
    struct LightVertex {
        float x, z;
        float lx, lz, height, range;
        float r, g, b;
        friend bool operator==(const LightVertex&, const LightVertex&) = default;
    };
    // Everything a drawing of the world depends on (the art of each texture aside, which does not change).
    struct Picture {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Batch> opaque, blended;
        std::vector<LightVertex> lights;
        std::array<float, 4> lightRect{};
        std::array<float, 16> viewProjection{};
        Color clear{};
        Vec3 ambient{}, sunDirection{}, sunColor{};
        int width = 0, height = 0;
        std::optional<std::array<int, 4>> hidden;
    };
    // What the debugging aid shows of an object.
    struct DebugShape {
        enum class Kind { Collider, Mover, Marker }; // a marker: an object with nothing else to show
        const Object* object;
        Kind kind;
    };
    // A point light's glow sprite.
    struct Glow {
        const Light* light;
    };
    using Drawable = std::variant<const SpriteRenderer*, const MeshRenderer*, const ParticleSystem*, const Line*,
                                  Glow, DebugShape>;
    // A drawable of the blended pass, sorted before it is turned into vertices.
    struct Item {
        int order;
        float depth;
        std::uint32_t sequence;
        Drawable what;
    };

    void gatherLights(World& world, const View& view);
    void drawLightMap();
    void gather(World& world, const View& view);
    void findSun(const Render& render);
    void queue(int order, float depth, Drawable what);
    void queueDrawables(const Render& render, const View& view);
    void queueDebugShapes(World& world, const View& view);
    void drawCheckeredFloor();
    void emit(const Item& item, const View& view);
    void emitSprite(const SpriteRenderer& sr, const View& view);
    float seeThrough(const Object& o, const Vec3 corners[4], const View& view);
    void emitMesh(const MeshRenderer& mr, Blend blend);
    void emitParticles(const ParticleSystem& ps, const View& view);
    void emitLine(const Line& line, const View& view);
    void emitGlow(const Light& l, const View& view);
    void emitDebug(const DebugShape& shape);
    void quad(const Vec3 corners[4], const float uv[4], Color color, Vec3 normal, Mode mode, GLuint texture, Blend blend);
    void box(const Mat4& m, Vec3 size, Color color, GLuint texture, Vec2 uvScale, Vec2 uvOffset, Blend blend, Mode mode);
    void begin(GLuint texture, Blend blend);
    void flush(std::vector<Batch>& batches);
    void drawBatches(const Mat4& viewProjection);
    void hide(const std::array<int, 4>& rect);

    const Gl& gl_;
    Textures& textures_;
    bool ok_ = false;
    std::string error_;
    Program lit_, blended_, light_;
    StreamBuffer stream_, lightStream_;
    Target lightMap_;
    OwnedTexture dot_;
    std::array<float, 4> lightRect_{0, 0, 1, 1}; // x0, z0, 1/width, 1/depth of the light map on the ground

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> opaqueBatches_, blendedBatches_;
    std::vector<LightVertex> lightVertices_;
    std::vector<std::uint32_t> lightIndices_;
    View view_;      // of the last prepare()
    Picture drawn_;  // what the last draw() drew
    std::vector<Batch>* current_ = nullptr;
    std::vector<Item> items_;
    struct OpaqueMesh {
        bool plane;
        float depth;
        const MeshRenderer* mesh;
    };
    std::vector<OpaqueMesh> opaque_;
    Vec3 ambient_{}, sunDirection_{0, 1, 0}, sunColor_{};
    bool solid_ = false, mirrored_ = false; // what emitMesh is making
    // The sprites that stand between the camera and the player, faded: each sprite's object and how opaque
    // it is drawn now (1 in full), with the frame it was last drawn in.
    struct Fade {
        float alpha = 1;
        std::uint64_t frame = 0;
    };
    std::unordered_map<std::uint64_t, Fade> fades_;
    const Object* player_ = nullptr; // the player this frame, if the scene has one
    float fadeStep_ = 0;             // how far a fade goes this frame
    std::uint64_t frame_ = 0;
    Stats stats_;
};

} // namespace lw::engine::sdl
