// The clowns' visits: the controller on its own object, the clown with its balloon and the clownie who wants
// one, the balloon the player carries, the music box that plays while a clown is on the map, and the sounds
// and sights of the clownie's kill.
#include "core/shared.h"
#include "creatures/balloonController.h"
#include "creatures/clown1.h"
#include "creatures/clown2.h"
#include "creatures/clownController.h"
#include "creatures/clownSoundOnProximity.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

using namespace game;

namespace {

constexpr Color highlight{1, 0.9f, 0.55f, 1};
// The clown's hand, where the balloon's string is held (from the clown's feet).
constexpr Vec3 clownHand{-0.33f, 1.2f, -0.02f};
constexpr Vec3 clownieHand{-0.3f, 0.75f, -0.02f};
constexpr Vec3 playerHand{0.3f, 0.95f, -0.04f};

// A flipbook that also holds the animator's object at a local position.
AnimatorState flipbookAt(std::string name, std::vector<std::string> frames, float fps, Vec3 at) {
    AnimatorState s = flipbook(std::move(name), std::move(frames), fps);
    s.clip.position.push_back({"", {{0, at}}});
    return s;
}

// The clown waits swaying; on "exit" it walks off into the dark, fading as it goes.
AnimatorController clownMoves() {
    AnimatorController c;
    AnimatorState exit{"exit", AnimationClip{"exit", 4, false}};
    for (int i = 0; i < 16; ++i) exit.clip.sprites.push_back({i * 0.25f, "clown_walk_" + std::to_string(i % 4)});
    exit.clip.position.push_back({"", {{0, {}}, {4, map::clownLeaves}}});
    exit.clip.alpha = {{0, 1}, {2.5f, 1}, {4, 0}};
    c.states = {flipbookAt("idle", {"clown_idle_0", "clown_idle_1"}, 2, {}), std::move(exit)};
    c.transitions = {onTrigger("idle", "exit", "exit")};
    return c;
}

// The clownie waits; given a balloon it is content; turned, it glares for the 3.4 s before it runs, then runs
// on; "attack" is its kill.
AnimatorController clownieMoves() {
    AnimatorController c;
    AnimatorState glare = flipbook("killer", {"clownie_killer_idle"}, 1, false);
    glare.clip.length = 3.4f;
    c.states = {flipbook("idle", {"clownie_idle_0", "clownie_idle_1"}, 2), flipbook("exit", {"clownie_idle_0", "clownie_idle_1"}, 4),
                std::move(glare),
                flipbook("killerRun", {"clownie_killer_run_0", "clownie_killer_run_1", "clownie_killer_run_2", "clownie_killer_run_3"}, 12),
                flipbook("attack", {"clownie_killer_stab_0", "clownie_killer_stab_1"}, 8, false)};
    c.transitions = {onTrigger(AnimatorTransition::anyState, "attack", "attack"),
                     onTrigger(AnimatorTransition::anyState, "killer", "killer"),
                     onTrigger("idle", "exit", "exit"),
                     {"killer", "killerRun", {}, true}};
    return c;
}

// A balloon on a string, swaying on its own.
Object& balloon(std::string name, Object& parent, Vec3 at) {
    Object& b = object(std::move(name), at, &parent);
    sprite(b, "balloon_balloon", spriteSize::balloon, 6);
    AnimatorController sway;
    sway.states = {flipbook("sway", {"balloon_balloon", "balloon_balloon_sway"}, 2)};
    b.add<Animator>().setController(std::move(sway));
    return b;
}

// The music box: while it idles each clown's music plays with its clown; "clownMusicBoxFade" ends both.
Animator& musicBox(Object& clowns) {
    auto& a = clowns.add<Animator>();
    AnimatorState idle = pose("idle");
    AnimatorState fade{"clownMusicBoxFade", AnimationClip{"clownMusicBoxFade", 1.5f, false}};
    for (const char* music : {"Clown/ClownMusic", "Clownie/ClownieMusic"}) {
        idle.clip.activation.push_back({0, music, true});
        fade.clip.activation.push_back({1.5f, music, false});
    }
    AnimatorController c;
    c.states = {std::move(idle), std::move(fade)};
    a.setController(std::move(c));
    return a;
}

AudioSource& music(Object& clown, std::string name) {
    AudioSource& m = soundObject(clown, std::move(name), {.clip = "clown_music", .volume = 0.7f, .loop = true, .playOnAwake = true});
    m.spatial = true;
    m.minDistance = 5;
    m.maxDistance = 45;
    m.caption = "caption.musicBox";
    return m;
}

void clown(Clowns& out, Object& clowns, Animator& box) {
    Object& c = object("Clown", map::clownWaits, &clowns);
    c.setTag("Clown");
    boxVolume(c, {3, 2, 3}).setEnabled(false); // opened 5.5 s after each arrival
    sound(c, {.clip = "balloon_take"});
    out.clown = &c.add<clown1>();
    clown1& giver = *out.clown;
    Object& body = object("ClownSprite", {}, &c);
    sprite(body, "clown_idle_0", spriteSize::clown, 5);
    giver.anim = &body.add<Animator>();
    giver.anim->setController(clownMoves());
    giver.balloon = &balloon("ClownBalloon", c, clownHand);
    giver.balloonOutline = &outlined("ClownBalloonOutline", *giver.balloon, "balloon_balloon", highlight);
    giver.musicBox = &box;
    giver.defaultTime = 75; // the clown's wait reaches past the clownie's earliest arrival
    music(c, "ClownMusic");
    giver.leaveWithBalloonSound = &soundObject(c, "LeaveWithBalloonSound", {.clip = "clown_laugh", .playOnAwake = true}).object();
    giver.leaveWithBalloonSound->setActive(false);

    Object& near = object("ClownProximity", {}, &c);
    sphereVolume(near, 7);
    sound(near, {.clip = "clown_near", .volume = 0.8f}).caption = "caption.clownGiggles";
    near.add<clownSoundOnProximity>();
    c.setActive(false);
}

// A one-shot sound object, hidden until it is shown.
Object& hiddenSound(Object& parent, std::string name, std::string clip, std::string caption = {}) {
    AudioSource& s = soundObject(parent, std::move(name), {.clip = std::move(clip), .playOnAwake = true});
    s.caption = std::move(caption);
    s.object().setActive(false);
    return s.object();
}

AnimatorController wishBubble() {
    AnimatorState hidden = pose("hidden"), shown = pose("shown");
    hidden.clip.scale.push_back({"", {{0, {0, 0, 0}}}});
    shown.clip.scale.push_back({"", {{0, {0.12f, 0.12f, 0.12f}}}});
    return flagPoses("popUp", std::move(hidden), std::move(shown));
}

void clownie(Clowns& out, Object& clowns, Animator& box) {
    // Off the mark at once when it runs.
    Object& c = walker("Clownie", map::clownieWaits, "Clown", {.acceleration = 30, .radius = 0.4f}, &clowns);
    boxVolume(c, {2.4f, 2, 2.4f}).setEnabled(false); // opened 2 s after each arrival
    auto& body = c.add<Collider>();                   // it stands in the way until it runs
    body.shape = Shape::Capsule;
    body.radius = 0.35f;
    sound(c, {.clip = "clownie_happy"});
    out.clownie = &c.add<clown2>();
    clown2& taker = *out.clownie;
    Object& look = object("ClownieSprite", {}, &c);
    sprite(look, "clownie_idle_0", spriteSize::clownie, 5);
    taker.anim = &look.add<Animator>();
    taker.anim->setController(clownieMoves());
    taker.outline = &outlined("ClownieOutline", look, "clownie_idle_0", highlight);
    taker.balloon = &balloon("ClownieBalloon", c, clownieHand);
    taker.balloon->setActive(false);
    taker.musicBox = &box;
    taker.defaultTime = 45;
    music(c, "ClownieMusic");

    Object& bubble = object("ClownieNeeds", {0.1f, 1.55f, -0.03f}, &c);
    sprite(bubble, "balloon_balloon", 0.12f, 7);
    taker.needs = &bubble.add<Animator>();
    taker.needs->setController(wishBubble());
    taker.needsObj = &bubble;

    AudioSource& run = soundObject(c, "ClownieRunSound", {.clip = "clownie_run", .loop = true});
    run.caption = "caption.clownieRuns";
    taker.clownieRunSound = &run;
    taker.clownieGetMad = &hiddenSound(c, "ClownieGetMad", "clownie_mad", "caption.clownieMad");
    taker.clownieAttackNoBalloon = &hiddenSound(c, "ClownieAttackNoBalloon", "attack_scream");
    taker.clownieAttackBalloon = &hiddenSound(c, "ClownieAttackBalloon", "attack_scream");
    Object& pop = hiddenSound(c, "BalloonPopFx", "balloon_pop");
    particles(pop, {.looping = false, .duration = 0.1f, .emissionRate = 0, .burst = 24,
                    .startColor = {0.95f, 0.2f, 0.15f, 1}, .startSize = 0.08f, .lifetime = 0.7f, .startSpeed = 2.5f,
                    .acceleration = {0, -4, 0}});
    pop.setLocalPosition({0, 1.2f, 0});
    taker.balloonPopFx = &pop;

    // Left where the clownie stood, after it went off with its balloon: a faint sobbing in the dark.
    AudioSource& cry = sound(object("ClownieCry", map::clownieWaits, &clowns),
                             {.clip = "clownie_cry", .volume = 0.5f, .loop = true, .playOnAwake = true});
    cry.spatial = true;
    cry.minDistance = 2;
    cry.maxDistance = 18;
    taker.clownieCry = &cry.object();
    taker.clownieCry->setActive(false);
    c.setActive(false);
}

// The balloon the player carries, swinging against the walk.
AnimatorController carriedSwing() {
    AnimatorController c;
    c.states = {flipbookAt("hang", {"balloon_balloon", "balloon_balloon_sway"}, 2, playerHand),
                moveBetween("swingLeft", playerHand, playerHand + Vec3{-0.25f, -0.06f, 0}, 0.3f),
                moveBetween("swingRight", playerHand, playerHand + Vec3{0.25f, -0.06f, 0}, 0.3f)};
    c.states[1].clip.sprites = {{0, "balloon_balloon_sway"}};
    c.states[2].clip.sprites = {{0, "balloon_balloon"}};
    c.transitions = {onFlag("hang", "swingLeft", "movingLeft", true), onFlag("hang", "swingRight", "movingRight", true),
                     onFlag("swingLeft", "hang", "movingLeft", false), onFlag("swingRight", "hang", "movingRight", false)};
    return c;
}

} // namespace

Clowns clowns(Object& player) {
    Clowns out;
    Object& controllerObject = object("ClownController");
    // The controller's own animator: the night's slow count while no clown is on the map.
    AnimatorController waiting;
    waiting.states = {pose("waiting")};
    controllerObject.add<Animator>().setController(std::move(waiting));
    out.controller = &controllerObject.add<clownController>();

    Object& group = object("Clowns");
    Animator& box = musicBox(group);
    clown(out, group, box);
    clownie(out, group, box);

    clownController& controller = *out.controller;
    controller.clown = &out.clown->object();
    controller.clownie = &out.clownie->object();
    controller.balloonClown = out.clown->balloon;
    out.clown->clownController = &controller;
    out.clownie->clownController = &controller;

    Object& carried = object("PlayerBalloon", playerHand, &player);
    sprite(carried, "balloon_balloon", spriteSize::balloon, 6);
    auto& swing = carried.add<Animator>();
    swing.setController(carriedSwing());
    out.balloon = &carried.add<balloonController>();
    out.balloon->anim = &swing;
    out.balloon->playerController = player.get<CharacterMover>();
    out.clown->playerBalloon = &carried;
    out.clownie->playerBalloon = &carried;
    carried.setActive(false);
    return out;
}

} // namespace lw::scene
