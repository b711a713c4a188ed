// The render model (sprites, materials, lights, particles, cameras) and the virtual camera with its shake.
#include "engine/render.h"
#include "harness.h"
#include "platform/camera.h"
#include "platform/line.h"
#include "platform/render.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace lw;

namespace {

// Checks the render model and the virtual camera by reading state, with nothing drawn. A test
// builds its scene in the callback given to test::Headless, which has run by the time the
// constructor returns, so component pointers are declared before it and filled inside it. Frames
// are then stepped by hand, sixty to a second of game time, and results are read from those
// pointers or from the lists of the engine's Render facility, which leave out what is hidden or
// disabled. The camera tests share CameraScene and step a frame before reading the camera object's
// place, since the virtual camera moves it during frames.
engine::Render& model(test::Headless& h) { return h.world().facility<engine::Render>(); }

TEST(ParticleTest, EmitsAtTheSetRateAndFreezesWithTime) {
    ParticleSystem* ps = nullptr;
    test::Headless h([&] {
        Object& o = createObject("Smoke");
        o.setLocalPosition({2, 0, 3});
        ps = &o.add<ParticleSystem>();
        ps->emissionRate = 8; // the engine's smoke while repairing
        // Outlasts the whole test, so the live particles and the emitted count must agree until
        // the clearing stop.
        ps->lifetime = 100;
        ps->startSpeed = 1;
    });
    EXPECT_TRUE(ps->isPlaying()); // plays when shown
    h.frames(60);
    EXPECT_EQ(ps->emittedCount(), 8);
    ASSERT_EQ(ps->particles().size(), 8u);
    // Each left the object outwards at the start speed.
    const Particle& first = ps->particles().front();
    // Distance equals age times speed whichever way the particle went: at speed 1, one 0.5 s old
    // is 0.5 away. The test needs no knowledge of the direction.
    EXPECT_NEAR(distance(first.position, {2, 0, 3}), first.age * 1.0f, 1e-3f);

    // A time scale of 0 holds every particle where it is and emits nothing.
    time::setTimeScale(0);
    // A copy, not a reference: a reference would compare the particle with itself and hold even if
    // it had moved.
    Particle held = ps->particles().front();
    h.frames(120);
    EXPECT_EQ(ps->emittedCount(), 8);
    EXPECT_EQ(ps->particles().front().position, held.position);
    EXPECT_EQ(ps->particles().front().age, held.age);

    time::setTimeScale(1);
    h.frames(60);
    // 8 from the first second and 8 from this one. Had the two frozen seconds been made up
    // afterwards, the count would be 32.
    EXPECT_EQ(ps->emittedCount(), 16);

    // Stopping ends emission; the particles live on until cleared.
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    h.frames(60);
    EXPECT_EQ(ps->emittedCount(), 16);
    EXPECT_EQ(ps->particles().size(), 16u);
    ps->stop(true);
    EXPECT_TRUE(ps->particles().empty());
}

TEST(ParticleTest, LifetimeCapBurstAndHiding) {
    ParticleSystem *steady = nullptr, *capped = nullptr, *once = nullptr;
    Object* holder = nullptr;
    test::Headless h([&] {
        steady = &createObject("Steady").add<ParticleSystem>();
        steady->emissionRate = 10;
        steady->lifetime = 0.5f;
        capped = &createObject("Capped").add<ParticleSystem>();
        capped->emissionRate = 1000;
        capped->maxParticles = 3;
        holder = &createObject("Coins");
        once = &holder->add<ParticleSystem>();
        // Keeps the system idle through the setup, so that the play() below is what sets off the
        // burst.
        once->playOnAwake = false;
        once->looping = false;
        once->duration = 1;
        once->emissionRate = 4;
        once->burst = 5;
        once->lifetime = 0.25f;
    });
    once->play();
    EXPECT_EQ(once->particles().size(), 5u); // the burst comes at once
    h.runUntil(2);
    // Dead particles go: half a second's worth stay alive.
    EXPECT_NEAR(double(steady->particles().size()), 5, 1);
    // Ten a second for two seconds gives 20, of which those from the last 0.5 s, about 5, are
    // still alive. The margin of 1 allows for where a frame falls.
    EXPECT_NEAR(double(steady->emittedCount()), 20, 1);
    EXPECT_EQ(capped->particles().size(), 3u);
    // A one-shot emits for its duration, then stops playing once its last particle has gone.
    EXPECT_EQ(once->emittedCount(), 5 + 4);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_FALSE(once->isPlaying());

    // Hiding the object clears the effect; showing it again plays it afresh if it plays when shown.
    holder->setActive(false);
    EXPECT_EQ(model(h).particleSystems().size(), 2u);
    // Set while the object is hidden, because it is the showing that starts the effect.
    once->playOnAwake = true;
    holder->setActive(true);
    EXPECT_TRUE(once->isPlaying());
}

TEST(ParticleTest, ParticlesDrawNothingFromTheGamesRandomNumbers) {
    // Runs the same ten frames with or without particles. Each call has its own Headless given the
    // same 7, so the particles are the sole difference between the two lists.
    auto draws = [](bool withParticles) {
        std::vector<int> out;
        test::Headless h(
            [&] {
                if (!withParticles) return;
                auto& ps = createObject("Leaves").add<ParticleSystem>();
                // Ten frames are a sixth of a second, about 8 particles, so emission does happen
                // between the draws being compared.
                ps.emissionRate = 50;
                ps.shapeRadius = 2;
            },
            7);
        for (int i = 0; i < 10; ++i) {
            h.frame();
            // One draw after each frame: if emission took even one number from the game's stream,
            // the later draws would shift and the lists differ.
            out.push_back(random::range(0, 1000));
        }
        return out;
    };
    EXPECT_EQ(draws(false), draws(true));
}

TEST(ParticleTest, BadNumbersNeverRunAway) {
    ParticleSystem *broken = nullptr, *flood = nullptr;
    test::Headless h([&] {
        broken = &createObject("Broken").add<ParticleSystem>();
        // NaN compares false with everything, so a plain test for a rate of zero or less would let
        // it through.
        broken->emissionRate = std::nanf("");
        flood = &createObject("Flood").add<ParticleSystem>();
        // About 1.7e28 particles a frame, far beyond an int, so the amount has to be limited
        // before it is counted or looped over.
        flood->emissionRate = 1e30f;
        // Over a thousand million, so that the component's own limit is not what stops the flood.
        flood->maxParticles = 1 << 30;
    });
    h.frames(3);
    EXPECT_EQ(broken->emittedCount(), 0);
    EXPECT_TRUE(h.engine().log().contains("emission rate"));
    EXPECT_EQ(flood->particles().size(), 100000u); // the engine's own cap
}

TEST(RenderModelTest, SpritesSortByOrderThenDepthAndFlipByScale) {
    SpriteRenderer *front = nullptr, *back = nullptr, *over = nullptr, *flipped = nullptr;
    test::Headless h([&] {
        Object& cam = createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.add<Camera>();
        auto sprite = [](const char* name, float z, int order) {
            Object& o = createObject(name);
            o.setLocalPosition({0, 0, z});
            auto& s = o.add<SpriteRenderer>();
            s.sortingOrder = order;
            return &s;
        };
        front = sprite("front", 2, 0);
        over = sprite("over", 1, 5);
        back = sprite("back", 9, 0);
        Object& parent = createObject("player");
        // The mirroring sits on the parent alone. The body's own scale is untouched, so flipX()
        // has to take the parents' scale into account.
        parent.setLocalScale({-0.192f, 0.192f, 1});
        flipped = &createObject("body", &parent).add<SpriteRenderer>();
    });
    auto order = model(h).spritesInDrawOrder();
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(order.size(), 4u);
    // Same order: farther from the camera (looking along +z) first; a higher order over everything.
    EXPECT_EQ(order[0], back);
    EXPECT_EQ(order[1], front);
    // With the camera at the origin the depths are 9, 2 and 0 for the sprites of order 0. By depth
    // alone "over", at 1, would come before this one; its order of 5 puts it last.
    EXPECT_EQ(order[2], flipped);
    EXPECT_EQ(order[3], over);
    EXPECT_TRUE(flipped->flipX());
    EXPECT_FALSE(front->flipX());
    flipped->setEnabled(false);
    EXPECT_EQ(model(h).sprites().size(), 3u);
}

TEST(RenderModelTest, MaterialsSwapAndOwnCopiesStayApart) {
    MeshRenderer *front = nullptr, *water = nullptr;
    Material *opaque = nullptr, *fade = nullptr;
    Object* tmpl = nullptr;
    test::Headless h([&] {
        opaque = &render::createMaterial("cabinFrontOpaque");
        fade = &render::createMaterial("cabinFrontFade");
        fade->seeThrough = true;
        front = &createObject("front").add<MeshRenderer>();
        front->material = opaque;
        tmpl = &createObject("water");
        water = &tmpl->add<MeshRenderer>();
        water->material = opaque;
    });
    front->material = fade;
    EXPECT_TRUE(front->material->seeThrough);

    // A renderer's own material is a copy: scrolling it leaves the shared one alone.
    water->ownMaterial().textureOffset = {0.5f, 0};
    EXPECT_EQ(opaque->textureOffset, (Vec2{0, 0}));
    EXPECT_EQ(water->material->name, "cabinFrontOpaque");
    Material* own = water->material;
    EXPECT_EQ(&water->ownMaterial(), own); // made once

    // A copy of the object gets its own material when it asks, not the original's.
    Object& copy = instantiate(*tmpl, {1, 0, 0});
    auto* copied = copy.get<MeshRenderer>();
    // The copied renderer must not take the original's own material for its own, or this 0.9 would
    // overwrite the 0.5 set above.
    copied->ownMaterial().textureOffset = {0.9f, 0};
    EXPECT_EQ(own->textureOffset.x, 0.5f);
    EXPECT_NE(copied->material, own);
}

TEST(RenderModelTest, AmbientLightsAndMainCamera) {
    Light* lamp = nullptr;
    Camera *other = nullptr, *main = nullptr;
    test::Headless h([&] {
        lamp = &createObject("lantern").add<Light>();
        // Made first and left untagged, so simply taking the first camera would give the wrong
        // answer while the tagged one is enabled.
        other = &createObject("minimap").add<Camera>();
        Object& m = createObject("Main Camera");
        m.setTag("MainCamera");
        main = &m.add<Camera>();
    });
    render::setAmbientColor({0.1f, 0.1f, 0.3f, 1});
    EXPECT_EQ(render::ambientColor(), (Color{0.1f, 0.1f, 0.3f, 1}));
    EXPECT_EQ(render::mainCamera(), main); // the tagged one, though made later
    main->setEnabled(false);
    // With the tagged camera disabled, another enabled one stands in.
    EXPECT_EQ(render::mainCamera(), other);
    lamp->range = 6.2f;
    EXPECT_EQ(model(h).lights().front()->range, 6.2f);
    lamp->object().setActive(false);
    EXPECT_TRUE(model(h).lights().empty());
}

TEST(RenderModelTest, ALineIsDrawnWhileItIsEnabledOnAShownObject) {
    Line* rope = nullptr;
    Object* rod = nullptr;
    test::Headless h([&] {
        rod = &createObject("Rod");
        rope = &createObject("Rope", rod).add<Line>();
    });
    // Compares the whole list, so it also fails if the rope is listed twice or something else is
    // drawn.
    auto drawn = [&] { return model(h).lines() == std::vector<Line*>{rope}; };
    EXPECT_TRUE(drawn());
    rope->setEnabled(false);
    EXPECT_TRUE(model(h).lines().empty());
    rope->setEnabled(true);
    // Hides the parent: the rope's own enabled state stays true, yet it must leave the list.
    rod->setActive(false);
    EXPECT_TRUE(model(h).lines().empty());
    rod->setActive(true);
    EXPECT_TRUE(drawn());
    // Takes the child rope with it, so the rope pointer must not be followed after this.
    rod->remove();
    h.frame();
    EXPECT_TRUE(model(h).lines().empty());
}

TEST(RenderModelTest, TheCameraSeesPlusXOnTheRight) {
    Camera* cam = nullptr;
    test::Headless h([&] {
        Object& o = createObject("Main Camera");
        o.setLocalPosition({0, 0, -10});
        cam = &o.add<Camera>();
    });
    Vec2 screen{1280, 720};
    auto centre = engine::worldToScreen(*cam, {0, 0, 0}, screen);
    auto right = engine::worldToScreen(*cam, {1, 0, 0}, screen);
    auto up = engine::worldToScreen(*cam, {0, 1, 0}, screen);
    EXPECT_NEAR(centre.position.x, 640, 1e-3f);
    EXPECT_NEAR(centre.position.y, 360, 1e-3f);
    EXPECT_NEAR(centre.depth, 10, 1e-4f);
    EXPECT_GT(right.position.x, 640);
    // Screen y grows upwards here: a point above the centre has the larger y.
    EXPECT_GT(up.position.y, 360);
    // The camera stands at z = -10 looking along +z, so this point lies 10 behind it. The sign of
    // the depth tells behind from in front.
    EXPECT_LT(engine::worldToScreen(*cam, {0, 0, -20}, screen).depth, 0); // behind
}

// The view is upright: on every screen shape a point stands right above the ground under it (walls and trunks
// do not lean out towards the screen's sides), its height is plain perspective, and the ground itself is drawn
// as plain perspective draws it.
TEST(RenderModelTest, TheViewIsUprightOnEveryScreenShape) {
    Camera* cam = nullptr;
    test::Headless h([&] {
        Object& o = createObject("Main Camera");
        o.setLocalPosition({0, 6, -6});
        o.setLocalRotation({45, 0, 0});
        cam = &o.add<Camera>();
        cam->fieldOfView = 60;
    });
    for (Vec2 screen : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2340, 1080}}) {
        Mat4 view = engine::viewMatrix(cam->object()), proj = engine::projectionMatrix(*cam, screen.x / screen.y);
        for (float x : {-9.0f, -3.0f, 0.0f, 5.0f, 10.0f})
            for (float z : {-2.0f, 0.0f, 4.0f}) {
                SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << x << ", " << z);
                auto foot = engine::worldToScreen(*cam, {x, 0, z}, screen);
                auto top = engine::worldToScreen(*cam, {x, 3, z}, screen);
                EXPECT_NEAR(top.position.x, foot.position.x, 1e-2f);
                EXPECT_GT(top.position.y, foot.position.y);
                Vec3 v = view.point({x, 0, z});
                float plainX = (proj[0] * v.x / -v.z + 1) * 0.5f * screen.x, plainY = (proj[5] * v.y / -v.z + 1) * 0.5f * screen.y;
                EXPECT_NEAR(foot.position.x, plainX, 1e-2f);
                EXPECT_NEAR(foot.position.y, plainY, 1e-2f);
                Vec3 t = view.point({x, 3, z});
                EXPECT_NEAR(top.position.y, (proj[5] * t.y / -t.z + 1) * 0.5f * screen.y, 1e-2f);
            }
    }
}

