// The farming places: the well and one crop plot of each kind, side by side in a tilled row south-west of
// the cabin door, with the well a short walk north of them.
#include "farming/getWater.h"
#include "farming/plantCrop.h"
#include "farming/plantCrop2.h"
#include "farming/plantCrop3.h"
#include "farming/plantCrop4.h"
#include "farming/plantCrop5.h"
#include "farming/plotHint.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

#include <string>
#include <vector>

namespace lw::scene {

using namespace game;

namespace {

constexpr float cropSize = 0.6f; // a 16-pixel crop frame is 1.6 m; the plant in it stands about a metre tall
constexpr float plotWidth = 2 * map::cropPlotHalfWidth;

// The three looks of a plot's dirt and its highlight, shared by every plot.
struct PlotLooks {
    Material *dirt, *cropped, *wet, *highlight;
};

PlotLooks plotLooks() {
    Material& highlight = material("PlotHighlight", "", {1, 0.9f, 0.55f, 0.35f});
    highlight.seeThrough = true;
    return {&material("PlotDirt", "tex_dirt", {0.62f, 0.56f, 0.52f, 1}),
            &material("PlotCroppedDirt", "tex_tilled", {0.9f, 0.84f, 0.76f, 1}),
            &material("PlotWetCroppedDirt", "tex_tilled", {0.5f, 0.46f, 0.48f, 1}), &highlight};
}

struct BurstOptions {
    std::string image;
    Color color;
    int count = 12;
    float speed = 1;
    Vec3 acceleration{}; // negative y falls, positive rises
};

// A one-shot burst of particles over the plot.
ParticleSystem& burst(Object& parent, std::string name, BurstOptions options) {
    return particles(object(std::move(name), {0, 0.4f, 0}, &parent),
                     {.playOnAwake = false, .looping = false, .duration = 0.1f, .emissionRate = 0,
                      .burst = options.count, .startColor = options.color, .startSize = 0.12f, .lifetime = 0.9f,
                      .startSpeed = options.speed, .shapeRadius = 0.5f, .acceleration = options.acceleration,
                      .sprite = std::move(options.image)});
}

// Each growth state of the plant gives it a little bounce; the stage objects carry the pictures.
AnimatorState bounce(std::string name) {
    AnimatorState s{name, AnimationClip{name, 0.35f, false}};
    s.clip.scale.push_back({"", {{0, {0.6f, 0.6f, 0.6f}}, {0.18f, {1.12f, 1.12f, 1.12f}}, {0.35f, {1, 1, 1}}}});
    return s;
}

AnimatorController plantStates(const std::vector<std::string>& states) {
    AnimatorController c;
    c.states.push_back(pose("Empty"));
    for (const std::string& s : states) c.states.push_back(bounce(s));
    return c;
}

Object& stage(Object& plant, std::string name, std::string image) {
    Object& o = object(std::move(name), {}, &plant);
    sprite(o, std::move(image), cropSize, 3);
    o.setActive(false);
    return o;
}

// What every plot has: its volume, the dirt, the highlight, the plant with its animation states (planting,
// then after each growth), the particles and the sounds.
void plot(cropPlot& c, const PlotLooks& looks, const std::vector<std::string>& states) {
    Object& o = c.object();
    boxVolume(o, {plotWidth, 2, plotWidth});
    Object& outline = object("Highlight", {0, 0.01f, 0}, &o);
    mesh(outline, MeshKind::Plane, {plotWidth + 0.3f, 0, plotWidth + 0.3f}, looks.highlight);
    outline.setActive(false);
    Object& dirt = object("Dirt", {0, 0.02f, 0}, &o);
    mesh(dirt, MeshKind::Plane, {plotWidth, 0, plotWidth}, looks.dirt);
    Object& plant = object("Plant", {0, 0.05f, 0}, &o);
    auto& plantAnim = plant.add<Animator>();
    plantAnim.setController(plantStates(states));

    c.This = &dirt;
    c.plantAnim = &plantAnim;
    c.squareOutline = &outline;
    c.Dirt = looks.dirt;
    c.CroppedDirt = looks.cropped;
    c.WetCroppedDirt = looks.wet;
    c.plantCropParticle = &burst(o, "PlantDust", {.image = "particles_dust", .color = {0.55f, 0.45f, 0.35f, 0.9f},
                                                  .count = 14, .speed = 1.2f, .acceleration = {0, -2, 0}});
    c.waterCropParticle = &burst(o, "WaterDrops", {.image = "particles_drop", .color = {0.55f, 0.75f, 1, 0.9f},
                                                   .count = 24, .speed = 1.6f, .acceleration = {0, -6, 0}});
    c.coinParticle1 = &burst(o, "CoinSparks", {.image = "particles_coin_spark", .color = {1, 0.85f, 0.35f, 1},
                                               .count = 16, .speed = 2.4f, .acceleration = {0, -3, 0}});
    c.coinParticle2 = &burst(o, "CoinGlints", {.image = "particles_spark", .color = {1, 0.95f, 0.7f, 1},
                                               .count = 10, .speed = 1.2f, .acceleration = {0, 1.5f, 0}});
    c.source = &sound(o, {.clip = "plant_seed"});
    c.wateringCan = "watering";
    c.plantingCrop = "plant_seed";
    c.getPlant = "harvest";
    c.source3D = &soundObject(o, "PopSound", {.clip = "crop_pop"});
    c.source3D->spatial = true;
    c.source3D->maxDistance = 20;
    c.pop = "crop_pop";
}

Object& plantOf(cropPlot& c) { return c.plantAnim->object(); }

// A crop of three stages: kinds 1, 2 and 3.
void threeStages(threeStageCrop& c, const PlotLooks& looks, int kind, const CropKind& numbers) {
    plot(c, looks, std::vector<std::string>(numbers.states.begin(), numbers.states.end()));
    Object& plant = plantOf(c);
    std::string art = "crops_crop" + std::to_string(kind);
    c.crop1 = &stage(plant, "Stage1", art + "_1");
    c.crop2 = &stage(plant, "Stage2", art + "_2");
    c.crop3 = &stage(plant, "Stage3", art + "_3");
    c.getableCrop = &stage(plant, "Ripe", art + "_ripe");
}

// The sign of a bonus seed, copied over the player's head for a second.
Object& bonusSign() {
    Object& sign = object("BonusSeedSign", {0, 2.1f, 0});
    sprite(sign, "farm_x2", 0.3f, 8);
    sign.setActive(false);
    return sign;
}

// The hint that names a plot's seed, under the danger captions at the top: clear of the touch controls at the
// foot of the screen and of the player in its middle.
game::plotHint& plotHint() {
    Object& hints = canvas("PlotHints", 1);
    auto& h = hints.add<game::plotHint>();
    h.hint = &element("PlotSeedHint", hints, {0.5f, 1}, {0, -330}, {760, 80});
    image(*h.hint, "ui_panel", {0, 0, 0, 0.55f}).raycastTarget = false;
    h.text = &textLabel(element("Text", *h.hint, {0.5f, 0.5f}, {}, {740, 72}), "", 40);
    h.hint->setActive(false);
    return h;
}

// The numbered sign at the front corner of each plot, where the walk passes: the number of the seed it grows,
// as the shop's seeds are numbered.
void plotSign(Object& plot, int number) {
    Object& sign = object("PlotSign", {-map::cropPlotHalfWidth + 0.25f, 0, -map::cropPlotHalfWidth - 0.35f}, &plot);
    sprite(sign, "waymarks_sign_" + std::to_string(number), 0.3f, 3);
}

Farming plots(Farming f) {
    PlotLooks looks = plotLooks();
    game::plotHint& hint = plotHint();
    auto at = [&](std::size_t i) -> Object& {
        f.cropPlots[i] = &object("CropPlot" + std::to_string(i + 1), map::cropPlots[i]);
        plotSign(*f.cropPlots[i], int(i) + 1);
        return *f.cropPlots[i];
    };

    auto& tomato = at(0).add<plantCrop>();
    threeStages(tomato, looks, 1, game::tomato);
    tomato.x2sprite = &bonusSign();
    f.firstKind = &tomato;

    auto& pumpkin = at(1).add<plantCrop2>();
    threeStages(pumpkin, looks, 2, game::pumpkin);
    auto& corn = at(2).add<plantCrop3>();
    threeStages(corn, looks, 3, game::corn);

    auto& aubergine = at(3).add<plantCrop4>();
    plot(aubergine, looks, {"Plant4_1", "Plant4_2", "Plant4_3"});
    aubergine.crop1 = &stage(plantOf(aubergine), "Stage1", "crops_crop4_1");
    aubergine.crop2 = &stage(plantOf(aubergine), "Stage2", "crops_crop4_2");
    aubergine.getableCrop = &stage(plantOf(aubergine), "Ripe", "crops_crop4_ripe");

    auto& cabbage = at(4).add<plantCrop5>();
    plot(cabbage, looks, {"Plant5_1", "Plant5_2", "Plant5_3", "Plant5_4", "Plant5_6"});
    Object& plant = plantOf(cabbage);
    cabbage.crop1 = &stage(plant, "Stage1", "crops_crop5_1");
    cabbage.crop2 = &stage(plant, "Stage2", "crops_crop5_2");
    cabbage.crop3 = &stage(plant, "Stage3", "crops_crop5_3");
    cabbage.crop4 = &stage(plant, "Stage4", "farm_crop5_4");
    cabbage.getableCrop = &stage(plant, "Ripe", "crops_crop5_ripe");
    cabbage.fruit = &stage(plant, "Fruit", "farm_fruit");
    cabbage.fruit->get<SpriteRenderer>()->sortingOrder = 4;

    f.plots = {&tomato, &pumpkin, &corn, &aubergine, &cabbage};
    for (std::size_t i = 0; i < f.plots.size(); ++i) {
        f.plots[i]->seedNumber = int(i) + 1;
        f.plots[i]->hint = &hint;
    }
    return f;
}

AnimatorController crankMoves() {
    return flagPoses("spin", flipbook("still", {"farm_crank_0"}, 1, false),
                     flipbook("spin", {"farm_crank_0", "farm_crank_1", "farm_crank_2", "farm_crank_3"}, 8));
}

AnimatorController bucketMoves(Vec3 up, Vec3 down) {
    return flagPoses("down", moveBetween("up", down, up, 0.6f), moveBetween("down", up, down, 0.8f));
}

// The hint over the HUD while the player stands at the well with a can to fill.
Object& holdHint() {
    Object& hints = canvas("FarmHints", 1);
    Object& hint = element("HoldToDraw", hints, {0.5f, 0}, {0, 220}, {700, 90});
    image(hint, "ui_panel", {0, 0, 0, 0.55f});
    textLabel(element("Text", hint, {0.5f, 0.5f}, {}, {680, 80}), "well.holdToDraw", 44);
    hint.setActive(false);
    return hint;
}

void well(Farming& f) {
    f.well = &object("Well", map::well); // water for the crops
    Object& well = *f.well;
    solid(well, {1.6f, 2, 1.2f});
    boxVolume(well, {3.6f, 2, 3.6f}); // reached from any side, and from the well's own place
    sprite(object("WellSprite", {}, &well), "farm_well", 0.4f, 2);

    Vec3 up{0, 1.75f, -0.05f}, down{0, 0.75f, -0.05f};
    Object& bucket = object("WellBucket", up, &well);
    sprite(bucket, "farm_bucket", 0.3f, 1);
    auto& bucketAnim = bucket.add<Animator>();
    bucketAnim.setController(bucketMoves(up, down));
    Object& crank = object("WellCrank", {0.95f, 1.7f, -0.1f}, &well);
    sprite(crank, "farm_crank_0", 0.35f, 3);
    auto& crankAnim = crank.add<Animator>();
    crankAnim.setController(crankMoves());
    Object& drawing = object("WellDrawing", {}, &well);
    sound(drawing, {.clip = "well_draw", .volume = 0.8f, .loop = true, .playOnAwake = true});
    drawing.setActive(false);

    f.water = &well.add<getWater>();
    f.water->sfx = &drawing;
    f.water->handle = &crankAnim;
    f.water->bucket = &bucketAnim;
    f.water->holdF = &holdHint();
}

} // namespace

Farming farming() {
    Farming f;
    well(f);
    return plots(f);
}

} // namespace lw::scene
