#include "farming/plotHint.h"

#include "platform/time.h"

#include <array>
#include <string>

namespace lw::game {

namespace {

// A seed as the shop's articles name it: "二号种子" for 2.
std::string seedName(int seedNumber) {
    static constexpr std::array<const char*, 5> numerals{"一", "二", "三", "四", "五"};
    if (seedNumber < 1 || seedNumber > int(numerals.size())) return "种子";
    return std::string(numerals[std::size_t(seedNumber - 1)]) + "号种子";
}

} // namespace

void plotHint::show(int seedNumber) {
    text->text = "这块田种的是" + seedName(seedNumber);
    hint->setActive(true);
    hideAt_ = time::sinceSceneLoad() + showTime;
}

void plotHint::update() {
    if (hint->activeSelf() && time::sinceSceneLoad() >= hideAt_) hint->setActive(false);
}

void plotHint::describe(Describe& d) {
    d.ref("hint", hint);
    d.ref("text", text);
    d.field("showTime", showTime);
}

} // namespace lw::game
