/*
 * Restarts nothing by itself: each call of the published sawerSound plays both effects together.
 */
#include "presentation/sawSound.h"

namespace lw::game {

void sawSound::sawerSound() {
    source->play();
    parts->play();
}

void sawSound::describe(Describe& d) {
    d.ref("source", source);
    d.ref("parts", parts);
    d.operation("sawerSound", [this] { sawerSound(); });
}

} // namespace lw::game
