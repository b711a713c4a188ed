/*
 * Counts down while Backspace is held and opens the question at zero. update drives the count, and
 * both answers end in CancelDelete, which closes the panel and restores the selection.
 */
#include "menus/deleteSaveData.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace lw::game {

void deleteSaveData::start() {
    timeRemaining = 8;
    confirmPanel->setActive(false);
}

void deleteSaveData::update() {
    if (input::key(Key::Backspace)) timeRemaining -= time::deltaTime();
    if (input::keyReleased(Key::Backspace)) {
        // Release is tested first, so letting go in the very frame the count reaches zero asks
        // nothing.
        timeRemaining = 8;
    } else if (timeRemaining <= 0) {
        timeRemaining = 8;
        if (!confirmPanel->activeSelf()) {
            Object* was = ui::selected();
            // Kept as an id, not a pointer, since the object may be removed while the question is
            // open; CancelDelete looks it up again.
            selectedBefore_ = was ? was->id() : ObjectId{};
            confirmPanel->setActive(true);
            ui::clearSelection();
            ui::select(confirmFirstButton);
        }
    }
}

void deleteSaveData::ConfirmDelete() {
    settings::deleteAll();
    if (settings::save()) { // the file said so too: only then is it heard as done
        log("Stored settings erased");
        deletedSound->play();
    }
    // The panel closes even when the save failed; the missing sound is then the only sign.
    CancelDelete();
}

void deleteSaveData::CancelDelete() {
    confirmPanel->setActive(false);
    ui::clearSelection();
    Object* was = resolve(selectedBefore_);
    ui::select(was && was->activeInHierarchy() ? was : nullptr);
}

void deleteSaveData::describe(Describe& d) {
    d.field("timeRemaining", timeRemaining);
    d.ref("deletedSound", deletedSound);
    d.ref("confirmPanel", confirmPanel);
    d.ref("confirmFirstButton", confirmFirstButton);
    d.operation("ConfirmDelete", [this] { ConfirmDelete(); });
    d.operation("CancelDelete", [this] { CancelDelete(); });
}

} // namespace lw::game
