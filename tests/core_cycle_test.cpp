// The day and night cycle and the ambience that follows it, in a small scene of the real components: the
// timeline of one cycle, the frozen fades of a pause, and the crossfade of the three ambience loops.
#include "core/AudioManager.h"
#include "core/lightCycle.h"
#include "harness.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/settings.h"
#include "creatures/clownController.h"

#include <gtest/gtest.h>

using namespace lw;
using game::AudioManager;
using game::lightCycle;

namespace {

constexpr Color day{0.6f, 0.6f, 0.7f, 1};
constexpr Color night{0.1f, 0.1f, 0.2f, 1};
constexpr double frame = 1.0 / 60;

// Plain pointers into the running scene. The scene owns the objects and setUpSky fills these in as
// it builds them.
struct Sky {
    lightCycle* cycle = nullptr;
    AudioManager* ambience = nullptr;
    game::clownController* clowns = nullptr;
    Animator* sun = nullptr;
    AudioSource *daySound = nullptr, *nightSound = nullptr, *nightSound2 = nullptr;
};

// Wires the components by hand, the references a scene would otherwise supply: the cycle gets its
// sun, its two colours and the clowns; the ambience gets the cycle and the three loops.
void setUpSky(Sky& s) {
    render::setAmbientColor(day);
    Object& sunObject = createObject("Sun");
    s.sun = &sunObject.add<Animator>();
    AnimatorController c;
    c.states = {{"sunIdle", {"sunIdle", 0}}, {"sunGoNight", {"sunGoNight", 476}}, {"sunGoDay", {"sunGoDay", 10}}};
    s.sun->setController(std::move(c));
    s.clowns = &createObject("Clowns").add<game::clownController>();
    Object& manager = createObject("GameManager");
    s.cycle = &manager.add<lightCycle>();
    s.cycle->sun = s.sun;
    s.cycle->color1 = day;
    s.cycle->color2 = night;
    s.cycle->clownController = s.clowns;
    auto loop = [&](const char* name) -> AudioSource& {
        auto& a = createObject(name, &manager).add<AudioSource>();
        a.loop = true;
        return a;
    };
    s.daySound = &loop("Day");
    s.nightSound = &loop("Night");
    s.nightSound2 = &loop("Night2");
    s.daySound->volume = 1;
    // The volumes begin at the day end of the crossfade, so a test can leave isNight alone and
    // expect 1, 0 and 0.
    s.nightSound->volume = s.nightSound2->volume = 0;
    s.ambience = &manager.add<AudioManager>();
    s.ambience->lightCycle = s.cycle;
    s.ambience->dayAmbience = s.daySound;
    s.ambience->nightAmbience = s.nightSound;
    s.ambience->nightAmbience2 = s.nightSound2;
}

struct CycleTest : ::testing::Test {
    Sky s;
    // Must stay declared after s: members are initialised in order, and this scene builder writes
    // into s.
    test::Headless h{[this] { setUpSky(s); }};
    double now() { return h.world().gameTime(); }
};

TEST_F(CycleTest, NothingChangesBeforeTheFirstCall) {
    // Longer than a whole 726 s cycle. Had one started by itself at 0, it would now be 274 s into
    // its second round, with day colour and no night flag again, and only the sun's state would
    // give it away.
    h.runUntil(1000);
    EXPECT_FALSE(s.cycle->isNight);
    EXPECT_EQ(render::ambientColor(), day);
    EXPECT_EQ(s.sun->stateName(), "sunIdle");
    EXPECT_FLOAT_EQ(s.daySound->volume, 1);
}

TEST_F(CycleTest, OneCycleFollowsItsTimeline) {
    h.frame();
    // Set beforehand so that the last check proves the cycle cleared it at dawn.
    s.clowns->clownCalled = true;
    s.cycle->goNight();
    const double t0 = now();
    EXPECT_EQ(s.sun->stateName(), "sunGoNight");

    // The first frame (after t0) of each event.
    double fadeToNight = -1, nightColour = -1, nightFlag = -1, fadeToDay = -1, sunGoesDay = -1, dayColour = -1,
           dayFlag = -1, nextCycle = -1;
    Color last = render::ambientColor();
    bool wasNight = false;
    // Four seconds past the end of the cycle, to catch the start of the next one.
    while (now() < t0 + 730) {
        h.frame();
        double t = now() - t0;
        Color c = render::ambientColor();
        // Compared with the previous frame's colour, so it catches the first step of the fade. A
        // time still at -1 means the event never came and fails its check below.
        if (fadeToNight < 0 && c != last) fadeToNight = t;
        if (nightColour < 0 && c == night) nightColour = t;
        if (nightFlag < 0 && s.cycle->isNight) nightFlag = t;
        // Day and dusk colours differ from night too, so dawn counts only once full night has been
        // seen.
        if (nightColour >= 0 && fadeToDay < 0 && c != night) fadeToDay = t;
        if (sunGoesDay < 0 && s.sun->stateName() == "sunGoDay") sunGoesDay = t;
        if (fadeToDay >= 0 && dayColour < 0 && c == day) dayColour = t;
        if (wasNight && dayFlag < 0 && !s.cycle->isNight) dayFlag = t;
        // The sun is in this state from the start of the first cycle as well, hence the wait for
        // dayFlag. That may have been set just above, so both can carry the same frame's time.
        if (dayFlag >= 0 && nextCycle < 0 && s.sun->stateName() == "sunGoNight") nextCycle = t;
        // Night is flagged only after the dusk fade and lasts through the dawn fade.
        if (t < 476 - 2 * frame) { EXPECT_FALSE(s.cycle->isNight) << t; }
        if (t > 476 + 2 * frame && t < 726 - 2 * frame) { EXPECT_TRUE(s.cycle->isNight) << t; }
        // The colour leaves night at 716 s, ten seconds before the flag drops, so this window is
        // shorter than the flag's.
        if (t > 476 + 2 * frame && t < 716 - 2 * frame) { EXPECT_EQ(c, night) << t; }
        wasNight = wasNight || s.cycle->isNight;
        last = c;
    }
    const double slack = 2 * frame;
    EXPECT_NEAR(fadeToNight, 470, slack);
    EXPECT_NEAR(nightColour, 476, slack);
    EXPECT_NEAR(nightFlag, 476, slack);
    EXPECT_NEAR(fadeToDay, 716, slack);
    EXPECT_NEAR(sunGoesDay, 716, slack);
    EXPECT_NEAR(dayColour, 722, slack);
    EXPECT_NEAR(dayFlag, 726, slack);
    EXPECT_NEAR(nextCycle, 726, slack);
    EXPECT_FALSE(s.clowns->clownCalled);
}

TEST_F(CycleTest, APauseInTheMiddleOfTheDuskFadeFreezesItAndSkipsNothing) {
    h.frame();
    s.cycle->goNight();
    const double t0 = now();
    // Half way through the fade that runs from 470 to 476 s.
    h.runUntil(t0 + 473);
    Color halfway = render::ambientColor();
    EXPECT_NE(halfway, day);
    EXPECT_NE(halfway, night);
    h.engine().setTimeScale(0);
    // Ten seconds' worth of frames, more than the three the fade has left: one that ignored the
    // time scale would finish here.
    h.frames(600);
    EXPECT_EQ(render::ambientColor(), halfway);
    EXPECT_FALSE(s.cycle->isNight);
    h.engine().setTimeScale(1);
    while (!s.cycle->isNight) h.frame();
    // Game time stands still in the pause, so the total is still 476 s.
    EXPECT_NEAR(now() - t0, 476, 2 * frame);
    EXPECT_EQ(render::ambientColor(), night);
}

TEST_F(CycleTest, AmbienceCrossfadesWithTheNightFlagAndPausesWithTheGame) {
    h.frame();
    struct Volumes {
        float day, night, night2;
    };
    auto expect = [&](Volumes v, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(s.daySound->volume, v.day, 0.02f);
        EXPECT_NEAR(s.nightSound->volume, v.night, 0.01f);
        EXPECT_NEAR(s.nightSound2->volume, v.night2, 0.005f);
    };
    // Set directly, which spares the test the 476 s of dusk.
    s.cycle->isNight = true;
    h.frame();
    EXPECT_TRUE(s.ambience->switchSound);
    // One frame has already run since the flag changed, so this makes one second in all. The night
    // loops are then at half of 0.45 and 0.12.
    h.runUntil(now() + 1 - frame);
    expect({0.5f, 0.225f, 0.06f}, "half way to night");
    h.engine().setTimeScale(0);
    h.frames(300);
    expect({0.5f, 0.225f, 0.06f}, "paused half way");
    h.engine().setTimeScale(1);
    h.runUntil(now() + 1.1);
    EXPECT_FLOAT_EQ(s.daySound->volume, 0);
    EXPECT_FLOAT_EQ(s.nightSound->volume, 0.45f);
    EXPECT_FLOAT_EQ(s.nightSound2->volume, 0.12f);

    s.cycle->isNight = false;
    h.frame();
    EXPECT_FALSE(s.ambience->switchSound);
    h.runUntil(now() + 1 - frame);
    expect({0.5f, 0.225f, 0.06f}, "half way to day");
    h.runUntil(now() + 1.1);
    EXPECT_FLOAT_EQ(s.daySound->volume, 1);
    EXPECT_FLOAT_EQ(s.nightSound->volume, 0);
    EXPECT_FLOAT_EQ(s.nightSound2->volume, 0);
}

TEST_F(CycleTest, TheStoredVolumeIsAppliedWhenTheSceneStarts) {
    struct Case {
        bool stored;
        float volume, heard;
    };
    for (Case c : {Case{false, 0, 1}, {true, 0.35f, 0.35f}, {true, 0, 0}}) {
        settings::deleteKey("volumeAudio");
        if (c.stored) settings::setFloat("volumeAudio", c.volume);
        // Matches no expected result, so a volume left untouched by the scene's start fails in
        // every case.
        audio::setListenerVolume(0.5f);
        h.engine().loadNow(0);
        h.frame();
        EXPECT_FLOAT_EQ(audio::listenerVolume(), c.heard) << c.stored << " " << c.volume;
    }
}

} // namespace
