#pragma once
// A note lying in the cabin: "Interact" beside it picks it up and shows it on screen; after a moment a prompt
// shows, and "Interact" again puts it away for good.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class takeNote : public Component {
public:
    Object* note = nullptr;     // the note in the world, hidden once picked up
    Object* outline = nullptr;  // its highlight, shown while the player is in reach
    Object* noteUI = nullptr;   // the note on screen
    Object* fButton = nullptr;  // the prompt to put it away
    Animator* noteAnim = nullptr; // of noteUI: its entrance when shown, "noteUIExit" when put away
    AudioSource* source = nullptr;
    std::string take = "note_take"; // the paper unfolded
    std::string hide = "note_hide"; // the paper folded away

    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    // Puts the note away once its prompt is up, as "Interact" does then; the prompt's button calls it.
    void putAway();

    Routine fToExit();

private:
    bool insideTrigger = false;  // the player is in reach of the note
    bool waitingToPress = false; // the prompt to put it away is up
    bool taken = false;          // it has been put away
};

} // namespace lw::game
