/*
 * Runs the wardrobe as a small state machine: the trigger callbacks set atRange, update turns key
 * presses into OpenCloset or CloseCloset, and timed routines finish what those two begin. doorOpen
 * changes at once, while closetOpen and the screen object follow 0.3 s after a close. Because a
 * routine may wake after the state has moved on, the delayed ones compare openings_ with the value
 * they started from.
 */
#include "trade/closet.h"

#include "core/playerController.h"
#include "core/shared.h"
#include "menus/pauseGame.h"
#include "platform/adverts.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "trade/screenPointer.h"

namespace lw::game {

void closet::start() {
    closetAnim = object().get<Animator>();
    source = object().get<AudioSource>();
}

void closet::update() {
    // The pause menu or the game over panel stands over the world: its keys are theirs.
    if (playerController->isDead || playerController->pauseGame->isPaused) return;
    if (input::buttonPressed("Interact") && atRange && !onCD) {
        // Taken even when the door is already open, and it also blocks the Run and Escape checks
        // below in this same update.
        onCD = true;
        startRoutine(setCDfalse());
        if (!doorOpen) OpenCloset();
    }
    // Escape or F with the video offer up puts the offer away and leaves the wardrobe open.
    if (noMoney && noMoney->activeInHierarchy() && (input::keyPressed(Key::Escape) || input::keyPressed(Key::F))) {
        noMoney->setActive(false);
        ui::select(uiFirstButton);
        // Without this return the same key press would go on to the closing checks below.
        return;
    }
    if (input::buttonPressed("Run") && atRange && !onCD && doorOpen) CloseCloset();
    if (input::keyPressed(Key::F) && doorOpen && newCD) CloseCloset();
    // doorOpen is not tested, so CloseCloset can run here with the door already shut.
    if (input::keyPressed(Key::Escape) && atRange && !onCD) {
        onCD = true;
        startRoutine(setCDfalse());
        CloseCloset();
    }
}

void closet::OpenCloset() {
    ++openings_; // a closing still waiting to hide the screen leaves it up
    setFirstButtonClickable(false);
    ui::clearSelection();
    ui::select(uiFirstButton);
    closetOpen = true;
    closetUI->setActive(true);
    AdvertService::showPlacement("OpenSkin");
    source->playOneShot(open);
    doorOpen = true;
    closetAnim->setBool("isOpen", true);
    closetUIAnim->play("openShop");
    screen::showPointer(true);
    startRoutine(newcdCD());
    playerController->pauseDelay = true;
}

void closet::CloseCloset() {
    // Keeps the sound to real closings, since leaving the range calls this with the door shut too.
    if (doorOpen) source->playOneShot(close);
    doorOpen = false;
    closetAnim->setBool("isOpen", false);
    closetUIAnim->play("closeShop");
    hidePointerAfterScreen(*playerController);
    startRoutine(activeFalse());
    // Makes F wait out its 0.2 s again at the next opening.
    newCD = false;
    playerController->pauseCD();
}

void closet::setFirstButtonClickable(bool clickable) {
    if (auto* b = uiFirstButton->get<Selectable>()) b->interactable = clickable;
}

Routine closet::setCDfalse() {
    co_await wait(0.3);
    onCD = false;
}

Routine closet::newcdCD() {
    int opening = openings_;
    co_await wait(0.2);
    // Opened at 0 s and left at 0.1 s, the door is shut at 0.2 s, so newCD stays false.
    if (opening != openings_ || !doorOpen) co_return; // closed (and maybe opened again) in the meantime
    newCD = true;
    setFirstButtonClickable(true);
}

Routine closet::activeFalse() {
    int opening = openings_;
    co_await wait(0.3);
    // Closed with F at 0.5 s and reopened at 0.6 s, openings_ goes from 1 to 2, and the wake at
    // 0.8 s leaves the screen up.
    if (opening != openings_) co_return; // opened again while it was closing: it stays open
    closetOpen = false;
    closetUI->setActive(false);
}

void closet::onTriggerStay(Object& other) {
    if (!isPlayer(other)) return;
    atRange = true;
    outline->setActive(true);
}

void closet::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    // Walking away closes regardless of onCD and newCD.
    CloseCloset();
    atRange = false;
    outline->setActive(false);
}

void closet::describe(Describe& d) {
    d.ref("closetUIAnim", closetUIAnim);
    d.ref("outline", outline);
    d.ref("closetUI", closetUI);
    d.field("doorOpen", doorOpen);
    d.field("atRange", atRange);
    d.field("open", open);
    d.field("close", close);
    d.field("onCD", onCD);
    d.field("newCD", newCD);
    d.field("closetOpen", closetOpen);
    d.ref("uiFirstButton", uiFirstButton);
    d.ref("playerController", playerController);
    d.ref("noMoney", noMoney, Ref::Optional);
    d.operation("CloseCloset", [this] { CloseCloset(); });
}

} // namespace lw::game
