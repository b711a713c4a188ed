#include "engine/navigation.h"

#include "engine/engine.h"
#include "platform/log.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace lw::engine {

// One agent as the facility knows it.
struct NavAgentState {
    Navigation* navigation = nullptr;
    NavAgent* agent = nullptr;
    int crowd = -1;               // index in the crowd; -1 while off it
    bool requested = false;       // `target` went to the crowd (or found no place to go)
    bool arrived = false;         // reached the end of the path for `target`
    bool nowhere = false;         // no walkable point anywhere near `target`
    bool offSurfaceLogged = false;
    bool notANumberLogged = false; // a destination or a warp that is not a number was said
    Vec3 target{};                // the destination as the path's end last followed it
    Vec3 planned{};               // the destination as last planned
    Vec3 pathEnd{};               // where the path ended on arrival
    double plannedAt = 0;         // game time of that plan
    Vec3 written{};               // where we last put the object; anything else is a move by hand
    Vec3 velocity{};
    dtCrowdAgentParams applied{}; // what the crowd was last told
    long long remainingFrame = -1; // remainingDistance() worked out for this frame
    float remaining = 0;
};

namespace {

// Recast and Detour objects come from the libraries' own allocators and must go back through the
// matching free function, not delete. Passing that function as a template argument lets unique_ptr
// do it without storing a pointer to it.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using CrowdPtr = std::unique_ptr<dtCrowd, Freer<dtCrowd, dtFreeCrowd>>;
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;

constexpr unsigned short walkableFlag = 1;
constexpr float cellHeight = 0.1f;
constexpr float agentHeight = 2.0f;
constexpr float agentClimb = 0.4f;
constexpr double maxCells = 4'000'000; // a 2,000 x 2,000 grid: beyond that the build would stall the game
// What a surface may ask of the build. Finer cells stall it, coarser ones than this leave nothing of the
// game's paths; past these distances a float no longer holds a cell's place, and a height field column holds
// 8,191 steps of cellHeight, so every surface stays within 400 m up or down.
constexpr float minCellSize = 0.05f, maxCellSize = 10;
constexpr float maxSurfaceSize = 10'000;
constexpr float maxGroundReach = 50'000;
constexpr float maxHeight = 400;
// A route over more polygons than this is cut short, and findPath() then reports it as incomplete.
constexpr int maxPathPolys = 512;
constexpr int maxStraight = 256;

using Vec = std::array<float, 3>;
Vec arr(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(float f) { return std::isfinite(f); }
// Distance on the ground plane: height is ignored, so an object floating above its path point
// still counts as being there.
float ground(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
float ground(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }
// NaN, infinity, zero and negative numbers all give the fallback, so the settings of a component
// can be used without further checks.
float positive(float v, float fallback = 0) { return finite(v) && v > 0 ? v : fallback; }

// Recast reports its errors into our log.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lw::log("navigation: " + std::string(msg, std::size_t(std::max(0, len))));
    }
};

// Between 0.05 and 5: a radius of 0 or NaN gives 0.05, and 8 gives 5. It must stay above zero
// because brake() divides by it.
float agentRadius(const NavAgent& a) { return std::clamp(positive(a.radius, 0.05f), 0.05f, 5.0f); }

dtCrowdAgentParams paramsOf(const NavAgent& a) {
    // Zeroed, so the filter type is 0, the slot that fitCrowd() fills with our own filter.
    dtCrowdAgentParams p{};
    p.radius = agentRadius(a);
    p.height = agentHeight;
    p.maxAcceleration = std::min(positive(a.acceleration), 1000.0f);
    // A stopped agent gets a top speed of 0 but stays in the crowd, so it keeps its path and can
    // go on without a new plan.
    p.maxSpeed = a.isStopped ? 0 : std::min(positive(a.speed), 100.0f);
    // Both ranges follow the radius: 0.5 gives 6 and 15, while 0.05 falls back to the minimums of
    // 1 and 5.
    p.collisionQueryRange = std::max(p.radius * 12, 1.0f);
    p.pathOptimizationRange = std::max(p.radius * 30, 5.0f);
    p.separationWeight = 2;
    // No velocity-sampling avoidance: it also keeps the agent a radius away from the surface's edges, which
    // are already a radius away from the obstacles, so an agent could never reach a destination by a wall.
    // Agents that meet push each other apart instead.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    return p;
}

// Compares what can change between steps. Height and separation weight are constants and both
// ranges derive from the radius, so a new field in paramsOf() that varies by itself must be added
// here.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.maxAcceleration == b.maxAcceleration && a.maxSpeed == b.maxSpeed &&
           a.updateFlags == b.updateFlags;
}

std::string nameOf(const Component& c) { return "'" + c.object().name() + "'"; }

std::string metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%g m", double(m));
    return text;
}

} // namespace

float NavPath::length() const {
    float sum = 0;
    // Fewer than two corners give 0.
    for (std::size_t i = 1; i < corners.size(); ++i) sum += ground(corners[i - 1], corners[i]);
    return sum;
}

struct Navigation::Impl {
    struct Spot {
        dtPolyRef ref = 0;
        Vec3 pos;
    };

