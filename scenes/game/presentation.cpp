// The game scene's set-up of its look and sound (the components are in presentation/; what every scene
// shares is set up in scenes/presentation.cpp): footsteps by the ground underfoot with a puff at the feet,
// the ground zones that tell them the ground, the wood's ambient sound spots, tufts that bend as the player
// walks through, leaves falling from the oaks, the lake's drifting ripples, the trees and creatures drawn
// over or under the player by who stands nearer, the HUD's hider (P) and the frame-rate readout (F3).
#include "core/lightCycle.h"
#include "core/playerController.h"
#include "farming/cropPlot.h"
#include "fishing/fishingSite.h"
#include "presentation/ChangeOrderInLayer.h"
#include "presentation/UIhider.h"
#include "presentation/crowFlying.h"
#include "presentation/flipOnX.h"
#include "presentation/keepXscale.h"
#include "presentation/lookAtCam.h"
#include "presentation/sawSound.h"
#include "presentation/changeLayerOrder.h"
#include "presentation/changeStepSound.h"
#include "presentation/footSteps.h"
#include "presentation/fpsCounter.h"
#include "presentation/grassPush.h"
#include "presentation/leafParticles.h"
#include "presentation/matScroll.h"
#include "presentation/randomSoundEveryTime.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "scenes/presentation.h"

#include <string>

