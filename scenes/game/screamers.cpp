// The screamers, one-shot frights across the walks a player takes, and the doors the creatures smash.
#include "creatures/doorSmash.h"
#include "creatures/randomTimeScreamer.h"
#include "creatures/screamerPercentageAtEnter.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

using namespace game;

namespace {

// The figure at the edge of the trees: hidden until the scream, a child of its screamer so it goes with it.
Object& figure(Object& screamer, std::string name, Vec3 at, std::string image) {
    Object& f = object(std::move(name), at - screamer.position(), &screamer);
    sprite(f, std::move(image), 0.2f, 5);
    f.setActive(false);
    return f;
}

Object& doorSmashAt(std::string name, Vec3 at) {
    Object& door = object(std::move(name), at);
    boxVolume(door, {3, 2, 1.4f});
    sound(door, {.clip = "door_smash"}).caption = "caption.doorSmashed";
    door.add<doorSmash>();
    return door;
}

} // namespace

Screamers screamers() {
    Screamers s;

    // At night, lingering on the walk to the well brings a pale figure out of the trees.
    Object& night = object("ScreamerNight", map::screamerNight);
    boxVolume(night, map::screamerNightSize);
    s.night = &night.add<randomTimeScreamer>();
    randomTimeScreamer& n = *s.night;
    n.newFollowObj = &figure(night, "ScreamerNightFigure", map::screamerNightFigure, "screamers_pale_0");
    n.animator = n.newFollowObj;
    n.source = &sound(night, {.clip = "jumpscare_1"});
    n.source->caption = "caption.nightScream";
    n.timer = 4;
    n.timeToRecoverCam = 2.5f;
    n.timeToDestroyThis = 6;
    n.nightScreamer = true;
    n.probability = 35;

    // By day, once a while has passed, a step below the door may show something standing in the south wood;
    // each time it does not, the next time is likelier.
    Object& day = object("ScreamerDay", map::screamerDay);
    boxVolume(day, map::screamerDaySize);
    s.day = &day.add<screamerPercentageAtEnter>();
    screamerPercentageAtEnter& d = *s.day;
    d.newFollowObj = &figure(day, "ScreamerDayFigure", map::screamerDayFigure, "screamers_tall_0");
    d.animator = d.newFollowObj;
    d.source = &sound(day, {.clip = "jumpscare_2"});
    d.source->caption = "caption.dayScream";
    d.timer = 90;
    d.timeToRecoverCam = 2;
    d.timeToDestroyThis = 5;
    d.dayScreamer = true;
    d.probability = 10;
    d.probAumentPerTry = 15;

    doorSmashAt("DoorSmashCabin", map::doorSmashCabin);
    doorSmashAt("DoorSmashBoat", map::doorSmashBoat);
    return s;
}

} // namespace lw::scene
