#include "menus/mainMenu.h"

#include "menus/fadeAlpha.h"
#include "menus/pauseGame.h"
#include "platform/adverts.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/screen.h"

namespace lw::game {

void mainMenu::start() {
    screen::showPointer(true);
    if (menuEnters) mainMenuPanel->setBool("enters", true);
    if (blackScreen) blackScreen->color.a = 0;
    // The menu scene opens on its first button, so a keyboard or a gamepad alone can start a game.
    if (!pauseGame) ui::select(menuFirstButton);
}

void mainMenu::update() {
    // The flag is cleared here and raised again by lowearVolume while there is volume left, so the
    // two take turns, one step about every 0.2 s.
    if (soundFadeOut) {
        startRoutine(lowearVolume());
        startRoutine(nextScene());
        soundFadeOut = false;
    }
}

// The main menu's copy has no pause, the pause's and the game over panel's have no menu panel: an operation
// that needs what its copy has not does nothing, and says so in the log.
bool mainMenu::has(const void* ref, std::string_view operation, std::string_view refName) const {
    if (!ref) log("mainMenu on " + object().name() + ": " + std::string(operation) + " does nothing without " +
                  std::string(refName));
    return ref;
}

void mainMenu::PlayGame() {
    if (!has(mainMenuPanel, "PlayGame", "mainMenuPanel")) return;
    AdvertService::showStartGame();
    if (playGame) playGame->playOneShot(playSFX, 0.7f);
    mainMenuPanel->play("mainMenuEnterGame");
    soundFadeOut = true;
    if (blackScreenObj) blackScreenObj->setActive(true);
    if (blackScreen) startRoutine(fadeAlpha(*blackScreen, 1, 2));
}

// The last run, which the system ended, goes on where it was: the engine plays it again, and it waits paused.
void mainMenu::ContinueGame() {
    if (!scenes::canContinue()) return;
    if (playGame) playGame->playOneShot(clickSFX, 0.7f);
    scenes::continueLastRun();
}

void mainMenu::OptionsMenu() {
    optionsPanel->setBool("openMenu", true);
    optionsButton->playOneShot(clickSFX, 0.7f);
    ui::clearSelection();
    ui::select(optionsFirstButton);
}

void mainMenu::OptionsBack() {
    backButton->playOneShot(clickSFX, 0.7f);
    optionsPanel->setBool("openMenu", false);
    ui::clearSelection();
    ui::select(menuFirstButton);
}

void mainMenu::QuitGame() { application::quit(); }

void mainMenu::StatBtn() {
    AdvertService::showNative();
    startRoutine(showNothingYet());
}

void mainMenu::SettingBtn() {
    AdvertService::showPlacement("Setting");
    startRoutine(showNothingYet());
}

// The corner buttons have nothing behind them yet: they say so for a moment instead of doing nothing.
Routine mainMenu::showNothingYet() {
    if (!nothingYetNote) co_return;
    int shown = ++nothingYetShown_;
    nothingYetNote->setActive(true);
    co_await wait(2);
    if (shown == nothingYetShown_) nothingYetNote->setActive(false);
}

void mainMenu::Resume() {
    if (!has(pauseGame, "Resume", "pauseGame")) return;
    pauseGame->isPaused = false;
    pauseGame->gameResume();
}

void mainMenu::MainMenu() {
    if (!has(pauseGame, "MainMenu", "pauseGame")) return;
    AdvertService::showPlacement("MainMenu");
    pauseGame->gameResume();
    scenes::load(scenes::activeIndex() - 1);
}

void mainMenu::RetryGame() {
    AdvertService::showPlacement("Retry");
    retryButtonAudio->playOneShot(clickSFX, 0.6f);
    // Loading the active scene by its own name starts it over.
    scenes::load(scenes::activeName());
}

Routine mainMenu::lowearVolume() {
    co_await wait(0.2);
    // From a volume of 1 the first step gives 0.8. The flag is raised only after the wait, so the
    // clearing in update cannot wipe it.
    audio::setListenerVolume(audio::listenerVolume() - 0.2f);
    if (audio::listenerVolume() > 0) soundFadeOut = true;
}

Routine mainMenu::nextScene() {
    co_await wait(2);
    scenes::load(scenes::activeIndex() + 1);
}

void mainMenu::describe(Describe& d) {
    // The pause and the game over panel share this component without the main menu's panel and fade.
    d.ref("mainMenuPanel", mainMenuPanel, Ref::Optional);
    d.ref("optionsPanel", optionsPanel);
    d.ref("pauseGame", pauseGame, Ref::Optional);
    d.ref("blackScreen", blackScreen, Ref::Optional);
    d.ref("blackScreenObj", blackScreenObj, Ref::Optional);
    d.field("soundFadeOut", soundFadeOut);
    d.field("menuEnters", menuEnters);
    d.ref("optionsFirstButton", optionsFirstButton);
    d.ref("menuFirstButton", menuFirstButton);
    d.ref("retryButtonAudio", retryButtonAudio);
    d.ref("playGame", playGame, Ref::Optional);
    d.ref("optionsButton", optionsButton);
    d.ref("backButton", backButton);
    d.field("clickSFX", clickSFX);
    d.field("playSFX", playSFX);
    d.ref("nothingYetNote", nothingYetNote, Ref::Optional);
    d.operation("ContinueGame", [this] { ContinueGame(); });
    d.operation("PlayGame", [this] { PlayGame(); });
    d.operation("OptionsMenu", [this] { OptionsMenu(); });
    d.operation("OptionsBack", [this] { OptionsBack(); });
    d.operation("QuitGame", [this] { QuitGame(); });
    d.operation("StatBtn", [this] { StatBtn(); });
    d.operation("SettingBtn", [this] { SettingBtn(); });
    d.operation("Resume", [this] { Resume(); });
    d.operation("MainMenu", [this] { MainMenu(); });
    d.operation("RetryGame", [this] { RetryGame(); });
}

} // namespace lw::game
