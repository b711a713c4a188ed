/*
 * Turns the UI draw list into Painter calls in two steps. prepare() reads the list, works out the
 * fog of each item and marks what need not be drawn; draw() then walks the same list by index, so
 * it relies on the fogs and flags of the last prepare(). Labels, dropdown rows and loose texts
 * meet in layoutText(), which takes its glyphs from glyph() and the shared atlas. When the atlas
 * has no room left, resetPending_ is set and the next prepare() empties the glyph cache, so
 * prepare() has to come once a frame before the drawing. Screen coordinates count up from the
 * bottom left, while texture rows count down, hence the flipped v in several places.
 */
#include "engine/sdl/ui_renderer.h"

#include "engine/render.h"
#include "engine/sdl/world_renderer.h"
#include "engine/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace lw::engine::sdl {

namespace {
// Packs a glyph's identity into one number: the character in bits 0 to 31, the pixel size in 32 to
// 47, bold in 48 and italic in 49. makeGlyphsAhead() takes the key apart again with the same
// shifts, so both must change together. A size above 65535 would spill into the style bits.
std::uint64_t glyphKey(char32_t c, int size, bool bold, bool italic) {
    return std::uint64_t(c) | std::uint64_t(size) << 32 | std::uint64_t(bold) << 48 | std::uint64_t(italic) << 49;
}
} // namespace

// The textures and fonts are held by reference, so both must outlive the renderer.
UiRenderer::UiRenderer(const Gl& gl, Textures& textures, Fonts& fonts) : textures_(textures), fonts_(fonts) {
    // Left unset: only the rectangles glyphs are written into are ever read.
    atlas_ = OwnedTexture(gl, atlasSize, atlasSize, nullptr, false, false, OwnedTexture::Format::Coverage);
}

// Finds a glyph in the cache or renders it and packs it into the atlas. The returned reference
// points into glyphs_, whose elements stay where they are when the map grows; it holds until
// prepare() clears the map.
const UiRenderer::Glyph& UiRenderer::glyph(char32_t c, int pixelSize, bool bold, bool italic) {
    static const Glyph none;
    std::uint64_t key = glyphKey(c, pixelSize, bold, italic);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphImage img = fonts_.render(c, pixelSize, bold, italic);
    Glyph g;
    g.left = img.left;
    g.top = img.top;
    g.width = img.width;
    g.height = img.height;
    // A glyph without pixels, or one too large for the atlas, skips the packing but is still
    // cached below with ink false, so it is not rendered again at each use.
    if (img.width > 0 && img.height > 0 && img.width < atlasSize && img.height < atlasSize) {
        // Glyphs are packed left to right on shelves, with one texel left free after each. With
        // shelfX_ at 1000 and a glyph 30 wide, 1000 + 30 + 1 passes 1024, so a new shelf starts
        // just above the tallest glyph of the current one in row order.
        if (shelfX_ + img.width + 1 > atlasSize) {
            shelfX_ = 0;
            shelfY_ += shelfH_ + 1;
            shelfH_ = 0;
        }
        if (shelfY_ + img.height + 1 > atlasSize) {
            // Full: start over next frame (what was drawn this frame still points at the old glyphs).
            if (!resetPending_) resetPending_ = true;
            // Nothing is cached on this path, so the glyph is rendered anew when it is asked for
            // after the reset.
            return none;
        }
        atlas_.update(shelfX_, shelfY_, img.width, img.height, img.alpha.data());
        float s = 1.0f / atlasSize;
        g.uv = {float(shelfX_) * s, float(shelfY_) * s, float(shelfX_ + img.width) * s, float(shelfY_ + img.height) * s};
        g.ink = true;
        shelfX_ += img.width + 1;
        // The shelf is as high as its tallest glyph so far; the next shelf starts from this, so a
        // smaller value would let rows overlap.
        shelfH_ = std::max(shelfH_, img.height);
    }
    return glyphs_.emplace(key, g).first->second;
}

