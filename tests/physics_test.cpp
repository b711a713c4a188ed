// Trigger volumes and the character mover, in real scenes stepped frame by frame.
#include "engine/physics.h"
#include "harness.h"
#include "platform/physics.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace lw;

namespace {

// Writes down every trigger call its object hears, as "enter Tag", "stay Tag" or "exit Tag".
class Recorder : public Component {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall; // runs after a call is written down
    void onTriggerEnter(Object& o) override { note("enter " + o.tag()); }
    void onTriggerStay(Object& o) override { note("stay " + o.tag()); }
    void onTriggerExit(Object& o) override { note("exit " + o.tag()); }
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

private:
    void note(std::string call) {
        calls.push_back(call);
        if (onCall) onCall(call);
    }
};

using Calls = std::vector<std::string>;

Object& tagged(const std::string& name, Vec3 at) {
    Object& o = createObject(name);
    o.setTag(name);
    o.setPosition(at);
    return o;
}

Collider& trigger(Object& o, Shape shape = Shape::Sphere) {
    auto& c = o.add<Collider>();
    c.isTrigger = true;
    c.shape = shape;
    return c;
}

Collider& wall(Vec3 at, Vec3 size) {
    auto& c = createObject("Wall").add<Collider>();
    c.object().setPosition(at);
    c.size = size;
    return c;
}

std::size_t contacts(test::Headless& h) { return h.world().physics().contactCount(); }

// A frame as long as one physics step: exactly one step, whatever time is owed from earlier frames.
void oneStep(test::Headless& h) { h.engine().frame(time::fixedDeltaTime); }

// Both sides of a pair hear enter, a stay on every later physics step (not every frame) and exit, each
// naming the other; for trigger volumes, movers and the two together. Solid colliders never take part,
// two colliders of one object never report each other, and an object with two volumes in the other makes
// one contact.
TEST(PhysicsTriggers, PairsHearEnterStayExitOncePerStep) {
    enum Kind { Volume, Mover };
    for (auto [zoneKind, visitorKind] : {std::pair{Volume, Volume}, {Volume, Mover}, {Mover, Mover}}) {
        SCOPED_TRACE(testing::Message() << "zone " << zoneKind << ", visitor " << visitorKind);
        Recorder *zone = nullptr, *visitor = nullptr, *scenery = nullptr;
        Object* visitorObject = nullptr;
        test::Headless h([&] {
            Object& z = tagged("Zone", {});
            if (zoneKind == Volume) {
                trigger(z, Shape::Box).size = {2, 2, 2};
                trigger(z).radius = 1.5f;
            } else {
                z.add<CharacterMover>();
            }
            zone = &z.add<Recorder>();
            visitorObject = &tagged("Player", {0.5f, 0, 0});
            if (visitorKind == Volume)
                trigger(*visitorObject);
            else
                visitorObject->add<CharacterMover>();
            visitor = &visitorObject->add<Recorder>();
            Collider& solid = wall({0.2f, 0, 0}, {1, 1, 1});
            scenery = &solid.object().add<Recorder>();
        });

        h.frames(60); // one second: 50 physics steps
        EXPECT_EQ(zone->count("enter Player"), 1);
        EXPECT_EQ(zone->count("stay Player"), 49);
        EXPECT_EQ(visitor->count("enter Zone"), 1);
        EXPECT_EQ(visitor->count("stay Zone"), 49);
        EXPECT_EQ(zone->calls.size() + visitor->calls.size(), 100u); // nothing about themselves or the wall
        EXPECT_TRUE(scenery->calls.empty());
        EXPECT_EQ(contacts(h), 1u);

        zone->calls.clear();
        visitor->calls.clear();
        visitorObject->setPosition({5, 0, 0});
        h.frames(3);
        EXPECT_EQ(zone->calls, Calls{"exit Player"});
        EXPECT_EQ(visitor->calls, Calls{"exit Zone"});
        EXPECT_EQ(contacts(h), 0u);
    }
}

// A contact ended from outside between steps, and begun again. Each row: what ends it, what each side hears
// at the next step, what starts it again (nothing: it cannot), and what they hear then.
TEST(PhysicsTriggers, ContactsEndAndBeginAgainWithTheirColliders) {
    struct Scene {
        Object* zone;
        Collider* volume;
        Recorder* zoneLog;
        Recorder* playerLog;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> end;
        Calls zoneHears, playerHears;
        std::function<void(Scene&)> again;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](Scene& s) { s.volume->setEnabled(false); }, {"exit Player"}, {"exit Zone"},
         [](Scene& s) { s.volume->setEnabled(true); }},
        {"object deactivated", [](Scene& s) { s.zone->setActive(false); }, {}, {"exit Zone"},
         [](Scene& s) { s.zone->setActive(true); }},
        {"shrunk at run time", [](Scene& s) { s.volume->size = {0.2f, 1, 0.2f}; }, {"exit Player"},
         {"exit Zone"}, [](Scene& s) { s.volume->size = {3, 1, 3}; }},
        {"moved away from a volume that stands still", [](Scene& s) { s.zone->setPosition({5, 0, 0}); },
         {"exit Player"}, {"exit Zone"}, [](Scene& s) { s.zone->setPosition({}); }},
        {"removed", [](Scene& s) { s.zone->remove(); }, {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s{};
        test::Headless h([&] {
            s.zone = &tagged("Zone", {});
            s.volume = &trigger(*s.zone, Shape::Box);
            s.volume->size = {3, 1, 3};
            s.zoneLog = &s.zone->add<Recorder>();
            Object& player = tagged("Player", {1.2f, 0, 0});
            trigger(player).radius = 0.25f; // reaches 0.95 to 1.45: inside the 3 m box, outside a 0.2 m one
            s.playerLog = &player.add<Recorder>();
        });
        h.frames(3);
        ASSERT_EQ(contacts(h), 1u);
        Recorder* playerLog = s.playerLog;

        c.end(s);
        if (!c.again) { // removed at the end of the next frame; its logs go with it
            h.frame();
            playerLog->calls.clear();
            h.frames(5);
            EXPECT_EQ(playerLog->calls, c.playerHears);
            EXPECT_EQ(contacts(h), 0u);
            continue;
        }
        s.zoneLog->calls.clear();
        playerLog->calls.clear();
        oneStep(h);
        EXPECT_EQ(s.zoneLog->calls, c.zoneHears);
        EXPECT_EQ(playerLog->calls, c.playerHears);
        EXPECT_EQ(contacts(h), 0u);

        h.frames(5);
        s.zoneLog->calls.clear();
        playerLog->calls.clear();
        c.again(s);
        oneStep(h);
        EXPECT_EQ(s.zoneLog->calls, Calls{"enter Player"});
        EXPECT_EQ(playerLog->calls, Calls{"enter Zone"});
        EXPECT_EQ(contacts(h), 1u);
    }
}

// Trigger calls that switch colliders off: a one-shot volume that disables itself on entry (both sides still
// hear the entry, then the exit, and no stay), an entry that hides a volume whose own entry is still to come
// in the same step, and a stay that disables another volume the player is in before that volume's own stay
// comes round.
TEST(PhysicsTriggers, CallsMayDisableCollidersWhileReporting) {
    Recorder *once = nullptr, *second = nullptr, *lateLog = nullptr, *player = nullptr;
    Collider* secondVolume = nullptr;
    test::Headless h([&] {
        // Three small volumes around the player, each touching it and none touching another.
        Object& p = tagged("Player", {});
        trigger(p);
        player = &p.add<Recorder>();

        Object& oneShot = tagged("Start", {-0.8f, 0, 0});
        Collider& onceVolume = trigger(oneShot);
        onceVolume.radius = 0.35f;
        once = &oneShot.add<Recorder>();
        once->onCall = [&onceVolume](const std::string& call) {
            if (call != "enter Player") return;
            onceVolume.setEnabled(false);
            findObject("Late")->setActive(false); // entered in this step too, but not yet told
        };

        Object& first = tagged("First", {0.8f, 0, 0});
        trigger(first).radius = 0.35f;
        Recorder& firstLog = first.add<Recorder>();
        Object& s = tagged("Second", {0, 0, 0.8f});
        secondVolume = &trigger(s);
        secondVolume->radius = 0.35f;
        Object& late = tagged("Late", {0, 0, -0.8f});
        trigger(late).radius = 0.35f;
        lateLog = &late.add<Recorder>();
        second = &s.add<Recorder>();
        firstLog.onCall = [&](const std::string& call) {
            if (call == "stay Player") secondVolume->setEnabled(false);
        };
    });
    h.frames(10);
    EXPECT_EQ(once->calls, (Calls{"enter Player", "exit Player"}));
    EXPECT_EQ(second->calls, (Calls{"enter Player", "exit Player"}));
    EXPECT_EQ(player->count("enter Start"), 1);
    EXPECT_EQ(player->count("exit Start"), 1);
    EXPECT_EQ(player->count("stay Start"), 0);
    EXPECT_EQ(player->count("stay Second"), 0);
    EXPECT_EQ(player->count("exit Second"), 1);
    EXPECT_GT(player->count("stay First"), 0);
    // A contact that ended before its entry was told is never told at all, neither its entry nor its exit.
    EXPECT_TRUE(lateLog->calls.empty());
    EXPECT_EQ(player->count("enter Late") + player->count("exit Late"), 0);
}

// Shapes follow the object's rotation about Y and its scale: +90 degrees turns +X to -Z. Each row puts a
// box or a sphere somewhere and a small probe somewhere else and says whether they touch.
TEST(PhysicsTriggers, ShapesFollowRotationAndScale) {
    struct Case {
        const char* name;
        Shape shape;
        Vec3 size, center;
        float radius;
        float yaw;
        Vec3 scale;
        Vec3 probe;
        bool touches;
    };
    const Vec3 rod{4, 1, 0.2f}, cube{1, 1, 1}, none{};
    const std::vector<Case> cases = {
        {"rod along X", Shape::Box, rod, none, 0, 0, {1, 1, 1}, {1.5f, 0, 0}, true},
        {"rod along X misses Z", Shape::Box, rod, none, 0, 0, {1, 1, 1}, {0, 0, 1.5f}, false},
        {"turned rod misses X", Shape::Box, rod, none, 0, 90, {1, 1, 1}, {1.5f, 0, 0}, false},
        {"turned rod lies along Z", Shape::Box, rod, none, 0, 90, {1, 1, 1}, {0, 0, 1.5f}, true},
        {"half-turned rod", Shape::Box, rod, none, 0, 45, {1, 1, 1}, {1.2f, 0, -1.2f}, true},
        {"half-turned rod, other diagonal", Shape::Box, rod, none, 0, 45, {1, 1, 1}, {1.2f, 0, 1.2f}, false},
        {"offset turns to -Z", Shape::Box, cube, {2, 0, 0}, 0, 90, {1, 1, 1}, {0, 0, -2}, true},
        {"offset does not turn to +Z", Shape::Box, cube, {2, 0, 0}, 0, 90, {1, 1, 1}, {0, 0, 2}, false},
        {"offset is scaled", Shape::Box, cube, {1, 0, 0}, 0, 0, {3, 1, 1}, {3, 0, 0}, true},
        {"scaled box", Shape::Box, cube, none, 0, 0, {3, 1, 1}, {1.3f, 0, 0}, true},
        {"mirrored scale is a size too", Shape::Box, cube, none, 0, 0, {-3, 1, 1}, {1.3f, 0, 0}, true},
        {"unscaled box", Shape::Box, cube, none, 0, 0, {1, 1, 1}, {1.3f, 0, 0}, false},
        {"sphere takes the larger scale", Shape::Sphere, cube, none, 0.5f, 0, {1, 1, 4}, {1.8f, 0, 0}, true},
        {"capsule footprint is a circle", Shape::Capsule, cube, none, 0.5f, 0, {1, 1, 1}, {0.5f, 0, 0.5f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* probe = nullptr;
        Object* body = nullptr;
        test::Headless h([&] {
            body = &tagged("Body", {});
            body->setLocalRotation({0, c.yaw, 0});
            body->setLocalScale(c.scale);
            Collider& v = trigger(*body, c.shape);
            v.size = c.size;
            v.center = c.center;
            v.radius = c.radius;
            Object& p = tagged("Probe", c.probe);
            trigger(p).radius = 0.1f;
            probe = &p.add<Recorder>();
        });
        oneStep(h);
        EXPECT_EQ(probe->calls, c.touches ? Calls{"enter Body"} : Calls{});
        if (c.touches && c.center.x != 0) { // the drawing and the physics agree on where the shape is
            Vec3 drawn = body->transformPoint(c.center);
            EXPECT_NEAR(drawn.x, c.probe.x, 1e-4);
            EXPECT_NEAR(drawn.z, c.probe.z, 1e-4);
        }
    }
}

// A paused game steps no physics: no trigger calls at all, then the entry once time runs again.
TEST(PhysicsTriggers, TimeScaleZeroHoldsEveryCall) {
    Recorder* zone = nullptr;
    test::Headless h([&] {
        Object& z = tagged("Zone", {});
        trigger(z);
        zone = &z.add<Recorder>();
        trigger(tagged("Player", {}));
    });
    h.engine().setTimeScale(0);
    h.frames(30);
    EXPECT_TRUE(zone->calls.empty());
    h.engine().setTimeScale(1);
    oneStep(h);
    EXPECT_EQ(zone->calls, Calls{"enter Player"});
    zone->calls.clear();
    h.engine().setTimeScale(0);
    h.frames(30);
    EXPECT_TRUE(zone->calls.empty());
}

// Moves the object's mover by a fixed displacement in each update and reads its velocity back.
class Walker : public Component {
public:
    Vec3 perFrame{};
    Vec3 seen{};
    void update() override {
        auto* mover = object().get<CharacterMover>();
        mover->move(perFrame);
        seen = mover->velocity();
    }
};

// The mover against walls, in one move of the whole displacement and in many small ones. Every wall here
// is 10 m long, its near face at x = 2 or z = 2; the mover's radius is 0.3, so it stops at 1.7 (within the
// Box2D polygon skin).
TEST(PhysicsMover, SlidesAlongWallsAndNeverPassesThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vec3, Vec3>> walls; // center, size
        Vec3 start, displacement;
        Vec3 expected;
    };
    const std::pair<Vec3, Vec3> eastWall{{2.5f, 0, 0}, {1, 2, 10}}, thinEastWall{{2.05f, 0, 0}, {0.1f, 2, 10}},
        northWall{{0, 0, 2.5f}, {10, 2, 1}};
    const std::vector<Case> cases = {
        {"open ground", {}, {}, {3, 0, -4}, {3, 0, -4}},
        {"stopped by a wall", {eastWall}, {}, {5, 0, 0}, {1.7f, 0, 0}},
        {"thin wall, huge move", {thinEastWall}, {}, {10, 0, 0}, {1.7f, 0, 0}},
        {"thin wall, huge diagonal move", {thinEastWall}, {}, {10, 0, 3}, {1.7f, 0, 3}},
        {"slides along a wall", {eastWall}, {}, {3, 0, 2}, {1.7f, 0, 2}},
        {"slides along a wall the other way", {northWall}, {}, {-2, 0, 4}, {-2, 0, 1.7f}},
        {"stopped in a corner", {eastWall, northWall}, {}, {4, 0, 4}, {1.7f, 0, 1.7f}},
        {"height passes unchanged", {eastWall}, {}, {4, 1.5f, 0}, {1.7f, 1.5f, 0}},
        {"leaves a wall it was put into", {eastWall}, {2.2f, 0, 0}, {}, {1.7f, 0, 0}},
    };
    for (bool oneMove : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (oneMove ? ", one move" : ", frame by frame"));
            CharacterMover* mover = nullptr;
            Walker* walker = nullptr;
            test::Headless h([&] {
                for (auto [at, size] : c.walls) wall(at, size);
                Object& p = tagged("Player", {});
                mover = &p.add<CharacterMover>();
                walker = &p.add<Walker>();
            });
            mover->warp(c.start);
            if (oneMove) {
                mover->move(c.displacement);
            } else {
                walker->perFrame = c.displacement * 0.01f;
                h.frames(100);
            }
            Vec3 at = mover->object().position();
            EXPECT_NEAR(at.x, c.expected.x, 0.02f);
            EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
            EXPECT_NEAR(at.z, c.expected.z, 0.02f);
        }
    }
}

