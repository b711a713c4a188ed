#pragma once
// Scenes, addressed by build index (0 main menu, 1 game, 2 final cinematic) or by name. A load takes place at
// the end of the frame: the previous scene goes with all its objects and routines. How the scenes are made
// known to the game is in platform/sceneDefinitions.h.
#include <string>
#include <string_view>

namespace lw::scenes {

void load(int buildIndex);
void load(std::string_view name);
int activeIndex();
std::string activeName();
int count();

// A run the system ended (the game sent to the background on a phone): whether there is one of this build of
// the game to continue, and going on with it, at the end of the frame, paused with its pause menu up.
bool canContinue();
void continueLastRun();

} // namespace lw::scenes
