#pragma once
// The user interface: canvases of elements laid out for a reference resolution and scaled to any screen,
// images, buttons, toggles, sliders, dropdowns, raw images and text labels; one current selection that the
// keyboard and gamepad move; pointer (mouse and touch) enter, exit, click and selection events.
//
// Screen space is in pixels with the origin at the bottom left and y up. An element's rectangle follows from
// its RectTransform inside its parent's rectangle, up to the canvas, which covers the whole screen.
//
// Input reaches the UI at frame step 6 (after updates and routines): the arrow keys and the "Horizontal" /
// "Vertical" axes move the selection (an axis held past 0.5 repeats after 0.5 s, then every 0.1 s, in real
// time, so menus work while the game is paused), Return or Space submits (clicks the selected button, flips
// the selected toggle, opens or picks in a dropdown), Escape cancels (closes an open dropdown list). Only
// active, interactable elements under an enabled canvas are reached by navigation and pointer clicks.
#include "platform/object.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lw {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // bottom left corner and size
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(Rect, Rect) = default;
};

// Actions run in the order they were added; add returns a handle for remove. An action may add or remove
// actions while they run: the change counts from the next run.
template <class... Args> class Actions {
public:
    int add(std::function<void(Args...)> action) {
        entries_.push_back({next_, std::move(action)});
        return next_++;
    }
    bool remove(int handle) { return std::erase_if(entries_, [&](auto& e) { return e.handle == handle; }) > 0; }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    void run(Args... args) const {
        auto copy = entries_;
        for (auto& e : copy)
            if (e.action) e.action(args...);
    }

private:
    struct Entry {
        int handle;
        std::function<void(Args...)> action;
    };
    std::vector<Entry> entries_;
    int next_ = 1;
};

// Pointer and selection events. A game component may derive from this beside lw::Component to hear them;
// they go to the active, enabled components of the element's object:
// enter / exit to every object from the one under the pointer up to its canvas, down / up / click to the first
// object up that chain with a handler (a click: pressed and released on the same one), select / deselect and
// cancel to the selected object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {}
    virtual void onSelect() {}
    virtual void onDeselect() {}
    virtual void onCancel() {}
};

// The root of a UI: lays its elements out in units of the reference resolution, scaled to the screen by
// blending the width and height ratios (0: fit the width, 1: fit the height, 0.5: between, geometrically).
// Disabling the canvas hides its elements and takes them out of navigation and pointer events.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0; // a higher canvas is drawn over a lower one and takes the pointer first

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas size in its own units (the screen divided by the scale factor).
    Vec2 size() const;

    void onEnable() override;
    void onDisable() override;
    ~Canvas() override;
    void describe(Describe& d) override;
};

// Where an element lies inside its parent's rectangle. The anchors are fractions of the parent's rectangle
// (0,0 bottom left, 1,1 top right); the element's pivot lies anchoredPosition away from the anchor point, and
// its size is the anchors' span plus sizeDelta. The object's x and y scale scale the element about its pivot.
// An element without one fills its parent.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Anchors the element at the corners of its parent: it fills it, inset by nothing.
    void stretch();
    // The element's rectangle on the screen; empty when it is not under a canvas.
    Rect screenRect() const;

    void describe(Describe& d) override;
};

// Something drawn: an image, a raw image or a text label.
class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true; // takes pointer events (and blocks them from what lies below)
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;      // 0..1 of the image shown, for a filled image
    int fillOrigin = 0;        // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true; // radial
    bool preserveAspect = false;
    bool clearOfControls = false; // a box the player reads (the crow's): the touch controls stand aside from it

    void describe(Describe& d) override;
};

// A texture drawn through a rectangle of its coordinates (0..1; a moving rectangle scrolls it).
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};

    void describe(Describe& d) override;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A label with inline markup (platform/text.h): "<br>" breaks the line, "<sprite=4>" shows icon 4 of iconSet.
class TextLabel : public Graphic {
public:
    TextLabel() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;  // canvas units
    TextAlign alignment = TextAlign::TopLeft;
    std::string iconSet;  // the named set of inline icons
    bool wordWrap = true; // wraps inside the element's width
    bool richText = true; // markup tags take effect; off: shown as written

    void describe(Describe& d) override;
};

enum class NavDir { Up, Down, Left, Right };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
// Automatic: the nearest element in the direction pressed; Horizontal / Vertical: only along that axis;
// Explicit: the selectOn... neighbours; None: never reached by navigation nor selected by the pointer.
enum class Navigation { Automatic, Horizontal, Vertical, Explicit, None };

// Tints of an element's graphic by state, multiplied with the graphic's own colour when drawn.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1;
};

// An element that can hold the selection: the base of buttons, toggles, sliders and dropdowns.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr; // the graphic tinted by state; none: the first graphic on this object
    Navigation navigation = Navigation::Automatic;
    Selectable* selectOnUp = nullptr; // explicit navigation
    Selectable* selectOnDown = nullptr;
    Selectable* selectOnLeft = nullptr;
    Selectable* selectOnRight = nullptr;
    // Automatic navigation in a grid: Right from the last element of a row goes on to the first of the next
    // row, Left from the first back to the last of the row above, among the elements that wrap too.
    bool wrapRows = false;

    SelectionState state() const;
    Color tint() const; // the state's colour times the multiplier
    bool isSelected() const;
    bool isHovered() const;

    // Actions run when this element gains the selection (from navigation, the pointer or ui::select).
    int onSelected(std::function<void()> action) { return selected_.add(std::move(action)); }
    bool removeOnSelected(int handle) { return selected_.remove(handle); }

    // Called by the UI: submit on the selected element; a move it takes for itself (a slider's value)
    // returns true; cancel.
    virtual void submit() {}
    virtual bool move(NavDir) { return false; }
    void onSelect() override { selected_.run(); }

    void describe(Describe& d) override;