    World& world;
    std::vector<NavSurface*> surfaces;
    std::vector<NavObstacle*> obstacles;
    std::vector<std::unique_ptr<NavAgentState>> agents;
    // The query and the crowd hold pointers into the mesh. Members are destroyed in reverse order,
    // so declaring them in this order lets the crowd go first and the mesh last.
    NavMeshPtr mesh;
    QueryPtr query;
    CrowdPtr crowd;
    // Kept when a build drops the crowd, so the next crowd starts at the size already reached.
    int crowdCapacity = 0;
    float crowdRadius = 0;
    dtQueryFilter filter;
    Vec3 boundsMin{}, boundsMax{};
    NavBuildInfo info;
    bool due = true; // a build is due
    // Holds back the "nothing is walkable" line after the first time, until a build succeeds.
    bool emptyLogged = false;

    explicit Impl(World& w) : world(w) {
        filter.setIncludeFlags(walkableFlag);
        filter.setExcludeFlags(0);
    }

    // ---- Building

    void build() {
        // Cleared before the work starts, so a build that fails is not tried again at each step
        // but waits for the next change or request.
        due = false;
        auto started = std::chrono::steady_clock::now();
        // Everyone leaves the old crowd and joins the new one at the next step, keeping its velocity.
        for (auto& s : agents) {
            s->crowd = -1;
            s->requested = false;
            s->arrived = false;
        }
        // The users of the mesh go before the mesh itself.
        crowd.reset();
        query.reset();
        mesh.reset();
        ++info.builds;
        info.polygons = 0;
        info.obstacles = 0;
        makeMesh();
        if (mesh) {
            query.reset(dtAllocNavMeshQuery());
            // 4096 is the size of the search's node pool. On failure the mesh is dropped too,
            // which keeps the rule that a mesh comes with a working query; code that tests just
            // the mesh relies on it.
            if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) {
                lw::log("navigation: the path finder could not be set up");
                query.reset();
                mesh.reset();
                info.polygons = 0;
            }
        }
        // Without a mesh the step returns before it updates velocities, so the old ones would be
        // reported on and on.
        if (!mesh)
            for (auto& s : agents) s->velocity = {};
        info.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }

    // The walkable quads of the active surfaces as triangles in the world, with the finest cell size and the
    // largest agent radius they ask for.
    struct Walkable {
        std::vector<float> verts;
        std::vector<int> tris;
        float cellSize = 0;
        float radius = 0;
    };
    Walkable gatherSurfaces() const {
        Walkable walk;
        for (NavSurface* s : surfaces) {
            Object& o = s->object();
            float hx = s->size.x / 2, hz = s->size.z / 2;
            if (!(finite(hx) && finite(hz) && hx > 0 && hz > 0)) {
                lw::log("navigation: surface " + nameOf(*s) + " has no area; it is left out");
                continue;
            }
            if (2 * std::max(hx, hz) > maxSurfaceSize) {
                lw::log("navigation: surface " + nameOf(*s) + " is larger than " + metres(maxSurfaceSize) +
                        " a side; it is left out");
                continue;
            }
            Vec3 corners[4] = {o.transformPoint({-hx, 0, -hz}), o.transformPoint({hx, 0, -hz}),
                               o.transformPoint({hx, 0, hz}), o.transformPoint({-hx, 0, hz})};
            if (!std::all_of(std::begin(corners), std::end(corners), [](Vec3 v) { return finite(v); })) {
                lw::log("navigation: surface " + nameOf(*s) + " has a broken transform; it is left out");
                continue;
            }
            if (!std::all_of(std::begin(corners), std::end(corners), [](Vec3 v) {
                    return std::abs(v.x) <= maxGroundReach && std::abs(v.z) <= maxGroundReach &&
                           std::abs(v.y) <= maxHeight;
                })) {
                lw::log("navigation: surface " + nameOf(*s) + " reaches beyond " + metres(maxGroundReach) +
                        " from the middle of the world or " + metres(maxHeight) + " up or down; it is left out");
                continue;
            }
            float cell = positive(s->cellSize);
            if (cell < minCellSize || cell > maxCellSize) {
                lw::log("navigation: surface " + nameOf(*s) + " has a bad cell size (" + metres(s->cellSize) +
                        "; from " + metres(minCellSize) + " to " + metres(maxCellSize) + " can be built); 0.5 is used");
                cell = 0.5f;
            }
            if (2 * std::min(hx, hz) < cell) {
                lw::log("navigation: surface " + nameOf(*s) + " is narrower than its cells; it is left out");
                continue;
            }
            walk.cellSize = walk.cellSize == 0 ? cell : std::min(walk.cellSize, cell);
            walk.radius = std::max(walk.radius, std::min(positive(s->agentRadius), 10.0f));
            int base = int(walk.verts.size() / 3);
            for (Vec3 c : corners) walk.verts.insert(walk.verts.end(), {c.x, c.y, c.z});
            walk.tris.insert(walk.tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
        return walk;
    }

    void makeMesh() {
        Walkable walk = gatherSurfaces();
        if (walk.tris.empty()) {
            if (!emptyLogged)
                lw::log("navigation: nothing is walkable: the scene has no active NavSurface that can be built");
            emptyLogged = true;
            return;
        }
        float bmin[3], bmax[3];
        rcCalcBounds(walk.verts.data(), int(walk.verts.size() / 3), bmin, bmax);
        bmin[1] -= 1;
        bmax[1] += agentHeight + 1;
        float cs = walk.cellSize;
        double area = double(bmax[0] - bmin[0]) * double(bmax[2] - bmin[2]);
        if (area / (double(cs) * cs) > maxCells) {
            cs = float(std::sqrt(area / maxCells) * 1.01);
            lw::log("navigation: the walkable surface is too large for its cell size; cells of " +
                    std::to_string(cs) + " m are used");
        }
        info.cellSize = cs;
        // A cell of room all round, so that a surface seen edge-on from above still has a grid to fall in.
        for (int axis : {0, 2}) {
            bmin[axis] -= cs;
            bmax[axis] += cs;
        }
        PolyMeshPtr pm = rasterise(walk, bmin, bmax, cs);
        if (!pm) return;
        if (pm->npolys == 0) {
            lw::log("navigation: nothing is walkable: obstacles cover every surface");
            return;
        }
        for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = pm->areas[i] == RC_WALKABLE_AREA ? walkableFlag : 0;
        mesh = detourMesh(*pm, walk.radius);
        if (!mesh) return;
        info.polygons = pm->npolys;
        boundsMin = vec(bmin);
        boundsMax = vec(bmax);
        emptyLogged = false;
    }

    // Recast's steps from the surfaces' triangles to walkable polygons, with the obstacles cut out and the
    // edges eroded by the agent radius; null (and a log line) when a step fails.
    PolyMeshPtr rasterise(const Walkable& walk, const float bmin[3], const float bmax[3], float cs) {
        const int nv = int(walk.verts.size() / 3), nt = int(walk.tris.size() / 3);
        int w = 0, h = 0;
        rcCalcGridSize(bmin, bmax, cs, &w, &h);
        // Recast counts in cells. An agent height of 2 m is 20 cells of 0.1 m, and a climb of 0.4
        // m is 4.
        const int walkableHeight = int(std::ceil(agentHeight / cellHeight));
        const int walkableClimb = int(std::floor(agentClimb / cellHeight));
        // Rounded up so agents do not get closer to an edge than their radius: 0.6 m with 0.5 m
        // cells gives 2. The small subtraction keeps a rounding error from adding a whole cell, so
        // a ratio of 3.00001 stays 3.
        const int walkableRadius = int(std::ceil(walk.radius / cs - 1e-4f));

        BuildContext ctx;
        HeightfieldPtr hf(rcAllocHeightfield());
        if (!hf || !rcCreateHeightfield(&ctx, *hf, w, h, bmin, bmax, cs, cellHeight)) return fail("heightfield");
        // The surfaces are declared walkable as they are; no slope test is made.
        std::vector<unsigned char> areas(std::size_t(nt), RC_WALKABLE_AREA);
        if (!rcRasterizeTriangles(&ctx, walk.verts.data(), nv, walk.tris.data(), areas.data(), nt, *hf, walkableClimb))
            return fail("rasterising the surfaces");
        CompactPtr chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf))
            return fail("compact heightfield");
        // No later step reads the full heightfield, so its memory is released before the other
        // structures are made. The compact one goes the same way after the contours.
        hf.reset();

        // Obstacles are cut out before the erosion, so agents keep their radius away from them too.
        for (NavObstacle* ob : obstacles) {
            // An obstacle with carve off leaves the mesh as it is and is not counted in the build
            // info.
            if (!ob->carve) continue;
            if (cut(ctx, *ob, bmin[1], bmax[1], *chf)) ++info.obstacles;
        }
        // With a radius of 0 there is nothing to erode, and the surface reaches right up to the
        // obstacles.
        if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return fail("erosion");
        if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
        // Both limits are areas turned into cell counts. With 0.5 m cells, 1 m2 is 4 cells and 25
        // m2 is 100, so islands under 4 cells are dropped and regions under 100 are merged into a
        // neighbour where possible.
        const int minRegion = std::max(1, int(std::ceil(1.0f / (cs * cs))));  // islands under 1 m2 go
        const int mergeRegion = std::max(minRegion, int(std::ceil(25.0f / (cs * cs))));
        if (!rcBuildRegions(&ctx, *chf, 0, minRegion, mergeRegion)) return fail("regions");
        ContoursPtr cset(rcAllocContourSet());
        // Edges are simplified by less than a cell, so they stay inside the eroded margin.
        if (!cset || !rcBuildContours(&ctx, *chf, cs * 0.9f, int(12 / cs), *cset)) return fail("contours");
        chf.reset();
        PolyMeshPtr pm(rcAllocPolyMesh());
        // Detour accepts no more corners per polygon than this constant, so the mesh is cut to
        // that limit here.
        if (!pm || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pm)) return fail("polygons");
        return pm;
    }

    // Detour's mesh of the polygons; null (and a log line) when it cannot be made.
    NavMeshPtr detourMesh(const rcPolyMesh& pm, float radius) {
        // dtCreateNavMeshData copies the arrays into one block of its own, so `pm` may be released
        // once this returns. The bounds and cell sizes come from the polygon mesh because its
        // vertices are stored in those units.
        dtNavMeshCreateParams p{};
        p.verts = pm.verts;
        p.vertCount = pm.nverts;
        p.polys = pm.polys;
        p.polyAreas = pm.areas;
        p.polyFlags = pm.flags;
        p.polyCount = pm.npolys;
        p.nvp = pm.nvp;
        p.walkableHeight = agentHeight;
        p.walkableRadius = radius;
        p.walkableClimb = agentClimb;
        rcVcopy(p.bmin, pm.bmin);
        rcVcopy(p.bmax, pm.bmax);
        p.cs = pm.cs;
        p.ch = pm.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) return fail("navmesh data");
        NavMeshPtr made(dtAllocNavMesh());
        // DT_TILE_FREE_DATA hands the data block to the mesh, but only once init succeeds. Until
        // then it belongs to this function, which is why the failure branch frees it.
        if (!made || dtStatusFailed(made->init(data, size, DT_TILE_FREE_DATA))) {
            dtFree(data);
            return fail("navmesh");
        }
        return made;
    }

    // Logs the step at which a build failed; the step's result is empty.
    static std::nullptr_t fail(const char* step) {
        lw::log(std::string("navigation: the build failed at: ") + step);
        // A null pointer converts to any of the smart pointer types, so one helper serves every
        // build step.
        return nullptr;
    }

    // Marks an obstacle's footprint unwalkable; false if it has none.
    bool cut(rcContext& ctx, const NavObstacle& ob, float hmin, float hmax, rcCompactHeightfield& chf) {
        const Object& o = ob.object();
        if (ob.shape == NavShape::Circle) {
            Vec3 scale = o.lossyScale();
            // A circle stays a circle: the larger ground scale wins, so radius 1 under a scale of
            // (2, 1, 3) blocks 3 m around. The absolute value handles mirrored objects.
            float r = ob.radius * std::max(std::abs(scale.x), std::abs(scale.z));
            Vec3 c = o.transformPoint(ob.center);
            if (!(finite(r) && r > 0 && finite(c))) return noFootprint(ob);
            float pos[3] = {c.x, hmin, c.z};
            // The cylinder spans the full height of the grid, so an obstacle blocks whatever its
            // own height is.
            rcMarkCylinderArea(&ctx, pos, r, hmax - hmin, RC_NULL_AREA, chf);
            return true;
        }
        float hx = ob.size.x / 2, hz = ob.size.z / 2;
        if (!(finite(hx) && finite(hz) && hx > 0 && hz > 0)) return noFootprint(ob);
        Vec3 local[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
        float poly[12];
        for (int i = 0; i < 4; ++i) {
            // Each corner goes through the object's transform, so a turned or scaled box cuts its
            // turned outline and not an upright rectangle around it.
            Vec3 c = o.transformPoint(ob.center + local[i]);
            if (!finite(c)) return noFootprint(ob);
            poly[i * 3] = c.x;
            poly[i * 3 + 1] = hmin;
            poly[i * 3 + 2] = c.z;
        }
        rcMarkConvexPolyArea(&ctx, poly, 4, hmin, hmax, RC_NULL_AREA, chf);
        return true;
    }

    static bool noFootprint(const NavObstacle& ob) {
        lw::log("navigation: obstacle " + nameOf(ob) + " has no footprint; it does not block");
        return false;
    }

    // ---- Queries

    float farthest() const { return std::max(boundsMax.x - boundsMin.x, boundsMax.z - boundsMin.z) + 1; }

    // The nearest point of the surface within `reach` metres of p on the ground, looking close first. Detour
    // looks through its grid of tiles cell by cell, so a point far off (a chaser's target a million
    // kilometres away) is looked for from a point at most the mesh's width outside its bounds, with a reach
    // that covers the whole mesh from there.
    std::optional<Spot> nearest(Vec3 p, float reach) const {
        if (!query || !finite(p) || !(reach > 0)) return std::nullopt;
        const float margin = farthest();
        const Vec3 from{std::clamp(p.x, boundsMin.x - margin, boundsMax.x + margin),
                        std::clamp(p.y, boundsMin.y - margin, boundsMax.y + margin),
                        std::clamp(p.z, boundsMin.z - margin, boundsMax.z + margin)};
        const bool moved = from.x != p.x || from.y != p.y || from.z != p.z;
        const float furthest = std::min(reach, 3 * margin);
        float halfY = (boundsMax.y - boundsMin.y) + std::abs(from.y - (boundsMin.y + boundsMax.y) / 2) + 1;
        Vec c = arr(from);
        for (float r : {2.0f, 16.0f, furthest}) {
            r = std::min(r, furthest);
            float extents[3] = {r, halfY, r};
            dtPolyRef ref = 0;
            float at[3];
            if (dtStatusSucceed(query->findNearestPoly(c.data(), extents, &filter, &ref, at)) && ref) {
                if (moved && ground(p, vec(at)) > reach) return std::nullopt; // near where it looked, not near p
                return Spot{ref, vec(at)};
            }
            if (r >= furthest) break;
        }
        return std::nullopt;
    }

    // The length along the ground from the agent through its straight-path corners to the end of its path,
    // or -1 when the corners seen do not reach the end. The end is read from the corridor, which a nudge
    // may have moved since the corners were found.
    static float cornerDistance(const dtCrowdAgent& ag) {
        const float* end = ag.corridor.getTarget();
        if (ag.ncorners == 0) return ground(ag.npos, end);
        // The crowd keeps just the next few corners. If the last of them is not the path's end,
        // the total is unknown and the caller gets -1.
        if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1;
        const float* from = ag.npos;
        float sum = 0;
        // Stops before the last corner, since that one is the old end and the corridor's target
        // replaces it. With corners A, B and end, the sum is agent to A, A to B, then B to the
        // target.
        for (int i = 0; i + 1 < ag.ncorners; ++i) {
            sum += ground(from, &ag.cornerVerts[i * 3]);
            from = &ag.cornerVerts[i * 3];
        }
        return sum + ground(from, end);
    }

    // The slower way for long paths: it lays out the whole straight path through the corridor.
    // remainingDistance() uses it when cornerDistance() gives -1. It needs a query, which exists
    // whenever there is a crowd.
    float corridorLength(const dtCrowdAgent& ag) const {
        std::array<float, maxStraight * 3> pts;
        int n = 0;
        const float* end = ag.corridor.getTarget();
        query->findStraightPath(ag.npos, end, ag.corridor.getPath(), ag.corridor.getPathCount(), pts.data(),
                                nullptr, nullptr, &n, maxStraight);
        if (n == 0) return ground(ag.npos, end);
        float sum = ground(ag.npos, &pts[0]);
        for (int i = 1; i < n; ++i) sum += ground(&pts[(i - 1) * 3], &pts[i * 3]);
        return sum + ground(&pts[(n - 1) * 3], end); // more corners than the buffer: the rest as the crow flies
    }

    // ---- Agents

    NavAgentState* stateOf(const NavAgent& a) const { return a.link_.to; }

    // Makes the crowd, or a larger one, when the agents need it; everyone then joins again.
    void fitCrowd() {
        int needed = int(agents.size());
        // Detour sizes its neighbour grid and search boxes by the largest agent radius, so a
        // bigger agent needs a new crowd. Starting at 0.5 avoids remaking it for small differences
        // among small agents.
        float radius = 0.5f;
        for (auto& s : agents) radius = std::max(radius, agentRadius(*s->agent));
        if (crowd && needed <= crowdCapacity && radius <= crowdRadius) return;
        // Doubles from 16, so 17 agents get 32 places and agents that appear one by one rarely
        // cause a new crowd. The capacity does not shrink.
        int capacity = std::max(16, crowdCapacity);
        while (capacity < needed) capacity *= 2;
        // Indices and move requests belong to the old crowd and mean nothing in the new one. The
        // velocity is left alone, so join() can carry it over.
        for (auto& s : agents) {
            s->crowd = -1;
            s->requested = false;
            s->arrived = false;
        }
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(capacity, radius, mesh.get())) {
            lw::log("navigation: the crowd could not be set up");
            crowd.reset();
            return;
        }
        crowdCapacity = capacity;
        crowdRadius = radius;
        dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &avoid);
        *crowd->getEditableFilter(0) = filter;
    }

    // Puts an agent into the crowd at the nearest point of the surface to its object.
    bool join(NavAgentState& s) {
        Object& o = s.agent->object();
        Vec3 p = o.position();
        // The reach spans the whole mesh, so an agent placed beside the surface is brought to its
        // nearest edge.
        auto spot = nearest(p, farthest());
        if (!spot) {
            if (!s.offSurfaceLogged)
                lw::log("navigation: agent " + nameOf(*s.agent) + " is nowhere near the walkable surface");
            s.offSurfaceLogged = true;
            return false;
        }
        dtCrowdAgentParams params = paramsOf(*s.agent);
        Vec at = arr(spot->pos);
        int index = crowd->addAgent(at.data(), &params);
        if (index < 0) {
            if (!s.offSurfaceLogged) lw::log("navigation: agent " + nameOf(*s.agent) + " found no room in the crowd");
            s.offSurfaceLogged = true;
            return false;
        }
        s.crowd = index;
        s.applied = params;
        dtCrowdAgent* ag = crowd->getEditableAgent(index);
        // A new crowd agent starts at rest. Restoring the velocity keeps an agent moving through a
        // rebuild; after leave() it is zero, so a warped agent starts from standing.
        ag->vel[0] = s.velocity.x;
        ag->vel[2] = s.velocity.z;
        o.setPosition({spot->pos.x, p.y, spot->pos.z});
        // Read back instead of reusing the value set, so rounding in the object's transform is not
        // taken for a move by hand at the next step.
        s.written = o.position();
        return true;
    }

    // For a real departure or a warp: unlike a rebuild, it clears the velocity too. Calling it for
    // an agent that is off the crowd is harmless.
    void leave(NavAgentState& s) {
        if (s.crowd >= 0 && crowd) crowd->removeAgent(s.crowd);
        s.crowd = -1;
        s.velocity = {};
        s.requested = false;
        s.arrived = false;
    }

    // Hands over the destination when it is new or has moved enough.
    void plan(NavAgentState& s, double now) {
        const NavAgent& a = *s.agent;
        if (!a.hasDestination_) {
            if (s.requested) crowd->resetMoveTarget(s.crowd);
            s.requested = s.arrived = false;
            return;
        }
        if (s.requested) {
            // Distance since the path's end last followed the destination, whereas the test below
            // measures from the last plan. More than 1 cm asks for a new plan if the agent has
            // arrived or the plan is older than replanInterval; otherwise a small move is left to
            // nudge().
            float moved = ground(a.destination_, s.target);
            bool stale = moved > 0.01f && (s.arrived || now - s.plannedAt >= replanInterval);
            if (ground(a.destination_, s.planned) <= replanDistance && !stale) {
                if (moved > 0.001f) nudge(s);
                return;
            }
        }
        s.target = s.planned = a.destination_;
        s.plannedAt = now;
        // Set even if no goal is found below, so a hopeless destination is not searched for again
        // at each step while it stays put.
        s.requested = true;
        s.arrived = false;
        // The reach grows with the distance to the middle of the mesh, so a far destination still
        // finds the nearest walkable point. For a 20 x 20 m surface and a destination 100 m from
        // its middle it is 21 + 100 = 121.
        auto goal = nearest(s.target, farthest() + ground(s.target, (boundsMin + boundsMax) / 2));
        s.nowhere = !goal;
        if (!goal) {
            crowd->resetMoveTarget(s.crowd);
            return;
        }
        Vec at = arr(goal->pos);
        crowd->requestMoveTarget(s.crowd, goal->ref, at.data());
    }

    // Moves the end of the path along the surface to a destination that moved a little, without planning
    // (a creature chasing the player sets its destination every frame). A path that falls short of its
    // destination waits for the next plan instead.
    void nudge(NavAgentState& s) {
        dtCrowdAgent& ag = *crowd->getEditableAgent(s.crowd);
        // These states have no finished path that ends at the destination, so there is no end to
        // move. `target` stays as it was, the difference remains, and plan() makes a new plan once
        // the interval has passed.
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.partial || ag.targetReplan || s.arrived) return;
        Vec want = arr(s.agent->destination_);
        // The move runs along the surface, so it starts from the height of the path's end and not
        // from that of the destination.
        want[1] = ag.corridor.getTarget()[1];
        if (!ag.corridor.moveTargetPosition(want.data(), query.get(), &filter)) return;
        // The crowd keeps its own copy of the target beside the corridor. Both must agree, or a
        // later replan by the crowd would head for the old point.
        dtVcopy(ag.targetPos, ag.corridor.getTarget());
        ag.targetRef = ag.corridor.getLastPoly();
        s.target = s.agent->destination_;
    }

    // Near the end of its path an agent slows down just in time to stop there at its acceleration. The
    // crowd's own slow-down (linear over the last two radii) would overshoot at a run and crawl at the end,
    // leaving a chaser trailing behind: it is undone here.
    void brake(const NavAgentState& s, dtCrowdAgentParams& params) const {
        // Changes the caller's copy of the parameters, which step() makes afresh from the
        // component, so a reduced speed does not carry over to the next step.
        if (!s.requested || s.arrived || s.nowhere) return;
        const dtCrowdAgent& ag = *crowd->getAgent(s.crowd);
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        float left = cornerDistance(ag);
        if (left < 0) return;
        float room = std::max(0.0f, left - positive(s.agent->stoppingDistance));
        // The highest speed from which the agent can still stop in the room left, v = sqrt(2 * a *
        // d): an acceleration of 8 and 1 m of room give 4 m/s.
        float wanted = std::min(params.maxSpeed, std::sqrt(2 * params.maxAcceleration * room));
        // The factor the crowd will apply by itself. With radius 0.5, acceleration 8, 0.25 m left
        // and no stopping distance, `wanted` is 2 and `ramp` is 0.25, so 8 is handed over and the
        // crowd scales it back to 2. Very close to the end the division is left out, as it would
        // give huge speeds.
        float ramp = std::min(1.0f, left / (2 * params.radius));
        params.maxSpeed = ramp > 0.01f ? wanted / ramp : wanted;
    }

    void checkArrival(NavAgentState& s) {
        if (!s.requested || s.arrived || s.nowhere) return;
        const dtCrowdAgent& ag = *crowd->getAgent(s.crowd);
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        float left = cornerDistance(ag);
        // An unknown distance (-1) does not count as arrival. The stopping distance applies when
        // it is larger than arriveDistance.
        if (left < 0 || left > std::max(positive(s.agent->stoppingDistance), arriveDistance)) return;
        s.arrived = true;
        // Kept because the move target is dropped next. remainingDistance() measures from this
        // point, as the destination itself may lie off the surface.
        s.pathEnd = vec(ag.corridor.getTarget());
        crowd->resetMoveTarget(s.crowd);
        // It comes in slowly enough to stand from the next step on instead of coasting past.
        dtCrowdAgent& stopping = *crowd->getEditableAgent(s.crowd);
        std::fill(std::begin(stopping.vel), std::end(stopping.vel), 0.0f);
    }

    void step(float dt) {
        // While the scene is being set up, surfaces and obstacles are still arriving; `due` stays
        // set, and one build afterwards sees them together.
        if (world.settingUp()) return;
        if (due) build();
        if (!mesh || agents.empty()) return;
        fitCrowd();
        if (!crowd) return;
        double now = world.gameTime();
        // The whole group is prepared before the single crowd update, because that update moves
        // the agents together and lets them push each other apart.
        for (auto& sp : agents) {
            NavAgentState& s = *sp;
            // An agent that cannot join is skipped for this step and tried again at the next.
            if (s.crowd < 0 && !join(s)) continue;
            if (ground(s.agent->object().position(), s.written) > 1e-3f) { // moved by hand: a warp
                leave(s);
                if (!join(s)) continue;
            }
            plan(s, now);
            dtCrowdAgentParams params = paramsOf(*s.agent);
            brake(s, params);
            // Compared with what the crowd was last told, so an agent walking steadily causes no
            // update.
            if (!sameParams(params, s.applied)) {
                crowd->updateAgentParameters(s.crowd, &params);
                s.applied = params;
            }
        }
        if (dt <= 0) return; // frozen game time: nobody moves, not even pushed apart
        crowd->update(dt, nullptr);
        for (auto& sp : agents) {
            NavAgentState& s = *sp;
            if (s.crowd < 0) continue;
            const dtCrowdAgent& ag = *crowd->getAgent(s.crowd);
            Object& o = s.agent->object();
            Vec3 p = o.position();
            if (!finite(vec(ag.npos)) || !finite(vec(ag.vel))) { // never seen; put it back where it was
                leave(s);
                continue;
            }
            // The crowd's height follows the mesh; the object keeps its own.
            o.setPosition({ag.npos[0], p.y, ag.npos[2]});
            s.written = o.position();
            s.velocity = {ag.vel[0], 0, ag.vel[2]};
            // The agent has moved, so a distance worked out earlier in this frame no longer holds.
            s.remainingFrame = -1;
            checkArrival(s);
        }
    }
};

