// Scene 1, the game: the wood by the water, the cabin, the ghoul and its circuit, the places of the trade,
// farming, fishing and escape pieces, and the HUD with the pause menu and the game over panel.
//
// The map: X runs west to east, Z south to north, Y up. The lake lies along the north edge (Z above 30); the
// cabin stands in the middle with its door on the south side, facing the camera. The map's edges for the
// ghoul are X = -60 and X = 60: its two waypoints leave for X = -72 and X = 72, so the walkable ground goes on
// to X = +-75 while the player is kept inside +-58 by the tree line.
#include "core/AudioManager.h"
#include "core/enemyController.h"
#include "core/lantern.h"
#include "core/lightCycle.h"
#include "core/loop1.h"
#include "core/moneyCount.h"
#include "core/oilBar.h"
#include "core/playerController.h"
#include "core/safeZone.h"
#include "core/startGameEvent.h"
#include "menus/blackScreenFadeEnter.h"
#include "menus/gameOverActiveButtons.h"
#include "menus/mainMenu.h"
#include "menus/pauseGame.h"
#include "platform/camera.h"
#include "platform/navigation.h"
#include "scenes/build.h"
#include "scenes/scenes.h"
#include "creatures/candleMonster.h"
#include "trade/closet.h"
#include "creatures/clownController.h"
#include "trade/recycler.h"
#include "trade/shopManager.h"
#include "creatures/slowDownPlayer.h"
#include "story/tutorialEvent.h"
#include "creatures/wendigoController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace lw {

using namespace scene;
using namespace game;

namespace {

constexpr Color dayAmbient{0.62f, 0.64f, 0.70f, 1};
constexpr Color nightAmbient{0.06f, 0.07f, 0.14f, 1};

constexpr Vec3 waypoint1Patrol{-22, 0, 14}; // the circuit runs behind the cabin, between it and the lake,
constexpr Vec3 waypoint2Patrol{22, 0, 14};  // so a patrolling ghoul never passes the door
constexpr Vec3 waypoint1Leave{-72, 0, 14};  // beyond the map's edges at X = +-60
constexpr Vec3 waypoint2Leave{72, 0, 14};

struct Cabin {
    Object* interior;
    Object *front, *roof, *door;
    Animator *frontAnim, *roofAnim, *doorAnim;
    Material *frontOpaque, *roofOpaque, *doorOpaque;
    Material *frontFade, *roofFade, *doorFade;
    Animator* fireplace;
};

// A part of the cabin that turns see-through while the player is inside: flag "inside".
Animator& seeThroughAnimator(Object& part) {
    auto& a = part.add<Animator>();
    a.setController(flagPoses("inside", pose("cabinOpaque"), pose("cabinSeeThrough")));
    return a;
}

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

constexpr std::array clearings{
    Clearing{{-7, 0, -6}, {7, 0, 5.5f}, 0}, // the cabin (a box, below)
    Clearing{{0, 0, -4}, {0, 0, -12}, 3.5f},              // out of the door into the run start
    Clearing{{-75, 0, 14}, {75, 0, 14}, 4},               // the circuit and its ways out past X = +-60
    Clearing{{-30, 0, -14}, {0, 0, -6}, 3},               // the first visit's way in from the west wood
    Clearing{{48, 0, 18}, {22, 0, 14}, 3},                // the later visits' way in from the north-east
    Clearing{{0, 0, -10}, {12, 0, -4}, 2.5f},             // the walk to the workbench
    Clearing{{12, 0, -4}, {14, 0, 2}, 3},                 // workbench and recycler
    Clearing{{0, 0, -10}, {-12, 0, -6}, 2.5f},            // the walk to the well
    Clearing{{-15.5f, 0, -16}, {1.5f, 0, -16}, 3},        // the crop plots
    Clearing{{-30, 0, 29}, {-30, 0, 29}, 5},              // the fishing site
    Clearing{{34, 0, 30}, {34, 0, 30}, 5.5f},             // the boat
    Clearing{{-40, 0, -15}, {-40, 0, 0}, 3.5f},           // the gates, west
    Clearing{{40, 0, -15}, {40, 0, 0}, 3.5f},             // and east
    Clearing{{-8, 0, -10}, {-8, 0, -10}, 2.5f},           // the crow's item spots
    Clearing{{8, 0, -12}, {8, 0, -12}, 2.5f},
    Clearing{{-20, 0, 4}, {-20, 0, 4}, 2.5f},
    Clearing{{20, 0, 4}, {20, 0, 4}, 2.5f},
    Clearing{{-26, 0, -20}, {-26, 0, -20}, 2.5f},
    Clearing{{26, 0, -18}, {26, 0, -18}, 2.5f},
    Clearing{{2, 0, -9}, {2, 0, -9}, 2.5f},               // the crow
    Clearing{{6, 0, -6}, {6, 0, -6}, 2},                  // the clowns' note
    Clearing{{-45, 0, -20}, {-45, 0, -20}, 3},            // the wendigo
};

// Whether a decoration of the given size (its distance to keep) may stand at p.
bool open(Vec3 p, float keep) {
    const Clearing& house = clearings[0];
    if (p.x > house.from.x - keep && p.x < house.to.x + keep && p.z > house.from.z - keep && p.z < house.to.z + keep)
        return false;
    for (std::size_t i = 1; i < clearings.size(); ++i)
        if (distanceToSegment(p, clearings[i].from, clearings[i].to) < clearings[i].radius + keep) return false;
    return true;
}

// A strip of trodden earth from a to b, laid just over the grass (each at its own height, so crossings do not
// flicker).
void path(Object& parent, Vec3 a, Vec3 b, float width, float height, Material& dirt) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float length = std::sqrt(dx * dx + dz * dz);
    Object& strip = object("Path", {(a.x + b.x) / 2, height, (a.z + b.z) / 2}, &parent);
    strip.setLocalRotation({0, std::atan2(dx, dz) * 180 / std::numbers::pi_v<float>, 0});
    mesh(strip, MeshKind::Plane, {width, 0, length}, &dirt);
}

