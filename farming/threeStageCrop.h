#pragma once
// A crop of three growing stages, harvested once: the family's plain life, which plantCrop, plantCrop2 and
// plantCrop3 live with their own numbers.
#include "farming/cropPlot.h"

#include <array>

namespace lw::game {

// The numbers that set one kind apart.
struct CropKind {
    int moneyCount::*seeds;        // the ledger's seed counter of this kind
    std::array<float, 3> need;     // water taken at each watering
    std::array<float, 3> least;    // water the can must hold for each watering
    double growth;                 // seconds of game time each stage grows
    std::array<const char*, 4> states; // the plant's state at planting, then after each growth
    int perLevel;                  // yield rise for each level of the crop-yield upgrade
};

class threeStageCrop : public cropPlot {
public:
    Object* crop1 = nullptr; // the plant's first stage
    Object* crop2 = nullptr;
    Object* crop3 = nullptr;
    bool wetable1 = false; // the stage is dry and waits for water
    bool wetable2 = false;
    bool wetable3 = false;
    bool getable = false;  // ripe, waiting for harvest

    void onTriggerStay(Object& other) override;
    void describe(Describe& d) override;

    Routine crop1growing();
    Routine crop2growing();
    Routine crop3growing();

protected:
    threeStageCrop(const CropKind& kind, int gains) : kind_(&kind), gains(gains) {}
    // The yield's rise at a harvest; kind 1 has its own rule.
    virtual void raiseYield() { raiseGains(gains, prevNumOfUpgrade4, kind_->perLevel); }
    // What a harvest gives beyond the coins (kind 1's seeds), before the plot empties.
    virtual void afterHarvest() {}
    virtual Routine emptyAgain() { return cropableTrue(); }

    const CropKind* kind_;     // this kind's numbers
    int gains;                 // coins paid by the next harvest
    int prevNumOfUpgrade4 = 0; // levels of the crop-yield upgrade seen at the last harvest
};

} // namespace lw::game
