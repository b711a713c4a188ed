// The game window, for real: SDL's off-screen video driver gives a GL context on Mesa's software renderer
// with no display, so these tests open the window, draw, read the picture back and look at it.
//
// To watch them on a screen without one of your own: xvfb-run -s "-screen 0 1280x720x24" env
// LW_WINDOW_DRIVER=x11 ctest --test-dir build -R Window (LW_WINDOW_KEEP=1 keeps the screenshots).
#include "engine/engine.h"
#include "engine/input_rig.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/sdl/game_window.h"
#include "engine/ui.h"
#include "engine/sdl/touch_controls.h"
#include "engine/world.h"
#include "menus/pauseGame.h"
#include "core/playerController.h"
#include "platform/adverts.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scenes.h"
#include "platform/screen.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/registry.h"
#include "tests/game_rig.h"
#include "tests/harness.h"
#include "tests/window_rig.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace lw {
namespace {

using test::useTestDisplay;
using test::pushKey;
using test::tapKey;
using test::pushFinger;
using test::pushWindowEvent;
using test::Picture;
using test::readPicture;

namespace fs = std::filesystem;

// Moves a material's texture, as the lake's ripples drift.
class Scroll : public Component {
public:
    // Null leaves update with nothing to do. lookGround points it at the material it gets from the
    // lake renderer's ownMaterial().
    Material* material = nullptr;
    void update() override {
        // The offset is worked out from the time since the scene loaded, not added up frame by
        // frame, so the frame rate does not change how far it has moved: after 2 seconds it is
        // (0.1, 0.04).
        if (material) material->textureOffset = {float(time::sinceSceneLoad()) * 0.05f, float(time::sinceSceneLoad()) * 0.02f};
    }
};

// Stands in for the game's pause component: counts the pauses the window asks for.
class pauseGame : public Component {
public:
    // A plain flag, so a test can set it before the run and start with the game already paused.
    bool isPaused = false;
    // gamePause adds one without looking at isPaused, so a pause asked for while already paused
    // would still show in the count.
    int pauses = 0;
    void gamePause() {
        isPaused = true;
        ++pauses;
    }
    // This type is local to the test, and code elsewhere cannot name it. The flag, the count and
    // the operation are therefore published here under string names; renaming one of the strings
    // breaks a lookup by that name.
    void describe(Describe& d) override {
        d.field("isPaused", isPaused);
        d.field("pauses", pauses);
        // The operation holds a pointer to this component, so it must not be called after the
        // component is gone.
        d.operation("gamePause", [this] { gamePause(); });
    }
};

// Stands in for the game's recycler: while its panel is open, pausing is refused.
class recycler : public Component {
public:
    // The focus test sets this from its table before the run starts, to check that losing focus
    // then brings no pause.
    bool open = false;
    void describe(Describe& d) override { d.field("open", open); }
};

// A negative scale mirrors the picture without turning it upside down: x takes the scale as given
// and y its absolute value. The ghoul's -0.2 becomes (-0.2, 0.2, 1). A higher order is meant to
// lie over a lower one.
Object& sprite(const char* name, const char* image, Vec3 at, float scale, int order = 0) {
    Object& o = createObject(name);
    o.setPosition(at);
    o.setLocalScale({scale, std::fabs(scale), 1});
    auto& s = o.add<SpriteRenderer>();
    s.sprite = image;
    s.sortingOrder = order;
    return o;
}

// The dimensions go to the renderer's size and the object's own scale is left alone. The material
// is held by pointer, so several meshes can share one, as the cabin and the post share the planks.
Object& mesh(const char* name, MeshKind kind, Vec3 at, Vec3 size, Material* m) {
    Object& o = createObject(name);
    o.setPosition(at);
    auto& r = o.add<MeshRenderer>();
    r.mesh = kind;
    r.size = size;
    r.material = m;
    return o;
}

// The defaults give an untinted, opaque surface. A see-through one needs both an alpha below 1 in
// the colour and the flag, as the faded wall passes them.
Material& material(const char* name, const char* texture, Vec2 scale, Color c = {1, 1, 1, 1}, bool seeThrough = false) {
    Material& m = render::createMaterial(name);
    m.texture = texture;
    m.textureScale = scale;
    m.color = c;
    m.seeThrough = seeThrough;
    return m;
}

// Both anchors and the pivot are the same point, so pos is the distance from a point of the parent
// to the same point of the element. The panel's anchor (0, 1) with (30, -30) puts its top left
// corner 30 units right of the canvas's top left corner and 30 below it.
Object& element(const char* name, Object& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object& o = createObject(name, &parent);
    auto& rt = o.add<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// Gives back the component and not the object, because callers keep its address: the dropdown as
// its caption, and the frame-skipping test as the text that Drift rewrites.
TextLabel& label(Object& o, const char* text, float size, TextAlign align = TextAlign::Left) {
    auto& t = o.add<TextLabel>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = {0.95f, 0.9f, 0.8f, 1};
    return t;
}

// The light of the hour: a low moon at night, the sun by day.
void lookLight(bool night) {
    // The ambient light reaches places no lamp does, so its night value sets how dark the far
    // corners are. The first test needs them at least 20 levels darker than the lantern's pool.
    render::setAmbientColor(night ? Color{0.09f, 0.1f, 0.17f, 1} : Color{0.55f, 0.55f, 0.6f, 1});
    Object& sun = createObject("Sun");
    sun.setLocalRotation({50, -30, 0});
    auto& sunLight = sun.add<Light>();
    sunLight.kind = LightKind::Directional;
    sunLight.color = night ? Color{0.5f, 0.6f, 0.9f, 1} : Color{1, 0.95f, 0.85f, 1};
    // The night value is a fifth of the day's. Raising it narrows both the gap between lantern and
    // dark and the gap between night and day that the tests measure.
    sunLight.intensity = night ? 0.12f : 0.6f;
}

// The ground, the path and the lake (its texture scrolling), the cabin, a see-through wall, trees and grass.
void lookGround() {
    Material& grass = material("grass", "tex_grass", {20, 20});
    Material& dirt = material("dirt", "tex_dirt", {2, 6});
    Material& water = material("water", "tex_water", {12, 3}, {0.8f, 0.9f, 1, 1});
    Material& planks = material("planks", "tex_wood_planks", {3, 1});
    Material& roof = material("roof", "tex_roof", {3, 2});
    Material& glass = material("faded", "tex_wood_planks", {3, 1}, {1, 1, 1, 0.35f}, true);
    mesh("Ground", MeshKind::Plane, {0, 0, 0}, {40, 0, 40}, &grass);
    // The path lies 0.01 and the lake 0.02 above the ground plane. At the same height the surfaces
    // would compete for the same depth and flicker.
    mesh("Path", MeshKind::Plane, {-1, 0.01f, -2}, {2, 0, 8}, &dirt);
    Object& lake = mesh("Water", MeshKind::Plane, {0, 0.02f, 11}, {40, 0, 10}, &water);
    // The scrolling works on the renderer's own material and not on the variable water, so the
    // movement is tied to this one mesh.
    lake.add<Scroll>().material = &lake.get<MeshRenderer>()->ownMaterial();
    // Solid meshes are placed by their middle, so y is half the height for whatever stands on the
    // ground. The cabin, 2.5 high at 1.25, reaches from 0 to 2.5; the roof, 0.4 high at 2.7,
    // starts exactly there and ends at 2.9.
    mesh("Cabin", MeshKind::Box, {4.5f, 1.25f, 3}, {4, 2.5f, 3}, &planks);
    mesh("Roof", MeshKind::Box, {4.5f, 2.7f, 3}, {4.6f, 0.4f, 3.6f}, &roof);
    // The one mesh here with the see-through flag, so the look scene also draws a blended surface
    // among opaque ones.
    mesh("FadedWall", MeshKind::Box, {-4.5f, 1, 2}, {3, 2, 0.2f}, &glass);
    mesh("Post", MeshKind::Cylinder, {1.5f, 0.6f, 1.5f}, {0.4f, 1.2f, 0.4f}, &planks);

    // The first entry spells out std::tuple and thereby fixes the element type; the others are
    // plain braces converted to it. A new first entry must keep the type name.
    for (auto [x, z, kind] : {std::tuple{-6.0f, 5.0f, "trees_pine"}, {-3.0f, 7.0f, "trees_pine_tall"},
                              {7.5f, 6.5f, "trees_oak"}, {-7.5f, -1.0f, "trees_dead_tree"}, {8.0f, 0.0f, "trees_pine"}})
        sprite("Tree", kind, {x, 0, z}, 0.3f, 1);
    // The depth follows x, which sets the tufts on a slant: x of -2.5, 0.5 and 2.5 gives z of
    // -2.25, -1.35 and -0.75.
    for (float x : {-2.5f, 0.5f, 2.5f}) sprite("Grass", "plants_grass_tuft_1", {x, 0, -1.5f + x * 0.3f}, 0.2f, 1);
}

// The player with a lantern's light, a ghoul, and a fire with its light, smoke and sparks; gives the player.
Object& lookFigures() {
    // The player stands at the origin, where the camera looks, so it comes out near the middle of
    // the picture. Its order of 5 is above the trees' 1 and the fire's 3.
    Object& player = sprite("Player", "skins_body_6", {0, 0, 0}, 0.192f, 5);
    player.setTag("Player");
    Object& lantern = createObject("Lantern", &player);
    // The offset is in the player's own scaled units. With a scale of 0.192, (-3, 5) comes to
    // about (-0.58, 0.96) in the world, roughly at hand height beside the figure.
    lantern.setLocalPosition({-3, 5, 0});
    auto& l = lantern.add<Light>();
    l.color = {1, 0.78f, 0.45f, 1};
    l.intensity = 1.6f;
    // The lantern and the fire leave the light's kind at its default and set a range, while the
    // sun asks for a directional light and sets none.
    l.range = 6;
    sprite("Ghoul", "ghoul_walk_1", {-3.5f, 0, 3.5f}, -0.2f, 5);

    sprite("Fire", "fire_fire_1", {2, 0, -2.5f}, 0.2f, 3);
    Object& fireLight = createObject("FireLight");
    fireLight.setPosition({2, 0.6f, -2.5f});
    auto& fl = fireLight.add<Light>();
    fl.color = {1, 0.5f, 0.2f, 1};
    fl.intensity = 1.3f;
    fl.range = 4;
    Object& smoke = createObject("Smoke");
    smoke.setPosition({2, 0.8f, -2.5f});
    auto& ps = smoke.add<ParticleSystem>();
    // Thirty a second living two seconds settle at about 60 particles. A run of 1.5 seconds ends
    // while the cloud is still growing, at about 45.
    ps.emissionRate = 30;
    ps.lifetime = 2;
    ps.startSize = 0.25f;
    ps.startSpeed = 0.4f;
    ps.shapeRadius = 0.2f;
    ps.acceleration = {0.1f, 0.6f, 0};
    ps.startColor = {0.6f, 0.6f, 0.65f, 0.5f};
    ps.sprite = "particles_smoke";
    Object& sparks = createObject("Sparks");
    sparks.setPosition({2, 0.5f, -2.5f});
    auto& sp = sparks.add<ParticleSystem>();
    // Twenty a second for 0.8 seconds keep about 16 sparks in the air, a number reached within the
    // first second.
    sp.emissionRate = 20;
    sp.lifetime = 0.8f;
    sp.startSize = 0.08f;
    sp.startSpeed = 1.2f;
    sp.startColor = {1, 0.7f, 0.3f, 1};
    sp.sprite = "particles_spark";
    return player;
}

// The camera that follows the player from above.
void lookCamera(Object& player) {
    // The following, the distance and the field of view belong to this rig, while the Main Camera
    // below gets just its tag and clear colour. Nothing here ties the two together by pointer.
    Object& camRig = createObject("CameraRig");
    camRig.setLocalRotation({45, 0, 0});
    auto& vc = camRig.add<VirtualCamera>();
    // A bare pointer to the player, who therefore has to stay in the world as long as the rig
    // does.
    vc.follow = &player;
    vc.followOffset = {0, 0.8f, 1.5f};
    vc.distance = 14;
    vc.fieldOfView = 50;
    Object& camera = createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<Camera>().clearColor = {0.02f, 0.02f, 0.05f, 1};
}

// The interface: a panel with coins and a bar, a radial fill, a button, a toggle, a dropdown and a hint.
void lookInterface() {
    Object& canvasObj = createObject("Canvas");
    canvasObj.add<Canvas>();
    Object& panel = element("Panel", canvasObj, {0, 1}, {30, -30}, {520, 170});
    auto& panelImage = panel.add<Image>();
    panelImage.sprite = "ui_panel";
    panelImage.type = ImageType::Sliced;
    Object& coins = element("Coins", panel, {0, 1}, {30, -24}, {460, 56});
    // One line mixes Chinese text, an inline sprite and a colour tag that is opened and closed
    // again, so the label's markup and its font are drawn together.
    label(coins, "金币 120 <sprite=0>  <color=#e0b848>铁币</color> 3", 40);
    Object& barBack = element("WaterBack", panel, {0, 1}, {30, -100}, {400, 36});
    auto& bb = barBack.add<Image>();
    bb.sprite = "ui_bar_back";
    bb.type = ImageType::Sliced;
    // The fill has the size of its back and shares its bottom left corner, so the two line up and
    // fillAmount alone decides how much of the back is covered.
    Object& barFill = element("WaterFill", barBack, {0, 0}, {0, 0}, {400, 36});
    auto& bf = barFill.add<Image>();
    bf.sprite = "ui_bar_fill";
    bf.type = ImageType::Filled;
    bf.fillAmount = 0.62f;
    bf.color = {0.45f, 0.7f, 1, 1};
    // Anchored at the top right, so both offsets are negative to bring the ring inside the screen.
    Object& stamina = element("Stamina", canvasObj, {1, 1}, {-40, -40}, {120, 120});
    auto& st = stamina.add<Image>();
    st.sprite = "icons_stamina";
    st.type = ImageType::Filled;
    st.fillMethod = FillMethod::Radial360;
    st.fillAmount = 0.7f;

    // Tests depend on this place and name: one clicks the button with a finger, one compares
    // pixels inside it. Moving or resizing it means changing their coordinates too.
    Object& button = element("ShopButton", canvasObj, {0.5f, 0}, {-260, 60}, {300, 90});
    auto& bi = button.add<Image>();
    bi.sprite = "ui_button_normal";
    bi.type = ImageType::Sliced;
    button.add<Button>();
    Object& buttonText = element("Text", button, {0.5f, 0.5f}, {0, 0}, {300, 90});
    label(buttonText, "商店<sprite=4>", 40, TextAlign::Center);
    Object& toggle = element("Toggle", canvasObj, {0.5f, 0}, {-30, 70}, {70, 70});
    auto& ti = toggle.add<Image>();
    ti.sprite = "ui_button_normal";
    ti.type = ImageType::Sliced;
    auto& tg = toggle.add<Toggle>();
    // The tick is a child of the toggle, so the toggle object has to exist first; the toggle gets
    // the tick's image two lines further down.
    Object& check = element("Check", toggle, {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto& ci = check.add<Image>();
    ci.sprite = "ui_check";
    tg.checkmark = &ci;
    Object& drop = element("Dropdown", canvasObj, {0.5f, 0}, {200, 60}, {320, 90});
    auto& di = drop.add<Image>();
    di.sprite = "ui_button_normal";
    di.type = ImageType::Sliced;
    auto& dd = drop.add<Dropdown>();
    dd.options = {"1280 x 720", "1920 x 1080", "2560 x 1440"};
    Object& caption = element("Caption", drop, {0.5f, 0.5f}, {0, 0}, {280, 90});
    // The caption starts empty. The refresh on the next line comes last because by then both the
    // options and the label to show them in are set.
    dd.captionText = &label(caption, "", 34, TextAlign::Center);
    dd.refreshShownValue();
    Object& hint = element("Hint", canvasObj, {0.5f, 0.5f}, {0, -200}, {1000, 120});
    label(hint, "按 <sprite=4> 打开商店。<br>夜晚很黑，提灯很重要。", 44, TextAlign::Center);
}

// A scene to look at, made of the engine's parts alone: night by a cabin at the water, a lantern, a fire,
// trees and figures, and an interface with a panel, bars, a button, a toggle, a dropdown and Chinese text.
void lookScene(bool night) {
    lookLight(night);
    lookGround();
    lookCamera(lookFigures());
    lookInterface();
    createObject("Pause").add<pauseGame>();
}

// Runs a scene in the window for a while and returns the screenshot.
struct WindowRun {
    // Tests fill this struct with designated initialisers, which C++20 accepts just in the order
    // of declaration; moving a field breaks the calls. The function builds the scene's objects and
    // runs when runScene loads scene 0.
    std::function<void()> scene;
    // Run time in seconds. Runs driven by Steps pass cap here and quit by themselves.
    double seconds = 1.5;
    // The pixel positions in the touch, video and missing-font tests are written for this default
    // size.
    int width = 960, height = 540;
    // Called with the clock in seconds. Steps ignores the argument and asks the engine for its run
    // clock.
    std::function<void(double)> beforeFrame = nullptr;
    // Called after the run has ended but while the engine still exists, so it is the place to copy
    // results out of the world, the log or the input rig.
    std::function<void(engine::Engine&)> check = nullptr;
    // File name of the screenshot, without its ending. The tests that make several runs name them
    // after what they show.
    std::string name = "look";
    // Its argument says whether the frame was drawn; the frame-skipping test counts both kinds.
    std::function<void(bool)> afterFrame = nullptr;
};

// The engine lives just inside this function. The scene is built before the window opens, the run
// goes to its end, then check looks at the engine, and last the screenshot is read back. Whatever
// a test wants to know about the engine has to be copied out in check.
Picture runScene(const WindowRun& w) {
    useTestDisplay();
    fs::path dir = test::tempDir("window");
    // A fixed seed gives the runs the same random numbers, and the settings file in the test's own
    // folder keeps a player's stored settings out of it.
    engine::Engine engine({.seed = 3, .settingsFile = dir / "settings.json"});
    engine.defineScene(0, "Look", w.scene);
    engine.loadNow(0);
    engine::sdl::WindowedRun run;
    run.width = w.width;
    run.height = w.height;
    run.seconds = w.seconds;
    run.sound = false;
    run.screenshot = (dir / (w.name + ".png")).string();
    run.beforeFrame = w.beforeFrame;
    run.afterFrame = w.afterFrame;
    // Read as late as possible, after the engine is made and the scene loaded, so that this work
    // does not fall between the reading and the run.
    run.startSeconds = engine::sdl::steadySeconds();
    // LW_WINDOW_BENCH=1 prints the frame figures of the run (a way to measure the renderer, not a check).
    if (std::getenv("LW_WINDOW_BENCH")) run.bench = true;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a Picture cannot do. The check and the picture are therefore still looked at after a failed
    // run.
    EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
    if (w.check) w.check(engine);
    // Nothing is asserted about the picture here; callers that look at it first ask ok().
    Picture p = readPicture(run.screenshot);
    if (std::getenv("LW_WINDOW_KEEP")) std::printf("screenshot: %s\n", run.screenshot.c_str());
    return p;
}

// A run whose beforeFrame hook plays a list of steps, each once, in order, when its condition first holds.
// At most one step a frame, so a slow machine cannot fold two steps into one frame; a few frames after the
// last step the run ends (the run's seconds are only a cap).
struct Steps {
    // Each step is a condition and what to do once it holds. Add them all before the run: an
    // action that appended here could move the very function being executed.
    std::vector<std::pair<std::function<bool(engine::Engine&)>, std::function<void(engine::Engine&)>>> steps;
    // Index of the step being waited for. It equals the number of steps once all have been played,
    // which the menu tests use to tell a finished run from one that hit its time limit.
    std::size_t next = 0;
    int framesAfter = 0;
    void add(std::function<bool(engine::Engine&)> when, std::function<void(engine::Engine&)> what) {
        steps.emplace_back(std::move(when), std::move(what));
    }
    // One condition is tested a frame, that of the next step, so a later step whose time has come
    // still waits for its turn. Counting towards the end starts in the frame after the last step,
    // and the quit is asked for on the eleventh such frame.
    void run(engine::Engine& e) {
        if (next < steps.size()) {
            // The index moves on before the action is called, so a step is not played twice.
            if (steps[next].first(e)) steps[next++].second(e);
        } else if (++framesAfter > 10) {
            e.requestQuit();
        }
    }
    auto hook() {
        // The hook keeps a pointer to this object, so the Steps must stay where it is until the
        // run is over. Copying it would leave the hook working on the old one.
        return [this](double) { run(engine::Engine::current()); };
    }
};
constexpr double cap = 30; // seconds: a run driven by steps ends by itself long before

// True from that moment on, so a long frame that jumps past the time delays the step but does not
// lose it. at(0) holds at once and means "in the next frame after the step before".
auto at(double seconds) {
    return [seconds](engine::Engine& e) { return e.runClock() >= seconds; };
}

TEST(Window, DrawsTheWorldAndTheInterface) {
    // The size is fixed at 1280 x 720 because the rectangles below are given in its pixels. With
    // the bench variable set the run lasts 8 seconds for steadier figures.
    Picture p = runScene({.scene = [] { lookScene(true); }, .seconds = std::getenv("LW_WINDOW_BENCH") ? 8 : 1.5, .width = 1280, .height = 720});
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    // Textures under several lights give far more shades than this, whereas an empty window or
    // flat, untextured shapes stay below it.
    EXPECT_GT(p.colourCount(), 200u);
    EXPECT_GT(p.luminanceDeviation(), 12);
    // Night is dark away from the lights and bright in the lantern's pool around the player (the middle).
    double nearLantern = p.meanLuminance(573, 333, 707, 440);
    // The first rectangle is centred on (640, 386), just under the middle of the picture; this one
    // lies towards the lower right, away from the lantern, the fire and the interface.
    double farCorner = p.meanLuminance(1093, 507, 1267, 600);
    EXPECT_GT(nearLantern, farCorner + 20) << "lantern " << nearLantern << ", dark corner " << farCorner;
}

// Moves its object along x by so much a second, or rewrites its label's text every frame.
class Drift : public Component {
public:
    // Zero by default, so a Drift added for a label or a shade writes its object's old position
    // back and moves nothing.
    float speed = 0;
    TextLabel* label = nullptr;
    Image* shade = nullptr;
    void update() override {
        object().setPosition(object().position() + Vec3{speed * time::deltaTime(), 0, 0});
        // The frame number differs in each frame, so the text does too and no two pictures of the
        // interface are alike.
        if (label) label->text = std::to_string(time::frameCount());
        // Swings between two opacities, 0.1 in even frames and 0.2 in odd ones, so each frame
        // differs from the one before it.
        if (shade) shade->color.a = 0.1f + 0.1f * float(time::frameCount() % 2);
    }
};

// A picture like the one on screen is not drawn again (the one on screen stays up), but for a window event,
// which may have spoilt it; with no player in the scene and the camera still, the world's slow motion is drawn
// a few times a second; the interface moving is drawn every frame, and so is a screen-wide shade changing over
// the still world (laid over the world's own picture, not the window's).
TEST(Window, AFrameLikeTheOneOnScreenIsNotDrawnAgain) {
    enum class Moving { Nothing, TheWorldSlowly, TheInterface, TheShade };
    for (Moving moving : {Moving::Nothing, Moving::TheWorldSlowly, Moving::TheInterface, Moving::TheShade}) {
        SCOPED_TRACE(testing::Message() << "moving " << int(moving));
        // These are filled by the hooks during the run. The -1 doubles as a mark that the window
        // event has not been sent yet.
        int frames = 0, drawn = 0, drawnBeforeEvent = -1;
        Picture p = runScene({.scene =
                                  [moving] {
                                      Object& camera = createObject("Main Camera");
                                      camera.setTag("MainCamera");
                                      // A fixed place, no virtual camera and no object tagged
                                      // "Player": the slower drawing of the world is expected
                                      // under just these conditions.
                                      camera.setPosition({0, 2, -8});
                                      camera.add<Camera>().clearColor = {0.1f, 0.1f, 0.2f, 1};
                                      Object& tree = sprite("Tree", "trees_pine", {0, 0, 0}, 0.3f, 1);
                                      Object& canvasObj = createObject("Canvas");
                                      canvasObj.add<Canvas>();
                                      // Under the note: it shades only the world.
                                      if (moving == Moving::TheShade) {
                                          Object& shade = createObject("Shade", &canvasObj);
                                          // Stretched over the whole canvas, which makes it a
                                          // screen-wide shade and not just a dark rectangle.
                                          shade.add<RectTransform>().stretch();
                                          Image& veil = shade.add<Image>();
                                          veil.color = {0, 0, 0.1f, 0.1f};
                                          shade.add<Drift>().shade = &veil;
                                      }
                                      Object& note = element("Note", canvasObj, {0.5f, 0.5f}, {0, -150}, {600, 80});
                                      TextLabel& text = label(note, "灯笼", 48, TextAlign::Center);
                                      // Slow on purpose: 0.2 units a second moves the tree by 0.4
                                      // over the whole run, yet its place changes in each frame.
                                      if (moving == Moving::TheWorldSlowly) tree.add<Drift>().speed = 0.2f;
                                      if (moving == Moving::TheInterface) note.add<Drift>().label = &text;
                                  },
                              .seconds = 2,
                              .beforeFrame =
                                  [&](double clock) {
                                      // By 1.5 seconds a still scene has long settled, and half a
                                      // second remains for the redraw to happen. The test for a
                                      // negative count lets the event be sent once.
                                      if (clock >= 1.5 && drawnBeforeEvent < 0) {
                                          drawnBeforeEvent = drawn;
                                          pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
                                      }
                                  },
                              .name = "still",
                              .afterFrame = [&](bool d) { ++frames, drawn += d; }});
        ASSERT_TRUE(p.ok());
        // The screenshot is taken from a run whose last frames may not have been drawn, so this
        // also shows that the picture on screen was kept.
        EXPECT_GT(p.luminanceDeviation(), 4) << "the screenshot shows the last picture";
        // The limits below mean something when there were many more frames than drawings.
        ASSERT_GT(frames, 30);
        switch (moving) {
        case Moving::Nothing:
            // A few drawings are allowed for the start, before the picture has settled.
            EXPECT_LE(drawnBeforeEvent, 3) << "of " << frames << " frames";
            EXPECT_GT(drawn, drawnBeforeEvent) << "the window event has the picture drawn again";
            break;
        case Moving::TheWorldSlowly:
            // The lower bound catches a world that has frozen, the upper one a world drawn in each
            // frame: two seconds at up to 9 drawings a second, and 3 more for the start and the
            // window event, make 21.
            EXPECT_GE(drawn, 8);
            EXPECT_LE(drawn, 2 * 9 + 3) << "of " << frames << " frames";
            break;
        case Moving::TheInterface:
        // The two cases share one rule: as many drawings as frames.
        case Moving::TheShade: EXPECT_EQ(drawn, frames); break;
        }
    }
}

// A screen-wide shade lies over the world as a colour of that opacity, one shade over another as both; the text
// above it stays as it is. The world here is its camera's clear colour alone, which comes through the world's
// picture and its stretch over the window channel for channel.
TEST(Window, AScreenWideShadeLiesOverTheWorldByItsOpacity) {
    struct Case {
        // The colour of the whole world in this test, as nothing else stands in it.
        Color clear;
        // They are created in this order as children of the canvas, and a later child lies over an
        // earlier one.
        std::vector<Color> shades;    // bottom first
        std::array<double, 3> expected; // the world's red, green and blue, 0 to 255
    };
    // Each shade gives old * (1 - opacity) + shade * opacity. For the two shades over 0.8: 204 *
    // 0.5 = 102, then 102 * 0.75 + 255 * 0.25 = 140.25. The last two cases have three different
    // channels, so channels that were swapped or mixed on the way would show.
    const Case cases[] = {
        {{0.8f, 0.8f, 0.8f, 1}, {}, {204, 204, 204}},
        {{0.8f, 0.8f, 0.8f, 1}, {{0, 0, 0, 0.5f}}, {102, 102, 102}},
        {{0.2f, 0.2f, 0.2f, 1}, {{1, 1, 1, 0.5f}}, {153, 153, 153}},
        {{0.8f, 0.8f, 0.8f, 1}, {{0, 0, 0, 0.5f}, {1, 1, 1, 0.25f}}, {140.25, 140.25, 140.25}},
        {{0.9f, 0.1f, 0.3f, 1}, {}, {229.5, 25.5, 76.5}},
        {{0.1f, 0.3f, 0.9f, 1}, {{0, 0, 0, 0.5f}}, {12.75, 38.25, 114.75}},
    };
    // Negative until the first case has run. That case must stay the one without shades, since the
    // others are compared with its text.
    double textBrightest = -1; // of the first case, without shades
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clear " << c.clear.r << " " << c.clear.g << " " << c.clear.b << ", "
                                        << c.shades.size() << " shades");
        Picture p = runScene({.scene =
                                  [&c] {
                                      Object& camera = createObject("Main Camera");
                                      camera.setTag("MainCamera");
                                      camera.add<Camera>().clearColor = c.clear;
                                      Object& canvasObj = createObject("Canvas");
                                      canvasObj.add<Canvas>();
                                      for (std::size_t i = 0; i < c.shades.size(); ++i) {
                                          Object& shade = createObject("Shade" + std::to_string(i), &canvasObj);
                                          shade.add<RectTransform>().stretch();
                                          shade.add<Image>().color = c.shades[i];
                                      }
                                      // Added after the shades, so it lies over them.
                                      label(element("Note", canvasObj, {0.5f, 0.5f}, {0, 0}, {600, 80}), "灯笼", 48,
                                            TextAlign::Center);
                                  },
                              .seconds = 0.3,
                              .name = "shade"});
        ASSERT_TRUE(p.ok());
        for (int channel = 0; channel < 3; ++channel) {
            // The mean is taken over the top quarter, 135 rows of 540. The note is 80 units high
            // and centred, so no text falls into it.
            double sum = 0;
            for (int y = 0; y < p.height / 4; ++y)
                for (int x = 0; x < p.width; ++x) sum += p.at(x, y)[channel];
            // Two and a half levels of 255 leave room for rounding in the blending and in the
            // stretched picture.
            EXPECT_NEAR(sum / (double(p.width) * (p.height / 4)), c.expected[std::size_t(channel)], 2.5)
                << "channel " << channel;
        }
        // The usual luminance weights; they add up to 1, so a grey keeps its value. The label's
        // colour comes to about 230, which still beats the brightest world here, 204, by more than
        // the 20 asked for below.
        double expected = 0.299 * c.expected[0] + 0.587 * c.expected[1] + 0.114 * c.expected[2];
        double brightest = 0;
        // Looks for the brightest pixel in the middle third of the picture, one pixel at a time,
        // because a mean would be mostly background between the strokes.
        for (int y = p.height / 3; y < p.height * 2 / 3; ++y)
            for (int x = p.width / 3; x < p.width * 2 / 3; ++x)
                brightest = std::max(brightest, p.meanLuminance(x, y, x + 1, y + 1));
        // The first case sets the measure and so agrees with itself; the comparison counts from
        // the second case on.
        if (textBrightest < 0) textBrightest = brightest;
        EXPECT_GT(brightest, expected + 20) << "the text shows";
        EXPECT_NEAR(brightest, textBrightest, 1) << "the text over the shades is not shaded";
    }
}

TEST(Window, DaylightIsBrighterThanNight) {
    // The two runs share seed, size and length and differ in the light alone.
    Picture night = runScene({.scene = [] { lookScene(true); }, .seconds = 0.5, .name = "night"});
    Picture day = runScene({.scene = [] { lookScene(false); }, .seconds = 0.5, .name = "day"});
    ASSERT_TRUE(night.ok() && day.ok());
    // Compares the whole pictures, interface included. Since the interface is the same in both,
    // the difference has to come from the world.
    EXPECT_GT(day.meanLuminance(0, 0, day.width, day.height), night.meanLuminance(0, 0, night.width, night.height) + 25);
}


TEST(Window, AMissingFontIsOneClearMessageAndTextShowsAsBoxes) {
    // Set before the run, as the window reads it while it is open. It is removed again before the
    // first ASSERT, because a failing one leaves the test at once and would pass the bad path on
    // to later tests.
    setenv("LANTERNWOOD_FONT", "/nonexistent/font.ttf", 1);
    testing::internal::CaptureStderr();
    Picture p = runScene({.scene = [] { lookScene(false); }, .seconds = 0.4, .name = "nofont"});
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("LANTERNWOOD_FONT");
    ASSERT_TRUE(p.ok());
    std::string message = "cannot open the font /nonexistent/font.ttf";
    // Finding the message once is half of the check; the second search starts one character
    // further on and must come up empty.
    auto first = err.find(message);
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(message, first + 1), std::string::npos) << "said once";
    // The boxes stand where the button's text would be: lighter than the button around them.
    EXPECT_GT(p.meanLuminance(330, 465, 370, 490), p.meanLuminance(285, 500, 300, 505));
}

TEST(Window, ABadWorldScaleIsOneClearMessageAndTheScreensOwnScale) {
    // One value for each way to be wrong: no number at all, just below the range, just above it,
    // and a number with something after it.
    for (const char* bad : {"abc", "0", "17", "3x"}) {
        SCOPED_TRACE(bad);
        setenv("LANTERNWOOD_WORLD_SCALE", bad, 1);
        testing::internal::CaptureStderr();
        Picture p = runScene({.scene = [] { lookScene(false); }, .seconds = 0.3, .name = "badscale"});
        std::string err = testing::internal::GetCapturedStderr();
        // Cleared inside the loop and before the assertions, so a failure does not carry the bad
        // value into other tests.
        unsetenv("LANTERNWOOD_WORLD_SCALE");
        ASSERT_TRUE(p.ok());
        // Ends at the opening quote, so the same text fits whichever value was refused.
        const std::string message = "LANTERNWOOD_WORLD_SCALE must be a whole number from 1 to 16, not '";
        auto first = err.find(message);
        ASSERT_NE(first, std::string::npos) << err;
        EXPECT_EQ(err.find(message, first + 1), std::string::npos) << "said once, not every frame";
    }
}

TEST(Window, TheGameChangesTheWindowThroughTheScreenModes) {
    Steps steps;
    std::vector<ScreenMode> modes;
    ScreenMode before;
    // All of this happens inside the run, when there is a window to ask about. The current mode is
    // read before it is changed, so it tells the size the window was opened with.
    steps.add(at(0.2), [&](engine::Engine&) {
        modes = screen::supportedModes();
        before = screen::currentMode();
        screen::setMode(800, 600, false);
    });
    Picture p = runScene({.scene = [] { lookScene(false); },
                          .seconds = cap,
                          .beforeFrame = steps.hook(),
                          .name = "mode"});
    EXPECT_FALSE(modes.empty());
    EXPECT_EQ(before.width, 960) << "the current mode is the window's own size";
    EXPECT_EQ(before.height, 540);
    ASSERT_TRUE(p.ok());
    // The screenshot belongs to the end of the run, after the change, so its size shows that the
    // drawing followed the window.
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 600);
}

