#pragma once
// What the window tests share: the display they run on, the events they push into SDL's queue as a player's
// keys, fingers and the system would, and the screenshot read back as numbers.
#include "engine/engine.h"
#include "platform/math.h"

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace lw::test {

// The off-screen driver unless LW_WINDOW_DRIVER names another (x11 under Xvfb); sound on the null device.
inline void useTestDisplay() {
    namespace fs = std::filesystem;
    const char* driver = std::getenv("LW_WINDOW_DRIVER");
    setenv("SDL_VIDEODRIVER", driver && *driver ? driver : "offscreen", 1);
    if (!std::getenv("MESA_SHADER_CACHE_DIR")) {
        const char* tmp = std::getenv("LW_TEST_TMP");
        fs::path cache = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "mesa-cache";
        setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", fs::temp_directory_path().c_str(), 1);
}

inline void pushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.windowID = 1;
    SDL_PushEvent(&e);
}

// A key pressed and let go in one turn of the loop.
inline void tapKey(SDL_Scancode code) {
    pushKey(code, true);
    pushKey(code, false);
}

// A finger at a point of the screen in the interface's pixels (from the bottom left) of a screen this size.
inline void pushFinger(Uint32 type, SDL_FingerID finger, Vec2 at, Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / screen.x;
    e.tfinger.y = 1 - at.y / screen.y;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

inline void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(id);
    e.window.windowID = 1;
    SDL_PushEvent(&e);
}

// What a screenshot shows, in numbers.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool ok() const { return width > 0; }
    const unsigned char* at(int x, int y) const {
        return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    }
    // Colours told apart at 5 bits a channel.
    std::size_t colourCount() const {
        std::set<int> seen;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            seen.insert((rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | rgb[i + 2] >> 3);
        return seen.size();
    }
    double luminanceDeviation() const {
        double sum = 0, sq = 0;
        std::size_t n = rgb.size() / 3;
        for (std::size_t i = 0; i < n; ++i) {
            double l = 0.299 * rgb[i * 3] + 0.587 * rgb[i * 3 + 1] + 0.114 * rgb[i * 3 + 2];
            sum += l;
            sq += l * l;
        }
        double mean = sum / double(n);
        return std::sqrt(std::max(0.0, sq / double(n) - mean * mean));
    }
    double meanLuminance(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x, ++n)
                sum += 0.299 * at(x, y)[0] + 0.587 * at(x, y)[1] + 0.114 * at(x, y)[2];
        return n ? sum / n : 0;
    }
    // How far two pictures of the same size are apart: the mean difference of a channel, 0 to 255.
    double distance(const Picture& o) const {
        double sum = 0;
        for (std::size_t i = 0; i < rgb.size() && i < o.rgb.size(); ++i) sum += std::abs(int(rgb[i]) - int(o.rgb[i]));
        return sum / double(std::max<std::size_t>(rgb.size(), 1));
    }
};

// An empty picture (not ok) when the file cannot be read.
inline Picture readPicture(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return {};
    p.rgb.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Steps played before frames, each once and in order when its condition holds, at most one a frame; the run ends
// quitAfter frames after the last. then() waits that many seconds of the run clock after the step before.
struct Steps {
    using Ready = std::function<bool(engine::Engine&)>;
    using Action = std::function<void(engine::Engine&)>;
    std::vector<std::pair<Ready, Action>> steps;
    std::size_t next = 0;
    int framesAfter = 0;
    int quitAfter = 10;
    double last = 0; // the run clock when the last step was played
    void when(Ready ready, Action what) { steps.emplace_back(std::move(ready), std::move(what)); }
    void then(double seconds, Action what) {
        when([this, seconds](engine::Engine& e) { return e.runClock() >= last + seconds; }, std::move(what));
    }
    void run(engine::Engine& e) {
        if (next < steps.size()) {
            if (steps[next].first(e)) {
                last = e.runClock();
                steps[next++].second(e);
            }
        } else if (++framesAfter > quitAfter) {
            e.requestQuit();
        }
    }
    bool finished() const { return next == steps.size(); }
};

} // namespace lw::test
