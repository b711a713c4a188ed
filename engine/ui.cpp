// The UI: layout of canvases, the selection, keyboard / gamepad navigation and pointer events.
#include "engine/ui.h"

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lw::engine {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// The y axis points up, as in the screen rectangles, whose y is the lower edge.
Vec2 dirVector(NavDir d) {
    switch (d) {
    case NavDir::Up: return {0, 1};
    case NavDir::Down: return {0, -1};
    case NavDir::Left: return {-1, 0};
    case NavDir::Right: return {1, 0};
    }
    return {};
}

// An element's place: its pivot on the screen, screen pixels per element unit, and its rectangle around the
// pivot in its own units.
struct Frame {
    Vec2 origin{};
    Vec2 scale{1, 1};
    Vec2 min{}, max{};
    Rect screen() const {
        // A negative scale swaps the corners; the minimum and the absolute difference keep the
        // rectangle's size from going negative.
        Vec2 a = origin + mul(min, scale), b = origin + mul(max, scale);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

// The frame of an object inside its parent's frame; without a RectTransform it fills the parent.
Frame childFrame(const Frame& parent, const Object& o) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, position{}, sizeDelta{};
    if (const auto* rt = o.get<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        position = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
    }
    // In a parent 400 wide with scale 2, anchors at 0.5, position 20, sizeDelta 100 and pivot 0.5
    // give a = b = 200, size 100 and the pivot at 220. On screen that is origin 440, reaching from
    // 340 to 540.
    Vec2 span = parent.max - parent.min;
    Vec2 a = parent.min + mul(span, anchorMin), b = parent.min + mul(span, anchorMax);
    // With the anchors at one point sizeDelta is the whole size; with them apart it is added to
    // the span between them.
    Vec2 size = (b - a) + sizeDelta;
    Vec2 pivotAt = a + mul(b - a, pivot) + position;
    Vec3 s = o.localScale();
    Frame f;
    // The place uses the parent's scale only. The object's own scale enters below and acts around
    // the pivot, from which min and max are measured.
    f.origin = parent.origin + mul(pivotAt, parent.scale);
    f.scale = mul(parent.scale, {s.x, s.y});
    f.min = {-size.x * pivot.x, -size.y * pivot.y};
    f.max = {size.x * (1 - pivot.x), size.y * (1 - pivot.y)};
    return f;
}

// Tells a nested canvas from an outermost one; only an outermost canvas starts a layout of its
// own.
bool hasCanvasAbove(const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (p->get<Canvas>()) return true;
    return false;
}

// The first component of type T that is active and enabled. A disabled one is passed over and the
// search goes on.
template <class T> T* live(const Object& o) {
    for (std::size_t i = 0; i < o.components().size(); ++i)
        if (auto* t = dynamic_cast<T*>(o.components()[i].get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Like live(), but asks the Component whether it is live, so T may be an interface without that
// question, such as PointerHandler.
template <class T> T* liveHandler(const Object& o) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

} // namespace

class Ui final : public Facility {
public:
    static constexpr Stage stage = Stage::Ui;
    explicit Ui(World& world) : world_(world) {}

    // Called when a canvas is enabled, so the list holds no disabled ones.
    void add(Canvas& c) { canvases_.push_back(&c); }
    void remove(Canvas& c) { std::erase(canvases_, &c); }

    // The window's size when it has told us (each frame), else the display's current mode.
    std::optional<Vec2> screenOverride;
    // The last fallback keeps both sides above zero, as scaleOf() takes logarithms of them.
    Vec2 screen() const {
        if (screenOverride) return *screenOverride;
        ScreenMode m = display().current();
        return m.width > 0 && m.height > 0 ? Vec2{float(m.width), float(m.height)} : Vec2{1280, 720};
    }

    float scaleOf(const Canvas& c) {
        Vec2 ref = c.referenceResolution;
        if (!(ref.x > 0 && ref.y > 0) || !std::isfinite(ref.x) || !std::isfinite(ref.y)) {
            warnOnce(c.object().name() + ": a canvas reference resolution must be positive; using scale 1");
            return 1;
        }
        float match = std::isfinite(c.matchWidthOrHeight) ? clamp01(c.matchWidthOrHeight) : 0.5f;
        Vec2 sc = screen();
        float logW = lw::log2(sc.x / ref.x), logH = lw::log2(sc.y / ref.y);
        return lw::exp2(lerp(logW, logH, match));
    }

    // ---- layout

    struct Element {
        // A plain pointer, as each caller makes the list afresh and drops it when done.
        Object* object;
        Frame frame;
        Rect rect;
        // The order of the nearest canvas at or above the object.
        int canvasOrder;
    };

    // Every visible UI object, back to front: by canvas order, then in hierarchy order.
    std::vector<Element> elements() {
        std::vector<Element> out;
        for (Canvas* c : canvases_) {
            Object& o = c->object();
            // A nested canvas is reached through its outermost one; starting from it too would
            // list its objects twice.
            if (hasCanvasAbove(o)) continue;
            float s = scaleOf(*c);
            Vec2 sc = screen();
            // The root is the screen in canvas units: 1920 pixels at scale 1.5 are 1280 units.
            Frame root{{0, 0}, {s, s}, {0, 0}, {sc.x / s, sc.y / s}};
            visit(o, root, c->sortingOrder, out, true);
        }
        // Must be stable: within one order the hierarchy decides what lies in front, both for
        // drawing and, read backwards, for the pointer.
        std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.canvasOrder < b.canvasOrder; });
        return out;
    }

    // The frame of one object, worked out up its parents; nothing when it is not under a live canvas.
    std::optional<Frame> frameOf(const Object& o) {
        // Has to agree with elements() and visit(): the same root frame, and nothing below an
        // inactive object or a disabled nested canvas. Change them together.
        if (const Canvas* c = o.get<Canvas>(); c && !hasCanvasAbove(o)) {
            if (!c->isActiveAndEnabled()) return std::nullopt;
            float s = scaleOf(*c);
            Vec2 sc = screen();
            return Frame{{0, 0}, {s, s}, {0, 0}, {sc.x / s, sc.y / s}};
        }
        if (const Canvas* c = o.get<Canvas>(); c && !c->isActiveAndEnabled()) return std::nullopt;
        // A chain that ends without having met a canvas has no place on the screen.
        if (!o.parent() || !o.activeSelf()) return std::nullopt;
        auto parent = frameOf(*o.parent());
        if (!parent) return std::nullopt;
        return childFrame(*parent, o);
    }

    // ---- selection

    Object* selected() const { return world_.resolve(selected_); }

    // A selection from the game (not the pointer's): a screen that opens names its first element so.
    void selectFromGame(Object* o) {
        if (o) home_ = o->id();
        select(o);
        selectedByGame_ = true;
    }

    // A menu is open when an element on show holds the selection, or a dropdown's list is open.
    bool menuOpen() const {
        Object* o = selected();
        return openDropdown() || (o && live<Selectable>(*o));
    }

    void select(Object* o) {
        if (selecting_) {
            lw::log("UI: a selection was asked for while one was being announced; ignored");
            return;
        }
        selectedByGame_ = false;
        Object* current = selected();
        if (current == o) {
            if (!o) selected_ = {};
            return;
        }
        selecting_ = true;
        if (current) send(current->id(), [](PointerHandler& h) { h.onDeselect(); });
        selected_ = o ? o->id() : ObjectId{};
        if (o) send(selected_, [](PointerHandler& h) { h.onSelect(); });
        selecting_ = false;
    }

    // True for parents of the object under the pointer too, since hover_ holds the whole chain.
    bool hoveredId(ObjectId id) const { return std::find(hover_.begin(), hover_.end(), id) != hover_.end(); }
    bool pressedId(ObjectId id) const { return pressTarget_ == id && world_.resolve(id); }

    // ---- dropdown lists (one open at a time)

    ObjectId expanded{};
    // An index into the open list's options: set by Dropdown::show(), then moved by the keys, the
    // wheel and the pointer.
    int highlight = 0;

    // Null when the dropdown has been destroyed or disabled, even if expanded still holds its id.
    Dropdown* openDropdown() const {
        Object* o = world_.resolve(expanded);
        return o ? live<Dropdown>(*o) : nullptr;
    }
    int hoverOption = -1; // the option under the pointer in the last frame
    int listFirst = 0; // the first option shown when the list is longer than the screen has room for

    // Where the open list lies: below the dropdown, one row of the dropdown's height per option, or above it
    // when only there is room; a list too long for either side shows as many rows as the roomier side holds
    // and scrolls with the highlight.
    struct ListLayout {
        Rect field;     // the dropdown itself
        bool above = false;
        int rows = 0;   // how many options are shown
    };
    // A field at y 100 and 30 high on a screen 720 high has room for 3 rows below and 19 above.
    // Two options go below; five do not fit there and go above.
    std::optional<ListLayout> listLayout(const Dropdown& d) {
        auto f = frameOf(d.object());
        if (!f) return std::nullopt;
        ListLayout l{f->screen()};
        int n = int(d.options.size());
        if (!(l.field.height > 0) || n == 0) return std::nullopt;
        // The small addition keeps an exact fit, which rounding may leave just under a whole
        // number, from losing a row.
        int below = int(std::floor(l.field.y / l.field.height + 1e-4f));
        int above = int(std::floor((screen().y - l.field.y - l.field.height) / l.field.height + 1e-4f));
        // Below is preferred. The list goes above only when it does not fit below and above either
        // holds it all or has more room.
        l.above = n > below && (n <= above || above > below);
        // At least one row is shown even when neither side has room.
        l.rows = std::clamp(std::min(n, l.above ? above : below), 1, n);
        return l;
    }
    // Scrolls the list so that the highlight is shown.
    void keepHighlightShown(const Dropdown& d) {
        auto l = listLayout(d);
        if (!l) return;
        int n = int(d.options.size());
        // The bounds put the highlight within the shown rows: with 10 options, 4 rows and
        // highlight 6 the first row may be 3 to 6, so 0 becomes 3. Both callers clamp the
        // highlight to the options first, which keeps the lower bound from passing the upper.
        listFirst = std::clamp(listFirst, std::max(0, highlight - l->rows + 1), std::min(highlight, n - l->rows));
        listFirst = std::clamp(listFirst, 0, std::max(0, n - l->rows));
    }
    // The rectangle of option i on the screen; none when it is scrolled out of the list.
    std::optional<Rect> optionRect(const Dropdown& d, int i) {
        auto l = listLayout(d);
        if (!l || i < listFirst || i >= listFirst + l->rows) return std::nullopt;
        // Row 1 touches the field. In a list above it the options therefore run upwards, with the
        // first one lowest.
        float row = float(i - listFirst + 1);
        Rect r = l->field;
        return Rect{r.x, l->above ? r.y + row * r.height : r.y - row * r.height, r.width, r.height};
    }
    int optionAt(const Dropdown& d, Vec2 p) {
        // Options scrolled out have no rectangle and so cannot be hit; -1 means none.
        for (int i = 0; i < int(d.options.size()); ++i)
            if (auto r = optionRect(d, i); r && r->contains(p)) return i;
        return -1;
    }
    // Moves the highlight of the open list by a number of options (down positive), scrolling as it goes.
    void moveHighlight(Dropdown& d, int by) {
        int n = int(d.options.size());
        // Stops at both ends and does not wrap round.
        highlight = std::clamp(highlight + by, 0, std::max(0, n - 1));
        keepHighlightShown(d);
    }

    // ---- events

    struct Event {
        enum class Kind { Navigate, Submit, Cancel, Move, Down, Up, Leave };
        Kind kind;
        NavDir dir = NavDir::Up;
        Vec2 at{};
    };
    // Events wait here until update(), in the order they came.
    void queue(Event e) { queue_.push_back(e); }

    Object* hovered() const { return hover_.empty() ? nullptr : world_.resolve(hover_.front()); }

    void update(float) override {
        // Taken out before handling, so an event queued by a handler waits for the next update and
        // does not grow the vector being walked.
        auto events = std::move(queue_);
        queue_.clear();
        for (const Event& e : events) handle(e);
        // Unscaled time, so that a held axis repeats at the same pace whatever the game's time
        // scale.
        readInput(world_.engine().unscaledDeltaTime());
        // Done even when the pointer rests, since elements may have moved, appeared or gone
        // beneath it.
        refreshHover();
    }

    std::vector<ui::DrawItem> drawList();

private:
    // scaleOf() runs many times in a frame, so a plain log call would repeat the same line without
    // end. Lines are compared by their full text.
    void warnOnce(const std::string& line) {
        if (std::find(warned_.begin(), warned_.end(), line) != warned_.end()) return;
        warned_.push_back(line);
        lw::log(line);
    }

    // Adds a parent before its children, so children lie in front of it. Returning early leaves
    // out the whole subtree.
    void visit(Object& o, const Frame& parent, int order, std::vector<Element>& out, bool root) {
        if (!o.activeSelf()) return;
        // The outermost canvas takes the root frame as it is; its own RectTransform and scale are
        // not used.
        Frame f = root ? parent : childFrame(parent, o);
        if (!root)
            if (const Canvas* c = o.get<Canvas>()) {
                if (!c->isActiveAndEnabled()) return;
                // A nested canvas passes its own order to everything below it.
                order = c->sortingOrder;
            }
        out.push_back({&o, f, f.screen(), order});
        for (std::size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], f, order, out, false);
    }

    // Calls f on every active, enabled pointer handler of the object.
    template <class F> void send(ObjectId id, F f) {
        Object* o = world_.resolve(id);
        if (!o) return;
        // The index and the size are read again at each step, so a handler that adds a component
        // leaves no stale iterator behind.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c)) f(*h);
        }
    }

    // The topmost object under the point whose graphic takes pointer events, and the chain up from it.
    std::vector<ObjectId> chainAt(Vec2 p) {
        // Walked from the back of the list, which is the front of the screen.
        auto all = elements();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (!it->rect.contains(p)) continue;
            bool target = false;
            for (std::size_t i = 0; i < it->object->components().size() && !target; ++i) {
                auto* g = dynamic_cast<Graphic*>(it->object->components()[i].get());
                target = g && g->isActiveAndEnabled() && g->raycastTarget;
            }
            // Without an enabled graphic that takes pointer events the object lets the pointer
            // through to whatever lies behind.
            if (!target) continue;
            std::vector<ObjectId> chain;
            // Goes on past the canvas to the root of the hierarchy, so handlers on any ancestor
            // can be found.
            for (Object* o = it->object; o; o = o->parent()) chain.push_back(o->id());
            return chain;
        }
        return {};
    }

    template <class T> ObjectId firstWith(const std::vector<ObjectId>& chain) const {
        // The innermost match wins: a press on the label inside a button finds the button.
        for (ObjectId id : chain)
            if (Object* o = world_.resolve(id); o && liveHandler<T>(*o)) return id;
        return {};
    }

    void refreshHover() {
        std::vector<ObjectId> now = pointerInside_ ? chainAt(pointer_) : std::vector<ObjectId>{};
        std::vector<ObjectId> before = std::move(hover_);
        // Replaced before any event goes out, so a handler that asks what is hovered gets the new
        // answer. Exits are sent before enters.
        hover_ = now;
        for (ObjectId id : before)
            if (std::find(now.begin(), now.end(), id) == now.end()) send(id, [](PointerHandler& h) { h.onPointerExit(); });
        for (ObjectId id : now)
            if (std::find(before.begin(), before.end(), id) == before.end()) send(id, [](PointerHandler& h) { h.onPointerEnter(); });
        // The pointer moved onto an option highlights it; resting there leaves the keys and the wheel free.
        int under = -1;
        if (Dropdown* d = openDropdown(); d && pointerInside_) under = optionAt(*d, pointer_);
        // Compared with the last option under the pointer, so only a change of option moves the
        // highlight.
        if (under >= 0 && under != hoverOption) highlight = under;
        hoverOption = under;
    }

    void handle(const Event& e) {
        switch (e.kind) {
        case Event::Kind::Navigate: navigate(e.dir); break;
        case Event::Kind::Submit: submit(); break;
        case Event::Kind::Cancel: cancel(); break;
        case Event::Kind::Move:
            // The position is stored first, as both the hover and the drag read it. A drag goes on
            // while the pointer is outside the slider.
            pointer_ = e.at;
            pointerInside_ = true;
            refreshHover();
            if (Object* o = world_.resolve(dragging_))
                if (auto* s = live<Slider>(*o)) drag(*s);
            break;
        case Event::Kind::Down: pointerDown(); break;
        case Event::Kind::Up: pointerUp(); break;
        case Event::Kind::Leave:
            pointerInside_ = false;
            // Forgets the press, so a release after this sends neither onPointerUp nor a click.
            pressTarget_ = dragging_ = {};
            refreshHover();
            break;
        }
    }

    void drag(Slider& s) {
        auto f = frameOf(s.object());
        if (!f) return;
        Rect r = f->screen();
        if (!(r.width > 0)) return;
        // On a slider from x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 in a
        // range of 0 to 10. Beyond the ends the value stays at the limit.
        float t = clamp01((pointer_.x - r.x) / r.width);
        s.setValue(lerp(s.minValue, s.maxValue, t));
    }

    void pointerDown() {
        if (!pointerInside_) return;
        refreshHover();
        pressOption_ = -1;
        if (Dropdown* d = openDropdown()) {
            // An open list takes the press: on an option it is picked at release, anywhere else it closes.
            pressOption_ = optionAt(*d, pointer_);
            if (pressOption_ < 0) d->hide();
            return;
        }
        // Pressing anything but the selection lets go of it; an interactable selectable takes it.
        ObjectId sel = firstWith<Selectable>(hover_);
        pressOnSelection_ = sel == selected_ && world_.resolve(sel) && !selectedByGame_;
        if (sel != selected_) select(nullptr);
        if (Object* o = world_.resolve(sel))
            if (auto* s = live<Selectable>(*o); s && s->interactable && s->navigation != Navigation::None) select(o);
        pressTarget_ = firstWith<PointerHandler>(hover_);
        send(pressTarget_, [](PointerHandler& h) { h.onPointerDown(); });
        if (Object* o = world_.resolve(pressTarget_))
            if (auto* s = live<Slider>(*o); s && s->interactable) {
                dragging_ = pressTarget_;
                drag(*s);
            }
    }

    void pointerUp() {
        if (pressOption_ >= 0) {
            pressOption_ = -1;
            // A press in the list picks where it is let go: dragged along the list, the option under it then.
            if (Dropdown* d = openDropdown(); d && pointerInside_)
                if (int at = optionAt(*d, pointer_); at >= 0) {
                    d->hide();
                    d->setValue(at);
                }
            return;
        }
        ObjectId pressed = pressTarget_;
        pressTarget_ = dragging_ = {};
        if (!world_.resolve(pressed)) return;
        send(pressed, [](PointerHandler& h) { h.onPointerUp(); });
        if (pointerInside_ && firstWith<PointerHandler>(hover_) == pressed) {
            // Pointer events are not recorded: a click on a button is, as the script's click line.
            Object* o = world_.resolve(pressed);
            Button* b = o ? live<Button>(*o) : nullptr;
            if (b && b->pointerSelectsFirst && !pressOnSelection_) return; // this press only selected it
            if (b && b->interactable) world_.engine().input().record("click " + o->name());
            send(pressed, [](PointerHandler& h) { h.onPointerClick(); });
        }
    }

    bool reachable(const Selectable& s) const {
        return s.isActiveAndEnabled() && s.interactable && s.navigation != Navigation::None;
    }

    // Where a move from an empty selection lands: the element the game last selected (the first of the screen
    // it opened), while it can still be reached; else the first reachable one of the frontmost canvas.
    Selectable* firstElement() {
        // frameOf() makes sure that the remembered element is on show, as reachable() does not
        // look for a canvas above it.
        if (Object* o = world_.resolve(home_))
            if (auto* s = live<Selectable>(*o); s && reachable(*s) && frameOf(*o)) return s;
        // Only a strictly higher order replaces the choice, so within one order the first in the
        // hierarchy is taken.
        Selectable* best = nullptr;
        int order = 0;
        for (auto& e : elements())
            if (auto* s = live<Selectable>(*e.object); s && reachable(*s) && (!best || e.canvasOrder > order)) {
                best = s;
                order = e.canvasOrder;
            }
        return best;
    }

    // The element reached from the selected one by a move, or nullptr.
    Selectable* next(const Selectable& from, NavDir d) {
        switch (from.navigation) {
        case Navigation::None: return nullptr;
        case Navigation::Explicit: {
            Selectable* to = d == NavDir::Up     ? from.selectOnUp
                             : d == NavDir::Down ? from.selectOnDown
                             : d == NavDir::Left ? from.selectOnLeft
                                                 : from.selectOnRight;
            // An explicit neighbour must still be on show and interactable.
            return to && reachable(*to) && frameOf(to->object()) ? to : nullptr;
        }
        case Navigation::Horizontal:
            if (d == NavDir::Up || d == NavDir::Down) return nullptr;
            break;
        case Navigation::Vertical:
            if (d == NavDir::Left || d == NavDir::Right) return nullptr;
            break;
        case Navigation::Automatic: break;
        }
        auto all = elements();
        auto at = std::find_if(all.begin(), all.end(), [&](auto& e) { return e.object == &from.object(); });
        if (at == all.end()) return nullptr; // not on show: no place to move from
        if (from.wrapRows && (d == NavDir::Left || d == NavDir::Right))
            if (Selectable* wrapped = wrapRow(from, at->rect, d == NavDir::Right, all)) return wrapped;
        Vec2 c = at->rect.center(), dir = dirVector(d);
        Selectable* best = nullptr;
        float bestScore = 0;
        for (auto& e : all) {
            auto* s = live<Selectable>(*e.object);
            if (!s || s == &from || !reachable(*s)) continue;
            Vec2 v = e.rect.center() - c;
            float along = v.x * dir.x + v.y * dir.y;
            if (!(along > 1e-3f)) continue;
            // Nearer and better in line scores higher: the distance along the move over the squared distance.
            float score = along / (v.x * v.x + v.y * v.y);
            if (score > bestScore) {
                bestScore = score;
                best = s;
            }
        }
        return best;
    }

    // Right (or Left) at the end of a grid's row: the first element of the next row (the last of the row above);
    // nothing when there is still an element of the row that way, or no row to go to.
    Selectable* wrapRow(const Selectable& from, Rect at, bool right, const std::vector<Element>& all) {
        auto sameRow = [&](Rect r) { return r.y < at.y + at.height && at.y < r.y + r.height; };
        // The nearest row that way, then its first (its last, going left) element.
        auto better = [&](const Element& a, const Element& b) {
            Vec2 ca = a.rect.center(), cb = b.rect.center();
            if (std::fabs(ca.y - cb.y) > at.height / 2) return right ? ca.y > cb.y : ca.y < cb.y;
            return right ? ca.x < cb.x : ca.x > cb.x;
        };
        float cx = at.center().x;
        const Element* best = nullptr;
        for (auto& e : all) {
            auto* s = live<Selectable>(*e.object);
            if (!s || s == &from || !reachable(*s)) continue;
            Vec2 c = e.rect.center();
            if (sameRow(e.rect)) {
                if (right ? c.x > cx : c.x < cx) return nullptr; // the row goes on
                continue;
            }
            if (!s->wrapRows || (right ? c.y > at.y : c.y < at.y + at.height)) continue;
            if (!best || better(e, *best)) best = &e;
        }
        return best ? live<Selectable>(*best->object) : nullptr;
    }

    void navigate(NavDir d) {
        if (Dropdown* open = openDropdown()) {
            // Up and Down move the highlight; Left and Right stay in the list, which keeps the keys.
            bool listAbove = false;
            // In a list above the field later options lie higher, so Up has to add to the index
            // there.
            if (auto l = listLayout(*open)) listAbove = l->above;
            if (d == NavDir::Up) moveHighlight(*open, listAbove ? 1 : -1);
            if (d == NavDir::Down) moveHighlight(*open, listAbove ? -1 : 1);
            return;
        }
        Object* o = selected();
        Selectable* s = o ? live<Selectable>(*o) : nullptr;
        if (!s) { // nothing to move from: the move only finds the screen's first element
            if (Selectable* first = firstElement()) select(&first->object());
            return;
        }
        // The element may use the move itself: a slider takes Left and Right, and the selection
        // then stays.
        if (s->interactable && s->move(d)) return;
        if (Selectable* to = next(*s, d)) select(&to->object());
    }

    void submit() {
        if (Dropdown* open = openDropdown()) {
            // Read before hide(). The range test below covers options that were changed while the
            // list was open.
            int pick = highlight;
            open->hide();
            if (pick >= 0 && pick < int(open->options.size())) open->setValue(pick);
            return;
        }
        Object* o = selected();
        Selectable* s = o ? live<Selectable>(*o) : nullptr;
        if (s && s->interactable) s->submit();
    }

    void cancel() {
        if (Dropdown* open = openDropdown()) {
            open->hide();
            // Closing the list uses up the cancel; the selected element does not hear of it.
            return;
        }
        // Heard by the selected element; with nothing on show selected, by the screen's first element.
        Object* o = selected();
        if (!o || !live<Selectable>(*o)) {
            Selectable* first = firstElement();
            o = first ? &first->object() : nullptr;
        }
        if (o) send(o->id(), [](PointerHandler& h) { h.onCancel(); });
    }

    void readInput(float realDt) {
        InputRig& in = world_.engine().input();
        std::optional<NavDir> key;
        if (in.keyPressed(Key::Up)) key = NavDir::Up;
        else if (in.keyPressed(Key::Down)) key = NavDir::Down;
        else if (in.keyPressed(Key::Left)) key = NavDir::Left;
        else if (in.keyPressed(Key::Right)) key = NavDir::Right;

        float h = in.axis(input::AxisName("Horizontal").index()), v = in.axis(input::AxisName("Vertical").index());
        std::optional<NavDir> axis;
        if (std::max(std::fabs(h), std::fabs(v)) >= ui::axisThreshold) {
            if (std::fabs(h) > std::fabs(v)) axis = h > 0 ? NavDir::Right : NavDir::Left;
            else axis = v > 0 ? NavDir::Up : NavDir::Down;
        }
        bool axisFires = false;
        if (axis != heldAxis_) {
            heldAxis_ = axis;
            repeatIn_ = ui::firstRepeatDelay;
            axisFires = axis.has_value();
        } else if (heldAxis_) {
            repeatIn_ -= realDt;
            if (repeatIn_ <= 1e-6f) {
                axisFires = true;
                repeatIn_ = std::max(repeatIn_ + ui::repeatInterval, 0.0f);
            }
        }
        // Arrow keys feed the axes too: a key and the axis it moves count as one move.
        if (key) navigate(*key);
        else if (axisFires) navigate(*heldAxis_);
        if (in.keyPressed(Key::Return) || in.keyPressed(Key::Space)) submit();
        if (in.keyPressed(Key::Escape) || in.keyPressed(Key::F)) cancel();
        // The wheel scrolls an open list: up goes to the earlier options.
        if (Dropdown* open = openDropdown(); open && in.scroll() != 0) {
            int steps = int(std::lround(in.scroll()));
            if (steps == 0) steps = in.scroll() > 0 ? 1 : -1;
            moveHighlight(*open, -steps);
        }
    }

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Event> queue_;
    ObjectId selected_{}, home_{};
    bool selecting_ = false;
    // pointer
    Vec2 pointer_{};
    bool pointerInside_ = false;
    std::vector<ObjectId> hover_; // from the object under the pointer up to the top
    ObjectId pressTarget_{}, dragging_{};
    int pressOption_ = -1;
    bool pressOnSelection_ = false; // the pointer's press went down on the element the player had selected
    bool selectedByGame_ = false;   // the selection is the game's (a screen's first element), not the player's
    // a held axis
    std::optional<NavDir> heldAxis_;
    float repeatIn_ = 0;
    std::vector<std::string> warned_;
};

