#pragma once
// The tomato, the first crop: three quick stages of 10 s taking 5 water each and 3 coins a harvest. Its seed
// comes back at each harvest, with a chance of a second one, at most ten of them in a run.
#include "core/moneyCount.h"
#include "farming/threeStageCrop.h"

namespace lw::game {

// Its yield follows a rule of its own (raiseYield), not a rise per level.
inline constexpr CropKind tomato{&moneyCount::numSeeds1, {5, 5, 5}, {1, 1, 1}, 10,
                                 {"Plant1_1", "Plant1_2", "Plant1_3", "Plant1_4"}, 0};

class plantCrop : public threeStageCrop {
public:
    float RandNum = 0;                // the bonus-seed roll of the last harvest, 0 to 99
    Object* playerTransform = nullptr; // the player, over whom the sign of a bonus seed shows
    Object* x2sprite = nullptr;       // template of that sign

    plantCrop() : threeStageCrop(tomato, 3) {}
    void describe(Describe& d) override;

    void getDouble();
    Routine cropableTrue();

protected:
    void raiseYield() override;
    void afterHarvest() override;
    Routine emptyAgain() override { return cropableTrue(); }
};

} // namespace lw::game
