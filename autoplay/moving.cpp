#include "autoplay/moving.h"

#include <algorithm>
#include <cmath>

namespace lw::autoplay {

namespace {
constexpr double replanEvery = 1.0;   // seconds of game time
constexpr float cornerReached = 0.3f; // metres: on to the next corner
constexpr double stuckAfter = 0.6;    // seconds without moving a hand's width

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float groundDistance(Vec3 a, Vec3 b) { return flat(a - b).length(); }
} // namespace

// The doorway counts as the room: the creatures' mesh is cut out of it too.
bool Walker::inCabin(Vec3 p) {
    bool room = std::abs(p.x) < 4.7f && p.z > -3.75f && p.z < 3.7f;
    bool doorway = std::abs(p.x) < 1.4f && p.z > -5.f && p.z <= -3.75f;
    return room || doorway;
}

void Walker::plan(SceneView& scene, Vec3 at, Vec3 target) {
    auto& nav = scene.world().facility<engine::Navigation>();
    corners_ = nav.ready() ? nav.findPath(at, target).corners : std::vector<Vec3>{};
    if (corners_.empty()) corners_ = {target}; // no mesh yet: straight at it
    next_ = 0;
    plannedFor_ = target;
    plannedAt_ = scene.world().gameTime();
}

void Walker::steer(SceneView& scene, Vec3 at, Vec3 aim, Vec3 target) {
    double now = scene.world().gameTime();
    // Not getting anywhere (a machine, a creature or a door in the way that the mesh does not know): a
    // sidestep, longer and to the other side each time it happens again soon after, then a new plan.
    if (groundDistance(at, lastPlace_) > 0.15f) {
        lastPlace_ = at;
        lastMoved_ = now;
        if (now - lastStuck_ > 4) nudges_ = 0;
    } else if (now - lastMoved_ > stuckAfter && now >= sidestepUntil_) {
        ++nudges_;
        lastMoved_ = now;
        lastStuck_ = now;
        sidestepUntil_ = now + 0.35 * std::min(nudges_, 6);
        plannedAt_ = -1e9;
    }
    Vec3 d = flat(aim - at);
    float l = d.length();
    if (l < 1e-4f) return controls_.stop();
    d = d * (1 / l);
    if (now < sidestepUntil_) d = Vec3{-d.z, 0, d.x} * (nudges_ % 2 == 1 ? 1.f : -1.f);
    // Slowing down over the last half metre keeps the player from overshooting a small target.
    float pace = now < sidestepUntil_ ? 1.f : std::min(1.f, 0.3f + groundDistance(at, target));
    controls_.walk(d * pace);
}

bool Walker::walkStraight(SceneView& scene, Vec3 at, Vec3 target, float near) {
    if (groundDistance(at, target) <= near) {
        controls_.stop();
        return true;
    }
    steer(scene, at, target, target);
    return false;
}

bool Walker::walkTo(SceneView& scene, Vec3 at, Vec3 target, float near) {
    if (groundDistance(at, target) <= near) {
        controls_.stop();
        doorLeg_ = 0;
        return true;
    }
    bool fromInside = inCabin(at), toInside = inCabin(target);
    if (fromInside != toInside) {
        // Through the door: in line with it first, then across the doorway.
        if (fromInside) {
            if (doorLeg_ != 2 && !walkStraight(scene, at, doorInside, 0.35f)) return doorLeg_ = 1, false;
            doorLeg_ = 2;
            walkStraight(scene, at, doorOutside, 0.3f);
            return false;
        }
        if (doorLeg_ != 4) {
            if (groundDistance(at, doorOutside) > 1.2f) {
                doorLeg_ = 3;
                // on to the path below
                target = doorOutside;
            } else if (!walkStraight(scene, at, doorOutside, 0.35f)) {
                return false;
            } else {
                doorLeg_ = 4;
            }
        }
        if (doorLeg_ == 4) return walkStraight(scene, at, target, near), false;
    } else if (fromInside) {
        doorLeg_ = 0;
        return walkStraight(scene, at, target, near);
    } else {
        doorLeg_ = 0;
    }

    double now = scene.world().gameTime();
    if (groundDistance(target, plannedFor_) > 0.3f || now - plannedAt_ > replanEvery) plan(scene, at, target);
    while (next_ + 1 < corners_.size() && groundDistance(at, corners_[next_]) < cornerReached) ++next_;
    Vec3 aim = next_ + 1 < corners_.size() ? corners_[next_] : target;
    steer(scene, at, aim, target);
    return false;
}

} // namespace lw::autoplay
