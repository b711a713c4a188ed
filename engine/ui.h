#pragma once
// The engine side of the UI (platform/ui.h): the screen size, navigation and pointer events from the window
// (or a test), and the draw list the renderer walks.
//
// Events given here are queued and handled at frame step 6 of the next frame, in the order given, before the
// input rig's keys and axes of that frame; so their handlers run inside a frame like every other game code.
#include "platform/ui.h"

#include <vector>

namespace lw::engine::ui {

// The screen in pixels: what the window last gave for the active scene (it sets it every frame), else the
// display's current mode (headless: 1280 x 720).
void setScreenSize(Vec2 pixels);
Vec2 screenSize();

void navigate(NavDir d);
void submit();
void cancel();
// The pointer (a mouse, or a finger while it touches), in screen pixels, origin bottom left, y up.
void pointerMove(Vec2 screen);
void pointerDown();
void pointerUp();
void pointerLeave(); // the mouse left the window, or the finger lifted after pointerUp

// The object under the pointer that takes pointer events, or nullptr.
Object* hovered();
// Whether a menu takes the menu keys now (an element on show is selected, or a dropdown is open): a key that
// is both a menu's and a game button's goes to one of them, decided as it goes down.
bool menuOpen();

// Navigation timing for a held axis, in real seconds.
constexpr float firstRepeatDelay = 0.5f;
constexpr float repeatInterval = 0.1f;
constexpr float axisThreshold = 0.5f;

// One thing to draw, back to front.
struct DrawItem {
    enum class Kind { Image, RawImage, Text, DropdownOption };
    Kind kind;
    const Graphic* graphic = nullptr;   // Image, RawImage or TextLabel
    const Dropdown* dropdown = nullptr; // DropdownOption: the open dropdown
    int option = -1;                    // DropdownOption: which option; highlighted marks the one under focus
    bool highlighted = false;
    Rect rect;                          // on the screen
    Vec2 scale{1, 1};                   // screen pixels per element unit (a label's font size times this)
    Color color{};                      // the graphic's colour times its selectable's tint
    int canvasOrder = 0;
};
std::vector<DrawItem> drawList();

// What the on-screen touch controls must not cover, of a draw list: the selectables on show (buttons,
// toggles, sliders, dropdowns and an open dropdown's options) and the boxes marked clearOfControls.
std::vector<Rect> keepClearOfControls(const std::vector<DrawItem>& items);

// The part of an image's rectangle shown by a horizontal or vertical fill (the whole rectangle otherwise).
Rect filledRect(const Image& image, Rect rect);

} // namespace lw::engine::ui