// A sprite that stands between the camera and the player's middle is the one to see through: not one behind
// the player, nor one beside them, nor a low one in front that does not reach up over them.
TEST(RenderModelTest, OnlyASpriteBetweenTheCameraAndThePlayerStandsBetween) {
    Camera* cam = nullptr;
    test::Headless h([&] {
        Object& o = createObject("Main Camera");
        o.setLocalPosition({0, 5.4f, -4.4f});
        o.setLocalRotation({45, 0, 0});
        cam = &o.add<Camera>();
        cam->fieldOfView = 60;
    });
    Mat4 view = engine::viewMatrix(cam->object()), proj = engine::projectionMatrix(*cam, 16.0f / 9);
    Vec3 player{0, 0.8f, 0};
    auto upright = [](Vec3 at, float width, float height) {
        return std::array<Vec3, 4>{at + Vec3{-width / 2, 0, 0}, at + Vec3{width / 2, 0, 0}, at + Vec3{width / 2, height, 0},
                                   at + Vec3{-width / 2, height, 0}};
    };
    struct Case {
        const char* what;
        Vec3 at;
        float width, height;
        bool between;
    };
    for (Case c : {Case{"a tree in front", {0, 0, -2}, 2, 5, true}, Case{"a tree behind", {0, 0, 2}, 2, 5, false},
                   Case{"a tree beside", {4, 0, -1}, 2, 5, false}, Case{"a bush in front", {0, 0, -2}, 1, 0.5f, false},
                   Case{"a trunk just in front", {0.3f, 0, -0.3f}, 1, 5, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::standsBetween(view, proj, upright(c.at, c.width, c.height), player), c.between);
    }
}

// ---- the virtual camera

struct CameraScene {
    Object* target = nullptr;
    Object* cameraObject = nullptr;
    Camera* camera = nullptr;
    VirtualCamera* vcam = nullptr;
    CameraShake* shake = nullptr;
    // Must run inside the Headless callback, where there is a world to create objects in. The
    // pointers are null until then.
    void build() {
        target = &createObject("Player");
        target->setLocalPosition({5, 0, 3});
        // The real camera and the virtual one are separate objects: tests set follow and
        // orientation on the virtual one and read the outcome from this one.
        cameraObject = &createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = &cameraObject->add<Camera>();
        Object& v = createObject("CM vcam");
        vcam = &v.add<VirtualCamera>();
        vcam->follow = target;
        vcam->setOrientation({45, 0, 0});
        vcam->fieldOfView = 40;
        shake = &v.add<CameraShake>();
    }
};

// An eps of 0 demands exact equality, which the shake test uses.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(VirtualCameraTest, FollowsItsTargetFromItsOrientation) {
    CameraScene s;
    test::Headless h([&] { s.build(); });
    h.frame();
    float d = 10 * std::sqrt(0.5f);
    // Ten units back along a view pitched 45 degrees down.
    expectNear(s.cameraObject->position(), {5, d, 3 - d});
    EXPECT_EQ(s.cameraObject->localRotation(), (Vec3{45, 0, 0}));
    EXPECT_EQ(s.camera->fieldOfView, 40);
    auto seen = engine::worldToScreen(*s.camera, s.target->position(), {1280, 720});
    EXPECT_NEAR(seen.position.x, 640, 1e-2f);
    EXPECT_NEAR(seen.position.y, 360, 1e-2f);

    s.target->setLocalPosition({-1, 0, 0});
    h.frame();
    expectNear(s.cameraObject->position(), {-1, d, -d});

    // A new follow target (a screamer's figure) and a tilt to 15 degrees swing the camera round it.
    Object& figure = createObject("figure");
    figure.setLocalPosition({0, 0, 20});
    s.vcam->follow = &figure;
    s.vcam->setOrientation({15, 0, 0});
    h.frame();
    float rad = 15 * 3.14159265f / 180;
    // For 15 degrees that is about 2.588 up and 9.659 back, so z is about 10.341. Without damping
    // a single frame is enough to get there.
    expectNear(s.cameraObject->position(), {0, 10 * std::sin(rad), 20 - 10 * std::cos(rad)});

    // A removed target leaves the camera where it was, with one log line.
    Vec3 before = s.cameraObject->position();
    figure.remove();
    h.frames(3);
    expectNear(s.cameraObject->position(), before);
    EXPECT_TRUE(h.engine().log().contains("followed object is gone"));
}

