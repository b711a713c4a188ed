#pragma once
// The corn: three stages of 30 s taking 9, 8 and 8 water; the second watering wants the whole 8 in the can.
// 18 coins a harvest.
#include "core/moneyCount.h"
#include "farming/threeStageCrop.h"

namespace lw::game {

inline constexpr CropKind corn{&moneyCount::numSeeds3, {9, 8, 8}, {1, 8, 1}, 30,
                               {"Plant3_1", "Plant3_2", "Plant3_3", "Plant3_4"}, 3};

class plantCrop3 : public threeStageCrop {
public:
    plantCrop3() : threeStageCrop(corn, 18) {}
};

} // namespace lw::game
