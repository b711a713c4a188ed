#include "farming/plotHint.h"

#include "menus/localText.h"
#include "platform/time.h"

#include <string>

namespace lw::game {

void plotHint::show(int seedNumber) {
    // "plot.hint.2": "这块田种的是二号种子"; a plot with no seed of its own says only that it takes a seed.
    bool known = seedNumber >= 1 && seedNumber <= 5;
    showText(*text, known ? "plot.hint." + std::to_string(seedNumber) : std::string("plot.hint"));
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
