#pragma once
// A screamer that counts down while the player stays in its volume, at its times of day; run out, a roll
// decides whether the figure shows with a scream while the camera follows it for a moment.
#include "creatures/screamer.h"
#include "platform/object.h"

namespace lw::game {

class randomTimeScreamer : public screamer {
public:
    bool insideColl = false; // the player is in its volume

    static constexpr float afterScream = 8;

    randomTimeScreamer() : screamer(10, 50) {}

    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

private:
    void scream();
};

} // namespace lw::game
