// The look and sound of the real game scene: trees and creatures drawn over or under the player, the
// camera's tilt and zoom, footsteps by the ground, the ambient sound spots, the bending grass, the frame-rate
// readout and the HUD's hider; the red edges over a screen when a hunter comes within reach, and the ghoul's
// dread as it nears.
#include "engine/render.h"
#include "engine/ui.h"
#include "game_rig.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/settings.h"
#include "presentation/CameraRotationScript.h"
#include "presentation/footSteps.h"
#include "presentation/fpsCounter.h"
#include "presentation/ghoulDread.h"
#include "presentation/screenDanger.h"
#include "core/enemyController.h"
#include "core/lantern.h"
#include "core/playerController.h"
#include "creatures/clown2.h"
#include "platform/navigation.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace lw;

namespace {

// Puts the player somewhere and lets a physics step see the move.
void stand(test::GameRig& g, Vec3 at) {
    g.putPlayer(at);
    g.frames(3);
}

TEST(DrawOrderTest, ATreeCoversThePlayerOnlyFromBehindIt) {
    test::GameRig g;
    Object& tree = g.object("Tree1");
    SpriteRenderer& crown = *tree.children().front()->get<SpriteRenderer>();
    const float edge = tree.position().z + 0.1f; // the scene's offset
    struct Case {
        const char* where;
        float z;
        int order;
    };
    for (Case c : {Case{"behind", edge + 0.5f, 12}, {"in front", edge - 0.5f, 0}, {"exactly at the edge", edge, 0},
                   {"behind again", edge + 0.01f, 12}}) {
        SCOPED_TRACE(c.where);
        stand(g, {tree.position().x + 1.5f, 0, c.z});
        ASSERT_EQ(g.object("Player").position().z, c.z);
        EXPECT_EQ(crown.sortingOrder, c.order);
    }
}

// The workbench and the recycler against the player, by their feet: a player standing north of one (behind
// it, further up the screen) is drawn under it, every piece of the player; south of it, over it.
TEST(DrawOrderTest, ThePlayerAndTheWorkbenchAreSortedByTheirFeet) {
    test::GameRig g;
    for (const char* prop : {"WorkbenchSprite", "RecyclerSprite"}) {
        Object& look = g.object(prop);
        for (float dz : {1.2f, -1.2f}) {
            SCOPED_TRACE(testing::Message() << prop << (dz > 0 ? " with the player behind" : " with the player in front"));
            // Beside the prop's solid, a step to the east, so the player stands where asked.
            stand(g, look.position() + Vec3{2, 0, dz});
            g.frame();
            std::vector<SpriteRenderer*> order = engine::render().spritesInDrawOrder();
            auto place = [&](const Object& o) {
                return std::find(order.begin(), order.end(), o.get<SpriteRenderer>()) - order.begin();
            };
            auto propAt = place(look);
            ASSERT_LT(std::size_t(propAt), order.size());
            for (SpriteRenderer* s : order) {
                bool players = false;
                for (const Object* a = &s->object(); a; a = a->parent()) players = players || a->name() == "Player";
                if (!players || s->sprite.empty()) continue;
                if (dz > 0)
                    EXPECT_LT(place(s->object()), propAt) << s->object().name() << " is drawn over the prop";
                else
                    EXPECT_GT(place(s->object()), propAt) << s->object().name() << " is drawn under the prop";
            }
        }
    }
}

struct CreatureOrderTest : ::testing::Test {
    test::GameRig g;
    Object& ghoul = g.object("Ghoul");
    SpriteRenderer& body = *g.object("GhoulSprite").get<SpriteRenderer>();
    Vec3 behind() { return ghoul.position() + Vec3{3, 0, 2}; }
    Vec3 inFront() { return ghoul.position() + Vec3{3, 0, -2}; }
};

TEST_F(CreatureOrderTest, TheCreatureSinksUnderThePlayerAMomentAfterThePlayerPassesInFront) {
    stand(g, behind());
    const int over = body.sortingOrder;
    stand(g, inFront());
    EXPECT_EQ(body.sortingOrder, over); // not yet
    g.run(0.4);
    EXPECT_EQ(body.sortingOrder, over - 20);
    stand(g, behind());
    g.run(0.4);
    EXPECT_EQ(body.sortingOrder, over);
}

TEST_F(CreatureOrderTest, CrossingForthAndBackWithinTheDelayEndsWhereItStarted) {
    stand(g, behind());
    const int over = body.sortingOrder;
    stand(g, inFront());
    stand(g, behind()); // well within 0.34 s of the first crossing
    bool sank = false;
    for (int i = 0; i < 60; ++i) { // the lowering comes, then the raising
        g.frame();
        sank = sank || body.sortingOrder == over - 20;
        ASSERT_TRUE(body.sortingOrder == over || body.sortingOrder == over - 20) << body.sortingOrder;
    }
    EXPECT_TRUE(sank);
    EXPECT_EQ(body.sortingOrder, over);
    g.run(2);
    EXPECT_EQ(body.sortingOrder, over);
}

TEST(CameraTiltTest, TheWheelFarPastTheLimitsStopsAtThemAndZoomsWithTheTilt) {
    test::GameRig g;
    VirtualCamera& cam = *g.object("GameCamera").get<VirtualCamera>();
    g.frame();
    EXPECT_FLOAT_EQ(cam.orientation().x, 45);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60);
    struct Case {
        const char* how;
        float wheel, axis, pitch, fov;
    };
    for (Case c : {Case{"wheel down far", -40, 0, 15, 40}, {"wheel up far", 60, 0, 45, 60},
                   {"zoom axis held down", 0, -1, 15, 40}, {"zoom axis held up", 0, 1, 45, 60}}) {
        SCOPED_TRACE(c.how);
        float lowest = 90, highest = 0;
        for (int i = 0; i < 60; ++i) {
            if (c.wheel != 0) g.engine().input().addScroll(c.wheel);
            g.axis("JoystickZoom", c.axis);
            g.frame();
            lowest = std::min(lowest, cam.orientation().x);
            highest = std::max(highest, cam.orientation().x);
        }
        g.axis("JoystickZoom", 0);
        g.frames(30);
        EXPECT_GE(lowest, 15);
        EXPECT_LE(highest, 45);
        EXPECT_NEAR(cam.orientation().x, c.pitch, 1e-3f);
        EXPECT_NEAR(cam.fieldOfView, c.fov, 1e-3f);
        EXPECT_EQ(cam.orientation().y, 0);
        EXPECT_EQ(cam.orientation().z, 0);
    }
}