std::vector<ui::DrawItem> Ui::drawList() {
    auto all = elements();
    // The tint of each selectable's graphic.
    std::vector<std::pair<const Graphic*, Color>> tints;
    // Gathered before any drawing item is made, since a selectable may tint a graphic on an object
    // that comes earlier in the list.
    for (auto& e : all)
        if (auto* s = live<Selectable>(*e.object)) {
            // Without a named target the selectable tints the first live graphic on its own
            // object.
            const Graphic* g = s->targetGraphic ? s->targetGraphic : live<Graphic>(*e.object);
            if (g) tints.push_back({g, s->tint()});
        }
    std::vector<ui::DrawItem> out;
    for (auto& e : all) {
        Object& o = *e.object;
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            auto* g = dynamic_cast<const Graphic*>(o.components()[i].get());
            if (!g || !g->isActiveAndEnabled()) continue;
            ui::DrawItem item{};
            // Tested by type; a graphic that is neither an Image nor a RawImage counts as text.
            item.kind = dynamic_cast<const Image*>(g)      ? ui::DrawItem::Kind::Image
                        : dynamic_cast<const RawImage*>(g) ? ui::DrawItem::Kind::RawImage
                                                           : ui::DrawItem::Kind::Text;
            item.graphic = g;
            item.rect = e.rect;
            item.scale = e.frame.scale;
            item.color = g->color;
            // Goes through all entries, so two selectables that share a graphic both multiply its
            // colour.
            for (auto& [tg, tint] : tints)
                if (tg == g) item.color = mul(item.color, tint);
            item.canvasOrder = e.canvasOrder;
            out.push_back(item);
        }
    }
    // Added last, so the open list lies over everything else.
    if (Dropdown* d = openDropdown()) {
        auto f = frameOf(d->object());
        for (int i = 0; f && i < int(d->options.size()); ++i) {
            auto at = optionRect(*d, i);
            if (!at) continue; // scrolled out of the list
            ui::DrawItem item{};
            item.kind = ui::DrawItem::Kind::DropdownOption;
            item.dropdown = d;
            item.option = i;
            item.highlighted = i == highlight;
            item.rect = *at;
            item.scale = f->scale;
            // Takes the order of the frontmost item, which keeps the whole list sorted by
            // canvasOrder.
            item.canvasOrder = out.empty() ? 0 : out.back().canvasOrder;
            out.push_back(item);
        }
    }
    return out;
}