Navigation::Navigation(World& world) : impl_(std::make_unique<Impl>(world)) {}

Navigation::~Navigation() {
    // Components normally leave first; any still here must not keep pointing at us.
    for (NavSurface* s : impl_->surfaces) s->link_.to = nullptr;
    for (NavObstacle* o : impl_->obstacles) o->link_.to = nullptr;
    for (auto& s : impl_->agents) s->agent->link_.to = nullptr;
}

// Outside setup the build runs at once, inside this call, so changed obstacles have taken effect
// when it returns.
void Navigation::rebuild() {
    if (impl_->world.settingUp())
        impl_->due = true;
    else
        impl_->build();
}

// Lets path queries work before the first step by building on demand. It returns false when
// nothing is walkable, or during setup while no mesh exists.
bool Navigation::ready() {
    if (impl_->due && !impl_->world.settingUp()) impl_->build();
    return impl_->mesh != nullptr;
}

const NavBuildInfo& Navigation::buildInfo() const { return impl_->info; }

std::optional<Vec3> Navigation::nearestPoint(Vec3 p, float reach) {
    if (!ready()) return std::nullopt;
    auto spot = impl_->nearest(p, positive(reach, 0.01f));
    if (!spot) return std::nullopt;
    return spot->pos;
}

NavPath Navigation::findPath(Vec3 from, Vec3 to) {
    NavPath out;
    if (!ready()) return out;
    Impl& m = *impl_;
    // The reach for the goal grows by the distance between the two points, so a goal far outside
    // the mesh still maps to the closest walkable point.
    auto a = m.nearest(from, m.farthest()), b = m.nearest(to, m.farthest() + ground(to, from));
    if (!a || !b) return out;
    std::array<dtPolyRef, maxPathPolys> polys;
    int n = 0;
    Vec start = arr(a->pos), goal = arr(b->pos);
    dtStatus status = m.query->findPath(a->ref, b->ref, start.data(), goal.data(), &m.filter, polys.data(), &n,
                                        maxPathPolys);
    if (dtStatusFailed(status) || n == 0) return out;
    // An unreachable goal still gives a path to the polygon closest to it, so the last polygon has
    // to be compared with the goal's own.
    out.complete = polys[std::size_t(n - 1)] == b->ref && !(status & DT_PARTIAL_RESULT);
    Vec end = goal;
    // The corners must end inside the last polygon reached, so an incomplete path stops at that
    // polygon's point nearest to the goal.
    if (!out.complete) m.query->closestPointOnPoly(polys[std::size_t(n - 1)], goal.data(), end.data(), nullptr);
    std::array<float, maxStraight * 3> pts;
    int ns = 0;
    m.query->findStraightPath(start.data(), end.data(), polys.data(), n, pts.data(), nullptr, nullptr, &ns,
                              maxStraight);
    for (int i = 0; i < ns; ++i) out.corners.push_back(vec(&pts[std::size_t(i) * 3]));
    return out;
}