// Limits a script or a scene gives badly still leave a camera that can be drawn: one tilt with the widest view
// when they are equal, the same bounds when they come the wrong way round.
TEST(CameraTiltTest, BadlyGivenLimitsStillBoundTheTiltAndKeepTheViewFinite) {
    test::GameRig g;
    VirtualCamera& cam = *g.object("GameCamera").get<VirtualCamera>();
    auto& tilt = *g.object("GameCamera").get<game::CameraRotationScript>();
    struct Case {
        const char* how;
        float minRotation, maxRotation, wheel, pitch, fov;
    };
    for (Case c : {Case{"equal limits", 30, 30, -5, 30, 60}, {"the wrong way round, down", 45, 15, -40, 15, 40},
                   {"the wrong way round, up", 45, 15, 40, 45, 60}}) {
        SCOPED_TRACE(c.how);
        tilt.minRotation = c.minRotation;
        tilt.maxRotation = c.maxRotation;
        for (int i = 0; i < 60; ++i) {
            g.engine().input().addScroll(c.wheel);
            g.frame();
        }
        ASSERT_TRUE(std::isfinite(cam.fieldOfView));
        EXPECT_NEAR(cam.orientation().x, c.pitch, 1e-3f);
        EXPECT_NEAR(cam.fieldOfView, c.fov, 1e-3f);
    }
}

struct FootstepTest : ::testing::Test {
    test::GameRig g;
    game::footSteps& feet = g.the<game::footSteps>();

    // The last step heard from the player's feet.
    const engine::PlayRecord* lastStep() {
        const engine::PlayRecord* last = nullptr;
        for (auto& r : g.audio().playLog())
            if (r.object == "PlayerSprite") last = &r;
        return last;
    }
};

