#pragma once
// The render model of the active scene, for the window's renderer and for tests: every enabled sprite, mesh,
// light, particle system, line and camera, the ambient colour and the scene's materials. It also advances the
// particle systems once a frame (frame step 6).
#include "engine/world.h"
#include "platform/line.h"
#include "platform/render.h"

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace lw::engine {

class Render final : public Facility {
public:
    static constexpr Stage stage = Stage::Particles;
    explicit Render(World& world) : world_(world) {}
    void update(float deltaTime) override;

    // Registration (components call these in onEnable / onDisable).
    void add(SpriteRenderer& s) { sprites_.push_back(&s); }
    void remove(SpriteRenderer& s) { std::erase(sprites_, &s); }
    void add(MeshRenderer& m) { meshes_.push_back(&m); }
    void remove(MeshRenderer& m) { std::erase(meshes_, &m); }
    void add(Light& l) { lights_.push_back(&l); }
    void remove(Light& l) { std::erase(lights_, &l); }
    void add(ParticleSystem& p) { particles_.push_back(&p); }
    void remove(ParticleSystem& p) { std::erase(particles_, &p); }
    void add(Camera& c) { cameras_.push_back(&c); }
    void remove(Camera& c) { std::erase(cameras_, &c); }
    void add(Line& l) { lines_.push_back(&l); }
    void remove(Line& l) { std::erase(lines_, &l); }

    // Everything enabled on an active object, in the order it was enabled.
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Line*>& lines() const { return lines_; }
    Camera* mainCamera() const;

    // Sprites back to front: by sorting order, then (same order) farther from the main camera first, then in
    // the order they were enabled.
    std::vector<SpriteRenderer*> spritesInDrawOrder() const;

    Color ambient{0.5f, 0.5f, 0.5f, 1};

    Material& createMaterial(std::string name);
    Material& copyMaterial(const Material& from);
    std::size_t materialCount() const { return materials_.size(); }

    // A seed for the next particle system's own random numbers (particles never draw from the game's).
    std::uint64_t nextSeed() { return 0x9E3779B97F4A7C15ull * ++seeds_; }

private:
    World& world_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<Line*> lines_;
    std::deque<std::unique_ptr<Material>> materials_;
    std::uint64_t seeds_ = 0;
};

// The active scene's render model.
Render& render();

// The view matrix of a camera object: world to view space, with x to the right of the screen, y up and the
// camera looking down -z (OpenGL's convention). The object's scale is ignored.
Mat4 viewMatrix(const Object& camera);
// The same for a camera at these axes.
Mat4 viewMatrix(const Axes& camera);
// The perspective projection for a camera and a width / height aspect ratio.
Mat4 projectionMatrix(const Camera& camera, float aspect);
// Where a world point appears on a screen of that size (pixels, origin bottom left, y up), and its distance
// in front of the camera (negative: behind it). The view is upright: a point is drawn as far left or right as
// the ground under it (y = 0), so walls, trunks and sprites stand straight up on the screen instead of leaning
// out towards its sides; its height on the screen is the camera's plain perspective.
struct ScreenPoint {
    Vec2 position;
    float depth;
};
ScreenPoint worldToScreen(const Camera& camera, Vec3 world, Vec2 screenSize);
// The same under a view and projection matrix: normalised device x and y (-1..1 across the screen) and the
// distance in front of the camera.
Vec3 uprightPoint(const Mat4& view, const Mat4& projection, Vec3 world);

// Whether an upright sprite (its four world corners, bottom left, bottom right, top right, top left) stands
// between the camera and a point of the player: nearer the camera than the point and over it on the screen.
// Such a sprite is drawn see-through, so a tree in front never hides the player.
bool standsBetween(const Mat4& view, const Mat4& projection, const std::array<Vec3, 4>& corners, Vec3 player);
// How see-through such a sprite is drawn (its alpha is multiplied by this), and how fast it fades in and out.
constexpr float seeThroughAlpha = 0.3f;
constexpr float seeThroughPerSecond = 4;

} // namespace lw::engine
