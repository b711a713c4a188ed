#pragma once
// The aubergine: two long stages of 50 s taking 14 and 13 water, 32 coins a harvest.
#include "farming/cropPlot.h"

namespace lw::game {

class plantCrop4 : public cropPlot {
public:
    Object* crop1 = nullptr; // the plant's first stage
    Object* crop2 = nullptr;
    bool wetable1 = false;   // the stage is dry and waits for water
    bool wetable2 = false;
    bool getable = false;    // ripe, waiting for harvest

    void onTriggerStay(Object& other) override;
    void describe(Describe& d) override;

    Routine crop1growing();
    Routine crop2growing();

private:
    int gains = 32;            // coins paid by the next harvest
    int prevNumOfUpgrade4 = 0; // levels of the crop-yield upgrade seen at the last harvest
};

} // namespace lw::game
