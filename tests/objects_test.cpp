// Objects, components and the order of the engine's calls within a frame.
#include "harness.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scenes.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

using namespace lw;

namespace {

std::vector<std::string>* journal = nullptr;

class Noter : public Component {
public:
    std::string label;
    explicit Noter(std::string l = "") : label(std::move(l)) {}
    void note(const std::string& what) { journal->push_back(label + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
};

struct ObjectsTest : ::testing::Test {
    std::vector<std::string> calls;
    void SetUp() override { journal = &calls; }
    void TearDown() override { journal = nullptr; }
};

TEST_F(ObjectsTest, LifecycleOrderWithinFrames) {
    Object* b = nullptr;
    test::Headless h([&] {
        createObject("A").add<Noter>("a");
        b = &createObject("B");
        b->add<Noter>("b");
        Object& hidden = createObject("Hidden");
        hidden.add<Noter>("h");
        hidden.setActive(false);
        Object& off = createObject("Off");
        off.add<Noter>("off").setEnabled(false);
    });
    // Set-up wakes active objects in creation order; a disabled component wakes but is not enabled.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "off.awake"}));
    calls.clear();
    h.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
    calls.clear();

    // Activated during a frame: awake and enable at once, start and update from the next frame.
    findObject("Hidden")->setActive(true);
    findObject("Off")->get<Noter>()->setEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"h.awake", "h.enable", "off.enable"}));
    calls.clear();
    h.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"h.start", "off.start", "a.update", "b.update", "h.update",
                                               "off.update"}));
    calls.clear();

    // Disabling and deactivating: onDisable once, no more updates; reactivation does not start again.
    b->get<Noter>()->setEnabled(false);
    findObject("A")->setActive(false);
    findObject("A")->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.disable", "a.disable"}));
    calls.clear();
    h.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"h.update", "off.update"}));
    calls.clear();
    findObject("A")->setActive(true);
    h.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enable", "a.update", "h.update", "off.update"}));
}

TEST_F(ObjectsTest, ParentDeactivationReachesChildren) {
    test::Headless h([&] {
        Object& parent = createObject("Parent");
        createObject("Child", &parent).add<Noter>("child");
    });
    h.frame();
    calls.clear();
    Object* parent = findObject("Parent");
    Object* child = findObject("Child");
    parent->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"child.disable"}));
    child->setActive(false);
    parent->setActive(true); // the child is still off itself
    EXPECT_FALSE(child->activeInHierarchy());
    child->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.disable", "child.enable"}));
}

// Counts its updates; runs a hook from its next onEnable or onDisable.
class Probe : public Component {
public:
    std::function<void()> onEnableHook, onDisableHook;
    int updates = 0;
    void onEnable() override { run(onEnableHook); }
    void onDisable() override { run(onDisableHook); }
    void update() override { ++updates; }

private:
    static void run(std::function<void()>& hook) {
        if (auto f = std::exchange(hook, {})) f();
    }
};