// ---- the application's life

TEST(Window, LosingFocusHoldsTheGameAndComingBackPausesItWherePausingIsAllowed) {
    struct Case {
        // The circumstances that decide about the pause. Each of the last three cases changes one
        // of them, so a wrong count points to a single rule.
        bool enabled, alreadyPaused, recyclerOpen;
        int pausesAfter;
    };
    for (Case c : {Case{true, false, false, 1}, Case{false, false, false, 0}, Case{true, true, false, 0},
                   Case{true, false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "pause component enabled " << c.enabled << ", already paused "
                                        << c.alreadyPaused << ", recycler open " << c.recyclerOpen);
        Steps steps;
        long long framesAtSuspend = -1, framesAtResume = -1;
        double clockAtSuspend = 0, clockAtResume = 0;
        // Counted by the second step's own condition, which Steps asks once each time round the
        // loop; it holds at the fifth asking. A time would not do, since the run clock stands
        // still while the game is held.
        int heldLoops = 0;
        steps.add(at(0.3), [&](engine::Engine& e) {
            // Both readings are taken before the event is pushed, so they describe the last moment
            // before the game is held.
            framesAtSuspend = e.frameCount();
            clockAtSuspend = e.runClock();
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        });
        // While held the loop keeps asking; come back after a few of its waits.
        steps.add([&](engine::Engine&) { return ++heldLoops > 4; }, [&](engine::Engine& e) {
            // Read before the window gets its focus back, so anything that ran in between would
            // show as a difference.
            framesAtResume = e.frameCount();
            clockAtResume = e.runClock();
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        });
        // A value no case expects, so a check that did not run cannot pass for "no pauses".
        int pauses = -1;
        bool held = false;
        runScene({.scene =
                      [&] {
                          lookScene(true);
                          // Runs while the scene is being loaded, so the engine is reached through
                          // current(). lookScene has just added the component found here.
                          auto* p = dynamic_cast<pauseGame*>(engine::Engine::current().world().findComponent("pauseGame"));
                          p->setEnabled(c.enabled);
                          p->isPaused = c.alreadyPaused;
                          createObject("Recycler").add<recycler>().open = c.recyclerOpen;
                      },
                  .seconds = cap,
                  .beforeFrame = steps.hook(),
                  .check =
                      [&](engine::Engine& e) {
                          pauses = dynamic_cast<pauseGame*>(e.world().findComponent("pauseGame"))->pauses;
                          // Without this line in the log the equal frame counts below would prove
                          // little: the game has to have been held in the first place.
                          held = e.log().contains("Game held: the window lost focus");
                      },
                  .name = "focus"});
        EXPECT_TRUE(held);
        EXPECT_EQ(framesAtResume, framesAtSuspend) << "no frame runs while the window is away";
        EXPECT_LT(clockAtResume - clockAtSuspend, 0.1) << "the run clock stands still while away";
        EXPECT_EQ(pauses, c.pausesAfter);
    }
}

TEST(Window, ALostContextIsMadeAgainAndDrawingGoesOn) {
    Steps steps;
    // Only the event is sent, with nothing else filled in; that is enough to take the window
    // through making its context again.
    steps.add(at(0.3), [](engine::Engine&) {
        SDL_Event e{};
        e.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&e);
    });
    bool rebuilt = false;
    Picture p = runScene({.scene = [] { lookScene(false); },
                          .seconds = cap,
                          .beforeFrame = steps.hook(),
                          .check = [&](engine::Engine& e) { rebuilt = e.log().contains("The GL context was lost"); },
                          .name = "context"});
    EXPECT_TRUE(rebuilt);
    ASSERT_TRUE(p.ok());
    // The limits of the first test once more. Textures have to be back in the new context, or the
    // picture would be nearly empty.
    EXPECT_GT(p.colourCount(), 200u);
    EXPECT_GT(p.luminanceDeviation(), 12);
}

