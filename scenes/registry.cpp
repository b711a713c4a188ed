/*
 * Ties each scene's number and name to the set-up function that creates its objects.
 */
#include "scenes/registry.h"

#include "platform/sceneDefinitions.h"
#include "scenes/scenes.h"

namespace lw {

void defineScenes() {
    scenes::define(0, "MainMenu", setUpMainMenu);
    scenes::define(1, "Game", setUpGame);
    scenes::define(2, "FinalCinematic", setUpFinalCinematic);
}

} // namespace lw