// Hiding or showing A, whose children B, C and D have two components each, while B's first component changes
// the lists being walked from its onDisable or onEnable: every component ends as its object now stands, and
// only those left active get updated.
TEST_F(ObjectsTest, ActivationCallbacksMayChangeTheHierarchy) {
    struct Case {
        const char* name;
        bool show; // A starts hidden and is shown (the hook runs from onEnable), else the other way round
        std::function<void(Object& b, Object& c)> hook;
        bool bLive, cLive, dLive;
        std::size_t bComponents = 2;
    };
    auto leave = [](Object& b, Object&) { b.setParent(nullptr); };
    auto moveSibling = [](Object&, Object& c) { c.setParent(nullptr); };
    auto addOne = [](Object& b, Object&) { b.add<Probe>(); };
    const Case cases[] = {
        {"hiding: B leaves A", false, leave, true, false, false},
        {"hiding: B moves its next sibling out", false, moveSibling, false, true, false},
        {"hiding: B adds a component to itself", false, addOne, false, false, false, 3},
        {"showing: B leaves A", true, leave, true, true, true},
        {"showing: B moves its next sibling out", true, moveSibling, true, true, true},
        {"showing: B adds a component to itself", true, addOne, true, true, true, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::Headless h([&] {
            Object& a = createObject("A");
            for (const char* name : {"B", "C", "D"}) {
                Object& child = createObject(name, &a);
                child.add<Probe>();
                child.add<Probe>();
            }
            a.setActive(!k.show);
        });
        Object& b = *findObject("B");
        Object& c = *findObject("C");
        auto& hook = k.show ? b.get<Probe>()->onEnableHook : b.get<Probe>()->onDisableHook;
        hook = [&] { k.hook(b, c); };
        findObject("A")->setActive(k.show);
        h.frames(10);
        ASSERT_EQ(b.components().size(), k.bComponents);
        for (auto [name, live] : {std::pair{"B", k.bLive}, {"C", k.cLive}, {"D", k.dLive}}) {
            SCOPED_TRACE(name);
            Object& o = *findObject(name);
            EXPECT_EQ(o.activeInHierarchy(), live);
            for (auto& component : o.components()) {
                auto& probe = static_cast<Probe&>(*component);
                EXPECT_EQ(probe.isActiveAndEnabled(), live);
                EXPECT_EQ(probe.updates, live ? 10 : 0);
            }
        }
    }
}

// Writes down, as "label: what", each call a frame makes to it.
class FrameNotes : public Component {
public:
    std::string label;
    std::function<void()> onUpdate; // runs once, from the next update()
    explicit FrameNotes(std::string l) : label(std::move(l)) {}
    void note(const std::string& what) { journal->push_back(label + ": " + what); }
    void start() override { note(input::keyPressed(Key::Space) ? "start, the key down" : "start, no key yet"); }
    void update() override {
        note("update");
        if (auto f = std::exchange(onUpdate, {})) f();
    }
    void onTriggerEnter(Object& o) override { note("trigger enter " + o.name()); }
    void onTriggerStay(Object& o) override { note("trigger stay " + o.name()); }
    void onTriggerExit(Object& o) override { note("trigger exit " + o.name()); }
    void onDisable() override { note("disable"); }
    void describe(Describe& d) override {
        d.operation("later", [this] { note("deferred call"); });
    }
    Routine noteNextFrame() {
        co_await nextFrame();
        note("routine");
    }
};

// A facility of one stage that writes its stage down when it advances.
template <engine::Stage S> class StageNote : public engine::Facility {
public:
    static constexpr engine::Stage stage = S;
    explicit StageNote(engine::World&) {}
    void update(float) override {
        static const char* const names[] = {"navigation", "animation", "camera", "particles", "audio", "ui", "adverts"};
        static_assert(std::size(names) == engine::stageCount);
        journal->push_back(names[std::size_t(S)]);
    }
};

// One frame with something due at every step, journalled: each step comes after the one before it.
TEST_F(ObjectsTest, OneFrameRunsEveryStepInOrder) {
    FrameNotes* zone = nullptr;
    test::Headless h([&] {
        Object& z = createObject("Zone");
        auto& volume = z.add<Collider>();
        volume.isTrigger = true;
        volume.shape = Shape::Sphere;
        volume.radius = 1;
        zone = &z.add<FrameNotes>("zone");
        for (auto [name, x] : {std::pair{"Stayer", 0.0f}, {"Leaver", 0.0f}, {"Comer", 10.0f}}) {
            Object& o = createObject(name);
            o.setPosition({x, 0, 0});
            auto& c = o.add<Collider>();
            c.isTrigger = true;
            c.shape = Shape::Sphere;
        }
        createObject("Doomed").add<FrameNotes>("doomed");
    });
    h.engine().defineScene(1, "Next", [] { journal->push_back("scene load"); });
    // The facilities made last stage first: they still advance in the order of their stages.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (h.world().facility<StageNote<engine::Stage(engine::stageCount - 1 - I)>>(), ...);
    }(std::make_index_sequence<engine::stageCount>{});
    const auto oneStep = [&] { h.engine().frame(time::fixedDeltaTime); }; // exactly one physics step
    oneStep();
    oneStep(); // the stayer and the leaver are in the zone

    // Between frames: something for every step of the next.
    h.engine().input().setKey(engine::Source::Keyboard, Key::Space, true);
    auto& starter = createObject("Starter").add<FrameNotes>("starter");
    starter.onUpdate = [] { scenes::load(1); };
    findObject("Leaver")->setPosition({10, 0, 0});
    findObject("Comer")->setPosition({0, 0, 0});
    zone->startRoutine(zone->noteNextFrame());
    zone->invoke("later");
    findObject("Doomed")->remove();
    calls.clear();
    oneStep();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "starter: start, the key down", // input is taken before anything starts
                         "zone: trigger exit Leaver", "zone: trigger enter Comer", "zone: trigger stay Stayer",
                         "zone: update", "doomed: update", "starter: update", // in the order of the scene
                         "zone: routine", "zone: deferred call",
                         "navigation", "animation", "camera", "particles", "audio", "ui", "adverts",
                         "doomed: disable", // its removal
                         "scene load",
                     }));
}

