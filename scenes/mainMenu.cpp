// Scene 0, the main menu: play, options, quit and the two advert buttons over the night wood; on a first
// launch the question of the control scheme, and the hidden wipe of the stored settings.
#include "menus/MainMenuSelectScheme.h"
#include "menus/deleteSaveData.h"
#include "menus/languageDropdown.h"
#include "menus/mainMenu.h"
#include "platform/scenes.h"
#include "scenes/build.h"
#include "scenes/options.h"
#include "scenes/presentation.h"
#include "scenes/scenes.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lw {

using namespace scene;
using namespace game;

namespace {

// The night wood behind the menu: the cabin with its lit window among the pines, across the lake under the
// moon. Only to look at: nothing here collides or is walked.
void backdrop() {
    Object& backdrop = object("Backdrop");
    Material& grass = material("Grass", "tex_grass", {0.42f, 0.5f, 0.55f, 1}, {14, 8});
    Material& water = material("Water", "tex_water", {0.55f, 0.65f, 0.85f, 1}, {10, 3});
    Material& sand = material("Sand", "tex_sand", {0.6f, 0.6f, 0.65f, 1}, {12, 1});
    Material& planks = material("CabinPlanks", "tex_wood_planks", {0.9f, 0.85f, 0.8f, 1}, {4, 1});
    Material& roof = material("CabinRoof", "tex_roof", {0.8f, 0.8f, 0.9f, 1}, {4, 2});
    mesh(object("Ground", {0, 0, 24}, &backdrop), MeshKind::Plane, {90, 0, 36}, &grass);
    mesh(object("Shore", {0, 0.01f, 5.6f}, &backdrop), MeshKind::Plane, {90, 0, 1.2f}, &sand);
    mesh(object("Lake", {0, 0, -3}, &backdrop), MeshKind::Plane, {90, 0, 16}, &water);

    Object& cabin = object("Cabin", {10, 0, 13}, &backdrop);
    mesh(object("Walls", {0, 1.5f, 0}, &cabin), MeshKind::Box, {8, 3, 6}, &planks);
    mesh(object("Roof", {0, 3.2f, 0}, &cabin), MeshKind::Box, {8.8f, 0.4f, 6.8f}, &roof);
    mesh(object("Door", {-1.5f, 1.1f, -3.02f}, &cabin), MeshKind::Quad, {1.2f, 2.2f, 0},
         &material("Door", "tex_wood_planks", {0.5f, 0.42f, 0.36f, 1}));
    // The window: a warm glow on the wall and its light on the grass before the cabin.
    sprite(object("WindowGlow", {1.6f, 0.9f, -3.1f}, &cabin), "glow_fire_glow", 0.28f, 1);
    auto& window = object("CabinWindow", {1.6f, 1.2f, -4}, &cabin).add<Light>();
    window.color = {1, 0.65f, 0.35f, 1};
    window.intensity = 1.6f;
    window.range = 7;

    // The moon over the far wood, and its light on the water.
    sprite(object("Moon", {-24, 10, 40}, &backdrop), "glow_moon_glow", 1.1f, -1);
    auto& moonlight = object("MoonOnWater", {-9, 0.3f, 1}, &backdrop).add<Light>();
    moonlight.color = {0.55f, 0.65f, 1, 1};
    moonlight.intensity = 1.2f;
    moonlight.range = 7;

    // Pines round the cabin, darker the deeper they stand.
    struct Tree {
        float x, z, size;
        const char* image;
    };
    constexpr Tree trees[]{
        {-16, 10, 0.4f, "trees_pine_tall"}, {-11, 12, 0.36f, "trees_pine"},    {-7, 15, 0.42f, "trees_pine_tall"},
        {-4, 9.5f, 0.3f, "trees_dead_tree"}, {4.5f, 11, 0.38f, "trees_pine"},  {16, 15, 0.44f, "trees_pine_tall"},
        {18.5f, 10, 0.36f, "trees_oak"},  {21, 13, 0.42f, "trees_pine"},     {-20, 16, 0.44f, "trees_pine"},
        {-14, 20, 0.46f, "trees_pine_tall"}, {-2, 21, 0.46f, "trees_pine"},    {6, 19, 0.48f, "trees_pine_tall"},
        {14, 22, 0.46f, "trees_pine"},      {24, 18, 0.46f, "trees_pine_tall"}, {-26, 22, 0.5f, "trees_pine_tall"},
        {-8, 26, 0.5f, "trees_pine"},       {2, 28, 0.52f, "trees_pine_tall"}, {20, 28, 0.5f, "trees_pine"},
        {-18, 30, 0.52f, "trees_pine"},     {30, 25, 0.5f, "trees_oak"},       {-30, 12, 0.42f, "trees_pine"},
        {28, 12, 0.4f, "trees_pine_tall"},  {-9, 7.5f, 0.26f, "trees_pine"},   {15, 7.5f, 0.28f, "trees_pine_tall"},
    };
    int n = 0;
    for (const Tree& t : trees) {
        Object& tree = object("Tree" + std::to_string(++n), {t.x, 0, t.z}, &backdrop);
        float shade = std::max(0.35f, 1.1f - t.z / 32);
        sprite(tree, t.image, t.size).color = {shade, shade, shade * 1.1f, 1};
        if (n % 2) tree.setLocalScale({-t.size, t.size, t.size});
    }
    constexpr Vec3 bushes[]{{-5, 0, 8.5f}, {7, 0, 8.2f}, {-13, 0, 7.5f}, {14, 0, 8}, {0, 0, 7.2f}};
    for (Vec3 b : bushes) sprite(object("Bush", b, &backdrop), n++ % 2 ? "plants_bush_1" : "plants_bush_2", 0.3f);

    // Fireflies over the grass by the cabin.
    particles(object("Fireflies", {8, 1.2f, 9}, &backdrop),
              {.emissionRate = 4, .startColor = {1, 0.85f, 0.35f, 0.9f}, .startSize = 0.12f, .lifetime = 4,
               .startSpeed = 0.25f, .shapeRadius = 7, .maxParticles = 24, .useUnscaledTime = true});
}

// An advert button in a corner of the main panel: an icon over a caption that says what it offers.
struct CornerButton {
    std::string name;
    Vec2 anchor, at;
    std::string icon, caption, operation;
};

void cornerButton(Object& panel, game::mainMenu& menu, CornerButton c) {
    Object& o = element(std::move(c.name), panel, c.anchor, c.at, {190, 190});
    auto& b = o.add<Button>();
    b.targetGraphic = &image(o, "ui_button_normal");
    b.bindClick(menu, std::move(c.operation));
    image(element("Icon", o, {0.5f, 0.5f}, {0, 28}, {96, 96}), std::move(c.icon));
    textLabel(element("Caption", o, {0.5f, 0.5f}, {0, -58}, {180, 56}), std::move(c.caption), 32);
}

// The main panel, filling the screen whatever its shape so the corner buttons stay in the corners: the title,
// continue (when the system ended the last run), play, options and quit, and the two advert buttons. Gives
// back its animator and the first button selected: continue when it shows, else play.
std::pair<Animator*, Button*> menuPanel(Object& ui, game::mainMenu& menu) {
    Object& panelObject = element("MainMenuPanel", ui, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& r = *panelObject.get<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    auto& panelAnim = panelObject.add<Animator>();
    AnimatorController c;
    c.states = {pose("mainMenuWaiting"), pose("mainMenuEnters"), pose("mainMenuEnterGame")};
    c.transitions = {onFlag("mainMenuWaiting", "mainMenuEnters", "enters", true)};
    c.parameters = {{"enters", ParameterType::Bool, 0}};
    panelAnim.setController(std::move(c));
    textLabel(element("Title", panelObject, {0.5f, 1}, {0, -200}, {1400, 200}), "menu.title", 120);
    // Continue stands above play; the four then sit a little closer, between the title and the note of the
    // corner buttons.
    const bool resumable = scenes::canContinue();
    const float step = resumable ? 155.0f : 170.0f, top = resumable ? 200.0f : 90.0f;
    Button* first = nullptr;
    if (resumable) first = &button("ContinueButton", panelObject, {0.5f, 0.5f}, {0, top}, "menu.continue", menu, "ContinueGame");
    const float playAt = resumable ? top - step : top;
    Button& play = button("PlayButton", panelObject, {0.5f, 0.5f}, {0, playAt}, "menu.play", menu, "PlayGame");
    if (!first) first = &play;
    button("OptionsButton", panelObject, {0.5f, 0.5f}, {0, playAt - step}, "menu.options", menu, "OptionsMenu");
    button("QuitButton", panelObject, {0.5f, 0.5f}, {0, playAt - 2 * step}, "menu.quit", menu, "QuitGame");
    cornerButton(panelObject, menu, {.name = "StatButton", .anchor = {1, 0}, .at = {-135, 135}, .icon = "icons_coin",
                                     .caption = "menu.moreGames", .operation = "StatBtn"});
    cornerButton(panelObject, menu, {.name = "SettingButton", .anchor = {0, 0}, .at = {135, 135},
                                     .icon = "icons_button", .caption = "menu.support", .operation = "SettingBtn"});
    // What the corner buttons say for a moment, as there is nothing behind them yet.
    Object& note = element("NothingYetNote", panelObject, {0.5f, 0}, {0, 135}, {520, 110});
    image(note, "ui_panel", {0.06f, 0.07f, 0.1f, 0.9f}).raycastTarget = false;
    textLabel(element("Text", note, {0.5f, 0.5f}, {}, {500, 90}), "menu.nothingYet", 48, TextAlign::Center);
    note.setActive(false);
    menu.nothingYetNote = &note;
    return {&panelAnim, first};
}

// The first-launch question, over everything on a canvas of its own: how will you play? Three buttons, one
// per control scheme, and under them the other language's name, which switches the game to it, for a player
// who does not read the one the question is asked in; up and down go between them only.
void schemeQuestion(Object& menuObject, Dropdown& scheme, Button& play, game::languageDropdown& language) {
    Object& question = panel("SchemeQuestion", canvas("SchemeCanvas", 25), {0.06f, 0.07f, 0.1f, 1});
    textLabel(element("SchemeTitle", question, {0.5f, 0.5f}, {0, 330}, {1300, 120}), "firstLaunch.question", 64);
    auto& chooser = question.add<game::MainMenuSelectScheme>();
    const char* captions[] = {"scheme.touch", "scheme.gamepad", "scheme.keyboard"};
    Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        Object& o = element("SchemeButton" + std::to_string(i + 1), question, {0.5f, 0.5f}, {0, 140 - 190.0f * i},
                            {420, 150});
        auto& b = o.add<Button>();
        b.targetGraphic = &image(o, "ui_button_normal");
        textLabel(element("Caption", o, {0.5f, 0.5f}, {}, {400, 120}), captions[i], 44);
        b.navigation = Navigation::Explicit;
        buttons[i] = &b;
    }
    Button& other = button("SchemeLanguageButton", question, {0.5f, 0}, {0, 100}, "firstLaunch.otherLanguage",
                           language, "NextLanguage");
    other.navigation = Navigation::Explicit;
    for (int i = 0; i < 3; ++i) {
        buttons[i]->selectOnUp = i > 0 ? buttons[i - 1] : nullptr;
        buttons[i]->selectOnDown = i < 2 ? buttons[i + 1] : &other;
    }
    other.selectOnUp = buttons[2];
    chooser.buttonOpcion1 = buttons[0];
    chooser.buttonOpcion2 = buttons[1];
    chooser.buttonOpcion3 = buttons[2];
    chooser.dropdown = &scheme;
    chooser.controlsFirstButton = &buttons[0]->object();
    chooser.mainMenuFirstButton = &play.object();
    chooser.click = &soundObject(menuObject, "SchemeClickAudio", {.clip = "ui_click"});
}

// Backspace held for 8 s asks whether to erase every stored setting; cancel is the one selected.
void wipeQuestion(Object& menuObject) {
    auto& wipe = menuObject.add<game::deleteSaveData>();
    // Nothing beneath the question is seen clearly or takes the pointer while it is up.
    Object& question = panel("WipeQuestion", canvas("WipeCanvas", 28), {0, 0, 0, 0.6f}, "");
    Object& box = element("WipeBox", question, {0.5f, 0.5f}, {0, -40}, {1000, 520});
    image(box, "ui_panel", {0.16f, 0.06f, 0.06f, 1});
    textLabel(element("WipeTitle", box, {0.5f, 1}, {0, -110}, {900, 120}), "wipe.question", 60);
    Button& confirm = button("WipeConfirmButton", box, {0.5f, 0}, {-230, 130}, "wipe.confirm", wipe, "ConfirmDelete");
    Button& cancel = button("WipeCancelButton", box, {0.5f, 0}, {230, 130}, "wipe.cancel", wipe, "CancelDelete");
    confirm.navigation = cancel.navigation = Navigation::Explicit;
    confirm.selectOnRight = &cancel;
    cancel.selectOnLeft = &confirm;
    closedBy(cancel, {&confirm, &cancel});
    wipe.confirmPanel = &question;
    wipe.confirmFirstButton = &cancel.object();
    wipe.deletedSound = &soundObject(menuObject, "DeletedAudio", {.clip = "ui_click"});
}

} // namespace

