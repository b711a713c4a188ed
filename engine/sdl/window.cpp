#include "engine/sdl/window.h"

#include <SDL.h>

#include <utility>

namespace lw::engine::sdl {

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Owned from here on, so an early return below also destroys whatever was made so far; the
    // destructor copes with a missing window or context.
    std::unique_ptr<Window> w(new Window);
    w->wantVsync_ = options.vsync;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = options.width > 0 ? options.width : 1280, height = options.height > 0 ? options.height : 720;
    // The context attributes must be set before the window exists; ES first, the desktop profile after.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The world is drawn into a target with its own depth; the window's picture needs none, and without one
    // the software renderer takes its faster way for the flat drawing over it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 200);
    if (!w->makeContext(error)) return nullptr;
    return w;
}

bool Window::makeContext(std::string& error) {
    struct Try {
        int profile, major, minor;
        bool es;
    };
    for (Try t : {Try{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, Try{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) continue;
        gl_ = Gl{};
        gl_.es = t.es;
        std::string missing;
        if (SDL_GL_MakeCurrent(window_, context_) == 0 && gl_.load(missing)) break;
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    applyVsync();
    return true;
}

void Window::applyVsync() {
    vsync_ = false;
    if (wantVsync_) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// In real pixels, which on a high-density display can be more than windowSize() reports in screen
// coordinates; use this size for the GL viewport.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

// Fullscreen takes the desktop's resolution, so width and height matter only for a window.
// Fullscreen is left before resizing, and a size of zero or less keeps the present one.
bool Window::setMode(int width, int height, bool fullscreen) {
    if (fullscreen) return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
    if (width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
    return true;
}

// SDL's desktop fullscreen flag includes the plain fullscreen bit, so this test finds both kinds.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool Window::remakeContext(std::string& error) {
    void* lost = std::exchange(context_, nullptr);
    // A phone that finds our context lost on the way back from the background makes a new one current by
    // itself (and then says the device was reset): that one becomes ours rather than a third.
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (lost) SDL_GL_DeleteContext(lost);
    if (current && current != lost) {
        bool es = gl_.es;
        gl_ = Gl{};
        gl_.es = es;
        std::string missing;
        if (gl_.load(missing)) {
            context_ = current;
            applyVsync();
            return true;
        }
        SDL_GL_DeleteContext(current);
    }
    return makeContext(error);
}

// Tests by making the context current, so a true answer also leaves it current on the calling
// thread.
bool Window::contextAlive() const { return context_ && SDL_GL_MakeCurrent(window_, context_) == 0; }

} // namespace lw::engine::sdl