// A turned wall: the mover slides along its face, which runs diagonally across the ground.
TEST(PhysicsMover, SlidesAlongATurnedWall) {
    CharacterMover* mover = nullptr;
    test::Headless h([&] {
        wall({0, 0, 0}, {0.2f, 2, 20}).object().setLocalRotation({0, 45, 0}); // its length along (1, 0, 1)
        mover = &tagged("Player", {1, 0, -1}).add<CharacterMover>();
    });
    mover->move({-3, 0, 0}); // straight into the diagonal face
    Vec3 at = mover->object().position();
    float across = (at.x - at.z) / std::sqrt(2.0f); // distance from the wall's middle line
    EXPECT_NEAR(across, 0.1f + 0.3f, 0.02f);
    EXPECT_LT(at.z, -1.5f); // it went along the face, not just stopped
}

// Velocity is this frame's actual movement over this frame's game time: against a wall only the sliding
// part counts; a frame without a move, or a paused one, gives zero.
TEST(PhysicsMover, ReportsTheVelocityOfItsLastMove) {
    CharacterMover* mover = nullptr;
    Walker* walker = nullptr;
    test::Headless h([&] {
        wall({2.5f, 0, 0}, {1, 2, 10});
        Object& p = tagged("Player", {});
        mover = &p.add<CharacterMover>();
        walker = &p.add<Walker>();
    });
    walker->perFrame = Vec3{3, 0, 1} * (1.0f / 60);
    h.frame();
    EXPECT_NEAR(walker->seen.x, 3, 1e-3);
    EXPECT_NEAR(walker->seen.z, 1, 1e-3);
    h.frames(60); // now against the wall
    EXPECT_NEAR(walker->seen.x, 0, 1e-3);
    EXPECT_NEAR(walker->seen.z, 1, 1e-3);

    walker->setEnabled(false);
    h.frame();
    EXPECT_EQ(mover->velocity(), Vec3{});
    walker->setEnabled(true);
    h.engine().setTimeScale(0);
    walker->perFrame = {};
    h.frame();
    EXPECT_EQ(walker->seen, Vec3{});
}