// Draws a finished layout. The layout is in unscaled units and scale brings it to screen pixels;
// topLeft is the upper left corner, and lines go down from it by subtracting from y.
void UiRenderer::layoutText(Painter& painter, const text::Layout& layout, Vec2 topLeft, float scale,
                            std::string_view iconSet) {
    const text::TextMetrics& metrics = fonts_.metrics();
    std::vector<const FrameInfo*> icons;
    bool iconsRead = false;
    for (const text::Line& line : layout.lines) {
        float lineTop = topLeft.y - line.y * scale;
        float lineH = line.height * scale;
        for (const text::Run& run : line.runs) {
            float x = topLeft.x + (line.x + run.x) * scale;
            const text::Style& st = run.style;
            float px = st.size * scale;
            if (run.isIcon()) {
                // The icon set is looked up at the first icon only, so text without icons does not
                // pay for it.
                if (!iconsRead) {
                    icons = textures_.index().framesOf(iconSet.empty() ? "icons" : iconSet);
                    iconsRead = true;
                }
                float side = metrics.iconAdvance(st.size) * scale;
                // Centres the square icon on the height of the line.
                float y = lineTop - lineH / 2 - side / 2;
                if (run.icon < int(icons.size())) {
                    const FrameInfo* f = icons[std::size_t(run.icon)];
                    const SheetInfo& sheet = textures_.index().sheets()[std::size_t(f->sheet)];
                    // Frames of the icon sheet by their place, drawn through their sheet's texture.
                    const SpriteRef* sheetRef = textures_.sprite(sheet.name);
                    if (sheetRef) {
                        float w = float(sheet.width), h = float(sheet.height);
                        UvRect uv{float(f->x) / w, float(f->y) / h, float(f->x + f->w) / w, float(f->y + f->h) / h};
                        // An icon keeps its own colours and takes only the opacity of the text.
                        Color c{1, 1, 1, st.color.a};
                        painter.rect(sheetRef->texture.id, x, y, side, side, uv, c);
                    }
                } else {
                    // An icon number past the end of the set shows as a half-transparent square in
                    // the text colour, so the space laid out for it does not stay blank.
                    painter.fill(x, y, side, side, {st.color.r, st.color.g, st.color.b, st.color.a * 0.5f});
                }
                continue;
            }
            // Glyphs are made at whole pixel sizes, at least 1, while the pen below moves by the
            // unrounded advance. The text thus keeps the width the layout measured even where the
            // size was rounded.
            int pixelSize = std::max(1, int(std::lround(px)));
            // Runs of a smaller size sit on the line's bottom, near enough to a shared baseline.
            float cellTop = lineTop - (line.height - metrics.lineHeight(st.size)) * scale;
            float pen = x;
            for (char32_t c : lw::text::decodeUtf8(run.text)) {
                float adv = metrics.advance(c, st.size) * scale;
                if (c != U' ' && c != U'\t') {
                    if (fonts_.ok()) {
                        static const Glyph none;
                        const Glyph& g = resetPending_ ? none : glyph(c, pixelSize, st.bold, st.italic);
                        // Spaces never get here, and a glyph without ink draws nothing, but the
                        // pen advances in both cases. Glyph positions are rounded to whole pixels
                        // one by one, so the rounding does not add up along the run.
                        if (g.ink)
                            painter.rect(atlas_.get().id, std::round(pen + float(g.left)),
                                         std::round(cellTop - float(g.top) - float(g.height)), float(g.width),
                                         float(g.height), g.uv, st.color);
                    } else {
                        // No font: a box where each glyph would be.
                        painter.fill(pen + adv * 0.15f, cellTop - px * 0.95f, adv * 0.7f, px * 0.75f,
                                     {st.color.r, st.color.g, st.color.b, st.color.a * 0.6f});
                    }
                }
                pen += adv;
            }
            // The stroke is a fourteenth of the text size but at least one pixel: 2 pixels for
            // 28-pixel text, 1 for anything of 14 or less.
            if (st.underline) painter.fill(x, cellTop - px * 1.05f, run.width * scale, std::max(1.0f, px / 14), st.color);
            if (st.strike) painter.fill(x, cellTop - px * 0.6f, run.width * scale, std::max(1.0f, px / 14), st.color);
        }
    }
}