TEST_F(FootstepTest, TheWalkingAnimationStepsTwiceAStride) {
    stand(g, {10, 0, -18});
    g.axis("Horizontal", 1);
    g.run(1);
    g.axis("Horizontal", 0);
    // At the scene's walking pace a stride of two steps takes a little over half a second.
    const std::size_t steps = g.playFrames("step_grass_1").size();
    EXPECT_GE(steps, 3u);
    // Each step has its puff.
    EXPECT_EQ(feet.stepSmoke->emittedCount(), (long long)(steps * std::size_t(feet.stepSmoke->burst)));
}

TEST_F(FootstepTest, TheGroundUnderfootPicksTheSound) {
    struct Case {
        const char* ground;
        Vec3 at;
        const char* clip;
        float minVolume, maxVolume, minPitch, maxPitch;
        Color smoke;
    };
    const Case cases[] = {
        {"grass", {10, 0, -18}, "step_grass_1", 0.28f, 0.5f, 0.8f, 1.1f, feet.grass},
        {"the cabin's boards", {1, 0, 1}, "step_wood_1", 0.34f, 0.58f, 0.8f, 1.2f, feet.wood},
        {"a crop plot's soil", {-7, 0, -16.8f}, "step_grass_1", 0.34f, 0.58f, 1.12f, 1.6f, feet.cropDirt},
        {"the stones round the well", {-12, 0, -7.2f}, "step_wood_1", 0.1f, 0.24f, 1.58f, 1.8f, feet.wood},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        stand(g, c.at);
        for (int i = 0; i < 8; ++i) { // the ranges hold step after step
            feet.stepSound();
            const engine::PlayRecord* step = lastStep();
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->clip, c.clip);
            EXPECT_GE(step->volume, c.minVolume);
            EXPECT_LE(step->volume, c.maxVolume);
            EXPECT_GE(step->pitch, c.minPitch);
            EXPECT_LE(step->pitch, c.maxPitch);
            EXPECT_EQ(feet.stepSmoke->startColor, c.smoke);
        }
    }
}

TEST_F(FootstepTest, OnBoardsAndSoilAtOnceTheSoilIsHeard) {
    stand(g, {-7, 0, -16.8f});
    feet.onWood = true; // as if a second zone of boards overlapped the plot
    g.audio().clearPlayLog();
    feet.stepSound();
    ASSERT_EQ(g.audio().playLog().size(), 2u); // both grounds took their turn, in order
    EXPECT_EQ(g.audio().playLog()[0].clip, "step_wood_1");
    const engine::PlayRecord& heard = *lastStep();
    EXPECT_EQ(heard.clip, "step_grass_1");
    EXPECT_GE(heard.pitch, 1.12f);
    EXPECT_EQ(feet.source->pitch, heard.pitch);
    EXPECT_EQ(feet.stepSmoke->startColor, feet.cropDirt);
}

TEST_F(FootstepTest, LeavingAnyZoneClearsAllThreeGrounds) {
    stand(g, {-12, 0, -7.2f});
    ASSERT_TRUE(feet.onStone);
    feet.onWood = feet.onCropDirt = true; // other zones the player is still said to stand in
    stand(g, {-12, 0, -12});
    EXPECT_FALSE(feet.onWood);
    EXPECT_FALSE(feet.onCropDirt);
    EXPECT_FALSE(feet.onStone);
}

TEST(AmbientSoundTest, ASpotWithNoWaitPlaysAtOnceThenCountsOnlyWhileThePlayerIsNear) {
    test::GameRig g;
    auto played = [&] {
        int n = 0;
        for (auto& r : g.audio().playLog())
            if (r.object == "SoundSpot1") ++n;
        return n;
    };
    g.frame(); // the player wakes in the cabin, far from the spot
    ASSERT_EQ(played(), 1);
    g.run(40);
    EXPECT_EQ(played(), 1);
    double entered = g.now();
    stand(g, g.object("SoundSpot1").position() + Vec3{4, 0, 0});
    // By day the clock runs 1.7 times as fast: the spot's 24 s are gone in about 14 s.
    EXPECT_TRUE(g.runUntil([&] { return played() == 2; }, 20));
    EXPECT_NEAR(g.now() - entered, 24 / 1.7, 0.1);
}