// ---- input

// Remembers what the rig showed during the run.
struct Seen {
    // The extremes start at the rest position, so an axis that did not move, or moved the other
    // way, stays at 0.
    float maxHorizontal = 0, minVertical = 0, maxZoom = 0;
    // The presses add up the frames in which a press was reported, so one key press should count
    // 1. The last one counts frames held and depends on the frame rate, so it is just compared
    // with 0.
    int interactPresses = 0, startPresses = 0, returnPresses = 0, runHeldFrames = 0;
};
class InputProbe : public Component {
public:
    Seen seen;
    // Samples the input in update, as the game's own components do. A press that was kept from the
    // game, for example during a video, is therefore missing here too.
    void update() override {
        seen.maxHorizontal = std::max(seen.maxHorizontal, input::axis("Horizontal"));
        seen.minVertical = std::min(seen.minVertical, input::axis("Vertical"));
        seen.maxZoom = std::max(seen.maxZoom, input::axis("JoystickZoom"));
        seen.interactPresses += input::buttonPressed("Interact");
        seen.startPresses += input::buttonPressed("Start");
        seen.returnPresses += input::keyPressed(Key::Return);
        seen.runHeldFrames += input::button("Run");
    }
};

// Gives null when the scene has no probe. The tests use the result unchecked, so their scenes have
// to add one.
InputProbe* probeOf(engine::Engine& e) { return dynamic_cast<InputProbe*>(e.world().findComponent("InputProbe")); }

