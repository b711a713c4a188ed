/*
 * Keeps the texts in one constant table and returns a reference to it whatever number is passed;
 * nothing is copied, and the reference stays valid for the program's whole run.
 */
#include "story/tutorialTexts.h"

namespace lw::game {

namespace {

constexpr std::array<std::string_view, tutorialTextCount> texts{
    "",
    "起床 <sprite=4>",
    "带上这些种子,<br>捡起<sprite=4><br>我在外面等你",
    "你不知道怎么走路吗?<br>使用左下角摇杆.",
    "在这里!<br>你可以在<br>上面的区域, 通过按压 <sprite=4><br>然后，给它们浇水 <sprite=4>",
    "如果你需要补充水, 下面有一口井.<br>按住交互以补充水.",
    "哦，你也可以用你的灯笼，但要小心使用.",
    "那是什么噪音?<br>我得走了，你应该走... 隐藏.<br>试着用跑",
    "<sprite=4>",
    "按住 <sprite=4>",
    "<sprite=4>",
};

} // namespace

const std::array<std::string_view, tutorialTextCount>& tutorialTexts(int) { return texts; }

} // namespace lw::game
