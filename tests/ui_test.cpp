// The UI: canvas scaling, layout, the selection and its navigation, buttons and the other controls, pointers.
#include "engine/ui.h"
#include "harness.h"
#include "platform/time.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

using namespace lw;
using engine::Source;

namespace {

// A game component that hears pointer and selection events, as the shop's inspector does.
class probe : public Component, public PointerHandler {
public:
    int enters = 0, exits = 0, clicks = 0, selects = 0, deselects = 0;
    void onPointerEnter() override { ++enters; }
    void onPointerExit() override { ++exits; }
    void onPointerClick() override { ++clicks; }
    void onSelect() override { ++selects; }
    void onDeselect() override { ++deselects; }
};

// Published operations for click bindings by name.
class menuProbe : public Component {
public:
    int played = 0;
    void describe(Describe& d) override { d.operation("PlayGame", [this] { ++played; }); }
};

Canvas& makeCanvas(const char* name = "Canvas", int order = 0) {
    auto& c = createObject(name).add<Canvas>();
    c.sortingOrder = order;
    return c;
}

Object& makeElement(Object& parent, const char* name, Vec2 at, Vec2 size) {
    Object& o = createObject(name, &parent);
    auto& rt = o.add<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o;
}

// A button with an image, counting its clicks.
struct Counted {
    Button* button = nullptr;
    int clicks = 0;
};
void makeButton(Object& parent, const char* name, Vec2 at, Counted& out, Vec2 size = {200, 80}) {
    Object& o = makeElement(parent, name, at, size);
    o.add<Image>();
    out.button = &o.add<Button>();
    out.button->onClick([&out] { ++out.clicks; });
}

void press(test::Headless& h, Key k) {
    h.engine().input().setKey(Source::Keyboard, k, true);
    h.frame();
    h.engine().input().setKey(Source::Keyboard, k, false);
    h.frame();
}

Vec2 centreOf(const Component& c) { return c.object().get<RectTransform>()->screenRect().center(); }

void clickAt(test::Headless& h, Vec2 p) {
    engine::ui::pointerMove(p);
    engine::ui::pointerDown();
    engine::ui::pointerUp();
    h.frame();
}

Object* selectedButton() { return ui::selected(); }

void expectRect(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

TEST(UiNavigationTest, ArrowsMoveDownAColumnAndAlongARowAndSubmitClicksOnce) {
    Counted column[3], row[3];
    test::Headless h([&] {
        Object& canvas = makeCanvas().object();
        makeButton(canvas, "play", {0, 300}, column[0]);
        makeButton(canvas, "options", {0, 150}, column[1]);
        makeButton(canvas, "quit", {0, 0}, column[2]);
        makeButton(canvas, "easy", {-300, -300}, row[0]);
        makeButton(canvas, "normal", {0, -300}, row[1]);
        makeButton(canvas, "hard", {300, -300}, row[2]);
    });
    ui::select(&column[0].button->object());
    press(h, Key::Down);
    EXPECT_EQ(selectedButton(), &column[1].button->object());
    press(h, Key::Down);
    EXPECT_EQ(selectedButton(), &column[2].button->object());
    press(h, Key::Up);
    EXPECT_EQ(selectedButton(), &column[1].button->object());

    press(h, Key::Return);
    EXPECT_EQ(column[1].clicks, 1);
    EXPECT_EQ(column[0].clicks + column[2].clicks, 0);
    h.frames(5); // a held-over key clicks nothing more
    EXPECT_EQ(column[1].clicks, 1);

    // From the bottom of the column down to the row's middle, then along the row and stopping at its end.
    press(h, Key::Down);
    press(h, Key::Down);
    EXPECT_EQ(selectedButton(), &row[1].button->object());
    press(h, Key::Right);
    EXPECT_EQ(selectedButton(), &row[2].button->object());
    press(h, Key::Right);
    EXPECT_EQ(selectedButton(), &row[2].button->object());
    press(h, Key::Left);
    press(h, Key::Left);
    EXPECT_EQ(selectedButton(), &row[0].button->object());
    press(h, Key::Space);
    EXPECT_EQ(row[0].clicks, 1);

    // Nothing selected: submit clicks nothing, and a move only selects the first button, the one the game
    // selected last; once that is gone, the first one on show.
    ui::clearSelection();
    press(h, Key::Return);
    EXPECT_EQ(row[0].clicks + row[1].clicks + row[2].clicks + column[1].clicks, 2);
    press(h, Key::Down);
    EXPECT_EQ(selectedButton(), &column[0].button->object());
    ui::clearSelection();
    column[0].button->object().setActive(false);
    press(h, Key::Right);
    EXPECT_EQ(selectedButton(), &column[1].button->object());
    EXPECT_EQ(column[0].clicks + column[1].clicks + column[2].clicks, 1);
}

TEST(UiNavigationTest, AHeldAxisRepeatsInRealTimeAndAnArrowCountsOnce) {
    Counted list[8];
    test::Headless h([&] {
        Object& canvas = makeCanvas().object();
        static const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
        for (int i = 0; i < 8; ++i) makeButton(canvas, names[i], {0, 400 - 100.0f * i}, list[i], {300, 60});
    });
    auto index = [&] {
        for (int i = 0; i < 8; ++i)
            if (ui::selected() == &list[i].button->object()) return i;
        return -1;
    };
    time::setTimeScale(0); // the pause menu: navigation goes on
    ui::select(&list[0].button->object());
    auto& rig = h.engine().input();
    int vertical = engine::InputRig::axisIndex("Vertical");
    rig.setAxis(Source::Gamepad, vertical, -0.8f);
    h.frame();
    EXPECT_EQ(index(), 1);
    h.frames(29);
    EXPECT_EQ(index(), 1); // held for less than half a second
    h.frame();
    EXPECT_EQ(index(), 2);
    h.frames(5);
    EXPECT_EQ(index(), 2);
    h.frame();
    EXPECT_EQ(index(), 3); // then every tenth of a second
    rig.setAxis(Source::Gamepad, vertical, 0.3f); // under the threshold: let go
    h.frames(60);
    EXPECT_EQ(index(), 3);

    // The keyboard's arrow feeds the axis as well: one press is one move.
    rig.setKey(Source::Keyboard, Key::Down, true);
    rig.setAxis(Source::Keyboard, vertical, -1);
    h.frame();
    EXPECT_EQ(index(), 4);
}

TEST(UiNavigationTest, ElementsThatCannotBeUsedAreSkippedAndNotClickable) {
    Counted top, locked, hidden, bottom, elsewhere;
    Canvas* other = nullptr;
    test::Headless h([&] {
        Object& canvas = makeCanvas().object();
        makeButton(canvas, "top", {0, 300}, top);
        makeButton(canvas, "locked", {0, 150}, locked);
        makeButton(canvas, "hidden", {0, 0}, hidden);
        makeButton(canvas, "bottom", {0, -150}, bottom);
        other = &makeCanvas("Other");
        makeButton(other->object(), "elsewhere", {0, -300}, elsewhere);
    });
    locked.button->interactable = false;
    hidden.button->object().setActive(false);
    other->setEnabled(false);
    ui::select(&top.button->object());
    press(h, Key::Down);
    EXPECT_EQ(ui::selected(), &bottom.button->object());
    press(h, Key::Down); // the disabled canvas is out of reach
    EXPECT_EQ(ui::selected(), &bottom.button->object());

    // Selected from code while locked (the wardrobe's first button): submit and the pointer do nothing.
    ui::select(&locked.button->object());
    EXPECT_EQ(locked.button->state(), SelectionState::Disabled);
    press(h, Key::Return);
    clickAt(h, centreOf(*locked.button));
    locked.button->click();
    EXPECT_EQ(locked.clicks, 0);
    clickAt(h, centreOf(*elsewhere.button));
    EXPECT_EQ(elsewhere.clicks, 0);
    // Unlocked, it clicks.
    locked.button->interactable = true;
    clickAt(h, centreOf(*locked.button));
    EXPECT_EQ(locked.clicks, 1);
}

TEST(UiButtonTest, ClickActionsComeAndGoAtRunTime) {
    Counted b;
    menuProbe* menu = nullptr;
    test::Headless h([&] {
        Object& canvas = makeCanvas().object();
        makeButton(canvas, "addbtn", {0, 0}, b);
        menu = &createObject("menu").add<menuProbe>();
    });
    Button& button = *b.button;
    button.bindClick(*menu, "PlayGame");
    int skins = 0;
    int first = button.onClick([&] { ++skins; });
    button.onClick([&] { ++skins; }); // registered twice: runs twice
    int once = 0;
    int self = 0;
    self = button.onClick([&] {
        ++once;
        button.removeOnClick(self); // goes from the next click on
    });
    button.click();
    EXPECT_EQ(skins, 2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(menu->played, 1);
    EXPECT_TRUE(button.removeOnClick(first));
    EXPECT_FALSE(button.removeOnClick(first));
    button.click();
    EXPECT_EQ(skins, 3);
    EXPECT_EQ(once, 1);

    // Removing all the run-time actions keeps the scene's binding.
    button.removeAllOnClick();
    button.click();
    EXPECT_EQ(skins, 3);
    EXPECT_EQ(b.clicks, 2);
    EXPECT_EQ(menu->played, 3);
    EXPECT_EQ(button.clickActionCount(), 1u);

    // A binding whose target has gone does nothing; an unknown operation is logged.
    menu->object().remove();
    h.frame();
    button.click();
    Object& stranger = createObject("stranger");
    button.bindClick(stranger.add<menuProbe>(), "NoSuchOperation");
    button.click();
    EXPECT_TRUE(h.engine().log().contains("NoSuchOperation"));
}

TEST(UiPointerTest, HoverClickAndSelectionGoToTheTopmostElement) {
    Counted under, over, sibling, top;
    probe* hover = nullptr;
    test::Headless h([&] {
        Object& high = makeCanvas("High", 5).object(); // made first, drawn last
        Object& canvas = makeCanvas("Low", 0).object();
        makeButton(canvas, "under", {-400, 0}, under);
        makeButton(canvas, "over", {-400, 0}, over); // the later sibling lies on top
        makeButton(canvas, "sibling", {400, 0}, sibling);
        hover = &over.button->object().add<probe>();
        auto& label = makeElement(over.button->object(), "price", {}, {200, 80}).add<TextLabel>();
        label.text = "10";
        makeButton(high, "top", {400, 0}, top);
    });
    Vec2 left = centreOf(*over.button);
    engine::ui::pointerMove(left);
    h.frame();
    EXPECT_EQ(hover->enters, 1);
    EXPECT_EQ(over.button->state(), SelectionState::Highlighted);
    EXPECT_EQ(under.button->state(), SelectionState::Normal);
    engine::ui::pointerMove(left + Vec2{3, 0}); // moving inside: no new enter
    h.frame();
    EXPECT_EQ(hover->enters, 1);

    engine::ui::pointerDown();
    h.frame();
    EXPECT_EQ(over.button->state(), SelectionState::Pressed);
    EXPECT_EQ(ui::selected(), &over.button->object()); // a press selects
    EXPECT_EQ(hover->selects, 1);
    engine::ui::pointerUp();
    h.frame();
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(hover->clicks, 1);
    EXPECT_EQ(under.clicks, 0);

    // The higher canvas takes the pointer where both have a button.
    clickAt(h, centreOf(*top.button));
    EXPECT_EQ(top.clicks, 1);
    EXPECT_EQ(sibling.clicks, 0);
    EXPECT_EQ(hover->exits, 1);
    EXPECT_EQ(hover->deselects, 1);

    // Pressed on one button and let go off it: no click.
    engine::ui::pointerMove(left);
    engine::ui::pointerDown();
    engine::ui::pointerMove({1, 1});
    engine::ui::pointerUp();
    h.frame();
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(ui::selected(), &over.button->object());
    // A press on nothing lets the selection go.
    clickAt(h, {1, 1});
    EXPECT_EQ(ui::selected(), nullptr);

    // A button hidden under the pointer hears the pointer leave it.
    engine::ui::pointerMove(left);
    h.frame();
    EXPECT_EQ(hover->enters, 3);
    over.button->object().setActive(false);
    h.frame();
    EXPECT_EQ(engine::ui::hovered(), &under.button->object());
}

TEST(UiCanvasTest, ScalesFromTheReferenceResolutionToEveryScreen) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{2340, 1080}, 0.5f, 1.103970f}, // 19.5:9 phone
        {{2340, 1080}, 0, 1.21875f},
        {{2340, 1080}, 1, 1},
        {{1024, 768}, 0.5f, 0.615840f}, // 4:3 tablet
        {{1024, 768}, 0, 0.533333f},
        {{1024, 768}, 1, 0.711111f},
        {{1920, 1080}, 0.5f, 1},        // 16:9
        {{1280, 720}, 0.5f, 0.666667f},
    };
    Canvas* canvas = nullptr;
    RectTransform *panel = nullptr, *corner = nullptr, *half = nullptr;
    test::Headless h([&] {
        canvas = &makeCanvas();
        panel = &createObject("panel", &canvas->object()).add<RectTransform>();
        panel->stretch();
        Object& c = makeElement(panel->object(), "coins", {-20, -20}, {200, 100});
        corner = c.get<RectTransform>();
        corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
        Object& s = makeElement(c, "icon", {}, {100, 100});
        s.setLocalScale({0.5f, 0.5f, 1});
        half = s.get<RectTransform>();
    });
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3, 1e-5f); // headless screen
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        engine::ui::setScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        float s = canvas->scaleFactor();
        EXPECT_NEAR(s, c.scale, 1e-5f);
        expectRect(panel->screenRect(), {0, 0, c.screen.x, c.screen.y});
        // The coin counter keeps to the top right corner at its scaled size.
        Rect r = corner->screenRect();
        EXPECT_NEAR(r.x + r.width, c.screen.x - 20 * s, 1e-3f);
        EXPECT_NEAR(r.y + r.height, c.screen.y - 20 * s, 1e-3f);
        EXPECT_NEAR(r.width, 200 * s, 1e-3f);
        EXPECT_NEAR(half->screenRect().width, 50 * s, 1e-3f);
        EXPECT_NEAR(half->screenRect().center().x, r.center().x, 1e-3f);
    }
    engine::ui::setScreenSize({0, 100}); // refused
    EXPECT_EQ(engine::ui::screenSize(), (Vec2{1280, 720}));
    canvas->referenceResolution = {0, 0};
    EXPECT_EQ(canvas->scaleFactor(), 1);
    EXPECT_TRUE(h.engine().log().contains("reference resolution"));
    // Outside any canvas an element has no place on the screen.
    auto& loose = createObject("loose").add<RectTransform>();
    EXPECT_EQ(loose.screenRect(), Rect{});
}

