// The ground of the game scene: grass, the lake and its shores, the walks, the tree line that keeps the player
// on the map and the wood round it; then the camera and the sun.
#include "platform/camera.h"
#include "platform/navigation.h"
#include "presentation/CameraRotationScript.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace lw::scene {

namespace {

// A small generator of the scene's own, so the wood's decorations stand in the same places on every load
// whatever the run's seed.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    float next() { // 0..1
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) * (1.0f / 16777216.0f);
    }
    float range(float from, float to) { return from + (to - from) * next(); }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& from) {
        return from[std::min(std::size_t(next() * float(N)), N - 1)];
    }

private:
    std::uint32_t state_;
};

// Ground that must stay open: the walks, the ghoul's circuit and its ways in and out, and the places of the
// pieces. A circle, or a band along a segment when `to` differs from `from`.
struct Clearing {
    Vec3 from, to;
    float radius;
};

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float length2 = dx * dx + dz * dz;
    float t = length2 > 0 ? clamp01(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2) : 0;
    float ex = p.x - (a.x + t * dx), ez = p.z - (a.z + t * dz);
    return std::sqrt(ex * ex + ez * ez);
}

constexpr Clearing around(Vec3 place, float radius) { return {place, place, radius}; }

constexpr Vec3 cabinGroundMin{-7, 0, -6}, cabinGroundMax{7, 0, 5.5f}; // the cabin's box kept clear

using namespace map;
constexpr std::array clearings{
    Clearing{doorstep, pathEnd, 3.5f},                  // out of the door into the run start
    Clearing{circuitWest, circuitEast, 4},              // the circuit and its ways out past X = +-60
    Clearing{ghoulFirstVisit, {0, 0, -6}, 3},           // the first visit's way in from the west wood
    Clearing{ghoulSpawn, waypoint2Patrol, 3},           // the later visits' way in from the north-east
    Clearing{junction, workbench, 2.5f},                // the walk to the workbench
    Clearing{workbench, recycler, 3},                   // workbench and recycler
    Clearing{junction, well, 2.5f},                     // the walk to the well
    Clearing{{cropPlots.front().x - cropPlotHalfWidth, 0, cropPlots.front().z}, // the crop plots
             {cropPlots.back().x + cropPlotHalfWidth, 0, cropPlots.back().z}, 3},
    around(fishingSite, 5),
    around(boat, 5.5f),
    Clearing{{-woodFenceEnds, 0, woodFenceZ}, {woodFenceEnds, 0, woodFenceZ}, 0.8f}, // the wood's fence
    Clearing{{woodDividersX[0], 0, woodFenceZ}, {woodDividersX[0], 0, woodBackZ}, 0.8f}, // and its dividers
    Clearing{{woodDividersX[1], 0, woodFenceZ}, {woodDividersX[1], 0, woodBackZ}, 0.8f},
    Clearing{{woodDividersX[2], 0, woodFenceZ}, {woodDividersX[2], 0, woodBackZ}, 0.8f},
    around(gates[0], 3), around(gates[1], 3), around(gates[2], 3), around(gates[3], 3), // the ways to the gates
    around(gates[4], 3), around(gates[5], 3), around(gates[6], 3), around(gates[7], 3),
    around(itemSpots[0], 2.5f), around(itemSpots[1], 2.5f), around(itemSpots[2], 2.5f),
    around(itemSpots[3], 2.5f), around(itemSpots[4], 2.5f), around(itemSpots[5], 2.5f),
    around(crow, 2.5f),
    around(clownNote, 2),
    around(map::wendigo, 3),
};

bool inCabinGround(Vec3 p, float keep) {
    return p.x > cabinGroundMin.x - keep && p.x < cabinGroundMax.x + keep && p.z > cabinGroundMin.z - keep &&
           p.z < cabinGroundMax.z + keep;
}

// Whether a decoration of the given size (its distance to keep) may stand at p.
bool open(Vec3 p, float keep) {
    if (inCabinGround(p, keep)) return false;
    for (const Clearing& c : clearings)
        if (distanceToSegment(p, c.from, c.to) < c.radius + keep) return false;
    return true;
}

// A strip of trodden earth from a to b, laid just over the grass (each at its own height, so crossings do not
// flicker).
void path(Object& parent, Vec3 a, Vec3 b, float width, float height, Material& dirt) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float length = std::sqrt(dx * dx + dz * dz);
    Object& strip = object("Path", {(a.x + b.x) / 2, height, (a.z + b.z) / 2}, &parent);
    strip.setLocalRotation({0, lw::atan2(dx, dz) * 180 / std::numbers::pi_v<float>, 0});
    mesh(strip, MeshKind::Plane, {width, 0, length}, &dirt);
}

