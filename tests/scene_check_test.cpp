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

} // namespace
} // namespace lw