TEST(VirtualCameraTest, DampingCatchesUpAndPriorityDecides) {
    CameraScene s;
    VirtualCamera* close = nullptr;
    test::Headless h([&] {
        s.build();
        Object& c = createObject("close vcam");
        close = &c.add<VirtualCamera>();
        close->follow = s.target;
        close->distance = 2;
        // Lower than the scene's own virtual camera, so this one has no say until its priority is
        // raised.
        close->priority = 5;
    });
    s.vcam->damping = 1;
    h.frame(); // the first step lands on the target
    Vec3 start = s.cameraObject->position();
    s.target->setLocalPosition({15, 0, 3});
    h.frames(6);
    float moved = s.cameraObject->position().x - start.x;
    EXPECT_GT(moved, 0.5f);
    // The target jumped 10 along x and six frames are 0.1 s: the camera must have set off without
    // having arrived.
    EXPECT_LT(moved, 9.5f);
    h.runUntil(h.world().gameTime() + 1);
    EXPECT_NEAR(s.cameraObject->position().x, start.x + 10, 0.15f);

    // The higher priority drives the main camera.
    close->priority = 20;
    h.frame();
    EXPECT_EQ(camera::active(), close);
    // Two units back along an unpitched view: z = 3 - 2 = 1. The change of camera is a cut,
    // complete within the one frame.
    expectNear(s.cameraObject->position(), {15, 0, 1});
}