int Navigation::walkingAgents() const {
    // Counts the agents that are in the crowd, including those standing still.
    return int(std::count_if(impl_->agents.begin(), impl_->agents.end(), [](auto& s) { return s->crowd >= 0; }));
}

void Navigation::update(float deltaTime) { impl_->step(deltaTime); }

void Navigation::add(NavSurface& s) {
    // A set link means the surface is registered already, so a second add does not list it twice.
    if (s.link_.to) return;
    impl_->surfaces.push_back(&s);
    s.link_.to = this;
    impl_->due = true;
}

void Navigation::remove(NavSurface& s) {
    if (s.link_.to != this) return;
    std::erase(impl_->surfaces, &s);
    s.link_.to = nullptr;
    impl_->due = true;
}

// Does not mark a build as due, so by itself a new obstacle changes nothing in the mesh until the
// next build. Removing one works the same way.
void Navigation::add(NavObstacle& o) {
    if (o.link_.to) return;
    impl_->obstacles.push_back(&o);
    o.link_.to = this;
}

void Navigation::remove(NavObstacle& o) {
    if (o.link_.to != this) return;
    std::erase(impl_->obstacles, &o);
    o.link_.to = nullptr;
}

void Navigation::add(NavAgent& a) {
    if (a.link_.to) return;
    auto s = std::make_unique<NavAgentState>();
    s->navigation = this;
    s->agent = &a;
    // Starting from the current position keeps the first step from taking the agent for one moved
    // by hand. It joins the crowd in that step, not here.
    s->written = a.object().position();
    // The link points at the state on the heap, so it stays valid when the vector of agents grows.
    a.link_.to = s.get();
    impl_->agents.push_back(std::move(s));
}