// Keys go down and up in separate steps, so each press spans at least one frame. The probe
// collects what happened on the way, and check reads the rig itself for what is still held at the
// end.
TEST(Window, KeyboardFollowsTheControlsTable) {
    Steps steps;
    // Right and down at once: the horizontal axis should reach 1 and the vertical one -1.
    steps.add(at(0.2), [](engine::Engine&) { pushKey(SDL_SCANCODE_D, true); pushKey(SDL_SCANCODE_S, true); });
    steps.add(at(0.3), [](engine::Engine&) { pushKey(SDL_SCANCODE_D, false); pushKey(SDL_SCANCODE_S, false); });
    // The moves above selected the shop button; with no menu open Return is "Start".
    steps.add(at(0.35), [](engine::Engine&) { ui::clearSelection(); pushKey(SDL_SCANCODE_E, true); pushKey(SDL_SCANCODE_RETURN, true); pushKey(SDL_SCANCODE_Z, true); });
    steps.add(at(0.45), [](engine::Engine&) { pushKey(SDL_SCANCODE_E, false); pushKey(SDL_SCANCODE_RETURN, false); pushKey(SDL_SCANCODE_Z, false); });
    // This key is not released by any step. Losing focus in the next one has to let it go.
    steps.add(at(0.5), [](engine::Engine&) { pushKey(SDL_SCANCODE_LSHIFT, true); });
    steps.add(at(0.6), [](engine::Engine&) { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); });
    // at(0) and not a later time, because the run clock does not move while the game is held and a
    // later time would not come.
    steps.add(at(0), [](engine::Engine&) { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); });
    Seen probe;
    // These start as the wrong answers, so the test fails if check did not fill them.
    float horizontalAfter = 1;
    bool runHeldAfter = true;
    runScene({.scene = [] { lookScene(false); createObject("Probe").add<InputProbe>(); },
              .seconds = cap,
              .beforeFrame = steps.hook(),
              .check =
                  [&](engine::Engine& e) {
                      probe = probeOf(e)->seen;
                      horizontalAfter = e.input().axis(engine::InputRig::axisIndex("Horizontal"));
                      runHeldAfter = e.input().button(engine::InputRig::buttonIndex("Run"));
                  },
              .name = "keys"});
    EXPECT_EQ(probe.maxHorizontal, 1);
    EXPECT_EQ(probe.minVertical, -1);
    EXPECT_EQ(probe.maxZoom, 1);
    EXPECT_EQ(probe.interactPresses, 1);
    EXPECT_EQ(probe.startPresses, 1);
    // Return served as "Start" in that frame, so the game must not see it as the Return key as
    // well.
    EXPECT_EQ(probe.returnPresses, 0);
    EXPECT_GT(probe.runHeldFrames, 0);
    EXPECT_EQ(horizontalAfter, 0);
    EXPECT_FALSE(runHeldAfter) << "losing focus lets go of held keys";
}