// A frame takes at most eight physics steps. Part of a step left over carries to the next frame; a frame
// that needs all eight drops whatever time it still owes.
TEST_F(ObjectsTest, PhysicsCatchUpIsCappedAtEightSteps) {
    test::Headless h([] {
        for (const char* name : {"Zone", "Visitor"}) {
            auto& c = createObject(name).add<Collider>();
            c.isTrigger = true;
            c.shape = Shape::Sphere;
        }
        findObject("Zone")->add<FrameNotes>("zone");
    });
    h.engine().frame(time::fixedDeltaTime); // the visitor enters: every later step is one stay
    const struct {
        float timeScale;
        double seconds;
        int steps;
    } frames[] = {{1, 0.03, 1}, {1, 0.01, 1}, {3, 0.1, 8}, {1, 0.01, 0}, {1, 0.01, 1}, {1, 0.1, 5}};
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << f.seconds << " s at time scale " << f.timeScale);
        h.engine().setTimeScale(f.timeScale);
        calls.clear();
        h.engine().frame(f.seconds);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "zone: trigger stay Visitor"), f.steps);
    }
}

TEST_F(ObjectsTest, TransformsCompose) {
    test::Headless h([] {
        Object& parent = createObject("Parent");
        parent.setPosition({10, 0, 5});
        parent.setLocalRotation({0, 90, 0});
        parent.setLocalScale({2, 2, 2});
        Object& child = createObject("Child", &parent);
        child.setLocalPosition({1, 0, 0});
    });
    Object* child = findObject("Child");
    Vec3 p = child->position();
    // A quarter turn about Y takes local +X to world -Z; the parent's scale doubles the offset.
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    child->setPosition({0, 1, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_NEAR(child->position().y, 1, 1e-4);
    Vec3 local = findObject("Parent")->inverseTransformPoint({0, 1, 0});
    EXPECT_NEAR(local.x, child->localPosition().x, 1e-4);
    // Reparenting keeps the world position.
    child->setParent(nullptr);
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_NEAR(child->localPosition().y, 1, 1e-4);
}

TEST_F(ObjectsTest, FindCopyAndRemove) {
    test::Headless h([] {
        Object& tmpl = createObject("Coin");
        tmpl.setTag("Item");
        tmpl.add<Noter>("coin");
        createObject("Shine", &tmpl);
        tmpl.setActive(false); // a template waits hidden
    });
    EXPECT_EQ(findWithTag("Item"), nullptr); // only active objects are found by tag
    EXPECT_NE(findObject("Coin"), nullptr);

    Object& copy = instantiate(*findObject("Coin"), {3, 0, 4});
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.position(), (Vec3{3, 0, 4}));
    EXPECT_EQ(copy.get<Noter>()->label, "coin");
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(findWithTag("Item"), &copy);
    EXPECT_EQ(calls, (std::vector<std::string>{"coin.awake", "coin.enable"}));

    ObjectId id = copy.id();
    copy.remove(0.5);
    h.frame();
    EXPECT_EQ(resolve(id), &copy); // still there until its time
    h.runUntil(0.5);
    h.frame();
    EXPECT_EQ(resolve(id), nullptr);
    EXPECT_EQ(calls.back(), "coin.disable");
    // The slot is reused with a new generation: the old id stays dead.
    Object& again = createObject("Again");
    EXPECT_EQ(resolve(id), nullptr);
    EXPECT_EQ(resolve(again.id()), &again);
}

TEST_F(ObjectsTest, TypeNamesAndPublishedFields) {
    struct moneyCount : Component {
        int count = 100;
        float water = 2.5f;
        bool alreadyOut = false;
        std::string label = "coins";
        void describe(Describe& d) override {
            d.field("count", count);
            d.field("water", water);
            d.field("alreadyOut", alreadyOut);
            d.field("label", label);
        }
    };
    test::Headless h([] { createObject("GameManager").add<moneyCount>(); });
    Component* c = h.world().findComponent("moneyCount");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->typeName(), "moneyCount");
}

} // namespace