void UiRenderer::makeGlyphsAhead(World& world, double seconds) {
    if (!fonts_.ok()) return;
    using Clock = std::chrono::steady_clock;
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The labels are read again now and then: texts change, scenes load and the screen turns.
    if (aheadLookIn_-- <= 0) {
        aheadLookIn_ = 120;
        ahead_.clear();
        aheadNext_ = 0;
        const text::FixedMetrics quick; // only the runs' texts and styles count here, not where they go
        for (const auto& o : world.objects()) {
            const TextLabel* l = o->get<TextLabel>();
            if (!l) continue;
            const Canvas* canvas = nullptr;
            // The nearest canvas counts, starting with the label's own object and going up through
            // its parents; without one the scale stays 1.
            for (const Object* p = o.get(); p && !canvas; p = p->parent()) canvas = p->get<Canvas>();
            float scale = canvas ? canvas->scaleFactor() : 1;
            text::LayoutOptions opts;
            opts.fontSize = l->fontSize;
            opts.wrap = false;
            opts.richText = l->richText;
            for (const text::Line& line : text::layout(l->text + " 0123456789", opts, quick).lines)
                for (const text::Run& run : line.runs) {
                    if (run.isIcon()) continue;
                    // Must round as layoutText() does, or the keys made here would not be the ones
                    // asked for when the label is drawn.
                    int pixelSize = std::max(1, int(std::lround(run.style.size * scale)));
                    for (char32_t c : lw::text::decodeUtf8(run.text))
                        if (c != U' ' && c != U'\t') ahead_.push_back(glyphKey(c, pixelSize, run.style.bold, run.style.italic));
                }
        }
        // Labels share many characters, so duplicates are dropped; unique() removes only
        // neighbours and needs the sorted order.
        std::sort(ahead_.begin(), ahead_.end());
        ahead_.erase(std::unique(ahead_.begin(), ahead_.end()), ahead_.end());
    }
    // The work carries on over several frames from aheadNext_. The clock is read before each
    // glyph, not during it, so the last one may run past the limit. Glyphs lost to an atlas reset
    // are queued again by the next look at the labels, and those still cached are passed over.
    for (; aheadNext_ < ahead_.size() && !resetPending_ && Clock::now() < until; ++aheadNext_) {
        std::uint64_t key = ahead_[aheadNext_];
        if (!glyphs_.contains(key)) glyph(char32_t(key & 0xffffffff), int(key >> 32 & 0xffff), key >> 48 & 1, key >> 49 & 1);
    }
}

void UiRenderer::drawText(Painter& painter, std::string_view markup, Vec2 topLeft, float pixelSize, Color color,
                          std::string_view iconSet) {
    text::LayoutOptions o;
    o.fontSize = pixelSize;
    o.color = color;
    o.wrap = false;
    // The size is already in screen pixels, so the layout needs no further scaling.
    layoutText(painter, text::layout(markup, o, fonts_.metrics()), topLeft, 1, iconSet);
}

// A button's image named "..._normal" takes the art of its state where there is one: "..._hover" under the
// pointer, "..._pressed" while held, "..._selected" with the selection (the tint of the state applies too).
std::string UiRenderer::stateSprite(const Image& img) {
    constexpr std::string_view normal = "_normal";
    const std::string& name = img.sprite;
    // A name that is nothing but the suffix has no stem to build on and is returned unchanged.
    if (name.size() <= normal.size() || name.compare(name.size() - normal.size(), normal.size(), normal) != 0) return name;
    const Selectable* s = img.object().get<Selectable>();
    if (!s || !s->isActiveAndEnabled()) return name;
    // Only the graphic that the selectable changes swaps its art. Another image on the same
    // object, or one that is not the target, keeps its normal sprite.
    const Graphic* target = s->targetGraphic ? s->targetGraphic : img.object().get<Graphic>();
    if (target != &img) return name;
    std::string_view suffix;
    switch (s->state()) {
    case SelectionState::Highlighted: suffix = "_hover"; break;
    case SelectionState::Pressed: suffix = "_pressed"; break;
    case SelectionState::Selected: suffix = "_selected"; break;
    default: return name;
    }
    // "ui/button_normal" becomes "ui/button_hover" when highlighted, but only if the index knows
    // that sprite; otherwise the normal art stays.
    std::string swapped = name.substr(0, name.size() - normal.size()) + std::string(suffix);
    return textures_.index().find(swapped) ? swapped : name;
}