// Plugs in SDL's virtual gamepad; the device index to open it by.
int attachTestPad() {
    // Zeroed first, so that the callbacks and fields not set below are empty. SDL checks the
    // version to know the layout of the struct.
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Announced as a game controller with the full set of axes and buttons, so the controller
    // constants can be used as indices when the tests set them.
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // The gamepad test looks for this name in the log.
    d.name = "Test Pad";
    // Negative when SDL could not attach it; the callers check that after their runs.
    return SDL_JoystickAttachVirtualEx(&d);
}

TEST(Window, AGamepadPluggedInWhileRunningDrivesTheRigAndLetsGoWhenUnplugged) {
    Steps steps;
    // Stays -1 if the first step did not run or attaching failed, which the first assertion after
    // the run reports with SDL's own error.
    int device = -1;
    SDL_Joystick* stick = nullptr;
    bool heldWhilePlugged = false, heldAfterUnplug = true;
    steps.add(at(0.2), [&](engine::Engine&) {
        device = attachTestPad();
        // The test needs a handle of its own, because the virtual buttons and axes are set through
        // an opened joystick.
        stick = SDL_JoystickOpen(device);
    });
    // Waits 0.15 seconds so that the window has had frames in which to notice the new device.
    steps.add(at(0.35), [&](engine::Engine&) {
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
        // 32767 is the top of SDL's axis range, a stick pushed fully to the right; the other axis
        // is set to rest.
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    });
    steps.add(at(0.5), [&](engine::Engine& e) {
        heldWhilePlugged = e.input().button(engine::InputRig::buttonIndex("Run"));
        // Unplugged with B still down and no release sent, so the rig has to let go by itself. The
        // next step looks 0.2 seconds later.
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(device);
    });
    steps.add(at(0.7), [&](engine::Engine& e) { heldAfterUnplug = e.input().button(engine::InputRig::buttonIndex("Run")); });
    Seen probe;
    bool connected = false;
    runScene({.scene = [] { lookScene(false); createObject("Probe").add<InputProbe>(); },
              .seconds = cap,
              .beforeFrame = steps.hook(),
              .check =
                  [&](engine::Engine& e) {
                      probe = probeOf(e)->seen;
                      connected = e.log().contains("Gamepad connected: Test Pad");
                  },
              .name = "pad"});
    ASSERT_GE(device, 0) << SDL_GetError();
    EXPECT_TRUE(connected);
    EXPECT_EQ(probe.interactPresses, 1);
    EXPECT_EQ(probe.returnPresses, 0) << "with no menu open A is \"Interact\" alone";
    EXPECT_TRUE(heldWhilePlugged);
    EXPECT_FALSE(heldAfterUnplug);
    EXPECT_GT(probe.maxHorizontal, 0.99f);
}

