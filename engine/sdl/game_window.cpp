#include "engine/sdl/game_window.h"

#include "engine/asset_folder.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/openal/sound_device.h"
#include "engine/parse_number.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/script.h"
#include "engine/sdl/advert_screen.h"
#include "engine/sdl/assets.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/frame_stats.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/textures.h"
#include "engine/sdl/touch_controls.h"
#include "engine/sdl/ui_renderer.h"
#include "engine/sdl/window.h"
#include "engine/sdl/world_renderer.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "engine/world.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <dlfcn.h>
#include <link.h>

// Leak checking of sanitizer builds: the GL driver, SDL and the sound library keep allocations of their own
// until the process ends; they are not ours to free.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:libGLES\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\n"
           "leak:libSDL2\nleak:libdbus\nleak:libX11\nleak:libxcb\nleak:libopenal\nleak:libglapi\nleak:libexpat\n"
           "leak:libdrm\nleak:libwayland\nleak:libasound\n";
}
#endif

namespace lw::engine::sdl {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

// In sanitizer builds every library loaded now stays loaded to the end, so that the leak checker can still
// name the driver's own allocations when it looks (and leave them out); otherwise they come from modules
// already unloaded, which nothing can name.
void keepLibrariesForLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

void say(const std::string& line) { std::fprintf(stderr, "lanternwood: %s\n", line.c_str()); }

// Everything made in the GL context; thrown away and made again when the context is lost.
struct Gpu {
    Gpu(const Gl& gl, const AssetIndex& index, Fonts& fonts)
        : textures(gl, index), world(gl, textures), painter(gl), ui(gl, textures, fonts) {}
    Textures textures;
    WorldRenderer world;
    Painter painter;
    UiRenderer ui;
    Target worldTarget;
    bool ok() const { return world.ok() && painter.ok(); }
    std::string error() const { return !world.ok() ? world.error() : painter.error(); }
};

// The world is drawn at a whole fraction of the screen's resolution (about 360 lines by default) and scaled
// up without smoothing: the game's pixel look, and a frame that software rendering can afford.
// LANTERNWOOD_WORLD_SCALE fixes the scale (1 to 16); 0 leaves it to the screen's height.
int worldScaleFor(int height, int fixed) {
    return fixed ? fixed : std::max(1, int(std::lround(double(height) / 360.0)));
}

// The fixed world scale from the environment, read once; a value that is not a whole number from 1 to 16 is
// said once and left out.
int fixedWorldScale() {
    const char* env = std::getenv("LANTERNWOOD_WORLD_SCALE");
    if (!env || !*env) return 0;
    if (auto s = parseNumber<int>(env); s && *s >= 1 && *s <= 16) return *s;
    say(std::string("LANTERNWOOD_WORLD_SCALE must be a whole number from 1 to 16, not '") + env +
        "': the world is scaled to the screen");
    return 0;
}

// The world's pixels wholly under a rectangle of the screen, when the world is w x h pixels stretched over it.
std::optional<std::array<int, 4>> worldPixelsUnder(const Rect& r, Vec2 screen, int w, int h) {
    float fx = float(w) / screen.x, fy = float(h) / screen.y;
    int x0 = int(std::ceil(r.x * fx)), y0 = int(std::ceil(r.y * fy));
    int x1 = int(std::floor((r.x + r.width) * fx)), y1 = int(std::floor((r.y + r.height) * fy));
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return std::array<int, 4>{x0, y0, x1 - x0, y1 - y0};
}

bool envFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

// The game scene's pause menu opens where pausing is allowed now (Engine::pauseAllowed). The pause also
// pauses the listener, so the game's sound comes back only when the player resumes.
void pauseWhereAllowed(Engine& engine, const char* logLine) {
    if (!engine.pauseAllowed()) return;
    engine.log().write(logLine);
    engine.world().findComponent("pauseGame")->callOperation("gamePause");
    engine.input().note(Source::Script, "call pauseGame.gamePause"); // the run's journal plays it again
}

class Loop {
public:
    Loop(Engine& engine, const WindowedRun& run) : engine_(engine), run_(run), touch_(engine.input()), advert_(engine) {}

