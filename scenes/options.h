#pragma once
// The options panel of the main menu and of the pause menu, made by one builder: the volume slider, the
// full-screen toggle, the resolution, control-scheme and language dropdowns, the captions toggle and the back button,
// on an opaque frame under the menu's title. While it is open nothing beneath it is seen through it or takes
// the pointer, and keyboard and gamepad navigation stay inside it.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {
class mainMenu;
class dangerCaptions;
class volumeManager;
class fullscreenManager;
class dropdownControls;
class captionsToggle;
class languageDropdown;
} // namespace lw::game

namespace lw::scene {

struct Options {
    Animator* animator = nullptr; // flag "openMenu", states "OptionsWaiting" and "OptionsOpen"
    Object* content = nullptr;    // shown while open
    Button* back = nullptr;       // the first selected
    Slider* volume = nullptr;
    Toggle* fullScreen = nullptr;
    Dropdown* resolution = nullptr;
    Dropdown* scheme = nullptr;
    Toggle* captions = nullptr;
    Dropdown* language = nullptr;
    game::volumeManager* volumeManager = nullptr;
    game::fullscreenManager* fullscreenManager = nullptr;
    game::dropdownControls* dropdownControls = nullptr;
    game::captionsToggle* captionsToggle = nullptr;
    game::languageDropdown* languageDropdown = nullptr;
};

// Builds the panel under `parent` (a canvas, or a panel covering it) with its back button bound to the menu's
// "OptionsBack". The settings' components go on `holder`, an object active from the scene's start, so the
// stored settings are applied when the scene starts, not when the panel first opens. `captions` is the game's
// danger captions (none in the main menu).
Options options(Object& parent, game::mainMenu& menu, Object& holder, game::dangerCaptions* captions);

} // namespace lw::scene
