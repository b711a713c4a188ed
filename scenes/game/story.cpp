// The story's stand-in: the crow's tutorial, switched on by the run start.
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "story/tutorialEvent.h"

namespace lw::scene {

Story story() {
    Object& tutorial = object("TutorialEvent", map::crow);
    tutorial.add<game::tutorialEvent>().setEnabled(false);
    return {.tutorial = &tutorial};
}

} // namespace lw::scene
