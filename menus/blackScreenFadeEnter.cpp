#include "menus/blackScreenFadeEnter.h"

#include "menus/fadeAlpha.h"

namespace lw::game {

void blackScreenFadeEnter::start() {
    blackScreenObj->setActive(true);
    blackScreen->color.a = 1;
    startRoutine(fade());
}

Routine blackScreenFadeEnter::fade() {
    co_await wait(0.1);
    // The fade goes on by itself; the black object is hidden once it is clear and goes 5 s after it began.
    startRoutine(fadeAlpha(*blackScreen, 0, 2));
    blackScreenObj->remove(5);
    co_await wait(2);
    blackScreen->color.a = 0;
    blackScreenObj->setActive(false);
}

void blackScreenFadeEnter::describe(Describe& d) {
    d.ref("blackScreen", blackScreen);
    d.ref("blackScreenObj", blackScreenObj);
}

} // namespace lw::game
