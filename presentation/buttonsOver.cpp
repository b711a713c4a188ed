#include "presentation/buttonsOver.h"

namespace lw::game {

void buttonsOver::start() { source_ = object().get<AudioSource>(); }

void buttonsOver::SoundHover() {
    if (source_) source_->playOneShot(mouseOverSFX, 0.7f); // a hover before the first frame passes silently
}

void buttonsOver::describe(Describe& d) {
    d.field("mouseOverSFX", mouseOverSFX);
    d.field("clickSFX", clickSFX);
    d.operation("SoundHover", [this] { SoundHover(); });
}

} // namespace lw::game
