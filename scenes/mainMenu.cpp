// Scene 0, the main menu: play, options, quit and the two advert buttons over the night wood.
#include "menus/mainMenu.h"
#include "scenes/build.h"
#include "scenes/scenes.h"

namespace lw {

using namespace scene;
using namespace game;

void setUpMainMenu() {
    render::setAmbientColor({0.12f, 0.13f, 0.22f, 1});
    Object& cameraObject = object("MainCamera", {0, 3, -10});
    cameraObject.setTag("MainCamera");
    cameraObject.add<Camera>().clearColor = {0.02f, 0.03f, 0.07f, 1};
    audio::setListenerObject(&cameraObject);

    // Behind the menu: the cabin's lit window among the trees.
    Object& backdrop = object("Backdrop");
    mesh(object("Ground", {0, 0, 10}, &backdrop), MeshKind::Plane, {60, 0, 40},
         &material("Grass", "tex_grass", {0.6f, 0.65f, 0.7f, 1}, {12, 8}));
    mesh(object("Cabin", {0, 1.5f, 12}, &backdrop), MeshKind::Box, {8, 3, 6},
         &material("CabinPlanks", "tex_wood_planks", {1, 1, 1, 1}, {4, 1}));
    auto& window = object("CabinWindow", {1.5f, 1.6f, 8.9f}, &backdrop).add<Light>();
    window.color = {1, 0.7f, 0.4f, 1};
    window.intensity = 1.2f;
    window.range = 6;
    for (int i = 0; i < 6; ++i)
        sprite(object("Tree" + std::to_string(i + 1), {-12.0f + 4.8f * float(i), 0, 16.0f + float(i % 3) * 2}, &backdrop),
               i % 2 ? "trees_pine_tall" : "trees_pine", 0.35f);

    Object& menuObject = object("MainMenu");
    auto& menu = menuObject.add<mainMenu>();
    sound(menuObject, "amb_night_1", 0.6f, true, true); // the volume fade of play is heard on it

    Object& ui = canvas("MenuCanvas", 0);
    Object& panelObject = element("MainMenuPanel", ui, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto& panelAnim = panelObject.add<Animator>();
    {
        AnimatorController c;
        c.states = {pose("mainMenuWaiting"), pose("mainMenuEnters"), pose("mainMenuEnterGame")};
        c.transitions = {onFlag("mainMenuWaiting", "mainMenuEnters", "enters", true)};
        c.parameters = {{"enters", ParameterType::Bool, 0}};
        panelAnim.setController(std::move(c));
    }
    label(element("Title", panelObject, {0.5f, 1}, {0, -200}, {1400, 200}), "灯笼林", 120);
    Button& play = button("PlayButton", panelObject, {0.5f, 0.5f}, {0, 60}, "开始游戏", menu, "PlayGame");
    button("OptionsButton", panelObject, {0.5f, 0.5f}, {0, -60}, "设置", menu, "OptionsMenu");
    button("QuitButton", panelObject, {0.5f, 0.5f}, {0, -180}, "退出", menu, "QuitGame");
    // The two advert buttons in the corners.
    Object& stat = element("StatButton", panelObject, {1, 0}, {-120, 120}, {140, 140});
    image(stat, "icons_coin");
    stat.add<Button>().bindClick(menu, "StatBtn");
    Object& setting = element("SettingButton", panelObject, {0, 0}, {120, 120}, {140, 140});
    image(setting, "icons_button");
    setting.add<Button>().bindClick(menu, "SettingBtn");

    // The options panel: its content comes with the settings.
    Object& optionsPanel = element("OptionsPanel", ui, {0.5f, 0.5f}, {0, 0}, {1000, 700});
    Object& content = panel("Content", optionsPanel, {0.1f, 0.1f, 0.12f, 0.95f});
    label(element("OptionsTitle", content, {0.5f, 1}, {0, -80}, {800, 100}), "设置", 56);
    Button& back = button("OptionsBackButton", content, {0.5f, 0}, {0, 90}, "返回", menu, "OptionsBack");
    content.setActive(false);
    auto& optionsAnim = optionsPanelAnimator(optionsPanel);

    Object& fadeCanvas = canvas("FadeCanvas", 30);
    Object& black = panel("BlackScreen", fadeCanvas, {0, 0, 0, 0}, "");
    black.setActive(false);

    menu.mainMenuPanel = &panelAnim;
    menu.optionsPanel = &optionsAnim;
    menu.blackScreen = black.get<Image>();
    menu.blackScreenObj = &black;
    menu.menuEnters = true;
    menu.optionsFirstButton = &back.object();
    menu.menuFirstButton = &play.object();
    menu.playGame = &soundObject(menuObject, "PlayAudio", "ui_play");
    menu.optionsButton = &soundObject(menuObject, "OptionsAudio", "ui_click");
    menu.backButton = &soundObject(menuObject, "BackAudio", "ui_click");
    menu.retryButtonAudio = &soundObject(menuObject, "RetryAudio", "ui_click");
    menu.clickSFX = "ui_click";
    menu.playSFX = "ui_play";
}

} // namespace lw