void ground() {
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
    path(paths, {0, 0, -4}, {0, 0, -12}, 1.8f, 0.004f, dirt);
    path(paths, {-0.5f, 0, -10}, {-12, 0, -6.5f}, 1.2f, 0.006f, dirt);
    path(paths, {0.5f, 0, -10}, {12, 0, -4.5f}, 1.2f, 0.008f, dirt);
    path(paths, {12, 0, -4}, {14, 0, 2}, 1.1f, 0.005f, dirt);
    path(paths, {-0.5f, 0, -11.5f}, {-6, 0, -15}, 1.1f, 0.007f, dirt);

    // The tree line that keeps the player on the map; the creatures' walkable ground goes on beyond it.
    solid(object("TreeLineWest", {-59, 1, -5}), {2, 2, 70});
    solid(object("TreeLineEast", {59, 1, -5}), {2, 2, 70});
    solid(object("TreeLineSouth", {0, 1, -41}), {150, 2, 2});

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

    // The thicket: more trees, bushes and grass, only to look at (nothing to bump into, nothing for the
    // creatures to walk round). Dense belts beyond the tree lines and across the lake, thinner inside, and
    // none in the clearings.
    Object& thicket = object("Thicket");
    Scatter rng(20261223);
    std::vector<Vec3> placed;
    for (const Tree& t : trees) placed.push_back({t.x, 0, t.z});
    auto spaced = [&](Vec3 p, float gap) {
        for (Vec3 q : placed)
            if ((p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z) < gap * gap) return false;
        return true;
    };
    struct Belt {
        float x0, x1, z0, z1;
        int count;
        float shade; // the deeper in the wood, the darker
    };
    constexpr std::array belts{
        Belt{-71, -57, -50, 31, 30, 0.62f}, Belt{57, 71, -50, 31, 30, 0.62f}, Belt{-57, 57, -51, -37, 38, 0.6f},
        Belt{-75, 75, 52, 60, 30, 0.5f},    Belt{-55, 55, -36, 28, 72, 0.85f},
    };
    constexpr std::array<const char*, 6> kinds{"trees_pine", "trees_pine_tall", "trees_pine", "trees_pine_tall",
                                               "trees_oak", "trees_dead_tree"};
    for (const Belt& b : belts) {
        int made = 0;
        for (int tries = 0; made < b.count && tries < b.count * 12; ++tries) {
            Vec3 p{rng.range(b.x0, b.x1), 0, rng.range(b.z0, b.z1)};
            bool inside = b.shade > 0.8f;
            if (!open(p, inside ? 2.5f : 1.0f) || !spaced(p, inside ? 3.6f : 2.6f)) continue;
            placed.push_back(p);
            float size = rng.range(0.32f, 0.46f), shade = b.shade * rng.range(0.85f, 1.1f);
            Object& tree = object("ThicketTree", p, &thicket);
            auto& s = sprite(tree, rng.pick(kinds), size);
            s.color = {shade, shade * rng.range(0.98f, 1.06f), shade * 1.02f, 1};
            if (rng.next() < 0.5f) tree.setLocalScale({-size, size, size}); // some face the other way
            ++made;
        }
    }

    // Undergrowth: bushes at the feet of the trees and along the shore, grass tufts over the open ground.
    auto undergrowth = [&](const char* name, std::array<const char*, 3> images, int count, float x0, float x1,
                           float z0, float z1, float keep, float small, float large) {
        for (int made = 0, tries = 0; made < count && tries < count * 10; ++tries) {
            Vec3 p{rng.range(x0, x1), 0, rng.range(z0, z1)};
            if (!open(p, keep)) continue;
            float size = rng.range(small, large), shade = rng.range(0.7f, 1);
            Object& o = object(name, p, &thicket);
            sprite(o, rng.pick(images), size).color = {shade, shade, shade, 1};
            if (rng.next() < 0.5f) o.setLocalScale({-size, size, size});
            ++made;
        }
    };
    std::array<const char*, 3> bushes{"plants_bush_1", "plants_bush_2", "plants_bush_1"};
    std::array<const char*, 3> tufts{"plants_grass_tuft_1", "plants_grass_tuft_2", "plants_grass_tuft_3"};
    // round the trunks inside the map
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Vec3 t = placed[i];
        if (std::fabs(t.x) > 56 || t.z < -38 || t.z > 30 || rng.next() < 0.45f) continue;
        Vec3 p{t.x + rng.range(-1.8f, 1.8f), 0, t.z + rng.range(-1.5f, -0.4f)};
        if (!open(p, 0.8f)) continue;
        float size = rng.range(0.26f, 0.38f);
        Object& o = object("Bush", p, &thicket);
        sprite(o, rng.pick(bushes), size).color = {0.85f, 0.9f, 0.85f, 1};
    }
    undergrowth("Bush", bushes, 26, -56, 56, -38, 28, 1.2f, 0.24f, 0.36f);
    undergrowth("Bush", bushes, 14, -56, 56, 28, 30.5f, 1.0f, 0.22f, 0.32f); // along the shore
    for (std::size_t i = 0; i + 1 < belts.size(); ++i) // in the belts round the map
        undergrowth("Bush", bushes, 8, belts[i].x0, belts[i].x1, belts[i].z0, belts[i].z1, 0.8f, 0.3f, 0.42f);
    // Grass grows in clumps anywhere but in the cabin and on the doorstep; it is walked through.
    for (int clump = 0; clump < 60; ++clump) {
        Vec3 centre{rng.range(-57, 57), 0, rng.range(-39, 29.5f)};
        for (int i = 0; i < 4; ++i) {
            Vec3 p{centre.x + rng.range(-1.6f, 1.6f), 0, centre.z + rng.range(-1.2f, 1.2f)};
            const Clearing& house = clearings[0];
            bool indoors = p.x > house.from.x - 0.5f && p.x < house.to.x + 0.5f && p.z > house.from.z - 0.5f &&
                           p.z < house.to.z + 0.5f;
            if (indoors || distanceToSegment(p, clearings[1].from, clearings[1].to) < 2) continue;
            float size = rng.range(0.28f, 0.42f), shade = rng.range(0.75f, 1);
            Object& o = object("GrassTuft", p, &thicket);
            sprite(o, rng.pick(tufts), size).color = {shade, shade, shade, 1};
            if (rng.next() < 0.5f) o.setLocalScale({-size, size, size});
        }
    }
}