TEST(UiSelectionTest, SelectAndDeselectAreHeardOncePerChange) {
    Counted a, b;
    probe *pa = nullptr, *pb = nullptr;
    test::Headless h([&] {
        Object& canvas = makeCanvas().object();
        makeButton(canvas, "a", {0, 100}, a);
        makeButton(canvas, "b", {0, -100}, b);
        pa = &a.button->object().add<probe>();
        pb = &b.button->object().add<probe>();
    });
    int selectedActions = 0;
    b.button->onSelected([&] { ++selectedActions; });
    ui::select(&a.button->object());
    ui::select(&a.button->object()); // already selected: nothing heard
    EXPECT_EQ(pa->selects, 1);
    EXPECT_TRUE(a.button->isSelected());
    ui::select(&b.button->object());
    EXPECT_EQ(pa->deselects, 1);
    EXPECT_EQ(pb->selects, 1);
    EXPECT_EQ(selectedActions, 1);
    // Clear, then select: the shop's way of having its first button heard again.
    ui::clearSelection();
    ui::select(&b.button->object());
    EXPECT_EQ(pb->selects, 2);
    EXPECT_EQ(selectedActions, 2);
    EXPECT_EQ(b.button->state(), SelectionState::Selected);
    b.button->object().remove();
    h.frame();
    EXPECT_EQ(ui::selected(), nullptr);
}

