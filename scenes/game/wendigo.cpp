// The deer that turns into the wendigo: one creature with its two forms, its detection sphere and kill box,
// and the sounds it switches on and off.
#include "core/shared.h"
#include "creatures/wendigoController.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

using namespace game;

namespace {

// The deer walks, stands grazing, and rears up as it changes.
AnimatorController deerMoves() {
    AnimatorController c;
    c.states = {
        flipbook("deerWalk", {"deer_walk_0", "deer_walk_1", "deer_walk_2", "deer_walk_3"}, 6),
        flipbook("deerIdle", {"deer_idle_0", "deer_idle_1"}, 2),
        flipbook("deerTransform", {"deer_idle_1", "deer_idle_0", "deer_idle_1", "deer_idle_0"}, 10, false),
    };
    c.transitions = {
        onTrigger(AnimatorTransition::anyState, "deerTransform", "transform"),
        onFlag("deerWalk", "deerIdle", "idle", true),
        onFlag("deerIdle", "deerWalk", "idle", false),
    };
    return c;
}

// The wendigo roars as it appears, runs, snaps its jaws when close, eats, and roars again as it turns back.
AnimatorController wendigoMoves() {
    AnimatorController c;
    c.states = {
        flipbook("wendigoRoar", {"wendigo_roar"}, 1, false),
        flipbook("wendigoRun", {"wendigo_run_0", "wendigo_run_1", "wendigo_run_2", "wendigo_run_3"}, 10),
        flipbook("wendigoBite", {"wendigo_roar", "wendigo_run_1"}, 8),
        flipbook("wendigoEat", {"wendigo_eat"}, 1),
        flipbook("wendigoUntransform", {"wendigo_roar"}, 2.5f, false),
    };
    c.transitions = {
        onFlag(AnimatorTransition::anyState, "wendigoEat", "eat", true),
        onTrigger(AnimatorTransition::anyState, "wendigoUntransform", "untransform"),
        {"wendigoRoar", "wendigoRun", {}, true},
        onFlag("wendigoRun", "wendigoBite", "attack", true),
        onFlag("wendigoBite", "wendigoRun", "attack", false),
    };
    return c;
}

// A sound object, switched on and off by the wendigo: it plays whenever it is shown.
Object& switchedSound(Object& parent, std::string name, std::string clip, bool loop) {
    AudioSource& s = soundObject(parent, std::move(name), {.clip = std::move(clip), .loop = loop, .playOnAwake = true});
    s.spatial = true;
    s.maxDistance = 40;
    s.object().setActive(false);
    return s.object();
}

} // namespace

Wendigo wendigo() {
    Wendigo w;
    w.creature = &walker("Wendigo", map::wendigo, "Enemy", {.speed = 2.2f, .acceleration = 14, .radius = 0.5f});
    Object& creature = *w.creature;
    sphereVolume(creature, 9);                           // the detection sphere (by day)
    boxVolume(creature, {1.2f, 2, 1.2f}).setEnabled(false); // the kill box, in wendigo form
    w.controller = &creature.add<wendigoController>();
    wendigoController& c = *w.controller;

    Object& deerForm = object("DeerEntity", {}, &creature);
    Object& deerSprite = object("DeerSprite", {}, &deerForm);
    sprite(deerSprite, "deer_walk_0", spriteSize::deer, 5);
    c.animDeer = &deerSprite.add<Animator>();
    c.animDeer->setController(deerMoves());
    Object& wendigoForm = object("WendigoEntity", {}, &creature);
    Object& wendigoSprite = object("WendigoSprite", {}, &wendigoForm);
    sprite(wendigoSprite, "wendigo_roar", spriteSize::wendigo, 5);
    c.animWendigo = &wendigoSprite.add<Animator>();
    c.animWendigo->setController(wendigoMoves());
    wendigoForm.setActive(false);

    c.wendigoEntity = &wendigoForm;
    c.deerEntity = &deerForm;
    c.deer = &deerSprite;
    c.wendigo = &wendigoSprite;
    c.waypoint2 = &object("WendigoWaypoint", map::wendigoWaypoint);
    c.deerSpeed = 2.2f;
    c.wendigoSpeed = 5.6f; // a walking player is caught; a dash gets away
    c.timeToIdle = 7;
    c.timeToWalk = 4;
    c.runStepsSound = &switchedSound(creature, "WendigoSteps", "wendigo_steps", true);
    c.roarSound = &switchedSound(creature, "WendigoRoar", "wendigo_roar", false);
    c.roarSound->get<AudioSource>()->caption = "caption.roar";
    c.chaseSound = &switchedSound(creature, "WendigoChase", "chase_drone", true);
    c.chaseSound->get<AudioSource>()->caption = "caption.somethingRuns";
    c.eatSound = &switchedSound(creature, "WendigoEat", "wendigo_eat", true);
    c.biteSound = &sound(creature, {.clip = "wendigo_bite"});
    c.biteSound->spatial = true;
    c.deerWalkSound = &soundObject(creature, "DeerSteps", {.clip = "deer_walk", .volume = 0.6f, .loop = true,
                                                            .playOnAwake = true});
    c.deerWalkSound->spatial = true;
    c.deerWalkSound->maxDistance = 25;
    creature.setActive(false); // until the run start lets it loose
    return w;
}

} // namespace lw::scene
