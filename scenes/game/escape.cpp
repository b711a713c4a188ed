// The escape's places: the boat with its broken engine and its cabin, the way out once the engine runs, and the
// locked gates the shop's keys open, two a key, in the fence that closes off the south wood.
#include "escape/boatAxis.h"
#include "escape/endGame.h"
#include "escape/engine.h"
#include "escape/openDoor.h"
#include "platform/navigation.h"
#include "platform/outline.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace lw::scene {

using namespace game;

namespace {

constexpr float gateArt = 0.25f;   // the scale of the gate's sprites: 24 px a metre
constexpr float wingWidth = 1.5f;  // each wing covers half the opening
constexpr float openWing = 0.06f;  // a swung wing, seen edge on from the path
constexpr float swingTime = 1.2f;
// The creatures' ground is cut in cells of half a metre, at their centres: a footprint as thin as the fence
// would fall between them, so the footprints are a cell and a half thick.
constexpr float footprint = 0.8f;

// A wing hinged at its post: its sprite's pivot is the hinge, so narrowing it swings it open. The east wing is
// the west one mirrored.
Animator& wingAnimator(Object& wing, float side) {
    auto& a = wing.add<Animator>();
    AnimatorController c;
    AnimatorState shut = pose("GateShut");
    shut.clip.scale.push_back({"", {{0, {side * gateArt, gateArt, gateArt}}}});
    AnimatorState open{"GateOpen", AnimationClip{"GateOpen", swingTime, false}};
    open.clip.scale.push_back(
        {"", {{0, {side * gateArt, gateArt, gateArt}}, {swingTime, {side * openWing, gateArt, gateArt}}}});
    c.states = {std::move(shut), std::move(open)};
    a.setController(std::move(c));
    return a;
}

// A shake about a rest place: the locked try of a chain or of the padlock.
AnimatorState rattle(std::string name, Vec3 rest, float seconds) {
    AnimatorState s{name, AnimationClip{name, seconds, false}};
    Vec3 left{rest.x - 0.05f, rest.y + 0.02f, rest.z}, right{rest.x + 0.05f, rest.y - 0.01f, rest.z};
    s.clip.position.push_back(
        {"", {{0, rest}, {seconds * 0.2f, left}, {seconds * 0.45f, right}, {seconds * 0.7f, left}, {seconds, rest}}});
    return s;
}

// A hanging piece that rattles on a locked try and drops to the ground at the opening, where it shows its
// loose picture: the chains and the padlock (whose shackle springs open as it falls).
struct Hanging {
    std::string idle, tryName, openName, openSprite;
};
Animator& hangingAnimator(Object& piece, const Hanging& h) {
    const std::string closedSprite = piece.get<SpriteRenderer>()->sprite;
    auto& a = piece.add<Animator>();
    Vec3 rest = piece.localPosition(), fallen{rest.x, 0.08f - piece.parent()->localPosition().y, rest.z - 0.1f};
    AnimatorController c;
    AnimatorState still = pose(h.idle);
    still.clip.position.push_back({"", {{0, rest}}});
    still.clip.sprites.push_back({0, closedSprite});
    AnimatorState shaken = rattle(h.tryName, rest, 0.4f);
    shaken.clip.sprites.push_back({0, closedSprite});
    AnimatorState dropped = moveBetween(h.openName, rest, fallen, 0.5f);
    dropped.clip.sprites.push_back({0, closedSprite});
    dropped.clip.sprites.push_back({0.15f, h.openSprite});
    c.states = {std::move(still), std::move(shaken), std::move(dropped)};
    c.transitions = {{h.tryName, h.idle, {}, true}}; // back at rest once the rattle has played
    a.setController(std::move(c));
    return a;
}

ParticleSystem& burst(Object& o, std::string image, int count, float speed, float lifetime, Color color) {
    return particles(o, {.playOnAwake = false, .looping = false, .duration = 0.3f, .emissionRate = 0, .burst = count,
                         .startColor = color, .startSize = 0.12f, .lifetime = lifetime, .startSpeed = speed,
                         .shapeRadius = 0.3f, .sprite = std::move(image)});
}

// A post of the fence or of a gate: drawn, and solid for the player and the creatures.
void post(Object& parent, std::string name, Vec3 at) {
    Object& p = object(std::move(name), at, &parent);
    sprite(p, "gates_post", gateArt, 1);
    solid(p, {0.25f, 2, 0.25f});
    p.add<NavObstacle>().size = {footprint, 1, footprint};
}

// The wings' blocking collider: the player cannot pass, and the creatures' ground has a gap until it goes.
Object& wingCollider(Object& gate, std::string name, float x) {
    Object& c = object(std::move(name), {x, 1, 0}, &gate);
    solid(c, {wingWidth, 2, 0.3f});
    auto& block = c.add<NavObstacle>();
    block.size = {wingWidth, 1, footprint};
    block.opens = true;
    return c;
}

// One locked gate: two chained wings with a padlock over their join, the bubble that asks for the key, and
// the lock's volume on both sides of the fence.
openDoor& gate(std::string name, Vec3 at) {
    Object& g = object(std::move(name), at);
    auto& lock = g.add<openDoor>();
    boxVolume(g, {map::gateWidth + 1, 2, 3}).center = {0, 1, 0};
    sound(g, {.clip = "gate_locked"});
    float half = map::gateWidth / 2;
    post(g, "PostWest", {-half - 0.15f, 0, 0});
    post(g, "PostEast", {half + 0.15f, 0, 0});

    // The highlight: the shut gate's silhouette under the wings, outlined while the player is in reach.
    lock.outlineDoor = &object("GateOutline", {0, 0, 0.02f}, &g);
    sprite(*lock.outlineDoor, "gates_gate_shut", gateArt, 0);
    auto& outline = lock.outlineDoor->add<Outline>();
    outline.color = {1, 0.85f, 0.5f, 1};
    outline.width = 2;
    outline.setEnabled(false);

    Object& wing1 = object("Wing1", {-half, 0, 0}, &g);
    sprite(wing1, "gates_wing", gateArt, 1);
    lock.door1 = &wingAnimator(wing1, 1);
    Object& wing2 = object("Wing2", {half, 0, 0}, &g);
    sprite(wing2, "gates_wing", gateArt, 1);
    wing2.setLocalScale({-gateArt, gateArt, gateArt});
    lock.door2 = &wingAnimator(wing2, -1);
    lock.collider1 = &wingCollider(g, "Collider1", -wingWidth / 2);
    lock.collider2 = &wingCollider(g, "Collider2", wingWidth / 2);

    // The chains hang from each wing to the join, a few more turns are wound round the bars, and the padlock
    // hangs on the hasp.
    Object& chains = object("Chains", {0, 1.1f, -0.05f}, &g);
    auto chain = [&](std::string name, float side) {
        Object& c = object(std::move(name), {0.35f * side, 0, 0}, &chains);
        sprite(c, "gates_chain", gateArt, 2);
        c.setLocalScale({-side * gateArt, gateArt, gateArt}); // the east one mirrored
        return &hangingAnimator(c, {"ChainIdle", "chainTryOpen", "ChainOpen", "gates_chain_loose"});
    };
    lock.chains1 = chain("Chains1", -1);
    lock.chains2 = chain("Chains2", 1);
    lock.otherChains = &object("OtherChains", {0, 1.0f, -0.04f}, &g);
    sprite(*lock.otherChains, "gates_chain_wrap", gateArt, 2);
    lock.lock2 = &object("Lock2", {0, 1.15f, -0.06f}, &g);
    sprite(*lock.lock2, "gates_hasp", gateArt, 3);
    lock.lock1 = &object("Lock1", {0, 0.95f, -0.08f}, &g);
    Object& padlock = object("Padlock", {}, lock.lock1);
    sprite(padlock, "gates_padlock", gateArt, 4);
    lock.locker = &hangingAnimator(padlock, {"LockIdle", "lockerTryOpen", "LockOpen", "gates_padlock_open"});

    Object& needs = object("Needs", {0, 2.6f, -0.1f}, &g);
    Object& bubble = object("Bubble", {}, &needs);
    sprite(bubble, "gates_need_key", gateArt, 6);
    AnimatorState hidden = pose("needsHidden"), shown = pose("needsShown");
    hidden.clip.activation.push_back({0, "Bubble", false});
    shown.clip.activation.push_back({0, "Bubble", true});
    lock.needs = &needs.add<Animator>();
    lock.needs->setController(flagPoses("popUp", std::move(hidden), std::move(shown)));

    // The opening's sparks as the chains spin loose, then the puff of rust and dust as the wings swing.
    lock.spinParcicle = &burst(object("SpinParticles", {0, 1.1f, -0.2f}, &g), "particles_spark", 28, 1.8f, 0.7f,
                               {1, 0.8f, 0.45f, 1});
    lock.explotionParticule = &burst(object("ExplosionParticles", {0, 0.8f, -0.2f}, &g), "particles_smoke", 36, 2.4f,
                                     1.3f, {0.55f, 0.5f, 0.46f, 0.85f});
    return lock;
}

// The fence across the south wood, with openings for the gates, and the lines of posts that part the wood
// behind it into the keys' four stretches.
void woodFence() {
    Object& fence = object("WoodFence", {0, 0, map::woodFenceZ});
    std::array<float, map::gates.size()> openings{};
    for (std::size_t i = 0; i < openings.size(); ++i) openings[i] = map::gates[i].x;
    std::sort(openings.begin(), openings.end()); // not ranges: the Android NDK's libc++ has no ranges::sort
    float from = -map::woodFenceEnds;
    int stretch = 0;
    auto build = [&](float to) {
        float length = to - from;
        Object& s = object("FenceStretch" + std::to_string(++stretch), {(from + to) / 2, 0.7f, 0}, &fence);
        solid(s, {length, 1.4f, 0.3f});
        s.add<NavObstacle>().size = {length, 1, footprint};
        int panels = std::max(1, int(std::round(length / 2)));
        float width = length / float(panels); // a panel's art is 2 m wide: stretched to fill the stretch
        for (int p = 0; p < panels; ++p) {
            Object& panel = object("FencePanel", {from + (float(p) + 0.5f) * width, 0, 0}, &fence);
            sprite(panel, "gates_fence", gateArt, 1);
            panel.setLocalScale({gateArt * width / 2, gateArt, gateArt});
        }
    };
    for (float x : openings) {
        build(x - map::gateWidth / 2 - 0.3f);
        from = x + map::gateWidth / 2 + 0.3f;
    }
    build(map::woodFenceEnds);

    for (std::size_t d = 0; d < map::woodDividersX.size(); ++d) {
        float x = map::woodDividersX[d], length = map::woodFenceZ - map::woodBackZ;
        Object& line = object("WoodDivider" + std::to_string(d + 1), {x, 0.7f, (map::woodFenceZ + map::woodBackZ) / 2});
        solid(line, {0.3f, 1.4f, length});
        line.add<NavObstacle>().size = {footprint, 1, length};
        for (float z = map::woodFenceZ - 1.5f; z > map::woodBackZ; z -= 1.5f) // the line's stakes, drawn only
            sprite(object("DividerPost", {x, 0, z - map::woodFenceZ}, &fence), "gates_post", gateArt, 1);
    }
}

// ---- the boat: the hull bobbing at the shore, the cabin with its door, the engine on the stern

constexpr float boatArt = 0.25f; // the boat's sprites: 24 px a metre
// A repair takes 10.1 / repairSpeed seconds of holding: about four, long enough to feel like work.
constexpr float repairSpeed = 2.5f;
constexpr float doorSwing = 0.8f;
constexpr Vec3 cabinAt{0, 0, 0.8f};     // the cabin on the deck, from the boat's middle: 1.8 by 2 m
constexpr Vec3 cabinSize{1.8f, 1.7f, 2};
constexpr float doorX = 0.45f;          // the doorway at the east end of the cabin's front wall
constexpr float doorWidth = 0.9f;

// The hull rides the water: a slow rise and fall the deck's height follows.
Animator& bobbing(Object& hull) {
    AnimatorState bob{"hullBob", AnimationClip{"hullBob", 3.2f, true}};
    bob.clip.position.push_back({"", {{0, {0, 0, 0}}, {1.6f, {0, 0.05f, 0}}, {3.2f, {0, 0, 0}}}});
    AnimatorController c;
    c.states = {std::move(bob)};
    auto& a = hull.add<Animator>();
    a.setController(std::move(c));
    return a;
}

// The cabin door swings on its hinge like the gates' wings: the sprite narrows to its edge.
Animator& cabinDoorAnimator(Object& door) {
    auto scaleBetween = [](std::string name, float from, float to) {
        AnimatorState s{name, AnimationClip{name, doorSwing, false}};
        s.clip.scale.push_back({"", {{0, {from, boatArt, boatArt}}, {doorSwing, {to, boatArt, boatArt}}}});
        return s;
    };
    AnimatorController c;
    AnimatorState shut = pose("boatDoorShut");
    shut.clip.scale.push_back({"", {{0, {boatArt, boatArt, boatArt}}}});
    c.states = {std::move(shut), scaleBetween("boatOpenDoor", boatArt, 0.03f),
                scaleBetween("boatCloseDoor", 0.03f, boatArt)};
    auto& a = door.add<Animator>();
    a.setController(std::move(c));
    return a;
}

ParticleSystem& smoke(Object& o, float rate, Color color, float size, float lifetime) {
    return particles(o, {.emissionRate = rate, .startColor = color, .startSize = size, .lifetime = lifetime,
                         .startSpeed = 0.35f, .shapeRadius = 0.08f, .acceleration = {0.1f, 0.5f, 0},
                         .sprite = "particles_smoke"});
}

// The cabin: three walls and the front wall either side of the doorway, solid for the player; the doorway is
// blocked until the engine runs. Inside, the escape trigger and the cover that goes black over everything.
void boatCabin(Escape& e, Object& hull, game::engine& eng, Material& planks, Material& roof) {
    Object& cabin = object("BoatCabin", cabinAt, &hull);
    float halfX = cabinSize.x / 2, halfZ = cabinSize.z / 2, h = cabinSize.y;
    auto wall = [&](std::string name, Vec3 at, Vec3 size) {
        Object& w = object(std::move(name), at, &cabin);
        mesh(w, MeshKind::Box, size, &planks);
        solid(w, size);
    };
    wall("CabinBack", {0, h / 2 + 0.3f, halfZ}, {cabinSize.x, h, 0.1f});
    wall("CabinWest", {-halfX, h / 2 + 0.3f, 0}, {0.1f, h, cabinSize.z});
    wall("CabinEast", {halfX, h / 2 + 0.3f, 0}, {0.1f, h, cabinSize.z});
    float frontWidth = halfX + doorX - doorWidth / 2;
    wall("CabinFront", {-halfX + frontWidth / 2, h / 2 + 0.3f, -halfZ}, {frontWidth, h, 0.1f});
    mesh(object("CabinRoof", {0, h + 0.35f, 0}, &cabin), MeshKind::Box, {cabinSize.x + 0.3f, 0.1f, cabinSize.z + 0.3f},
         &roof);
    sprite(object("Porthole", {-0.45f, 1.2f, -halfZ - 0.06f}, &cabin), "boat_porthole", boatArt, 3);

    e.doorway = &object("BoatDoorway", {doorX, h / 2 + 0.3f, -halfZ}, &cabin);
    solid(*e.doorway, {doorWidth, h, 0.1f});
    Object& door = object("BoatDoor", {doorX - doorWidth / 2, 0.3f, -halfZ - 0.07f}, &cabin);
    sprite(door, "boat_door", boatArt, 3);
    eng.door = &cabinDoorAnimator(door);
    eng.doorSfx = &soundObject(door, "DoorSound", {.clip = "boat_door", .playOnAwake = true}).object();
    eng.doorSfx->setActive(false);
    eng.doorCollider = e.doorway;

    Object& trigger = object("EscapeTrigger", {0, 1, 0.35f}, &cabin); // clear of the doorway's collider
    boxVolume(trigger, {1.2f, 2, 1.2f});
    e.ending = &trigger.add<game::endGame>();
    e.ending->door = eng.door;
    e.ending->doorCollider = e.doorway;
    Object& cover = canvas("EscapeCanvas", 40);
    e.ending->blackScreenObj = &panel("EscapeBlack", cover, {0, 0, 0, 1}, "");
    e.ending->blackScreen = e.ending->blackScreenObj->get<Image>();
    e.ending->blackScreenObj->setActive(false);
}

// What the engine shows over itself: the bar and gear while a piece goes in, the bubble asking for one, the
// plate of repairs done, and the hint to hold the button (on the screen, under the coins).
void engineSigns(game::engine& eng, Object& at) {
    Object& bar = object("ProgressBar", {-0.7f, 1.75f, -0.1f}, &at);
    sprite(object("Back", {}, &bar), "boat_bar_back", boatArt, 7);
    Object& fill = object("Fill", {0.01f, 0.02f, -0.01f}, &bar);
    sprite(fill, "boat_bar_fill", boatArt, 8);
    constexpr float fillTime = 10.1f / repairSpeed; // a held repair, from nothing to done
    AnimatorState filling{"progressFill", AnimationClip{"progressFill", fillTime, false}};
    filling.clip.scale.push_back({"Fill", {{0, {0, boatArt, boatArt}}, {fillTime, {boatArt, boatArt, boatArt}}}});
    AnimatorController bc;
    bc.states = {std::move(filling)};
    bar.add<Animator>().setController(std::move(bc));
    bar.setActive(false);
    eng.progressBar = &bar;

    eng.gearIcon = &object("GearIcon", {0.55f, 1.25f, -0.12f}, &at);
    sprite(*eng.gearIcon, "boat_gear", boatArt, 8);
    eng.gearIcon->setActive(false);

    Object& needs = object("Needs", {0, 2.0f, -0.1f}, &at);
    Object& bubble = object("Bubble", {}, &needs);
    sprite(bubble, "boat_bubble", boatArt, 7);
    sprite(object("Piece", {0, 1.9f, -0.1f}, &bubble), "items_engine_piece", 0.8f, 8);
    AnimatorState hidden = pose("needsHidden"), shown = pose("needsShown");
    hidden.clip.activation.push_back({0, "Bubble", false});
    shown.clip.activation.push_back({0, "Bubble", true});
    eng.needs = &needs.add<Animator>();
    eng.needs->setController(flagPoses("popUp", std::move(hidden), std::move(shown)));

    eng.numberCount = &object("LevelCount", {-0.95f, 0.05f, -0.15f}, &at);
    sprite(*eng.numberCount, "boat_level_0", boatArt, 7);
    eng.n1 = "boat_level_1";
    eng.n2 = "boat_level_2";
    eng.n3 = "boat_level_3";

    Object& hints = canvas("BoatHints", 1);
    eng.holdText = &element("HoldToRepair", hints, {0.5f, 0}, {0, 260}, {900, 90});
    textLabel(*eng.holdText, "boat.holdToRepair", 44);
    eng.holdText->setActive(false);
}

// The engine on the stern, its volume reaching onto the shore where the player stands to work on it.
void boatEngine(Escape& e, Object& at) {
    auto& eng = at.add<game::engine>();
    e.boatEngine = &eng;
    eng.canRepair = true;
    eng.speed = repairSpeed;
    eng.engineLevel = 0;
    boxVolume(at, {2.4f, 2, 2.2f}).center = {0, 0.5f, -0.6f};
    sprite(object("EngineSprite", {0, -0.45f, 0}, &at), "boat_engine", boatArt, 5);
    auto& outline = at.add<Outline>();
    outline.color = {1, 0.85f, 0.5f, 1};
    outline.width = 2;
    outline.setEnabled(false);
    eng.myAudioSource = &sound(at, {.clip = "boat_refuse"});

    auto& repair = soundObject(at, "RepairSound", {.clip = "boat_repair", .loop = true, .playOnAwake = true});
    eng.sfx = &repair;
    eng.sfxObj = &repair.object();
    eng.sfxObj->setActive(false);
    eng.repairedEngine = "boat_repaired_engine";
    eng.expSound = &soundObject(at, "CompletionSound", {.clip = "boat_explosion", .playOnAwake = true}).object();
    eng.expSound->setActive(false);
    eng.repairSuccess = "boat_success";
    eng.engineLoop =
        &soundObject(at, "EngineLoop", {.clip = "engine_loop", .volume = 0.6f, .loop = true, .playOnAwake = true})
             .object();
    eng.engineLoop->setActive(false);

    Object& exhaust = object("Exhaust", {0.2f, 0.75f, -0.15f}, &at);
    eng.smokePart = &smoke(exhaust, 0, {0.2f, 0.2f, 0.22f, 0.9f}, 0.25f, 1.6f);
    eng.expPart = &burst(object("Explosion", {0, 0.6f, -0.2f}, &at), "particles_spark", 30, 2.6f, 0.6f,
                         {1, 0.6f, 0.25f, 1});
    eng.expCleanPart = &burst(object("CleanBurst", {0.2f, 0.75f, -0.2f}, &at), "particles_smoke", 24, 1.4f, 1.2f,
                              {0.85f, 0.88f, 0.92f, 0.7f});
    eng.cleanSmoke = &object("CleanSmoke", {0.2f, 0.75f, -0.15f}, &at);
    smoke(*eng.cleanSmoke, 3, {0.8f, 0.83f, 0.88f, 0.45f}, 0.18f, 2.2f);
    eng.cleanSmoke->setActive(false);
    engineSigns(eng, at);
}

Escape boat() {
    Escape e;
    e.boat = &object("Boat", map::boat);
    Material& planks = material("BoatHull", "tex_wood_planks", {0.7f, 0.6f, 0.5f, 1});
    Material& cabinPlanks = material("BoatCabinWood", "tex_wood_planks", {0.62f, 0.55f, 0.5f, 1}, {2, 1});
    Material& roof = material("BoatCabinRoof", "tex_roof", {0.55f, 0.5f, 0.5f, 1});
    e.hull = &object("Hull", {}, e.boat);
    mesh(*e.hull, MeshKind::Box, {2, 0.6f, 4.5f}, &planks);
    sprite(object("Stern", {0, -0.3f, -2.27f}, e.hull), "boat_stern", boatArt, 2);
    bobbing(*e.hull);
    // Drawn up on a tongue of the beach, its bow in the water.
    mesh(object("BoatLanding", {0, 0.012f, -0.5f}, e.boat), MeshKind::Plane, {4.5f, 0, 6},
         &material("BoatLandingSand", "tex_sand", {0.8f, 0.78f, 0.72f, 1}, {2, 3}));
    e.engine = &object("BoatEngine", {0, 0.5f, -2.4f}, e.boat);
    boatEngine(e, *e.engine);
    boatCabin(e, *e.hull, *e.boatEngine, cabinPlanks, roof);

    // On the deck the player stands on the hull: the deck's top is 0.3 above the hull's middle.
    Object& deck = object("BoatDeck", {0, 1, 0.3f}, e.boat);
    boxVolume(deck, {1.8f, 2, 3.6f});
    e.axis = &deck.add<game::boatAxis>();
    e.axis->target = e.hull;
    e.axis->altura = {0, 0.3f, 0};
    return e;
}

} // namespace

Escape escape() {
    Escape e = boat();
    woodFence();
    for (std::size_t i = 0; i < map::gates.size(); ++i)
        e.gates[i] = &gate("Gate" + std::to_string(i / 2 + 1) + "_" + std::to_string(i % 2 + 1), map::gates[i]);
    return e;
}

} // namespace lw::scene