NavSurface* terrain() {
    Material& grass = material("Grass", "tex_grass", {0.78f, 0.86f, 0.8f, 1}, {40, 20});
    Material& forestFloor = material("ForestFloor", "tex_grass", {0.42f, 0.5f, 0.48f, 1}, {50, 34});
    Material& water = material("Water", "tex_water", {0.62f, 0.76f, 0.92f, 1}, {30, 6});
    Material& deepWater = material("DeepWater", "tex_water", {0.4f, 0.5f, 0.68f, 1}, {38, 6});
    Material& sand = material("Sand", "tex_sand", {0.8f, 0.78f, 0.72f, 1}, {40, 1});
    Material& dirt = material("Dirt", "tex_dirt", {0.66f, 0.62f, 0.58f, 1}, {1, 3});

    Object& g = object("Ground", {0, 0, -5});
    mesh(g, MeshKind::Plane, {150, 0, 70}, &grass);
    auto& walkable = g.add<NavSurface>();
    walkable.size = {150, 0, 70}; // X -75..75, Z -40..30: past both edges of the map, up to the shore
    walkable.agentRadius = 0.5f;
    // The wood goes on past the map, under the belts of trees round it, and on the far side of the lake.
    // Four strips round the map's ground, so no pixel is drawn twice.
    Object& floor = object("WoodFloor");
    mesh(object("South", {0, -0.03f, -52}, &floor), MeshKind::Plane, {200, 0, 24}, &forestFloor);
    mesh(object("West", {-87.5f, -0.03f, -5}, &floor), MeshKind::Plane, {25, 0, 70}, &forestFloor);
    mesh(object("East", {87.5f, -0.03f, -5}, &floor), MeshKind::Plane, {25, 0, 70}, &forestFloor);
    mesh(object("North", {0, -0.03f, 58}, &floor), MeshKind::Plane, {200, 0, 14}, &forestFloor);

    Object& shore = object("Shore", {0, 0.01f, 31});
    mesh(shore, MeshKind::Plane, {150, 0, 2}, &sand);
    Object& lake = object("Lake", {0, 0, 41});
    mesh(lake, MeshKind::Plane, {150, 0, 18}, &water);
    solid(lake, {150, 2, 18});
    mesh(object("LakeReach", {0, -0.02f, 41}), MeshKind::Plane, {200, 0, 18}, &deepWater);
    mesh(object("FarShore", {0, 0.01f, 50.6f}), MeshKind::Plane, {200, 0, 1.2f}, &sand);

    // Trodden earth: out of the door past the run start, to the well, the crop plots, the workbench and the
    // recycler.
    Object& paths = object("Paths");
    path(paths, doorstep, pathEnd, 1.8f, 0.004f, dirt);
    path(paths, {-0.5f, 0, -10}, {-12, 0, -6.5f}, 1.2f, 0.006f, dirt);
    path(paths, {0.5f, 0, -10}, {12, 0, -4.5f}, 1.2f, 0.008f, dirt);
    path(paths, workbench, recycler, 1.1f, 0.005f, dirt);
    path(paths, {-0.5f, 0, -11.5f}, {-6, 0, -15}, 1.1f, 0.007f, dirt);

    // The tree line that keeps the player on the map; the creatures' walkable ground goes on beyond it.
    solid(object("TreeLineWest", {-59, 1, -5}), {2, 2, 70});
    solid(object("TreeLineEast", {59, 1, -5}), {2, 2, 70});
    solid(object("TreeLineSouth", {0, 1, -41}), {150, 2, 2});
    return &walkable;
}

