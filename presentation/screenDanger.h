#pragma once
// A player reading the shop's, the recycler's or the wardrobe's screen does not see the wood behind it. When
// a hunting creature comes within reach while one of them is up, the screen's edges pulse red and the danger
// captions name the creature, while it stays in reach; the screen itself still closes with one press of Run,
// F or Escape, as ever.
#include "platform/object.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace lw::game {

class clown2;
class dangerCaptions;
class enemyController;
class playerController;
class shadowMonsterController;
class wendigoController;

class screenDanger : public Component {
public:
    playerController* player = nullptr;
    std::vector<Object*> screens; // the screens that take input; one of them shown is an open screen
    enemyController* ghoul = nullptr;
    clown2* clownie = nullptr; // hunts once it has turned killer
    shadowMonsterController* shadow = nullptr;
    wendigoController* wendigo = nullptr; // hunts in its wendigo form
    dangerCaptions* captions = nullptr;
    Object* edge = nullptr;            // the red edges over the screens, shown while warning
    std::vector<Image*> edgeImages;    // their images, whose alpha pulses
    float reach = 12;                  // metres from the player at which a hunter is warned of
    float pulsesPerSecond = 1.6f;
    float minAlpha = 0.25f, maxAlpha = 0.8f;
    bool warning = false;              // the edges pulse now
    std::string hunter;                // the creature warned of, by its object's name; empty while none

    void update() override;
    void describe(Describe& d) override;

private:
    float phase_ = 0; // seconds into the pulse
};

} // namespace lw::game
