#pragma once
// The keys of the crow's and the prompts' texts of the tutorial (core/texts.h), in the order of the eleven text
// slots the control-scheme setting writes them into (slot 0 is a label that is cleared). The controls the texts
// name in braces ("{Interact}", "{move}") are written for the chosen scheme (menus/localText.h).
#include <array>
#include <string_view>

namespace lw::game {

inline constexpr std::array<std::string_view, 11> tutorialTexts{
    "", // 0: a label that is cleared
    "tutorial.getUp", // 1: get up
    "tutorial.takeSeeds", // 2: take the seeds
    "tutorial.move", // 3: the movement hint
    "tutorial.plant", // 4: planting
    "tutorial.well", // 5: the well
    "tutorial.lantern", // 6: the lantern
    "tutorial.hide", // 7: the crow's last line
    "tutorial.notePrompt", // 8: a button prompt
    "tutorial.hold", // 9: hold the button
    "tutorial.prompt", // 10: a button prompt
};

} // namespace lw::game