// A move that is not a number or out of all scale (a speed set to 3.4e38 by a console) leaves the mover where
// it is, with one log line for all of them; a sane move after it goes as ever.
TEST(PhysicsMover, AMoveNotFiniteOrOutOfAllScaleLeavesItWhereItIs) {
    const float huge = 3.4e38f, inf = std::numeric_limits<float>::infinity();
    for (Vec3 bad : {Vec3{-huge / 60, 0, 0}, Vec3{1e30f, 0, 1e30f}, Vec3{0, 0, 1001}, Vec3{inf, 0, 0},
                     Vec3{std::numeric_limits<float>::quiet_NaN(), 0, 0}}) {
        SCOPED_TRACE(testing::Message() << bad.x << " " << bad.z);
        Walker* walker = nullptr;
        Object* player = nullptr;
        test::Headless h([&] {
            player = &tagged("Player", {1, 0, 2});
            player->add<CharacterMover>();
            walker = &player->add<Walker>();
        });
        walker->perFrame = bad;
        h.frames(10);
        EXPECT_EQ(player->position(), (Vec3{1, 0, 2}));
        int lines = 0;
        for (auto& line : h.engine().log().lines()) lines += line.find("Physics: move of Player") != std::string::npos;
        EXPECT_EQ(lines, 1);
        walker->perFrame = {0.5f, 0, 0};
        h.frame();
        EXPECT_NEAR(player->position().x, 1.5f, 1e-4);
    }
}