TEST(Window, TouchWorksTheOnScreenJoystickAndTheInterface) {
    // At 960 x 540 the joystick's base is at (120, 120) pixels from the bottom left, 90 pixels across.
    constexpr float w = 960, h = 540;
    Steps steps;
    float pushed = 0;
    int clicks = 0;
    steps.add(at(0.2), [](engine::Engine&) { pushFinger(SDL_FINGERDOWN, 7, {120, 120}, {w, h}); });
    // Moves 72 pixels from the centre of a base of 90, so the axis should read 72 / 90 = 0.8.
    steps.add(at(0.25), [](engine::Engine&) { pushFinger(SDL_FINGERMOTION, 7, {120 + 72, 120}, {w, h}); });
    steps.add(at(0.35), [&](engine::Engine& e) {
        // Read while the finger is still down; the lift that follows must bring the axis back to
        // 0, which check looks at after the run.
        pushed = e.input().axis(engine::InputRig::axisIndex("Horizontal"));
        pushFinger(SDL_FINGERUP, 7, {120 + 72, 120}, {w, h});
    });
    // A second finger on the shop button (bottom centre, left of the middle) clicks it.
    steps.add(at(0.45), [](engine::Engine&) { pushFinger(SDL_FINGERDOWN, 8, {480 - 190, 50}, {w, h}); });
    // Lifted at the place where it went down and under the same finger number, so the two belong
    // together as one tap.
    steps.add(at(0.55), [](engine::Engine&) { pushFinger(SDL_FINGERUP, 8, {480 - 190, 50}, {w, h}); });
    float after = 1;
    runScene({.scene =
                  [&] {
                      lookScene(false);
                      // The counter lives in the test and outlasts the engine, so the handler can
                      // hold it by reference.
                      findObject("ShopButton")->get<Button>()->onClick([&] { ++clicks; });
                  },
              .seconds = cap,
              .beforeFrame = steps.hook(),
              .check = [&](engine::Engine& e) { after = e.input().axis(engine::InputRig::axisIndex("Horizontal")); },
              .name = "touch"});
    EXPECT_NEAR(pushed, 0.8f, 0.05f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(clicks, 1);
}

// Positions count from the top left of the window, as SDL gives them, so 960 - 60, 540 - 60 is
// near the bottom right corner.
void pushMouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = 1;
    SDL_PushEvent(&e);
}

// Three rewarded videos: one skipped with Escape, one with the skip button under the pointer, one watched to
// its end. While one shows, the game gets none of the presses; each grants once.
TEST(Window, ARewardedVideoTakesTheScreenUntilItEndsOrIsSkipped) {
    int grants = 0;
    bool shownWhileVideo = false;
    auto video = [&](engine::Engine&) { AdvertService::showRewardedVideo([&] { ++grants; }); };
    // Waits for the number of rewards and not for a time, so the steps need not know how long a
    // video runs. The number is copied into the condition, while the counter is looked at anew
    // each time.
    auto granted = [&](int n) { return [&grants, n](engine::Engine&) { return grants >= n; }; };
    Steps steps;
    steps.add(at(0.2), video);
    // The video must be showing by now. Neither the key nor the click beside the button may end it
    // or reach the game, so this E is the press that must be missing from the probe.
    steps.add(at(0.3), [&](engine::Engine&) {
        shownWhileVideo = AdvertService::rewardedVideoShowing();
        pushKey(SDL_SCANCODE_E, true);
        pushMouseButton(true, 100, 100); // beside the skip button: nothing
    });
    steps.add(at(0.4), [](engine::Engine&) { pushKey(SDL_SCANCODE_E, false); pushMouseButton(false, 100, 100); });
    // Skips the first video. The key is released once the reward has been counted, and after that
    // the second video is opened.
    steps.add(at(0.5), [](engine::Engine&) { pushKey(SDL_SCANCODE_ESCAPE, true); });
    steps.add(granted(1), [](engine::Engine&) { pushKey(SDL_SCANCODE_ESCAPE, false); });
    // At 960 x 540 the skip button lies 36 to 216 pixels from the right edge, 36 to 120 from the bottom.
    steps.add(at(0), video);
    // 60 pixels from both edges lies inside the skip button, which covers 36 to 216 from the right
    // and 36 to 120 from the bottom.
    steps.add(at(0), [](engine::Engine&) { pushMouseButton(true, 960 - 60, 540 - 60); });
    steps.add(granted(2), [](engine::Engine&) { pushMouseButton(false, 960 - 60, 540 - 60); });
    steps.add(at(0), video);
    // No step touches the third video, so a third reward means that it played to its end. This
    // press of E comes after it and is the one the game should get.
    steps.add(granted(3), [](engine::Engine&) { pushKey(SDL_SCANCODE_E, true); });
    steps.add(at(0), [](engine::Engine&) { pushKey(SDL_SCANCODE_E, false); });
    Seen probe;
    int skipped = 0, finished = 0;
    runScene({.scene = [] { lookScene(false); createObject("Probe").add<InputProbe>(); },
              .seconds = cap,
              .beforeFrame = steps.hook(),
              .check =
                  [&](engine::Engine& e) {
                      probe = probeOf(e)->seen;
                      // Whole lines are compared, so the two ways of ending are counted apart: two
                      // skipped and one finished.
                      for (const std::string& line : e.log().lines()) {
                          skipped += line == "Rewarded video skipped; reward granted";
                          finished += line == "Rewarded video finished; reward granted";
                      }
                  },
              .name = "video"});
    EXPECT_TRUE(shownWhileVideo);
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(grants, 3);
    EXPECT_EQ(probe.interactPresses, 1) << "only the press after the last video reaches the game";
}

// ---- the game's menus in the window, driven through its own event handling

// Steps that follow each other: each waits its seconds of the run clock after the one before.
struct Chain {
    Steps steps;
    // Run clock at the moment the latest step was played; 0 counts from the start of the run.
    double last = 0;
    // The wait is measured from when the step before really ran, not from a plan. If that was at
    // 1.07, a wait of 0.2 ends at 1.27, so a slow machine shifts the later steps and does not
    // crowd them. The lambdas point to this Chain, so it must not be moved or copied once steps
    // are added.
    void then(double seconds, std::function<void(engine::Engine&)> what) {
        steps.add([this, seconds](engine::Engine& e) { return e.runClock() >= last + seconds; },
                  [this, what = std::move(what)](engine::Engine& e) {
                      // Set before the action, which can then take its time without changing where
                      // the next wait starts.
                      last = e.runClock();
                      what(e);
                  });
    }
    // For steps that wait for a state, such as a scene being ready, whose time cannot be known
    // beforehand. It also sets last, so a following then counts from here.
    void when(std::function<bool(engine::Engine&)> ready, std::function<void(engine::Engine&)> what) {
        steps.add(std::move(ready), [this, what = std::move(what)](engine::Engine& e) {
            last = e.runClock();
            what(e);
        });
    }
};

// The game's own scenes in a window from the main menu, as the executable runs them.
void playTheGame(Chain& chain, int width = 1280, int height = 720) {
    useTestDisplay();
    // A player past the first-launch question of the control scheme.
    engine::Engine engine({.seed = 3, .settingsFile = test::storedSettings({{"FirstTime", 0}})});
    // The scenes must be registered with the engine made above before number 0, the main menu, can
    // be loaded.
    defineScenes();
    engine.loadNow(0);
    // Stored before the window runs, so it is in place when the steps choose Play and the game
    // scene opens.
    settings::setInt("canSkipTutorial1", 1); // a returning player: "Start" skips the opening
    engine::sdl::WindowedRun run;
    run.width = width;
    run.height = height;
    // A limit, not a length: the steps end the run, and the tests then check that none was left
    // over.
    run.seconds = 40;
    run.sound = false;
    run.beforeFrame = chain.steps.hook();
    run.startSeconds = engine::sdl::steadySeconds();
    EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
}

game::pauseGame& thePause(engine::Engine& e) { return *dynamic_cast<game::pauseGame*>(e.world().findComponent("pauseGame")); }
// Empty when nothing is selected, so a comparison with a button's name fails and does not crash.
std::string selectedName() { return ui::selected() ? ui::selected()->name() : ""; }
// Game time starts anew with a run, so this can wait for the opening to get under way as well as
// for the run after a retry.
bool inGame(engine::Engine& e, double after) { return scenes::activeIndex() == 1 && e.world().gameTime() >= after; }
// In the game scene with play on: the opening skipped and the pause allowed.
bool playing(engine::Engine& e) { return scenes::activeIndex() == 1 && thePause(e).enabled(); }

