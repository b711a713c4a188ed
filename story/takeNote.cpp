/*
 * Takes a note from being in reach to being on screen to being put away. The trigger callbacks set
 * insideTrigger, and update() turns a press into picking up or into putAway(). fToExit() lets
 * putAway() work only after 2.6 seconds.
 */
#include "story/takeNote.h"

#include "core/shared.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace lw::game {

void takeNote::update() {
    bool pressed = input::buttonPressed("Interact");
    if (insideTrigger && pressed) {
        colliderOf(object(), Shape::Box)->setEnabled(false);
        // Cleared by hand so that the outline goes off below in this same frame and the next press
        // takes the other branch.
        insideTrigger = false;
        source->playOneShot(take);
        note->setActive(false);
        noteUI->setActive(true);
        startRoutine(fToExit());
    } else if (pressed) {
        putAway();
    }
    outline->setActive(insideTrigger);
}

void takeNote::onTriggerEnter(Object& other) {
    if (isPlayer(other)) insideTrigger = true;
}

void takeNote::onTriggerExit(Object& other) {
    if (isPlayer(other)) insideTrigger = false;
}

void takeNote::putAway() {
    // Each press away from the note lands here as well, so presses before the prompt and during
    // the delayed removal must change nothing.
    if (!waitingToPress || taken) return;
    taken = true;
    source->playOneShot(hide);
    fButton->setActive(false);
    noteAnim->play("noteUIExit");
    object().remove(3);
}

Routine takeNote::fToExit() {
    co_await wait(2.6);
    fButton->setActive(true);
    waitingToPress = true;
}

void takeNote::describe(Describe& d) {
    d.ref("note", note);
    d.ref("outline", outline);
    d.ref("noteUI", noteUI);
    d.ref("fButton", fButton);
    d.ref("noteAnim", noteAnim);
    d.ref("source", source);
    d.field("take", take);
    d.field("hide", hide);
    d.operation("putAway", [this] { putAway(); });
}

} // namespace lw::game
