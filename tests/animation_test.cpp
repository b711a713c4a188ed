// Animators: states, parameters, transitions, tracks and events, in real scenes stepped frame by frame.
#include "engine/animation.h"
#include "engine/inspect.h"
#include "harness.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace lw;
using Cond = AnimatorCondition;

namespace {

// Publishes the operations animation events call, and writes down when they ran.
class Listener : public Component {
public:
    std::vector<double> steps; // game time of each "stepSound"
    std::function<void()> onHit;
    void describe(Describe& d) override {
        d.operation("stepSound", [this] { steps.push_back(time::sinceSceneLoad()); });
        d.operation("hit", [this] { if (onHit) onHit(); });
    }
};

// The player's body: idle and walk loop; the walk pace is the real value named after the walk clip; a
// one-shot attack from walking; death from any state.
AnimatorController body() {
    AnimatorController c;
    c.states = {
        {.name = "idle", .clip = {.name = "idle", .length = 1, .loop = true, .sprites = {{0, "idle_0"}, {0.5f, "idle_1"}}}},
        {.name = "walk",
         .clip = {.name = "playerWalk", .length = 1, .loop = true, .events = {{0.5f, "stepSound"}}},
         .speedParameter = "playerWalk"},
        {.name = "attack", .clip = {.name = "attack", .length = 0.5f, .events = {{0, "hit"}}}},
        {.name = "dead", .clip = {.name = "dead", .length = 1}},
    };
    c.transitions = {
        {.from = "idle", .to = "walk", .conditions = {Cond::flag("isRun", true)}},
        {.from = "walk", .to = "idle", .conditions = {Cond::flag("isRun", false)}},
        {.from = "walk", .to = "attack", .conditions = {Cond::trigger("attack")}},
        {.from = "attack", .to = "idle", .atEnd = true},
        {.from = AnimatorTransition::anyState, .to = "dead", .conditions = {Cond::trigger("dead")}},
    };
    return c;
}

int logLines(test::Headless& h, const std::string& text) {
    auto& lines = h.engine().log().lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; }));
}

struct AnimatorTest : ::testing::Test {
    Animator* anim = nullptr;
    Listener* listener = nullptr;
    std::unique_ptr<test::Headless> h;
    void make(AnimatorController c, std::function<void(Object&)> more = {}) {
        h = std::make_unique<test::Headless>([&] {
            Object& o = createObject("Body");
            anim = &o.add<Animator>();
            anim->setController(std::move(c));
            listener = &o.add<Listener>();
            if (more) more(o);
        });
    }
};

TEST_F(AnimatorTest, TriggersWaitForTheirTransitionAndAreConsumedByIt) {
    make(body());
    h->frame();
    EXPECT_EQ(anim->stateName(), "idle");

    // "attack" leads nowhere from idle: it stays set until walking takes it, one transition per frame.
    anim->setTrigger("attack");
    h->frame();
    EXPECT_EQ(anim->stateName(), "idle");
    anim->setBool("isRun", true);
    h->frame();
    EXPECT_EQ(anim->stateName(), "walk");
    h->frame();
    EXPECT_EQ(anim->stateName(), "attack");

    // The one-shot plays its 0.5 s, goes back to idle at its end, and walking resumes without a second attack.
    double attackStart = h->world().gameTime();
    while (anim->isInState("attack") && h->world().gameTime() < 5) h->frame();
    EXPECT_NEAR(h->world().gameTime() - attackStart, 0.5, 1.5 / 60);
    EXPECT_EQ(anim->stateName(), "idle");
    h->frames(30);
    EXPECT_EQ(anim->stateName(), "walk");

    // A trigger cleared before the animator saw it does nothing.
    anim->setTrigger("attack");
    anim->resetTrigger("attack");
    h->frames(2);
    EXPECT_EQ(anim->stateName(), "walk");

    // From any state; taken once, not again and again (the trigger is spent).
    anim->setTrigger("dead");
    h->frame();
    EXPECT_EQ(anim->stateName(), "dead");
    h->runUntil(h->world().gameTime() + 2);
    EXPECT_EQ(anim->stateName(), "dead");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1); // held at its end
}

