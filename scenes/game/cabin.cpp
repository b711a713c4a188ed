// The cabin: its walls, the roof and the door that turn see-through while the player is inside, the bed, the
// candles and the fire, the room inside as the safe zone's volume, and the door that opens around the player.
#include "escape/CabinDoorMiddle.h"
#include "escape/cabinDoor.h"
#include "escape/cabinDoorInterior.h"
#include "platform/navigation.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <string>

namespace lw::scene {

using namespace game;

namespace {

constexpr Vec3 doorHinge{-0.95f, 1.2f, map::cabinDoorway.z}; // at the west side of the doorway

// A part of the cabin that turns see-through while the player is inside: flag "inside".
Animator& seeThroughAnimator(Object& part) {
    auto& a = part.add<Animator>();
    a.setController(flagPoses("inside", pose("cabinOpaque"), pose("cabinSeeThrough")));
    return a;
}

// The walls, the roof and the door, each with its opaque and its faded look; gives back the planks.
Material& walls(Cabin& c) {
    Material& planks = material("CabinPlanks", "tex_wood_planks", {1, 1, 1, 1}, {4, 1});
    Material& floor = material("CabinFloor", "tex_wood_floor", {1, 1, 1, 1}, {4, 3});
    c.frontOpaque = &material("CabinFrontOpaque", "tex_wood_planks", {1, 1, 1, 1}, {4, 1});
    c.roofOpaque = &material("CabinRoofOpaque", "tex_roof", {1, 1, 1, 1}, {4, 3});
    c.doorOpaque = &material("CabinDoorOpaque", "tex_wood_planks", {0.8f, 0.7f, 0.6f, 1}, {1, 1});
    c.frontFade = &fadedCopy(*c.frontOpaque, "CabinFrontFade", 0.25f);
    c.roofFade = &fadedCopy(*c.roofOpaque, "CabinRoofFade", 0.1f);
    c.doorFade = &fadedCopy(*c.doorOpaque, "CabinDoorFade", 0.25f);

    // 10 x 8 on the ground, walls 0.3 thick and 3 high, a doorway 2 wide in the middle of the front.
    c.building = &object("Cabin", map::cabin);
    Object& cabin = *c.building;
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

    // The door hangs shut in the doorway on its hinge at the west side; the hinge swings it (see door()).
    Object& hinge = object("CabinDoorHinge", doorHinge, &cabin);
    c.door = &object("CabinDoor", {0.95f, 0, 0}, &hinge);
    mesh(*c.door, MeshKind::Box, {1.9f, 2.4f, 0.12f}, c.doorOpaque);
    c.doorAnim = &seeThroughAnimator(*c.door);

    return planks;
}

// The bed, the candles on their table, the fire and the room inside.
void furniture(Cabin& c, Material& planks) {
    Object& cabin = *c.building;
    // The creatures walk round the cabin's walls and never through its door, until a killer clownie takes the
    // doorway's block away; the room inside is ground of its own, where only the shadow from under the bed
    // walks (the block is deep enough that its ground does not reach out of the door).
    for (const char* wall : {"CabinBack", "CabinWest", "CabinEast", "FrontWallWest", "FrontWallEast"}) {
        Object& w = *cabin.findChild(wall);
        w.add<NavObstacle>().size = w.get<Collider>()->size;
    }
    c.doorwayNav = &object("CabinDoorwayNav", {0, 0, map::cabinDoorway.z});
    auto& doorway = c.doorwayNav->add<NavObstacle>();
    doorway.size = {2.2f, 3, 1.8f};
    doorway.opens = true;

    Object& bed = object("Bed", {3, 0.3f, 2.4f}, &cabin);
    mesh(bed, MeshKind::Box, {2.2f, 0.6f, 1.2f}, &material("Blanket", "", {0.45f, 0.2f, 0.18f, 1}));
    solid(bed, {2.2f, 0.6f, 1.2f});

    Object& table = object("CandleTable", {-3.2f, 0.4f, -2.6f}, &cabin);
    mesh(table, MeshKind::Box, {1.2f, 0.8f, 0.8f}, &planks);
    solid(table, {1.2f, 0.8f, 0.8f});
    for (std::size_t i = 0; i < c.candleLit.size(); ++i) {
        Object& candle = object("Candle" + std::to_string(i + 1), {-3.6f + 0.4f * float(i), 0.9f, -2.6f}, &cabin);
        c.candleLit[i] = &object("CandleLit", {}, &candle);
        Object& flame = object("CandleFlame", {}, c.candleLit[i]);
        sprite(flame, "candles_candle_lit_0", 0.08f, 2);
        auto& a = flame.add<Animator>();
        AnimatorController burning;
        burning.states = {flipbook("candleLit", {"candles_candle_lit_0", "candles_candle_lit_1", "candles_candle_lit_2"}, 6)};
        a.setController(std::move(burning));
        auto& light = object("CandleLight", {0, 0.3f, 0}, c.candleLit[i]).add<Light>();
        light.color = {1, 0.75f, 0.45f, 1};
        light.intensity = 0.6f;
        light.range = 4;

        // A dead candle: the stub and a thread of smoke.
        c.candleSmoke[i] = &object("CandleSmoke", {}, &candle);
        sprite(object("CandleStub", {}, c.candleSmoke[i]), "candles_candle_out", 0.08f, 2);
        particles(object("Smoke", {0, 0.15f, 0}, c.candleSmoke[i]),
                  {.emissionRate = 3, .startColor = {0.55f, 0.55f, 0.6f, 0.45f}, .startSize = 0.08f,
                   .lifetime = 2.5f, .startSpeed = 0.05f, .acceleration = {0, 0.08f, 0}, .sprite = "particles_smoke"});
        c.candleSmoke[i]->setActive(false);
    }
    c.bed = &bed;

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
    sound(fire, {.clip = "fire_crackle", .volume = 0.5f, .loop = true, .playOnAwake = true});

    // The safe zone: the room inside the walls.
    c.interior = &object("CabinInterior", {0, 1.5f, 0});
    boxVolume(*c.interior, {9.4f, 3, 7.4f});
}

// The door's swing: seen from the path, a door swinging on its hinge narrows towards it. It swings into the
// room when opened from outside and out onto the doorstep when opened from inside, and back shut.
AnimatorController doorSwing() {
    constexpr float seconds = 0.35f, swung = 0.08f;
    constexpr Vec3 shutAt = doorHinge, inAt{shutAt.x, shutAt.y, shutAt.z + 0.9f},
                   outAt{shutAt.x, shutAt.y, shutAt.z - 0.9f};
    auto swing = [&](std::string name, Vec3 from, Vec3 to, float fromWidth, float toWidth) {
        AnimatorState s = moveBetween(std::move(name), from, to, seconds);
        s.clip.scale.push_back({"", {{0, {fromWidth, 1, 1}}, {seconds, {toWidth, 1, 1}}}});
        return s;
    };
    AnimatorController c;
    c.states = {placeAt("DoorShut", shutAt), swing("DoorOpenInwards", shutAt, inAt, 1, swung),
                swing("DoorOpenOutwards", shutAt, outAt, 1, swung), swing("DoorShutFromIn", inAt, shutAt, swung, 1),
                swing("DoorShutFromOut", outAt, shutAt, swung, 1)};
    c.states[0].clip.scale.push_back({"", {{0, {1, 1, 1}}}});
    // Each closing sets both closing triggers: a close takes both at once, so none is left over to shut the
    // door again in the picture when the player steps straight back in before they are cleared.
    auto closing = [](std::string from, std::string to) {
        return AnimatorTransition{std::move(from), std::move(to),
                                  {AnimatorCondition::trigger("CloseFromOutside"),
                                   AnimatorCondition::trigger("CloseFromInside")}};
    };
    c.transitions = {
        onTrigger("DoorShut", "DoorOpenInwards", "OpenFromOutside"),
        onTrigger("DoorShut", "DoorOpenOutwards", "OpenFromInside"),
        onTrigger("DoorShutFromIn", "DoorOpenInwards", "OpenFromOutside"),
        onTrigger("DoorShutFromIn", "DoorOpenOutwards", "OpenFromInside"),
        onTrigger("DoorShutFromOut", "DoorOpenInwards", "OpenFromOutside"),
        onTrigger("DoorShutFromOut", "DoorOpenOutwards", "OpenFromInside"),
        closing("DoorOpenInwards", "DoorShutFromIn"),
        closing("DoorOpenOutwards", "DoorShutFromOut"),
    };
    return c;
}

// The door that opens by itself around the player: a trigger on each side and one in the doorway, and the
// collider that blocks the doorway until the seed pack is taken.
void door(Cabin& c) {
    Object& hinge = *c.door->parent();
    auto& swing = hinge.add<Animator>();
    swing.setController(doorSwing());
    auto& sounds = sound(object("CabinDoorSounds", {0, 1.2f, map::cabinDoorway.z}), {.clip = "door_open"});

    constexpr float z = map::cabinDoorway.z;
    Object& outside = object("CabinDoorOutside", {0, 1.5f, z - 0.85f});
    boxVolume(outside, {2.4f, 3, 1.6f});
    Object& inside = object("CabinDoorInside", {0, 1.5f, z + 0.85f});
    boxVolume(inside, {2.4f, 3, 1.6f});
    c.doorOutside = &outside.add<cabinDoor>();
    c.doorOutside->door = &swing;
    c.doorOutside->interiorTrigger = &inside;
    c.doorOutside->source = &sounds;
    c.doorInside = &inside.add<cabinDoorInterior>();
    c.doorInside->door = &swing;
    c.doorInside->exteriorTrigger = &outside;
    c.doorInside->source = &sounds;
    outside.setActive(false); // until the seed pack is taken
    inside.setActive(false);

    auto& middle = object("CabinDoorMiddle", {0, 1.5f, z}).add<CabinDoorMiddle>();
    boxVolume(middle.object(), {2, 3, 0.6f});
    middle.interior = &inside;
    middle.exterior = &outside;

    c.doorway = &object("CabinDoorway", {0, 1.5f, z});
    solid(*c.doorway, {2, 3, 0.3f});
}

} // namespace

Cabin cabin() {
    Cabin c;
    Material& planks = walls(c);
    furniture(c, planks);
    door(c);
    return c;
}

} // namespace lw::scene
