#pragma once
// What the player sees in the world: flat sprites, simple meshes with materials, lights, the scene's ambient
// colour, particle effects and the camera. Everything is plain data that the window draws each frame; the
// headless engine keeps the same data, so tests see what a player would see.
//
// Images are named strings from the art manifest ("player_idle_0"), never file paths.
#include "platform/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// A flat image in the 3D world. The art faces left: a negative x scale of the object mirrors it to face right.
class SpriteRenderer : public Component {
public:
    std::string sprite;   // image name; empty draws nothing
    int sortingOrder = 0; // a higher number is drawn over a lower one
    Color color{};        // tint, multiplied with the image

    // True when the image is drawn mirrored: the object's world x scale is negative.
    bool flipX() const;

    void onEnable() override;
    void onDisable() override;
    ~SpriteRenderer() override;
    void describe(Describe& d) override;
};

// How a mesh surface looks. Materials are shared: every renderer pointing at one shows a change at once.
// Make them with render::createMaterial; the scene keeps them until it is unloaded.
struct Material {
    std::string name;
    std::string texture;      // image name; empty: plain colour
    Color color{};
    Vec2 textureOffset{0, 0}; // in texture units (1 = one whole image)
    Vec2 textureScale{1, 1};  // repeats across the surface
    bool seeThrough = false;  // drawn blended with what lies behind (the faded look), else opaque
};

enum class MeshKind { Box, Quad, Plane, Cylinder };

// A simple solid: a box, an upright quad (X by Y), a ground plane (X by Z) or an upright cylinder.
class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Vec3 size{1, 1, 1};            // full size along the object's X, Y and Z (cylinder: diameter X, height Y)
    Material* material = nullptr; // may be swapped at any time; none draws a plain white surface

    // A material of this renderer's own, copied from the current one on first use, so that changing it
    // (a scrolling texture offset) changes no other renderer.
    Material& ownMaterial();

    void onEnable() override;
    void onDisable() override;
    ~MeshRenderer() override;
    void describe(Describe& d) override;

private:
    // Copies of a renderer (from a template) share nothing of the original's own material.
    struct OwnSlot {
        Material* material = nullptr;
        OwnSlot() = default;
        OwnSlot(const OwnSlot&) {}
        OwnSlot& operator=(const OwnSlot&) { material = nullptr; return *this; }
    };
    OwnSlot own_;
};

enum class LightKind { Point, Directional, Spot };

// A light source at its object's position; a directional or spot light shines along the object's forward (+Z).
class Light : public Component {
public:
    LightKind kind = LightKind::Point;
    Color color{};
    float intensity = 1;
    float range = 10;      // point and spot: distance at which the light has faded out
    float spotAngle = 30;  // spot: full cone angle in degrees

    void onEnable() override;
    void onDisable() override;
    ~Light() override;
    void describe(Describe& d) override;
};

// One live particle, in world space.
struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;      // seconds since it was emitted
    float lifetime = 1; // it goes when its age reaches this
    float size = 0.1f;
    Color color{};
};

// A particle effect simulated in game time (frozen while the time scale is 0). Particles leave from a sphere
// of shapeRadius around the object, outwards at startSpeed, and are drawn as small images facing the camera.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;       // plays each time the object is shown
    bool looping = true;           // else emission ends after duration seconds
    float duration = 5;
    float emissionRate = 10;       // particles per second while emitting
    int burst = 0;                 // particles emitted at once when playing starts
    Color startColor{};
    float startSize = 0.1f;
    float lifetime = 1;            // seconds each particle lives
    float startSpeed = 1;
    float shapeRadius = 0;
    Vec3 acceleration{};           // world units per second squared (negative y: falling, positive: rising smoke)
    int maxParticles = 1000;       // emission pauses while this many are alive
    bool useUnscaledTime = false;  // runs on while the game is paused (menu effects)
    std::string sprite;            // image of one particle; empty: a soft dot

    // Starts emitting (and the burst); does nothing while already playing.
    void play();
    // Stops emitting; live particles run out their lifetime. clear also removes them at once.
    void stop(bool clear = false);
    void clear();
    // Emits this many particles now, playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles this system has emitted in all, for tests and the inspector.
    long long emittedCount() const { return emitted_; }

    // One step of the simulation (the engine calls it once a frame).
    void simulate(float dt);

    void onEnable() override;
    void onDisable() override;
    ~ParticleSystem() override;
    void describe(Describe& d) override;

private:
    float random01();
    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float elapsed_ = 0;   // seconds since play
    float owed_ = 0;      // fractional particles carried to the next frame
    long long emitted_ = 0;
    std::uint64_t rng_ = 0;
    bool warned_ = false;
};

// The view into the world. The main camera is the enabled one on an object tagged "MainCamera", else the
// first enabled one. It looks along its object's +Z, with +Y up and +X to the right of the screen.
class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0, 0, 0, 1};

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;
    void describe(Describe& d) override;
};

namespace render {

// The active scene's ambient light colour (fills every surface regardless of lights).
void setAmbientColor(Color c);
Color ambientColor();

// A new material owned by the active scene.
Material& createMaterial(std::string name);
// The active scene's main camera, or nullptr.
Camera* mainCamera();

} // namespace render

} // namespace lw
