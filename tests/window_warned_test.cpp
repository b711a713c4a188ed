// The warnings in the window, as a player meets them: the shop's screen is up at the workbench when the ghoul
// comes within reach; the screen's edges pulse red over it, its danger caption shows above it, and one press
// of F closes the screen while there is still time to run. At a phone's, a laptop's and a 4:3 tablet's size.
#include "core/playerController.h"
#include "engine/engine.h"
#include "engine/sdl/game_window.h"
#include "engine/world.h"
#include "menus/pauseGame.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "presentation/screenDanger.h"
#include "scenes/registry.h"
#include "tests/game_rig.h"
#include "tests/harness.h"
#include "tests/window_rig.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lw {
namespace {

using test::useTestDisplay;
using test::pushKey;
using test::tapKey;
using test::Picture;
using test::readPicture;

namespace fs = std::filesystem;

// The red and the brightness of a band of the screenshot, averaged.
struct Band {
    double red = 0, green = 0;
};
Band mean(const Picture& p, int x0, int y0, int x1, int y1) {
    Band b;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            b.red += p.at(x, y)[0];
            b.green += p.at(x, y)[1];
        }
    if (n) b.red /= n, b.green /= n;
    return b;
}
// The screen's four edges, a few pixels deep, together.
Band edgesOf(const Picture& p) {
    int d = 6, w = p.width, h = p.height;
    Band top = mean(p, 0, 0, w, d), bottom = mean(p, 0, h - d, w, h);
    Band left = mean(p, 0, d, d, h - d), right = mean(p, w - d, d, w, h - d);
    return {(top.red + bottom.red + left.red + right.red) / 4, (top.green + bottom.green + left.green + right.green) / 4};
}

template <class T> T& find(engine::Engine& e, const char* type) { return *dynamic_cast<T*>(e.world().findComponent(type)); }

using test::Steps;

// The game scene in the window for a returning player: Return skips the opening, the player stands at the
// workbench and opens the shop with E, and the ghoul is let out 16 m off; the steps go on from its warning.
Picture shopWithTheGhoulComing(int width, int height, const std::string& name, const std::function<void(Steps&)>& more) {
    useTestDisplay();
    fs::path dir = test::tempDir("window-warned");
    engine::Engine engine({.seed = 3, .settingsFile = test::storedSettings({{"FirstTime", 0}, {"canSkipTutorial1", 1}})});
    defineScenes();
    engine.loadNow(1);
    Steps s;
    s.quitAfter = 4;
    s.then(0.4, [](engine::Engine&) { tapKey(SDL_SCANCODE_RETURN); });
    s.when([](engine::Engine& e) { return find<game::pauseGame>(e, "pauseGame").enabled(); },
           [](engine::Engine&) { findObject("Player")->get<CharacterMover>()->warp({12, 0, -5.2f}); });
    // Interact is held to open the bench, as a finger or a key stays down for a moment.
    s.then(0.3, [](engine::Engine&) { pushKey(SDL_SCANCODE_E, true); });
    s.then(0.15, [](engine::Engine&) { pushKey(SDL_SCANCODE_E, false); });
    s.when([](engine::Engine&) { return findObject("ShopPanel")->activeSelf(); }, [](engine::Engine&) {
        Object& ghoul = *findObject("Ghoul");
        Vec3 at = findObject("Player")->position() + Vec3{16, 0, 0};
        ghoul.setActive(true);
        ghoul.setPosition(at);
        ghoul.get<NavAgent>()->warp(at);
    });
    s.when([](engine::Engine& e) { return find<game::screenDanger>(e, "screenDanger").warning; }, [](engine::Engine&) {});
    // The edges pulse: stand at a bright moment of the pulse for the picture.
    s.then(0.25, [](engine::Engine&) {});
    more(s);

    engine::sdl::WindowedRun run;
    run.width = width;
    run.height = height;
    run.seconds = 40;
    run.sound = false;
    run.screenshot = (dir / (name + ".png")).string();
    run.beforeFrame = [&](double) { s.run(engine); };
    run.startSeconds = engine::sdl::steadySeconds();
    EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
    EXPECT_EQ(s.next, s.steps.size()) << "the run ended before all its steps";
    if (std::getenv("LW_WINDOW_KEEP")) std::printf("screenshot: %s\n", run.screenshot.c_str());
    return readPicture(run.screenshot);
}

TEST(WindowWarned, TheGhoulComingWhileTheShopIsUpReddensTheScreensEdgesOverIt) {
    struct Size {
        int width, height;
    };
    for (Size z : {Size{2340, 1080}, Size{1280, 720}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(z.width) + "x" + std::to_string(z.height));
        bool shopUp = false, captionShown = false;
        Picture p = shopWithTheGhoulComing(z.width, z.height, "warned-" + std::to_string(z.width), [&](Steps& s) {
            s.then(0, [&](engine::Engine&) {
                shopUp = findObject("ShopPanel")->activeSelf();
                captionShown = findObject("DangerCaptions")->activeInHierarchy();
            });
        });
        ASSERT_GT(p.width, 0);
        EXPECT_TRUE(shopUp);
        EXPECT_TRUE(captionShown);
        Band edges = edgesOf(p);
        EXPECT_GT(edges.red, edges.green + 60) << "red " << edges.red << ", green " << edges.green;
        // The caption's strip hangs over the shop's top, darker than the panel's frame beside it would be
        // without it: its text is light on a dark band in the middle of the screen's top.
        Band middle = mean(p, p.width / 2 - 40, p.height / 8, p.width / 2 + 40, p.height / 8 + 20);
        EXPECT_LT(middle.green, 200);
    }
}

TEST(WindowWarned, OnePressOfFClosesTheScreenWithTimeToRun) {
    bool closed = false, stillWarning = true, alive = false;
    Picture p = shopWithTheGhoulComing(1280, 720, "warned-closed", [&](Steps& s) {
        s.then(0, [](engine::Engine&) { tapKey(SDL_SCANCODE_F); });
        s.then(0.4, [&](engine::Engine& e) {
            closed = !findObject("ShopPanel")->activeSelf();
            stillWarning = find<game::screenDanger>(e, "screenDanger").warning;
            alive = !find<game::playerController>(e, "playerController").isDead;
        });
    });
    ASSERT_GT(p.width, 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(stillWarning);
    EXPECT_TRUE(alive) << "the warning comes with time to get away";
    Band edges = edgesOf(p);
    EXPECT_LT(edges.red, edges.green + 60) << "red " << edges.red << ", green " << edges.green;
}

} // namespace
} // namespace lw
