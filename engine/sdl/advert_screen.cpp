/*
 * Stands in for a video while the world's Adverts facility reports one showing, and keeps input
 * from the game meanwhile. Nothing about the advert is stored here: showing, skip, handle and draw
 * each ask the facility again, so they follow its state at that moment. What is stored is the
 * geometry from layout, which must run before the others matter: draw paints the skip button's
 * rectangle and handle tests presses against the same one.
 */
#include "engine/sdl/advert_screen.h"

#include "engine/adverts.h"
#include "engine/engine.h"
#include "platform/settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lw::engine::sdl {

namespace {
Adverts* advertsOf(Engine& engine) { return &engine.world().facility<Adverts>(); }
} // namespace

bool AdvertScreen::showing() const {
    const Adverts* a = advertsOf(engine_);
    return a && a->showing();
}

void AdvertScreen::skip() const {
    if (Adverts* a = advertsOf(engine_); a && a->showing()) a->skip();
}

void AdvertScreen::layout(Vec2 screen, float pixelsPerDp) {
    screen_ = screen;
    // The floor keeps the button usable when the density comes out tiny or zero: at 0.5 it is
    // still 60 by 28 pixels.
    dp_ = std::max(pixelsPerDp, 0.5f);
    float w = 120 * dp_, h = 56 * dp_, margin = 24 * dp_;
    // With y counted up from the bottom this is the bottom right corner: 1280 pixels wide at
    // density 1 gives x = 1280 - 24 - 120 = 1136.
    skipButton_ = {screen.x - margin - w, margin, w, h};
}

bool AdvertScreen::handle(const SDL_Event& e, Vec2 at) {
    if (!showing()) return false;
    switch (e.type) {
    case SDL_KEYDOWN:
        // A key already held when the advert appears sends repeats, which must not skip it; they
        // are still swallowed.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                              e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            skip();
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A || e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
            e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            skip();
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
        if (skipButton_.contains(at)) skip();
        return true;
    // Releases are swallowed too, so the game would not see a held key let go; the window's loop
    // releases everything held when an advert starts to show.
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_TEXTINPUT: return true;
    // Window, quit and app lifecycle events must still reach the window.
    default: return false;
    }
}

void AdvertScreen::draw(Painter& painter, UiRenderer& ui) const {
    const Adverts* a = advertsOf(engine_);
    if (!a || !a->showing()) return;
    float w = screen_.x, h = screen_.y;
    painter.fill(0, 0, w, h, {0.02f, 0.02f, 0.03f, 1});
    // The "video": the lake at night under a rising moon, in a frame, with a bar that fills as it plays.
    float left = std::ceil(a->secondsLeft());
    float done = std::clamp(1 - a->secondsLeft() / Adverts::standInSeconds, 0.0f, 1.0f);
    // The largest 16:9 frame within both limits: 1280x720 gives min(768, 648) = 648 wide and 364.5
    // high.
    float fw = std::min(w * 0.6f, h * 0.9f), fh = fw * 9 / 16;
    float fx = (w - fw) / 2, fy = (h - fh) / 2 + 20 * dp_;
    float horizon = fy + fh * 0.4f;
    painter.fill(fx - 3 * dp_, fy - 3 * dp_, fw + 6 * dp_, fh + 6 * dp_, {0.35f, 0.3f, 0.22f, 1});
    painter.fill(fx, horizon, fw, fh * 0.6f, {0.06f, 0.07f, 0.16f, 1});
    painter.fill(fx, horizon + fh * 0.35f, fw, fh * 0.25f, {0.04f, 0.05f, 0.12f, 1});
    // The moon's lower edge climbs from 5% to 45% of the frame's height above the horizon; being
    // 12% tall it ends at 57%, inside the sky's 60%.
    float moon = fh * 0.12f, mx = fx + fw * 0.68f, my = horizon + fh * (0.05f + 0.4f * done);
    painter.fill(mx, my, moon, moon, {0.95f, 0.9f, 0.7f, 1});
    painter.fill(fx, fy, fw, fh * 0.4f, {0.03f, 0.06f, 0.12f, 1});
    for (int i = 0; i < 5; ++i) // the moon on the water, broken by the ripples
        painter.fill(mx - moon * 0.2f * float(i % 3), horizon - fh * 0.06f * float(i + 1), moon * (1.2f - 0.15f * float(i)),
                     2 * dp_, {0.75f, 0.7f, 0.55f, 0.8f - 0.12f * float(i)});
    for (int i = 0; i < 18; ++i) { // the pines on the far shore, in tiers
        // The heights come from the index, not from chance, so the shore is the same in each
        // frame: factors 0, 2, 4, 1, 3 repeat, for 10% to 26% of the frame's height.
        float tw = fw / 18, th = fh * (0.1f + 0.04f * float((i * 7) % 5)), cx = fx + tw * (float(i) + 0.5f);
        for (int tier = 0; tier < 4; ++tier) {
            float width = tw * (1 - 0.22f * float(tier)), y = horizon + th * 0.25f * float(tier);
            painter.fill(cx - width / 2, y, width, th * 0.25f, {0.01f, 0.02f, 0.03f, 1});
        }
    }
    painter.fill(fx, fy - 8 * dp_, fw * done, 4 * dp_, {0.95f, 0.78f, 0.45f, 1});
    // An advertiser's screen speaks the phone's language; this one the language the player chose for the game.
    const bool english = settings::getString("language") == "en";
    float title = 22 * dp_;
    ui.drawText(painter, english ? "Rewarded video" : "奖励视频", {fx, fy + fh + title * 1.6f}, title,
                {1, 0.92f, 0.75f, 1});
    // Rounded up, so 4.2 seconds left reads 5 and the text changes only when no time is left.
    std::string seconds = std::to_string(int(left));
    std::string count = english ? (left > 0 ? "Reward in " + seconds + " s" : "Reward granted")
                                : (left > 0 ? seconds + " 秒后获得奖励" : "获得奖励");
    ui.drawText(painter, count, {fx, fy - 16 * dp_}, 16 * dp_, {0.85f, 0.82f, 0.78f, 1});
    const Rect& b = skipButton_;
    painter.fill(b.x, b.y, b.width, b.height, {0.85f, 0.82f, 0.78f, 1});
    // Painted over the lighter rectangle and 2 dp smaller on each side, which leaves that one as a
    // border.
    painter.fill(b.x + 2 * dp_, b.y + 2 * dp_, b.width - 4 * dp_, b.height - 4 * dp_, {0.12f, 0.1f, 0.12f, 1});
    float size = 20 * dp_;
    // The label is centred by a half width set by hand for each language, not measured, so a new
    // wording needs a new factor.
    ui.drawText(painter, english ? "Skip ›" : "跳过 ›",
                {b.x + b.width / 2 - size * (english ? 1.4f : 1.3f), b.y + b.height / 2 + size * 0.65f}, size,
                {1, 1, 1, 1});
}

} // namespace lw::engine::sdl
