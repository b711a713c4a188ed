#pragma once
// A screamer whose timer always runs down; once it has run out, the player's next entry into its volume rolls
// at its times of day, and by day every failed roll makes the next one likelier.
#include "creatures/screamer.h"
#include "platform/object.h"

namespace lw::game {

class screamerPercentageAtEnter : public screamer {
public:
    int probAumentPerTry = 10; // added after each failed roll by day

    screamerPercentageAtEnter() : screamer(60, 20) {}

    void update() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

private:
    void scream();

    float minTimer = -1, maxTimer = 600;
};

} // namespace lw::game
