#pragma once
// The steps every killing creature takes: the player dies, named by its killer, and the game over panel
// comes up with its retry button selected for the gamepad.
#include "core/playerController.h"
#include "core/texts.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <string>
#include <string_view>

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

// Whether an object, by its name, is one of the creatures that kill: "Ghoul", "Clownie", "ShadowMonster",
// "Wendigo". Each has its warning "danger." + name and its line "gameOver.killedBy." + name in the texts.
inline bool isKiller(std::string_view killer) {
    return killer == "Ghoul" || killer == "Clownie" || killer == "ShadowMonster" || killer == "Wendigo";
}

// The game over panel's line on what killed the player ("被食尸鬼抓住了") in the stored language; empty for
// anything that is not a killer.
inline std::string killedByLine(std::string_view killer) {
    return isKiller(killer) ? texts::text("gameOver.killedBy." + std::string(killer)) : std::string();
}

} // namespace lw::game
