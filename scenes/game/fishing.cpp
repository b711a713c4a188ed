// The fishing site on the lake's west shore: a short jetty with a forked stand for the rod, the bubble of
// what the rod needs, the rod with its line, float and catch, the rings and splashes on the water, and the
// board beside the jetty where the trophies hang.
#include "fishing/fishingSite.h"
#include "fishing/lineRenderer.h"
#include "platform/line.h"
#include "platform/outline.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <array>
#include <cmath>
#include <string>

namespace lw::scene {

using namespace game;

namespace {

// Where the pieces stand, from the site (on the shore at the jetty's root, where the player stands).
constexpr Vec3 rigAt{0.9f, 0.14f, 1.3f};   // the rod's stand, on the jetty beside the player
constexpr float rodSize = 0.4f;            // the rod is about 2.4 m long
constexpr Vec3 rodTip{4.0f / 6, 34.0f / 6, 0}; // the tip's pixel from the rod's foot (6 pixels a unit)
// From the stand: the float hanging under the tip, and where it lies on the water (the lake's surface is
// at the height of the site, 0.14 below the stand).
constexpr Vec3 hanging{0.45f, 1.45f, -0.05f};
constexpr Vec3 onWater{0.6f, 0.12f, 4.8f};
constexpr Vec3 waterSpot{rigAt.x + onWater.x, 0.02f, rigAt.z + onWater.z};

// Lays the line's middle points between the rod's tip and the float each frame, sagging a little with
// the distance between them, so the rod's animation needs to move only the two ends.
class LineSag : public Component {
public:
    Object* tip = nullptr;
    Object* end = nullptr;
    std::array<Object*, 6> between{};
    float sag = 0.06f; // metres of droop at the middle for each metre between the ends

