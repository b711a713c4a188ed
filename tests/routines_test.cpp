// Routines, deferred calls, time scale and scene loads.
#include "harness.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scenes.h"
#include "platform/time.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

class Timer : public Component {
public:
    std::vector<double> rang; // game time of each ring
    int shakes = 0;
    Routine ringAfter(double seconds) {
        co_await wait(seconds);
        rang.push_back(time::sinceSceneLoad());
    }
    Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            rang.push_back(time::sinceSceneLoad());
            co_await nextFrame();
        }
    }
    Routine hideSelfAfter(double seconds) {
        co_await wait(seconds);
        object().setActive(false);
        rang.push_back(-1); // still runs to its next wait
        co_await wait(0.1);
        rang.push_back(-2);
    }
    void shake() { ++shakes; }
    void describe(Describe& d) override { d.operation("shake", [this] { shake(); }); }
};

struct RoutinesTest : ::testing::Test {
    test::Headless h{[] { createObject("Clock").add<Timer>(); }};
    Timer& timer = *findObject("Clock")->get<Timer>();
};

TEST_F(RoutinesTest, WaitsCountGameTimeAndTwoStartsRunBoth) {
    timer.startRoutine(timer.ringAfter(0.5));
    h.runUntil(0.25);
    timer.startRoutine(timer.ringAfter(0.5)); // started again while the first waits
    h.runUntil(2);
    ASSERT_EQ(timer.rang.size(), 2u);
    EXPECT_NEAR(timer.rang[0], 0.5, 1.0 / 60);
    EXPECT_NEAR(timer.rang[1], 0.75, 1.0 / 60);
}

TEST_F(RoutinesTest, TimeScaleZeroFreezesWaitsButFramesGoOn) {
    timer.startRoutine(timer.ringAfter(1));
    h.runUntil(0.5);
    h.engine().setTimeScale(0);
    h.frames(600);
    EXPECT_TRUE(timer.rang.empty());
    EXPECT_NEAR(time::sinceSceneLoad(), 0.5, 1.0 / 60);
    EXPECT_EQ(time::deltaTime(), 0);
    EXPECT_GT(time::unscaledDeltaTime(), 0);
    // A frame-by-frame routine still steps while frozen: it sees no time pass.
    timer.startRoutine(timer.everyFrame(3));
    h.frames(3);
    ASSERT_EQ(timer.rang.size(), 3u);
    EXPECT_EQ(timer.rang[0], timer.rang[2]);
    h.engine().setTimeScale(1);
    timer.rang.clear();
    h.runUntil(1.2);
    ASSERT_EQ(timer.rang.size(), 1u);
    EXPECT_NEAR(timer.rang[0], 1, 1.0 / 60);
}

TEST_F(RoutinesTest, RoutineRunsAtOnceToItsFirstWaitAndEveryWaitLastsAFrame) {
    timer.startRoutine(timer.everyFrame(2));
    EXPECT_EQ(timer.rang.size(), 1u); // the first step ran inside startRoutine
    timer.startRoutine(timer.ringAfter(0));
    EXPECT_EQ(timer.rang.size(), 1u);
    h.frame();
    EXPECT_EQ(timer.rang.size(), 3u);
}

TEST_F(RoutinesTest, StopAllAndDeactivationEndRoutines) {
    timer.startRoutine(timer.ringAfter(0.2));
    timer.startRoutine(timer.ringAfter(0.3));
    timer.stopAllRoutines();
    h.runUntil(1);
    EXPECT_TRUE(timer.rang.empty());

    // A routine that hides its own object goes on to its next wait, then stops for good.
    timer.startRoutine(timer.hideSelfAfter(0.1));
    h.runUntil(2);
    EXPECT_EQ(timer.rang, (std::vector<double>{-1}));
    timer.object().setActive(true);
    h.runUntil(3);
    EXPECT_EQ(timer.rang, (std::vector<double>{-1}));

    // Disabling the component alone leaves its routines running.
    timer.setEnabled(false);
    timer.rang.clear();
    timer.startRoutine(timer.ringAfter(0.1));
    h.runUntil(3.5);
    EXPECT_EQ(timer.rang.size(), 1u);
}

