#pragma once
// The rules for staying alive, read off the creatures each frame: into the cabin while the ghoul hunts, out
// of it when the candles are gone and the shadow rises, well away from a wendigo on the run and from a
// clownie turned killer.
#include "autoplay/scene_view.h"
#include "platform/math.h"

namespace lw::autoplay {

struct Advice {
    enum class Do { CarryOn, Hide, GetOut, KeepAway } what = Do::CarryOn;
    Vec3 from{}; // KeepAway: the creature to keep away from
    bool dash = false; // KeepAway: at a run
};

class Survival {
public:
    static constexpr Vec3 hidingPlace{-2.5f, 0, 0.8f}; // inside the cabin, west of the door, far from the bed
    static constexpr Vec3 outside{0, 0, -6};            // a few steps out of the door
    static constexpr float keepAwayDistance = 22;     // metres from a creature on the run
    static constexpr float deerSightKept = 13;        // metres from the deer: its sight reaches 9 by day

    Advice advise(SceneView& scene, Vec3 player);
    // The player is inside the cabin's room.
    static bool inside(SceneView& scene);

private:
    // The ghoul is on its way (the warning's sound plays) from this much game time on: the visit is decided
    // some seconds before it comes out of the wood, half a minute later when a clown is on the map.
    bool heardGhoul(SceneView& scene, Vec3 player);

    bool wasAttacking_ = false;
    double ghoulDue_ = 1e18;
};

} // namespace lw::autoplay
