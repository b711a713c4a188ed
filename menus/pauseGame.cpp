#include "menus/pauseGame.h"

#include "core/playerController.h"
#include "core/shared.h"
#include "platform/adverts.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "trade/closet.h"
#include "trade/recycler.h"
#include "trade/shopManager.h"

#include <utility>

namespace lw::game {

// Pausing also pauses the listener, which would otherwise hold the menu's own sounds. All six
// sources must be set, as none is checked for null.
void pauseGame::start() {
    for (AudioSource* s : {button1, button2, button3, button4, openPause, closePause}) s->ignoreListenerPause = true;
}

void pauseGame::update() {
    bool refused = shopIsOpen || closet->closetOpen || recycler->open || playerController->isDead;
    if (input::buttonReleased("Start") && !refused) {
        if (isPaused)
            gameResume();
        else
            gamePause();
    }
    // Escape in play pauses as "Start" does, when it is let go: its press is the one that closes a screen or
    // the pause menu itself, so only a press that found nothing open pauses.
    if (input::keyPressed(Key::Escape)) {
        Object* selected = ui::selected();
        escapePauses_ = !isPaused && !refused && !(selected && selected->activeInHierarchy());
    }
    if (input::keyReleased(Key::Escape) && std::exchange(escapePauses_, false) && !isPaused && !refused) gamePause();
    if (shopManager->isOpen) {
        shopIsOpen = true;
    } else if (firstAtThisInstant(lastShopCDStart_)) { // a wait for every frame the shop is shut
        startRoutine(shopIsOpenCD());
    }
}

void pauseGame::gamePause() {
    playerController->pauseDelay = true;
    screen::showPointer(true);
    openPause->play();
    time::setTimeScale(0);
    audio::setListenerPause(true);
    isPaused = true;
    pauseMenu->setActive(true);
    AdvertService::showPause();
    ui::clearSelection();
    ui::select(menuFirstButton);
}

void pauseGame::gameResume() {
    playerController->pauseCD();
    screen::showPointer(false);
    closePause->play();
    time::setTimeScale(1);
    audio::setListenerPause(false);
    // "Start" can resume with the options still open; this keeps them from showing at the next
    // pause.
    optionsMenu->play("OptionsWaiting");
    isPaused = false;
    pauseMenu->setActive(false);
}

Routine pauseGame::shopIsOpenCD() {
    co_await wait(0.3);
    // Waits started while the shop was still shut (during its opening) must not let the pause in once it
    // counts as open.
    if (!shopManager->isOpen) shopIsOpen = false;
}

void pauseGame::describe(Describe& d) {
    d.field("isPaused", isPaused);
    d.field("shopIsOpen", shopIsOpen);
    d.ref("pauseMenu", pauseMenu);
    d.ref("button1", button1);
    d.ref("button2", button2);
    d.ref("button3", button3);
    d.ref("button4", button4);
    d.ref("openPause", openPause);
    d.ref("closePause", closePause);
    d.ref("optionsMenu", optionsMenu);
    d.ref("shopManager", shopManager);
    d.ref("closet", closet);
    d.ref("recycler", recycler);
    d.ref("playerController", playerController);
    d.ref("menuFirstButton", menuFirstButton);
    d.operation("gamePause", [this] { gamePause(); });
    d.operation("gameResume", [this] { gameResume(); });
}

} // namespace lw::game