// One transition guarded by each kind of condition, with the parameter on both sides of it.
TEST_F(AnimatorTest, FlagAndRealValueConditions) {
    struct Case {
        Cond condition;
        std::function<void(Animator&)> set;
        bool taken;
    };
    std::vector<Case> cases = {
        {Cond::flag("leave", true), [](Animator& a) { a.setBool("leave", true); }, true},
        {Cond::flag("leave", true), [](Animator& a) { a.setBool("leave", false); }, false},
        {Cond::flag("inside", false), [](Animator& a) { a.setBool("inside", false); }, true},
        {Cond::flag("inside", false), [](Animator& a) { a.setBool("inside", true); }, false},
        {Cond::greater("pace", 0.5f), [](Animator& a) { a.setFloat("pace", 0.9f); }, true},
        {Cond::greater("pace", 0.5f), [](Animator& a) { a.setFloat("pace", 0.5f); }, false},
        {Cond::less("pace", 0.5f), [](Animator& a) { a.setFloat("pace", 0.1f); }, true},
        {Cond::less("pace", 0.5f), [](Animator& a) { a.setFloat("pace", 0.5f); }, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        AnimatorController c;
        c.states = {{.name = "stay", .clip = {.length = 1, .loop = true}}, {.name = "go", .clip = {.length = 1, .loop = true}}};
        c.transitions = {{.from = "stay", .to = "go", .conditions = {cases[i].condition}}};
        // Each starts on the side of its condition that holds it back.
        c.parameters = {{.name = "inside", .type = ParameterType::Bool, .defaultValue = 1},
                        {.name = "pace", .type = ParameterType::Float, .defaultValue = 0.5f}};
        make(c);
        h->frame();
        EXPECT_EQ(anim->stateName(), "stay");
        cases[i].set(*anim);
        h->frame();
        EXPECT_EQ(anim->stateName(), cases[i].taken ? "go" : "stay");
        h.reset();
    }
}

TEST_F(AnimatorTest, FlagsRoundTripAndAnyStateDoesNotRestartItsTarget) {
    AnimatorController c;
    c.states = {{.name = "closed", .clip = {.length = 0.5f}}, {.name = "open", .clip = {.length = 0.5f}},
                {.name = "broken", .clip = {.length = 2}}};
    c.transitions = {
        {.from = "closed", .to = "open", .conditions = {Cond::flag("enter", true)}},
        {.from = "open", .to = "closed", .conditions = {Cond::flag("enter", false)}},
        {.from = AnimatorTransition::anyState, .to = "broken", .conditions = {Cond::flag("smash", true)}},
    };
    make(c);
    anim->setBool("enter", true);
    EXPECT_TRUE(anim->getBool("enter"));
    h->frame();
    EXPECT_EQ(anim->stateName(), "open");
    anim->setBool("enter", false);
    EXPECT_FALSE(anim->getBool("enter"));
    h->frame();
    EXPECT_EQ(anim->stateName(), "closed");

    // The flag stays true, yet the state it leads to keeps playing instead of starting over every frame.
    anim->setBool("smash", true);
    h->frame();
    EXPECT_EQ(anim->stateName(), "broken");
    h->runUntil(h->world().gameTime() + 1);
    EXPECT_NEAR(anim->normalizedTime(), 0.5, 0.02);
}

TEST_F(AnimatorTest, EventsCallTheirOperationAtTheirTimeOncePerLoop) {
    make(body());
    anim->setBool("isRun", true);
    anim->play("walk");
    h->runUntil(0.45);
    EXPECT_TRUE(listener->steps.empty());
    h->runUntil(2.6);
    ASSERT_EQ(listener->steps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(listener->steps[i], 0.5 + double(i), 1.0 / 60 + 1e-6);

    // The walk pace scales the state: at 2 there are two steps a second, at 0.5 one every two seconds.
    anim->setFloat("playerWalk", 2);
    listener->steps.clear();
    h->runUntil(h->world().gameTime() + 2);
    EXPECT_EQ(listener->steps.size(), 4u);
    anim->setFloat("playerWalk", 0.5f);
    listener->steps.clear();
    h->runUntil(h->world().gameTime() + 4);
    EXPECT_EQ(listener->steps.size(), 2u);

    // An event at time 0 runs on entering its state, once for a one-shot.
    int hits = 0;
    listener->onHit = [&] { ++hits; };
    anim->setTrigger("attack");
    h->runUntil(h->world().gameTime() + 2);
    EXPECT_EQ(hits, 1);
}

TEST_F(AnimatorTest, CurvesFlipbookColourAndActivationFollowTheClip) {
    AnimatorController c;
    c.states = {{.name = "slide",
                 .clip = {.length = 2,
                          .sprites = {{0, "a"}, {0.4f, "b"}, {1.4f, "c"}},
                          .position = {{.keys = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 4, 0}}}}},
                          .scale = {{.path = "Rig/Arm", .keys = {{0, {1, 1, 1}}, {2, {3, 1, 1}}}}},
                          .rotation = {{.path = "Rig/Arm", .keys = {{0, {0, 0, -30}}, {1, {0, 0, 30}}}}},
                          .color = {{0, {1, 0, 0, 1}}, {2, {0, 0, 1, 1}}},
                          .alpha = {{1, 1}, {2, 0}},
                          .activation = {{0.75f, "Lamp", false}, {1.25f, "Lamp", true}}}}};
    Object* arm = nullptr;
    Object* lamp = nullptr;
    make(c, [&](Object& o) {
        Object& rig = createObject("Rig", &o);
        arm = &createObject("Arm", &rig);
        lamp = &createObject("Lamp", &o);
    });
    h->runUntil(0.5);
    EXPECT_NEAR(anim->normalizedTime(), 0.25, 1e-4);
    EXPECT_NEAR(anim->object().localPosition().x, 1, 1e-3);
    EXPECT_NEAR(arm->localScale().x, 1.5, 1e-3);
    EXPECT_NEAR(arm->localRotation().z, 0, 1e-3); // a limb half way through its swing
    EXPECT_EQ(anim->currentSprite(), "b");
    Color early = anim->currentColor();
    EXPECT_NEAR(early.r, 0.75, 1e-3);
    EXPECT_NEAR(early.b, 0.25, 1e-3);
    EXPECT_NEAR(early.a, 1, 1e-6); // before the first alpha key its value holds

    h->runUntil(1.0);
    EXPECT_FALSE(lamp->activeSelf());
    h->runUntil(1.5);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_NEAR(arm->localRotation().z, 30, 1e-3); // held after its last key
    Vec3 p = anim->object().localPosition();
    EXPECT_NEAR(p.x, 2, 1e-3);
    EXPECT_NEAR(p.y, 2, 1e-3);
    EXPECT_NEAR(anim->currentColor().a, 0.5, 1e-3);
    EXPECT_EQ(anim->currentSprite(), "c");

    // A one-shot holds its last pose; the object can be moved no further by the clip.
    h->runUntil(3);
    p = anim->object().localPosition();
    EXPECT_EQ(p, (Vec3{2, 4, 0}));
    EXPECT_NEAR(arm->localScale().x, 3, 1e-6);
    EXPECT_EQ(anim->currentColor(), (Color{0, 0, 1, 0}));
}