// Draws one image item by its type. An image without a usable sprite takes the white texture,
// which leaves a plain rectangle in the item's colour.
void UiRenderer::image(Painter& painter, const ui::DrawItem& item) {
    auto& img = *static_cast<const Image*>(item.graphic);
    const SpriteRef* ref = img.sprite.empty() ? nullptr : textures_.sprite(stateSprite(img));
    GLuint tex = ref ? ref->texture.id : textures_.white().id;
    UvRect uv = ref ? UvRect{ref->u0, ref->v0, ref->u1, ref->v1} : UvRect{};
    // What is known of the art inside (of a 9-sliced frame, only of its middle).
    Inside inside = ref && ref->opaqueInside ? Inside{true, ref->flatInside} : Inside{};
    // A sliced frame is known to be opaque only in its middle, so that knowledge must not be
    // passed on for the whole rectangle when it is drawn unsliced.
    Inside whole = ref && ref->frame && !ref->frame->slice ? inside : Inside{};
    Rect r = item.rect;
    if (img.preserveAspect && ref && ref->frame && ref->frame->w > 0 && ref->frame->h > 0) {
        // Shrinks one side to the shape of the art and centres the result. A 64 by 32 frame in a
        // 100 by 100 rectangle has aspect 2, so it becomes 100 by 50 with 25 free above and below.
        float aspect = float(ref->frame->w) / float(ref->frame->h);
        float w = r.width, h = r.height;
        if (w / std::max(h, 1e-6f) > aspect) w = h * aspect;
        else h = w / aspect;
        r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    switch (img.type) {
    case ImageType::Simple: painter.rect(tex, r.x, r.y, r.width, r.height, uv, item.color, whole); break;
    case ImageType::Sliced:
        if (ref && ref->frame && ref->frame->slice) {
            const auto& s = *ref->frame->slice;
            // The borders come in the order left, top, right, bottom, in pixels of the art.
            int border[4] = {s[0], s[1], s[2], s[3]};
            const SheetInfo& sheet = textures_.index().sheets()[std::size_t(ref->frame->sheet)];
            painter.sliced(tex, r.x, r.y, r.width, r.height, uv, border, sliceUnitsPerPixel * item.scale.x, sheet.width,
                           sheet.height, item.color, inside);
        } else {
            painter.rect(tex, r.x, r.y, r.width, r.height, uv, item.color, whole);
        }
        break;
    case ImageType::Filled: {
        // A fill amount that is not finite counts as 0, so the radial branch below sees only
        // values from 0 to 1.
        float amount = clamp01(std::isfinite(img.fillAmount) ? img.fillAmount : 0);
        if (img.fillMethod != FillMethod::Radial360) {
            Rect shown = ui::filledRect(img, r);
            // Written as negated comparisons so that NaN also leaves here; it keeps the divisions
            // below from dividing by zero too.
            if (!(shown.width > 0) || !(shown.height > 0) || !(r.width > 0) || !(r.height > 0)) break;
            float fx0 = (shown.x - r.x) / r.width, fx1 = (shown.x + shown.width - r.x) / r.width;
            float fy0 = (shown.y - r.y) / r.height, fy1 = (shown.y + shown.height - r.y) / r.height;
            // Cuts the texture to the shown part instead of squeezing it. For the bottom quarter,
            // fy0 is 0 and fy1 is 0.25, so with v running from 0 to 1 the part is v 0.75 to 1, the
            // lowest rows of the art.
            UvRect part{uv.u0 + fx0 * (uv.u1 - uv.u0), uv.v1 - fy1 * (uv.v1 - uv.v0), uv.u0 + fx1 * (uv.u1 - uv.u0),
                        uv.v1 - fy0 * (uv.v1 - uv.v0)};
            painter.rect(tex, shown.x, shown.y, shown.width, shown.height, part, item.color);
            break;
        }
        if (amount <= 0) break;
        if (amount >= 1) {
            painter.rect(tex, r.x, r.y, r.width, r.height, uv, item.color);
            break;
        }
        // Radial: a fan from the centre, sweeping from the origin side by the amount.
        constexpr float pi = std::numbers::pi_v<float>;
        // Angles of the origins bottom, right, top and left, with y pointing up; a fillOrigin
        // outside 0 to 3 is clamped to the nearest one.
        static constexpr float starts[4] = {-pi / 2, 0, pi / 2, pi};
        float start = starts[std::clamp(img.fillOrigin, 0, 3)];
        float dir = img.fillClockwise ? -1.0f : 1.0f;
        float sweep = amount * 2 * pi;
        Vec2 c = r.center();
        float hw = r.width / 2, hh = r.height / 2;
        // Follows a ray from the centre to the border of the rectangle: the nearer of the vertical
        // and the horizontal side wins, and a ray parallel to a side gets a huge distance so that
        // side drops out. With half sizes 100 and 50, a ray at 45 degrees ends at (50, 50) from
        // the centre.
        auto edge = [&](float a) {
            float cx = std::cos(a), cy = std::sin(a);
            float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e9f, std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e9f);
            return Vec2{c.x + cx * t, c.y + cy * t};
        };
        std::vector<float> angles{0};
        // The corners crossed on the way, so the fan follows the rectangle.
        float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
        for (float ca : cornerAngles) {
            // The corner's angle measured from the start in the sweep direction, brought into 0 to
            // 2 pi; the double fmod is needed because fmod keeps the sign of a negative value. For
            // a square filled clockwise from the bottom, the lower left corner at -3/4 pi gives
            // 1/4 pi. At an amount of 0.25 the sweep is 1/2 pi, so this is the one corner crossed.
            float rel = (ca - start) * dir;
            rel = std::fmod(std::fmod(rel, 2 * pi) + 2 * pi, 2 * pi);
            if (rel > 0 && rel < sweep) angles.push_back(rel);
        }
        angles.push_back(sweep);
        // The corners are found in a fixed order, but the fan needs its rim points in the order of
        // the sweep. In the quarter example these are bottom middle, lower left corner and left
        // middle, after the centre.
        std::sort(angles.begin(), angles.end());
        std::vector<Vec2> pts{c}, uvs;
        for (float rel : angles) pts.push_back(edge(start + dir * rel));
        for (Vec2 p : pts) {
            float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
            uvs.push_back({uv.u0 + fx * (uv.u1 - uv.u0), uv.v1 - fy * (uv.v1 - uv.v0)});
        }
        painter.fan(tex, pts, uvs, item.color);
        break;
    }
    }
}

