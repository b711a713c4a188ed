// The game scene's menus: the menus' own component, the HUD, the pause menu, the game over panel and the fade
// in from black as the scene opens; then the pause itself, on the game manager.
#include "menus/blackScreenFadeEnter.h"
#include "menus/gameOverActiveButtons.h"
#include "menus/mainMenu.h"
#include "menus/pauseGame.h"
#include "menus/pauseGameMap.h"
#include "presentation/dangerCaptions.h"
#include "scenes/build.h"
#include "scenes/game/parts.h"
#include "scenes/options.h"

namespace lw::scene {

namespace {

// The coin counter jumps and flashes gold when coins come in, then settles.
Animator& coinCounterMoves(Object& counter) {
    auto& a = counter.add<Animator>();
    AnimatorState rise{"moneyRiseAnim", AnimationClip{"moneyRiseAnim", 0.5f, false}};
    rise.clip.scale.push_back({"", {{0, {1, 1, 1}}, {0.12f, {1.25f, 1.25f, 1}}, {0.5f, {1, 1, 1}}}});
    rise.clip.color = {{0, {1, 0.85f, 0.3f, 1}}, {0.5f, {1, 1, 1, 1}}};
    AnimatorController c;
    c.states = {pose("coinIdle"), std::move(rise)};
    c.transitions = {{"moneyRiseAnim", "coinIdle", {}, true}};
    a.setController(std::move(c));
    return a;
}

// Every graphic of a panel, the panel's own first.
void graphicsUnder(Object& o, std::vector<Graphic*>& out) {
    if (auto* g = o.get<Graphic>()) out.push_back(g);
    for (Object* child : o.children()) graphicsUnder(*child, out);
}

// A group of HUD elements that comes and goes as one; it covers the whole canvas, so the elements in it are
// placed as on the canvas itself.
Object& hudGroup(std::string name, Object& hud) {
    Object& group = object(std::move(name), {}, &hud);
    group.add<RectTransform>().stretch();
    return group;
}

void hud(Menus& m) {
    Object& hud = canvas("HUD", 0);
    m.hud = hud.get<Canvas>();
    m.coins = &hudGroup("HUDCoins", hud);
    Object& coins = *m.coins;
    m.bars = &hudGroup("HUDBars", hud);
    Object& bars = *m.bars;
    Object& coin = element("CoinIcon", coins, {0, 1}, {70, -60}, {64, 64});
    image(coin, "icons_coin");
    m.coinLabel = &label(element("CoinLabel", coins, {0, 1}, {250, -60}, {260, 64}), "0", 48, TextAlign::Left);
    m.coinUI = &coinCounterMoves(m.coinLabel->object());
    m.waterBar = &bar("WaterBar", bars, {260, -140}, {0.35f, 0.6f, 1, 1});
    m.waterEdge = &element("WaterEdge", bars, {0, 1}, {50, -140}, {56, 56});
    image(*m.waterEdge, "icons_water");
    image(element("StaminaBack", bars, {0, 1}, {260, -200}, {360, 24}), "ui_bar_back");
    Object& staminaObject = element("StaminaBar", bars, {0, 1}, {260, -200}, {360, 24});
    m.staminaBar = &image(staminaObject, "ui_bar_fill");
    m.staminaBar->type = ImageType::Filled;
    image(element("StaminaIcon", bars, {0, 1}, {50, -200}, {48, 48}), "icons_stamina");
    m.oilBar = &bar("OilBar", bars, {260, -260}, {1, 0.75f, 0.3f, 1});
    m.oilEdge = &element("OilEdge", bars, {0, 1}, {50, -260}, {56, 56});
    image(*m.oilEdge, "icons_oil");

    // The danger captions, under the hotbar at the top's middle, a little to the right: clear of the bars on
    // the left (which reach 440 units in) even on a 4:3 screen, 1440 units wide, of the touch controls at the
    // bottom and of the pause button on the right, on every screen from 4:3 to 19.5:9. Their canvas lies over
    // the shop's, the recycler's and the wardrobe's screens and the crow's speech (5 and 6), so a warning is
    // seen whatever screen is up, and under the pause menu and the game over panel.
    Object& captions = canvas("CaptionCanvas", 8);
    Object& strip = object("DangerCaptions", {}, &captions);
    rect(strip, {0.5f, 1}, {130, -135}, {780, 110}, {0.5f, 1}); // hung from its top edge, it grows downwards
    image(strip, "ui_panel", {0, 0, 0, 0.55f}).raycastTarget = false;
    m.captions = &captions.add<game::dangerCaptions>(); // on the canvas, which stays shown while the strip comes and goes
    m.captions->panel = &strip;
    Object& text = element("CaptionText", strip, {0.5f, 0.5f}, {}, {760, 100});
    text.get<RectTransform>()->stretch(); // follows the strip as it grows a line
    m.captions->label = &label(text, "", 38);
    m.captions->label->color = {1, 0.82f, 0.7f, 1};
}

void pauseMenu(Menus& m) {
    game::mainMenu& menu = *m.menu;
    Object& pauseCanvas = canvas("PauseCanvas", 10);
    m.pauseMenu = &panel("PauseMenu", pauseCanvas, {0, 0, 0, 0.7f});
    Object& pauseMenu = *m.pauseMenu;
    textLabel(element("PauseTitle", pauseMenu, {0.5f, 0.5f}, {0, 300}, {800, 120}), "pause.title", 72);
    m.resume = &button("ResumeButton", pauseMenu, {0.5f, 0.5f}, {0, 130}, "pause.resume", menu, "Resume");
    Button& options = button("OptionsButton", pauseMenu, {0.5f, 0.5f}, {0, -40}, "pause.options", menu, "OptionsMenu");
    Button& toMenu = button("MenuButton", pauseMenu, {0.5f, 0.5f}, {0, -210}, "pause.mainMenu", menu, "MainMenu");
    m.map = &pauseMap(pauseMenu); // under the options panel, which covers the menu
    // The danger captions are the HUD's, made before the pause menu.
    Options settings = scene::options(pauseMenu, menu, object("Settings"), m.captions);
    Button& optionsBack = *settings.back;
    m.map->coveredBy = settings.content;
    m.captionsToggle = settings.captionsToggle;
    m.schemeTexts = settings.dropdownControls;
    closedBy(*m.resume, {m.resume, &options, &toMenu});
    m.options = settings.animator;
    auto& clickSounds = object("PauseSounds", {}, &pauseCanvas);
    for (AudioSource*& s : m.buttonSounds) s = &sound(clickSounds, {.clip = "ui_click"});
    m.openPause = &sound(clickSounds, {.clip = "pause_open"});
    m.closePause = &sound(clickSounds, {.clip = "pause_close"});
    Button* buttons[] = {m.resume, &options, &toMenu, &optionsBack};
    for (std::size_t i = 0; i < m.buttonSounds.size(); ++i) buttons[i]->bindClick(*m.buttonSounds[i], "play");
    pauseMenu.setActive(false);

    menu.optionsPanel = m.options;
    menu.optionsFirstButton = &optionsBack.object();
    menu.menuFirstButton = &m.resume->object();
}

void gameOver(Menus& m) {
    Object& overCanvas = canvas("GameOverCanvas", 20);
    m.gameOver = &panel("GameOverPanel", overCanvas, {0.08f, 0, 0, 0.85f});
    Object& gameOver = *m.gameOver;
    textLabel(element("GameOverTitle", gameOver, {0.5f, 0.5f}, {0, 300}, {900, 140}), "gameOver.title", 88);
    TextLabel& killedBy = label(element("KilledByText", gameOver, {0.5f, 0.5f}, {0, 205}, {900, 60}), "", 46);
    killedBy.color = {1, 0.55f, 0.45f, 1};
    // What the figure counts: the coins held and the coins spent, every coin the run earned.
    textLabel(element("MoneyCaption", gameOver, {0.5f, 0.5f}, {-160, 140}, {300, 70}), "gameOver.coinsEarned", 44, TextAlign::Right);
    m.moneyLabel = &label(element("MoneyLabel", gameOver, {0.5f, 0.5f}, {160, 140}, {300, 70}), "0", 44, TextAlign::Left);
    textLabel(element("TimeCaption", gameOver, {0.5f, 0.5f}, {-160, 60}, {300, 70}), "gameOver.timeSurvived", 44, TextAlign::Right);
    m.timeLabel = &label(element("TimeLabel", gameOver, {0.5f, 0.5f}, {160, 60}, {300, 70}), "00:00:00", 44, TextAlign::Left);
    m.retry = &button("RetryButton", gameOver, {0.5f, 0.5f}, {-240, -120}, "gameOver.retry", *m.menu, "RetryGame");
    Button& overMenu = button("GameOverMenuButton", gameOver, {0.5f, 0.5f}, {240, -120}, "gameOver.mainMenu", *m.menu, "MainMenu");
    auto& overButtons = gameOver.add<game::gameOverActiveButtons>();
    overButtons.retry = m.retry;
    overButtons.menu = &overMenu;
    overButtons.retryButton = &m.retry->object();
    overButtons.time = 2; // long enough that a thumb still pressing on at the moment of death taps nothing
    overButtons.killedByText = &killedBy;
    // The kill plays out in the clear for a moment (the strike, the shake at 0.4 s, the fall), then the panel
    // comes in, whole well before its buttons unlock.
    overButtons.clearTime = 0.9f;
    overButtons.fadeTime = 0.6f;
    graphicsUnder(gameOver, overButtons.graphics);
    gameOver.setActive(false);
}

// The fade in from black as the scene opens.
void fadeIn() {
    Object& fadeCanvas = canvas("FadeCanvas", 30);
    Object& black = panel("BlackScreen", fadeCanvas, {0, 0, 0, 1}, "");
    black.get<Image>()->raycastTarget = false; // a fade is only looked at: clicks go on to the menus below
    auto& fade = black.add<game::blackScreenFadeEnter>();
    fade.blackScreen = black.get<Image>();
    fade.blackScreenObj = &black;
}

} // namespace

Menus menus() {
    Menus m;
    // The menus' own component; made early so that it shows the pointer before the ledger hides it.
    m.menu = &object("MenuButtons").add<game::mainMenu>();
    hud(m);
    pauseMenu(m);
    gameOver(m);
    fadeIn();
    return m;
}

void pause(Menus& m, Object& holder) {
    auto& pause = holder.add<game::pauseGame>();
    pause.pauseMenu = m.pauseMenu;
    pause.button1 = m.buttonSounds[0];
    pause.button2 = m.buttonSounds[1];
    pause.button3 = m.buttonSounds[2];
    pause.button4 = m.buttonSounds[3];
    pause.openPause = m.openPause;
    pause.closePause = m.closePause;
    pause.optionsMenu = m.options;
    pause.menuFirstButton = &m.resume->object();
    m.pause = &pause;

    game::mainMenu& menu = *m.menu;
    menu.pauseGame = &pause;
    Object& menuObject = menu.object();
    menu.retryButtonAudio = &soundObject(menuObject, "RetryAudio", {.clip = "ui_click"});
    menu.optionsButton = &soundObject(menuObject, "OptionsAudio", {.clip = "ui_click"});
    menu.backButton = &soundObject(menuObject, "BackAudio", {.clip = "ui_click"});
    menu.clickSFX = "ui_click";
}

} // namespace lw::scene
