#pragma once
// Scene set-up of the look and sound that every scene shares: the menu buttons' hover sound, and the drifting
// water and backgrounds of the main menu and the final cinematic (scenes/presentation.cpp). The components
// are in presentation/; the game scene's own set-up of them is in scenes/game/presentation.cpp.
#include "platform/object.h"

namespace lw::scene {

// Every button under root plays "ui_hover" as the pointer comes over it; heard through the pause when
// throughPause is set (the pause menu's).
void hoverSounds(Object& root, bool throughPause = false);
// The main menu's lake drifts, its fireflies' glow shivers and its buttons tick.
void mainMenuPresentation();
// The final cinematic's far hills drift by behind the boat and its water flows; its button ticks too.
void cinematicPresentation();

} // namespace lw::scene
