// The fish fright: the volume over the room inside the cabin, its music, and the pale fish-headed thing that
// thrashes by the back wall while flag "active" is set and is not there otherwise.
#include "fishing/fishScreamer.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

using namespace game;

namespace {

// Unseen (alpha 0) until flag "active"; then it thrashes, slower as the fright slows its animator.
AnimatorController thrashing() {
    AnimatorState hidden = pose("fishHidden");
    hidden.clip.alpha.push_back({0, 0});
    AnimatorState active = flipbook("fishActive",
                                    {"fishscreamer_fish_0", "fishscreamer_fish_1", "fishscreamer_fish_2",
                                     "fishscreamer_fish_1"},
                                    10);
    active.clip.alpha.push_back({0, 1});
    return flagPoses("active", std::move(hidden), std::move(active));
}

} // namespace

FishScreamer fishScreamer() {
    FishScreamer f;
    Object& volume = object("FishScreamer", map::fishScreamer);
    boxVolume(volume, map::fishScreamerSize);
    f.screamer = &volume.add<game::fishScreamer>();
    game::fishScreamer& s = *f.screamer;

    f.creature = &object("FishCreature", map::fishCreature);
    sprite(*f.creature, "fishscreamer_fish_0", 0.2f, 3); // the size of the other creatures
    s.fishAnim = &f.creature->add<Animator>();
    s.fishAnim->setController(thrashing());
    s.newFollowObj = f.creature;

    s.music = &sound(volume, {.clip = "fish_screamer_music", .volume = 0.8f});
    s.music->caption = "caption.cabinMusic";
    s.remainingTime = 60;    // a minute in the cabin after the last of the three fish
    s.timeToRecoverCam = 4;
    return f;
}

} // namespace lw::scene
