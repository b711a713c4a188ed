// The ghoul, its loop and the cabin in the real game scene: chasing outside, patrolling while the player
// hides, the one kill, the walk off the map that starts the loop, and the clown's delay of an arrival.
#include "core/enemyController.h"
#include "core/loop1.h"
#include "core/playerController.h"
#include "engine/inspect.h"
#include "game_rig.h"
#include "platform/navigation.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "creatures/clownController.h"
#include "creatures/wendigoController.h"

#include <gtest/gtest.h>

using namespace lw;
using game::enemyController;

namespace {

constexpr Vec3 insideCabin{0, 0, 0.5f};
constexpr double frame = 1.0 / 60;

float ground(Vec3 a, Vec3 b) { return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

struct GhoulTest : ::testing::Test {
    test::GameRig g;
    game::playerController& pc = g.the<game::playerController>();
    Object& ghoul = g.object("Ghoul");
    enemyController& enemy = *ghoul.get<enemyController>();
    NavAgent& agent = *ghoul.get<NavAgent>();
    Object& player = g.object("Player");

    // The ghoul comes in where the scene placed it, as on its first visit.
    void ghoulArrives() {
        ghoul.setActive(true);
        g.frame();
    }
};

TEST_F(GhoulTest, ChasesAPlayerInTheOpenAndPatrolsWhileThePlayerHides) {
    g.putPlayer({20, 0, -20});
    g.run(0.2);
    EXPECT_TRUE(enemy.followPlayer);
    ghoulArrives();
    g.run(2);
    EXPECT_LT(ground(agent.destination(), player.position()), 0.01f);
    float before = ground(ghoul.position(), player.position());
    g.run(2);
    EXPECT_LT(ground(ghoul.position(), player.position()), before - 7); // 4.5 m/s straight at the player

    g.putPlayer(insideCabin);
    g.frame();
    EXPECT_FALSE(enemy.followPlayer);
    // Safe inside: the ghoul walks its circuit, reaching both waypoints, and never comes for the player.
    float nearest1 = 1e9f, nearest2 = 1e9f;
    while (g.now() < 90) {
        g.frame();
        nearest1 = std::min(nearest1, ground(ghoul.position(), g.object("Waypoint1").position()));
        nearest2 = std::min(nearest2, ground(ghoul.position(), g.object("Waypoint2").position()));
        EXPECT_GT(ground(agent.destination(), player.position()), 10);
    }
    EXPECT_LT(nearest1, 0.5f);
    EXPECT_LT(nearest2, 0.5f);
    EXPECT_FALSE(pc.isDead);
    EXPECT_FALSE(g.object("GameOverPanel").activeSelf());
}

TEST_F(GhoulTest, LeavingTheCabinWhileItHuntsMakesItChaseAtOnce) {
    g.putPlayer(insideCabin);
    g.run(0.2);
    ghoulArrives();
    g.run(3);
    EXPECT_FALSE(enemy.followPlayer);
    g.putPlayer({-8, 0, -10});
    // The next physics step hears the player leave; the frame after that the ghoul heads for the player.
    ASSERT_TRUE(g.runUntil([&] { return enemy.followPlayer; }, 0.05));
    g.frame();
    EXPECT_LT(ground(agent.destination(), player.position()), 0.01f);
}

TEST_F(GhoulTest, KillsOnContactOnceShowsTheGameOverPanelAndThenGoesHome) {
    g.putPlayer({-20, 0, -12});
    g.run(0.2);
    ghoulArrives();
    ASSERT_TRUE(g.runUntil([&] { return pc.isDead; }, 10));
    double killed = g.now();
    EXPECT_LT(ground(ghoul.position(), player.position()), 1.0f);
    EXPECT_TRUE(g.object("GameOverPanel").activeSelf());
    EXPECT_EQ(ui::selected(), &g.object("RetryButton"));
    EXPECT_EQ(pc.killedBy, "Ghoul");
    EXPECT_EQ(g.playFrames("attack_scream").size(), 1u);
    Animator& body = *g.object("GhoulSprite").get<Animator>();
    g.frame();
    EXPECT_TRUE(body.isInState("attack"));
    EXPECT_FALSE(body.getBool("Move"));

    g.run(killed + 2.7 - g.now());
    EXPECT_FALSE(enemy.goHome);
    g.run(0.1);
    EXPECT_TRUE(enemy.goHome);
    EXPECT_FALSE(enemy.followPlayer);
    EXPECT_TRUE(body.getBool("Move"));
    EXPECT_TRUE(screen::pointerVisible());

    // Even a player somehow alive again is not attacked a second time.
    pc.isDead = false;
    g.putPlayer({30, 0, -20});
    g.frame();
    g.putPlayer(ghoul.position());
    g.run(1);
    EXPECT_FALSE(pc.isDead);
    EXPECT_EQ(g.playFrames("attack_scream").size(), 1u);
}

TEST_F(GhoulTest, AGhoulGoingHomeNoLongerChasesButStillKills) {
    g.putPlayer({-8, 0, -24});
    g.run(0.2);
    enemy.goHome = true;
    ghoulArrives();
    g.run(3);
    // Walking its circuit, to the second waypoint first, with the player in the open.
    EXPECT_TRUE(enemy.followPlayer);
    EXPECT_LT(ground(agent.destination(), g.object("Waypoint2").position()), 0.01f);
    EXPECT_FALSE(pc.isDead);
    g.putPlayer(ghoul.position());
    g.run(0.1);
    EXPECT_TRUE(pc.isDead);
}

TEST_F(GhoulTest, WalkingOffTheMapSwitchesItOffAndStartsTheLoop) {
    g.putPlayer(insideCabin);
    g.run(0.2);
    ghoulArrives();
    g.run(2);
    // Sent home as the run start does it: the waypoints take their leave places beyond the edges.
    enemy.goHome = true;
    Animator& w1 = *g.object("Waypoint1").get<Animator>();
    Animator& w2 = *g.object("Waypoint2").get<Animator>();
    w1.setBool("leave", true);
    w2.setBool("leave", true);
    ASSERT_TRUE(g.runUntil([&] { return !ghoul.activeSelf(); }, 120));
    double left = g.now();
    EXPECT_GT(std::abs(ghoul.position().x), 60);
    EXPECT_FALSE(enemy.goHome);
    EXPECT_FALSE(w1.getBool("leave"));
    EXPECT_FALSE(w2.getBool("leave"));
    EXPECT_TRUE(g.object("GhoulTracks").activeSelf());
    EXPECT_EQ(w1.stateName(), "enemySpawnPoint");

    // The next visit: announced 150 to 220 s later, in 8.5 to 13 s more at the spawn point, 16 to 30 s' stay.
    auto& loop = g.the<game::loop1>();
    EXPECT_FALSE(loop.ghoulAttacking);
    ASSERT_TRUE(g.runUntil([&] { return loop.ghoulAttacking; }, 221));
    double announced = g.now() - left;
    EXPECT_GE(announced, 150 - frame);
    EXPECT_LE(announced, 220 + frame);
    EXPECT_EQ(g.playFrames("monster_coming").size(), 1u);
    auto spawnLine = g.log().back().text;
    EXPECT_TRUE(spawnLine.starts_with("Monster spawn time at ") && spawnLine.ends_with(" seconds")) << spawnLine;
    EXPECT_NEAR(std::stod(spawnLine.substr(22)), announced, 2 * frame);

    ASSERT_TRUE(g.runUntil([&] { return ghoul.activeSelf(); }, 14));
    double approach = g.now() - left - announced;
    EXPECT_GE(approach, 8.5 - frame);
    EXPECT_LE(approach, 13 + frame);
    EXPECT_LT(ground(ghoul.position(), g.object("GhoulSpawn").position()), 0.5f);
    g.frame();
    EXPECT_EQ(w1.stateName(), "enemyWaypoint1");
    EXPECT_EQ(w2.stateName(), "enemyWaypoint2");
    EXPECT_FALSE(g.object("ClownNote").activeSelf());

    double arrived = g.now();
    ASSERT_TRUE(g.runUntil([&] { return !loop.ghoulAttacking; }, 31));
    double stay = g.now() - arrived;
    EXPECT_GE(stay, 16 - 2 * frame);
    EXPECT_LE(stay, 30 + frame);
    EXPECT_TRUE(enemy.goHome);
    EXPECT_TRUE(w1.getBool("leave"));
    EXPECT_TRUE(g.object("ClownNote").activeSelf()); // the clowns' note, at the first leaving of the loop
    // And off the map again, which starts the visit after.
    ASSERT_TRUE(g.runUntil([&] { return !ghoul.activeSelf(); }, 120));
    EXPECT_FALSE(pc.isDead);
}

// The map's edges are X = -60 and 60: a step past either switches the ghoul off; standing on one does not.
TEST_F(GhoulTest, SwitchesOffOnlyOnceItIsPastAnEdge) {
    g.putPlayer(insideCabin);
    g.run(0.2);
    struct Case {
        float x;
        bool leaves;
    };
    for (Case c : {Case{59.9f, false}, {60, false}, {60.05f, true}, {-59.9f, false}, {-60, false}, {-60.05f, true}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        ghoul.setActive(true);
        ghoul.setPosition({c.x, 0, 14});
        g.frame();
        EXPECT_EQ(ghoul.activeSelf(), !c.leaves);
        EXPECT_EQ(g.object("GhoulTracks").activeSelf(), c.leaves);
        g.object("GhoulTracks").setActive(false);
    }
}

// The patrol target is a published number that a script may set to anything: the ghoul takes the next
// waypoint of its circuit after it, counted round the circuit, and walks on.
TEST_F(GhoulTest, AnyPatrolTargetNumberLeadsToAWaypointOfTheCircuit) {
    g.putPlayer(insideCabin);
    g.run(0.2);
    ghoulArrives();
    const Vec3 circuit[] = {g.object("Waypoint1").position(), g.object("Waypoint2").position()};
    auto target = [&] { return engine::fieldsOf(enemy)["currentWaypoint"].get<int>(); };
    struct Case {
        const char* set;
        int next;
    };
    for (Case c : {Case{"-4", 1}, {"-1", 0}, {"5", 0}, {"2147483647", 0}, {"-2147483648", 1}}) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(engine::setField(g.engine(), "enemyController.currentWaypoint", c.set), "");
        ASSERT_TRUE(g.runUntil([&] { return target() != std::stoi(c.set); }, 30));
        EXPECT_EQ(target(), c.next);
        EXPECT_LT(ground(agent.destination(), circuit[c.next]), 0.01f);
    }
}

TEST_F(GhoulTest, TheCabinIsSeeThroughWhileThePlayerIsInsideAndOpaqueJustAfterLeaving) {
    Object& front = g.object("CabinFront");
    Object& roof = g.object("CabinRoof");
    Object& door = g.object("CabinDoor");
    Animator& fire = *g.object("Flames").get<Animator>();
    auto& wendigo = *g.object("Wendigo").get<game::wendigoController>();
    auto looks = [&](Object& part) { return part.getInChildren<MeshRenderer>()->material->seeThrough; };
    g.run(0.1); // the player wakes inside
    for (Object* part : {&front, &roof, &door}) {
        EXPECT_TRUE(looks(*part)) << part->name();
        EXPECT_TRUE(part->get<Animator>()->getBool("inside"));
    }
    EXPECT_TRUE(fire.getBool("Inside"));
    EXPECT_FALSE(enemy.followPlayer);
    EXPECT_FALSE(wendigo.followPlayer);

    g.putPlayer({0, 0, -7});
    ASSERT_TRUE(g.runUntil([&] { return enemy.followPlayer; }, 0.05)); // the next physics step
    EXPECT_FALSE(fire.getBool("Inside"));
    EXPECT_TRUE(enemy.followPlayer);
    EXPECT_TRUE(wendigo.followPlayer);
    g.run(0.25);
    for (Object* part : {&front, &roof, &door}) {
        EXPECT_TRUE(looks(*part)) << part->name();
        EXPECT_FALSE(part->get<Animator>()->getBool("inside"));
    }
    g.run(0.1);
    for (Object* part : {&front, &roof, &door}) EXPECT_FALSE(looks(*part)) << part->name();
}

// The same seed draws the same delays: with a clown on the map the arrival comes exactly 33 s later, and the
// loop counts as attacking during the wait.
TEST(GhoulLoop, AClownOnTheMapHoldsTheArrivalBackBy33Seconds) {
    double arrival[2] = {};
    for (int clown = 0; clown < 2; ++clown) {
        test::GameRig g(1, 7);
        g.putPlayer(insideCabin);
        g.frame();
        auto& loop = g.the<game::loop1>();
        g.the<game::clownController>().clownOnMap = clown == 1;
        const double t0 = g.now();
        loop.StartLoop1();
        ASSERT_TRUE(g.runUntil([&] { return loop.ghoulAttacking; }, 221));
        double decided = g.now();
        ASSERT_TRUE(g.runUntil([&] { return g.object("Ghoul").activeSelf(); }, 50));
        arrival[clown] = g.now() - t0;
        if (clown == 1) {
            double delayed = g.when("DELAYED FOR CLOWN Monster spawn");
            EXPECT_NEAR(delayed - decided, 33, 2 * frame);
            EXPECT_EQ(g.count("Monster spawn time at "), 0);
        }
        EXPECT_TRUE(loop.ghoulAttacking);
    }
    EXPECT_NEAR(arrival[1] - arrival[0], 33, 2 * frame);
}

} // namespace