TEST(GrassTest, ATuftBendsAwayFromThePlayerAndWidensWhileTheyAreInIt) {
    test::GameRig g;
    Object& tuft = g.object("GrassBend6");
    Animator& bend = *tuft.get<Animator>();
    Collider& box = *tuft.get<Collider>();
    const Vec3 narrow = box.size;
    struct Case {
        const char* side;
        float dx;
        const char* state;
    };
    for (Case c : {Case{"from the left", -0.3f, "pushRight"}, {"from the right", 0.3f, "pushLeft"}}) {
        SCOPED_TRACE(c.side);
        stand(g, tuft.position() + Vec3{c.dx, 0, 0});
        EXPECT_TRUE(bend.isInState(c.state));
        EXPECT_GT(box.size.x, narrow.x);
        stand(g, tuft.position() + Vec3{0, 0, -4});
        EXPECT_EQ(box.size, narrow);
    }
    int rustles = 0;
    for (auto& r : g.audio().playLog())
        if (r.object == "GrassBend6") {
            ++rustles;
            EXPECT_GE(r.pitch, 0.7f);
            EXPECT_LE(r.pitch, 1.3f);
        }
    EXPECT_EQ(rustles, 2);
}

struct FpsTest : ::testing::Test {
    test::GameRig g;
    Object& text = g.object("FpsText");
    TextLabel& label = *text.get<TextLabel>();
    // Frames of this real length; the game's time goes with it while it is not paused.
    void frames(double fps, double seconds) {
        for (int i = 0; i < int(seconds * fps); ++i) g.engine().frame(1 / fps);
    }
};

TEST_F(FpsTest, HiddenUntilF3ShowsItAndF3HidesItAgain) {
    frames(60, 1);
    EXPECT_FALSE(text.activeInHierarchy());
    g.tapKey(Key::F3);
    EXPECT_TRUE(text.activeInHierarchy());
    EXPECT_EQ(settings::getInt("showFps", 0), 1);
    frames(60, 1);
    EXPECT_EQ(label.text, "FPS: 60");
    g.tapKey(Key::F3);
    EXPECT_FALSE(text.activeInHierarchy());
}

TEST(FpsRoundingTest, AHalfGoesToTheEvenNeighbour) {
    struct Case {
        double fps;
        const char* shown;
    };
    // Frame rates whose smoothed frame time gives back exactly the half.
    for (Case c : {Case{64.5, "FPS: 64"}, {65.5, "FPS: 66"}, {24.5, "FPS: 24"}, {25.5, "FPS: 26"}}) {
        SCOPED_TRACE(c.shown);
        test::GameRig g(0);
        settings::setInt("showFps", 1);
        g.engine().loadNow(1);
        for (int i = 0; i < int(c.fps); ++i) g.engine().frame(1 / c.fps);
        EXPECT_TRUE(g.object("FpsText").activeInHierarchy());
        EXPECT_EQ(g.object("FpsText").get<TextLabel>()->text, c.shown);
    }
}

TEST_F(FpsTest, TheReadoutStandsStillWhileThePauseHoldsTheGame) {
    g.tapKey(Key::F3);
    frames(60, 1);
    ASSERT_EQ(label.text, "FPS: 60");
    g.tap("Start");
    ASSERT_EQ(time::timeScale(), 0);
    frames(30, 2);
    EXPECT_EQ(label.text, "FPS: 60");
    g.tap("Start");
    frames(30, 2);
    EXPECT_EQ(label.text, "FPS: 30");
}

// The pointer coming over a menu button ticks once at 0.7, in the main menu and in the pause menu, whose tick
// is heard through the pause.
TEST(ButtonHoverTest, ThePointerOverAMenuButtonTicksOnceAndThePauseMenusThroughThePause) {
    struct Case {
        const char* menu;
        int scene;
        const char* button;
    };
    for (Case c : {Case{"main menu", 0, "PlayButton"}, {"pause menu", 1, "ResumeButton"}}) {
        SCOPED_TRACE(c.menu);
        test::GameRig g(c.scene);
        if (c.scene == 0) { // not a first launch, whose question would cover the menu
            settings::setInt("FirstTime", 0);
            g.engine().loadNow(0);
        }
        g.frames(2);
        if (c.scene == 1) {
            g.tap("Start");
            ASSERT_EQ(time::timeScale(), 0);
        }
        Object& button = g.object(c.button);
        g.audio().clearPlayLog();
        engine::ui::pointerMove(button.get<RectTransform>()->screenRect().center());
        g.frames(3); // staying over it ticks no more
        ASSERT_EQ(g.playFrames("ui_hover").size(), 1u);
        EXPECT_FLOAT_EQ(g.audio().playLog().back().volume, 0.7f);
        EXPECT_EQ(g.audio().playLog().back().object, c.button);
        if (c.scene == 1) {
            EXPECT_TRUE(button.get<AudioSource>()->ignoreListenerPause);
        }
    }
}

