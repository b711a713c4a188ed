// The options panel shared by the main menu and the pause menu.
#include "scenes/options.h"

#include "menus/captionsToggle.h"
#include "menus/dropdownControls.h"
#include "menus/fullscreenManager.h"
#include "menus/languageDropdown.h"
#include "menus/mainMenu.h"
#include "menus/volumeManager.h"
#include "scenes/build.h"

#include <string>
#include <utility>
#include <vector>

namespace lw::scene {

namespace {

// The frame sits at the bottom middle and is 740 units high, so its top stays below the menus' titles (which
// start 780 units up) and it fits the narrowest screen, 4:3 (1440 units wide).
constexpr Vec2 frameSize{1360, 740};
constexpr float columnX = 330; // the two columns' centres, left and right of the middle
constexpr float rowY[] = {190, 40, -110};

// A caption on the left of a row and the control's element on its right.
Object& row(Object& frame, std::string name, std::string caption, float x, float y) {
    textLabel(element(name + "Caption", frame, {0.5f, 0.5f}, {x - 225, y}, {250, 110}), std::move(caption), 44,
          TextAlign::Right);
    return element(std::move(name), frame, {0.5f, 0.5f}, {x + 100, y}, {380, 110});
}

Slider& volumeSlider(Object& frame) {
    Object& o = row(frame, "VolumeSlider", "options.volume", -columnX, rowY[0]);
    auto& s = o.add<Slider>();
    // The whole row takes the pointer, not only the thin bar; it shows the buttons' gold frame while the slider
    // is selected (and a faint one under the pointer), nothing otherwise.
    s.targetGraphic = &image(o, "ui_button_normal");
    s.colors.normal = s.colors.disabled = {1, 1, 1, 0};
    s.colors.highlighted = {1, 1, 1, 0.4f};
    s.colors.pressed = s.colors.selected = {1, 1, 1, 1};
    // The bar spans the row, so a press at a fraction of the bar is that fraction of the volume.
    Object& back = element("Back", o, {0.5f, 0.5f}, {}, {0, 34});
    back.get<RectTransform>()->anchorMin = {0, 0.5f};
    back.get<RectTransform>()->anchorMax = {1, 0.5f};
    image(back, "ui_bar_back").raycastTarget = false;
    Object& fill = object("Fill", {}, &back);
    fill.add<RectTransform>().stretch();
    s.fill = &image(fill, "ui_bar_fill", {0.95f, 0.8f, 0.45f, 1});
    s.fill->type = ImageType::Filled;
    s.fill->raycastTarget = false;
    Object& handle = element("Handle", back, {1, 0.5f}, {}, {56, 56});
    image(handle, "touch_joystick_knob").raycastTarget = false;
    s.handle = handle.get<RectTransform>();
    s.setValueWithoutNotify(1);
    return s;
}

Dropdown& dropdown(Object& frame, std::string name, std::string caption, float x, float y) {
    Object& o = row(frame, std::move(name), std::move(caption), x, y);
    auto& d = o.add<Dropdown>();
    d.targetGraphic = &image(o, "ui_button_normal");
    d.captionText = &label(element("Label", o, {0.5f, 0.5f}, {-10, 0}, {330, 90}), "", 40, TextAlign::Left);
    label(element("Arrow", o, {1, 0.5f}, {-30, 0}, {40, 90}), "v", 40);
    return d;
}

// Options by keys of the text tables, written in the stored language now and whenever it changes.
void localOptions(Dropdown& d, std::vector<std::string> keys) {
    for (const std::string& key : keys) d.options.push_back(game::texts::text(key));
    d.refreshShownValue();
    auto& shown = d.object().add<game::localOptions>();
    shown.dropdown = &d;
    shown.keys = std::move(keys);
}

// Up, down, left and right between the panel's controls only, never to the menu beneath.
void link(Selectable& s, Selectable* up, Selectable* down, Selectable* left, Selectable* right) {
    s.navigation = Navigation::Explicit;
    s.selectOnUp = up;
    s.selectOnDown = down;
    s.selectOnLeft = left;
    s.selectOnRight = right;
}

} // namespace

Options options(Object& parent, game::mainMenu& menu, Object& holder, game::dangerCaptions* captions) {
    Options o;
    Object& panelObject = object("OptionsPanel", {}, &parent);
    panelObject.add<RectTransform>().stretch();
    // Content covers the whole screen with nothing to see, so no press reaches the menu beneath; the frame
    // on it is opaque.
    o.content = &panel("Content", panelObject, {0, 0, 0, 0}, "");
    Object& frame = element("OptionsFrame", *o.content, {0.5f, 0}, {0, 20 + frameSize.y / 2}, frameSize);
    image(frame, "ui_panel", {0.1f, 0.1f, 0.12f, 1});
    textLabel(element("OptionsTitle", frame, {0.5f, 1}, {0, -55}, {800, 90}), "options.title", 52);

    o.volume = &volumeSlider(frame);
    o.fullScreen = &toggle("FullScreenToggle", frame, {0.5f, 0.5f}, {-columnX, rowY[1]}, "options.fullScreen");
    o.captions = &toggle("CaptionsToggle", frame, {0.5f, 0.5f}, {-columnX, rowY[2]}, "options.captions");
    o.resolution = &dropdown(frame, "ResolutionDropdown", "options.resolution", columnX, rowY[0]);
    o.scheme = &dropdown(frame, "SchemeDropdown", "options.scheme", columnX, rowY[1]);
    localOptions(*o.scheme, {"scheme.touch", "scheme.gamepad", "scheme.keyboard"});
    // The language's caption and options are the same in every language: each language by its own name.
    o.language = &dropdown(frame, "LanguageDropdown", "options.language", columnX, rowY[2]);
    o.language->addOptions({"中文", "English"});
    o.back = &button("OptionsBackButton", frame, {0.5f, 0}, {0, 95}, "options.back", menu, "OptionsBack");

    link(*o.volume, nullptr, o.fullScreen, nullptr, nullptr); // left and right move the volume
    link(*o.fullScreen, o.volume, o.captions, nullptr, o.scheme);
    link(*o.captions, o.fullScreen, o.back, nullptr, o.language);
    link(*o.resolution, nullptr, o.scheme, o.volume, nullptr);
    link(*o.scheme, o.resolution, o.language, o.fullScreen, nullptr);
    link(*o.language, o.scheme, o.back, o.captions, nullptr);
    link(*o.back, o.captions, nullptr, o.captions, o.language);
    // Escape, F or gamepad B on any of them closes the panel (an open list takes the first press itself).
    closedBy(*o.back, {o.back});
    for (Selectable* s : std::initializer_list<Selectable*>{o.volume, o.fullScreen, o.captions, o.resolution, o.scheme, o.language})
        s->object().add<ClickOnCancel>().close = o.back;

    o.volumeManager = &holder.add<game::volumeManager>();
    o.volumeManager->slider = o.volume;
    o.volume->onValueChanged([m = o.volumeManager](float v) { m->ChangeSlider(v); });
    o.fullscreenManager = &holder.add<game::fullscreenManager>();
    o.fullscreenManager->toggle = o.fullScreen;
    o.fullscreenManager->resolucionesDropDown = o.resolution;
    o.fullScreen->onValueChanged([m = o.fullscreenManager](bool on) { m->ActivarPantallaCompleta(on); });
    o.resolution->onValueChanged([m = o.fullscreenManager](int i) { m->CambiarResolucion(i); });
    o.dropdownControls = &holder.add<game::dropdownControls>();
    o.dropdownControls->dropdown = o.scheme;
    o.captionsToggle = &holder.add<game::captionsToggle>();
    o.captionsToggle->toggle = o.captions;
    o.captionsToggle->captions = captions;
    o.languageDropdown = &holder.add<game::languageDropdown>();
    o.languageDropdown->dropdown = o.language;

    o.content->setActive(false);
    o.animator = &optionsPanelAnimator(panelObject);
    return o;
}

} // namespace lw::scene