// A toggle, a slider and a dropdown in a column, each recording the values it reports.
struct UiControlsTest : ::testing::Test {
    Toggle* fullscreen = nullptr;
    Slider* volume = nullptr;
    Dropdown* scheme = nullptr;
    TextLabel* caption = nullptr;
    Image* bar = nullptr;
    test::Headless h{[this] {
        Object& canvas = makeCanvas().object();
        Object& t = makeElement(canvas, "toggle", {0, 300}, {80, 80});
        t.add<Image>();
        fullscreen = &t.add<Toggle>();
        fullscreen->checkmark = &makeElement(t, "check", {}, {60, 60}).add<Image>();
        Object& s = makeElement(canvas, "slider", {0, 150}, {600, 40});
        bar = &s.add<Image>();
        bar->type = ImageType::Filled;
        volume = &s.add<Slider>();
        volume->fill = bar;
        Object& d = makeElement(canvas, "dropdown", {0, 0}, {400, 60});
        d.add<Image>();
        scheme = &d.add<Dropdown>();
        caption = &makeElement(d, "label", {}, {400, 60}).add<TextLabel>();
        scheme->captionText = caption;
    }};
    std::vector<bool> toggled;
    std::vector<float> volumes;
    std::vector<int> schemes;

    UiControlsTest() {
        fullscreen->onValueChanged([this](bool on) { toggled.push_back(on); });
        volume->onValueChanged([this](float v) { volumes.push_back(v); });
        scheme->onValueChanged([this](int i) { schemes.push_back(i); });
    }
};