// The wood: trees stand clear of the ghoul's way in from the west, its circuit (Z = 14) and the door.
struct Tree {
    float x, z;
    const char* sprite;
};
constexpr std::array trees{
    Tree{-48, -30, "trees_pine"}, Tree{-40, -24, "trees_pine_tall"}, Tree{-33, -34, "trees_oak"},
    Tree{-24, -28, "trees_pine"}, Tree{-14, -33, "trees_dead_tree"}, Tree{-6, -25, "trees_pine_tall"},
    Tree{6, -29, "trees_oak"},    Tree{15, -24, "trees_pine"},       Tree{24, -33, "trees_pine_tall"},
    Tree{33, -26, "trees_pine"},  Tree{42, -31, "trees_dead_tree"},  Tree{50, -22, "trees_oak"},
    Tree{-52, -2, "trees_pine"},  Tree{-45, 6, "trees_pine_tall"},   Tree{-38, 24, "trees_oak"},
    Tree{-28, 25, "trees_pine"},  Tree{-12, 24, "trees_pine_tall"},  Tree{10, 25, "trees_pine"},
    Tree{30, 24, "trees_oak"},    Tree{40, 6, "trees_pine"},         Tree{52, -6, "trees_pine_tall"},
    Tree{36, -8, "trees_dead_tree"}, Tree{-18, -20, "trees_oak"},    Tree{18, -10, "trees_pine"},
    // round the cabin's clearing
    Tree{-12, -2, "trees_oak"},   Tree{12, 6, "trees_pine"},         Tree{-9, 9, "trees_pine_tall"},
    Tree{3, -19, "trees_pine"},
};

void wood() {
    Object& wood = object("Wood");
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const Tree& t = trees[i];
        Object& tree = object("Tree" + std::to_string(i + 1), {t.x, 0, t.z}, &wood);
        sprite(object("TreeSprite", {}, &tree), t.sprite, 0.35f);
        auto& trunk = tree.add<Collider>();
        trunk.shape = Shape::Sphere;
        trunk.radius = 0.5f;
        auto& footprint = tree.add<NavObstacle>();
        footprint.shape = NavShape::Circle;
        footprint.radius = 0.6f;
    }
}

struct Belt {
    float x0, x1, z0, z1;
    int count;
    float shade; // the deeper in the wood, the darker
};
constexpr std::array belts{
    Belt{-71, -57, -50, 31, 30, 0.62f}, Belt{57, 71, -50, 31, 30, 0.62f}, Belt{-57, 57, -51, -37, 38, 0.6f},
    Belt{-75, 75, 52, 60, 30, 0.5f},    Belt{-55, 55, -36, 28, 72, 0.85f},
};
constexpr std::array<const char*, 3> bushes{"plants_bush_1", "plants_bush_2", "plants_bush_1"};

// The thicket: more trees, bushes and grass, only to look at (nothing to bump into, nothing for the creatures
// to walk round). Dense belts beyond the tree lines and across the lake, thinner inside, and none in the
// clearings.
class Thicket {
public:
    Thicket() : parent_(object("Thicket")), rng_(20261223) {
        for (const Tree& t : trees) placed_.push_back({t.x, 0, t.z});
    }

    void belts() {
        constexpr std::array<const char*, 6> kinds{"trees_pine", "trees_pine_tall", "trees_pine",
                                                   "trees_pine_tall", "trees_oak", "trees_dead_tree"};
        for (const Belt& b : scene::belts) {
            int made = 0;
            for (int tries = 0; made < b.count && tries < b.count * 12; ++tries) {
                Vec3 p{rng_.range(b.x0, b.x1), 0, rng_.range(b.z0, b.z1)};
                bool inside = b.shade > 0.8f;
                if (!open(p, inside ? 2.5f : 1.0f) || !spaced(p, inside ? 3.6f : 2.6f)) continue;
                placed_.push_back(p);
                float size = rng_.range(0.32f, 0.46f), shade = b.shade * rng_.range(0.85f, 1.1f);
                Object& tree = object("ThicketTree", p, &parent_);
                auto& s = sprite(tree, rng_.pick(kinds), size);
                s.color = {shade, shade * rng_.range(0.98f, 1.06f), shade * 1.02f, 1};
                if (rng_.next() < 0.5f) tree.setLocalScale({-size, size, size}); // some face the other way
                ++made;
            }
        }
    }