void Navigation::remove(NavAgent& a) {
    NavAgentState* s = a.link_.to;
    if (!s) return;
    // The crowd slot is given back while its index is still known; erasing the state below
    // destroys it.
    impl_->leave(*s);
    a.link_.to = nullptr;
    std::erase_if(impl_->agents, [&](auto& p) { return p.get() == s; });
}

void Navigation::warp(NavAgent& a) {
    if (NavAgentState* s = a.link_.to) {
        // Drops the path but not the destination, so at the next step the agent joins at its new
        // place and plans from there.
        impl_->leave(*s);
        s->written = a.object().position();
    }
}

Vec3 Navigation::velocity(const NavAgent& a) const {
    const NavAgentState* s = a.link_.to;
    return s ? s->velocity : Vec3{};
}

float Navigation::remainingDistance(const NavAgent& a) {
    if (!a.hasDestination_) return 0;
    const Impl& m = *impl_;
    NavAgentState* s = a.link_.to;
    Vec3 p = a.object().position();
    float straight = ground(p, a.destination_);
    // Without a usable path the straight line to the destination is the best estimate, so callers
    // get a sensible number from the first frame on.
    if (!s || s->crowd < 0 || !m.crowd || !s->requested || s->nowhere) return straight;
    if (ground(a.destination_, s->target) > replanDistance) return straight; // moved since the plan
    if (s->arrived) {
        float d = ground(p, s->pathEnd);
        // Within arriveDistance it reads exactly 0, so a test for 0 works even though the agent
        // halts slightly short. If it is pushed away later, the real distance shows again.
        return d <= arriveDistance ? 0 : d;
    }
    const dtCrowdAgent& ag = *m.crowd->getAgent(s->crowd);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return straight; // still being planned
    long long frame = m.world.frameIndex();
    // Worked out at most once a frame for repeated calls, since a long path may need
    // corridorLength(). step() clears the cache after moving the agent.
    if (s->remainingFrame != frame) {
        float d = Impl::cornerDistance(ag);
        s->remaining = d >= 0 ? d : m.corridorLength(ag);
        s->remainingFrame = frame;
    }
    return s->remaining;
}

