/*
 * start locks both buttons and leaves the unlocking to activeButtons, which gives the retry button
 * the selection only after the wait, once it can be pressed.
 */
#include "menus/gameOverActiveButtons.h"

#include "platform/adverts.h"

namespace lw::game {

void gameOverActiveButtons::onEnable() { AdvertService::showDeath(); }

void gameOverActiveButtons::start() {
    retry->interactable = false;
    menu->interactable = false;
    startRoutine(activeButtons());
}

Routine gameOverActiveButtons::activeButtons() {
    co_await wait(time);
    retry->interactable = true;
    menu->interactable = true;
    ui::clearSelection();
    ui::select(retryButton);
}

void gameOverActiveButtons::describe(Describe& d) {
    d.ref("retry", retry);
    d.ref("menu", menu);
    d.ref("retryButton", retryButton);
    d.field("time", time);
}

} // namespace lw::game