namespace {
// Uses the component's own world, while activeUi() uses that of the running engine.
Ui& uiOf(const Component& c) { return worldOf(c.object()).facility<Ui>(); }
Ui& activeUi() { return Engine::current().world().facility<Ui>(); }
} // namespace

// ---- engine/ui.h

void ui::setScreenSize(Vec2 pixels) {
    // Refuses zero, negative, NaN and infinite sizes, which would otherwise reach the logarithms
    // and divisions of the layout.
    if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        lw::log("UI: the screen size must be positive; kept as it was");
        return;
    }
    activeUi().screenOverride = pixels;
}
Vec2 ui::screenSize() { return activeUi().screen(); }
// Like the other input calls below, only queues: nothing changes until the next update().
void ui::navigate(NavDir d) { activeUi().queue({Ui::Event::Kind::Navigate, d, {}}); }
void ui::submit() { activeUi().queue({Ui::Event::Kind::Submit}); }
void ui::cancel() { activeUi().queue({Ui::Event::Kind::Cancel}); }
// The direction only fills the field; a Move event does not read it.
void ui::pointerMove(Vec2 screen) { activeUi().queue({Ui::Event::Kind::Move, NavDir::Up, screen}); }
void ui::pointerDown() { activeUi().queue({Ui::Event::Kind::Down}); }
void ui::pointerUp() { activeUi().queue({Ui::Event::Kind::Up}); }
void ui::pointerLeave() { activeUi().queue({Ui::Event::Kind::Leave}); }
Object* ui::hovered() { return activeUi().hovered(); }
// Asks for the engine first, so it can be called while none exists and then answers false.
bool ui::menuOpen() { return Engine::exists() && activeUi().menuOpen(); }
std::vector<ui::DrawItem> ui::drawList() { return activeUi().drawList(); }