TEST_F(UiControlsTest, AToggleFlipsOnSubmitAndShowsItsCheckmarkOnlyWhileOn) {
    ui::select(&fullscreen->object());
    press(h, Key::Return);
    EXPECT_FALSE(fullscreen->isOn());
    EXPECT_FALSE(fullscreen->checkmark->enabled());
    fullscreen->setIsOn(false); // no change, nothing heard
    EXPECT_EQ(toggled, std::vector<bool>{false});
}

// A slider takes Left / Right for itself, a tenth of its range a step, kept within the range; the pointer
// drags it from its left edge.
TEST_F(UiControlsTest, ASliderStepsWithLeftAndRightWithinItsRangeAndFollowsADrag) {
    ui::select(&fullscreen->object());
    volume->setValueWithoutNotify(0.95f);
    press(h, Key::Down);
    EXPECT_EQ(ui::selected(), &volume->object());
    press(h, Key::Right);
    EXPECT_EQ(volume->value(), 1);
    EXPECT_EQ(ui::selected(), &volume->object());
    press(h, Key::Right); // already at the top: no change heard
    press(h, Key::Left);
    EXPECT_NEAR(volume->value(), 0.9f, 1e-6f);
    EXPECT_NEAR(bar->fillAmount, 0.9f, 1e-6f);
    ASSERT_EQ(volumes.size(), 2u);
    volume->setValue(std::nanf(""));
    EXPECT_EQ(volume->value(), 0);

    Rect r = volume->object().get<RectTransform>()->screenRect();
    engine::ui::pointerMove({r.x + r.width * 0.25f, r.center().y});
    engine::ui::pointerDown();
    engine::ui::pointerMove({r.x + r.width * 0.75f, r.center().y});
    engine::ui::pointerUp();
    h.frame();
    EXPECT_NEAR(volume->value(), 0.75f, 1e-4f);
}

