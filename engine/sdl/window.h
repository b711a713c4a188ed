#pragma once
// The game window: an SDL2 window with an OpenGL ES 3.0 context (desktop GL 3.3 core where ES is missing).
#include "engine/sdl/gl.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace lw::engine::sdl {

class Window {
public:
    struct Options {
        std::string title = "Lanternwood";
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool vsync = true;
    };
    // Opens the window and its context; nullptr and a reason when the machine cannot.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    const Gl& gl() const { return gl_; }
    int drawableWidth() const;
    int drawableHeight() const;
    void windowSize(int& w, int& h) const; // in window (pointer) coordinates
    bool vsync() const { return vsync_; }
    void swap();

    // Windowed at a size, or full screen on the desktop's mode; false when SDL refuses.
    bool setMode(int width, int height, bool fullscreen);
    bool fullscreen() const;

    // Drops the context and makes a new one, or takes the one the system made current in its place (after the
    // system lost it); every GL object must be made again.
    bool remakeContext(std::string& error);
    // True when the context can still be made current.
    bool contextAlive() const;

private:
    Window() = default;
    bool makeContext(std::string& error);
    void applyVsync();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Gl gl_;
    bool vsync_ = false;
    bool wantVsync_ = true;
};

} // namespace lw::engine::sdl
