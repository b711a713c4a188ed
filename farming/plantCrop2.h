#pragma once
// The pumpkin: seeds bought at the shop, three stages of 20 s taking 7 water each, 10 coins a harvest.
#include "core/moneyCount.h"
#include "farming/threeStageCrop.h"

namespace lw::game {

inline constexpr CropKind pumpkin{&moneyCount::numSeeds2, {7, 7, 7}, {1, 1, 1}, 20,
                                  {"Plant2_1", "Plant2_2", "Plant2_3", "Plant2_4"}, 2};

class plantCrop2 : public threeStageCrop {
public:
    plantCrop2() : threeStageCrop(pumpkin, 10) {}
};

} // namespace lw::game
