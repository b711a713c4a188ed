#pragma once
// The steps every killing creature takes: the player dies, named by its killer, and the game over panel
// comes up with its retry button selected for the gamepad.
#include "core/playerController.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

// Marks the player dead by this killer; a player who is already dead keeps the first killer's name.
inline void killPlayer(playerController& player, const Object& killer) {
    if (!player.isDead) player.killedBy = killer.name();
    player.isDead = true;
}

// Shows the game over panel and hands the UI selection to its retry button.
inline void showGameOver(Object& gameOverPanel, Object& retryFirstButton) {
    gameOverPanel.setActive(true);
    ui::clearSelection();
    ui::select(&retryFirstButton);
}

} // namespace lw::game