void setUpMainMenu() {
    render::setAmbientColor({0.16f, 0.18f, 0.3f, 1});
    Object& cameraObject = object("MainCamera", {0, 3, -10});
    cameraObject.setTag("MainCamera");
    cameraObject.setLocalRotation({6, 0, 0});
    cameraObject.add<Camera>().clearColor = {0.04f, 0.06f, 0.13f, 1};
    audio::setListenerObject(&cameraObject);
    backdrop();

    Object& menuObject = object("MainMenu");
    auto& menu = menuObject.add<mainMenu>();
    // The night ambience; the volume fade of play is heard on it.
    sound(menuObject, {.clip = "amb_night_1", .volume = 0.6f, .loop = true, .playOnAwake = true});

    Object& ui = canvas("MenuCanvas", 0);
    auto [panelAnim, first] = menuPanel(ui, menu);
    Options settings = options(ui, menu, object("Settings"), nullptr);
    Object& black = panel("BlackScreen", canvas("FadeCanvas", 30), {0, 0, 0, 0}, "");
    black.get<Image>()->raycastTarget = false; // a fade is only looked at
    black.setActive(false);

    menu.mainMenuPanel = panelAnim;
    schemeQuestion(menuObject, *settings.scheme, *first, *settings.languageDropdown);
    wipeQuestion(menuObject);

    menu.optionsPanel = settings.animator;
    menu.blackScreen = black.get<Image>();
    menu.blackScreenObj = &black;
    menu.menuEnters = true;
    menu.optionsFirstButton = &settings.back->object();
    menu.menuFirstButton = &first->object();
    menu.playGame = &soundObject(menuObject, "PlayAudio", {.clip = "ui_play"});
    menu.optionsButton = &soundObject(menuObject, "OptionsAudio", {.clip = "ui_click"});
    menu.backButton = &soundObject(menuObject, "BackAudio", {.clip = "ui_click"});
    menu.retryButtonAudio = &soundObject(menuObject, "RetryAudio", {.clip = "ui_click"});
    menu.clickSFX = "ui_click";
    menu.playSFX = "ui_play";
    scene::mainMenuPresentation();
}

} // namespace lw