    int go() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "1");
        // The phone's back key is the game's (it works as Escape), not the system's way out of the app.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Gamepads work even when the system never gave the window focus (an off-screen or bare X display);
        // a window that loses focus holds the game anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            say(std::string("cannot start SDL: ") + SDL_GetError());
            return 1;
        }
        std::string error;
        window_ = Window::open({.width = run_.width, .height = run_.height, .fullscreen = run_.fullscreen,
                                .vsync = !run_.bench},
                               error);
        if (!window_) {
            say(error);
            SDL_Quit();
            return 1;
        }
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        engine_.log().write("Window: " + window_->gl().version + " on " + window_->gl().renderer + " (" + driver + ")");
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (driver == "offscreen" && !(asked && *asked) && !run_.seconds)
            say("no display found: the game runs off-screen (set DISPLAY, or use --headless or --seconds)");
        auto folder = findAssetFolder();
        if (!index_.load(folder, error)) say(error + "; images are drawn as plain shapes");
        fonts_.open();
        if (!makeGpu(false)) {
            window_.reset();
            SDL_Quit();
            return 1;
        }
        input_ = std::make_unique<SdlInput>(engine_.input());
        touchMode_ = run_.touch;
        hookDisplay();
        if (run_.sound) {
            Audio::current().setAssetFolder(folder);
            Audio::current().setDeviceOpener(openal::openDevice);
        }
        debugShapes_ = envFlag("LANTERNWOOD_DEBUG_SHAPES");
        worldScale_ = fixedWorldScale();
        int status = loop();
        if (!run_.screenshot.empty()) screenshot();
        if (run_.bench) std::fputs(stats_.report("lanternwood --bench (" + std::to_string(window_->drawableWidth()) + "x" +
                                                 std::to_string(window_->drawableHeight()) + ", " + window_->gl().renderer + ")").c_str(),
                                   stdout);
        unhookDisplay();
        keepLibrariesForLeakCheck();
        if (run_.sound && Audio::find()) Audio::current().useDevice(false);
        gpu_.reset();
        input_.reset();
        window_.reset();
        SDL_Quit();
        return status;
    }

