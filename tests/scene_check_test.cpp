// The check after a scene's set-up: the real scenes set every reference they must; a reference left empty
// is reported once by name and its component is switched off instead of failing at its first update.
#include "core/enemyController.h"
#include "core/playerController.h"
#include "engine/inspect.h"
#include "game_rig.h"
#include "harness.h"
#include "menus/pauseGame.h"
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <map>

namespace lw {
namespace {

// Checks what scene set-up writes to the log, in the real scenes through GameRig and in tiny
// scenes that a lambda builds for Headless with one thing left wrong on purpose. This helper
// counts the log lines that contain a text, so a test can demand exactly one report and not just
// some report.
int linesWith(engine::Engine& e, std::string_view text) {
    int n = 0;
    for (auto& l : e.log().lines()) n += l.find(text) != std::string::npos;
    return n;
}

TEST(SceneCheckTest, EverySceneSetsItsReferences) {
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE(scene);
        test::GameRig g(scene);
        g.frames(2);
        EXPECT_EQ(g.count("Scene error"), 0);
    }
}

TEST(SceneCheckTest, TheDumpShowsAReferenceByItsObjectAndAScriptCannotSetIt) {
    test::GameRig g;
    auto& pc = g.the<game::playerController>();
    nlohmann::json fields = engine::fieldsOf(pc);
    EXPECT_EQ(fields["pauseGame"], "GameManager");
    EXPECT_EQ(fields["staminaBar"], "StaminaBar");
    // The elements of a list are dumped as fields with an index from 0, so index 1 names the
    // second waypoint.
    EXPECT_EQ(engine::fieldsOf(*g.object("Ghoul").get<game::enemyController>())["waypoints.1"], "Waypoint2");
    // The set is refused even though the value is the very name the field shows in the dump.
    EXPECT_EQ(engine::setField(g.engine(), "playerController.pauseGame", "GameManager"),
              "pauseGame is a reference: only the scene sets it");
    EXPECT_EQ(pc.pauseGame, &g.the<game::pauseGame>());
}

TEST(SceneCheckTest, AnEmptyReferenceIsReportedOnceAndItsComponentStaysOff) {
    // Filled by the set-up lambda through its reference capture, and used only while h is in
    // scope.
    game::playerController* pc = nullptr;
    test::Headless h([&] {
        Object& player = createObject("Player");
        player.add<CharacterMover>();
        pc = &player.add<game::playerController>();
        pc->canMove = true;
    });
    // Thirty frames give a report made anew at each update time to show up as a count above 1.
    h.frames(30);
    engine::Engine& e = h.engine();
    for (std::string_view name : {"playerSprite", "animate", "staminaBar", "moneyCount", "pauseGame"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(linesWith(e, "Scene error: playerController on Player: " + std::string(name) + " is empty"), 1);
    }
    EXPECT_FALSE(pc->enabled());
    EXPECT_TRUE(engine::fieldsOf(*pc)["pauseGame"].is_null());
}

TEST(SceneCheckTest, AnOperationBoundByAnUnknownNameIsReported) {
    test::Headless h([] {
        auto& pause = createObject("GameManager").add<game::pauseGame>();
        // The operation is bound by a string, so the compiler cannot catch a wrong name; the log
        // line is what shows it.
        createObject("ResumeButton").add<Button>().bindClick(pause, "gameResumed");
    });
    EXPECT_EQ(linesWith(h.engine(), "Scene error: Button on ResumeButton: pauseGame on GameManager has no operation "
                                    "\"gameResumed\""),
              1);
}

// The names of the operations a component publishes.
class Operations final : public Describe {
public:
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void ref(std::string_view, const Object*, Ref) override {}
    void ref(std::string_view, const Component*, Ref) override {}
    void operation(std::string_view name, const std::function<void()>&) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// A published operation is safe to call whenever the scene check has passed, whatever the scene left empty
// among its optional references and whether or not its object was ever shown. Each operation of every
// component type a scene holds is called on every component of that type, one a frame, in a scene freshly
// loaded for that operation, and the scene then runs on for two seconds (routines it started included).
class EveryOperation : public testing::TestWithParam<int> {};

TEST_P(EveryOperation, IsSafeToCallInAFreshScene) {
    const int scene = GetParam();
    test::GameRig g(scene, 1, {}, test::Opening::Play);
    // Components by their place in the scene, which is the same at every load.
    struct Place {
        std::size_t object, component;
    };
    std::map<std::string, std::vector<Place>> calls; // "type.operation": where that type is
    auto& objects = g.world().objects();
    for (std::size_t o = 0; o < objects.size(); ++o)
        for (std::size_t c = 0; c < objects[o]->components().size(); ++c) {
            Component& component = *objects[o]->components()[c];
            Operations ops;
            component.describe(ops);
            for (auto& name : ops.names) calls[component.typeName() + "." + name].push_back({o, c});
        }
    ASSERT_FALSE(calls.empty());
    for (auto& [operation, places] : calls) {
        g.engine().loadNow(scene);
        g.frame();
        for (Place at : places) {
            if (g.engine().activeIndex() != scene) { // the last call went to another scene
                g.engine().loadNow(scene);
                g.frame();
            }
            ASSERT_LT(at.object, g.world().objects().size());
            Component& c = *g.world().objects()[at.object]->components()[at.component];
            SCOPED_TRACE(operation + " on " + c.object().name());
            auto call = c.findOperation(operation.substr(operation.find('.') + 1));
            ASSERT_TRUE(call);
            call();
            g.frame();
        }
        g.frames(120);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryOperation, testing::Values(0, 1, 2));

} // namespace
} // namespace lw
