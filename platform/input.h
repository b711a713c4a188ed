#pragma once
// The input rig: named axes and buttons, keys and the scroll wheel, fed by the keyboard, gamepads, touch
// controls and scripts. "Pressed" and "released" hold for exactly one frame.
//
// Axes: "Horizontal", "Vertical" (-1..1, right and up positive), "JoystickZoom".
// Buttons: "Interact", "Run", "Plant", "Water", "Hotbar", "Lantern", "Start".
#include <string_view>

namespace lw {

enum class Key { F, Escape, P, Backspace, Return, Space, Up, Down, Left, Right, Tab, F3, Count };

namespace input {

float axis(std::string_view name);          // unknown names read 0
bool button(std::string_view name);         // held
bool buttonPressed(std::string_view name);  // went down this frame
bool buttonReleased(std::string_view name); // went up this frame
bool key(Key k);
bool keyPressed(Key k);
bool keyReleased(Key k);
float scrollDelta();                        // wheel steps this frame, up positive

} // namespace input
} // namespace lw