private:
    // Warmed up now, or (the window's first) after the first frame: that frame makes only what it draws.
    bool makeGpu(bool warmNow) {
        gpu_ = std::make_unique<Gpu>(window_->gl(), index_, fonts_);
        if (!gpu_->ok()) {
            say("cannot draw: " + gpu_->error());
            gpu_.reset();
            return false;
        }
        gpu_->world.debugShapes = envFlag("LANTERNWOOD_DEBUG_SHAPES");
        if (warmNow) warmUp();
        return true;
    }

    // Every kind of drawing once, with a texture of each kind, before play: the software renderer prepares each
    // combination of state on first use, which would otherwise stall the frames where they first appear by up
    // to 60 ms with no shader cache. Textures differ to it by their wrapping and by whether each side is a
    // power of two; the glyphs and the world's picture are kinds of their own. (Each prepared combination
    // holds memory, so one sheet of each kind, not every sheet.)
    void warmUp() {
        gpu_->textures.preload();
        std::vector<GLuint> sheets;
        std::set<std::tuple<bool, bool, bool>> kinds;
        auto pow2 = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
        for (const SheetInfo& sheet : index_.sheets()) {
            const SpriteRef* ref = gpu_->textures.sprite(sheet.name);
            if (ref && kinds.insert({sheet.wrap, pow2(ref->texture.width), pow2(ref->texture.height)}).second)
                sheets.push_back(ref->texture.id);
        }
        Target small(window_->gl(), 8, 8, true, false);
        gpu_->world.warmUp(sheets, small.framebuffer());
        small.bind();
        gpu_->painter.fogOver(8, 8, Fog::overlay({0.1f, 0.1f, 0.2f, 0.5f}));
        window_->gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
        sheets.push_back(gpu_->ui.glyphTexture());
        if (gpu_->worldTarget.ok()) sheets.push_back(gpu_->worldTarget.color().id);
        gpu_->painter.warmUp(sheets, gpu_->textures.white().id);
        window_->gl().Finish();
    }

    // The context is gone (or may be): drop every GL object, make a new context and everything again.
    void rebuildContext() {
        engine_.log().write("The GL context was lost: making it again");
        gpu_.reset();
        std::string error;
        if (!window_->remakeContext(error) || !makeGpu(true)) {
            say("cannot make the GL context again: " + error);
            engine_.requestQuit();
        }
    }

    void hookDisplay() {
        Display& d = display();
        std::vector<ScreenMode> modes;
        int display = SDL_GetWindowDisplayIndex(window_->handle());
        for (int i = 0, n = SDL_GetNumDisplayModes(std::max(display, 0)); i < n; ++i) {
            SDL_DisplayMode m{};
            if (SDL_GetDisplayMode(std::max(display, 0), i, &m) != 0) continue;
            ScreenMode sm{m.w, m.h, m.refresh_rate};
            if (std::find(modes.begin(), modes.end(), sm) == modes.end()) modes.push_back(sm);
        }
        d.setModes(modes);
        syncDisplay();
        d.onModeChange = [this](ScreenMode mode, bool fullScreen) {
            if (fullScreen) {
                SDL_DisplayMode want{0, mode.width, mode.height, mode.refreshRate, nullptr}, got{};
                int display = std::max(SDL_GetWindowDisplayIndex(window_->handle()), 0);
                if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(window_->handle(), &got);
                if (SDL_SetWindowFullscreen(window_->handle(), SDL_WINDOW_FULLSCREEN) != 0)
                    SDL_SetWindowFullscreen(window_->handle(), SDL_WINDOW_FULLSCREEN_DESKTOP);
            } else {
                window_->setMode(mode.width, mode.height, false);
            }
        };
        d.onPointerChange = [this](bool visible, bool confined) {
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
            SDL_SetWindowGrab(window_->handle(), confined ? SDL_TRUE : SDL_FALSE);
        };
        SDL_ShowCursor(d.pointerVisible() ? SDL_ENABLE : SDL_DISABLE);
    }

    // The display's current mode follows the window (its size at the start, or after the player resized it).
    void syncDisplay() {
        Display& d = display();
        auto hook = std::move(d.onModeChange);
        d.onModeChange = nullptr;
        int w = 0, h = 0;
        window_->windowSize(w, h);
        if (w > 0 && h > 0) d.setMode({w, h, 0}, window_->fullscreen());
        d.onModeChange = std::move(hook);
    }

    void unhookDisplay() {
        Display& d = display();
        d.onModeChange = nullptr;
        d.onPointerChange = nullptr;
    }

    // Window pixels to drawable pixels with the origin at the bottom left.
    Vec2 toScreen(float wx, float wy) const {
        int ww = 1, wh = 1;
        window_->windowSize(ww, wh);
        float sx = float(window_->drawableWidth()) / float(std::max(ww, 1));
        float sy = float(window_->drawableHeight()) / float(std::max(wh, 1));
        return {wx * sx, float(window_->drawableHeight()) - wy * sy};
    }
    Vec2 fingerToScreen(float nx, float ny) const {
        return {nx * float(window_->drawableWidth()), (1 - ny) * float(window_->drawableHeight())};
    }

    void suspend(const char* why) {
        if (suspended_) return;
        suspended_ = true;
        engine_.log().write(std::string("Game held: ") + why);
        engine_.flushJournal(); // the system may end a game in the background at any moment
        input_->releaseAll();
        touch_.releaseAll();
        ui::pointerLeave();
        if (run_.sound && Audio::find()) Audio::current().useDevice(false);
    }

    void resume() {
        if (!suspended_ || inBackground_) return;
        suspended_ = false;
        // A phone that made a new context in place of a lost one says so next (the device was reset): the
        // rebuild waits for that.
        if (!window_->contextAlive() && !SDL_HasEvent(SDL_RENDER_DEVICE_RESET)) rebuildContext();
        if (run_.sound) Audio::current().useDevice(true);
        resetClock_ = true;
        redraw_ = true;
        pauseWhereAllowed(engine_, "Back from the background: pausing the game");
    }

    // A phone may end a program in the background without a word: the game pauses and what outlives a run is
    // saved at once. Nothing runs until the app is in the foreground again, whatever the window says before.
    void toBackground() {
        pauseWhereAllowed(engine_, "Going to the background: pausing the game");
        suspend("in the background");
        inBackground_ = true;
        engine_.settings().saveIfChanged();
    }

    void toForeground() {
        inBackground_ = false;
        resume();
    }

    // The system is short of memory: the settings are saved, and the sound clips no voice holds are let go
    // (read again when next played).
    void lowMemory() {
        engine_.log().write("Low on memory: saving the settings and letting go of the sound clips");
        engine_.settings().saveIfChanged();
        if (Audio* audio = Audio::find()) audio->setAssetFolder(audio->assetFolder());
    }

    void pointer(Vec2 p, int phase) { // 0 move, 1 down, 2 up
        ui::pointerMove(p);
        if (phase == 1) ui::pointerDown();
        if (phase == 2) ui::pointerUp();
    }

    void handle(const SDL_Event& e) {
        Vec2 at{};
        if (e.type == SDL_MOUSEBUTTONDOWN) at = toScreen(float(e.button.x), float(e.button.y));
        if (e.type == SDL_FINGERDOWN) at = fingerToScreen(e.tfinger.x, e.tfinger.y);
        if (advert_.handle(e, at)) return;
        // F11 switches full screen on and off, as the options' toggle does (which follows it).
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
            Display& d = display();
            d.setMode(d.current(), !d.fullScreen());
            return;
        }
        if (input_->handle(e)) {
            if (e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN) touchMode_ = run_.touch;
            return;
        }
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_TERMINATING: // the process may end as soon as this returns
            engine_.settings().saveIfChanged();
            quit_ = true;
            break;
        case SDL_APP_LOWMEMORY: lowMemory(); break;
        case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
        case SDL_RENDER_DEVICE_RESET: rebuildContext(); break;
        case SDL_WINDOWEVENT:
            redraw_ = true; // shown, uncovered, resized: the picture on screen may be gone
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: suspend("the window lost focus"); break;
            case SDL_WINDOWEVENT_MINIMIZED: suspend("the window was minimized"); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: resume(); break;
            case SDL_WINDOWEVENT_LEAVE: ui::pointerLeave(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: syncDisplay(); break;
            case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            Vec2 p = toScreen(float(e.motion.x), float(e.motion.y));
            if (run_.touch && touch_.fingerMove(-1, p)) break;
            pointer(p, 0);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            Vec2 p = toScreen(float(e.button.x), float(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (run_.touch && (down ? touch_.fingerDown(-1, p) : touch_.fingerUp(-1))) break;
            pointer(p, down ? 1 : 2);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!touchMode_) {
                touchMode_ = true;
                refreshTouch({float(window_->drawableWidth()), float(window_->drawableHeight())});
            }
            Vec2 p = fingerToScreen(e.tfinger.x, e.tfinger.y);
            std::int64_t id = std::int64_t(e.tfinger.fingerId) & 0x7fffffffffffffff;
            if (e.type == SDL_FINGERDOWN) {
                if (touch_.fingerDown(id, p)) break;
                if (uiFinger_ < 0) {
                    uiFinger_ = id;
                    pointer(p, 1);
                }
            } else if (e.type == SDL_FINGERMOTION) {
                if (touch_.fingerMove(id, p)) break;
                if (id == uiFinger_) pointer(p, 0);
            } else {
                if (touch_.fingerUp(id)) break;
                if (id == uiFinger_) {
                    pointer(p, 2);
                    ui::pointerLeave();
                    uiFinger_ = -1;
                }
            }
            break;
        }
        default: break;
        }
    }

    // Draws the frame, but for one that would come out as the picture already on screen (unless forced):
    // false when nothing was drawn, and then the last picture stays up.
    bool draw(bool force) {
        if (!gpu_) return false;
        const Gl& gl = window_->gl();
        int w = std::max(window_->drawableWidth(), 1), h = std::max(window_->drawableHeight(), 1);
        int scale = worldScaleFor(h, worldScale_);
        int tw = (w + scale - 1) / scale, th = (h + scale - 1) / scale;
        if (!gpu_->worldTarget.ok() || gpu_->worldTarget.width() != tw || gpu_->worldTarget.height() != th)
            gpu_->worldTarget = Target(gl, tw, th, true, false);
        World& world = engine_.world();
        Vec2 screen{float(w), float(h)};
        gpu_->ui.makeGlyphsAhead(world, 0.002);
        Fog worldFog = gpu_->ui.prepare(screen);
        touch_.setCovered(gpu_->ui.occluder());
        touch_.setKeepClear(ui::keepClearOfControls(gpu_->ui.items()));
        View view = viewOf(world.facility<Render>(), float(w) / float(h));
        Painter& painter = gpu_->painter;
        painter.begin(w, h, gpu_->textures.white().id);
        if (!gpu_->worldTarget.ok()) {
            say("cannot make the world's drawing target");
            engine_.requestQuit();
            return false;
        }
        // Under a screen-wide opaque fade the world is not drawn at all, and under an opaque panel (the shop's,
        // the wardrobe's) only what shows round it.
        bool showWorld = !worldFog.hidesAll();
        const std::optional<Rect>& panel = gpu_->ui.occluder();
        std::optional<std::array<int, 4>> hidden = panel ? worldPixelsUnder(*panel, screen, tw, th) : std::nullopt;
        if (showWorld) gpu_->world.prepare(world, view);
        // The world's fog is laid over its own picture (fogOver below), which is then stretched over the window as
        // a bare copy: the stretch is the dearest thing the frame draws.
        if (showWorld) painter.cover(gpu_->worldTarget.color().id, panel);
        else {
            painter.setFog(worldFog);
            painter.cover(gpu_->textures.white().id);
        }
        gpu_->ui.draw(painter);
        if (debugShapes_) gpu_->ui.drawObjectNames(painter, world, view, screen);
        painter.setFog({});
        touch_.draw(painter, gpu_->textures);
        advert_.draw(painter, gpu_->ui);
        if (!force && painter.sameAsDrawn() && (!showWorld || worldFog == drawnFog_)) {
            if (!showWorld || gpu_->world.sameAsDrawn(tw, th, hidden)) return false;
            // At rest in a menu (no player, the camera still, nothing of the interface moving) what moves of the
            // world moves slowly (the water, the fireflies), by a whole pixel of its picture now and then: drawn
            // about seven times a second it looks the same, for a ninth of the work.
            bool resting = !world.findWithTag("Player") && gpu_->world.sameViewAsDrawn();
            if (resting && steadySeconds() - lastDrawn_ < restingFrameTime) return false;
        }
        lastDrawn_ = steadySeconds();
        if (showWorld) {
            gpu_->worldTarget.bind();
            gpu_->world.draw(tw, th, hidden);
            painter.fogOver(tw, th, worldFog);
            drawnFog_ = worldFog;
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        painter.end();
        return true;
    }

    void refreshTouch(Vec2 screen) {
        float dpi = 0;
        if (SDL_GetDisplayDPI(std::max(SDL_GetWindowDisplayIndex(window_->handle()), 0), &dpi, nullptr, nullptr) != 0)
            dpi = 0;
        touch_.layout(screen, pixelsPerDp(dpi, screen));
        advert_.layout(screen, pixelsPerDp(dpi, screen));
        bool player = engine_.world().findWithTag("Player") != nullptr;
        bool show = touchMode_ && player;
        touch_.setShown(show, engine_.timeScale() > 0);
    }

    int loop() {
        double last = steadySeconds();
        bool first = true;
        while (!quit_ && !engine_.quitRequested()) {
            if (run_.seconds && engine_.runClock() >= *run_.seconds - 1e-9) break;
            if (run_.beforeFrame) run_.beforeFrame(engine_.runClock());
            SDL_Event e;
            // A rewarded video takes the screen: what was held lets go, as when the game is held.
            if (bool shows = advert_.showing(); shows != advertShown_) {
                advertShown_ = shows;
                if (shows) {
                    input_->releaseAll();
                    touch_.releaseAll();
                    ui::pointerLeave();
                    uiFinger_ = -1;
                }
            }
            while (SDL_PollEvent(&e)) handle(e);
            if (quit_) break;
            if (suspended_) {
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            double now = steadySeconds();
            if (resetClock_) {
                last = now - 1.0 / 60;
                resetClock_ = false;
            }
            double dt = std::max(now - last, 0.0);
            last = now;
            Vec2 screen{float(window_->drawableWidth()), float(window_->drawableHeight())};
            ui::setScreenSize(screen);
            refreshTouch(screen);
            if (run_.script && !run_.script->playDue(engine_)) break; // a bad line stops the run
            // The first frame has no measured length yet: it runs as one 60th of a second.
            engine_.frame(first ? 1.0 / 60 : dt);
            if (engine_.quitRequested()) break;
            ui::setScreenSize(screen); // a scene loaded at the end of the frame starts with the real screen too
            // Measuring, every frame is drawn; otherwise a frame the same as the one on screen is left out
            // (a menu at rest costs next to nothing), but for the first and after anything that may have
            // spoilt the picture on screen.
            bool drawn = draw(first || redraw_ || run_.bench);
            redraw_ = false;
            if (drawn) window_->swap();
            if (run_.afterFrame) run_.afterFrame(drawn);
            if (run_.bench) window_->gl().Finish();
            double end = steadySeconds();
            if (first) {
                // The picture is up: now everything else the game will draw is prepared, before its time runs.
                double firstFrame = end - run_.startSeconds;
                warmUp();
                // The sound device opens now too: the first frame's voices have not moved on, and the device
                // takes them up where they are.
                if (run_.sound) Audio::current().useDevice(true);
                resetClock_ = true;
                stats_.setFirstFrame(firstFrame);
                first = false;
            } else if (run_.bench) {
                stats_.add((end - now) * 1000.0);
            }
            // Without vsync (off-screen, or a driver that refuses it) or a swap to wait for, a frame takes at
            // least a 60th of a second, unless measuring.
            if ((!window_->vsync() || !drawn) && !run_.bench) {
                double spare = 1.0 / 60 - (steadySeconds() - now);
                if (spare > 0.001) SDL_Delay(Uint32(spare * 1000));
            }
        }
        return 0;
    }

    // Draws the last frame once more into the back buffer and reads it.
    void screenshot() {
        if (!gpu_) return;
        draw(true);
        std::string error;
        if (!writeScreenshot(window_->gl(), window_->drawableWidth(), window_->drawableHeight(), run_.screenshot, error))
            say(error);
    }

    Engine& engine_;
    const WindowedRun& run_;
    std::unique_ptr<Window> window_;
    AssetIndex index_;
    Fonts fonts_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<SdlInput> input_;
    TouchControls touch_;
    AdvertScreen advert_;
    bool advertShown_ = false;
    FrameStats stats_;
    std::int64_t uiFinger_ = -1;
    bool quit_ = false, suspended_ = false, inBackground_ = false, resetClock_ = false, touchMode_ = false,
         debugShapes_ = false;
    bool redraw_ = false; // the next frame is drawn even if it is the same as the last
    double lastDrawn_ = 0; // when the last frame was drawn
    Fog drawnFog_; // the fog laid over the world's picture last drawn
    static constexpr double restingFrameTime = 0.15;
    int worldScale_ = 0; // LANTERNWOOD_WORLD_SCALE, 0 when not fixed
};

} // namespace

int runWindowed(Engine& engine, const WindowedRun& run) { return Loop(engine, run).go(); }

std::filesystem::path defaultSettingsFile() {
#ifdef __ANDROID__
    // The app's own storage, which the system keeps across updates and removes with the app.
    if (char* folder = SDL_GetPrefPath("Lanternwood", "lanternwood")) {
        std::filesystem::path file = std::filesystem::path(folder) / "settings.json";
        SDL_free(folder);
        return file;
    }
    say(std::string("the system gives no folder for the settings (") + SDL_GetError() + ")");
#endif
    return SettingsStore::defaultPath();
}

} // namespace lw::engine::sdl