// Each step first notes the state that the previous key led to and then presses the next one. The
// assertions come after the run, because a fatal one inside a step would leave just that step.
TEST(WindowMenus, TheKeyboardAlonePlaysPausesResumesClosesAndRetries) {
    Chain c;
    std::string first, afterPause, afterDown, afterOptionsClosed;
    // Each flag starts as the opposite of what is expected, so a step that was not reached shows
    // as a failure.
    bool pausedByReturn = false, pausedAfterResume = true, optionsOpen = false, pausedAfterOptions = false,
         pausedAfterEscape = true, newRunPaused = true, retrySelected = false, skipped = false;
    double retriedAt = 0, newRunScale = 0;
    c.then(0.3, [&](engine::Engine&) {
        first = selectedName();
        tapKey(SDL_SCANCODE_RETURN);
    });
    c.when([](engine::Engine& e) { return inGame(e, 1); }, [](engine::Engine&) { tapKey(SDL_SCANCODE_RETURN); });
    c.when(playing, [&](engine::Engine& e) {
        skipped = thePause(e).enabled() && !thePause(e).isPaused;
        tapKey(SDL_SCANCODE_RETURN);
    });
    // The menu has had 0.2 seconds to open and select its first button, so the next Return lands
    // on Resume.
    c.then(0.2, [&](engine::Engine& e) {
        pausedByReturn = thePause(e).isPaused;
        afterPause = selectedName();
        tapKey(SDL_SCANCODE_RETURN); // on Resume
    });
    c.then(0.3, [&](engine::Engine& e) {
        // Both signs of a pause are looked at: the component's flag, and a clock that stands
        // still.
        pausedAfterResume = thePause(e).isPaused || time::timeScale() == 0;
        // Pauses a second time, so that the options panel can be reached from the pause menu.
        tapKey(SDL_SCANCODE_RETURN);
    });
    c.then(0.2, [](engine::Engine&) { tapKey(SDL_SCANCODE_DOWN); });
    c.then(0.2, [&](engine::Engine&) {
        afterDown = selectedName();
        tapKey(SDL_SCANCODE_RETURN);
    });
    c.then(0.2, [&](engine::Engine&) {
        optionsOpen = findObject("OptionsBackButton")->activeInHierarchy();
        tapKey(SDL_SCANCODE_ESCAPE);
    });
    c.then(0.2, [&](engine::Engine& e) {
        // Two things at once: the panel is gone and the pause is still on, so Escape closed one
        // level and not two.
        pausedAfterOptions = thePause(e).isPaused && !findObject("OptionsBackButton")->activeInHierarchy();
        afterOptionsClosed = selectedName();
        tapKey(SDL_SCANCODE_ESCAPE);
    });
    c.then(0.2, [&](engine::Engine& e) {
        pausedAfterEscape = thePause(e).isPaused;
        // A death, as a creature brings it: the player dead and the game over panel shown.
        dynamic_cast<game::playerController*>(e.world().findComponent("playerController"))->isDead = true;
        findObject("GameOverPanel")->setActive(true);
    });
    // The button cannot be used at once after the panel opens, so the step waits for it and not
    // for a guessed time.
    c.when([](engine::Engine&) { return findObject("RetryButton")->get<Button>()->interactable; },
           [&](engine::Engine& e) {
               retrySelected = selectedName() == "RetryButton";
               retriedAt = e.world().gameTime();
               tapKey(SDL_SCANCODE_RETURN);
           });
    // A game time well below the one noted at the retry shows that the world was started again.
    // Both conditions can hold only if the retry came later than 2.5 seconds into the run, as the
    // new one must be at least 1.5 seconds old.
    c.when([&](engine::Engine& e) { return e.world().gameTime() < retriedAt - 1 && inGame(e, 1.5); },
           [&](engine::Engine& e) {
               newRunPaused = thePause(e).isPaused;
               newRunScale = time::timeScale();
           });
    playTheGame(c);
    ASSERT_EQ(c.steps.next, c.steps.steps.size()) << "the run ended before all its steps";
    EXPECT_EQ(first, "PlayButton") << "the main menu opens on its first button";
    EXPECT_TRUE(skipped) << "Return in the opening skips it, and its release does not pause";
    EXPECT_TRUE(pausedByReturn) << "Return with no menu open pauses";
    EXPECT_EQ(afterPause, "ResumeButton");
    EXPECT_FALSE(pausedAfterResume) << "Return on Resume resumes, and its release does not pause again";
    EXPECT_EQ(afterDown, "OptionsButton");
    EXPECT_TRUE(optionsOpen);
    EXPECT_TRUE(pausedAfterOptions) << "Escape closes the options panel alone";
    EXPECT_EQ(afterOptionsClosed, "ResumeButton");
    EXPECT_FALSE(pausedAfterEscape) << "Escape closes the pause menu";
    EXPECT_TRUE(retrySelected);
    EXPECT_FALSE(newRunPaused) << "the new run plays";
    EXPECT_EQ(newRunScale, 1);
}

TEST(WindowMenus, AGamepadAlonePlaysPausesAndCloses) {
    Chain c;
    int device = -1;
    SDL_Joystick* pad = nullptr;
    // Looks at pad at the time of the call, so it can be defined here although the pad is opened
    // in the first step. No step before that may use it.
    auto press = [&](SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(pad, b, down); };
    std::string first;
    bool pausedByStart = false, pausedAfterB = true, ranOnB = false, pausedAfterA = true;
    c.then(0.2, [&](engine::Engine&) {
        device = attachTestPad();
        pad = SDL_JoystickOpen(device);
    });
    c.then(0.3, [&](engine::Engine&) {
        first = selectedName();
        press(SDL_CONTROLLER_BUTTON_A, true);
    });
    // Released in a step of its own, so the button is down for some frames and is seen as a press.
    c.then(0.1, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_A, false); });
    // Start skips the opening; once play is on it pauses.
    c.when([](engine::Engine& e) { return inGame(e, 1); }, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_START, true); });
    c.then(0.1, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_START, false); });
    // The same button as before now means something else: the opening is over and the pause
    // component is on, so it pauses.
    c.when(playing, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_START, true); });
    c.then(0.1, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_START, false); });
    c.then(0.2, [&](engine::Engine& e) {
        pausedByStart = thePause(e).isPaused;
        press(SDL_CONTROLLER_BUTTON_B, true);
    });
    c.then(0.1, [&](engine::Engine& e) {
        // Read while B is still held. Outside a menu that button is "Run", so this shows whether
        // the menu kept it for itself.
        ranOnB = e.input().button(engine::InputRig::buttonIndex("Run"));
        press(SDL_CONTROLLER_BUTTON_B, false);
    });
    c.then(0.2, [&](engine::Engine& e) {
        pausedAfterB = thePause(e).isPaused;
        // Opens the menu again, since B has closed it; Resume is then tried with A.
        press(SDL_CONTROLLER_BUTTON_START, true);
    });
    c.then(0.1, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_START, false); });
    c.then(0.2, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_A, true); }); // on Resume
    c.then(0.1, [&](engine::Engine&) { press(SDL_CONTROLLER_BUTTON_A, false); });
    c.then(0.3, [&](engine::Engine& e) {
        pausedAfterA = thePause(e).isPaused;
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(device);
    });
    playTheGame(c);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_EQ(c.steps.next, c.steps.steps.size()) << "the run ended before all its steps";
    EXPECT_EQ(first, "PlayButton");
    EXPECT_TRUE(pausedByStart);
    EXPECT_FALSE(pausedAfterB) << "B closes the pause menu";
    EXPECT_FALSE(ranOnB) << "B in a menu goes back and does not dash";
    EXPECT_FALSE(pausedAfterA) << "A on Resume resumes";
}

// Every touch target is 48 dp or more, inside the screen and clear of the others, on a tall phone and on a
// 4:3 tablet, with the system's DPI and without.
TEST(WindowMenus, TouchTargetsAreAtLeast48DpOnAPhoneAndATablet) {
    struct Case {
        Vec2 screen;
        // Zero stands for a system that does not tell its DPI.
        float dpi;
    };
    // A dp is 1/160 of an inch, so at 480 dpi it is 3 pixels and a target of 48 dp needs 144. The
    // same screens without DPI must meet the limit with a size worked out from the screen alone.
    for (Case k : {Case{{2340, 1080}, 0}, Case{{2340, 1080}, 480}, Case{{1024, 768}, 0}, Case{{1024, 768}, 132},
                   Case{{1280, 720}, 0}}) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y << " at " << k.dpi << " dpi");
        float dp = engine::sdl::pixelsPerDp(k.dpi, k.screen);
        // The controls work on a rig and a size alone, so this part needs no window.
        engine::InputRig rig;
        engine::sdl::TouchControls touch(rig);
        touch.layout(k.screen, dp);
        touch.setShown(true, true);
        auto shown = touch.shownControls();
        std::set<std::string> buttons;
        for (auto& a : shown) {
            buttons.insert(std::string(a.button));
            // The controls are circles, so the width of the target is twice the radius, turned
            // from pixels into dp.
            EXPECT_GE(2 * a.radius / dp, 48) << a.button;
            EXPECT_TRUE(a.center.x - a.radius >= 0 && a.center.y - a.radius >= 0 && a.center.x + a.radius <= k.screen.x &&
                        a.center.y + a.radius <= k.screen.y) << a.button;
            // Two circles are apart when their centres are further from each other than both radii
            // together. Comparing addresses leaves out a control's comparison with itself, and
            // works because both loops run over the same list.
            for (auto& b : shown)
                if (&a != &b) {
                    EXPECT_GT(std::hypot(a.center.x - b.center.x, a.center.y - b.center.y), a.radius + b.radius);
                }
        }
        // The empty name is the joystick, which is not a button.
        EXPECT_EQ(buttons, (std::set<std::string>{"", "Run", "Lantern", "Interact", "Hotbar", "Plant", "Water", "Start"})) << "only controls that do something";

        // The menus' buttons, in the game's own scenes laid out for that screen.
        for (int scene : {0, 1}) {
            test::GameRig g(scene);
            engine::ui::setScreenSize(k.screen);
            if (scene == 1) {
                // Opened by hand, since buttons in closed panels are left out below and would not
                // be measured.
                findObject("PauseMenu")->setActive(true);
                findObject("GameOverPanel")->setActive(true);
            }
            // The frame comes after the size is set and the panels are opened, so that the
            // rectangles read below belong to this layout.
            g.frame();
            for (auto& o : g.world().objects()) {
                const Button* b = o->get<Button>();
                if (!b || !o->activeInHierarchy()) continue;
                Rect r = o->get<RectTransform>()->screenRect();
                // The interface was told the size of the screen and no DPI, so its dp is the one
                // for an unknown DPI. The shorter side counts, as a long flat button is still hard
                // to hit.
                float shortSide = std::min(r.width, r.height) / engine::sdl::pixelsPerDp(0, k.screen);
                EXPECT_GE(shortSide, 48) << o->name();
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= k.screen.x && r.y + r.height <= k.screen.y) << o->name();
            }
        }
    }
}

