// The on-screen touch controls against what the player must reach on the screen: a panel's buttons, the
// crow's speech box and the things that lie in the wood to be picked up, on every screen shape the game
// supports, in the window and in the real game scene.
#include "core/playerController.h"
#include "engine/engine.h"
#include "engine/input_rig.h"
#include "engine/render.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/touch_controls.h"
#include "engine/ui.h"
#include "platform/render.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "scenes/game/map.h"
#include "scenes/registry.h"
#include "tests/game_rig.h"
#include "tests/harness.h"
#include "tests/window_rig.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lw {
namespace {

using test::useTestDisplay;
using test::pushFinger;

namespace fs = std::filesystem;

// The screens from the narrowest tablet to the tallest phone: 4:3, 16:10, 16:9, 18:9, 19.5:9 and 20:9.
const Vec2 shapes[] = {{1024, 768}, {2048, 1536}, {2560, 1600}, {1280, 720}, {1920, 1080},
                       {2160, 1080}, {2340, 1080}, {2400, 1080}};

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// ---- the pickups' places

// Where the player stops: out of the door, where the run starts, and at each place of the map where there is
// something to do. From each, every pickup on the screen lies clear of every control.
std::vector<std::pair<std::string, Vec3>> standingPlaces() {
    namespace map = scene::map;
    std::vector<std::pair<std::string, Vec3>> out = {
        {"the doorstep", map::doorstep}, {"the run start", map::runStart}, {"the well", map::well},
        {"the workbench", map::workbench}, {"the recycler", map::recycler}, {"the jetty", map::fishingSite},
        {"the boat", map::boat}};
    for (std::size_t i = 0; i < map::cropPlots.size(); ++i) out.push_back({"plot " + std::to_string(i + 1), map::cropPlots[i]});
    return out;
}

TEST(TouchControlsAndPickups, NoPickupLiesUnderAControlFromWhereThePlayerStandsOnAnyScreen) {
    test::GameRig g;
    std::vector<std::pair<std::string, Object*>> pickups;
    for (int i = 1; i <= int(scene::map::itemSpots.size()); ++i) pickups.push_back({"ItemSpot" + std::to_string(i), &g.object("ItemSpot" + std::to_string(i))});
    pickups.push_back({"PathStick", &g.object("PathStick")});
    pickups.push_back({"CrowStick", &g.object("CrowStick")});
    for (auto& [where, at] : standingPlaces()) {
        g.putPlayer(at);
        g.run(1.5); // the camera settles on the player
        const Camera& camera = *engine::render().mainCamera();
        for (Vec2 screen : shapes) {
            SCOPED_TRACE(testing::Message() << where << " at " << screen.x << "x" << screen.y);
            engine::InputRig rig;
            engine::sdl::TouchControls touch(rig);
            touch.layout(screen, engine::sdl::pixelsPerDp(0, screen));
            touch.setShown(true, true);
            float margin = std::min(screen.x, screen.y) / 720 * 24; // the pickup's own half size on the screen
            for (auto& [name, pickup] : pickups) {
                engine::ScreenPoint p = engine::worldToScreen(camera, pickup->position(), screen);
                if (p.depth <= 0 || p.position.x < 0 || p.position.y < 0 || p.position.x > screen.x || p.position.y > screen.y)
                    continue;
                for (auto& c : touch.shownControls())
                    EXPECT_GE(length(p.position - c.center), c.radius + margin)
                        << name << " under " << (c.button.empty() ? "the joystick" : std::string(c.button)) << " at "
                        << p.position.x << ", " << p.position.y;
            }
        }
    }
}

// ---- a panel's buttons and the crow's box

bool discOverRect(Vec2 c, float r, const Rect& rect) {
    Vec2 nearest{std::clamp(c.x, rect.x, rect.x + rect.width), std::clamp(c.y, rect.y, rect.y + rect.height)};
    return length(c - nearest) < r;
}

// The game's own screens laid out on each shape: no shown control covers a button on show or the crow's box;
// with the crow's box up the joystick, Interact (its lines wait for it) and Run are still there, pushed aside.
TEST(TouchControlsAndPanels, ControlsStandAsideFromThePanelsButtonsAndTheCrowsBox) {
    struct Screen {
        const char* name;
        std::vector<const char*> shown;
        std::vector<std::string> kept; // controls that must stay in reach
    };
    const Screen screens[] = {{"the game over panel", {"GameOverPanel"}, {}},
                              {"the crow's box", {"SpeechBox", "CrowPortrait"}, {"", "Interact", "Run"}}};
    for (const Screen& k : screens)
        for (Vec2 screen : shapes) {
            SCOPED_TRACE(testing::Message() << k.name << " at " << screen.x << "x" << screen.y);
            test::GameRig g;
            engine::ui::setScreenSize(screen);
            for (const char* name : k.shown) g.object(name).setActive(true);
            g.frame();
            std::vector<Rect> keep = engine::ui::keepClearOfControls(engine::ui::drawList());
            ASSERT_FALSE(keep.empty());
            engine::InputRig rig;
            engine::sdl::TouchControls touch(rig);
            touch.layout(screen, engine::sdl::pixelsPerDp(0, screen));
            touch.setShown(true, true);
            touch.setKeepClear(keep);
            std::vector<std::string> shown;
            for (auto& c : touch.shownControls()) {
                shown.push_back(std::string(c.button));
                for (const Rect& r : keep) EXPECT_FALSE(discOverRect(c.center, c.radius, r)) << "control " << c.button;
                EXPECT_TRUE(c.center.x - c.radius >= 0 && c.center.y - c.radius >= 0 && c.center.x + c.radius <= screen.x &&
                            c.center.y + c.radius <= screen.y);
            }
            for (const std::string& want : k.kept)
                EXPECT_NE(std::find(shown.begin(), shown.end(), want), shown.end()) << "control " << want;
        }
}

// ---- in the window

using test::Steps;

// The game scene in a window of this size with the touch controls on, playing the steps.
void playInTheWindow(Steps& steps, Vec2 size) {
    useTestDisplay();
    engine::Engine engine({.seed = 3, .settingsFile = test::storedSettings({{"FirstTime", 0}})});
    defineScenes();
    engine.loadNow(1);
    engine::sdl::WindowedRun run;
    run.width = int(size.x);
    run.height = int(size.y);
    run.seconds = 30;
    run.sound = false;
    run.touch = true;
    run.beforeFrame = [&](double) { steps.run(engine::Engine::current()); };
    run.startSeconds = engine::sdl::steadySeconds();
    EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
}

Vec2 centreOf(const char* name) { return findObject(name)->get<RectTransform>()->screenRect().center(); }

// On a 4:3 tablet the game over panel's buttons sit where the controls on the right are: a tap on 主菜单 goes
// to the main menu, not to the Hotbar button over it.
TEST(WindowFindway, ATapOnTheGameOverPanelsMenuButtonReachesIt) {
    constexpr Vec2 screen{1024, 768};
    Steps steps;
    bool hotbarPressed = false;
    steps.when([](engine::Engine& e) { return scenes::activeIndex() == 1 && e.world().gameTime() > 1; },
              [](engine::Engine& e) {
                  dynamic_cast<game::playerController*>(e.world().findComponent("playerController"))->isDead = true;
                  findObject("GameOverPanel")->setActive(true);
              });
    steps.when([](engine::Engine&) { return findObject("GameOverMenuButton")->get<Button>()->interactable; },
              [&](engine::Engine&) { pushFinger(SDL_FINGERDOWN, 5, centreOf("GameOverMenuButton"), screen); });
    steps.when([](engine::Engine&) { return true; }, [&](engine::Engine& e) {
        hotbarPressed = e.input().button(engine::InputRig::buttonIndex("Hotbar"));
        pushFinger(SDL_FINGERUP, 5, centreOf("GameOverMenuButton"), screen);
    });
    steps.when([](engine::Engine&) { return scenes::activeIndex() == 0; }, [](engine::Engine&) {});
    playInTheWindow(steps, screen);
    EXPECT_FALSE(hotbarPressed) << "the finger went to the Hotbar control";
    EXPECT_EQ(steps.next, steps.steps.size()) << "the tap did not bring up the main menu";
}

} // namespace
} // namespace lw