Cabin cabin() {
    Cabin c{};
    Material& planks = material("CabinPlanks", "tex_wood_planks", {1, 1, 1, 1}, {4, 1});
    Material& floor = material("CabinFloor", "tex_wood_floor", {1, 1, 1, 1}, {4, 3});
    c.frontOpaque = &material("CabinFrontOpaque", "tex_wood_planks", {1, 1, 1, 1}, {4, 1});
    c.roofOpaque = &material("CabinRoofOpaque", "tex_roof", {1, 1, 1, 1}, {4, 3});
    c.doorOpaque = &material("CabinDoorOpaque", "tex_wood_planks", {0.8f, 0.7f, 0.6f, 1}, {1, 1});
    c.frontFade = &fadedCopy(*c.frontOpaque, "CabinFrontFade", 0.25f);
    c.roofFade = &fadedCopy(*c.roofOpaque, "CabinRoofFade", 0.1f);
    c.doorFade = &fadedCopy(*c.doorOpaque, "CabinDoorFade", 0.25f);

    // 10 x 8 on the ground, walls 0.3 thick and 3 high, a doorway 2 wide in the middle of the front.
    Object& cabin = object("Cabin", {0, 0, 0});
    mesh(object("CabinFloor", {0, 0.02f, 0}, &cabin), MeshKind::Plane, {10, 0, 8}, &floor);
    Object& back = object("CabinBack", {0, 1.5f, 3.85f}, &cabin);
    mesh(back, MeshKind::Box, {10, 3, 0.3f}, &planks);
    solid(back, {10, 3, 0.3f});
    Object& west = object("CabinWest", {-4.85f, 1.5f, 0}, &cabin);
    mesh(west, MeshKind::Box, {0.3f, 3, 8}, &planks);
    solid(west, {0.3f, 3, 8});
    Object& east = object("CabinEast", {4.85f, 1.5f, 0}, &cabin);
    mesh(east, MeshKind::Box, {0.3f, 3, 8}, &planks);
    solid(east, {0.3f, 3, 8});

    c.front = &object("CabinFront", {0, 1.5f, -3.85f}, &cabin);
    for (float side : {-3.0f, 3.0f}) {
        Object& piece = object(side < 0 ? "FrontWallWest" : "FrontWallEast", {side, 0, 0}, c.front);
        mesh(piece, MeshKind::Box, {4, 3, 0.3f}, c.frontOpaque);
        solid(piece, {4, 3, 0.3f});
    }
    mesh(object("FrontLintel", {0, 1.2f, 0}, c.front), MeshKind::Box, {2, 0.6f, 0.3f}, c.frontOpaque);
    c.frontAnim = &seeThroughAnimator(*c.front);

    c.roof = &object("CabinRoof", {0, 3.2f, 0}, &cabin);
    mesh(*c.roof, MeshKind::Box, {10.8f, 0.4f, 8.8f}, c.roofOpaque);
    c.roofAnim = &seeThroughAnimator(*c.roof);

    // The door stands open, swung out on its hinge at the west side of the doorway, so the way is free
    // (the door comes to life later).
    c.door = &object("CabinDoor", {-1.06f, 1.2f, -4.95f}, &cabin);
    c.door->setLocalRotation({0, 90, 0});
    mesh(*c.door, MeshKind::Box, {1.9f, 2.4f, 0.12f}, c.doorOpaque);
    c.doorAnim = &seeThroughAnimator(*c.door);

    // The creatures walk round the whole cabin; only the player goes in.
    auto& footprint = cabin.add<NavObstacle>();
    footprint.size = {10.2f, 3, 8.2f};

    Object& bed = object("Bed", {3, 0.3f, 2.4f}, &cabin);
    mesh(bed, MeshKind::Box, {2.2f, 0.6f, 1.2f}, &material("Blanket", "", {0.45f, 0.2f, 0.18f, 1}));
    solid(bed, {2.2f, 0.6f, 1.2f});

    Object& table = object("CandleTable", {-3.2f, 0.4f, -2.6f}, &cabin);
    mesh(table, MeshKind::Box, {1.2f, 0.8f, 0.8f}, &planks);
    solid(table, {1.2f, 0.8f, 0.8f});
    for (int i = 0; i < 3; ++i) {
        Object& candle = object("Candle" + std::to_string(i + 1), {-3.6f + 0.4f * float(i), 0.9f, -2.6f}, &cabin);
        Object& flame = object("CandleFlame", {}, &candle);
        sprite(flame, "candles_candle_lit_0", 0.08f, 2);
        auto& a = flame.add<Animator>();
        AnimatorController burning;
        burning.states = {flipbook("candleLit", {"candles_candle_lit_0", "candles_candle_lit_1", "candles_candle_lit_2"}, 6)};
        a.setController(std::move(burning));
        auto& light = object("CandleLight", {0, 0.3f, 0}, &candle).add<Light>();
        light.color = {1, 0.75f, 0.45f, 1};
        light.intensity = 0.6f;
        light.range = 4;
    }

    Object& fire = object("Fireplace", {-3.6f, 0, 3.3f}, &cabin);
    mesh(object("Hearth", {0, 0.6f, 0.2f}, &fire), MeshKind::Box, {1.8f, 1.2f, 0.6f},
         &material("Stone", "", {0.4f, 0.4f, 0.42f, 1}));
    Object& flames = object("Flames", {0, 0.3f, -0.2f}, &fire);
    sprite(flames, "fire_fire_0", 0.1f, 2);
    c.fireplace = &flames.add<Animator>();
    {
        auto burning = flipbook("fireBurning", {"fire_fire_0", "fire_fire_1", "fire_fire_2", "fire_fire_3"}, 8);
        auto watched = flipbook("fireInside", {"fire_fire_0", "fire_fire_1", "fire_fire_2", "fire_fire_3"}, 8);
        c.fireplace->setController(flagPoses("Inside", std::move(burning), std::move(watched)));
    }
    auto& fireLight = object("FireLight", {0, 1, -0.5f}, &fire).add<Light>();
    fireLight.color = {1, 0.55f, 0.25f, 1};
    fireLight.intensity = 1.4f;
    fireLight.range = 8;
    sound(fire, "fire_crackle", 0.5f, true, true);

    // The safe zone: the room inside the walls.
    c.interior = &object("CabinInterior", {0, 1.5f, 0});
    boxVolume(*c.interior, {9.4f, 3, 7.4f});
    return c;
}