bool Navigation::hasPath(const NavAgent& a) const {
    const NavAgentState* s = a.link_.to;
    if (!a.hasDestination_ || !s || s->crowd < 0 || !impl_->crowd || !s->requested || s->arrived || s->nowhere)
        return false;
    // A request still waiting in the crowd's queue counts as a path, so a new destination does not
    // look like a failure while it is being planned.
    unsigned char state = impl_->crowd->getAgent(s->crowd)->targetState;
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace lw::engine

// ---- platform/navigation.h

namespace lw {

using engine::Engine;
using engine::Navigation;
using engine::worldOf;

namespace {
Navigation& navigationOf(const Component& c) { return worldOf(c.object()).facility<Navigation>(); }
float groundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Once for an agent (a chaser sets its destination every frame), until it is given a point again.
bool sayNotANumber(NavLink<engine::NavAgentState>& link) {
    if (!link.to) return true;
    return !std::exchange(link.to->notANumberLogged, true);
}
} // namespace

void NavSurface::rebuild() { navigationOf(*this).rebuild(); }
void NavSurface::onEnable() { navigationOf(*this).add(*this); }
// The link is tested first because the surface may not be registered, or the Navigation may have
// gone already and cleared it.
void NavSurface::onDisable() {
    if (link_.to) link_.to->remove(*this);
}
// Covers a surface destroyed without being disabled. After onDisable the link is null and this
// does nothing.
NavSurface::~NavSurface() {
    if (link_.to) link_.to->remove(*this);
}
void NavSurface::describe(Describe& d) {
    d.field("size", size);
    d.field("cellSize", cellSize);
    d.field("agentRadius", agentRadius);
    // Edited sizes reach the mesh only through a build, so the inspector gets an operation to
    // start one.
    d.operation("rebuild", [this] { rebuild(); });
}

void NavObstacle::onEnable() { navigationOf(*this).add(*this); }
void NavObstacle::onDisable() {
    if (link_.to) link_.to->remove(*this);
}
NavObstacle::~NavObstacle() {
    if (link_.to) link_.to->remove(*this);
}
void NavObstacle::describe(Describe& d) {
    d.field("shape", shape, NavShape::Circle); // 0 box, 1 circle
    d.field("center", center);
    d.field("size", size);
    d.field("radius", radius);
    d.field("carve", carve);
}

void NavAgent::setDestination(Vec3 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        if (sayNotANumber(link_))
            lw::log("navigation: agent '" + object().name() + "' was sent to a point that is not a number; ignored");
        return;
    }
    if (link_.to) link_.to->notANumberLogged = false;
    destination_ = target;
    hasDestination_ = true;
}

Vec3 NavAgent::destination() const { return hasDestination_ ? destination_ : object().position(); }

float NavAgent::remainingDistance() const {
    // An agent that is not registered has no path, so the straight distance on the ground is
    // given.
    if (!link_.to) return hasDestination_ ? groundDistance(object().position(), destination_) : 0.0f;
    return link_.to->navigation->remainingDistance(*this);
}

Vec3 NavAgent::velocity() const { return link_.to ? link_.to->navigation->velocity(*this) : Vec3{}; }

void NavAgent::warp(Vec3 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.z)) {
        if (sayNotANumber(link_))
            lw::log("navigation: agent '" + object().name() + "' was warped to a point that is not a number; ignored");
        return;
    }
    Vec3 at = object().position();
    object().setPosition({position.x, at.y, position.z});
    if (link_.to) link_.to->navigation->warp(*this);
}

bool NavAgent::hasPath() const { return link_.to && link_.to->navigation->hasPath(*this); }

void NavAgent::onEnable() { navigationOf(*this).add(*this); }
void NavAgent::onDisable() {
    if (link_.to) link_.to->navigation->remove(*this);
    hasDestination_ = false;
}
NavAgent::~NavAgent() {
    if (link_.to) link_.to->navigation->remove(*this);
}
void NavAgent::describe(Describe& d) {
    d.field("speed", speed);
    d.field("acceleration", acceleration);
    d.shown("angularSpeed", angularSpeed); // the object is never turned
    d.field("stoppingDistance", stoppingDistance);
    d.field("radius", radius);
    d.field("isStopped", isStopped);
}

namespace navigation {

void rebuild() {
    if (!Engine::exists()) {
        lw::log("navigation: rebuild() without a running engine; ignored");
        return;
    }
    Engine::current().world().facility<Navigation>().rebuild();
}

} // namespace navigation

} // namespace lw
