#pragma once
// The hidden wipe: Backspace held for 8 s of game time asks "删除所有数据?" on a small panel; only its confirm
// button erases every stored setting (the skins bought included), in one atomic write of the emptied file.
// Cancel, Escape, F or gamepad B keeps everything.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class deleteSaveData : public Component {
public:
    float timeRemaining = 8; // seconds of Backspace still to hold; set to 8 when the component starts
    AudioSource* deletedSound = nullptr;
    Object* confirmPanel = nullptr;  // the question, hidden until the hold is over
    Object* confirmFirstButton = nullptr; // selected when the question appears: the safe answer

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // The question's buttons.
    void ConfirmDelete();
    void CancelDelete();

private:
    ObjectId selectedBefore_{}; // given back the selection when the question goes
};

} // namespace lw::game
