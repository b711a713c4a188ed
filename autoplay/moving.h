#pragma once
// Walking to a place: a path over the scene's navigation mesh from where the player stands, followed corner
// by corner with the movement axes, planned again now and then and when the player stops getting anywhere.
// The cabin's room is ground of its own (the creatures' mesh keeps out of its doorway), so a walk in or out of
// it goes straight through the door first.
#include "autoplay/controls.h"
#include "autoplay/scene_view.h"
#include "engine/navigation.h"

#include <vector>

namespace lw::autoplay {

class Walker {
public:
    explicit Walker(Controls& controls) : controls_(controls) {}

    // One frame of walking towards `target` from `at` (the player's position); true once within `near`
    // metres on the ground, when the walk stops.
    bool walkTo(SceneView& scene, Vec3 at, Vec3 target, float near = 0.4f);
    // One frame of walking straight at `target`, with no path; true once within `near` metres.
    bool walkStraight(SceneView& scene, Vec3 at, Vec3 target, float near = 0.3f);

    // In the cabin's room (between its walls, north of the doorway).
    static bool inCabin(Vec3 p);
    static constexpr Vec3 doorInside{0, 0, -2.4f};
    static constexpr Vec3 doorOutside{0, 0, -5.4f};

private:
    void plan(SceneView& scene, Vec3 at, Vec3 target);
    void steer(SceneView& scene, Vec3 at, Vec3 aim, Vec3 target);

    Controls& controls_;
    std::vector<Vec3> corners_;
    std::size_t next_ = 0;
    Vec3 plannedFor_{1e9f, 0, 1e9f};
    double plannedAt_ = -1e9;
    Vec3 lastPlace_{};
    double lastMoved_ = 0;
    int nudges_ = 0;
    double lastStuck_ = -1e9;
    double sidestepUntil_ = -1e9;
    int doorLeg_ = 0; // 0 none; going out: 1 to the inside of the door, 2 through it; coming in: 3, 4
};

} // namespace lw::autoplay