TEST(VirtualCameraTest, AShakeDiesAwayToStillness) {
    CameraScene s;
    test::Headless h([&] { s.build(); });
    h.frame();
    Vec3 still = s.cameraObject->position();
    EXPECT_EQ(camera::shakeAmplitude(), 0);

    // The player's death: a shake of 0.5 every frame for 0.1 s.
    for (int i = 0; i < 6; ++i) {
        s.shake->fire(0.5f);
        h.frame();
    }
    // More than any single fire(0.5f), so repeated shakes must build on each other.
    EXPECT_GT(camera::shakeAmplitude(), 0.5f);
    EXPECT_GT(distance(s.cameraObject->position(), still), 0);
    float earlier = s.shake->amplitude();
    h.frames(3);
    EXPECT_LT(s.shake->amplitude(), earlier);
    h.runUntil(h.world().gameTime() + 0.3);
    EXPECT_EQ(s.shake->amplitude(), 0);
    EXPECT_EQ(camera::shakeAmplitude(), 0);
    // Exact, with no tolerance: the shake must not leave any drift behind in the camera's
    // position.
    expectNear(s.cameraObject->position(), still, 0);

    s.shake->fire(std::nanf("")); // ignored
    s.shake->fire(-1);
    h.frame();
    // A NaN that got through would fail this too, as NaN equals nothing.
    EXPECT_EQ(camera::shakeAmplitude(), 0);
}

} // namespace