std::vector<Rect> ui::keepClearOfControls(const std::vector<DrawItem>& items) {
    std::vector<Rect> out;
    for (const DrawItem& item : items) {
        bool keep = item.kind == DrawItem::Kind::DropdownOption;
        if (item.kind == DrawItem::Kind::Image) {
            auto& img = *static_cast<const Image*>(item.graphic);
            const Object& o = img.object();
            keep = img.clearOfControls || o.get<Selectable>() || (o.parent() && o.parent()->get<Selectable>());
        }
        if (keep && item.rect.width > 0 && item.rect.height > 0) out.push_back(item.rect);
    }
    return out;
}

Rect ui::filledRect(const Image& image, Rect r) {
    if (image.type != ImageType::Filled) return r;
    // A fill amount that is not finite counts as full.
    float t = std::isfinite(image.fillAmount) ? clamp01(image.fillAmount) : 1;
    if (image.fillMethod == FillMethod::Horizontal) {
        float w = r.width * t;
        // Origin 1 keeps the right edge in place: x 100, width 200 and fill 0.25 give x 250 and
        // width 50.
        return {image.fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    if (image.fillMethod == FillMethod::Vertical) {
        float h = r.height * t;
        // Here origin 1 keeps the top edge in place, and any other value the bottom.
        return {r.x, image.fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
    }
    return r; // radial: the renderer cuts the wedge
}

} // namespace lw::engine

// ---- platform/ui.h

namespace lw {

using engine::uiOf;

float Canvas::scaleFactor() const { return uiOf(*this).scaleOf(*this); }
Vec2 Canvas::size() const {
    Vec2 s = uiOf(*this).screen();
    float k = scaleFactor();
    // The screen in canvas units, the same size the root frame has in the layout.
    return {s.x / k, s.y / k};
}
void Canvas::onEnable() { uiOf(*this).add(*this); }
void Canvas::onDisable() { uiOf(*this).remove(*this); }
Canvas::~Canvas() {
    // A canvas destroyed while enabled must take its pointer out of the list, or the next layout
    // would follow a dangling one.
    if (isActiveAndEnabled()) uiOf(*this).remove(*this);
}
void Canvas::describe(Describe& d) {
    d.field("referenceResolution", referenceResolution);
    d.field("matchWidthOrHeight", matchWidthOrHeight);
    d.field("sortingOrder", sortingOrder);
}

// Anchors in the parent's corners with no offset and no extra size make the rectangle equal to the
// parent's. The pivot is left alone.
void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}
Rect RectTransform::screenRect() const {
    auto f = uiOf(*this).frameOf(object());
    // An empty rectangle when the element is not under a live canvas.
    return f ? f->screen() : Rect{};
}
void RectTransform::describe(Describe& d) {
    d.field("anchorMin", anchorMin);
    d.field("anchorMax", anchorMax);
    d.field("pivot", pivot);
    d.field("anchoredPosition", anchoredPosition);
    d.field("sizeDelta", sizeDelta);
}

void Image::describe(Describe& d) {
    d.field("sprite", sprite);
    d.field("color", color);
    d.field("fillAmount", fillAmount);
    d.field("type", type, ImageType::Filled);                  // 0 simple, 1 sliced, 2 filled
    d.field("fillMethod", fillMethod, FillMethod::Radial360); // 0 horizontal, 1 vertical, 2 radial
    d.field("raycastTarget", raycastTarget);
    d.field("clearOfControls", clearOfControls);
}

void RawImage::describe(Describe& d) {
    d.field("texture", texture);
    d.field("color", color);
    d.field("uvRect.x", uvRect.x);
    d.field("uvRect.y", uvRect.y);
    d.field("uvRect.width", uvRect.width);
    d.field("uvRect.height", uvRect.height);
}

void TextLabel::describe(Describe& d) {
    d.field("text", text);
    d.field("fontSize", fontSize);
    d.field("color", color);
    d.field("iconSet", iconSet);
}

// ---- selectables

SelectionState Selectable::state() const {
    // The order of the tests is the precedence: disabled, pressed, selected, highlighted. Pressed
    // also needs the pointer over the element, so sliding off drops that look while the button is
    // still held.
    if (!interactable) return SelectionState::Disabled;
    engine::Ui& u = uiOf(*this);
    bool hovered = u.hoveredId(object().id());
    if (hovered && u.pressedId(object().id())) return SelectionState::Pressed;
    if (isSelected()) return SelectionState::Selected;
    if (hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::tint() const {
    Color c = colors.normal;
    switch (state()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors.highlighted; break;
    case SelectionState::Pressed: c = colors.pressed; break;
    case SelectionState::Selected: c = colors.selected; break;
    case SelectionState::Disabled: c = colors.disabled; break;
    }
    // The multiplier scales alpha too, and each channel stops at 1: 0.6 with a multiplier of 2
    // gives 1 and not 1.2.
    float m = colors.multiplier;
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

bool Selectable::isSelected() const { return uiOf(*this).selected() == &object(); }
bool Selectable::isHovered() const { return uiOf(*this).hoveredId(object().id()); }

void Selectable::describe(Describe& d) { d.field("interactable", interactable); }

void Button::bindClick(Component& target, std::string operation) {
    // A missing operation is reported here, when it is bound; the call is added all the same.
    if (!target.findOperation(operation))
        lw::log("Scene error: Button on " + object().name() + ": " + target.typeName() + " on " + target.object().name() +
                " has no operation \"" + operation + "\"");
    bound_.add(ui::operationCall(target, std::move(operation)));
}

void Button::click() {
    if (!isActiveAndEnabled() || !interactable) return;
    // Calls bound with bindClick() run before the listeners added in code.
    bound_.run();
    added_.run();
}

void Button::describe(Describe& d) {
    Selectable::describe(d);
    d.operation("click", [this] { click(); });
}

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    // The state and the checkmark change before the listeners run, so they see the new value.
    setIsOnWithoutNotify(on);
    changed_.run(on);
}
void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    if (checkmark) checkmark->setEnabled(on_);
}
// Ui::submit() has already checked that the toggle is interactable. A click arrives without that
// check, so onPointerClick() makes it itself.
void Toggle::submit() { setIsOn(!on_); }
void Toggle::onPointerClick() {
    if (isActiveAndEnabled() && interactable) setIsOn(!on_);
}
void Toggle::update() {
    // Brings the checkmark back in line when it was assigned or switched by something other than
    // this toggle.
    if (checkmark && checkmark->enabled() != on_) checkmark->setEnabled(on_);
}
void Toggle::describe(Describe& d) {
    Selectable::describe(d);
    d.field("isOn", on_);
}

float Slider::clampValue(float v) const {
    // The limits are sorted first because minValue may be the larger one, and std::clamp needs
    // them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}
void Slider::setValue(float v) {
    float next = clampValue(v);
    // Compared after clamping, so pushing past the end of the range tells the listeners nothing.
    if (next == value_) return;
    value_ = next;
    showValue();
    changed_.run(value_);
}
void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    showValue();
}
float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // An empty range gives 0 and no division by zero. A reversed one works: from 10 to 0 the value
    // 7 gives -3 / -10 = 0.3.
    return std::fabs(span) > 1e-12f && std::isfinite(span) ? clamp01((value_ - minValue) / span) : 0;
}
void Slider::showValue() {
    float t = normalizedValue();
    if (fill) fill->fillAmount = t;
    if (handle) {
        // Both anchors at t put the handle at that share of its parent's width; its vertical
        // anchors stay.
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}
bool Slider::move(NavDir d) {
    // Returning false for Up and Down lets Ui::navigate() go on to a neighbour.
    if (d != NavDir::Left && d != NavDir::Right) return false;
    // A tenth of the range. For a reversed range this step is negative, so Right still moves the
    // handle to the right.
    float step = wholeNumbers ? 1 : (maxValue - minValue) * 0.1f;
    setValue(value_ + (d == NavDir::Right ? step : -step));
    // Used up even at the end of the range, so holding the key there does not jump to the next
    // element.
    return true;
}
void Slider::update() {
    // The range may have changed since the value was set.
    float v = clampValue(value_);
    if (v != value_) setValue(v);
    // Repeated each update, so a fill or handle assigned later also gets the right position.
    showValue();
}
void Slider::describe(Describe& d) {
    Selectable::describe(d);
    d.field("minValue", minValue);
    d.field("maxValue", maxValue);
    d.field("wholeNumbers", wholeNumbers);
    d.field("value", value_);
}

void Dropdown::setValue(int index) {
    // With no options there is nothing to choose: the value stays and no listener runs.
    if (options.empty()) return;
    index = std::clamp(index, 0, int(options.size()) - 1);
    if (index == value_) return;
    value_ = index;
    // The caption is updated before the listeners run.
    refreshShownValue();
    changed_.run(value_);
}
void Dropdown::setValueWithoutNotify(int index) {
    // Unlike setValue(), an empty list resets the value to 0 here.
    value_ = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    refreshShownValue();
}
void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}
void Dropdown::addOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    // The value may have had no option until now: after clearOptions() it is 0, and the first text
    // added appears as the caption.
    refreshShownValue();
}
void Dropdown::refreshShownValue() {
    if (!captionText) return;
    // A value outside the options gives an empty caption.
    captionText->text = value_ >= 0 && value_ < int(options.size()) ? options[std::size_t(value_)] : std::string();
}
void Dropdown::show() {
    if (!isActiveAndEnabled() || !interactable || options.empty()) return;
    engine::Ui& u = uiOf(*this);
    // There is one such id for the whole UI, so opening this list closes any other.
    u.expanded = object().id();
    // Must be set before keepHighlightShown(), which scrolls a long list to the current value.
    u.highlight = std::clamp(value_, 0, int(options.size()) - 1);
    u.listFirst = 0;
    // Makes an option already under the pointer count as newly entered, so the next hover refresh
    // highlights it.
    u.hoverOption = -1;
    u.keepHighlightShown(*this);
}
void Dropdown::hide() {
    engine::Ui& u = uiOf(*this);
    // Every dropdown calls this when it is disabled; without the test it would close another one's
    // list.
    if (u.expanded == object().id()) u.expanded = {};
}
bool Dropdown::expanded() const { return uiOf(*this).expanded == object().id(); }
void Dropdown::submit() {
    if (expanded()) hide();
    else show();
}
void Dropdown::onPointerClick() {
    if (isActiveAndEnabled() && interactable && !expanded()) show();
}
void Dropdown::onDisable() { hide(); }
void Dropdown::describe(Describe& d) {
    Selectable::describe(d);
    d.field("value", value_);
}

// ---- selection

void ui::select(Object* o) { engine::activeUi().selectFromGame(o); }
Object* ui::selected() { return engine::activeUi().selected(); }
// Goes past selectFromGame(), so home_ is kept and the next move can return to that element.
void ui::clearSelection() { engine::activeUi().select(nullptr); }

// Keeps the object's id beside the component's address. The call first resolves the id and then
// looks for the address among the object's components, so the pointer is not followed once its
// target is gone.
std::function<void()> ui::operationCall(Component& target, std::string operation) {
    ObjectId id = target.object().id();
    Component* component = &target;
    return [id, component, operation = std::move(operation)] {
        Object* o = resolve(id);
        if (!o) return;
        for (auto& c : o->components())
            if (c.get() == component) {
                component->callOperation(operation);
                // Leaves at once, because the operation may have changed the component list this
                // loop was walking.
                return;
            }
    };
}

} // namespace lw
