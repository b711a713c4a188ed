// The stages of the engine's facilities, the advert stand-in, the screen and the application, and the line
// component.
#include "engine/adverts.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "harness.h"
#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/line.h"
#include "platform/navigation.h"
#include "platform/render.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace lw;

namespace {

int logLines(test::Headless& h, const std::string& text) {
    auto& lines = h.engine().log().lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; }));
}

engine::Adverts& adverts(test::Headless& h) { return h.world().facility<engine::Adverts>(); }

// The camera rig and the sound were made before the navigation: they still run after it, so a camera that
// follows a walking agent, and the listener riding on that camera, are where the agent is in the same frame.
TEST(FacilityStages, TheCameraAndTheListenerKeepUpWithAnAgentMadeLater) {
    Object *camera = nullptr, *ghoul = nullptr;
    AudioSource* growl = nullptr;
    NavAgent* agent = nullptr;
    test::Headless h([&] {
        engine::Audio::current().setAssetFolder(test::tempDir("no-sounds"));
        engine::Audio::current().standInForMissingClips(30);
        camera = &createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->add<Camera>();
        audio::setListenerObject(camera);
        auto& rig = createObject("CM vcam").add<VirtualCamera>();
        ghoul = &createObject("Ghoul");
        ghoul->setPosition({-8, 0, 0});
        rig.follow = ghoul;
        growl = &ghoul->add<AudioSource>();
        growl->clip = "growl";
        growl->loop = true;
        growl->spatial = true;
        growl->minDistance = 2;
        growl->maxDistance = 20;
        createObject("Ground").add<NavSurface>().size = {30, 0, 30};
        agent = &ghoul->add<NavAgent>();
    });
    growl->play();
    agent->setDestination({8, 0, 0});
    const float gainAtTen = 1 - (10.0f - 2) / (20 - 2); // the rig keeps the camera 10 m behind
    int walked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Vec3 before = ghoul->position();
        h.frame();
        Vec3 at = ghoul->position();
        walked += (at - before).length() > 1e-3f;
        Vec3 seen = camera->position();
        EXPECT_NEAR(seen.x, at.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(seen.z, at.z - 10, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(engine::Audio::current().voicesOf(*growl).at(0).gain, gainAtTen, 1e-4f) << "frame " << frame;
    }
    EXPECT_GT(walked, 60) << "the agent walked";
}

TEST(Adverts, EveryRequestIsLoggedAndKept) {
    test::Headless h([] {});
    AdvertService::showPlacement("OpenShop");
    AdvertService::showCtrl();
    AdvertService::showNative();
    AdvertService::showStartGame();
    AdvertService::showPause();
    AdvertService::showDeath();
    EXPECT_EQ(adverts(h).requests(),
              (std::vector<std::string>{"OpenShop", "Ctrl", "Native", "StartGame", "Pause", "Death"}));
    EXPECT_TRUE(h.engine().log().contains("Advert requested: OpenShop"));
    EXPECT_TRUE(h.engine().log().contains("Advert requested: Death"));
}

TEST(Adverts, InstantGrantRunsTheRewardOnceWithinTheNextFrame) {
    test::Headless h([] {});
    adverts(h).instantGrant = true;
    int granted = 0;
    AdvertService::showRewardedVideo([&] { ++granted; });
    EXPECT_EQ(granted, 0); // nothing runs inside the request
    h.frame();
    EXPECT_EQ(granted, 1);
    h.frames(10);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(AdvertService::rewardedVideoShowing());
}

TEST(Adverts, InstantGrantFromTheEnvironment) {
    test::Headless h([] {});
    ::setenv("LANTERNWOOD_INSTANT_ADVERTS", "1", 1);
    int granted = 0;
    AdvertService::showRewardedVideo([&] { ++granted; });
    ::unsetenv("LANTERNWOOD_INSTANT_ADVERTS");
    h.frame();
    EXPECT_EQ(granted, 1);
}

// The stand-in runs on real time: a paused game (time scale 0) still gets its reward after three seconds.
TEST(Adverts, StandInGrantsAfterThreeRealSecondsEvenWhilePaused) {
    test::Headless h([] {});
    h.engine().setTimeScale(0);
    int granted = 0;
    AdvertService::showRewardedVideo([&] { ++granted; });
    // A second request while one shows is refused; its action never runs.
    int second = 0;
    AdvertService::showRewardedVideo([&] { ++second; });
    EXPECT_EQ(logLines(h, "Rewarded video refused"), 1);

    h.frames(174); // 2.9 s
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(AdvertService::rewardedVideoShowing());
    EXPECT_NEAR(AdvertService::rewardedVideoSecondsLeft(), 0.1, 0.02);
    h.frames(12); // 3.1 s
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(AdvertService::rewardedVideoShowing());
    h.frames(300);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(h.world().gameTime(), 0); // the game never moved
}

TEST(Adverts, SkippingStillGrantsTheRewardOnce) {
    test::Headless h([] {});
    int granted = 0;
    AdvertService::showRewardedVideo([&] { ++granted; });
    h.frames(30);
    AdvertService::skipRewardedVideo();
    h.frame();
    EXPECT_EQ(granted, 1);
    h.frames(240);
    EXPECT_EQ(granted, 1);
    AdvertService::skipRewardedVideo(); // nothing to skip: a log line, nothing else
    EXPECT_EQ(logLines(h, "No rewarded video to skip"), 1);
    EXPECT_EQ(granted, 1);
}

TEST(Adverts, APendingRewardDiesWithItsScene) {
    test::Headless h([] {});
    h.engine().defineScene(1, "Next", [] {});
    bool granted = false;
    AdvertService::showRewardedVideo([&] { granted = true; });
    h.frames(60);
    h.engine().requestLoad(1);
    h.frames(300);
    EXPECT_FALSE(granted);
    EXPECT_FALSE(AdvertService::rewardedVideoShowing());
    EXPECT_TRUE(adverts(h).requests().empty()); // a new scene keeps its own list
}

TEST(Screen, HeadlessModeAndModeChanges) {
    test::Headless h([] {});
    EXPECT_EQ(screen::supportedModes(), (std::vector<ScreenMode>{{1280, 720, 60}}));
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1280, 720, 60}));
    EXPECT_FALSE(screen::fullScreen());

    // The window backend gives its list and hears what the game asks for.
    auto& display = engine::display();
    display.setModes({{1920, 1080, 60}, {1920, 1080, 90}, {1280, 720, 60}});
    std::vector<std::pair<ScreenMode, bool>> heard;
    display.onModeChange = [&](ScreenMode m, bool full) { heard.push_back({m, full}); };

    screen::setMode(1920, 1080, true); // refresh 0: the best for that size
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1920, 1080, 90}));
    EXPECT_TRUE(screen::fullScreen());
    screen::setFullScreen(false);
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1920, 1080, 90}));
    EXPECT_FALSE(screen::fullScreen());
    screen::setMode(1920, 1080, false); // no change, nothing to hear
    screen::setMode(0, 720, true);
    EXPECT_TRUE(h.engine().log().contains("Screen mode 0 x 720 refused"));
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1920, 1080, 90}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair{ScreenMode{1920, 1080, 90}, true}));
    EXPECT_EQ(heard[1], (std::pair{ScreenMode{1920, 1080, 90}, false}));
}

