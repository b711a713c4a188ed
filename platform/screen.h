#pragma once
// The screen and the application: display modes, full screen, the pointer (mouse cursor) and quitting.
#include <vector>

namespace lw {

struct ScreenMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0; // Hz
    friend bool operator==(const ScreenMode&, const ScreenMode&) = default;
};

namespace screen {

std::vector<ScreenMode> supportedModes(); // in the platform's order
ScreenMode currentMode();
bool fullScreen();
void setFullScreen(bool fullScreen);
// Changes the mode; a refresh rate of 0 takes the best the display has for that size. Sizes of 0 or less are
// refused with a log line.
void setMode(int width, int height, bool fullScreen, int refreshRate = 0);

void showPointer(bool visible);
bool pointerVisible();
void confinePointer(bool confined); // keeps the pointer inside the window
bool pointerConfined();

} // namespace screen

namespace application {

void quit(); // the program ends after this frame

} // namespace application
} // namespace lw
