#pragma once
// The cabbage, a fruiting plant: four stages of 21 s taking 8 water each, then three harvests of 30 coins,
// the fruit growing again twice in between (6 water and 8 s each).
#include "farming/cropPlot.h"

namespace lw::game {

class plantCrop5 : public cropPlot {
public:
    Object* crop1 = nullptr; // the plant's first stage
    Object* crop2 = nullptr;
    Object* crop3 = nullptr;
    Object* crop4 = nullptr;
    Object* fruit = nullptr; // the fruit on the ripe plant
    bool wetable1 = false;   // a growing stage is dry and waits for water
    bool wetable2 = false;
    bool wetable3 = false;
    bool wetable4 = false;
    bool wetable5 = false;   // the second fruit waits for water
    bool wetable6 = false;   // the third fruit waits for water
    bool getable1 = false;   // the first, second and third harvest waits
    bool getable2 = false;
    bool getable3 = false;

    void onTriggerStay(Object& other) override;
    void describe(Describe& d) override;

    Routine crop1growing();
    Routine crop2growing();
    Routine crop3growing();
    Routine crop4growing();
    Routine letWateringTime1();
    Routine letWateringTime2();
    Routine fruitGrowing2();
    Routine fruitGrowing3();

private:
    // A harvest that leaves the plant standing; its fruit grows again once it is watered.
    void pickFruit(bool& ripe, int& gains, int& seen, Routine letWatering);

    int gains1 = 30, gains2 = 30, gains3 = 30; // coins paid by each of the three harvests
    int prev1NumOfUpgrade4 = 0, prev2NumOfUpgrade4 = 0, prev3NumOfUpgrade4 = 0; // levels seen by each harvest
};

} // namespace lw::game
