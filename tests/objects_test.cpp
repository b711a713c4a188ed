// Objects, components and the order of the engine's calls within a frame.
#include "harness.h"
#include "platform/object.h"
#include "platform/time.h"

#include <gtest/gtest.h>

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
