#pragma once
// The lantern's oil: burnt while the lantern is raised, shown on the oil bar, refilled by the shop.
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class lantern;

class oilBar : public Component {
public:
    float oilAmount = 100;     // oil left; 100 is a full bar's worth
    float maxOil = 100;        // the amount that fills the bar
    float wastePerSecond = 0;  // burnt per second of game time while the lantern is raised
    Slider* oilSlider = nullptr;
    float lerpSpeed = 0;       // smoothing fraction of the bar for the next frame
    Object* player = nullptr;  // holds the lantern
    bool empty = false;        // no oil left
    Object* oilEdge = nullptr; // the icon beside the bar, hidden when the oil runs out

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // Adds 50 (a purchase at the shop); an overfull bar is cut back to 100 in the next frame.
    void oilBarRefill();

private:
    game::lantern* lantern_ = nullptr; // the player's, found when the component starts
};

} // namespace lw::game
