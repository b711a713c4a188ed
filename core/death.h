#pragma once
// The steps every killing creature takes: the player dies, named by its killer, and the game over panel
// comes up with its retry button selected for the gamepad.
#include "core/playerController.h"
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

// What the player calls a killer, by its object's name, as the captions name it; empty for anything else.
inline std::string_view killerName(std::string_view killer) {
    if (killer == "Ghoul") return "食尸鬼";
    if (killer == "Clownie") return "小丑娃娃";
    if (killer == "ShadowMonster") return "影子";
    if (killer == "Wendigo") return "温迪戈";
    return {};
}

// The game over panel's line on what killed the player, "被食尸鬼抓住了"; empty for an unknown killer.
inline std::string killedByLine(std::string_view killer) {
    std::string_view name = killerName(killer);
    return name.empty() ? std::string() : "被" + std::string(name) + "抓住了";
}

} // namespace lw::game
