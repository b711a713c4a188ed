// Scene 2, the final cinematic: the boat putters away from the dark shore over the lake toward the dawn, and
// the panel tells the player the run was survived, with the money and the time the escape stored.
#include "escape/finalCinematicEvents.h"
#include "menus/blackScreenFadeEnter.h"
#include "platform/time.h"
#include "scenes/build.h"
#include "scenes/presentation.h"
#include "scenes/scenes.h"

#include <string>
#include <utility>

namespace lw {

using namespace scene;

namespace {

constexpr float leaveTime = 14; // seconds the boat takes to the far water
constexpr float panelIn = 0.6f;

// Selects the panel's button as the panel shows, for the keyboard and the gamepad.
class SelectOnShow : public Component {
public:
    Object* first = nullptr;
    void onEnable() override { ui::select(first); }
    void describe(Describe& d) override { d.ref("first", first); }
};

// The light of the dawn over the whole scene, from the night's blue to a pale warm morning.
class DawnBreaks : public Component {
public:
    Color night{0.35f, 0.33f, 0.48f, 1}, morning{0.85f, 0.72f, 0.7f, 1};
    void update() override {
        render::setAmbientColor(lerp(night, morning, clamp01(float(time::sinceSceneLoad()) / leaveTime)));
    }
};

// The boat leaving: it runs from the shore to the far water, rising and falling on the swell as it goes.
AnimatorState leaving(Vec3 from, Vec3 to) {
    AnimatorState s{"boatLeaves", AnimationClip{"boatLeaves", leaveTime, false}};
    Vec3Curve path;
    constexpr int steps = 28;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps;
        Vec3 at = lerp(from, to, t * t * (3 - 2 * t) * 0.3f + t * 0.7f); // eases out of the shallows
        at.y += (i % 2 ? 0.06f : -0.02f);
        path.keys.push_back({t * leaveTime, at});
    }
    s.clip.position.push_back(std::move(path));
    return s;
}

// An animator that plays one state from the start.
Animator& animate(Object& o, AnimatorState state) {
    AnimatorController c;
    c.states = {std::move(state)};
    auto& a = o.add<Animator>();
    a.setController(std::move(c));
    return a;
}

// The dawn: the sky brightens, the sun comes up over the far hills, the water and the shore under them.
void dawn() {
    Object& world = object("Dawn");
    world.add<DawnBreaks>();
    Material& water = material("Water", "tex_water", {0.45f, 0.52f, 0.7f, 1}, {24, 10});
    Material& sand = material("Sand", "tex_sand", {0.45f, 0.42f, 0.45f, 1}, {14, 1});
    mesh(object("Lake", {0, 0, 28}, &world), MeshKind::Plane, {160, 0, 64}, &water);
    mesh(object("Shore", {0, 0.01f, -5.5f}, &world), MeshKind::Plane, {60, 0, 4}, &sand);

    Object& sky = object("Sky", {0, -4, 62}, &world);
    sprite(sky, "cinematic_sky", 1, -3);
    sky.setLocalScale({130, 5, 1});
    AnimatorState brighten{"skyBrightens", AnimationClip{"skyBrightens", leaveTime, false}};
    brighten.clip.color = {{0, {0.45f, 0.45f, 0.6f, 1}}, {leaveTime, {1, 0.95f, 0.95f, 1}}};
    animate(sky, std::move(brighten));

    Object& sun = object("Sun", {9, -2, 60}, &world);
    sprite(sun, "cinematic_sun", 2.2f, -2);
    animate(sun, moveBetween("sunRises", {9, -2, 60}, {9, 5, 60}, leaveTime));
    for (int i = 0; i < 5; ++i)
        sprite(object("Hills" + std::to_string(i + 1), {-72 + 36.0f * i, 0, 56}, &world), "cinematic_hills", 1.7f, -1);

    // The dark shore the boat leaves: pines either side of the camera.
    constexpr struct {
        float x, z, size;
        const char* image;
    } pines[]{{-7, -3, 0.42f, "trees_pine_tall"}, {-10, -1.5f, 0.38f, "trees_pine"}, {7.5f, -3.2f, 0.44f, "trees_pine"},
              {10.5f, -1, 0.36f, "trees_pine_tall"}, {-13, 0, 0.4f, "trees_dead_tree"}};
    for (auto& p : pines)
        sprite(object("ShorePine", {p.x, 0, p.z}, &world), p.image, p.size).color = {0.35f, 0.35f, 0.45f, 1};

    auto& light = object("DawnLight", {9, 8, 40}, &world).add<Light>();
    light.color = {1, 0.7f, 0.5f, 1};
    light.intensity = 1.2f;
    light.range = 70;
    soundObject(world, "Waves", {.clip = "cinematic_waves", .volume = 0.5f, .loop = true, .playOnAwake = true});
    // A few birds wake on the far shore once the boat is under way.
    Object& birds = object("Birds", {}, &world);
    Object& song = object("Song", {}, &birds);
    sound(song, {.clip = "cinematic_birds", .volume = 0.4f, .loop = true, .playOnAwake = true});
    song.setActive(false);
    AnimatorState wake{"birdsWake", AnimationClip{"birdsWake", 6, false}};
    wake.clip.activation = {{6, "Song", true}};
    animate(birds, std::move(wake));
}

// The boat as the game built it, under way: hull, cabin, the running engine and its clean exhaust, the wake.
void boat() {
    // Seen from the shore as it turns away north-east: its side and stern, the cabin lit from inside.
    Object& boat = object("Boat", {-3, 0, 1});
    boat.setLocalRotation({0, 30, 0});
    Material& planks = material("BoatHull", "tex_wood_planks", {0.7f, 0.6f, 0.5f, 1});
    Material& cabinWood = material("BoatCabinWood", "tex_wood_planks", {0.62f, 0.55f, 0.5f, 1}, {2, 1});
    mesh(boat, MeshKind::Box, {2, 0.6f, 4.5f}, &planks);
    mesh(object("BoatCabin", {0, 1.15f, 0.8f}, &boat), MeshKind::Box, {1.8f, 1.7f, 2}, &cabinWood);
    mesh(object("CabinRoof", {0, 2.05f, 0.8f}, &boat), MeshKind::Box, {2.1f, 0.1f, 2.3f},
         &material("BoatCabinRoof", "tex_roof", {0.55f, 0.5f, 0.5f, 1}));
    sprite(object("Engine", {0, 0.05f, -2.4f}, &boat), "boat_engine", 0.25f, 5);
    sprite(object("Porthole", {-0.45f, 1.5f, -0.26f}, &boat), "boat_porthole", 0.25f, 3);
    sprite(object("Wake", {0, 0.02f, -2.8f}, &boat), "cinematic_wake", 0.6f, 1).object().setLocalRotation({90, 0, 0});
    particles(object("CleanSmoke", {0.2f, 0.8f, -2.55f}, &boat),
              {.emissionRate = 4, .startColor = {0.85f, 0.85f, 0.9f, 0.5f}, .startSize = 0.2f, .lifetime = 2.2f,
               .startSpeed = 0.3f, .acceleration = {0, 0.5f, -0.4f}, .sprite = "particles_smoke"});
    auto& lamp = object("BoatLamp", {0, 1.6f, 0}, &boat).add<Light>();
    lamp.color = {1, 0.8f, 0.5f, 1};
    lamp.intensity = 1.4f;
    lamp.range = 6;
    sound(boat, {.clip = "engine_loop", .volume = 0.5f, .loop = true, .playOnAwake = true});
    animate(boat, leaving({-3, 0, 1}, {14, 0, 36}));
}

// The panel: it rises into place when shown and drops away on "menuOut".
Animator& panelAnimator(Object& panel) {
    AnimatorController c;
    c.states = {moveBetween("survivedIn", {0, -160, 0}, {0, 0, 0}, panelIn),
                moveBetween("menuOut", {0, 0, 0}, {0, -1100, 0}, panelIn)};
    c.transitions = {{AnimatorTransition::anyState, "menuOut", {AnimatorCondition::trigger("menuOut")}}};
    auto& a = panel.add<Animator>();
    a.setController(std::move(c));
    return a;
}

TextLabel& figure(Object& panel, std::string name, std::string caption, float y) {
    textLabel(element(name + "Caption", panel, {0.5f, 0.5f}, {-270, y}, {440, 80}), std::move(caption), 48,
          TextAlign::Right);
    return label(element(std::move(name), panel, {0.5f, 0.5f}, {210, y}, {360, 80}), "", 56, TextAlign::Left);
}

void survivedPanel(game::finalCinematicEvents& events) {
    Object& ui = canvas("CinematicCanvas", 10);
    Object& panelObject = element("SurvivedPanel", ui, {0.5f, 0.5f}, {0, 0}, {1000, 680});
    image(panelObject, "ui_panel", {0.08f, 0.08f, 0.12f, 0.8f}).type = ImageType::Sliced;
    textLabel(element("Title", panelObject, {0.5f, 1}, {0, -110}, {900, 130}), "ending.title", 88);
    auto& subtitle = textLabel(element("Subtitle", panelObject, {0.5f, 1}, {0, -205}, {900, 60}), "ending.subtitle", 36);
    subtitle.color = {0.85f, 0.8f, 0.7f, 1};
    events.totalMoneyText = &figure(panelObject, "TotalMoney", "ending.coins", 20);
    events.survivedTimeText = &figure(panelObject, "SurvivedTime", "ending.timeSurvived", -80);
    Button& back = button("BackToMenuButton", panelObject, {0.5f, 0}, {0, 120}, "ending.backToMenu", events, "MainMenu");
    panelObject.add<SelectOnShow>().first = &back.object();
    events.survivedAnim = &panelAnimator(panelObject);
    events.survivedPanel = &panelObject;
    panelObject.setActive(false);

    Object& leave = panel("LeaveBlack", canvas("LeaveCanvas", 30), {0, 0, 0, 0}, "");
    leave.get<Image>()->raycastTarget = false;
    AnimatorState darken{"leaveDarkens", AnimationClip{"leaveDarkens", 1.8f, false}};
    darken.clip.alpha = {{0, 0}, {1.8f, 1}};
    animate(leave, std::move(darken));
    leave.setActive(false);
    events.blackScreen = &leave;
}

} // namespace

void setUpFinalCinematic() {
    Object& cameraObject = object("MainCamera", {0, 2.4f, -7.5f});
    cameraObject.setTag("MainCamera");
    cameraObject.setLocalRotation({8, 0, 0});
    cameraObject.add<Camera>().clearColor = {0.05f, 0.06f, 0.14f, 1};
    audio::setListenerObject(&cameraObject);
    dawn();
    boat();

    Object& director = object("FinalCinematic");
    survivedPanel(director.add<game::finalCinematicEvents>());

    // Out of the game's black: the scene opens from it.
    Object& black = panel("BlackScreen", canvas("FadeCanvas", 40), {0, 0, 0, 1}, "");
    black.get<Image>()->raycastTarget = false;
    auto& fade = black.add<game::blackScreenFadeEnter>();
    fade.blackScreen = black.get<Image>();
    fade.blackScreenObj = &black;
    scene::cinematicPresentation();
}

} // namespace lw