void UiRenderer::rawImage(Painter& painter, const ui::DrawItem& item) {
    auto& raw = *static_cast<const RawImage*>(item.graphic);
    const SpriteRef* ref = raw.texture.empty() ? nullptr : textures_.texture(raw.texture);
    Rect r = item.rect;
    // Without a texture the rectangle is filled with the item's colour.
    if (!ref) {
        painter.rect(textures_.white().id, r.x, r.y, r.width, r.height, {}, item.color);
        return;
    }
    Rect q = raw.uvRect;
    float u0 = ref->u0, v0 = ref->v0, du = ref->u1 - ref->u0, dv = ref->v1 - ref->v0;
    // The texture rectangle counts up from the image's bottom; texture rows count down from its top.
    UvRect uv{u0 + q.x * du, v0 + (1 - (q.y + q.height)) * dv, u0 + (q.x + q.width) * du, v0 + (1 - q.y) * dv};
    painter.rect(ref->texture.id, r.x, r.y, r.width, r.height, uv, item.color);
}

void UiRenderer::label(Painter& painter, const ui::DrawItem& item) {
    auto& l = *static_cast<const TextLabel*>(item.graphic);
    // A scale that is not positive is replaced by 1, since the rectangle is divided by it below.
    float scale = item.scale.x > 0 ? item.scale.x : 1;
    text::LayoutOptions o;
    o.fontSize = l.fontSize;
    o.color = item.color;
    // The rectangle is in screen pixels, but the layout works in the units of the font size. At a
    // scale of 1.5, a label 300 pixels wide wraps at 200 units, and layoutText() multiplies back.
    o.width = item.rect.width / scale;
    o.height = item.rect.height / scale;
    o.align = l.alignment;
    o.wrap = l.wordWrap;
    o.richText = l.richText;
    layoutText(painter, text::layout(l.text, o, fonts_.metrics()), {item.rect.x, item.rect.y + item.rect.height}, scale,
               l.iconSet);
}