private:
    Actions<> selected_;
};

// Runs its click actions when clicked by the pointer or submitted while selected, if interactable.
class Button : public Selectable {
public:
    // A click by the pointer on it while it is not the player's selection (made by the pointer or the keys; a
    // screen's first element, selected as it opens, is not) only selects it; the next click clicks (a shop's
    // article shows what it is before it is paid for). Submitting while selected clicks at once.
    bool pointerSelectsFirst = false;

    // Click actions added at run time; removeAllOnClick removes these, not the scene's bindings.
    int onClick(std::function<void()> action) { return added_.add(std::move(action)); }
    bool removeOnClick(int handle) { return added_.remove(handle); }
    void removeAllOnClick() { added_.clear(); }
    // The scene's binding of a click to a published operation of a component ("PlayGame"); bindings run
    // before the actions added at run time.
    void bindClick(Component& target, std::string operation);
    std::size_t clickActionCount() const { return bound_.size() + added_.size(); }

    // A click as the player makes it: nothing happens unless the button is active and interactable.
    void click();

    void submit() override { click(); }
    void onPointerClick() override { click(); }
    void describe(Describe& d) override;

private:
    Actions<> bound_, added_;
};

// On or off; a click or submit flips it. Its checkmark graphic is enabled exactly while it is on.
class Toggle : public Selectable {
public:
    Graphic* checkmark = nullptr;

    bool isOn() const { return on_; }
    // Sets the state; the change actions run when it differs.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    int onValueChanged(std::function<void(bool)> action) { return changed_.add(std::move(action)); }
    bool removeOnValueChanged(int handle) { return changed_.remove(handle); }
    void removeAllOnValueChanged() { changed_.clear(); }

    void submit() override;
    void onPointerClick() override;
    void update() override;
    void describe(Describe& d) override;

private:
    bool on_ = true;
    Actions<bool> changed_;
};

// A value between minValue and maxValue, dragged left to right by the pointer or stepped by Left / Right
// while selected (a tenth of the range, or 1 with whole numbers). It keeps its fill image's fill amount and
// its handle's anchors at the value.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Image* fill = nullptr;
    RectTransform* handle = nullptr;

    float value() const { return value_; }
    // Sets the value, kept within the range (rounded with whole numbers); the change actions run when it differs.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    int onValueChanged(std::function<void(float)> action) { return changed_.add(std::move(action)); }
    bool removeOnValueChanged(int handle) { return changed_.remove(handle); }
    void removeAllOnValueChanged() { changed_.clear(); }

    bool move(NavDir d) override;
    void update() override;
    void describe(Describe& d) override;

private:
    float clampValue(float v) const;
    void showValue();
    float value_ = 0;
    Actions<float> changed_;
};

// A choice among option texts. Submit (or a click) opens the list below it (above it when only there is
// room; a list too long for the screen shows what fits and scrolls). In the open list Up / Down (arrows, stick,
// d-pad), the wheel and the pointer move the highlight; submit, or letting go of a press on an option, picks
// (the press may be dragged along the list first); cancel (Escape, F, gamepad B) or a press elsewhere closes it
// without a choice, and does nothing more.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    TextLabel* captionText = nullptr; // shows the chosen option

    int value() const { return value_; }
    // Picks an option (kept within the options); the change actions run when it differs.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void clearOptions();
    void addOptions(const std::vector<std::string>& texts);
    // Writes the chosen option into the caption.
    void refreshShownValue();
    int onValueChanged(std::function<void(int)> action) { return changed_.add(std::move(action)); }
    bool removeOnValueChanged(int handle) { return changed_.remove(handle); }
    void removeAllOnValueChanged() { changed_.clear(); }

    void show(); // opens the list
    void hide();
    bool expanded() const;

    void submit() override;
    void onPointerClick() override;
    void onDisable() override;
    void describe(Describe& d) override;

private:
    int value_ = 0;
    Actions<int> changed_;
};

// Actions for pointer and selection events of an element, for scenes that bind them to operations
// (a hover sound on a menu button).
class PointerEvents : public Component, public PointerHandler {
public:
    Actions<> enter, exit, down, up, click, select, deselect;
    void onPointerEnter() override { enter.run(); }
    void onPointerExit() override { exit.run(); }
    void onPointerDown() override { down.run(); }
    void onPointerUp() override { up.run(); }
    void onPointerClick() override { click.run(); }
    void onSelect() override { select.run(); }
    void onDeselect() override { deselect.run(); }
};

namespace ui {

// Makes an object the current selection (nullptr: none); the old one hears deselect, the new one select.
// Selecting the object already selected does nothing; clear first to have select heard again.
void select(Object* o);
Object* selected();
void clearSelection();
// An action that calls a published operation of a component ("SoundHover"), and does nothing once the
// component's object has gone.
std::function<void()> operationCall(Component& target, std::string operation);

} // namespace ui

} // namespace lw
