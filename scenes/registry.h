#pragma once
// Registers the game's three scenes with the engine: 0 main menu, 1 game, 2 final cinematic.
namespace lw {
void defineScenes();
}
