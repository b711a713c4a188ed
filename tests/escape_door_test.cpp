// The cabin door and the seed pack in the real game scene: the doorway is blocked and the door dead until the
// pack inside the door is taken, which gives five seeds of the first kind once; then the door opens around
// the player from either side, stays open while the player stands in the doorway and closes behind, and a
// clown at the closed door smashes it open.
#include "core/moneyCount.h"
#include "escape/cabinDoor.h"
#include "escape/cabinDoorInterior.h"
#include "game_rig.h"
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lw;

namespace {

constexpr Vec3 inRoom{0, 0, -1}, outside{0, 0, -8};

struct DoorTest : ::testing::Test {
    test::GameRig g;
    game::moneyCount& ledger = g.the<game::moneyCount>();
    Object& player = g.object("Player");
    Animator& swing = *g.object("CabinDoorHinge").get<Animator>();
    game::cabinDoor& outer = *g.object("CabinDoorOutside").get<game::cabinDoor>();
    game::cabinDoorInterior& inner = *g.object("CabinDoorInside").get<game::cabinDoorInterior>();

    DoorTest() { g.frame(); }
    std::size_t plays(const char* clip) { return g.playFrames(clip).size(); }
    // Walks along Z at the player's speed until past `z` (or for at most `seconds`), calling `each` every frame.
    void walkTo(float z, const std::function<void()>& each = [] {}) {
        float direction = z < player.position().z ? -1.0f : 1.0f;
        g.axis("Vertical", direction);
        g.runUntil(
            [&] {
                each();
                return direction * (player.position().z - z) > 0;
            },
            4);
        g.axis("Vertical", 0);
        g.frame();
    }
};

TEST_F(DoorTest, BeforeTheSeedPackTheDoorwayIsBlockedAndTheDoorDoesNotReact) {
    g.putPlayer(inRoom);
    walkTo(outside.z);
    EXPECT_GT(player.position().z, -3.85f); // stopped in the doorway
    EXPECT_EQ(plays("door_open"), 0u);
    EXPECT_EQ(swing.stateName(), "DoorShut");
    EXPECT_FALSE(outer.object().activeSelf());
    EXPECT_FALSE(inner.object().activeSelf());
}

TEST(SeedPack, GivesFiveSeedsOnceAndFreesTheDoorway) {
    struct Case {
        const char* how;
        bool holdFirst; // "Interact" already held when the player reaches the pack
    };
    for (Case c : {Case{"held on arrival", true}, Case{"pressed at the pack", false}}) {
        SCOPED_TRACE(c.how);
        test::GameRig r;
        r.frame();
        auto& seeds = r.the<game::moneyCount>();
        int before = seeds.numSeeds1;
        Vec3 pack = r.object("SeedPack").position();
        r.putPlayer(pack + Vec3{3, 0, 0});
        if (c.holdFirst) r.hold("Interact");
        r.frames(3);
        r.putPlayer(pack);
        r.hold("Interact");
        r.run(1.5); // held on and on
        r.release("Interact");
        r.frame();
        EXPECT_EQ(seeds.numSeeds1, before + 5);
        EXPECT_EQ(r.playFrames("seed_pickup").size(), 1u);
        EXPECT_EQ(findObject("SeedPack"), nullptr); // gone 0.3 s after
        EXPECT_TRUE(r.object("Seed1Icon").activeSelf());
        EXPECT_TRUE(r.object("CabinDoorOutside").activeSelf());
        EXPECT_TRUE(r.object("CabinDoorInside").activeSelf());
        EXPECT_FALSE(r.object("CabinDoorway").activeSelf());
    }
}

TEST_F(DoorTest, TheDoorOpensAndClosesAroundThePlayerFromEitherSide) {
    g.takeSeedPack();
    g.putPlayer(inRoom);
    g.frames(3);
    struct Walk {
        bool closedInDoorway = false; // it stood closed while the player was in the doorway
        bool closedBehind = false;    // it closed, with its two sounds, once the player had left the doorway
    };
    auto walkThrough = [&](float z) {
        Walk w;
        bool wasShut = outer.closed || inner.closed;
        const std::size_t closes = plays("door_close");
        walkTo(z, [&] {
            bool shut = outer.closed || inner.closed, inDoorway = outer.middle || inner.middle;
            if (shut && inDoorway) w.closedInDoorway = true;
            if (shut && !wasShut) w.closedBehind = !inDoorway && plays("door_close") == closes + 2;
            wasShut = shut;
        });
        return w;
    };

    // Out: the inner trigger opens it, the doorway holds it open, leaving the outer trigger closes it.
    Walk out = walkThrough(outside.z);
    EXPECT_LT(player.position().z, -6);
    EXPECT_FALSE(out.closedInDoorway);
    EXPECT_TRUE(out.closedBehind);
    EXPECT_EQ(plays("door_open"), 1u); // the outer trigger of the open door played nothing
    EXPECT_EQ(plays("door_close"), 2u); // the closing sound twice, at two pitches
    EXPECT_TRUE(outer.closed);
    EXPECT_TRUE(inner.closed);
    EXPECT_EQ(swing.stateName(), "DoorShutFromOut");

    // In again: the outer trigger opens it, the doorway holds it open, leaving the inner trigger closes it.
    Walk in = walkThrough(inRoom.z);
    EXPECT_GT(player.position().z, -2);
    EXPECT_FALSE(in.closedInDoorway);
    EXPECT_TRUE(in.closedBehind);
    EXPECT_EQ(plays("door_open"), 2u);
    EXPECT_EQ(plays("door_close"), 4u);
    EXPECT_TRUE(outer.closed && inner.closed);
    EXPECT_EQ(swing.stateName(), "DoorShutFromIn");
}

// Closing sets both closing triggers; a step back in before they are cleared must not shut the door again
// in the picture while it stands open.
TEST_F(DoorTest, SteppingStraightBackInAfterTheDoorClosedLeavesItOpen) {
    g.takeSeedPack();
    const Vec3 atTheDoor{0, 0, -5};
    g.putPlayer(outside);
    g.frames(3);
    g.putPlayer(atTheDoor);
    g.run(0.5);
    ASSERT_EQ(swing.stateName(), "DoorOpenInwards");
    g.putPlayer(outside);
    g.frames(2);
    ASSERT_TRUE(outer.closed);
    g.putPlayer(atTheDoor); // within the tenth of a second
    g.run(0.5);
    EXPECT_FALSE(outer.closed);
    EXPECT_EQ(plays("door_open"), 2u);
    EXPECT_EQ(swing.stateName(), "DoorOpenInwards");
}

TEST_F(DoorTest, AClownAtTheClosedDoorSmashesItOpenAndItStaysOpenUntilThePlayerPasses) {
    g.takeSeedPack();
    g.putPlayer(outside + Vec3{6, 0, 0});
    Object& clown = createObject("ClownStandIn");
    clown.setTag("Clown");
    clown.setPosition({10, 0, -10});
    clown.add<CharacterMover>();
    g.frame();

    clown.get<CharacterMover>()->warp(outer.object().position());
    g.frames(3);
    EXPECT_EQ(plays("door_smash"), 1u);
    EXPECT_FALSE(outer.closed);
    EXPECT_FALSE(inner.closed);
    EXPECT_EQ(swing.stateName(), "DoorOpenInwards");

    // Out and in again while the door is open: nothing more.
    clown.get<CharacterMover>()->warp({10, 0, -10});
    g.frames(3);
    clown.get<CharacterMover>()->warp(outer.object().position());
    g.run(1);
    EXPECT_EQ(plays("door_smash"), 1u);
    EXPECT_FALSE(outer.closed);

    // The player walks in through the open door (no opening sound) and it closes behind.
    g.putPlayer(outside);
    walkTo(inRoom.z);
    EXPECT_EQ(plays("door_open"), 0u);
    EXPECT_TRUE(outer.closed && inner.closed);
}

} // namespace