TEST(HudHiderTest, TheFirstPressOfPLeavesTheHudAndHotbarShownThenEachPressTurnsThem) {
    test::GameRig g;
    Canvas& hud = *g.object("HUD").get<Canvas>();
    Canvas& hotbar = *g.object("HotbarCanvas").get<Canvas>();
    g.frame();
    for (bool shown : {true, false, true, false}) {
        g.tapKey(Key::P);
        EXPECT_EQ(hud.enabled(), shown);
        EXPECT_EQ(hotbar.enabled(), shown) << "the hotbar goes with the HUD";
    }
}

} // namespace

namespace {

constexpr Vec3 atTheWorkbench{12, 0, -5.2f}; // in the bench's volume, in front of it

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct ScreenDangerTest : ::testing::Test {
    test::GameRig g;
    game::screenDanger& danger = g.the<game::screenDanger>();
    Object& edge = g.object("DangerEdge");
    Object& shop = g.object("ShopPanel");
    TextLabel& caption = *g.object("CaptionText").get<TextLabel>();

    void openTheShop() {
        stand(g, atTheWorkbench);
        g.tap("Interact");
        ASSERT_TRUE(g.runUntil([&] { return shop.activeSelf(); }, 1));
    }
    // A creature out and standing this far east of the player.
    void bringOut(std::string_view name, float metres) {
        Object& creature = g.object(name);
        for (Object* up = &creature; up; up = up->parent()) up->setActive(true);
        Vec3 at = g.object("Player").position() + Vec3{metres, 0, 0};
        if (auto* agent = creature.get<NavAgent>()) agent->warp(at);
        creature.setPosition(at);
    }
};

TEST_F(ScreenDangerTest, TheGhoulComingWhileTheShopIsOpenPulsesItsEdgesRedUntilOnePressClosesIt) {
    openTheShop();
    Object& ghoul = g.object("Ghoul");
    ghoul.setActive(true); // from the west wood, far off
    g.frames(2);
    EXPECT_FALSE(danger.warning);
    EXPECT_FALSE(edge.activeSelf());

    ASSERT_TRUE(g.runUntil([&] { return danger.warning; }, 20));
    const float at = flatDistance(ghoul.position(), g.object("Player").position());
    EXPECT_LE(at, danger.reach);
    EXPECT_GT(at, danger.reach - 0.5f) << "warned as soon as it comes within reach";
    EXPECT_TRUE(edge.activeSelf());
    g.frame();
    EXPECT_NE(caption.text.find("食尸鬼逼近了！"), std::string::npos) << caption.text;
    // Its edges pulse while it comes.
    float low = 1, high = 0;
    Image& rim = *g.object("TopRim").get<Image>();
    for (int i = 0; i < 40; ++i) {
        g.frame();
        low = std::min(low, rim.color.a);
        high = std::max(high, rim.color.a);
    }
    EXPECT_LT(low, 0.4f);
    EXPECT_GT(high, 0.65f);

    // One press of Run closes the screen (it slides away in a quarter of a second), with time to run.
    g.tap("Run");
    g.run(0.3);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_FALSE(danger.warning);
    EXPECT_FALSE(edge.activeSelf());
    EXPECT_FALSE(g.the<game::playerController>().isDead);
}

// Only a hunting creature within reach warns, and only over a screen that takes input.
TEST_F(ScreenDangerTest, OnlyAHunterWithinReachOfAnOpenScreenWarns) {
    stand(g, atTheWorkbench);
    struct Case {
        const char* screen; // shown as its own open does it; empty: none
        const char* creature;
        float metres;
        bool killer;        // the clownie turned
        const char* hunter; // the creature warned of; empty: no warning
    };
    const Case cases[] = {
        {"ShopPanel", "Ghoul", 8, false, "Ghoul"},
        {"RecyclerPanel", "Ghoul", 8, false, "Ghoul"},
        {"WardrobePanel", "Ghoul", 8, false, "Ghoul"},
        {"", "Ghoul", 8, false, ""},              // no screen up: the player sees it coming
        {"ShopPanel", "Ghoul", 16, false, ""},    // out of reach
        {"ShopPanel", "Clownie", 6, false, ""},   // a clownie waiting for its balloon hunts nobody
        {"ShopPanel", "Clownie", 6, true, "Clownie"},
        {"ShopPanel", "ShadowMonster", 6, false, "ShadowMonster"},
        {"ShopPanel", "Wendigo", 6, false, ""},   // the deer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.creature + " " + std::to_string(c.metres));
        if (*c.screen) g.object(c.screen).setActive(true);
        auto& clownie = g.the<game::clown2>();
        clownie.killerMode = c.killer;
        clownie.timer = 60; // waiting for its balloon, unless the case has turned it
        clownie.timerRunning = false;
        bringOut(c.creature, c.metres);
        g.frame();
        EXPECT_EQ(danger.hunter, c.hunter);
        EXPECT_EQ(edge.activeSelf(), *c.hunter != 0);
        g.object(c.creature).setActive(false);
        if (*c.screen) g.object(c.screen).setActive(false);
        g.frame();
        EXPECT_FALSE(edge.activeSelf());
    }
    // The wendigo in its own form hunts.
    g.object("ShopPanel").setActive(true);
    bringOut("Wendigo", 6);
    g.object("WendigoEntity").setActive(true);
    g.frame();
    EXPECT_EQ(danger.hunter, "Wendigo");
}

// As the ghoul nears, the world's colour drains, the wood's sounds sink and the lantern gutters; as it goes
// everything comes back as it was.
TEST(GhoulDreadTest, TheGhoulNearingDrainsTheWorldHushesTheWoodAndGuttersTheLanternThenAllComesBack) {
    test::GameRig g;
    auto& dread = g.the<game::ghoulDread>();
    Object& drain = g.object("GhoulDrain");
    AudioSource& day = *g.object("DayAmbience").get<AudioSource>();
    Light& lantern = *g.object("LanternLight").get<Light>();
    stand(g, {-20, 0, -12});
    g.tap("Lantern"); // raised and lit
    g.run(1);
    const float dayVolume = day.volume, lit = lantern.intensity;
    ASSERT_GT(lit, 0.5f);
    EXPECT_FALSE(drain.activeSelf());

    Object& ghoul = g.object("Ghoul");
    ghoul.setActive(true);
    g.frame();
    ghoul.get<NavAgent>()->speed = 0; // it stands where it is told, so the distance is the test's
    auto standAt = [&](float metres) {
        Vec3 at = g.object("Player").position() + Vec3{metres, 0, 0};
        ghoul.get<NavAgent>()->warp(at);
        ghoul.setPosition(at);
    };
    standAt(30);
    g.run(2);
    EXPECT_EQ(dread.dread, 0);
    EXPECT_FALSE(drain.activeSelf());

    standAt(4);
    g.run(4);
    EXPECT_GT(dread.dread, 0.95f);
    EXPECT_TRUE(drain.activeSelf());
    EXPECT_GT(drain.get<Image>()->color.a, 0.4f);
    EXPECT_NEAR(day.volume, dayVolume * (1 - dread.hush * dread.dread), 0.01f);
    float lowest = lit, highest = 0;
    for (int i = 0; i < 120; ++i) {
        g.frame();
        lowest = std::min(lowest, lantern.intensity);
        highest = std::max(highest, lantern.intensity);
    }
    EXPECT_LT(lowest, lit * 0.8f) << "the flame gutters";
    EXPECT_GT(highest - lowest, 0.1f * lit) << "and flickers";
    EXPECT_FALSE(g.the<game::playerController>().isDead);

    ghoul.setActive(false); // gone home
    g.run(6);
    EXPECT_EQ(dread.dread, 0);
    EXPECT_FALSE(drain.activeSelf());
    EXPECT_FLOAT_EQ(day.volume, dayVolume);
    EXPECT_FLOAT_EQ(lantern.intensity, lit);
}

} // namespace