// Draws one row of an open dropdown: a solid back, the button art over it if that is sliced, then
// the option's text.
void UiRenderer::option(Painter& painter, const ui::DrawItem& item) {
    const Dropdown& d = *item.dropdown;
    Rect r = item.rect;
    float scale = item.scale.x > 0 ? item.scale.x : 1;
    Color back = item.highlighted ? Color{0.32f, 0.26f, 0.2f, 1} : Color{0.1f, 0.08f, 0.08f, 1};
    // An open list hides what lies under it, whatever the sprite's edges let through.
    painter.fill(r.x, r.y, r.width, r.height, back);
    if (const SpriteRef* ref = textures_.sprite(item.highlighted ? "ui/button_selected" : "ui/button_normal");
        ref && ref->frame && ref->frame->slice) {
        const auto& s = *ref->frame->slice;
        int border[4] = {s[0], s[1], s[2], s[3]};
        const SheetInfo& sheet = textures_.index().sheets()[std::size_t(ref->frame->sheet)];
        painter.sliced(ref->texture.id, r.x, r.y, r.width, r.height, {ref->u0, ref->v0, ref->u1, ref->v1}, border,
                       sliceUnitsPerPixel * scale * 0.5f, sheet.width, sheet.height, {1, 1, 1, 1});
    }
    // A row whose index has no option keeps its background and gets no text.
    if (item.option < 0 || item.option >= int(d.options.size())) return;
    float size = d.captionText ? d.captionText->fontSize : 28;
    text::LayoutOptions o;
    o.fontSize = size;
    o.color = item.highlighted ? Color{1, 0.92f, 0.7f, 1} : Color{0.85f, 0.82f, 0.78f, 1};
    float pad = 12;
    // The padding is taken off both sides, yet the width stays at least 1: a row of 300 pixels at
    // scale 1.5 leaves 200 - 24 = 176 units.
    o.width = std::max(r.width / scale - 2 * pad, 1.0f);
    o.height = r.height / scale;
    o.align = TextAlign::Left;
    o.wrap = false;
    layoutText(painter, text::layout(d.options[std::size_t(item.option)], o, fonts_.metrics()),
               {r.x + pad * scale, r.y + r.height}, scale, "icons");
}

Fog UiRenderer::prepare(Vec2 screen) {
    // The cache is emptied here, before the frame's drawing, because queued drawing of the last
    // frame may still refer to places in the atlas. The texture itself keeps its old pixels, which
    // new glyphs overwrite.
    if (resetPending_) {
        glyphs_.clear();
        shelfX_ = shelfY_ = shelfH_ = 0;
        resetPending_ = false;
    }
    items_ = ui::drawList();
    // Both lists run parallel to items_ and are indexed with it, here and in draw().
    fogs_.assign(items_.size(), Fog{});
    overlay_.assign(items_.size(), false);
    // True for a plain coloured image that is visible and reaches all four screen edges, with half
    // a pixel of slack for rounding. A partly filled image does not count, nor does one whose
    // amount is NaN.
    auto coversScreen = [&](const ui::DrawItem& item) {
        if (item.kind != ui::DrawItem::Kind::Image) return false;
        auto& img = *static_cast<const Image*>(item.graphic);
        if (!img.sprite.empty() || item.color.a <= 0) return false;
        if (img.type == ImageType::Filled && !(img.fillAmount >= 1)) return false;
        const Rect& r = item.rect;
        return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= screen.x - 0.5f && r.y + r.height >= screen.y - 0.5f;
    };
    // From the top down: each item takes the fog of every overlay above it.
    Fog above;
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (coversScreen(items_[i])) {
            overlay_[i] = true;
            // The overlay found now lies below those already gathered, so its colour acts first
            // and theirs after. For the list A, fade 1, B, fade 2, B gets only fade 2, while A and
            // the world get fade 1 and then fade 2.
            above = Fog::overlay(items_[i].color).then(above);
        } else {
            fogs_[i] = above;
        }
    }
    // The largest opaque panel, if it hides an eighth of the screen or more, and what it hides of the UI.
    occluder_.reset();
    std::size_t panel = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (overlay_[i] || fogs_[i].hidesAll()) continue;
        std::optional<Rect> r = opaqueInside(items_[i]);
        // On a 1280 by 720 screen the limit is 115200 pixels, which a 480 by 240 panel just
        // reaches. Of equally large panels the lowest one is kept.
        if (r && r->width * r->height >= screen.x * screen.y / 8 &&
            (!occluder_ || r->width * r->height > occluder_->width * occluder_->height)) {
            occluder_ = r;
            panel = i;
        }
    }
    if (occluder_) {
        const Rect& o = *occluder_;
        // Only items before the panel in the list lie under it, and only those entirely inside its
        // opaque part may go; one that sticks out is drawn in full.
        for (std::size_t i = 0; i < panel; ++i) {
            const Rect& r = items_[i].rect;
            if (r.x >= o.x && r.y >= o.y && r.x + r.width <= o.x + o.width && r.y + r.height <= o.y + o.height)
                overlay_[i] = true;
        }
    }
    return above;
}