// An opaque panel over the controls (the shop's screen) hides those it overlaps and lets go of one held there;
// the ones round it stay in reach.
TEST(WindowMenus, TouchControlsUnderAnOpaquePanelStandAside) {
    Vec2 screen{2340, 1080};
    engine::InputRig rig;
    engine::sdl::TouchControls touch(rig);
    touch.layout(screen, engine::sdl::pixelsPerDp(0, screen));
    touch.setShown(true, true);
    // Fails the test and returns the origin when there is no such control; a lambda that returns a
    // value cannot use a fatal assertion.
    auto centre = [&](std::string_view button) {
        for (auto& c : touch.shownControls())
            if (c.button == button) return c.center;
        ADD_FAILURE() << "no control " << button;
        return Vec2{};
    };
    Vec2 interact = centre("Interact");
    const std::size_t all = touch.shownControls().size();
    // This finger stays down while the panel comes up, which makes the check for letting go
    // possible.
    ASSERT_TRUE(touch.fingerDown(1, interact));
    // The rig passes on what the finger did at the start of a frame, so one is begun before each
    // reading.
    rig.beginFrame();
    EXPECT_TRUE(rig.button(engine::InputRig::buttonIndex("Interact")));

    // A panel over the right half of the screen, as the shop's.
    touch.setCovered(Rect{screen.x / 2, 0, screen.x / 2, screen.y});
    // The finger has not been lifted; the covering alone has to release the button.
    rig.beginFrame();
    EXPECT_FALSE(rig.button(engine::InputRig::buttonIndex("Interact"))) << "a covered control lets go";
    std::set<std::string> shown;
    for (auto& c : touch.shownControls()) shown.insert(std::string(c.button));
    EXPECT_EQ(shown, (std::set<std::string>{""})) << "only the joystick, on the left, is left";
    // False means that the controls did not take the finger and leave it for the interface.
    EXPECT_FALSE(touch.fingerDown(2, interact)) << "a finger on the panel goes to the panel's buttons";

    touch.setCovered(std::nullopt);
    // Uncovered, the control can be pressed again at its old place without a new layout.
    EXPECT_TRUE(touch.fingerDown(3, interact));

    // A box along the bottom edge, as the crow's speech box on a 4:3 tablet, leaves every control in reach:
    // its lines wait for Interact.
    touch.fingerUp(3);
    // Full width and the lowest 432 of 1080 pixels, so it lies over controls as the other panel
    // did, and yet none may be hidden.
    touch.setCovered(Rect{0, 0, screen.x, screen.y * 0.4f});
    EXPECT_EQ(touch.shownControls().size(), all);
    EXPECT_TRUE(touch.fingerDown(4, interact));
}

// ---- the game itself

// The game's executable: named by the build (LW_GAME_EXE), else beside this test's folder (../app).
fs::path gameExe() {
#ifdef LW_GAME_EXE
    return LW_GAME_EXE;
#else
    // A failure gives an empty path here and no exception. For a test at build/tests/x, going up
    // twice gives build, and the game is looked for in build/app.
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "lanternwood";
#endif
}

// Runs the game through the shell and waits for it. Gives its exit code, or -1 if it did not end
// by itself, as after a crash. Arguments are put in single quotes, which allows spaces, but they
// must not contain a single quote.
int runGame(const std::vector<std::string>& args, std::string* err = nullptr) {
    std::string command = "'" + gameExe().string() + "'";
    for (auto& a : args) command += " '" + a + "'";
    // The process number in the name keeps test programs that run at the same time from writing to
    // the same file.
    fs::path errFile = fs::path(std::getenv("LW_TEST_TMP") ? std::getenv("LW_TEST_TMP") : "/tmp") /
                       ("game-err-" + std::to_string(::getpid()) + ".txt");
    command += " 2>'" + errFile.string() + "'";
    int status = std::system(command.c_str());
    if (err) {
        std::ifstream in(errFile);
        *err = std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Removed after it has been read, whether or not the caller asked for the text.
    fs::remove(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a scene has anything of its own to draw; placeholder scenes are shown with the debugging shapes.
bool sceneDraws(const fs::path& dir, int scene) {
    fs::path dump = dir / ("dump" + std::to_string(scene) + ".json");
    // A short run without a window that writes the state of the world to a file. If it fails the
    // answer is "nothing to draw", and the caller then shows the scene with the debugging shapes.
    if (runGame({"--headless", "--scene", std::to_string(scene), "--seconds", "0.1", "--settings",
                 (dir / "s.json").string(), "--dump-state", dump.string()}) != 0)
        return false;
    std::ifstream in(dump);
    // With false as the last argument a broken file gives a discarded value and does not throw,
    // hence the check that follows.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return false;
    for (auto& o : j["objects"])
        for (auto& c : o["components"]) {
            // A component without a type reads as an empty string and matches none of the kinds
            // below.
            std::string t = c.value("type", "");
            if (t == "SpriteRenderer" || t == "MeshRenderer" || t == "Image" || t == "TextLabel" || t == "RawImage") return true;
        }
    return false;
}

TEST(Window, TheGameOpensItsMenuAndGameScenesInAWindow) {
    // Skipped, not failed, so the engine's tests can run where the game was not built.
    if (!fs::exists(gameExe())) GTEST_SKIP() << "no game executable at " << gameExe();
    useTestDisplay();
    fs::path dir = test::tempDir("game-window");
    // One action a line, its time in seconds first: walk, press Interact, press Escape and scroll,
    // all over well before the run's 2 seconds are up.
    std::ofstream(dir / "play.txt") << "0.3 axis Horizontal 1\n0.8 axis Horizontal 0\n0.9 axis Vertical 1\n1.2 axis Vertical 0\n"
                                       "1.3 hold Interact\n1.5 release Interact\n1.6 key Escape\n1.7 scroll 1\n";
    for (int scene : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        // Decided for each scene before it is shown, because it changes the environment that the
        // game is started with.
        bool own = sceneDraws(dir, scene);
        if (!own) {
            std::printf("scene %d has nothing of its own to draw yet: shown with the debugging shapes\n", scene);
            setenv("LANTERNWOOD_DEBUG_SHAPES", "1", 1);
        }
        fs::path shot = dir / ("scene" + std::to_string(scene) + ".png"), dump = dir / ("end" + std::to_string(scene) + ".json");
        // The game inherits this process's environment, which is how the setting above reaches it.
        // Size and length are passed as flags and checked again in the picture and the dump.
        int status = runGame({"--scene", std::to_string(scene), "--seconds", "2", "--size", "800x450", "--seed", "5",
                              "--settings", (dir / "s.json").string(), "--script", (dir / "play.txt").string(),
                              "--screenshot", shot.string(), "--dump-state", dump.string()});
        // Removed before the first assertion and before the next scene, which decides for itself.
        unsetenv("LANTERNWOOD_DEBUG_SHAPES");
        ASSERT_EQ(status, 0);
        Picture p = readPicture(shot);
        ASSERT_TRUE(p.ok()) << "no screenshot at " << shot;
        EXPECT_EQ(p.width, 800);
        EXPECT_EQ(p.height, 450);
        // Lower limits than for the look scene, since a scene shown with debugging shapes has few
        // colours.
        EXPECT_GT(p.colourCount(), 8u) << "the picture is (nearly) one colour";
        EXPECT_GT(p.luminanceDeviation(), 4) << "the picture is (nearly) blank";
        std::ifstream in(dump);
        auto j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        EXPECT_GE(j["time"].get<double>(), 2.0) << "the run clock is real time in a window";
        if (std::getenv("LW_WINDOW_KEEP")) std::printf("screenshot: %s\n", shot.c_str());
    }
}

TEST(Window, TheWindowFlagsRefuseBadValuesWithOneMessage) {
    if (!fs::exists(gameExe())) GTEST_SKIP() << "no game executable at " << gameExe();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A size that is too small, one without a height, one without a width, and a flag with its
    // value left out.
    for (const Case& c : {Case{{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"}, Case{{"--size", "1280"}, "--size needs"},
                          Case{{"--size", "x720"}, "--size needs"}, Case{{"--screenshot"}, "--screenshot needs a value"}}) {
        std::string err;
        // Exit code 2 is the answer to a bad command line; a crash would give another code or -1.
        EXPECT_EQ(runGame(c.args, &err), 2) << c.args[0];
        // Looks for the start of the message, so the rest of its wording can change.
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

} // namespace
} // namespace lw
