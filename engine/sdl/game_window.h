#pragma once
// The windowed game: one SDL window, its GL context, the renderers, real sound, keyboard, gamepads, touch
// and the application's life (background, focus, a lost context). Frames run on measured real time through
// Engine::frame, so the game runs on game time whatever the frame rate.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace lw::engine {
class Engine;
class ScriptPlayer;
} // namespace lw::engine

namespace lw::engine::sdl {

struct WindowedRun {
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::optional<double> seconds; // quit once the run clock reaches this
    std::string screenshot;        // a PNG of the last frame, written at exit
    bool bench = false;            // prints frame figures at exit (and measures frames with glFinish)
    bool touch = false;            // the touch controls from the start, the mouse working them
    bool sound = true;             // the real sound device (falls back to silence by itself)
    ScriptPlayer* script = nullptr; // played on the run clock before every frame
    // Called before each frame's events are read, with the run clock (tests push SDL events from here).
    std::function<void(double runClock)> beforeFrame;
    double startSeconds = 0; // steady-clock seconds at program start, for the first-frame time
};

// Runs until the window closes, the game quits or the run clock reaches `seconds`. Returns 0, or 1 when no
// window could be opened (with one message on standard error).
int runWindowed(Engine& engine, const WindowedRun& run);

// Where the settings live when the command line names no file: on Android in the app's own folder; elsewhere
// by SettingsStore::defaultPath's rule ($LANTERNWOOD_SETTINGS, then the XDG folders).
std::filesystem::path defaultSettingsFile();

// Seconds on the steady clock (for WindowedRun::startSeconds).
double steadySeconds();

} // namespace lw::engine::sdl