// What the clip shows lands where it is drawn: the sprite renderer, or a UI image and its rectangle.
TEST_F(AnimatorTest, ClipsDriveTheSpriteRendererAndUiElements) {
    AnimatorController c;
    c.states = {{.name = "fade",
                 .clip = {.length = 1,
                          .sprites = {{0, "crow_0"}, {0.5f, "crow_1"}},
                          .position = {{.keys = {{0, {0, 0, 0}}, {1, {10, 20, 0}}}}},
                          .alpha = {{0, 1}, {1, 0}}}}};
    SpriteRenderer* sprite = nullptr;
    Image* image = nullptr;
    RectTransform* rect = nullptr;
    Animator* ui = nullptr;
    make(c, [&](Object& o) {
        sprite = &o.add<SpriteRenderer>();
        sprite->color = {0.2f, 0.4f, 0.6f, 1};
        Object& panel = createObject("Panel");
        rect = &panel.add<RectTransform>();
        image = &panel.add<Image>();
        ui = &panel.add<Animator>();
        ui->controller = anim->controller;
    });
    h->runUntil(0.75);
    EXPECT_EQ(sprite->sprite, "crow_1");
    EXPECT_NEAR(sprite->color.a, 0.25, 1e-3);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f); // an alpha curve leaves the tint alone
    EXPECT_NEAR(anim->object().localPosition().x, 7.5, 1e-3);
    EXPECT_EQ(image->sprite, "crow_1");
    EXPECT_NEAR(image->color.a, 0.25, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition.y, 15, 1e-3);
    EXPECT_EQ(rect->object().localPosition(), (Vec3{}));
}