TEST_F(RoutinesTest, DeferredCallsByName) {
    timer.invoke("shake", 0);
    EXPECT_EQ(timer.shakes, 0);
    h.frame();
    EXPECT_EQ(timer.shakes, 1); // within the next frame
    timer.invoke("shake", 0.5);
    h.runUntil(0.4);
    EXPECT_EQ(timer.shakes, 1);
    h.runUntil(0.55);
    EXPECT_EQ(timer.shakes, 2);
    timer.invoke("shiver", 0);
    h.frame();
    EXPECT_TRUE(h.engine().log().contains("Timer has no operation named shiver"));
}

class Loader : public Component {
public:
    Routine loadSoon() {
        co_await wait(0.1);
        scenes::load(1);
        log("asked"); // the load waits for the end of the frame
    }
    Routine never() {
        co_await wait(5);
        log("old scene routine ran");
    }
    void start() override {
        startRoutine(loadSoon());
        startRoutine(never());
    }
};

TEST(ScenesTest, LoadDiscardsTheSceneAndItsRoutines) {
    test::Headless h([] { createObject("Loader").add<Loader>(); });
    h.engine().defineScene(1, "Second", [] { createObject("Fresh"); });
    h.frames(12); // 0.2 s
    EXPECT_EQ(scenes::activeIndex(), 1);
    EXPECT_EQ(scenes::activeName(), "Second");
    EXPECT_TRUE(h.engine().log().contains("asked"));
    EXPECT_EQ(findObject("Loader"), nullptr);
    EXPECT_NE(findObject("Fresh"), nullptr);
    EXPECT_LT(time::sinceSceneLoad(), 0.15); // the new scene's clock starts at its load
    h.frames(6 * 60);
    EXPECT_FALSE(h.engine().log().contains("old scene routine ran"));
    // By name, and an unknown scene is refused with a log line.
    scenes::load("Test");
    EXPECT_EQ(scenes::activeIndex(), 1); // between frames, the load waits for the next frame
    h.frame();
    EXPECT_EQ(scenes::activeIndex(), 0);
    scenes::load(7);
    EXPECT_TRUE(h.engine().log().contains("No scene with build index 7"));
    EXPECT_EQ(scenes::activeIndex(), 0);
}

TEST(RandomTest, RangesIncludeBothEndsAndSeedsRepeat) {
    test::Headless h([] {});
    std::vector<int> seen(3);
    for (int i = 0; i < 3000; ++i) {
        int v = random::range(4, 6);
        ASSERT_GE(v, 4);
        ASSERT_LE(v, 6);
        ++seen[v - 4];
    }
    for (int n : seen) EXPECT_GT(n, 850);
    for (int i = 0; i < 1000; ++i) {
        float f = random::range(18.0f, 26.0f);
        ASSERT_GE(f, 18.0f);
        ASSERT_LE(f, 26.0f);
    }
    EXPECT_EQ(random::range(5, 5), 5);
    random::seed(42);
    std::vector<float> first{random::value(), random::value(), float(random::range(0, 1000))};
    random::seed(42);
    std::vector<float> second{random::value(), random::value(), float(random::range(0, 1000))};
    EXPECT_EQ(first, second);
}

// The look and sound of the world draw from a stream of their own: the game's draws of a seed come out the
// same however many effects' draws fall between them, and the effects' ones repeat with the seed too.
TEST(RandomTest, EffectsDrawsLeaveTheGamesDrawsAlone) {
    test::Headless h([] {});
    auto play = [](int effectsBetween) {
        random::seed(7);
        std::vector<float> game, looks;
        for (int i = 0; i < 5; ++i) {
            game.push_back(random::range(0.0f, 100.0f));
            for (int j = 0; j < effectsBetween; ++j) looks.push_back(random::effects::range(0.9f, 1.1f));
        }
        return std::pair{game, looks};
    };
    auto [quiet, none] = play(0);
    auto [chatty, looks] = play(3);
    EXPECT_EQ(quiet, chatty);
    EXPECT_EQ(play(3).second, looks);
    for (float v : looks) {
        EXPECT_GE(v, 0.9f);
        EXPECT_LE(v, 1.1f);
    }
}

TEST(RandomTest, PerlinNoiseStaysWithinZeroAndOne) {
    test::Headless h([] {});
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            float v = noise::perlin(i * 0.137f - 13, j * 0.091f + 7);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 1);
    EXPECT_LT(lo, 0.3f); // it does vary
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(noise::perlin(3.3f, 4.4f), noise::perlin(3.3f, 4.4f));
    EXPECT_NEAR(noise::perlin(2, 5), 0.5f, 1e-6); // whole-number points sit at the middle
}

} // namespace
