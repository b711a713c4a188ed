/*
 * Each press of P flips a flag and hands the canvas its old value: true first, then false.
 */
#include "presentation/UIhider.h"

#include "platform/input.h"

namespace lw::game {

void UIhider::update() {
    if (!input::keyPressed(Key::P)) return;
    bool was = isVisible;
    isVisible = !isVisible;
    canvas->setEnabled(was);
}

void UIhider::describe(Describe& d) { d.ref("canvas", canvas); }

} // namespace lw::game