// A volume's stay comes in the physics steps that open a frame, before the updates move anything: there the
// mover's velocity is that of the frame before, and a frame without a move leaves it zero.
TEST(PhysicsMover, AVolumeHearsTheVelocityOfTheFrameBefore) {
    CharacterMover* mover = nullptr;
    Walker* walker = nullptr;
    std::vector<Vec3> heard;
    test::Headless h([&] {
        Object& z = tagged("Zone", {});
        trigger(z, Shape::Box).size = {20, 2, 20};
        z.add<Recorder>().onCall = [&](const std::string&) { heard.push_back(mover->velocity()); };
        Object& p = tagged("Player", {});
        mover = &p.add<CharacterMover>();
        walker = &p.add<Walker>();
    });
    walker->perFrame = Vec3{0, 0, 2} * (1.0f / 60);
    h.frames(12);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().z, 2, 1e-3);
    EXPECT_NEAR(heard.back().x, 0, 1e-6);
    walker->perFrame = {};
    h.frames(12);
    EXPECT_EQ(heard.back(), Vec3{});
}

// A mover walking into a trigger volume is reported like any other visitor, and a solid collider on the
// mover's own object is part of the character: it neither blocks its mover nor shows up on its own.
TEST(PhysicsMover, WalksIntoTriggerVolumes) {
    Recorder* zone = nullptr;
    CharacterMover* mover = nullptr;
    test::Headless h([&] {
        Object& z = tagged("Zone", {3, 0, 0});
        trigger(z, Shape::Box);
        zone = &z.add<Recorder>();
        Object& p = tagged("Player", {});
        p.add<Collider>(); // solid box on the character itself
        mover = &p.add<CharacterMover>();
    });
    h.frames(3);
    EXPECT_TRUE(zone->calls.empty());
    mover->move({2.1f, 0, 0}); // the mover's circle stops short of the zone; the character's box reaches in
    EXPECT_NEAR(mover->object().position().x, 2.1f, 1e-4);
    oneStep(h);
    EXPECT_EQ(zone->calls, Calls{"enter Player"});
    EXPECT_EQ(contacts(h), 1u);
}

} // namespace
