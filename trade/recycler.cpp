/*
 * Runs a machine in the world whose panel opens on a key press and closes on a key press or when
 * the player walks off. The trigger callbacks keep onRange, update reads the keys, and opening and
 * closing start timed routines that follow the panel's animation. The routines that bring the
 * highlight back read onRange after their wait, so they act on where the player is by then.
 */
#include "trade/recycler.h"

#include "core/playerController.h"
#include "core/shared.h"
#include "menus/pauseGame.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "trade/screenPointer.h"

namespace lw::game {

void recycler::update() {
    // The pause menu or the game over panel stands over the world: its keys are theirs.
    if (!onRange || playerController->isDead || playerController->pauseGame->isPaused) return;
    if (input::buttonPressed("Interact")) {
        startRoutine(cd());
        if (!open) OpenRecycler();
    }
    if (input::keyPressed(Key::F) && open) CloseRecycler();
    if ((input::keyPressed(Key::Escape) || input::buttonPressed("Run")) && open) CloseRecycler();
}

void recycler::OpenRecycler() {
    ui::clearSelection();
    startRoutine(setSelection());
    screen::showPointer(true);
    panelUI->setActive(true);
    startRoutine(openDelay());
    panel->setBool("enter", true);
    outline->setActive(false);
    openSfx->play();
    playerController->pauseDelay = true;
}

// Also reached from onTriggerExit with the panel closed, which is why the sound depends on open.
void recycler::CloseRecycler() {
    if (open) closeSfx->play();
    hidePointerAfterScreen(*playerController);
    startRoutine(setActiveFalse());
    panel->setBool("enter", false);
    playerController->startRoutine(playerController->pauseCDrun());
}

Routine recycler::openDelay() {
    co_await wait(0.2);
    open = true;
}

Routine recycler::setActiveFalse() {
    co_await wait(0.28);
    open = false;
    panelUI->setActive(false);
    if (onRange) outline->setActive(true);
}

// Tries stick, then fibre, then coin: with fibre and coin unlocked the fibre button is chosen, and
// with none unlocked nothing is selected.
Routine recycler::setSelection() {
    co_await wait(0.3);
    if (stickUnlock)
        ui::select(firstButtonStick);
    else if (fiberUnlock)
        ui::select(firstButtonFiber);
    else if (coinUnlock)
        ui::select(firstButtonCoin);
}

// The wait of 0.3 s outlasts openDelay's 0.2 s, so after a press that opened the panel open is
// already true here and the highlight stays off.
Routine recycler::cd() {
    co_await wait(0.3);
    if (onRange && !open) outline->setActive(true);
}

void recycler::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    outline->setActive(true);
    onRange = true;
}

void recycler::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    outline->setActive(false);
    onRange = false;
    CloseRecycler();
}

void recycler::describe(Describe& d) {
    d.ref("outline", outline);
    d.ref("panelUI", panelUI);
    d.ref("panel", panel);
    d.field("onRange", onRange);
    d.field("open", open);
    d.ref("openSfx", openSfx);
    d.ref("closeSfx", closeSfx);
    d.ref("firstButtonStick", firstButtonStick);
    d.ref("firstButtonFiber", firstButtonFiber);
    d.ref("firstButtonCoin", firstButtonCoin);
    d.ref("playerController", playerController);
    d.field("stickUnlock", stickUnlock);
    d.field("fiberUnlock", fiberUnlock);
    d.field("coinUnlock", coinUnlock);
    d.operation("CloseRecycler", [this] { CloseRecycler(); });
}

} // namespace lw::game
