#pragma once
// The crow's and the prompts' texts of the tutorial, in the order of the eleven text slots the control-scheme
// setting writes them into (slot 0 is a label that is cleared). "<br>" breaks the line; the controls named in
// braces ("{Interact}", "{move}") are written for the chosen scheme (menus/schemeText.h).
#include <array>
#include <string_view>

namespace lw::game {

inline constexpr std::array<std::string_view, 11> tutorialTexts{
    "", // 0: a label that is cleared
    "起床 {Interact}", // 1: get up
    "带上这些种子,<br>捡起{Interact}<br>我在外面等你", // 2: take the seeds
    "你不知道怎么走路吗?<br>{move}.", // 3: the movement hint
    "在这里!<br>你可以在<br>上面的区域, 通过按压 {Plant}<br>然后，给它们浇水 {Water}", // 4: planting
    "如果你需要补充水, 西边有一口井.<br>按住{Interact}以补充水.", // 5: the well
    "哦，你也可以用你的灯笼{Lantern}，但要小心使用.", // 6: the lantern
    "那是什么噪音?<br>我得走了，你应该走... 隐藏.<br>试着用跑{Run}", // 7: the crow's last line
    "{Interact}", // 8: a button prompt
    "按住 {Interact}", // 9: hold the button
    "{Interact}", // 10: a button prompt
};

} // namespace lw::game
