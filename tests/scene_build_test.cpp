// The scene verbs' definitions: one left at its defaults builds the component with the engine's own defaults,
// so a set-up that names only what differs gets nothing else by accident.
#include "engine/inspect.h"
#include "harness.h"
#include "scenes/build.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(SceneBuildTest, DefinitionsLeftAtTheirDefaultsBuildTheComponentsOwnDefaults) {
    ParticleSystem *built = nullptr, *plain = nullptr;
    NavAgent *walker = nullptr, *plainAgent = nullptr;
    test::Headless h([&] {
        built = &scene::particles(createObject("Built"), {});
        plain = &createObject("Plain").add<ParticleSystem>();
        walker = scene::walker("Walker", {}, "Enemy", {}).get<NavAgent>();
        plainAgent = &createObject("PlainAgent").add<NavAgent>();
    });
    EXPECT_EQ(engine::fieldsOf(*built), engine::fieldsOf(*plain));
    EXPECT_EQ(engine::fieldsOf(*walker), engine::fieldsOf(*plainAgent));
}

} // namespace
} // namespace lw
