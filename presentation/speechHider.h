#pragma once
// The crow's speech box gives way: while a screen or a panel is up (the shop, the recycler, the wardrobe, the
// note, the pause menu, the game over panel) its canvas is hidden, and shows again as it closes. Once the
// player is dead or aboard the boat the crow has nothing more to say: its boxes are put away for good, and
// its voice, which goes with the portrait, with them. It lives off the speech canvas, which it hides.
#include "platform/object.h"
#include "platform/ui.h"

#include <vector>

namespace lw::game {

class playerController;

class speechHider : public Component {
public:
    Canvas* speech = nullptr;          // the crow's portrait and speech box
    std::vector<Object*> covers;       // the screens and panels it gives way to, each while it is shown
    playerController* player = nullptr;
    bool hidden = false;               // the speech canvas is hidden now
    bool silenced = false;             // the run is over for the crow

    void update() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
