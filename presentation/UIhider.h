#pragma once
// P hides or shows a UI canvas (for a clean look at the world). The first press leaves it as it was; from then
// on each press hides or shows it in turn.
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class UIhider : public Component {
public:
    Canvas* canvas = nullptr;

    void update() override;
    void describe(Describe& d) override;

private:
    bool isVisible = true;
};

} // namespace lw::game