// A dropdown's value is kept within its options and heard only when it changes.
TEST_F(UiControlsTest, ADropdownKeepsItsValueWithinItsOptions) {
    scheme->addOptions({"A", "B", "C"});
    scheme->setValue(7);
    scheme->setValue(2);
    scheme->setValue(0);
    EXPECT_EQ(schemes, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption->text, "A");
    scheme->clearOptions();
    EXPECT_EQ(caption->text, "");
}

// Submit opens a dropdown's list, Down moves in it, submit picks; Escape closes it without a change; the
// pointer picks an option where the list is drawn.
TEST_F(UiControlsTest, ADropdownIsPickedFromByKeysOrByThePointer) {
    scheme->addOptions({"A", "B", "C"});
    ui::select(&scheme->object());
    press(h, Key::Return);
    EXPECT_TRUE(scheme->expanded());
    press(h, Key::Down);
    press(h, Key::Return);
    EXPECT_FALSE(scheme->expanded());
    EXPECT_EQ(scheme->value(), 1);
    EXPECT_EQ(caption->text, "B");

    press(h, Key::Return);
    press(h, Key::Down);
    press(h, Key::Escape);
    EXPECT_FALSE(scheme->expanded());
    EXPECT_EQ(scheme->value(), 1);

    clickAt(h, centreOf(*scheme));
    ASSERT_TRUE(scheme->expanded());
    Rect third{};
    for (auto& item : engine::ui::drawList())
        if (item.kind == engine::ui::DrawItem::Kind::DropdownOption && item.option == 2) third = item.rect;
    clickAt(h, third.center());
    EXPECT_EQ(scheme->value(), 2);
    EXPECT_EQ(schemes, (std::vector<int>{1, 2}));
}