    // Bushes at the feet of the trees inside the map.
    void bushesRoundTrunks() {
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            Vec3 t = placed_[i];
            if (std::fabs(t.x) > 56 || t.z < -38 || t.z > 30 || rng_.next() < 0.45f) continue;
            Vec3 p{t.x + rng_.range(-1.8f, 1.8f), 0, t.z + rng_.range(-1.5f, -0.4f)};
            if (!open(p, 0.8f)) continue;
            float size = rng_.range(0.26f, 0.38f);
            Object& o = object("Bush", p, &parent_);
            sprite(o, rng_.pick(bushes), size).color = {0.85f, 0.9f, 0.85f, 1};
        }
    }

    void undergrowth(const char* name, std::array<const char*, 3> images, int count, float x0, float x1, float z0,
                     float z1, float keep, float small, float large) {
        for (int made = 0, tries = 0; made < count && tries < count * 10; ++tries) {
            Vec3 p{rng_.range(x0, x1), 0, rng_.range(z0, z1)};
            if (!open(p, keep)) continue;
            float size = rng_.range(small, large), shade = rng_.range(0.7f, 1);
            Object& o = object(name, p, &parent_);
            sprite(o, rng_.pick(images), size).color = {shade, shade, shade, 1};
            if (rng_.next() < 0.5f) o.setLocalScale({-size, size, size});
            ++made;
        }
    }

    // Grass grows in clumps anywhere but in the cabin and on the doorstep; it is walked through.
    void grass() {
        constexpr std::array<const char*, 3> tufts{"plants_grass_tuft_1", "plants_grass_tuft_2",
                                                   "plants_grass_tuft_3"};
        for (int clump = 0; clump < 60; ++clump) {
            Vec3 centre{rng_.range(-57, 57), 0, rng_.range(-39, 29.5f)};
            for (int i = 0; i < 4; ++i) {
                Vec3 p{centre.x + rng_.range(-1.6f, 1.6f), 0, centre.z + rng_.range(-1.2f, 1.2f)};
                if (inCabinGround(p, 0.5f) || distanceToSegment(p, doorstep, pathEnd) < 2) continue;
                float size = rng_.range(0.28f, 0.42f), shade = rng_.range(0.75f, 1);
                Object& o = object("GrassTuft", p, &parent_);
                sprite(o, rng_.pick(tufts), size).color = {shade, shade, shade, 1};
                if (rng_.next() < 0.5f) o.setLocalScale({-size, size, size});
            }
        }
    }

private:
    bool spaced(Vec3 p, float gap) const {
        for (Vec3 q : placed_)
            if ((p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z) < gap * gap) return false;
        return true;
    }

    Object& parent_;
    Scatter rng_;
    std::vector<Vec3> placed_;
};

void thicket() {
    Thicket t;
    t.belts();
    t.bushesRoundTrunks();
    t.undergrowth("Bush", bushes, 26, -56, 56, -38, 28, 1.2f, 0.24f, 0.36f);
    t.undergrowth("Bush", bushes, 14, -56, 56, 28, 30.5f, 1.0f, 0.22f, 0.32f); // along the shore
    for (std::size_t i = 0; i + 1 < belts.size(); ++i) // in the belts round the map
        t.undergrowth("Bush", bushes, 8, belts[i].x0, belts[i].x1, belts[i].z0, belts[i].z1, 0.8f, 0.3f, 0.42f);
    t.grass();
}

} // namespace

NavSurface* ground() {
    NavSurface* walkable = terrain();
    wood();
    thicket();
    return walkable;
}

View view() {
    View v;
    // The camera: tilted down at the player from the south, close enough on a phone that the player stands
    // about a seventh of the screen high and the wood closes in round the edges.
    Object& cameraObject = object("MainCamera", {0, 12, -14});
    cameraObject.setTag("MainCamera");
    cameraObject.add<Camera>().clearColor = {0.02f, 0.03f, 0.06f, 1};
    Object& gameCamera = object("GameCamera");
    gameCamera.setLocalRotation({45, 0, 0});
    v.camera = &gameCamera.add<VirtualCamera>();
    v.camera->distance = 6.2f; // at the tilt's widest view (60 degrees): the framing above
    v.camera->fieldOfView = 60;
    v.camera->damping = 0.25f;
    v.camera->followOffset = {0, 1, 0};
    v.deathShake = &gameCamera.add<CameraShake>();
    v.rotation = &gameCamera.add<game::CameraRotationScript>();
    audio::setListenerObject(&cameraObject);

    // The sun: a light high over the west that stays up most of the day, then sinks away east beyond the wood
    // (out of reach of the map, so the night has only the lantern, the cabin and the ambient light); it comes
    // back in the dawn.
    constexpr Vec3 noon{-40, 60, 0}, afternoon{40, 42, 0}, set{260, 2, 0};
    Object& sunObject = object("Sun", noon);
    auto& sunLight = sunObject.add<Light>();
    sunLight.intensity = 0.6f;
    sunLight.range = 200;
    v.sun = &sunObject.add<Animator>();
    AnimatorController sky;
    AnimatorState sinking{"sunGoNight", AnimationClip{"sunGoNight", 476, false}};
    sinking.clip.position.push_back({"", {{0, noon}, {380, afternoon}, {476, set}}});
    sky.states = {pose("sunIdle"), std::move(sinking), moveBetween("sunGoDay", set, noon, 10)};
    v.sun->setController(std::move(sky));
    return v;
}

} // namespace lw::scene
