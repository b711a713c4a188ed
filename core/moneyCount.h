#pragma once
// The resource ledger of a run: coins, coins spent, the watering can, seeds, sticks, fibres and iris coins.
// Other components read and write its fields directly; each frame it shows the coins and the water.
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace lw::game {

class moneyCount : public Component {
public:
    int count = 100000;    // coins in hand; the game scene sets the starting amount
    int totalMoney = 0;    // coins spent at the shop in this run
    TextLabel* text = nullptr; // the coin label
    float water = 0;       // water in the can; filled to maxWater when the component starts
    Slider* waterBar = nullptr;
    float maxWater = 0;    // capacity of the can
    int seed1Obtained = 0; // bonus seeds of the first crop kind already granted by harvests
    Object* waterEdge = nullptr; // the icon beside the water bar, hidden once the can runs dry
    int numSeeds1 = 0, numSeeds2 = 0, numSeeds3 = 0, numSeeds4 = 0, numSeeds5 = 0;
    int numStick = 0;
    int numFiber = 0;
    int numIrisCoin = 0;

private:
    float lerpSpeed = 0; // smoothing fraction of the water bar for the next frame

public:
    bool alreadyOut = false; // the empty-can icon has gone; the well re-arms it

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    Routine edgeIconOut();
};

} // namespace lw::game