// The pointer and the mode belong to the engine: they outlive a scene load, not the engine.
TEST(Screen, PointerAndModeSurviveSceneLoadsButNotTheEngine) {
    {
        test::Headless h([] {});
        h.engine().defineScene(1, "Next", [] {});
        EXPECT_TRUE(screen::pointerVisible());
        EXPECT_FALSE(screen::pointerConfined());
        screen::showPointer(false);
        screen::confinePointer(true);
        screen::setMode(800, 600, false);
        h.engine().requestLoad(1);
        h.frame();
        EXPECT_FALSE(screen::pointerVisible());
        EXPECT_TRUE(screen::pointerConfined());
        EXPECT_EQ(screen::currentMode(), (ScreenMode{800, 600, 60}));
        screen::showPointer(true);
        EXPECT_TRUE(screen::pointerVisible());
        EXPECT_TRUE(screen::pointerConfined());
    }
    test::Headless fresh([] {});
    EXPECT_TRUE(screen::pointerVisible());
    EXPECT_FALSE(screen::pointerConfined());
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1280, 720, 60}));
}

TEST(Application, QuitAsksTheEngineToStop) {
    test::Headless h([] {});
    EXPECT_FALSE(h.engine().quitRequested());
    application::quit();
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST(LineComponent, PointsOutsideTheCountAreRefusedWithOneLogLine) {
    Line* line = nullptr;
    test::Headless h([&] {
        line = &createObject("Rope").add<Line>();
        line->pointCount = 3;
    });
    line->setPosition(2, {1, 2, 3});
    EXPECT_EQ(line->position(2), (Vec3{1, 2, 3}));
    EXPECT_EQ(line->drawnCount(), 3u);
    line->setPosition(3, {9, 9, 9});
    line->setPosition(-1, {9, 9, 9});
    EXPECT_EQ(logLines(h, "Line on Rope: no point"), 1);
    EXPECT_EQ(line->drawnCount(), 3u);
    line->pointCount = 1; // fewer points drawn; the rest are kept
    EXPECT_EQ(line->drawnCount(), 1u);
}

} // namespace