    void update() override {
        Vec3 a = tip->position(), b = end->position();
        float span = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
        for (std::size_t i = 0; i < between.size(); ++i) {
            float t = float(i + 1) / float(between.size() + 1);
            Vec3 p = lerp(a, b, t);
            p.y -= sag * span * 4 * t * (1 - t);
            between[i]->setPosition(p);
        }
    }
    void describe(Describe& d) override {
        d.ref("tip", tip);
        d.ref("end", end);
        d.ref("between", std::span<Object* const>(between));
        d.field("sag", sag);
    }
};

// ---- the rod's moves: the rod (path "Rod") and the float (path "Hook") on the stand

struct RodKey {
    float time;
    Vec3 rodPosition;
    float rodScaleX, rodScaleY;
    Vec3 hook;
};

AnimatorState rodMove(std::string name, std::initializer_list<RodKey> keys, bool loop = false) {
    float length = (keys.end() - 1)->time;
    AnimatorState s{name, AnimationClip{name, length, loop}};
    Vec3Curve rodPos{"Rod", {}}, rodScale{"Rod", {}}, hook{"Hook", {}};
    for (const RodKey& k : keys) {
        rodPos.keys.push_back({k.time, k.rodPosition});
        rodScale.keys.push_back({k.time, {k.rodScaleX, k.rodScaleY, rodSize}});
        hook.keys.push_back({k.time, k.hook});
    }
    s.clip.position = {std::move(rodPos), std::move(hook)};
    s.clip.scale = {std::move(rodScale)};
    return s;
}

AnimatorController rodMoves() {
    constexpr float r = rodSize;
    AnimatorController c;
    c.states = {
        rodMove("rodHidden", {{0, {}, 0, 0, hanging}}),
        // Put together: it springs up out of the stand.
        rodMove("fishingRodBuild", {{0, {}, 0, 0, hanging}, {0.35f, {}, r * 1.15f, r * 1.15f, hanging},
                                    {0.6f, {}, r, r, hanging}}),
        // The cast: back, forward, and the float flies out in an arc onto the water.
        rodMove("throw", {{0, {}, r, r, hanging},
                          {0.3f, {0, 0.05f, -0.25f}, r, r * 1.03f, {0.2f, 2.6f, -0.4f}},
                          {0.55f, {0, 0, 0.2f}, r, r * 0.97f, {0.45f, 2.5f, 2.2f}},
                          {0.9f, {}, r, r, onWater}}),
        // The float rides the water.
        rodMove("fishingWait", {{0, {}, r, r, onWater},
                                {1, {}, r, r, onWater + Vec3{0, 0.04f, 0}},
                                {2, {}, r, r, onWater}},
                true),
        // A bite: the rod bows and the float is dragged under and about.
        rodMove("hokeed", {{0, {}, r, r, onWater + Vec3{0, -0.1f, 0}},
                           {0.15f, {0, 0, 0.06f}, r * 1.02f, r * 0.93f, onWater + Vec3{-0.1f, -0.02f, -0.1f}},
                           {0.3f, {}, r, r, onWater + Vec3{0.1f, -0.12f, 0.1f}},
                           {0.4f, {0, 0, 0.04f}, r * 1.01f, r * 0.95f, onWater + Vec3{-0.05f, -0.04f, -0.05f}},
                           {0.5f, {}, r, r, onWater + Vec3{0, -0.1f, 0}}},
                true),
        // The pull: the rod heaves back and the catch swings in to hang under the tip.
        rodMove("catch", {{0, {}, r, r, onWater},
                          {0.3f, {0, 0.05f, -0.3f}, r * 1.05f, r * 1.08f, onWater + Vec3{0, 0.4f, -0.4f}},
                          {0.5f, {0, 0.03f, -0.2f}, r, r * 1.04f, {0.5f, 2.2f, 2.4f}},
                          {0.9f, {}, r, r, hanging}}),
    };
    c.transitions = {
        {AnimatorTransition::anyState, "throw", {AnimatorCondition::trigger("throw")}},
        {AnimatorTransition::anyState, "hokeed", {AnimatorCondition::trigger("hokeed")}},
        {AnimatorTransition::anyState, "catch", {AnimatorCondition::trigger("catch")}},
        {"throw", "fishingWait", {}, true},
    };
    return c;
}

// The water at the float: nothing, then rings while a fish struggles, a splash as it leaves.
AnimatorController waterMoves() {
    AnimatorController c;
    c.states = {flipbook("splashIdle", {""}, 1, false),
                flipbook("fishSplashParticle", {"fishing_ripple_0", "fishing_ripple_1", "fishing_ripple_2"}, 6),
                flipbook("fishSplashOut", {"fishing_splash", "fishing_ripple_2", "fishing_ripple_1"}, 6, false)};
    c.transitions = {{AnimatorTransition::anyState, "fishSplashOut", {AnimatorCondition::trigger("catched")}},
                     {"fishSplashOut", "splashIdle", {}, true}};
    return c;
}

// The bubble grows out of nothing while the player stands at the site before the rod is built.
AnimatorController bubbleMoves() {
    AnimatorState shut = pose("needsHidden");
    shut.clip.scale.push_back({"", {{0, {0, 0, 0}}}});
    AnimatorState open{"needsShown", AnimationClip{"needsShown", 0.25f, false}};
    open.clip.scale.push_back({"", {{0, {0, 0, 0}}, {0.16f, {1.1f, 1.1f, 1.1f}}, {0.25f, {1, 1, 1}}}});
    return flagPoses("popUp", std::move(shut), std::move(open));
}

// ---- pieces

struct SplashOptions {
    std::string image = "particles_drop";
    Color color{0.6f, 0.78f, 0.95f, 0.9f};
    int count = 14;       // at once when played
    float rate = 0;       // a second while playing (looping when above 0)
    float speed = 1.5f;
    float gravity = -6;
    float size = 0.1f;
};

ParticleSystem& splash(Object& parent, std::string name, Vec3 at, SplashOptions o) {
    return particles(object(std::move(name), at, &parent),
                     {.playOnAwake = false, .looping = o.rate > 0, .duration = 0.1f, .emissionRate = o.rate,
                      .burst = o.count, .startColor = o.color, .startSize = o.size, .lifetime = 0.8f,
                      .startSpeed = o.speed, .shapeRadius = 0.25f, .acceleration = {0, o.gravity, 0},
                      .sprite = std::move(o.image)});
}

Object& shown(Object& o, bool active) {
    o.setActive(active);
    return o;
}

void jetty(Object& site) {
    Material& planks = material("JettyPlanks", "tex_wood_planks", {0.72f, 0.64f, 0.58f, 1}, {1, 2});
    Material& posts = material("JettyPosts", "", {0.2f, 0.15f, 0.12f, 1});
    Object& j = object("Jetty", {0.4f, 0, 1.6f}, &site);
    mesh(object("Deck", {0, 0.07f, 0}, &j), MeshKind::Box, {1.8f, 0.14f, 3.6f}, &planks);
    for (float x : {-0.85f, 0.85f})
        for (float z : {0.7f, 1.7f})
            mesh(object("Post", {x, -0.1f, z}, &j), MeshKind::Box, {0.16f, 0.6f, 0.16f}, &posts);
}

// The bubble over the stand: sticks x 8 and fibres x 6.
Object& needsBubble(Object& rig) {
    Object& bubble = object("NeedsBubble", {0.1f, 2.3f, -0.1f}, &rig);
    bubble.setLocalScale({0, 0, 0});
    sprite(object("Cloud", {}, &bubble), "fishing_bubble", 0.2f, 6);
    sprite(object("StickIcon", {-0.44f, 0.27f, -0.01f}, &bubble), "items_stick", 0.12f, 7);
    sprite(object("StickCount", {-0.14f, 0.33f, -0.01f}, &bubble), "fishing_times_8", 0.15f, 7);
    sprite(object("FiberIcon", {0.2f, 0.27f, -0.01f}, &bubble), "items_fibre", 0.12f, 7);
    sprite(object("FiberCount", {0.5f, 0.33f, -0.01f}, &bubble), "fishing_times_6", 0.15f, 7);
    return bubble;
}

// The catch hangs head up under the float.
Object& onHook(Object& hook, std::string name, std::string image) {
    Object& o = object(std::move(name), {-0.4f, -0.68f, -0.02f}, &hook);
    sprite(o, std::move(image), 0.3f, 5);
    o.setLocalRotation({0, 0, -90});
    return shown(o, false);
}

// The line from the tip through six sagging points to the float; hidden with the float until the rod is
// built.
Object& line(Object& rig, Object& tip, Object& hook) {
    std::array<Object*, 8> points{};
    Object& rope = object("FishingLine", {}, &rig);
    auto& sag = rope.add<LineSag>();
    auto& drawn = rope.add<Line>();
    drawn.width = 0.025f;
    drawn.color = {0.86f, 0.86f, 0.8f, 0.9f};
    sag.tip = &tip;
    sag.end = &hook;
    points.front() = &tip;
    points.back() = &hook;
    for (std::size_t i = 0; i < sag.between.size(); ++i) {
        sag.between[i] = &object("LinePoint" + std::to_string(i + 2), {}, &rig);
        points[i + 1] = sag.between[i];
    }
    auto& r = rope.add<lineRenderer>();
    r.line = &drawn;
    Object** pos[] = {&r.pos1, &r.pos2, &r.pos3, &r.pos4, &r.pos5, &r.pos6, &r.pos7, &r.pos8};
    for (std::size_t i = 0; i < points.size(); ++i) *pos[i] = points[i];
    return shown(rope, false);
}

void rodAndLine(fishingSite& f, Object& site) {
    Object& rig = object("FishingRig", rigAt, &site);
    f.fishingRodAnim = &rig.add<Animator>();
    f.fishingRodAnim->setController(rodMoves());

    Object& stand = object("RodStand", {0, 0, 0.05f}, &rig);
    sprite(stand, "fishing_stand", 0.3f, 3);
    f.outline2 = &object("RodStandOutline", {}, &stand);
    sprite(*f.outline2, "fishing_stand", 1, 4);
    auto& glow = f.outline2->add<Outline>();
    glow.color = {1, 0.9f, 0.55f, 1};
    shown(*f.outline2, false);

    Object& rod = object("Rod", {}, &rig);
    f.fishingRod = &sprite(rod, "fishing_pole", rodSize, 4);
    f.fishingRod->setEnabled(false);
    rod.setLocalScale({0, 0, 0});
    Object& tip = object("RodTip", rodTip, &rod);

    Object& hook = object("Hook", hanging, &rig);
    sprite(object("Float", {}, &hook), "fishing_bobber", 0.35f, 5);
    f.hook = &shown(hook, false);
    f.fish1 = &onHook(hook, "SmallFish", "items_fish_small");
    f.fish2 = &onHook(hook, "MediumFish", "items_fish_medium");
    f.fish3 = &onHook(hook, "Trout", "items_fish_big");
    f.wheelTire = &onHook(hook, "WheelTire", "items_tire");
    f.wheelTire->setLocalRotation({});
    f.wheelTire->setLocalPosition({0, -1.1f, -0.02f});

    f.rope = &line(rig, tip, hook);

    f.needsObj = &needsBubble(rig);
    f.needs = &f.needsObj->add<Animator>();
    f.needs->setController(bubbleMoves());

    // Taking the catch: a flash of scales where it hangs, and the coins.
    f.getFish = &splash(rig, "GetFish", hanging + Vec3{0, -0.4f, -0.1f},
                        {.image = "particles_spark", .color = {0.8f, 0.95f, 1, 1}, .count = 18, .speed = 1.6f,
                         .gravity = -2});
    f.getCoin = &splash(rig, "GetCoin", hanging + Vec3{0, -0.2f, -0.1f},
                        {.image = "particles_coin_spark", .color = {1, 0.85f, 0.35f, 1}, .count = 16,
                         .speed = 2.2f, .gravity = 2, .size = 0.14f});
    // A small lantern hangs from the stand, so the site is found at night.
    Object& lamp = object("JettyLamp", {-0.25f, 0.9f, -0.05f}, &rig);
    sprite(lamp, "items_lantern_on", 0.12f, 5);
    auto& light = object("JettyLampLight", {0, 0.2f, -0.2f}, &lamp).add<Light>();
    light.color = {1, 0.75f, 0.45f, 1};
    light.intensity = 0.7f;
    light.range = 4;
}

// Where the float lands: the rings and splashes and the struggling fish's sound.
void water(fishingSite& f, Object& site) {
    Object& spot = object("FishSplash", waterSpot, &site);
    sprite(spot, "", 0.5f, 2);
    f.fishSplash = &spot.add<Animator>();
    f.fishSplash->setController(waterMoves());
    f.splashPart = &splash(site, "SplashPart", waterSpot, {.count = 16});
    f.fishSplashPart = &splash(site, "FishSplashPart", waterSpot, {.count = 4, .rate = 14, .speed = 1.2f});
    f.splashExit = &splash(site, "SplashExit", waterSpot, {.count = 28, .speed = 2.4f});
    Object& struggling = object("StrugglingFish", waterSpot, &site);
    AudioSource& s = sound(struggling, {.clip = "fish_struggle", .volume = 0.7f, .loop = true, .playOnAwake = true});
    s.spatial = true;
    s.maxDistance = 25;
    f.strugglingAudio = &shown(struggling, false);
}

// The board on the shore west of the jetty: trout and medium fish on the top pegs, small fish and tyre
// below, each shown once one is taken.
void trophies(fishingSite& f, Object& site) {
    Object& board = object("TrophyBoard", {-2.6f, 0, -0.4f}, &site);
    solid(board, {2, 2, 0.4f});
    sprite(object("BoardSprite", {}, &board), "fishing_board", 0.3f, 2);
    auto trophy = [&](std::string name, std::string image, Vec3 at) {
        Object& o = object(std::move(name), at, &board);
        sprite(o, std::move(image), 0.15f, 3);
        return &shown(o, false);
    };
    f.trophyBig = trophy("TrophyTrout", "items_fish_big", {-0.5f, 1.12f, -0.03f});
    f.trophyMid = trophy("TrophyMediumFish", "items_fish_medium", {0.5f, 1.12f, -0.03f});
    f.trophySmall = trophy("TrophySmallFish", "items_fish_small", {-0.5f, 0.62f, -0.03f});
    f.trophyTrash = trophy("TrophyTire", "items_tire", {0.5f, 0.62f, -0.03f});
}

} // namespace

Fishing fishing() {
    Fishing out;
    out.site = &object("FishingSite", map::fishingSite);
    Object& site = *out.site;
    boxVolume(site, {3.4f, 2, 3}).center = {0.3f, 1, 0.2f};
    fishingSite& f = site.add<fishingSite>();
    out.fishingSite = &f;
    f.faseCompra = true; // the run starts with the rod still to build
    jetty(site);
    // The spot to stand on, lit up while the player can do something here.
    Material& highlight = material("FishingHighlight", "", {1, 0.9f, 0.55f, 0.3f});
    highlight.seeThrough = true;
    f.outline1 = &object("FishingSpotOutline", {0.3f, 0.16f, 1.0f}, &site);
    mesh(*f.outline1, MeshKind::Plane, {1.7f, 0, 1.6f}, &highlight);
    shown(*f.outline1, false);
    rodAndLine(f, site);
    water(f, site);
    trophies(f, site);

    f.fishingRodAudio = &sound(site, {.clip = "fishing_build"});
    f.buildFish = "fishing_build";
    f.throwFish = "fishing_cast";
    f.takeFish = "fishing_reel";
    f.noMaterials = "fishing_no_materials";
    f.takeFishSfx = &soundObject(site, "TakeFishSfx", {.clip = "fishing_take_fish"});
    f.takeTrashSfx = &soundObject(site, "TakeTrashSfx", {.clip = "take_trash"});
    return out;
}

} // namespace lw::scene
