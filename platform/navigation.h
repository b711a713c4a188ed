#pragma once
// Path finding on the ground: walkable surfaces, obstacles cut out of them, and agents that walk their
// objects to a destination.
//
// The walkable surface of a scene is the union of its active NavSurface areas minus the footprints of its
// active carving NavObstacles, shrunk by the surface's agent radius. It is built the first frame it is
// needed after the scene set-up, and again when a surface comes or goes. Obstacles are read at build time
// only: one that moves, is disabled or whose object is hidden counts from the next rebuild() (a door that
// opens: hide its obstacle, then rebuild; mark the obstacle `opens` and that rebuild costs the frame nothing).
//
// Agents walk in the engine's navigation step (after routines, see platform/object.h), in game time: a time
// scale of 0 holds them where they are. An agent moves its object's X and Z; the object's height is kept.
// An agent that is off the walkable surface is put on its nearest point; a destination that cannot be
// reached leads to the nearest reachable point. Moving an agent's object by hand (setPosition) counts as a
// warp. Distances and velocities are measured on the ground (Y ignored).
#include "platform/object.h"

namespace lw {

namespace engine {
class Navigation;
struct NavAgentState;
} // namespace engine

// The engine's hold on a navigation component; a copy (an instantiated template) starts without one.
template <class T> struct NavLink {
    T* to = nullptr;
    NavLink() = default;
    NavLink(const NavLink&) {}
    NavLink& operator=(const NavLink&) = delete;
};

// A walkable area, on the ground object.
class NavSurface : public Component {
public:
    Vec3 size{120, 0, 120}; // the walkable rectangle, centred on the object, along its X and Z (Y is ignored)
    float cellSize = 0.5f;  // the grain of the build, in metres (finer: closer to obstacles, slower to build)
    float agentRadius = 0.4f; // how far from obstacles and edges the walkable surface stays

    // Builds the scene's walkable surface again now (the same as navigation::rebuild()).
    void rebuild();

    void onEnable() override;
    void onDisable() override;
    ~NavSurface() override;
    void describe(Describe& d) override;

private:
    friend class engine::Navigation;
    NavLink<engine::Navigation> link_;
};

enum class NavShape { Box, Circle };

// Something agents walk around: a footprint on the ground, placed by its object's transform.
class NavObstacle : public Component {
public:
    NavShape shape = NavShape::Box;
    Vec3 center{};          // in the object's space
    Vec3 size{1, 1, 1};     // box: full size along the object's X and Z (Y is ignored)
    float radius = 0.5f;    // circle, scaled by the larger of the object's X and Z scales
    bool carve = true;      // cut out of the walkable surface at the next build; false: it does not block
    bool opens = false;     // a door's block, switched off in play; its rebuild is made ahead (the opening
                            // obstacles of one parent, a gate's two wings, are one door)

    void onEnable() override;
    void onDisable() override;
    ~NavObstacle() override;
    void describe(Describe& d) override;

private:
    friend class engine::Navigation;
    NavLink<engine::Navigation> link_;
};

// Walks its object over the walkable surface. Fields may change at any time and count from the next
// navigation step (speed 0 holds the agent; a new speed takes it up at `acceleration`).
class NavAgent : public Component {
public:
    float speed = 3.5f;           // top speed, metres per second
    float acceleration = 8;       // metres per second squared, to speed up, slow down and turn
    float angularSpeed = 120;     // degrees per second; the object is never rotated (sprites face by velocity)
    float stoppingDistance = 0;   // the agent stops this close to the end of its path
    float radius = 0.4f;          // keeps agents apart from each other
    bool isStopped = false;       // holds the agent (it slows down at `acceleration`) and keeps its destination

    // Walks to this point. Cheap enough to call every frame with a target that moves: the path is planned
    // again only when the target has moved noticeably or some time has passed.
    void setDestination(Vec3 target);
    // The last destination set; the object's position when none was set since the agent was enabled.
    Vec3 destination() const;
    // Metres left along the path (0 when arrived or without a destination; the straight distance while the
    // path is still being worked out).
    float remainingDistance() const;
    // The agent's velocity on the ground, metres per second of game time (zero while disabled; held as it
    // was while game time stands still).
    Vec3 velocity() const;
    // Puts the agent there at once (on the walkable surface, height kept); the destination is kept.
    void warp(Vec3 position);
    // Follows a path to its destination (false before one is found, once arrived and without a destination).
    bool hasPath() const;

    void onEnable() override;
    void onDisable() override; // a disabled agent leaves the surface and forgets its destination
    ~NavAgent() override;
    void describe(Describe& d) override;

private:
    friend class engine::Navigation;
    NavLink<engine::NavAgentState> link_;
    Vec3 destination_{};
    bool hasDestination_ = false;
};

namespace navigation {

// Builds the active scene's walkable surface again now, from the surfaces and obstacles active at this
// moment; agents keep walking to their destinations over the new surface. Not during the scene set-up
// (there it only asks for the first build).
void rebuild();

} // namespace navigation

} // namespace lw
