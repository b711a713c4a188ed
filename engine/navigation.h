#pragma once
// The navigation facility behind platform/navigation.h: Recast builds one Detour navmesh tile from the
// scene's surfaces and obstacles, and a DetourCrowd walks the agents over it. After each build the mesh of the
// scene with each door open (its opening obstacles left out) is made ahead on a thread of its own, so that the
// rebuild after a door opens only takes it up.
//
// Each navigation step: the mesh is built if it is due; agents not yet on it join the crowd at the nearest
// point of the surface; objects moved by hand are warped; destinations that moved are planned again (at
// once when they moved more than replanDistance, otherwise after replanInterval; small moves in between
// only slide the end of the path along the surface); speeds, with braking near the end of the path, are
// handed over; then, with game time running, the crowd advances and the objects follow. Agents do not
// steer around each other ahead of time; when they meet they push each other apart.
#include "engine/world.h"
#include "platform/navigation.h"

#include <memory>
#include <optional>
#include <vector>

namespace lw::engine {

// What the last build made, for tests, the benchmark and the inspector.
struct NavBuildInfo {
    int builds = 0;          // since the scene loaded
    int polygons = 0;        // 0: nothing is walkable
    int obstacles = 0;       // footprints cut out
    float cellSize = 0;      // as used (a surface too large for the grid gets a coarser one)
    double milliseconds = 0; // how long the last build took
    bool madeAhead = false;  // the last build took a mesh made ahead for a door that opened
};

// A path between two points of the surface.
struct NavPath {
    std::vector<Vec3> corners; // from the start to the end, both on the surface; empty: no path
    bool complete = false;     // ends at the destination, not at the nearest reachable point short of it
    float length() const;      // along the ground
};

class Navigation : public Facility {
public:
    static constexpr Stage stage = Stage::Navigation;
    static constexpr float replanDistance = 0.3f;  // metres a destination moves before it is planned again at once
    static constexpr float replanInterval = 0.25f; // seconds after which any move of the destination is planned
    static constexpr float arriveDistance = 0.05f; // an agent this close to the end of its path has arrived

    explicit Navigation(World& world);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Builds the mesh again now from the active surfaces and obstacles (during the set-up: asks for it).
    void rebuild();
    // A walkable surface exists (it is built first if it is due and the set-up is over).
    bool ready();
    const NavBuildInfo& buildInfo() const;
    // Waits until the meshes being made ahead are made (for benchmarks that time a door opening).
    void waitForMeshesAhead();

    // The nearest point of the surface to p within `reach` metres on the ground; nullopt if there is none.
    std::optional<Vec3> nearestPoint(Vec3 p, float reach = 2);
    // The shortest path from one point to another (or to the nearest point it can reach).
    NavPath findPath(Vec3 from, Vec3 to);
    // Agents walking the surface now (in the crowd).
    int walkingAgents() const;

    void update(float deltaTime) override;

    // Called by the components.
    void add(NavSurface& s);
    void remove(NavSurface& s);
    void add(NavObstacle& o);
    void remove(NavObstacle& o);
    void add(NavAgent& a);
    void remove(NavAgent& a);
    void warp(NavAgent& a);
    Vec3 velocity(const NavAgent& a) const;
    float remainingDistance(const NavAgent& a);
    bool hasPath(const NavAgent& a) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lw::engine
