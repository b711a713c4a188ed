// Agents walking over the walkable surface, around obstacles and through doors, in real scenes stepped
// frame by frame.
#include "engine/navigation.h"
#include "harness.h"
#include "platform/navigation.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace lw;

namespace {

// Walks agents through small scenes in a headless engine and compares where they end up with the
// geometry laid out in each scene. A test hands test::Headless a lambda that creates named
// objects; later it fetches them by name, sets destinations or edits components, and steps frames
// before reading positions, velocities and remaining distances. Destinations and speed changes
// show up only once a frame has run, so expectations about walking come after a step. Distances
// are taken on the ground plane, because agents keep their own height while goals mostly lie at y
// 0.
float ground(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
float groundLength(Vec3 v) { return std::hypot(v.x, v.z); }

// The object sits at the origin and the size is centred on it, so the default reaches 15 m each
// way. Its name matters: the refusal test counts log lines that contain 'Ground' in quotes.
NavSurface& surface(Vec3 size = {30, 0, 30}) {
    auto& s = createObject("Ground").add<NavSurface>();
    s.size = size;
    return s;
}

// Yaw is in degrees about Y. The component comes back by reference so that a caller can still
// change its shape and radius during set-up.
NavObstacle& box(const std::string& name, Vec3 at, Vec3 size, float yaw = 0) {
    Object& o = createObject(name);
    o.setPosition(at);
    o.setLocalRotation({0, yaw, 0});
    auto& ob = o.add<NavObstacle>();
    ob.size = size;
    return ob;
}

NavAgent& agent(const std::string& name, Vec3 at) {
    Object& o = createObject(name);
    o.setPosition(at);
    return o.add<NavAgent>();
}

// Fetches what a set-up lambda created, since its local references are gone by then. The object
// must exist and carry a T, as both pointers are dereferenced.
template <class T> T& get(const std::string& object) {
    Object* o = findObject(object);
    EXPECT_NE(o, nullptr) << object;
    return *o->get<T>();
}

engine::Navigation& nav(test::Headless& h) { return h.world().facility<engine::Navigation>(); }

// Inside an obstacle's footprint, in its object's space.
bool inside(const NavObstacle& ob, Vec3 world) {
    // Going into the object's space takes the yaw out, so a turned box is tested like a straight
    // one: for size {2, 1, 10} at 30 degrees, |x| < 1 and |z| < 5. Height plays no part, and a
    // point exactly on the edge counts as outside.
    Vec3 local = ob.object().inverseTransformPoint(world) - ob.center;
    if (ob.shape == NavShape::Circle) return std::hypot(local.x, local.z) < ob.radius;
    return std::abs(local.x) < ob.size.x / 2 && std::abs(local.z) < ob.size.z / 2;
}

// Sets its agent's destination to the target's position every frame, as the game's creatures do.
class Chaser : public Component {
public:
    // Both pointers are borrowed and must be set before the first update, which uses them
    // unchecked.
    NavAgent* agent = nullptr;
    Object* target = nullptr;
    void update() override { agent->setDestination(target->position()); }
};

// Moves its object along X at a steady speed.
class Drifter : public Component {
public:
    float speed = 2;
    void update() override {
        // Scaling by the frame's time makes the distance independent of the frame rate: at speed
        // 1.5, ten seconds take it from x -8 to x 7.
        Vec3 p = object().localPosition();
        object().setLocalPosition({p.x + speed * time::deltaTime(), p.y, p.z});
    }
};

} // namespace

TEST(Navigation, WalksAroundObstaclesWithoutCrossingThem) {
    struct Case {
        const char* name;
        NavShape shape;
        Vec3 size;
        float radius;
        float yaw;
    };
    // Boxes leave radius at 0 and the circle leaves size empty, because inside() reads only the
    // one that belongs to the shape.
    const Case cases[] = {
        {"long box", NavShape::Box, {2, 1, 10}, 0, 0},
        {"turned box", NavShape::Box, {2, 1, 10}, 0, 30},
        {"circle", NavShape::Circle, {}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Headless h([&] {
            surface();
            auto& ob = box("Rock", {0, 0, 0}, c.size, c.yaw);
            ob.shape = c.shape;
            ob.radius = c.radius;
            agent("Ghoul", {-8, 0.5f, 0});
        });
        auto& ghoul = get<NavAgent>("Ghoul");
        const auto& rock = get<NavObstacle>("Rock");
        const Vec3 goal{8, 0, 0};
        ghoul.setDestination(goal);
        h.frame();
        EXPECT_TRUE(ghoul.hasPath());
        // The straight line is 16 m. Round the end of the straight box the way is about 19.2 m and
        // round the circle about 17.1 m, so the half metre of margin tells a detour from a line
        // through the rock even in the tightest case.
        EXPECT_GT(ghoul.remainingDistance(), ground(ghoul.object().position(), goal) + 0.5f) << "goes around";

        float lastRemaining = ghoul.remainingDistance();
        int frame = 0;
        // Arrival ends the loop by clearing the path; the 900 frame limit only keeps a stuck agent
        // from looping on, and the check on frame below tells the two endings apart.
        for (; frame < 60 * 15 && ghoul.hasPath(); ++frame) {
            Vec3 before = ghoul.object().position();
            h.frame();
            Vec3 now = ghoul.object().position();
            ASSERT_FALSE(inside(rock, now)) << "at " << now.x << ", " << now.z;
            Vec3 v = ghoul.velocity();
            EXPECT_LE(groundLength(v), ghoul.speed + 0.01f);
            // A step of a centimetre or less is skipped: its direction is mostly rounding, and for
            // no movement at all the dot product would be 0 and fail.
            if (ground(now, before) > 0.01f) {
                EXPECT_GT(dot(v, now - before), 0) << "velocity points the way it goes";
            }
            float remaining = ghoul.remainingDistance();
            // Compared with the previous frame, not the start, so the distance may creep up by 5
            // cm in a frame but a real turn back fails.
            EXPECT_LE(remaining, lastRemaining + 0.05f);
            lastRemaining = remaining;
        }
        EXPECT_LT(frame, 60 * 15) << "arrives";
        EXPECT_LT(ground(ghoul.object().position(), goal), 0.1f);
        EXPECT_EQ(ghoul.remainingDistance(), 0);
        EXPECT_FLOAT_EQ(ghoul.object().position().y, 0.5f) << "keeps its height";
        h.frames(60);
        EXPECT_LT(groundLength(ghoul.velocity()), 0.05f) << "stands still once there";
    }
}

TEST(Navigation, ADoorBlocksUntilItsObstacleGoesAndTheSurfaceIsRebuilt) {
    struct Case {
        const char* name;
        bool hideObject; // else disable the obstacle component
    };
    for (Case c : {Case{"obstacle disabled", false}, Case{"door hidden", true}}) {
        SCOPED_TRACE(c.name);
        test::Headless h([] {
            surface();
            // The walls cover x -15 to -2 and 2 to 15 and the door the gap between, so together
            // they cut the 30 m surface in two at z -0.5 to 0.5.
            box("WallLeft", {-8.5f, 0, 0}, {13, 1, 1});
            box("WallRight", {8.5f, 0, 0}, {13, 1, 1});
            box("Door", {0, 0, 0}, {4, 1, 1});
            agent("Clownie", {0, 0, -8});
        });
        auto& clownie = get<NavAgent>("Clownie");
        const Vec3 cabin{0, 0, 8};
        clownie.setDestination(cabin);
        h.runUntil(5);
        Vec3 p = clownie.object().position();
        EXPECT_LT(p.z, -0.5f) << "stays on its side";
        EXPECT_GT(p.z, -2.5f) << "goes as near as it can";
        // Remaining distance is measured to the end of the partial path, not to the cabin, so it
        // reaches 0 on the near side. Only the path's complete flag tells that the goal was not
        // reached.
        EXPECT_EQ(clownie.remainingDistance(), 0);
        EXPECT_FALSE(nav(h).findPath(p, cabin).complete);

        if (c.hideObject)
            findObject("Door")->setActive(false);
        else
            get<NavObstacle>("Door").setEnabled(false);
        h.runUntil(6);
        EXPECT_LT(clownie.object().position().z, -0.5f) << "the surface is as it was until rebuilt";
        EXPECT_FALSE(nav(h).findPath(p, cabin).complete);

        // No frame runs between reading the count and checking it, so the rebuild has to happen
        // within the call.
        int builds = nav(h).buildInfo().builds;
        navigation::rebuild();
        EXPECT_EQ(nav(h).buildInfo().builds, builds + 1);
        EXPECT_TRUE(nav(h).findPath(p, cabin).complete);
        bool crossed = false;
        // The agent gets no new destination here: the one set at the start must carry it on once
        // the surface has changed.
        for (int i = 0; i < 60 * 8 && ground(clownie.object().position(), cabin) > 0.1f; ++i) {
            Vec3 before = clownie.object().position();
            h.frame();
            Vec3 now = clownie.object().position();
            // The frame in which z changes sign is the crossing, and x must then lie in the 4 m
            // gap between the walls.
            if (before.z < 0 && now.z >= 0) {
                crossed = true;
                EXPECT_LT(std::abs(now.x), 2) << "through the doorway";
            }
        }
        EXPECT_TRUE(crossed);
        EXPECT_LT(ground(clownie.object().position(), cabin), 0.1f);
    }
}

TEST(Navigation, TimeScaleZeroHoldsAgents) {
    test::Headless h([] {
        surface();
        agent("Deer", {-10, 0, 0});
    });
    auto& deer = get<NavAgent>("Deer");
    deer.setDestination({10, 0, 0});
    h.runUntil(1);
    Vec3 held = deer.object().position();
    Vec3 v = deer.velocity();
    // Without real movement first, the equal position and velocity below would prove nothing.
    ASSERT_GT(v.x, 1);

    time::setTimeScale(0);
    // A new goal given while time stands still must not turn or move the agent until time runs
    // again.
    deer.setDestination({10, 0, 10});
    h.frames(30);
    EXPECT_EQ(deer.object().position(), held);
    EXPECT_EQ(deer.velocity(), v);

    time::setTimeScale(1);
    h.frames(30);
    EXPECT_GT(ground(deer.object().position(), held), 1);
}

TEST(Navigation, AnAgentOnAHiddenObjectHoldsAndLeavesTheCrowd) {
    test::Headless h([] {
        surface();
        Object& shadow = createObject("ShadowTemplate");
        shadow.add<NavAgent>();
        shadow.setActive(false);
    });
    // Copies of a hidden template come out active, so two agents walk while the template itself is
    // not counted.
    Object& a = instantiate(*findObject("ShadowTemplate"), {-10, 0, 2});
    Object& b = instantiate(*findObject("ShadowTemplate"), {-10, 0, -2});
    auto& agentA = *a.get<NavAgent>();
    auto& agentB = *b.get<NavAgent>();
    agentA.setDestination({10, 0, 2});
    agentB.setDestination({10, 0, -2});
    h.runUntil(1);
    EXPECT_EQ(nav(h).walkingAgents(), 2) << "the hidden template stays out";

    a.setActive(false);
    Vec3 held = a.position();
    // Taken before the wait, so that b's progress is measured over the same 30 frames in which a
    // must hold.
    float bx = b.position().x;
    h.frames(30);
    EXPECT_EQ(a.position(), held);
    EXPECT_EQ(agentA.velocity(), Vec3{});
    EXPECT_FALSE(agentA.hasPath());
    EXPECT_EQ(nav(h).walkingAgents(), 1);
    EXPECT_GT(b.position().x, bx + 1) << "the other walks on";

    a.setActive(true);
    h.frames(30);
    EXPECT_EQ(nav(h).walkingAgents(), 2);
    EXPECT_LT(ground(a.position(), held), 0.05f) << "its destination went with the hiding";
    EXPECT_EQ(agentA.remainingDistance(), 0);

    b.remove();
    // Removal happens after the navigation stage of a frame, so the second frame gives navigation
    // a step without b.
    h.frames(2);
    EXPECT_EQ(nav(h).walkingAgents(), 1);
}

TEST(Navigation, FollowsATargetSetEveryFrame) {
    test::Headless h([] {
        surface({40, 0, 40});
        box("Rock", {0, 0, 0}, {2, 1, 6});
        Object& player = createObject("Player");
        // The rock ends at z -3, so the player passes 2 m clear of it while the ghoul comes from
        // the other side and has to go round.
        player.setPosition({-8, 0, -5}); // walks past the rock's end
        player.add<Drifter>().speed = 1.5f;
        auto& ghoul = agent("Ghoul", {-15, 0, 8});
        auto& chase = ghoul.object().add<Chaser>();
        chase.agent = &ghoul;
        chase.target = &player;
    });
    auto& ghoul = get<NavAgent>("Ghoul");
    const auto& rock = get<NavObstacle>("Rock");
    Object& player = *findObject("Player");
    float closest = 1e9f;
    for (int i = 0; i < 60 * 10; ++i) {
        h.frame();
        ASSERT_FALSE(inside(rock, ghoul.object().position()));
        // The first 361 frames are left out, because the ghoul starts about 14.8 m away and needs
        // time to catch up.
        if (i > 60 * 6) closest = std::min(closest, ground(ghoul.object().position(), player.position()));
    }
    EXPECT_LT(closest, 0.3f) << "keeps up with a target that moves";
    EXPECT_LT(ghoul.remainingDistance(), 0.5f);
}

TEST(Navigation, AgentsAndDestinationsOffTheSurfaceUseItsNearestPoint) {
    test::Headless h([] {
        surface({20, 0, 20});
        agent("Wendigo", {25, 0.7f, 0});
        agent("Idle", {0, 0, 5});
    });
    // Checked before any frame has run: an agent without a goal reports its own position as its
    // destination.
    auto& idle = get<NavAgent>("Idle");
    EXPECT_EQ(idle.remainingDistance(), 0) << "no destination yet";
    EXPECT_EQ(idle.destination(), idle.object().position());
    EXPECT_FALSE(idle.hasPath());

    auto& wendigo = get<NavAgent>("Wendigo");
    h.frame();
    Vec3 p = wendigo.object().position();
    // The surface ends at x 10, so one frame brings the agent from x 25 to its rim, at the height
    // it had.
    EXPECT_LE(p.x, 10);
    EXPECT_GT(p.x, 9);
    EXPECT_FLOAT_EQ(p.y, 0.7f);

    wendigo.setDestination({0, 0, 40});
    h.runUntil(8);
    p = wendigo.object().position();
    EXPECT_NEAR(p.x, 0, 0.2f);
    EXPECT_GT(p.z, 9);
    EXPECT_LE(p.z, 10);
    // The walk counts as finished at the rim, although the point asked for lies some 30 m further
    // on.
    EXPECT_EQ(wendigo.remainingDistance(), 0);
    EXPECT_FALSE(wendigo.hasPath());
}

TEST(Navigation, SpeedStopAndWarpCountFromTheNextStep) {
    test::Headless h([] {
        surface({40, 0, 40});
        agent("Clownie", {-15, 0, 0}).speed = 0;
    });
    auto& clownie = get<NavAgent>("Clownie");
    Object& o = clownie.object();
    clownie.setDestination({15, 0, 0});
    h.runUntil(1);
    EXPECT_EQ(o.position().x, -15) << "speed 0 holds it";
    // A path over the 30 m is planned even at speed 0, so the distance is known before the agent
    // can move.
    EXPECT_GT(clownie.remainingDistance(), 29);

    clownie.speed = 10;
    h.runUntil(2.5);
    EXPECT_GT(clownie.velocity().x, 9);

    clownie.isStopped = true;
    // Stopping brakes the agent instead of freezing it, so the position is only compared after it
    // has had time to come to rest.
    h.runUntil(4.5); // slows down at its acceleration
    Vec3 held = o.position();
    h.frames(10);
    EXPECT_EQ(o.position(), held);
    EXPECT_TRUE(clownie.hasPath()) << "stopped, not sent home";

    clownie.isStopped = false;
    clownie.warp({0, 3, 10});
    EXPECT_EQ(o.position(), (Vec3{0, 0, 10})) << "height kept";
    h.frame();
    // At speed 10 a sixtieth of a second covers about 0.17 m, which the 0.2 m allows for.
    EXPECT_LT(ground(o.position(), {0, 0, 10}), 0.2f) << "walks on from there";
    o.setPosition({5, 0, -10}); // by hand: the same as a warp
    h.frame();
    EXPECT_LT(ground(o.position(), {5, 0, -10}), 0.2f);
    // Neither the warp nor the move by hand clears the destination, so the agent still ends at the
    // point set at the start.
    h.runUntil(8);
    EXPECT_LT(ground(o.position(), {15, 0, 0}), 0.1f);
}

TEST(Navigation, WithoutASurfaceAgentsStayPutAndSayWhy) {
    test::Headless h([] { agent("Ghoul", {0, 0, 0}); });
    auto& ghoul = get<NavAgent>("Ghoul");
    ghoul.setDestination({5, 0, 0});
    h.frames(10);
    EXPECT_EQ(ghoul.object().position(), Vec3{});
    EXPECT_FALSE(ghoul.hasPath());
    // With no path to measure, the distance falls back to the straight line to the destination.
    EXPECT_FLOAT_EQ(ghoul.remainingDistance(), 5);
    EXPECT_FALSE(nav(h).ready());
    EXPECT_TRUE(h.engine().log().contains("navigation: nothing is walkable"));
}

// Mended: a cell size or a size far out of scale, or a surface placed or scaled far off, crashed the build.
TEST(Navigation, ASurfaceBeyondWhatCanBeBuiltIsRefusedWithOneLine) {
    struct Case {
        const char* what;
        std::function<void(NavSurface&)> set;
        bool walkable; // the surface is still built, with its bad value replaced
    };
    const std::vector<Case> cases = {
        {"the largest cell size", [](NavSurface& s) { s.cellSize = 3.4e38f; }, true},
        {"a cell size larger than the surface", [](NavSurface& s) { s.cellSize = 25; }, true},
        {"a cell size of 1e-30", [](NavSurface& s) { s.cellSize = 1e-30f; }, true},
        {"a width of 1e-30", [](NavSurface& s) { s.size.x = 1e-30f; }, false},
        {"a width under one cell", [](NavSurface& s) { s.size.x = 0.3f; }, false},
        {"the largest depth", [](NavSurface& s) { s.size.z = 3.4e38f; }, false},
        {"a hundred kilometres a side", [](NavSurface& s) { s.size = {1e5f, 0, 1e5f}; }, false},
        {"far off sideways", [](NavSurface& s) { s.object().setPosition({1e30f, 0, 0}); }, false},
        {"far up", [](NavSurface& s) { s.object().setPosition({0, 3.4e38f, 0}); }, false},
        {"a kilometre down", [](NavSurface& s) { s.object().setPosition({0, -1000, 0}); }, false},
        {"scaled up to the largest float", [](NavSurface& s) { s.object().setLocalScale({1e37f, 1, 1e37f}); }, false},
        {"stood on its edge, a kilometre high", [](NavSurface& s) {
             // Turned 90 degrees about X, the 2000 m depth becomes height and reaches 1000 m above
             // and below the origin.
             s.size = {20, 0, 2000};
             s.object().setLocalRotation({90, 0, 0});
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Headless h([] { surface({20, 0, 20}); });
        // Hides the ground() distance function for the rest of the loop body.
        auto& ground = get<NavSurface>("Ground");
        h.frame();
        // A good surface must be there first, so that a refused rebuild is seen to take it away.
        // The log is then cleared to leave only what the second build says.
        ASSERT_TRUE(nav(h).ready());
        h.engine().log().clear();
        c.set(ground);
        ground.rebuild();
        h.frame();
        EXPECT_EQ(nav(h).ready(), c.walkable);
        const auto& lines = h.engine().log().lines();
        // Exactly one line is due in each case, also where the surface is still built with its
        // cell size replaced by 0.5.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("'Ground'") != std::string::npos; }),
                  1);
        if (c.walkable) {
            EXPECT_FLOAT_EQ(nav(h).buildInfo().cellSize, 0.5f);
        }
    }
    // Stood on its edge within bounds it is built, and nothing of it is walkable.
    test::Headless h([] { surface({20, 0, 20}).object().setLocalRotation({90, 0, 0}); });
    h.frame();
    EXPECT_FALSE(nav(h).ready());
}

// Mended: a destination 1e37 m away had Detour look that far for the nearest polygon, which never returned.
TEST(Navigation, APointFarOffTheSurfaceIsLookedForFromItsEdge) {
    test::Headless h([] {
        surface({20, 0, 20});
        auto& wendigo = agent("Wendigo", {0, 0, 0});
        // The longest leg between two cases is about 21.5 m. At 20 m/s, reached in 0.2 s, the 120
        // frames given to each case are enough.
        wendigo.speed = 20;
        wendigo.acceleration = 100;
        createObject("Player");
    });
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 edge; // the nearest corner of the walkable surface, to within a metre
    };
    const std::vector<Case> cases = {
        {"1e37 m east", {1e37f, 0, 0}, {9.6f, 0, 0}},
        {"the lowest float north", {0, 0, -3.4e38f}, {0, 0, -9.6f}},
        {"1e38 m east and south, the largest float up", {1e38f, 3.4e38f, 1e38f}, {9.6f, 0, 9.6f}},
        {"a kilometre below and west", {-1000, -1000, 0}, {-9.6f, 0, 0}},
        {"a thousand kilometres south", {0, 0, 1e6f}, {0, 0, 9.6f}},
    };
    auto& wendigo = get<NavAgent>("Wendigo");
    Object& player = *findObject("Player");
    auto& chaser = wendigo.object().add<Chaser>();
    chaser.agent = &wendigo;
    chaser.target = &player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto near = nav(h).nearestPoint(c.at, 3.4e38f);
        EXPECT_TRUE(near.has_value());
        // A missing point is replaced by one 1e9 m away, so it fails the distance check instead of
        // being dereferenced. The empty path below is handled the same way.
        EXPECT_LT(ground(near.value_or(Vec3{1e9f, 0, 0}), c.edge), 1);
        EXPECT_FALSE(nav(h).nearestPoint(c.at).has_value()) << "nothing within the 2 m asked";
        engine::NavPath path = nav(h).findPath({0, 0, 0}, c.at);
        EXPECT_FALSE(path.corners.empty());
        EXPECT_LT(ground(path.corners.empty() ? Vec3{1e9f, 0, 0} : path.corners.back(), c.edge), 1);

        player.setPosition(c.at); // chased every frame
        h.frames(120);
        EXPECT_LT(ground(wendigo.object().position(), c.edge), 1);
    }
    // Past the largest float the chase is not a number at all: said once, not every frame, and the agent stays.
    auto notANumber = [&] {
        const auto& lines = h.engine().log().lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("was sent to a point that is not a number") != std::string::npos;
        });
    };
    const Vec3 held = wendigo.object().position();
    player.setPosition({-INFINITY, 0, NAN});
    h.frames(30);
    // The chaser sends the bad point in each of the 30 frames, yet one line is expected.
    EXPECT_EQ(notANumber(), 1);
    EXPECT_LT(ground(wendigo.object().position(), held), 0.1f);
    // Two frames with a proper destination make the warning due again, so the next bad point
    // brings the count to 2.
    player.setPosition({0, 0, 0});
    h.frames(2);
    player.setPosition({NAN, 0, 0});
    h.frames(30);
    EXPECT_EQ(notANumber(), 2);
}