TEST(UiDrawListTest, BackToFrontWithStateTints) {
    Counted b;
    Image* backdrop = nullptr;
    RawImage* bubbles = nullptr;
    test::Headless h([&] {
        Object& high = makeCanvas("Menu", 3).object();
        Object& low = makeCanvas("HUD", 0).object();
        makeButton(high, "retry", {0, 0}, b);
        backdrop = &createObject("backdrop", &low).add<Image>();
        bubbles = &makeElement(low, "bubbles", {}, {300, 300}).add<RawImage>();
        bubbles->uvRect.y = 0.25f;
    });
    b.button->object().get<Image>()->color = {0.35f, 0.35f, 0.35f, 1}; // the shop's grey
    b.button->interactable = false;
    auto items = engine::ui::drawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, backdrop);
    EXPECT_EQ(items[1].graphic, bubbles);
    EXPECT_EQ(items[1].kind, engine::ui::DrawItem::Kind::RawImage);
    EXPECT_EQ(items[2].kind, engine::ui::DrawItem::Kind::Image);
    // Its own grey times the disabled tint.
    EXPECT_NEAR(items[2].color.r, 0.35f * 0.78f, 1e-5f);
    EXPECT_NEAR(items[2].color.a, 0.5f, 1e-5f);

    Image fill;
    fill.type = ImageType::Filled;
    fill.fillAmount = 0.25f;
    expectRect(engine::ui::filledRect(fill, {10, 10, 100, 20}), {10, 10, 25, 20});
    fill.fillOrigin = 1;
    expectRect(engine::ui::filledRect(fill, {10, 10, 100, 20}), {85, 10, 25, 20});
}

} // namespace
