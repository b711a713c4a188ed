#pragma once
// How a screen of the world (the recycler, the shop, the wardrobe) leaves the pointer as it closes.
#include "core/playerController.h"
#include "menus/pauseGame.h"
#include "platform/screen.h"

namespace lw::game {

// Hides the pointer again, unless a panel over the world still needs it: the game over panel once the
// player is dead, or the pause menu.
inline void hidePointerAfterScreen(const playerController& player) {
    if (!player.isDead && !player.pauseGame->isPaused) screen::showPointer(false);
}

} // namespace lw::game
