// What a new player tries with only the screen, in the real window: quick taps of a key or of a touch
// button, Space and Return at the get-up prompt, the mouse on the crow's speech box, the shop's articles tapped
// to be seen before they are bought, Escape in play, the wardrobe's video offer and P, and the main menu's
// corner buttons. Each goes through SDL's event queue and the window's own event handling.
#include "core/moneyCount.h"
#include "engine/engine.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/touch_controls.h"
#include "engine/world.h"
#include "menus/pauseGame.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/registry.h"
#include "story/wakeUpEvent.h"
#include "tests/game_rig.h"
#include "tests/harness.h"
#include "tests/window_rig.h"
#include "trade/closet.h"
#include "trade/shopManager.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {
namespace {

using test::useTestDisplay;
using test::tapKey;
using test::pushFinger;

namespace fs = std::filesystem;

constexpr int width = 1280, height = 720;

// A screen point (pixels, origin bottom left) as the window's coordinates (origin top left).
void pushMouse(bool down, Vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(at.x);
    e.button.y = int(float(height) - at.y);
    e.button.windowID = 1;
    SDL_PushEvent(&e);
}

// The middle of an element on the screen; an element that is not there is clicked beside the screen.
Vec2 centreOf(const char* object) {
    Object* o = findObject(object);
    return o ? o->get<RectTransform>()->screenRect().center() : Vec2{-10, -10};
}

// The shared steps, and a mouse click on an element: pressed now, let go a moment later.
struct Chain : test::Steps {
    void click(Ready ready, const char* object) {
        when(std::move(ready), [object](engine::Engine&) { pushMouse(true, centreOf(object)); });
        then(0.05, [object](engine::Engine&) { pushMouse(false, centreOf(object)); });
    }
};

// The game's own scene in a window, with stored settings (a player past the first-launch question, with the
// keyboard's scheme unless told otherwise). The game runs five times as fast, so the opening's waits pass
// quickly; the run ends a little after its last step.
void playScene(Chain& chain, int scene, std::initializer_list<std::pair<const char*, int>> stored = {}) {
    useTestDisplay();
    auto file = test::storedSettings(stored);
    engine::Engine engine({.seed = 3, .settingsFile = file});
    settings::setInt("FirstTime", 0);
    if (!settings::hasKey("SelectedOption")) settings::setInt("SelectedOption", 2);
    defineScenes();
    engine.loadNow(scene);
    engine::sdl::WindowedRun run;
    run.width = width;
    run.height = height;
    run.seconds = 40;
    run.sound = false;
    run.beforeFrame = [&](double) {
        if (scenes::activeIndex() == 1 && time::timeScale() == 1) time::setTimeScale(5);
        chain.run(engine);
    };
    run.startSeconds = engine::sdl::steadySeconds();
    EXPECT_EQ(engine::sdl::runWindowed(engine, run), 0);
}

template <class T> T& the(engine::Engine& e) {
    for (auto& o : e.world().objects())
        if (T* t = o->get<T>()) return *t;
    throw std::runtime_error("no such component");
}
game::wakeUpEvent& wake(engine::Engine& e) { return the<game::wakeUpEvent>(e); }
// The opening at a prompt: the get-up prompt (phase 0) or a line's advance prompt (2, 3).
auto atPrompt(int phase) {
    return [phase](engine::Engine& e) { return wake(e).phaseNum == phase && wake(e).canSkip; };
}

// A quick tap, down and up between two frames, of E or of the touch Interact button gets up and advances
// each of the crow's lines; before it was seen as pressed but never as held.
TEST(WindowTaught, AQuickTapOfAKeyOrOfTheTouchButtonAnswersEachPrompt) {
    Chain c;
    std::vector<int> phases;
    auto tapTouchInteract = [](engine::Engine&) {
        // Where the window lays out its touch Interact button for this screen.
        engine::InputRig rig;
        engine::sdl::TouchControls touch(rig);
        Vec2 screen{float(width), float(height)};
        touch.layout(screen, engine::sdl::pixelsPerDp(0, screen));
        touch.setShown(true, true);
        for (auto& s : touch.shownControls())
            if (s.button == "Interact") {
                pushFinger(SDL_FINGERDOWN, 5, s.center, {width, height});
                pushFinger(SDL_FINGERUP, 5, s.center, {width, height});
            }
    };
    c.when(atPrompt(0), [](engine::Engine&) { tapKey(SDL_SCANCODE_E); });
    c.then(0.3, [&](engine::Engine& e) { phases.push_back(wake(e).phaseNum); });
    c.when(atPrompt(2), tapTouchInteract);
    c.then(0.3, [&](engine::Engine& e) { phases.push_back(wake(e).phaseNum); });
    c.when(atPrompt(3), [](engine::Engine&) { tapKey(SDL_SCANCODE_E); });
    c.then(0.3, [&](engine::Engine& e) { phases.push_back(wake(e).phaseNum); });
    playScene(c, 1);
    ASSERT_TRUE(c.finished()) << "the run ended before all its steps";
    EXPECT_EQ(phases, (std::vector<int>{2, 3, 4}));
}

// Space and Return at the get-up prompt get the player up, as E does (Return is "Start" with no menu open).
TEST(WindowTaught, SpaceAndReturnGetUpAtTheGetUpPrompt) {
    for (SDL_Scancode key : {SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        Chain c;
        int phase = -1;
        c.when(atPrompt(0), [key](engine::Engine&) { tapKey(key); });
        c.then(0.3, [&](engine::Engine& e) { phase = wake(e).phaseNum; });
        playScene(c, 1);
        ASSERT_TRUE(c.finished());
        EXPECT_EQ(phase, 2);
    }
}

// A click on the crow's speech box, or on the advance prompt in its corner, goes on to the next line.
TEST(WindowTaught, TheMouseOnTheSpeechBoxAdvancesTheCrowsLines) {
    Chain c;
    std::vector<int> phases;
    c.when(atPrompt(0), [](engine::Engine&) { tapKey(SDL_SCANCODE_E); });
    c.click(atPrompt(2), "SpeechBox");
    c.then(0.3, [&](engine::Engine& e) { phases.push_back(wake(e).phaseNum); });
    c.click(atPrompt(3), "AdvancePrompt");
    c.then(0.3, [&](engine::Engine& e) { phases.push_back(wake(e).phaseNum); });
    playScene(c, 1);
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(phases, (std::vector<int>{3, 4}));
}

// Play on at once: the opening skipped, the pause allowed.
void skipToPlay(Chain& c) {
    c.then(0.2, [](engine::Engine& e) { wake(e).SkipTutorial(); });
    c.when([](engine::Engine& e) { return the<game::pauseGame>(e).enabled(); }, [](engine::Engine&) {});
}
void putPlayerAt(engine::Engine& e, const char* object) {
    e.world().find("Player")->get<CharacterMover>()->warp(e.world().find(object)->position());
}

// With the mouse, the first click on an article selects it and shows what it is; the second click, or the
// detail panel's buy button, buys it.
TEST(WindowTaught, TheShopsFirstClickShowsAnArticleAndTheSecondBuysIt) {
    Chain c;
    skipToPlay(c);
    int afterFirst = -1, afterSecond = -1, afterBuyButton = -1;
    std::string selectedAfterFirst, shownAfterFirst;
    auto shopOf = [](engine::Engine& e) -> game::shopManager& { return the<game::shopManager>(e); };
    c.then(0.1, [](engine::Engine& e) {
        the<game::moneyCount>(e).count = 1000;
        putPlayerAt(e, "Workbench");
    });
    c.then(0.3, [](engine::Engine&) { tapKey(SDL_SCANCODE_E); });
    c.click([&](engine::Engine& e) { return shopOf(e).isOpen; }, "buttonU2");
    c.then(0.3, [&](engine::Engine& e) {
        afterFirst = shopOf(e).numOfUpgrade2;
        selectedAfterFirst = ui::selected() ? ui::selected()->name() : "";
        shownAfterFirst = findObject("ItemName")->get<TextLabel>()->text;
    });
    c.click([](engine::Engine&) { return true; }, "buttonU2");
    c.then(0.3, [&](engine::Engine& e) { afterSecond = shopOf(e).numOfUpgrade2; });
    c.click([](engine::Engine&) { return true; }, "BuyButton");
    c.then(0.3, [&](engine::Engine& e) { afterBuyButton = shopOf(e).numOfUpgrade2; });
    playScene(c, 1, {{"canSkipTutorial1", 1}});
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(afterFirst, 0) << "the first click only shows the article";
    EXPECT_EQ(selectedAfterFirst, "buttonU2");
    EXPECT_EQ(shownAfterFirst, "井绳滑轮");
    EXPECT_EQ(afterSecond, 1);
    EXPECT_EQ(afterBuyButton, 2);
}

// Escape in play opens the pause menu and Escape closes it; in the wardrobe, Escape with the video offer up
// puts the offer away and leaves the wardrobe open; P hides the hotbar with the HUD.
TEST(WindowTaught, EscapePausesInPlayAndClosesOnlyTheWardrobesOfferAndPHidesTheHotbar) {
    Chain c;
    skipToPlay(c);
    bool paused = false, resumed = false, offerUp = false, offerGone = false, wardrobeOpen = false;
    bool hotbarHidden = false;
    auto pause = [](engine::Engine& e) -> game::pauseGame& { return the<game::pauseGame>(e); };
    c.then(0.3, [](engine::Engine&) { tapKey(SDL_SCANCODE_ESCAPE); });
    c.then(0.3, [&](engine::Engine& e) {
        paused = pause(e).isPaused && findObject("PauseMenu")->activeSelf();
        tapKey(SDL_SCANCODE_ESCAPE);
    });
    c.then(0.3, [&](engine::Engine& e) {
        resumed = !pause(e).isPaused;
        the<game::moneyCount>(e).numIrisCoin = 0;
        putPlayerAt(e, "Wardrobe");
    });
    c.then(0.3, [](engine::Engine&) { tapKey(SDL_SCANCODE_E); });
    c.then(0.5, [](engine::Engine&) { tapKey(SDL_SCANCODE_RIGHT); }); // a locked skin
    c.then(0.3, [](engine::Engine&) { tapKey(SDL_SCANCODE_RETURN); });
    c.then(0.5, [&](engine::Engine&) {
        offerUp = findObject("NoMoney")->activeInHierarchy();
        tapKey(SDL_SCANCODE_ESCAPE);
    });
    c.then(0.3, [&](engine::Engine& e) {
        offerGone = !findObject("NoMoney")->activeInHierarchy();
        wardrobeOpen = the<game::closet>(e).doorOpen;
        tapKey(SDL_SCANCODE_ESCAPE);
    });
    c.then(0.5, [](engine::Engine&) { tapKey(SDL_SCANCODE_P); });
    c.then(0.1, [](engine::Engine&) { tapKey(SDL_SCANCODE_P); });
    c.then(0.1, [&](engine::Engine&) { hotbarHidden = !findObject("HotbarCanvas")->get<Canvas>()->enabled(); });
    playScene(c, 1, {{"canSkipTutorial1", 1}});
    ASSERT_TRUE(c.finished());
    EXPECT_TRUE(paused) << "Escape in play pauses";
    EXPECT_TRUE(resumed) << "and closes the pause menu again";
    EXPECT_TRUE(offerUp);
    EXPECT_TRUE(offerGone);
    EXPECT_TRUE(wardrobeOpen) << "Escape put away the offer alone";
    EXPECT_TRUE(hotbarHidden) << "the second P (the first leaves the HUD as it is) hides the hotbar too";
}

// The main menu's corner buttons have nothing behind them: a click on either says so for a moment.
TEST(WindowTaught, TheMainMenusCornerButtonsSayThereIsNothingThereYet) {
    Chain c;
    bool before = true, after = false;
    c.then(0.5, [&](engine::Engine&) { before = findObject("NothingYetNote")->activeInHierarchy(); });
    c.click([](engine::Engine&) { return true; }, "StatButton");
    c.then(0.2, [&](engine::Engine&) { after = findObject("NothingYetNote")->activeInHierarchy(); });
    playScene(c, 0);
    ASSERT_TRUE(c.finished());
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

} // namespace
} // namespace lw