// The places of the pieces that later subsystems bring to life. Each is an empty object for now.
void places() {
    object("Workbench", {12, 0, -4}).add<shopManager>();    // the shop
    object("Recycler", {14, 0, 2}).add<recycler>();         // sells gathered items for coins
    object("Wardrobe", {3.8f, 0, -2.6f}, findObject("Cabin"))         // changes the player's clothes
        .add<closet>();
    object("Well", {-12, 0, -6});                                     // water for the crops
    for (int i = 0; i < 5; ++i)                                       // one plot per crop kind
        object("CropPlot" + std::to_string(i + 1), {-14 + 3.5f * float(i), 0, -16});
    object("FishingSite", {-30, 0, 29});                              // on the shore of the lake
    Object& boat = object("Boat", {34, 0, 30});                       // the way out, once its engine runs
    mesh(boat, MeshKind::Box, {2, 0.6f, 4.5f}, &material("BoatHull", "tex_wood_planks", {0.7f, 0.6f, 0.5f, 1}));
    object("BoatEngine", {0, 0.5f, -2.4f}, &boat);
    object("LockedGate1", {-40, 0, -15});                             // opened by the shop's keys, two a key
    object("LockedGate2", {-40, 0, 0});
    object("LockedGate3", {40, 0, -15});
    object("LockedGate4", {40, 0, 0});
    constexpr std::array<Vec3, 6> spots{Vec3{-8, 0, -10}, {8, 0, -12}, {-20, 0, 4}, {20, 0, 4}, {-26, 0, -20}, {26, 0, -18}};
    for (std::size_t i = 0; i < spots.size(); ++i)                    // where the crow drops items
        object("ItemSpot" + std::to_string(i + 1), spots[i]);
    object("Crow", {2, 0, -9});                                       // the crow that talks and brings items
}

} // namespace