TEST_F(AnimatorTest, SpeedZeroAndTimeScaleZeroFreezeIt) {
    Animator* menu = nullptr;
    make(body(), [&](Object& o) {
        Object& panel = createObject("Panel", &o);
        menu = &panel.add<Animator>();
        menu->setController(body());
        menu->unscaledTime = true;
    });
    for (Animator* a : {anim, menu}) {
        a->setBool("isRun", true);
        a->play("walk");
    }
    h->runUntil(0.25);
    float before = anim->normalizedTime();

    anim->speed = 0;
    h->runUntil(2);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), before);
    EXPECT_TRUE(listener->steps.empty());
    anim->speed = 1;

    // Paused game: game-time animators hold, a menu animator on real time goes on.
    float menuBefore = menu->normalizedTime();
    h->engine().setTimeScale(0);
    h->frames(60);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), before);
    EXPECT_TRUE(listener->steps.empty());
    EXPECT_NEAR(menu->normalizedTime() - menuBefore, 1, 1e-3);
    h->engine().setTimeScale(1);
    h->frames(30);
    EXPECT_NEAR(anim->normalizedTime() - before, 0.5, 1e-3);
    EXPECT_EQ(listener->steps.size(), 1u);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceEach) {
    AnimatorController c = body();
    c.states[0].clip.position = {{.path = "Missing", .keys = {{0, {}}}}};
    c.states[0].clip.events = {{0.25f, "noSuchOperation"}};
    c.transitions.push_back({.from = "idle", .to = "nowhere", .conditions = {Cond::trigger("x")}});
    make(c, [](Object& o) { createObject("Bare").add<Animator>(); (void)o; });
    Animator* bare = findObject("Bare")->get<Animator>();

    for (int i = 0; i < 3; ++i) {
        anim->play("sunGoNight");
        anim->setBool("ghost", i == 0);
        anim->getFloat("nothing");
        anim->setFloat("isRun", 1); // a flag, not a real value: refused
        bare->play("anything");
        bare->setTrigger("dead");
        h->runUntil(h->world().gameTime() + 1.1);
    }
    EXPECT_EQ(logLines(*h, "no state named \"sunGoNight\""), 1);
    EXPECT_EQ(logLines(*h, "no state named \"nowhere\""), 1);
    EXPECT_EQ(logLines(*h, "no parameter named \"ghost\""), 1);
    EXPECT_EQ(logLines(*h, "no parameter named \"nothing\""), 1);
    EXPECT_EQ(logLines(*h, "\"isRun\" is a flag, not a real value"), 1);
    EXPECT_EQ(logLines(*h, "no child named \"Missing\""), 1);
    EXPECT_EQ(logLines(*h, "operation \"noSuchOperation\""), 1);
    EXPECT_EQ(logLines(*h, "Animator on Bare has no controller"), 1);
    EXPECT_FALSE(anim->getBool("ghost")); // kept as written, last false
    EXPECT_FALSE(anim->getBool("isRun"));
    EXPECT_EQ(anim->stateName(), "idle");
    EXPECT_EQ(bare->stateName(), "");
}

TEST_F(AnimatorTest, ShownAgainItStartsOverUnlessAStateWasPlayedWhileHidden) {
    make(body());
    anim->play("dead");
    h->frames(10);
    anim->object().setActive(false);
    h->frames(10);
    anim->object().setActive(true);
    EXPECT_EQ(anim->stateName(), "idle");

    anim->object().setActive(false);
    anim->play("dead");
    anim->object().setActive(true);
    h->frame();
    EXPECT_EQ(anim->stateName(), "dead");
}

// Events may play another state, hide their own object or swap the controller in the middle of a step.
TEST_F(AnimatorTest, EventsThatChangeTheAnimatorMidStep) {
    AnimatorController other;
    other.states = {{.name = "calm", .clip = {.length = 1, .loop = true}}};
    make(body());
    anim->setBool("isRun", true);
    anim->play("attack");
    listener->onHit = [&] { anim->play("walk"); };
    h->frame();
    EXPECT_EQ(anim->stateName(), "walk");

    listener->onHit = [&] { anim->object().setActive(false); };
    anim->play("attack");
    h->frames(3);
    EXPECT_FALSE(anim->object().activeSelf());
    EXPECT_EQ(anim->stateName(), "attack");

    listener->onHit = [&] { anim->setController(other); };
    anim->object().setActive(true);
    anim->play("attack");
    h->frames(3);
    EXPECT_EQ(anim->stateName(), "calm");

    // The same from an event in the middle of a clip, with the old controller held by nobody else.
    AnimatorController windUp;
    windUp.states = {{.name = "wind", .clip = {.length = 1, .loop = true, .events = {{0.25f, "hit"}}}}};
    anim->setController(windUp);
    h->runUntil(h->world().gameTime() + 0.5);
    EXPECT_EQ(anim->stateName(), "calm");
}

TEST_F(AnimatorTest, CopiesShareTheControllerAndPlayOnTheirOwn) {
    make(body(), [](Object& o) { o.setActive(false); });
    Object& copy = instantiate(anim->object(), {3, 0, 0});
    Animator* twin = copy.get<Animator>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->controller.get(), anim->controller.get());
    twin->setTrigger("dead");
    h->frame();
    EXPECT_EQ(twin->stateName(), "dead");
    EXPECT_EQ(anim->stateName(), "idle");
    EXPECT_EQ(h->world().facility<engine::Animation>().animators().size(), 1u); // the hidden template rests
}

TEST_F(AnimatorTest, DumpShowsStateAndTimeAndTheScriptCanPlayAState) {
    make(body());
    anim->setBool("isRun", true);
    h->runUntil(0.5);
    auto fields = engine::fieldsOf(*anim);
    EXPECT_EQ(fields["state"], "walk");
    EXPECT_GT(fields["normalizedTime"].get<float>(), 0.4f);
    EXPECT_EQ(fields["param.isRun"], true);
    EXPECT_EQ(engine::setField(h->engine(), "Animator.state", "dead"), "");
    EXPECT_EQ(anim->stateName(), "dead");
}

} // namespace
