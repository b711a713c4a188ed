#pragma once
// The one-line hint over the HUD that names the seed a crop plot grows: shown while "Plant" is held on an
// empty plot without a seed of its kind, and for a moment after.
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class plotHint : public Component {
public:
    Object* hint = nullptr;     // the hint's box, shown and hidden
    TextLabel* text = nullptr;  // its line
    float showTime = 2.5f;      // seconds of game time the hint stays after the last press

    void update() override;
    void describe(Describe& d) override;

    // Shows which seed the plot takes ("这块田种的是二号种子"), and keeps it up a moment longer.
    void show(int seedNumber);

private:
    double hideAt_ = 0;
};

} // namespace lw::game
