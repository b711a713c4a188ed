/*
 * Plays crowFly at start on the object's own Animator, which must be present.
 */
#include "presentation/crowFlying.h"

namespace lw::game {

void crowFlying::start() {
    animator_ = object().get<Animator>();
    animator_->play("crowFly");
}

} // namespace lw::game