// The part of an image item that is drawn opaque: a plain or 9-sliced image of art whose middle has no
// see-through pixel, in full colour.
std::optional<Rect> UiRenderer::opaqueInside(const ui::DrawItem& item) {
    // Any transparency in the tint rules the item out, and the negated test does the same for NaN.
    if (item.kind != ui::DrawItem::Kind::Image || !(item.color.a >= 1)) return std::nullopt;
    auto& img = *static_cast<const Image*>(item.graphic);
    // With preserveAspect, image() draws a smaller rectangle than item.rect, so the area tested
    // here would be too large.
    if (img.sprite.empty() || img.preserveAspect) return std::nullopt;
    // Asks for the sprite of the current state, as image() does, so the art judged is the art
    // drawn.
    const SpriteRef* ref = textures_.sprite(stateSprite(img));
    if (!ref || !ref->opaqueInside || !ref->frame) return std::nullopt;
    Rect r = item.rect;
    switch (img.type) {
    case ImageType::Simple: break;
    case ImageType::Sliced: {
        // Without slice borders image() draws the art as one rectangle, so the full area counts.
        if (!ref->frame->slice) break;
        // As Painter::sliced lays the borders out; a panel too small for its borders hides nothing.
        float s = sliceUnitsPerPixel * item.scale.x;
        const auto& b = *ref->frame->slice;
        float l = float(b[0]) * s, t = float(b[1]) * s, rt = float(b[2]) * s, bt = float(b[3]) * s;
        if (l + rt >= r.width || t + bt >= r.height) return std::nullopt;
        // y counts up, so the bottom border moves the origin. A 400 by 300 panel with borders of 8
        // art pixels at scale 1 loses 32 on each side and leaves 336 by 236.
        r = {r.x + l, r.y + bt, r.width - l - rt, r.height - t - bt};
        break;
    }
    case ImageType::Filled: return std::nullopt;
    }
    // Whole pixels only, so no pixel the panel only partly covers is left out.
    float x0 = std::ceil(r.x), y0 = std::ceil(r.y), x1 = std::floor(r.x + r.width), y1 = std::floor(r.y + r.height);
    if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void UiRenderer::draw(Painter& painter) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (overlay_[i] || fogs_[i].hidesAll()) continue;
        painter.setFog(fogs_[i]);
        const ui::DrawItem& item = items_[i];
        switch (item.kind) {
        case ui::DrawItem::Kind::Image: image(painter, item); break;
        case ui::DrawItem::Kind::RawImage: rawImage(painter, item); break;
        case ui::DrawItem::Kind::Text: label(painter, item); break;
        case ui::DrawItem::Kind::DropdownOption: option(painter, item); break;
        }
    }
    // Clears the fog so that later drawing with the same painter does not inherit that of the last
    // item.
    painter.setFog({});
}

void UiRenderer::drawObjectNames(Painter& painter, World& world, const View& view, Vec2 screen) {
    for (auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        Vec3 n = uprightPoint(view.view, view.projection, o->position()); // where the world draws it
        if (n.z <= 0.01f) continue;
        // Maps -1 to 1 onto the screen: an x of 0 on a 1280-pixel screen lands at 640.
        Vec2 s{(n.x + 1) * 0.5f * screen.x, (n.y + 1) * 0.5f * screen.y};
        // The margin of 50 pixels keeps names whose anchor is just off the screen but whose text
        // may still reach into it.
        if (s.x < -50 || s.y < -50 || s.x > screen.x + 50 || s.y > screen.y + 50) continue;
        float size = 14;
        float w = 0;
        for (char32_t c : lw::text::decodeUtf8(o->name())) w += fonts_.metrics().advance(c, size);
        painter.fill(s.x - w / 2 - 3, s.y - 2, w + 6, size * 1.3f, {0, 0, 0, 0.6f});
        drawText(painter, o->name(), {s.x - w / 2, s.y + size * 1.2f}, size, {1, 1, 0.8f, 1});
    }
}

} // namespace lw::engine::sdl