void setUpGame() {
    render::setAmbientColor(dayAmbient);
    ground();
    Cabin c = cabin();
    places();

    // ---- the camera: tilted down at the player from the south, close enough on a phone that the player
    // stands about a seventh of the screen high and the wood closes in round the edges
    Object& cameraObject = object("MainCamera", {0, 12, -14});
    cameraObject.setTag("MainCamera");
    cameraObject.add<Camera>().clearColor = {0.02f, 0.03f, 0.06f, 1};
    Object& gameCamera = object("GameCamera");
    gameCamera.setLocalRotation({45, 0, 0});
    auto& view = gameCamera.add<VirtualCamera>();
    view.distance = 9.5f;
    view.fieldOfView = 40;
    view.damping = 0.25f;
    auto& deathShake = gameCamera.add<CameraShake>();
    audio::setListenerObject(&cameraObject);

    // ---- the sun: a light high over the west that stays up most of the day, then sinks away east beyond the
    // wood (out of reach of the map, so the night has only the lantern, the cabin and the ambient light);
    // it comes back in the dawn.
    constexpr Vec3 noon{-40, 60, 0}, afternoon{40, 42, 0}, set{260, 2, 0};
    Object& sunObject = object("Sun", noon);
    auto& sunLight = sunObject.add<Light>();
    sunLight.intensity = 0.6f;
    sunLight.range = 200;
    auto& sun = sunObject.add<Animator>();
    {
        AnimatorController sky;
        AnimatorState sinking{"sunGoNight", AnimationClip{"sunGoNight", 476, false}};
        sinking.clip.position.push_back({"", {{0, noon}, {380, afternoon}, {476, set}}});
        sky.states = {pose("sunIdle"), std::move(sinking), moveBetween("sunGoDay", set, noon, 10)};
        sun.setController(std::move(sky));
    }

    // ---- stand-ins the core already talks to
    auto& clowns = object("ClownController").add<clownController>();
    Object& wendigo = object("Wendigo", {-45, 0, -20});
    wendigo.setTag("Enemy");
    wendigo.add<wendigoController>();
    wendigo.setActive(false);
    auto& slowVolume = object("SlowDownPlayer", {0, 1.5f, 0}).add<slowDownPlayer>();
    c.interior->add<candleMonster>().setEnabled(false); // the candle timer lives on the cabin's volume
    Object& tutorial = object("TutorialEvent", {2, 0, -9});
    tutorial.add<tutorialEvent>().setEnabled(false);
    Object& randomSound = object("RandomSound1", {-20, 2, -20});
    sound(randomSound, "owl_hoot", 0.5f, false, true);
    randomSound.setActive(false);

    // ---- the menus' own component; made early so that it shows the pointer before the ledger hides it
    Object& menuObject = object("MenuButtons");
    auto& menu = menuObject.add<mainMenu>();

    // ---- the HUD
    Object& hud = canvas("HUD", 0);
    Object& coin = element("CoinIcon", hud, {0, 1}, {70, -60}, {64, 64});
    image(coin, "icons_coin");
    auto& coinLabel = label(element("CoinLabel", hud, {0, 1}, {250, -60}, {260, 64}), "0", 48, TextAlign::Left);
    Slider& waterBar = bar("WaterBar", hud, {260, -140}, {0.35f, 0.6f, 1, 1});
    Object& waterEdge = element("WaterEdge", hud, {0, 1}, {50, -140}, {56, 56});
    image(waterEdge, "icons_water");
    image(element("StaminaBack", hud, {0, 1}, {260, -200}, {360, 24}), "ui_bar_back");
    Object& staminaObject = element("StaminaBar", hud, {0, 1}, {260, -200}, {360, 24});
    auto& staminaBar = image(staminaObject, "ui_bar_fill");
    staminaBar.type = ImageType::Filled;
    image(element("StaminaIcon", hud, {0, 1}, {50, -200}, {48, 48}), "icons_stamina");
    Slider& oilSlider = bar("OilBar", hud, {260, -260}, {1, 0.75f, 0.3f, 1});
    Object& oilEdge = element("OilEdge", hud, {0, 1}, {50, -260}, {56, 56});
    image(oilEdge, "icons_oil");

    // ---- the pause menu
    Object& pauseCanvas = canvas("PauseCanvas", 10);
    Object& pauseMenu = panel("PauseMenu", pauseCanvas, {0, 0, 0, 0.7f});
    label(element("PauseTitle", pauseMenu, {0.5f, 0.5f}, {0, 300}, {800, 120}), "暂停", 72);
    Button& resume = button("ResumeButton", pauseMenu, {0.5f, 0.5f}, {0, 130}, "继续", menu, "Resume");
    Button& pauseOptions = button("OptionsButton", pauseMenu, {0.5f, 0.5f}, {0, -40}, "设置", menu, "OptionsMenu");
    Button& toMenu = button("MenuButton", pauseMenu, {0.5f, 0.5f}, {0, -210}, "主菜单", menu, "MainMenu");
    Object& optionsPanel = element("OptionsPanel", pauseMenu, {0.5f, 0.5f}, {0, 0}, {1000, 700});
    Object& optionsContent = panel("Content", optionsPanel, {0.1f, 0.1f, 0.12f, 0.95f});
    label(element("OptionsTitle", optionsContent, {0.5f, 1}, {0, -80}, {800, 100}), "设置", 56);
    Button& optionsBack = button("OptionsBackButton", optionsContent, {0.5f, 0}, {0, 90}, "返回", menu, "OptionsBack");
    closedBy(resume, {&resume, &pauseOptions, &toMenu});
    closedBy(optionsBack, {&optionsBack});
    optionsContent.setActive(false);
    auto& optionsAnim = optionsPanelAnimator(optionsPanel);
    auto& clickSounds = object("PauseSounds", {}, &pauseCanvas);
    AudioSource& button1 = sound(clickSounds, "ui_click");
    AudioSource& button2 = sound(clickSounds, "ui_click");
    AudioSource& button3 = sound(clickSounds, "ui_click");
    AudioSource& button4 = sound(clickSounds, "ui_click");
    AudioSource& openPause = sound(clickSounds, "pause_open");
    AudioSource& closePause = sound(clickSounds, "pause_close");
    resume.bindClick(button1, "play");
    pauseOptions.bindClick(button2, "play");
    toMenu.bindClick(button3, "play");
    optionsBack.bindClick(button4, "play");
    pauseMenu.setActive(false);

    // ---- the game over panel
    Object& overCanvas = canvas("GameOverCanvas", 20);
    Object& gameOver = panel("GameOverPanel", overCanvas, {0.08f, 0, 0, 0.85f});
    label(element("GameOverTitle", gameOver, {0.5f, 0.5f}, {0, 300}, {900, 140}), "你死了", 88);
    label(element("MoneyCaption", gameOver, {0.5f, 0.5f}, {-160, 140}, {300, 70}), "金币", 44, TextAlign::Right);
    auto& moneyLabel = label(element("MoneyLabel", gameOver, {0.5f, 0.5f}, {160, 140}, {300, 70}), "0", 44, TextAlign::Left);
    label(element("TimeCaption", gameOver, {0.5f, 0.5f}, {-160, 60}, {300, 70}), "存活时间", 44, TextAlign::Right);
    auto& timeLabel = label(element("TimeLabel", gameOver, {0.5f, 0.5f}, {160, 60}, {300, 70}), "00:00:00", 44, TextAlign::Left);
    Button& retry = button("RetryButton", gameOver, {0.5f, 0.5f}, {-240, -120}, "重试", menu, "RetryGame");
    Button& overMenu = button("GameOverMenuButton", gameOver, {0.5f, 0.5f}, {240, -120}, "主菜单", menu, "MainMenu");
    auto& overButtons = gameOver.add<gameOverActiveButtons>();
    overButtons.retry = &retry;
    overButtons.menu = &overMenu;
    overButtons.retryButton = &retry.object();
    overButtons.time = 2; // long enough that a thumb still pressing on at the moment of death taps nothing
    gameOver.setActive(false);

    // ---- the fade in from black as the scene opens
    Object& fadeCanvas = canvas("FadeCanvas", 30);
    Object& black = panel("BlackScreen", fadeCanvas, {0, 0, 0, 1}, "");
    black.get<Image>()->raycastTarget = false; // a fade is only looked at: clicks go on to the menus below
    auto& fadeIn = black.add<blackScreenFadeEnter>();
    fadeIn.blackScreen = black.get<Image>();
    fadeIn.blackScreenObj = &black;

    // ---- the player
    Object& player = object("Player", {0, 0, 0.5f}); // wakes in the middle of the room, facing the door
    player.setTag("Player");
    player.add<CharacterMover>();
    auto& pc = player.add<playerController>();
    auto& lamp = player.add<lantern>();
    Object& body = object("PlayerSprite", {}, &player);
    sprite(body, "player_idle_0", 0.192f, 5);
    body.setLocalScale({-0.192f, 0.192f, 0.192f}); // facing right, as isMovingLeft starts false
    auto& bodyAnim = body.add<Animator>();
    {
        AnimatorController moves;
        AnimatorState walk = flipbook("walk", {"player_walk_0", "player_walk_1", "player_walk_2", "player_walk_3"}, 8);
        walk.speedParameter = "playerWalk";
        AnimatorState lanternWalk = flipbook(
            "lanternWalk", {"player_lantern_walk_0", "player_lantern_walk_1", "player_lantern_walk_2", "player_lantern_walk_3"}, 8);
        lanternWalk.speedParameter = "playerWalk";
        moves.states = {flipbook("idle", {"player_idle_0", "player_idle_1"}, 2), std::move(walk),
                        flipbook("lanternIdle", {"player_lantern_idle_0", "player_lantern_idle_1"}, 2),
                        std::move(lanternWalk), flipbook("dead", {"player_dead"}, 1, false)};
        moves.transitions = {
            onTrigger(AnimatorTransition::anyState, "dead", "dead"),
            onFlag("idle", "walk", "isRun", true),
            onFlag("walk", "idle", "isRun", false),
            onFlag("lanternIdle", "lanternWalk", "isRun", true),
            onFlag("lanternWalk", "lanternIdle", "isRun", false),
            onFlag("idle", "lanternIdle", "lanternEquipped", true),
            onFlag("lanternIdle", "idle", "lanternEquipped", false),
            onFlag("walk", "lanternWalk", "lanternEquipped", true),
            onFlag("lanternWalk", "walk", "lanternEquipped", false),
        };
        moves.parameters = {{"playerWalk", ParameterType::Float, 0.9f}};
        bodyAnim.setController(std::move(moves));
    }
    Object& dust = object("DashDust", {0, 0.1f, 0}, &player);
    auto& dashParticles = dust.add<ParticleSystem>();
    dashParticles.playOnAwake = false;
    dashParticles.emissionRate = 30;
    dashParticles.lifetime = 0.5f;
    dashParticles.startSpeed = 0.8f;
    dashParticles.startSize = 0.15f;
    dashParticles.startColor = {0.6f, 0.55f, 0.45f, 0.8f};
    dashParticles.sprite = "particles_dust";

    Object& lanternImg = object("LanternImg", {-0.35f, 0.9f, -0.05f}, &player);
    sprite(lanternImg, "items_lantern_on", 0.06f, 6);
    Object& lanternGlow = object("LanternGlow", {-0.35f, 0.9f, -0.06f}, &player);
    sprite(lanternGlow, "glow_lantern_glow", 0.12f, 4);
    auto& lanternLight = object("LanternLight", {-0.35f, 1, 0}, &player).add<Light>();
    lanternLight.color = {1, 0.8f, 0.5f, 1};
    lanternLight.intensity = 0;
    lanternLight.range = 9;

    // Player tuning. Walking at 5 just outpaces the ghoul (4.5); a full bar dashes for 5 s at 8.2, then
    // 1.2 s empty and 4 s refilling: one dash to reach the cabin, not a way to outrun every visit.
    pc.playerSprite = &body;
    pc.animate = &bodyAnim;
    pc.playerWalk = "playerWalk";
    pc.dashParticles = &dashParticles;
    pc.speed = 5;
    pc.regularSpeed = 5;
    pc.cooldownRun = 25;
    pc.stamina = 100;
    pc.maxStamina = 100;
    pc.minStamina = 0;
    pc.staminaBar = &staminaBar;
    pc.fullColor = {0.45f, 0.85f, 0.4f, 1};
    pc.rechargingColor = {0.85f, 0.3f, 0.25f, 1};
    pc.canMove = true;
    pc.totalMoneyText = &moneyLabel;
    pc.survivedTimeText = &timeLabel;
    pc.impulse = &deathShake;
    pc.slowDownPlayer = &slowVolume;

    // ---- the game manager: ledger, day and night, ambience, the loop and the oil
    Object& manager = object("GameManager");
    auto& ledger = manager.add<moneyCount>();
    ledger.count = 0;      // a run starts with empty pockets: the first coins come from the crow's items
    ledger.maxWater = 24;  // three waterings of 7 to 8: one crop from seed to harvest per trip to the well
    ledger.text = &coinLabel;
    ledger.waterBar = &waterBar;
    ledger.waterEdge = &waterEdge;
    pc.moneyCount = &ledger;

    auto& cycle = manager.add<lightCycle>();
    cycle.sun = &sun;
    cycle.color1 = dayAmbient;
    cycle.color2 = nightAmbient;
    cycle.clownController = &clowns;

    auto& ambience = manager.add<AudioManager>();
    ambience.lightCycle = &cycle;
    ambience.dayAmbience = &soundObject(manager, "DayAmbience", "amb_day", 1, true, true);
    ambience.nightAmbience = &soundObject(manager, "NightAmbience", "amb_night_1", 0, true, true);
    ambience.nightAmbience2 = &soundObject(manager, "NightAmbience2", "amb_night_2", 0, true, true);

    Object& oilManager = object("OilManager");
    auto& oil = oilManager.add<oilBar>();
    oil.oilAmount = 100;
    oil.maxOil = 100;
    oil.wastePerSecond = 0.4f; // a full lamp lasts 250 s: one night, if it is lowered by day
    oil.oilSlider = &oilSlider;
    oil.player = &player;
    oil.oilEdge = &oilEdge;

    lamp.lanternUnequipped = true; // the run starts with the lantern lowered: oil is for the night
    lamp.lanternLight = &lanternLight;
    lamp.intensityOff = 0;
    lamp.intensityOn = 2.2f;
    lamp.player = &bodyAnim;
    lamp.oilManager = &oilManager;
    lamp.lanternImg = &lanternImg;
    lamp.lanternLightImg = &lanternGlow;
    lamp.lanternOn = "items_lantern_on";
    lamp.lanternOff = "items_lantern_off";
    lamp.lanternEquipSFX = "lantern_equip";
    lamp.lanternUnequipSFX = "lantern_unequip";
    lamp.lanternLightOnSFX = "lantern_on";
    lamp.lanternSFX = &soundObject(player, "LanternSFX", "lantern_equip");
    lamp.lanternLightOn = &soundObject(player, "LanternLightOn", "lantern_on");
    lamp.lanternEmptyOil = &soundObject(player, "LanternEmptyOil", "oil_empty");
    lamp.playerController = &pc;

    view.follow = &player;
    view.followOffset = {0, 1, 0};

    // ---- the ghoul, its circuit and its spawn point
    auto waypointAnimator = [](Object& w, const std::string& patrolState, Vec3 patrol, Vec3 leave) -> Animator& {
        auto& a = w.add<Animator>();
        AnimatorController c;
        c.states = {placeAt(patrolState, patrol), placeAt("enemySpawnPoint", patrol), moveBetween("leave", patrol, leave, 4)};
        c.transitions = {onFlag(AnimatorTransition::anyState, "leave", "leave", true)};
        c.parameters = {{"leave", ParameterType::Bool, 0}};
        a.setController(std::move(c));
        return a;
    };
    Object& waypoint1 = object("Waypoint1", waypoint1Patrol);
    Animator& waypoint1Anim = waypointAnimator(waypoint1, "enemyWaypoint1", waypoint1Patrol, waypoint1Leave);
    Object& waypoint2 = object("Waypoint2", waypoint2Patrol);
    Animator& waypoint2Anim = waypointAnimator(waypoint2, "enemyWaypoint2", waypoint2Patrol, waypoint2Leave);
    Object& spawn = object("GhoulSpawn", {48, 0, 18}); // the later visits come out of the north-east wood

    // The first visit comes in from the west wood, 31 m from the run start: at 4.5 m/s the ghoul is at the
    // door in 7 s of a stay of at least 18, so standing in the open is death, while the 9 s between the
    // tension sound and its arrival leave time to reach the cabin.
    Object& ghoul = object("Ghoul", {-30, 0, -14});
    ghoul.setTag("Enemy");
    auto& agent = ghoul.add<NavAgent>();
    agent.speed = 4.5f;
    agent.acceleration = 10;
    agent.radius = 0.5f;
    sphereVolume(ghoul, 0.5f); // its touch
    auto& enemy = ghoul.add<enemyController>();
    Object& ghoulSprite = object("GhoulSprite", {}, &ghoul);
    sprite(ghoulSprite, "ghoul_walk_0", 0.2f, 5);
    auto& ghoulBody = ghoulSprite.add<Animator>();
    {
        AnimatorController moves;
        moves.states = {flipbook("walk", {"ghoul_walk_0", "ghoul_walk_1", "ghoul_walk_2", "ghoul_walk_3"}, 6),
                        flipbook("attack", {"ghoul_attack_0", "ghoul_attack_1", "ghoul_attack_2"}, 10, false)};
        moves.transitions = {onTrigger(AnimatorTransition::anyState, "attack", "attack"),
                             {"attack", "walk", {AnimatorCondition::flag("Move", true)}, true}};
        moves.parameters = {{"Move", ParameterType::Bool, 1}, {"clickerHead", ParameterType::Bool, 0}};
        ghoulBody.setController(std::move(moves));
    }
    Object& loopItem = object("GhoulTracks", {-58, 0.02f, 14}); // claw marks left where it went
    loopItem.setActive(false);
    Object& clownNote = object("ClownNote", {6, 0.6f, -6}); // the clowns' warning, after the first loop visit
    clownNote.setActive(false);

    auto& loop = manager.add<loop1>();
    loop.enemy = &ghoul;
    loop.monsterComing = &soundObject(manager, "MonsterComing", "monster_coming");
    loop.monsterLeave = &soundObject(manager, "LoopMonsterLeave", "ghoul_leave");
    loop.waypoint1 = &waypoint1Anim;
    loop.waypoint2 = &waypoint2Anim;
    loop.waypoint1Position = &spawn;
    loop.clownController = &clowns;
    loop.clownNote = &clownNote;

    enemy.attackSource = &sound(ghoul, "attack_scream");
    enemy.waypoint1 = &waypoint1Anim;
    enemy.waypoint2 = &waypoint2Anim;
    enemy.player = &player;
    enemy.followPlayer = true; // the player is taken to be outside until the cabin says otherwise
    enemy.waypoints = {&waypoint1, &waypoint2};
    enemy.loop1 = &loop;
    enemy.loop1Item = &loopItem;
    enemy.monster = &ghoulSprite;
    enemy.body = &ghoulBody;
    enemy.playerController = &pc;
    enemy.gameOverPanel = &gameOver;
    enemy.retryFirstButton = &retry.object();
    ghoul.setActive(false);

    // ---- the cabin as the safe zone
    auto& safe = c.interior->add<safeZone>();
    safe.fireplaceAnim = c.fireplace;
    safe.enemy = &ghoul;
    safe.wendigo = &wendigo;
    safe.cabinFront = c.front;
    safe.cabinRoof = c.roof;
    safe.cabinDoor = c.door;
    safe.cabinFrontAnim = c.frontAnim;
    safe.cabinRoofAnim = c.roofAnim;
    safe.cabinDoorAnim = c.doorAnim;
    safe.cabinFrontOpaque = c.frontOpaque;
    safe.cabinRoofOpaque = c.roofOpaque;
    safe.cabinDoorOpaque = c.doorOpaque;
    safe.cabinFrontFade = c.frontFade;
    safe.cabinRoofFade = c.roofFade;
    safe.cabinDoorFade = c.doorFade;

    // ---- the run start, two steps out of the door
    Object& runStart = object("RunStart", {0, 1, -7});
    boxVolume(runStart, {6, 2, 3});
    auto& start = runStart.add<startGameEvent>();
    start.tutorialEvent = &tutorial;
    start.startTrigger = &runStart;
    start.tensionSound = &sound(runStart, "tension_sting");
    start.monsterLeave = &sound(runStart, "ghoul_leave");
    start.monster = &ghoul;
    start.waypoint1 = &waypoint1Anim;
    start.waypoint2 = &waypoint2Anim;
    start.playerController = &pc;
    start.lightCycle = &cycle;
    start.wendigo = &wendigo;
    start.candleEvent = c.interior;
    start.randomSound1 = &randomSound;

    // ---- the pause
    auto& pause = manager.add<pauseGame>();
    pause.pauseMenu = &pauseMenu;
    pause.button1 = &button1;
    pause.button2 = &button2;
    pause.button3 = &button3;
    pause.button4 = &button4;
    pause.openPause = &openPause;
    pause.closePause = &closePause;
    pause.optionsMenu = &optionsAnim;
    pause.shopManager = findObject("Workbench")->get<shopManager>();
    pause.closet = findObject("Wardrobe")->get<closet>();
    pause.recycler = findObject("Recycler")->get<recycler>();
    pause.playerController = &pc;
    pause.menuFirstButton = &resume.object();
    pc.pauseGame = &pause;

    menu.optionsPanel = &optionsAnim;
    menu.pauseGame = &pause;
    menu.optionsFirstButton = &optionsBack.object();
    menu.menuFirstButton = &resume.object();
    menu.retryButtonAudio = &soundObject(menuObject, "RetryAudio", "ui_click");
    menu.optionsButton = &soundObject(menuObject, "OptionsAudio", "ui_click");
    menu.backButton = &soundObject(menuObject, "BackAudio", "ui_click");
    menu.clickSFX = "ui_click";

    // Until the wake-up sequence holds play at the opening, the player, the camera and the pause are on
    // from the first frame.
}

} // namespace lw
