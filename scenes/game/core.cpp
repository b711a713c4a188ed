// The survival core in the game scene: the player with the lantern, the game manager with the ledger, the day
// and night cycle, the ambience, the ghoul's loop and the oil; the ghoul with its circuit; the cabin as the
// safe zone; and the run start outside the door.
#include "core/AudioManager.h"
#include "core/enemyController.h"
#include "core/lantern.h"
#include "core/lightCycle.h"
#include "core/loop1.h"
#include "core/moneyCount.h"
#include "core/oilBar.h"
#include "core/playerController.h"
#include "core/safeZone.h"
#include "core/shared.h"
#include "core/startGameEvent.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "trade/sleeves.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace lw::scene {

using namespace game;

namespace {

constexpr Color dayAmbient{0.62f, 0.64f, 0.70f, 1};
constexpr Color nightAmbient{0.06f, 0.07f, 0.14f, 1};
constexpr const char* ghoulComingCaption = "caption.ghoulComing"; // shown while the ghoul's coming is heard

// The player is drawn as a rig of pieces under "Rig" (see playerRig()): the clothes keep their sprites
// while the moves swing the pieces, so whatever the wardrobe puts on is worn in every move. Paths of the
// pieces, from the animator's object:
constexpr const char *rigRoot = "Rig", *torso = "Rig/PlayerBody", *nearArm = "Rig/PlayerBody/PlayerArm1",
                     *farArm = "Rig/PlayerBody/PlayerArm2", *nearThigh = "Rig/PlayerPant1",
                     *nearShin = "Rig/PlayerPant1/PlayerLeg1", *farThigh = "Rig/PlayerPant2",
                     *farShin = "Rig/PlayerPant2/PlayerLeg2";
// Art pixels to the rig's units (the sheets have 6 pixels to a unit); y up from the feet.
constexpr float px = 1.0f / 6;
// The neck, where the jacket hangs, in the rig; it rises a pixel as the body breathes or strides.
constexpr Vec3 neck{0, 31 * px, 0};
// The shoulders and hips: the near side (1) in front, the far side (2) a little behind and back.
constexpr Vec3 nearShoulder{0, -2 * px, -0.01f}, farShoulder{3 * px, -2 * px, 0.01f};
constexpr Vec3 nearHip{-2 * px, 17 * px, -0.01f}, farHip{2 * px, 17 * px, 0.01f};
constexpr Vec3 knee{0, -7 * px, 0}, ankle{0, -7 * px, 0};

// A swing about the joint: degrees about z at the given times (negative swings forward, to the left).
Vec3Curve swing(const char* path, std::initializer_list<std::pair<float, float>> keys) {
    Vec3Curve c{path, {}};
    for (auto [t, degrees] : keys) c.keys.push_back({t, {0, 0, degrees}});
    return c;
}

// The body at the neck, and a pixel higher between the given times: a breath or a stride's lift.
Vec3Curve bob(std::initializer_list<std::pair<float, bool>> keys) {
    Vec3Curve c{torso, {}};
    for (auto [t, up] : keys) c.keys.push_back({t, up ? neck + Vec3{0, px, 0} : neck});
    return c;
}

// Standing: a breath every second (the body sinks a pixel, held, and rises), arms at the sides, or the near
// arm holding the lantern out in front.
AnimatorState standing(std::string name, bool lantern) {
    AnimatorState s{name, AnimationClip{name, 1, true}};
    s.clip.position = {{rigRoot, {{0, {}}}}, bob({{0, true}, {0.49f, true}, {0.5f, false}, {0.99f, false}})};
    s.clip.rotation = {swing(rigRoot, {{0, 0}}), swing(nearArm, {{0, lantern ? -62.0f : 4}}),
                       swing(farArm, {{0, 6}}), swing(nearThigh, {{0, 0}}), swing(nearShin, {{0, 0}}),
                       swing(farThigh, {{0, 0}}), swing(farShin, {{0, 0}})};
    s.clip.activation = {{0, "PlayerBlood", false}};
    return s;
}

// Walking: two steps in half a second (at a "playerWalk" of 1). Each leg swings forward, plants, swings back
// and comes through with its knee bent; the arms swing against the legs; the body lifts as a leg passes.
AnimatorState walking(std::string name, bool lantern) {
    AnimatorState s{name, AnimationClip{name, 0.5f, true}};
    s.speedParameter = "playerWalk";
    s.clip.position = {{rigRoot, {{0, {}}}},
                       bob({{0, false}, {0.125f, true}, {0.25f, false}, {0.375f, true}, {0.5f, false}})};
    s.clip.rotation = {
        swing(rigRoot, {{0, 0}}),
        lantern ? swing(nearArm, {{0, -62}}) : swing(nearArm, {{0, 22}, {0.25f, -22}, {0.5f, 22}}),
        swing(farArm, {{0, -20}, {0.25f, 20}, {0.5f, -20}}),
        swing(nearThigh, {{0, -24}, {0.125f, -4}, {0.25f, 20}, {0.375f, -10}, {0.5f, -24}}),
        swing(nearShin, {{0, 0}, {0.125f, 2}, {0.25f, 10}, {0.375f, 38}, {0.5f, 0}}),
        swing(farThigh, {{0, 20}, {0.125f, -10}, {0.25f, -24}, {0.375f, -4}, {0.5f, 20}}),
        swing(farShin, {{0, 10}, {0.125f, 38}, {0.25f, 0}, {0.375f, 2}, {0.5f, 10}}),
    };
    s.clip.activation = {{0, "PlayerBlood", false}};
    s.clip.events = {{0.02f, "stepSound"}, {0.27f, "stepSound"}}; // a foot comes down
    return s;
}

// Dead: the figure falls forward onto the ground, limbs loose, over a dark pool.
AnimatorState fallen() {
    AnimatorState s{"dead", AnimationClip{"dead", 0.25f, false}};
    s.clip.position = {{rigRoot, {{0, {}}, {0.25f, {22 * px, 5 * px, 0}}}}, {torso, {{0, neck}}}};
    s.clip.rotation = {swing(rigRoot, {{0, 0}, {0.25f, 90}}), swing(nearArm, {{0, -30}}), swing(farArm, {{0, 40}}),
                       swing(nearThigh, {{0, 8}}), swing(nearShin, {{0, 6}}), swing(farThigh, {{0, -6}}),
                       swing(farShin, {{0, 12}})};
    s.clip.activation = {{0.2f, "PlayerBlood", true}};
    return s;
}

// The player's moves: idle and walking, with and without the lantern, and the death.
AnimatorController playerMoves() {
    AnimatorController moves;
    moves.states = {standing("idle", false), walking("walk", false), standing("lanternIdle", true),
                    walking("lanternWalk", true), fallen()};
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
    return moves;
}

// A piece of the rig: its sprite at its joint. Far pieces are drawn first (order 5), then the near leg, the
// jacket and the head (6, lower before higher), then the near arm over the jacket (7).
Object& piece(std::string name, Object& parent, Vec3 joint, const std::string& image, int order) {
    Object& o = object(std::move(name), joint, &parent);
    sprite(o, image, 1, order);
    return o;
}

// The pieces in the clothes a run starts in (the wardrobe's skins 1, 6 and 11).
void playerRig(Object& body, Core& core) {
    Object& rig = object("Rig", {}, &body);
    Object& farThighPiece = piece("PlayerPant2", rig, farHip, "skins_pant2_11", 5);
    Object& farShinPiece = piece("PlayerLeg2", farThighPiece, knee, "skins_leg2_11", 5);
    piece("PlayerBoot2", farShinPiece, ankle, "player_rig_boot_far", 5);
    Object& nearThighPiece = piece("PlayerPant1", rig, nearHip, "skins_pant1_11", 6);
    Object& nearShinPiece = piece("PlayerLeg1", nearThighPiece, knee, "skins_leg1_11", 6);
    piece("PlayerBoot1", nearShinPiece, ankle, "player_rig_boot_near", 6);
    Object& jacket = piece("PlayerBody", rig, neck, "skins_body_6", 6);
    Object& farArmPiece = piece("PlayerArm2", jacket, farShoulder, "skins_body_6_arm_far", 5);
    Object& head = piece("PlayerHead", jacket, {0, px, -0.01f}, "player_rig_head", 6);
    Object& top = piece("PlayerTop", head, {0, 6 * px, -0.01f}, "skins_top_1", 6);
    Object& nearArmPiece = piece("PlayerArm1", jacket, nearShoulder, "skins_body_6_arm_near", 7);
    auto& cuffs = jacket.add<sleeves>(); // the arms in the jacket's cloth
    cuffs.jacket = &jacket;
    cuffs.nearArm = &nearArmPiece;
    cuffs.farArm = &farArmPiece;
    Object& blood = piece("PlayerBlood", body, {0, 0, 0.02f}, "player_rig_blood", 4);
    blood.setActive(false);
    core.playerTop = &top;
    core.playerBody = &jacket;
    core.playerPant1 = &nearThighPiece;
    core.playerPant2 = &farThighPiece;
    core.playerLeg1 = &nearShinPiece;
    core.playerLeg2 = &farShinPiece;
}

// The player, its rig and dash dust, and the lantern it carries (lit by the lantern component later).
struct PlayerParts {
    Animator* body;
    Object *lanternImg, *lanternGlow;
    Light* lanternLight;
};

PlayerParts player(Core& core) {
    Object& player = object("Player", map::playerWakes);
    player.setTag(std::string(playerTag));
    player.add<CharacterMover>();
    core.player = &player;
    core.controller = &player.add<playerController>();
    player.add<lantern>();
    Object& body = object("PlayerSprite", {}, &player);
    playerRig(body, core);
    face(body, false, spriteSize::player); // facing right, as isMovingLeft starts false
    auto& bodyAnim = body.add<Animator>();
    bodyAnim.setController(playerMoves());
    auto& dashParticles =
        particles(object("DashDust", {0, 0.1f, 0}, &player),
                  {.playOnAwake = false, .emissionRate = 30, .startColor = {0.6f, 0.55f, 0.45f, 0.8f},
                   .startSize = 0.15f, .lifetime = 0.5f, .startSpeed = 0.8f, .sprite = "particles_dust"});

    PlayerParts parts{&bodyAnim, &object("LanternImg", {-0.35f, 0.9f, -0.05f}, &player), nullptr, nullptr};
    sprite(*parts.lanternImg, "items_lantern_on", 0.06f, 8); // over the near arm
    parts.lanternGlow = &object("LanternGlow", {-0.35f, 0.9f, -0.06f}, &player);
    sprite(*parts.lanternGlow, "glow_lantern_glow", 0.12f, 4);
    parts.lanternLight = &object("LanternLight", {-0.35f, 1, 0}, &player).add<Light>();
    parts.lanternLight->color = {1, 0.8f, 0.5f, 1};
    parts.lanternLight->intensity = 0;
    parts.lanternLight->range = 9;

    // Walking at 5 just outpaces the ghoul (4.5); a full bar dashes for 5 s at 8.2, then 1.2 s empty and 4 s
    // refilling: one dash to reach the cabin, not a way to outrun every visit.
    playerController& pc = *core.controller;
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
    pc.fullColor = {0.45f, 0.85f, 0.4f, 1};
    pc.rechargingColor = {0.85f, 0.3f, 0.25f, 1};
    pc.canMove = true;
    return parts;
}

// The game manager: the ledger, day and night, the ambience; and the oil beside it.
void manager(Core& core) {
    core.manager = &object("GameManager");
    Object& manager = *core.manager;
    core.ledger = &manager.add<moneyCount>();
    core.ledger->count = 0;     // a run starts with empty pockets: the first coins come from the crow's items
    core.ledger->maxWater = 24; // three waterings of 7 to 8: one crop from seed to harvest per trip to the well
    core.controller->moneyCount = core.ledger;

    core.cycle = &manager.add<lightCycle>();
    core.cycle->color1 = dayAmbient;
    core.cycle->color2 = nightAmbient;

    auto& ambience = manager.add<AudioManager>();
    ambience.lightCycle = core.cycle;
    ambience.dayAmbience = &soundObject(manager, "DayAmbience", {.clip = "amb_day", .loop = true, .playOnAwake = true});
    ambience.nightAmbience =
        &soundObject(manager, "NightAmbience", {.clip = "amb_night_1", .volume = 0, .loop = true, .playOnAwake = true});
    ambience.nightAmbience2 =
        &soundObject(manager, "NightAmbience2", {.clip = "amb_night_2", .volume = 0, .loop = true, .playOnAwake = true});

    core.oil = &object("OilManager").add<oilBar>();
    core.oil->oilAmount = 100;
    core.oil->maxOil = 100;
    core.oil->wastePerSecond = 0.4f; // a full lamp lasts 250 s: one night, if it is lowered by day
    core.oil->player = core.player;
}

void lanternOf(Core& core, const PlayerParts& parts) {
    Object& player = *core.player;
    auto& lamp = *player.get<lantern>();
    lamp.lanternUnequipped = true; // the run starts with the lantern lowered: oil is for the night
    lamp.lanternLight = parts.lanternLight;
    lamp.intensityOff = 0;
    lamp.intensityOn = 2.2f;
    lamp.player = parts.body;
    lamp.oilManager = &core.oil->object();
    lamp.lanternImg = parts.lanternImg;
    lamp.lanternLightImg = parts.lanternGlow;
    lamp.lanternOn = "items_lantern_on";
    lamp.lanternOff = "items_lantern_off";
    lamp.lanternEquipSFX = "lantern_equip";
    lamp.lanternUnequipSFX = "lantern_unequip";
    lamp.lanternLightOnSFX = "lantern_on";
    lamp.lanternSFX = &soundObject(player, "LanternSFX", {.clip = "lantern_equip"});
    lamp.lanternLightOn = &soundObject(player, "LanternLightOn", {.clip = "lantern_on"});
    lamp.lanternEmptyOil = &soundObject(player, "LanternEmptyOil", {.clip = "oil_empty"});
    lamp.playerController = core.controller;
}

// A waypoint of the ghoul's circuit: held at its patrol place, or walked off the map on flag "leave".
Animator& waypoint(const char* name, const std::string& patrolState, Vec3 patrol, Vec3 leave) {
    auto& a = object(name, patrol).add<Animator>();
    AnimatorController c;
    c.states = {placeAt(patrolState, patrol), placeAt("enemySpawnPoint", patrol), moveBetween("leave", patrol, leave, 4)};
    c.transitions = {onFlag(AnimatorTransition::anyState, "leave", "leave", true)};
    c.parameters = {{"leave", ParameterType::Bool, 0}};
    a.setController(std::move(c));
    return a;
}

AnimatorController ghoulMoves() {
    AnimatorController moves;
    moves.states = {flipbook("walk", {"ghoul_walk_0", "ghoul_walk_1", "ghoul_walk_2", "ghoul_walk_3"}, 6),
                    flipbook("attack", {"ghoul_attack_0", "ghoul_attack_1", "ghoul_attack_2"}, 10, false)};
    moves.transitions = {onTrigger(AnimatorTransition::anyState, "attack", "attack"),
                         {"attack", "walk", {AnimatorCondition::flag("Move", true)}, true}};
    moves.parameters = {{"Move", ParameterType::Bool, 1}, {"clickerHead", ParameterType::Bool, 0}};
    return moves;
}

// The ghoul, its circuit and its spawn point, and the loop of its visits on the game manager. The first visit
// comes in from the west wood, 31 m from the run start: at 4.5 m/s the ghoul is at the door in 7 s of a stay
// of at least 18, so standing in the open is death, while the 9 s between the tension sound and its arrival
// leave time to reach the cabin.
void ghoul(Core& core) {
    Animator& waypoint1 = waypoint("Waypoint1", "enemyWaypoint1", map::waypoint1Patrol, map::waypoint1Leave);
    Animator& waypoint2 = waypoint("Waypoint2", "enemyWaypoint2", map::waypoint2Patrol, map::waypoint2Leave);
    Object& spawn = object("GhoulSpawn", map::ghoulSpawn);

    core.ghoul = &walker("Ghoul", map::ghoulFirstVisit, "Enemy", {.speed = 4.5f, .acceleration = 10, .radius = 0.5f});
    Object& ghoul = *core.ghoul;
    sphereVolume(ghoul, 0.5f); // its touch
    core.enemy = &ghoul.add<enemyController>();
    // A stretched frame between the ghoul and its sprite: taller and leaner than the art alone, it stands over
    // the player as a threat, whatever way the sprite faces.
    Object& ghoulFrame = object("GhoulFrame", {}, &ghoul);
    ghoulFrame.setLocalScale({1.15f, 1.5f, 1});
    Object& ghoulSprite = object("GhoulSprite", {}, &ghoulFrame);
    sprite(ghoulSprite, "ghoul_walk_0", spriteSize::ghoul, 5);
    auto& ghoulBody = ghoulSprite.add<Animator>();
    ghoulBody.setController(ghoulMoves());
    Object& loopItem = object("GhoulTracks", map::ghoulTracks); // claw marks left where it went
    loopItem.setActive(false);
    Object& clownNote = object("ClownNote", map::clownNote); // the clowns' warning, after the first loop visit
    clownNote.setActive(false);

    core.loop = &core.manager->add<loop1>();
    loop1& loop = *core.loop;
    loop.enemy = &ghoul;
    loop.monsterComing = &soundObject(*core.manager, "MonsterComing", {.clip = "monster_coming"});
    loop.monsterComing->caption = ghoulComingCaption;
    loop.monsterLeave = &soundObject(*core.manager, "LoopMonsterLeave", {.clip = "ghoul_leave"});
    loop.waypoint1 = &waypoint1;
    loop.waypoint2 = &waypoint2;
    loop.waypoint1Position = &spawn;
    loop.clownNote = &clownNote;

    enemyController& enemy = *core.enemy;
    enemy.attackSource = &sound(ghoul, {.clip = "attack_scream"});
    enemy.waypoint1 = &waypoint1;
    enemy.waypoint2 = &waypoint2;
    enemy.followPlayer = true; // the player is taken to be outside until the cabin says otherwise
    enemy.waypoints = {&waypoint1.object(), &waypoint2.object()};
    enemy.loop1 = &loop;
    enemy.loop1Item = &loopItem;
    enemy.monster = &ghoulSprite;
    enemy.body = &ghoulBody;
    ghoul.setActive(false);
}

// The cabin as the safe zone.
void safeZoneOf(Core& core, Cabin& c) {
    core.safe = &c.interior->add<safeZone>();
    safeZone& safe = *core.safe;
    safe.fireplaceAnim = c.fireplace;
    safe.enemy = core.ghoul;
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
}

void runStart(Core& core, Cabin& c) {
    Object& runStart = object("RunStart", map::runStart);
    boxVolume(runStart, {6, 2, 3});
    core.start = &runStart.add<startGameEvent>();
    startGameEvent& start = *core.start;
    start.startTrigger = &runStart;
    start.tensionSound = &sound(runStart, {.clip = "tension_sting"});
    start.tensionSound->caption = ghoulComingCaption;
    start.monsterLeave = &sound(runStart, {.clip = "ghoul_leave"});
    start.monster = core.ghoul;
    start.waypoint1 = core.enemy->waypoint1;
    start.waypoint2 = core.enemy->waypoint2;
    start.playerController = core.controller;
    start.lightCycle = core.cycle;
    start.candleEvent = c.interior;
}

} // namespace

Core core(Cabin& cabin) {
    render::setAmbientColor(dayAmbient); // a run opens by day
    Core core;
    PlayerParts parts = player(core);
    manager(core);
    lanternOf(core, parts);
    ghoul(core);
    safeZoneOf(core, cabin);
    runStart(core, cabin);
    return core;
}

} // namespace lw::scene
