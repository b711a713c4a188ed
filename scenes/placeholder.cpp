// Stand-ins for the three scenes until their game content is placed.
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/scenes.h"

namespace lw {

void setUpMainMenu() { createObject("MainMenu"); }

void setUpGame() {
    Object& player = createObject("Player");
    player.setTag("Player");
    player.add<CharacterMover>();
    Object& start = createObject("RunStart");
    start.setPosition({0, 0, 6});
    auto& trigger = start.add<Collider>();
    trigger.isTrigger = true;
    trigger.size = {4, 2, 2};
}

void setUpFinalCinematic() { createObject("FinalCinematic"); }

} // namespace lw
