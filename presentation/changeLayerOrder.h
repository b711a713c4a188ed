#pragma once
// A creature's sprites against the player's: the scene gives the orders for the player behind the creature;
// while the player is in front (nearer the bottom of the screen) every sprite of the creature sinks by
// layerOrderChange, so the player is drawn over it. Delayed, the switch comes 0.34 s after the crossing.
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <vector>

namespace lw::game {

class changeLayerOrder : public Component {
public:
    Object* player = nullptr;
    Object* enemy = nullptr;   // the creature; every sprite renderer under it changes
    int layerOrderChange = 20; // how far its sprites sink while the player is in front
    bool delayed = false;      // each change 0.34 s of game time after the crossing

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    Routine delayedAbove();  // lowers every sprite 0.34 s later
    Routine delayedBellow(); // raises every sprite 0.34 s later

private:
    std::vector<SpriteRenderer*> spriteRenderers;
    bool isPlayerBelowEnemy = false;

    void shift(int by);
};

} // namespace lw::game
