// The shadow and candle monsters: the candle timer on the cabin's volume with the three candles, the shadow
// that comes out of the bed with its effects and sounds, and the slowing volume by the bed.
#include "core/shared.h"
#include "creatures/candleMonster.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/slowDownPlayer.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

using namespace game;

namespace {

// The shadow's body: it rises out of the floor, floats after the player, lunges, and sinks away.
AnimatorController shadowMoves() {
    AnimatorController c;
    c.states = {
        flipbook("shadowSpawn", {"shadow_spawn_0", "shadow_spawn_1", "shadow_spawn_2", "shadow_float_0"}, 1.2f, false),
        flipbook("shadowFloat", {"shadow_move_0", "shadow_move_1", "shadow_move_2", "shadow_move_3"}, 8),
        flipbook("shadowAttack", {"shadow_float_0", "shadow_float_1"}, 10),
        flipbook("shadowHide", {"shadow_float_0", "shadow_spawn_2", "shadow_spawn_1", "shadow_spawn_0"}, 4, false),
    };
    c.transitions = {
        onTrigger(AnimatorTransition::anyState, "shadowAttack", "attack"),
        onTrigger(AnimatorTransition::anyState, "shadowHide", "hide"),
        {"shadowSpawn", "shadowFloat", {}, true},
    };
    return c;
}

// A black cloud that swells out of the bed over the whole of it, hangs there while the shadow stands up out of
// it, and thins away.
AnimatorController bedCloud() {
    AnimatorState out{"shadowMonsterOut", AnimationClip{"shadowMonsterOut", 3.5f, false}};
    out.clip.scale.push_back({"", {{0, {0.05f, 0.05f, 0.05f}}, {1.2f, {0.5f, 0.38f, 0.5f}}, {3.5f, {0.6f, 0.45f, 0.6f}}}});
    out.clip.alpha = {{0, 1}, {2, 0.95f}, {3.5f, 0}};
    AnimatorController c;
    c.states = {std::move(out)};
    return c;
}

// The pool of shadow the monster sinks into.
AnimatorController sinkingPool() {
    AnimatorState out{"circleShadowOut", AnimationClip{"circleShadowOut", 1, false}};
    out.clip.scale.push_back({"", {{0, {0.02f, 0.01f, 0.02f}}, {1, {0.08f, 0.03f, 0.08f}}}});
    out.clip.alpha = {{0, 1}, {1, 0.85f}};
    AnimatorController c;
    c.states = {std::move(out)};
    return c;
}

// The shadow's two sounds, each played by showing its source: "In" as it comes out, "Out" as it goes.
AnimatorController shadowVoices() {
    AnimatorState silent = pose("shadowSoundSilent"), in = pose("shadowMonsterSoundIn"),
                  out = pose("shadowMonsterSoundOut");
    silent.clip.activation = {{0, "In", false}, {0, "Out", false}};
    in.clip.activation = {{0, "Out", false}, {0, "In", true}};
    out.clip.activation = {{0, "In", false}, {0, "Out", true}};
    AnimatorController c;
    c.states = {std::move(silent), std::move(in), std::move(out)};
    return c;
}

shadowMonsterController& shadowMonster(Cabin& cabin) {
    Object& shadow =
        walker("ShadowMonster", map::shadowMonster, "Enemy", {.speed = 3.2f, .acceleration = 12, .radius = 0.3f});
    boxVolume(shadow, {0.8f, 2, 0.8f}).setEnabled(false); // its touch, from the end of its rising
    sound(shadow, {.clip = "attack_scream"}).caption = "caption.shadowAttacks";
    auto& monster = shadow.add<shadowMonsterController>();

    // Larger than a man: a frame scales it up (its pale eyes and cold rim keep it readable in the dark).
    Object& frame = object("ShadowFrame", {}, &shadow);
    frame.setLocalScale({1.4f, 1.5f, 1});
    Object& body = object("ShadowSprite", {}, &frame);
    sprite(body, "shadow_spawn_0", spriteSize::shadowMonster, 5);
    auto& moves = body.add<Animator>();
    moves.setController(shadowMoves());
    Object& pool = object("CircleShadow", {0, 0.05f, 0}, &shadow);
    sprite(pool, "glow_candle_glow", 0.08f, 4).color = {0.02f, 0.0f, 0.05f, 1};
    auto& poolAnim = pool.add<Animator>();
    poolAnim.setController(sinkingPool());
    pool.setActive(false);

    Object& voices = object("ShadowSound", cabin.bed->position());
    // Both wait hidden: each plays as its state shows it, not at the run's start.
    AudioSource& in = soundObject(voices, "In", {.clip = "shadow_in", .playOnAwake = true});
    in.caption = "caption.underTheBed";
    in.object().setActive(false);
    soundObject(voices, "Out", {.clip = "shadow_out", .playOnAwake = true}).object().setActive(false);
    auto& voiceAnim = voices.add<Animator>();
    voiceAnim.setController(shadowVoices());

    monster.monster = &body;
    monster.shadowAnim = &moves;
    monster.circleShadow = &poolAnim;
    monster.shadowSound = &voiceAnim;
    monster.circleShadowObj = &pool;
    monster.runHide = true; // the first hunt is limited too
    shadow.setActive(false);
    return monster;
}

} // namespace

Shadow shadow(Cabin& cabin) {
    Shadow s;
    shadowMonsterController& monster = shadowMonster(cabin);
    s.monster = &monster;

    Object& cloud = object("ShadowBed", cabin.bed->position() + Vec3{0, 0.4f, -0.3f});
    sprite(cloud, "particles_smoke", 0.05f, 6).color = {0.05f, 0.02f, 0.08f, 1};
    auto& cloudAnim = cloud.add<Animator>();
    cloudAnim.setController(bedCloud());
    cloud.setActive(false);

    sound(*cabin.interior, {.clip = "candle_out", .volume = 0.7f}); // the candle monster's own
    s.candles = &cabin.interior->add<candleMonster>();
    candleMonster& candles = *s.candles;
    candles.candleLight1 = cabin.candleLit[0];
    candles.candleLight2 = cabin.candleLit[1];
    candles.candleLight3 = cabin.candleLit[2];
    candles.smokePart1 = cabin.candleSmoke[0];
    candles.smokePart2 = cabin.candleSmoke[1];
    candles.smokePart3 = cabin.candleSmoke[2];
    candles.shadowMonster = &monster.object();
    candles.shadowBed = &cloud;
    candles.shadowMonsterAnim = monster.shadowAnim;
    candles.shadowBedAnim = &cloudAnim;
    candles.shadowSound = monster.shadowSound;
    candles.timeWorking = true;
    candles.setEnabled(false); // until the run starts
    monster.candleMonster = &candles;

    Object& slow = object("SlowDownPlayer", map::slowDownPlayer);
    boxVolume(slow, map::slowDownPlayerSize);
    s.slowVolume = &slow.add<slowDownPlayer>();
    s.slowVolume->candleMonster = &candles;
    return s;
}

} // namespace lw::scene
