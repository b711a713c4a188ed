/*
 * Runs two independent routines on the game over panel: each enabling starts the fade, while the
 * button lock is set up in start. Neither waits for the other, so the buttons may unlock before
 * the fade ends. The killer's line is rewritten on each update.
 */
#include "menus/gameOverActiveButtons.h"

#include "core/death.h"
#include "platform/adverts.h"
#include "platform/time.h"

namespace lw::game {

void gameOverActiveButtons::onEnable() {
    AdvertService::showDeath();
    // Filled only while empty, before the first fade zeroes the graphics; reading again on a later
    // showing could take a half-faded alpha as the target.
    if (alphas_.empty())
        for (Graphic* g : graphics) alphas_.push_back(g->color.a);
    startRoutine(fadeIn());
}

void gameOverActiveButtons::start() {
    retry->interactable = false;
    menu->interactable = false;
    startRoutine(activeButtons());
}

// A killer names itself as it strikes, in the frame the panel comes up or a moment before.
void gameOverActiveButtons::update() { killedByText->text = killedByLine(player->killedBy); }

Routine gameOverActiveButtons::activeButtons() {
    co_await wait(time);
    retry->interactable = true;
    menu->interactable = true;
    ui::clearSelection();
    ui::select(retryButton);
}

Routine gameOverActiveButtons::fadeIn() {
    for (Graphic* g : graphics) g->color.a = 0;
    co_await wait(clearTime);
    float elapsed = 0;
    while (elapsed < fadeTime) {
        elapsed += time::deltaTime();
        // With fadeTime 2, an elapsed 0.5 gives k = 0.25, so a graphic whose own alpha is 0.8
        // stands at 0.2.
        float k = clamp01(elapsed / fadeTime);
        for (std::size_t i = 0; i < graphics.size(); ++i) graphics[i]->color.a = alphas_[i] * k;
        co_await nextFrame();
    }
    // A fadeTime of 0 skips the loop, and this line alone brings the graphics back.
    for (std::size_t i = 0; i < graphics.size(); ++i) graphics[i]->color.a = alphas_[i];
}

void gameOverActiveButtons::describe(Describe& d) {
    d.ref("retry", retry);
    d.ref("menu", menu);
    d.ref("retryButton", retryButton);
    d.field("time", time);
    d.ref("player", player);
    d.ref("killedByText", killedByText);
    d.field("clearTime", clearTime);
    d.field("fadeTime", fadeTime);
}

} // namespace lw::game
