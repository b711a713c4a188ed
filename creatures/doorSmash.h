#pragma once
// A door a creature smashes as it passes: the sound plays when an "Enemy" enters its volume, at most once in
// two minutes.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class doorSmash : public Component {
private:
    AudioSource* source = nullptr; // its own sound

public:
    bool alreadyPlayed = false;

    static constexpr double cooldownSeconds = 120;

    void start() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

    Routine cooldown();
};

} // namespace lw::game