namespace lw::scene {

using namespace game;

namespace {

// The footsteps live on the player's sprite, whose walking animation calls them twice a stride.
footSteps& steps(Core& core) {
    Object& body = *core.controller->playerSprite;
    auto& f = body.add<footSteps>();
    f.source = &sound(body, {.clip = "step_grass_1"});
    f.dirtStep = "step_grass_1";
    f.woodStep = "step_wood_1";
    // Each puff is gone before the next step, so that step's puff can play (a walk steps every 0.28 s).
    f.stepSmoke = &particles(object("StepSmoke", {0, 0.05f, 0}, core.player),
                             {.playOnAwake = false, .looping = false, .duration = 0.05f, .emissionRate = 0, .burst = 3,
                              .startSize = 0.1f, .lifetime = 0.22f, .startSpeed = 0.6f, .shapeRadius = 0.12f,
                              .acceleration = {0, 0.4f, 0}, .maxParticles = 24, .sprite = "particles_dust"});
    f.grass = {0.55f, 0.62f, 0.45f, 0.55f};
    f.wood = {0.62f, 0.52f, 0.4f, 0.55f};
    f.cropDirt = {0.45f, 0.34f, 0.24f, 0.7f};
    return f;
}

// The grounds are told by the volumes that are there already: the cabin's room has boards, the fishing site
// stands on the jetty's boards, the crop plots are tilled soil and round the well lie stones.
void groundZones(Presentation& p, Cabin& cabin, Farming& farming, Fishing& fishing) {
    auto zone = [&](Object& o, bool wood, bool cropDirt, bool stone) {
        auto& c = o.add<changeStepSound>();
        c.footSteps = p.footSteps;
        c.isWood = wood;
        c.isCropDirt = cropDirt;
        c.isStone = stone;
        p.groundZones.push_back(&c);
    };
    zone(*cabin.interior, true, false, false);
    zone(fishing.fishingSite->object(), true, false, false);
    for (cropPlot* plot : farming.plots) zone(plot->object(), false, true, false);
    zone(*farming.well, false, false, true);
}

// Birds by day and the wood's creaks and calls at night, heard near the clearing's edges; the first spot
// greets the opening with a bird at once.
void soundSpots(Presentation& p, Core& core) {
    Object& spots = object("SoundSpots");
    for (std::size_t i = 0; i < map::soundSpots.size(); ++i) {
        Object& o = object("SoundSpot" + std::to_string(i + 1), map::soundSpots[i], &spots);
        sphereVolume(o, map::soundSpotReach);
        sound(o, {.clip = "bird_call"});
        auto& r = o.add<randomSoundEveryTime>();
        r.lightCycle = core.cycle;
        r.dayAudioClips = {"bird_call", "woodpecker"};
        r.nightAudioClips = {"owl_hoot", "twig_snap", "distant_howl"};
        r.soundCD = 24 + 5 * float(i);
        r.dayPitch = 1;
        r.nightPitch = 0.85f;
        r.dayVolume = 0.45f;
        r.nightVolume = 0.7f;
        r.timer = i == 0 ? 0 : 6 + 7 * float(i);
        p.soundSpots.push_back(&r);
    }
}

// A tuft's bend: over to one side and back in half a second, standing still otherwise.
AnimatorState bend(std::string name, float degrees) {
    AnimatorState s{name, AnimationClip{name, 0.5f, false}};
    s.clip.rotation.push_back({"Tuft", {{0, {}}, {0.12f, {0, 0, degrees}}, {0.3f, {0, 0, -degrees * 0.3f}},
                                        {0.5f, {}}}});
    return s;
}

AnimatorController bending() {
    AnimatorController c;
    // Standing still poses nothing: a bend ends upright.
    c.states = {pose("grassStill"), bend("pushRight", -28), bend("pushLeft", 28)};
    c.transitions = {onTrigger(AnimatorTransition::anyState, "pushRight", "pushRight"),
                     onTrigger(AnimatorTransition::anyState, "pushLeft", "pushLeft"),
                     {"pushRight", "grassStill", {}, true},
                     {"pushLeft", "grassStill", {}, true}};
    c.transitions[0].toSelf = c.transitions[1].toSelf = true;
    c.parameters = {{"pushRight", ParameterType::Trigger, 0}, {"pushLeft", ParameterType::Trigger, 0}};
    return c;
}

// Tufts along the walks out of the door, close enough to brush past.
constexpr Vec3 bendingTufts[] = {{-1.6f, 0, -6},   {1.7f, 0, -8.5f}, {-2.2f, 0, -11},  {4, 0, -7.2f},
                                 {-4.5f, 0, -9.4f}, {8, 0, -6.8f},   {-8.8f, 0, -7.6f}, {2.6f, 0, -13.5f},
                                 {-5.5f, 0, -13.2f}, {10.5f, 0, -2.6f}};

void grass(Presentation& p, Core& core) {
    Object& tufts = object("BendingGrass");
    for (std::size_t i = 0; i < std::size(bendingTufts); ++i) {
        Object& o = object("GrassBend" + std::to_string(i + 1), bendingTufts[i], &tufts);
        Object& tuft = object("Tuft", {}, &o);
        sprite(tuft, i % 2 ? "plants_grass_tuft_2" : "plants_grass_tuft_1", 0.36f, 1);
        auto& animator = o.add<Animator>();
        animator.setController(bending());
        boxVolume(o, {0.7f, 2, 0.5f});
        sound(o, {.clip = "grass_rustle_1", .volume = 0.5f});
        auto& g = o.add<grassPush>();
        g.animator = &animator;
        g.player = core.player;
        g.originalSize = {0.7f, 2, 0.5f};
        g.newSize = {1.2f, 2, 0.9f}; // wider while the player is in it, so brushing its edge does not flutter
        g.sounds = {"grass_rustle_1", "grass_rustle_2"};
        p.grass.push_back(&g);
    }
}

// Leaves now and then from the oaks beside the walks.
void leaves() {
    Object& group = object("FallingLeaves");
    for (std::size_t i = 0; i < map::leafTrees.size(); ++i) {
        Object& o = object("Leaves" + std::to_string(i + 1), map::leafTrees[i] + Vec3{0, 3.2f, 0}, &group);
        auto& ps = particles(o, {.playOnAwake = false, .emissionRate = 4, .startColor = {0.75f, 0.55f, 0.25f, 1},
                                 .startSize = 0.12f, .lifetime = 3.5f, .startSpeed = 0.2f, .shapeRadius = 1.2f,
                                 .acceleration = {0.15f, -0.35f, 0}, .maxParticles = 20, .sprite = "particles_dust"});
        auto& l = o.add<leafParticles>();
        l.particles = &ps;
        l.leafCD = 4 + 3 * float(i);
        l.minCD = 8;
        l.maxCD = 20;
        l.partsDurationMin = 2;
        l.partsDurationMax = 4;
    }
}

// The trees of the wood cover a player walking behind them; the creatures' sprites sink under the player's
// while the player is in front of them. The creatures' orders are set for the player behind them.
void drawOrder(Presentation& p, Core& core) {
    for (int i = 1;; ++i) {
        Object* tree = findObject("Tree" + std::to_string(i));
        if (!tree || tree->children().empty()) break;
        Object& trunk = *tree->children().front();
        auto& order = trunk.add<ChangeOrderInLayer>();
        order.offset = 0.1f;
        order.lowLayer = 0;
        order.highLayer = 12;
    }
    Object& holder = object("CreatureOrders");
    for (const char* name : {"Ghoul", "Clown", "Clownie", "Wendigo", "ShadowMonster"}) {
        Object* creature = findObject(name);
        if (!creature) continue;
        auto& c = holder.add<changeLayerOrder>();
        c.player = core.player;
        c.enemy = creature;
        c.layerOrderChange = 20;
        c.delayed = true;
        // Over the player while it stands behind; 20 lower, under every piece of the player, once in front.
        auto raise = [](auto& self, Object& o) -> void {
            if (auto* s = o.get<SpriteRenderer>()) s->sortingOrder += 18;
            for (Object* child : o.children()) self(self, *child);
        };
        raise(raise, *creature);
        p.creatureOrders.push_back(&c);
    }
}

// The lake's ripples drift slowly towards the far shore.
void water() {
    for (const char* name : {"Lake", "LakeReach"})
        if (Object* o = findObject(name)) {
            auto& m = o->add<matScroll>();
            m.ScrollX = std::string(name) == "Lake" ? 0.012f : -0.006f;
            m.ScrollY = 0.02f;
        }
}

// P hides the HUD; F3 shows the frame rate in the top right corner, on a canvas of its own so the HUD's hider
// leaves it be.
void hudPieces(Presentation& p, Menus& menus) {
    Object& hider = object("HUDHider");
    p.hudHider = &hider.add<UIhider>();
    p.hudHider->canvas = menus.hud;
    Object& fps = canvas("FpsCanvas", 40);
    p.fps = &fps.add<fpsCounter>();
    p.fps->fpsText = &label(element("FpsText", fps, {1, 1}, {-170, -40}, {300, 60}), "FPS: ", 34, TextAlign::Right);
}

// The boat engine's repair rasps like a saw, with sawdust, twice a second while its bar fills.
void saw() {
    Object* bar = findObject("ProgressBar");
    if (!bar || !bar->get<Animator>() || !bar->parent()) return;
    Animator& fill = *bar->get<Animator>();
    AnimatorController c = *fill.controller;
    for (AnimatorState& state : c.states)
        if (state.name == "progressFill")
            for (float t = 0.25f; t < state.clip.length; t += 0.5f) state.clip.events.push_back({t, "sawerSound"});
    fill.setController(std::move(c));
    auto& rasp = bar->add<sawSound>();
    rasp.source = &sound(*bar, {.clip = "saw", .volume = 0.55f});
    rasp.parts = &particles(object("Sawdust", {0.7f, -1.2f, -0.2f}, bar),
                            {.playOnAwake = false, .looping = false, .duration = 0.2f, .emissionRate = 30,
                             .startColor = {0.8f, 0.68f, 0.45f, 1}, .startSize = 0.06f, .lifetime = 0.6f,
                             .startSpeed = 0.8f, .acceleration = {0, -2.5f, 0}, .maxParticles = 30,
                             .sprite = "particles_dust"});
}

// A crow always on the wing, crossing high over the lake now and then; and one perched on the well's rim
// that turns to watch the player and faces the camera however it tilts.
void crows(Core& core) {
    Object& sky = object("SkyCrow", {-70, 9, 46});
    sprite(sky, "crow_fly_0", 0.25f, 2);
    sky.setLocalScale({-0.25f, 0.25f, 0.25f}); // flying east, to the right
    AnimatorState fly{"crowFly", AnimationClip{"crowFly", 24, true}};
    for (int i = 0; i < 24 * 8; ++i) fly.clip.sprites.push_back({float(i) / 8, "crow_fly_" + std::to_string(i % 4)});
    fly.clip.position.push_back({"", {{0, {-70, 9, 46}}, {12, {0, 11, 46}}, {16, {70, 10, 46}}, {24, {70, 10, 46}}}});
    AnimatorController flight;
    flight.states = {pose("crowPerched"), std::move(fly)};
    sky.add<Animator>().setController(std::move(flight));
    sky.add<crowFlying>();

    Object& perch = object("PerchedCrow", map::well + Vec3{0.9f, 1.05f, 0.2f});
    Object& body = object("PerchedCrowBody", {}, &perch);
    sprite(body, "crow_idle_0", 0.16f, 3);
    AnimatorController idle;
    idle.states = {flipbook("crowIdle", {"crow_idle_0", "crow_idle_1"}, 1.5f)};
    body.add<Animator>().setController(std::move(idle));
    body.add<keepXscale>();
    auto& turn = perch.add<flipOnX>();
    turn.jugador = core.player;
    turn.objectToFlip = &perch;
    body.add<lookAtCam>().cam = findObject("MainCamera");
}

} // namespace

void sortedByFeet(Object& look) {
    auto& order = look.add<ChangeOrderInLayer>();
    order.lowLayer = look.get<SpriteRenderer>()->sortingOrder;
    order.highLayer = 12; // over every piece of the player
}

Presentation presentation(Core& core, Menus& menus, Cabin& cabin, Farming& farming, Fishing& fishing) {
    Presentation p;
    p.footSteps = &steps(core);
    groundZones(p, cabin, farming, fishing);
    soundSpots(p, core);
    grass(p, core);
    leaves();
    drawOrder(p, core);
    water();
    hudPieces(p, menus);
    saw();
    crows(core);
    if (Object* pauseMenu = findObject("PauseMenu")) hoverSounds(*pauseMenu, true);
    if (Object* gameOver = findObject("GameOverPanel")) hoverSounds(*gameOver);
    return p;
}

} // namespace lw::scene
