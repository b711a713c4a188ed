/*
 * Shows the result of a survived run over the cinematic and leads back to the menu. start fills
 * the texts while the panel is still to come; the panel appears after 5 s and the pointer 4 s
 * later, at 9 s. MainMenu then covers the screen, and goMenu changes the scene.
 */
#include "escape/finalCinematicEvents.h"
#include "menus/volumeManager.h"

#include "platform/audio.h"
#include "platform/scenes.h"
#include "platform/screen.h"
#include "platform/settings.h"

namespace lw::game {

void finalCinematicEvents::start() {
    // The escape faded the listener down to silence, so the player's stored volume has to be put
    // back.
    audio::setListenerVolume(volumeManager::storedVolume());
    startRoutine(survivedPanelOn());
    totalMoneyText->text = settings::getString("totalMoney");
    survivedTimeText->text = settings::getString("totalTime");
    // Shown once: a second visit to the cinematic shows nothing of this run.
    settings::deleteKey("totalMoney");
    settings::deleteKey("totalTime");
}

Routine finalCinematicEvents::survivedPanelOn() {
    co_await wait(5);
    survivedPanel->setActive(true);
    startRoutine(cursorVisible());
}

Routine finalCinematicEvents::cursorVisible() {
    co_await wait(4);
    screen::showPointer(true);
}

void finalCinematicEvents::MainMenu() {
    survivedAnim->setTrigger("menuOut");
    blackScreen->setActive(true);
    startRoutine(goMenu());
}

Routine finalCinematicEvents::goMenu() {
    co_await wait(2.3);
    // The escape loads the scene one index up, so the menu lies two below this one: with the
    // cinematic at 2, the run is 1 and the menu 0. Reordering the scenes breaks this.
    scenes::load(scenes::activeIndex() - 2);
}

void finalCinematicEvents::describe(Describe& d) {
    d.ref("survivedPanel", survivedPanel);
    d.ref("blackScreen", blackScreen);
    d.ref("totalMoneyText", totalMoneyText);
    d.ref("survivedTimeText", survivedTimeText);
    d.ref("survivedAnim", survivedAnim);
    d.operation("MainMenu", [this] { MainMenu(); });
}

} // namespace lw::game
