/*
 * Compares each flame's active state with the one kept from the frame before, and turns a change
 * from lit to unlit into a caption.
 */
#include "presentation/candleWarnings.h"

#include "presentation/dangerCaptions.h"

namespace lw::game {

void candleWarnings::start() {
    for (Object* flame : flames) lit_.push_back(flame->activeSelf());
}

void candleWarnings::update() {
    for (std::size_t i = 0; i < flames.size(); ++i) {
        bool lit = flames[i]->activeSelf();
        // A flame already out when start() ran gives no caption; one relit can be told again.
        if (lit_[i] && !lit)
            captions->show(i + 1 == flames.size() ? "caption.lastCandle" : "caption.candle", showFor);
        lit_[i] = lit;
    }
}

void candleWarnings::describe(Describe& d) {
    d.ref("flames", flames);
    d.ref("captions", captions);
    d.field("showFor", showFor);
}

} // namespace lw::game
