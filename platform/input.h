#pragma once
// The input rig: named axes and buttons, keys and the scroll wheel, fed by the keyboard, gamepads, touch
// controls and scripts. "Pressed" and "released" hold for exactly one frame.
//
// The game names its buttons and axes as the scripts do ("Interact", "Horizontal"); each name is checked
// against the lists below as the game is built, so a misspelled one does not compile.
#include <array>
#include <cstddef>
#include <string_view>

namespace lw {

enum class Key { F, Escape, P, Backspace, Return, Space, Up, Down, Left, Right, Tab, F3, Count };

namespace input {

inline constexpr std::array<std::string_view, 7> buttonNames{"Interact", "Run",     "Plant", "Water",
                                                             "Hotbar",   "Lantern", "Start"};
inline constexpr std::array<std::string_view, 3> axisNames{"Horizontal", "Vertical", "JoystickZoom"};

// Never defined: reached only while a name is checked at compile time, where it stops the build.
void unknownButtonOrAxisName();

// A name from one of the lists, found when the game is built: its place in the list.
template <const auto& names> class CheckedName {
public:
    consteval CheckedName(const char* name) : index_(find(name)) {}
    constexpr int index() const { return index_; }

private:
    static consteval int find(std::string_view name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return int(i);
        unknownButtonOrAxisName();
        return -1;
    }
    int index_;
};
using ButtonName = CheckedName<buttonNames>;
using AxisName = CheckedName<axisNames>;

float axis(AxisName name);
bool button(ButtonName name);         // held
bool buttonPressed(ButtonName name);  // went down this frame
bool buttonReleased(ButtonName name); // went up this frame
bool key(Key k);
bool keyPressed(Key k);
bool keyReleased(Key k);
float scrollDelta();                  // wheel steps this frame, up positive

} // namespace input
} // namespace lw
