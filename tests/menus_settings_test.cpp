// The options panel of the main menu and of the pause menu in the real scenes: each control sets and stores
// its value by keyboard, gamepad and pointer; a new start applies what was stored, and what is broken gives
// the defaults; the resolution list; the first-launch question of the control scheme; the wipe of the stored
// settings with its question; the dropdown's list by every input; the panel covers what lies beneath it.
#include "engine/input_rig.h"
#include "engine/screen.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "game_rig.h"
#include "menus/MainMenuSelectScheme.h"
#include "menus/deleteSaveData.h"
#include "core/texts.h"
#include "menus/dropdownControls.h"
#include "menus/fullscreenManager.h"
#include "menus/volumeManager.h"
#include "platform/audio.h"
#include "platform/scenes.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "menus/localText.h"
#include "story/tutorialTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace lw;

namespace {

const std::vector<ScreenMode> threeModes{{1920, 1080, 60}, {1280, 720, 60}, {1024, 768, 60}};

// What a settings file holds now, read as the next start of the game will read it.
engine::SettingsStore onDisk(const std::filesystem::path& file) {
    return engine::SettingsStore(file, [](std::string_view) {});
}

std::filesystem::path settingsFile(const std::function<void(engine::SettingsStore&)>& fill) {
    auto file = test::tempDir("settings-menu") / "settings.json";
    engine::SettingsStore store(file, [](std::string_view) {});
    store.setInt("FirstTime", 0);
    fill(store);
    store.save();
    return file;
}

// A scene started on a display with these modes, as a window reports them before the first frame; the game
// scene's opening is skipped, as a returning player does.
struct Menu {
    explicit Menu(int scene, std::filesystem::path file, std::vector<ScreenMode> modes = threeModes)
        : file(file), g(scene, 1, file, test::Opening::Skip, std::move(modes)) {
        g.frame();
    }
    std::filesystem::path file;
    test::GameRig g;

    void keys(std::initializer_list<Key> ks) {
        for (Key k : ks) g.tapKey(k);
    }
    // Presses and lets go at a point of the screen, a frame each, as a finger or a mouse does.
    void tapAt(Vec2 p) {
        engine::ui::pointerMove(p);
        engine::ui::pointerDown();
        g.frame();
        engine::ui::pointerUp();
        g.frame();
    }
    void tapOn(std::string_view name) { tapAt(g.object(name).get<RectTransform>()->screenRect().center()); }
    void openOptions() {
        if (scenes::activeIndex() == 1) g.tap("Start"); // the pause menu first
        g.submit("OptionsButton");
        ASSERT_TRUE(g.object("OptionsFrame").activeInHierarchy());
    }
    Object* selected() { return ui::selected(); }
    std::string selectedName() { return ui::selected() ? ui::selected()->name() : ""; }
    // The open list's options on the screen, in the order drawn.
    std::vector<engine::ui::DrawItem> listed() {
        std::vector<engine::ui::DrawItem> out;
        for (auto& item : engine::ui::drawList())
            if (item.kind == engine::ui::DrawItem::Kind::DropdownOption) out.push_back(item);
        return out;
    }
    Dropdown& dropdown(std::string_view name) { return *g.object(name).get<Dropdown>(); }
};

// A player who has answered the first-launch question before.
std::filesystem::path returning() { return test::storedSettings({{"FirstTime", 0}}); }

// Each control by the keys a keyboard or gamepad player presses, from the panel's back button, in the main
// menu and in the pause menu: what the player sees, what the game does with it, what is stored.
TEST(OptionsPanel, EachControlSetsAndStoresItsValue) {
    struct Case {
        const char* control;
        std::vector<Key> keys; // after the back button is selected
        std::function<void(Menu&)> check;
    };
    const std::vector<Case> cases{
        {"volume down a step", {Key::Up, Key::Up, Key::Up, Key::Left},
         [](Menu& m) {
             EXPECT_NEAR(audio::listenerVolume(), 0.9f, 1e-5f);
             m.g.frames(20); // on disk once the slider rests
             EXPECT_NEAR(onDisk(m.file).getFloat("volumeAudio", -1), 0.9f, 1e-5f);
             EXPECT_NEAR(m.g.the<game::volumeManager>().sliderValue, 0.9f, 1e-5f);
         }},
        {"full screen on", {Key::Up, Key::Up, Key::Return},
         [](Menu& m) {
             EXPECT_TRUE(screen::fullScreen());
             EXPECT_TRUE(m.g.object("FullScreenToggle").get<Toggle>()->isOn());
             EXPECT_EQ(onDisk(m.file).getInt("pantallaCompleta", -1), 1);
         }},
        {"resolution: the last entry", {Key::Right, Key::Up, Key::Up, Key::Return, Key::Down, Key::Down, Key::Return},
         [](Menu& m) {
             EXPECT_EQ(screen::currentMode(), (ScreenMode{1024, 768, 60}));
             EXPECT_EQ(m.dropdown("ResolutionDropdown").value(), 2);
             EXPECT_EQ(onDisk(m.file).getInt("numeroResolucion", -1), 2);
         }},
        {"control scheme: the second", {Key::Right, Key::Up, Key::Return, Key::Down, Key::Return},
         [](Menu& m) {
             EXPECT_EQ(m.dropdown("SchemeDropdown").value(), 1);
             EXPECT_EQ(onDisk(m.file).getInt("SelectedOption", -1), 1);
         }},
        {"language: English", {Key::Right, Key::Return, Key::Down, Key::Return},
         [](Menu& m) {
             EXPECT_EQ(m.dropdown("LanguageDropdown").value(), 1);
             EXPECT_EQ(onDisk(m.file).getString("language", ""), "en");
             EXPECT_EQ(m.g.object("OptionsTitle").get<TextLabel>()->text, "Settings");
         }},
        {"captions off", {Key::Up, Key::Return},
         [](Menu& m) { EXPECT_EQ(onDisk(m.file).getInt("captions", -1), 0); }},
    };
    for (int scene : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.control) + (scene ? " in the pause menu" : " in the main menu"));
            Menu m(scene, returning());
            m.openOptions();
            ASSERT_EQ(m.selectedName(), "OptionsBackButton");
            for (Key k : c.keys) m.g.tapKey(k);
            c.check(m);
            EXPECT_TRUE(m.g.object("OptionsFrame").activeInHierarchy()); // still open: no key did two things
        }
}

// The slider, the toggle and a dropdown by the pointer: a mouse click or a finger's tap.
TEST(OptionsPanel, ThePointerWorksEveryControl) {
    Menu m(0, returning());
    m.openOptions();
    Rect bar = m.g.object("VolumeSlider").findChild("Back")->get<RectTransform>()->screenRect();
    m.tapAt({bar.x + bar.width * 0.25f, bar.center().y});
    EXPECT_NEAR(audio::listenerVolume(), 0.25f, 0.02f);
    m.g.frames(20); // on disk once the slider rests
    EXPECT_NEAR(onDisk(m.file).getFloat("volumeAudio", -1), 0.25f, 0.02f);
    // Dragged to the left end: silence, kept for the next start.
    engine::ui::pointerMove({bar.x + bar.width * 0.6f, bar.center().y});
    engine::ui::pointerDown();
    m.g.frame();
    engine::ui::pointerMove({bar.x - 50, bar.center().y});
    m.g.frame();
    engine::ui::pointerUp();
    m.g.frame();
    EXPECT_EQ(audio::listenerVolume(), 0);
    m.g.frames(20);
    EXPECT_EQ(onDisk(m.file).getFloat("volumeAudio", -1), 0);

    m.tapOn("FullScreenToggle");
    EXPECT_TRUE(screen::fullScreen());
    m.tapOn("FullScreenToggle");
    EXPECT_FALSE(screen::fullScreen());
    EXPECT_EQ(onDisk(m.file).getInt("pantallaCompleta", -1), 0);

    m.tapOn("SchemeDropdown");
    auto options = m.listed();
    ASSERT_EQ(options.size(), 3u);
    m.tapAt(options[2].rect.center());
    EXPECT_TRUE(m.listed().empty());
    EXPECT_EQ(onDisk(m.file).getInt("SelectedOption", -1), 2);
    EXPECT_TRUE(m.g.object("OptionsFrame").activeInHierarchy());
}

// The window's full-screen key changes the display itself: the toggle follows it and the choice is kept.
TEST(OptionsPanel, TheToggleFollowsFullScreenSetByTheWindow) {
    Menu m(0, returning());
    Toggle& toggle = *m.g.object("FullScreenToggle").get<Toggle>();
    for (bool on : {true, false}) {
        engine::display().setMode(engine::display().current(), on);
        m.g.frame();
        EXPECT_EQ(toggle.isOn(), on);
        EXPECT_EQ(onDisk(m.file).getInt("pantallaCompleta", -1), on ? 1 : 0);
    }
}

// A new start of the game (a new engine on the same settings file) applies what the player chose before.
TEST(OptionsPanel, ANewStartAppliesTheStoredSettings) {
    auto file = returning();
    {
        Menu m(0, file);
        m.openOptions();
        m.keys({Key::Up, Key::Up, Key::Up, Key::Left, Key::Left, Key::Left}); // volume 0.7
        m.keys({Key::Down, Key::Return});                                      // full screen
        m.keys({Key::Right, Key::Up, Key::Up, Key::Return, Key::Down, Key::Down, Key::Return}); // 1024 x 768
        m.keys({Key::Down, Key::Return, Key::Down, Key::Down, Key::Return});    // the third scheme
        ASSERT_EQ(screen::currentMode(), (ScreenMode{1024, 768, 60}));
    }
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        Menu m(scene, file); // starts windowed at 1280 x 720, full volume, as a new display and listener do
        EXPECT_NEAR(audio::listenerVolume(), 0.7f, 1e-5f);
        EXPECT_TRUE(screen::fullScreen());
        EXPECT_TRUE(m.g.object("FullScreenToggle").get<Toggle>()->isOn());
        EXPECT_EQ(screen::currentMode(), (ScreenMode{1024, 768, 60}));
        EXPECT_EQ(m.dropdown("ResolutionDropdown").value(), 2);
        EXPECT_EQ(m.dropdown("SchemeDropdown").value(), 2);
        EXPECT_NEAR(m.g.object("VolumeSlider").get<Slider>()->value(), 0.7f, 1e-5f);
        // Starting stores nothing over the player's choice.
        EXPECT_EQ(onDisk(file).getInt("numeroResolucion", -1), 2);
        EXPECT_EQ(onDisk(file).getInt("SelectedOption", -1), 2);
    }
}

// Full screen in the current mode, which is the second entry, while the player chose the third: the list
// shows the current mode first, and that must not become the stored choice.
TEST(OptionsPanel, TheChosenResolutionOutlivesAStartInFullScreen) {
    auto file = settingsFile([](engine::SettingsStore& s) {
        s.setInt("pantallaCompleta", 1);
        s.setInt("numeroResolucion", 2);
    });
    Menu m(0, file);
    EXPECT_EQ(onDisk(file).getInt("numeroResolucion", -1), 2);
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1024, 768, 60}));
    EXPECT_EQ(m.dropdown("ResolutionDropdown").value(), 2);
    EXPECT_EQ(m.g.object("ResolutionDropdown").findChild("Label")->get<TextLabel>()->text, "1024 x 768");
}

TEST(OptionsPanel, BrokenOrOutOfRangeStoredValuesGiveTheDefaults) {
    struct Case {
        const char* what;
        std::function<void(engine::SettingsStore&)> fill;
        const char* logLine; // the one line that says so
    };
    const std::vector<Case> cases{
        {"a volume above 1", [](auto& s) { s.setFloat("volumeAudio", 7); }, "Stored volume"},
        {"a volume below 0", [](auto& s) { s.setFloat("volumeAudio", -0.5f); }, "Stored volume"},
        {"a volume that is no number", [](auto& s) { s.setFloat("volumeAudio", std::nanf("")); }, "Stored volume"},
        {"a volume stored as text", [](auto& s) { s.setString("volumeAudio", "loud"); }, "volumeAudio"},
        {"a resolution past the list", [](auto& s) { s.setInt("numeroResolucion", 9); }, "Stored resolution 9"},
        {"a resolution one past the last", [](auto& s) { s.setInt("numeroResolucion", 3); }, "Stored resolution 3"},
        {"a negative resolution", [](auto& s) { s.setInt("numeroResolucion", -1); }, "Stored resolution -1"},
        {"a scheme past the three", [](auto& s) { s.setInt("SelectedOption", 5); }, "Stored control scheme 5"},
        {"a scheme stored as text", [](auto& s) { s.setString("SelectedOption", "pad"); }, "SelectedOption"},
    };
    for (const Case& c : cases)
        for (int scene : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + " in scene " + std::to_string(scene));
            Menu m(scene, settingsFile(c.fill));
            EXPECT_FLOAT_EQ(audio::listenerVolume(), 1);
            EXPECT_EQ(screen::currentMode(), (ScreenMode{1280, 720, 60}));
            EXPECT_FALSE(screen::fullScreen());
            EXPECT_EQ(m.dropdown("ResolutionDropdown").value(), 0); // windowed: the first entry
            EXPECT_EQ(m.dropdown("SchemeDropdown").value(), 0);
            // One line, however many read it; the game's sound manager may say so too about a volume out of range.
            if (scene == 0 || c.logLine != std::string("Stored volume")) EXPECT_EQ(m.g.count(c.logLine), 1);
            else EXPECT_GE(m.g.count(c.logLine), 1);
        }
    // A settings file that is not one at all: every default, and the game goes on.
    auto file = test::tempDir("settings-menu") / "settings.json";
    std::ofstream(file) << "{\"volumeAudio\": 0.2, \"Sel";
    Menu m(0, file);
    EXPECT_FLOAT_EQ(audio::listenerVolume(), 1);
    EXPECT_TRUE(m.g.object("SchemeQuestion").activeSelf()); // nothing stored: a first launch
}

TEST(OptionsPanel, TheResolutionsListedAreTheDisplaysFastestModes) {
    Menu m(0, returning(),
           {{1920, 1080, 60}, {1920, 1080, 90}, {2340, 1080, 60}, {1280, 720, 90}, {1280, 720, 60}, {800, 600, 30}});
    EXPECT_EQ(m.dropdown("ResolutionDropdown").options, (std::vector<std::string>{"1920 x 1080", "1280 x 720"}));
    // Windowed, the list starts at its first entry; choosing one sets that size at 90 Hz.
    EXPECT_EQ(m.dropdown("ResolutionDropdown").value(), 0);
    m.openOptions();
    m.keys({Key::Right, Key::Up, Key::Up, Key::Return, Key::Down, Key::Return});
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1280, 720, 90}));
}

TEST(FirstLaunch, AsksForTheControlSchemeOnceAndKeepsTheAnswerAtOnce) {
    struct Case {
        const char* how;
        std::function<void(Menu&)> answerTheSecond;
    };
    const std::vector<Case> cases{
        {"keyboard or gamepad", [](Menu& m) { m.keys({Key::Down, Key::Return}); }},
        {"pointer", [](Menu& m) { m.tapOn("SchemeButton2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto file = test::tempDir("first-launch") / "settings.json";
        {
            Menu m(0, file);
            ASSERT_TRUE(m.g.object("SchemeQuestion").activeInHierarchy());
            EXPECT_EQ(m.selectedName(), "SchemeButton1"); // from its first frame
            // The question covers the menu: a press on a corner button beneath it does nothing but let the
            // selection go, and a Return then presses nothing: no game starts behind it.
            m.tapOn("StatButton");
            EXPECT_EQ(m.g.count("Advert requested"), 0);
            for (int f = 0; f < 12; ++f) {
                m.g.tapKey(Key::Return);
                EXPECT_EQ(scenes::activeIndex(), 0);
                EXPECT_NE(m.selectedName(), "PlayButton");
            }
            EXPECT_TRUE(m.g.object("SchemeQuestion").activeInHierarchy());
            m.g.tapKey(Key::Up); // a move brings back the question's first button, not the menu's
            EXPECT_EQ(m.selectedName(), "SchemeButton1");
            c.answerTheSecond(m);
            EXPECT_FALSE(m.g.object("SchemeQuestion").activeInHierarchy());
            EXPECT_EQ(m.selectedName(), "PlayButton");
            EXPECT_EQ(m.dropdown("SchemeDropdown").value(), 1);
            EXPECT_EQ(m.g.playFrames("ui_click").size(), 1u);
            // On disk already, should the game end now.
            EXPECT_EQ(onDisk(file).getInt("SelectedOption", -1), 1);
            EXPECT_EQ(onDisk(file).getInt("FirstTime", -1), 0);
        }
        Menu again(0, file);
        EXPECT_FALSE(again.g.object("SchemeQuestion").activeInHierarchy());
        EXPECT_EQ(again.dropdown("SchemeDropdown").value(), 1);
        EXPECT_EQ(again.selectedName(), "PlayButton");
    }
}

// Each scheme writes the tutorial texts with its own controls into the labels a scene gives the scheme's
// dropdown.
TEST(FirstLaunch, EachSchemeWritesTheTutorialTextsWithItsControls) {
    Menu m(0, returning());
    auto& controls = m.g.the<game::dropdownControls>();
    std::vector<TextLabel*> labels;
    for (int i = 0; i < 11; ++i) labels.push_back(&createObject("Slot" + std::to_string(i)).add<TextLabel>());
    TextLabel** slots[] = {&controls.textoOpcion0, &controls.textoOpcion1, &controls.textoOpcion2,
                           &controls.textoOpcion3, &controls.textoOpcion4, &controls.textoOpcion5,
                           &controls.textoOpcion6, &controls.textoOpcion7, &controls.textoOpcion8,
                           &controls.textoOpcion9, &controls.textoOpcion10};
    for (int i = 0; i < 11; ++i) *slots[i] = labels[std::size_t(i)];
    m.openOptions();
    m.keys({Key::Right, Key::Up}); // the scheme dropdown
    Dropdown& schemes = m.dropdown("SchemeDropdown");
    for (int scheme : {2, 1, 0}) {
        SCOPED_TRACE(scheme);
        for (TextLabel* l : labels) l->text = "?";
        int from = schemes.value();
        m.g.tapKey(Key::Return);
        for (int i = from; i != scheme; i += scheme > from ? 1 : -1) m.g.tapKey(scheme > from ? Key::Down : Key::Up);
        m.g.tapKey(Key::Return);
        ASSERT_EQ(schemes.value(), scheme);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(labels[std::size_t(i)]->text,
                      game::controlText(game::texts::text(game::tutorialTexts[std::size_t(i)]), scheme))
                << i;
        const char* getUp[] = {"起床 <size=140%><sprite=19></size>", "起床 <size=140%><sprite=12></size>",
                               "起床 <size=140%><sprite=5></size>"};
        EXPECT_EQ(labels[1]->text, getUp[scheme]);
    }
    EXPECT_EQ(labels[3]->text, "你不知道怎么走路吗?<br>使用左下角摇杆.");
}

// How a text's controls are written: each known name in braces becomes the scheme's icon or words; anything
// else stays as written, and a scheme that is not one reads as the first, touch.
TEST(SchemeTexts, ControlsInBracesBecomeTheSchemesIcons) {
    // An icon of the "icons" set, a little larger than the text round it.
    auto icons = [](std::initializer_list<int> numbers) {
        std::string out;
        for (int n : numbers) out += "<size=140%><sprite=" + std::to_string(n) + "></size>";
        return out;
    };
    const char* all = "{Interact}{Run}{Plant}{Water}{Hotbar}{Start}{Lantern}";
    struct Case {
        const char* text;
        int scheme;
        std::string written;
    };
    Case cases[] = {
        {all, 2, icons({5, 8, 6, 7, 9, 10, 11})},   // E, Shift, Q, R, Tab, Return, L
        {all, 1, icons({12, 13, 14, 15, 16, 18, 17})}, // A, B, X, Y, left shoulder, Start, right shoulder
        {all, 0, icons({19, 20, 21, 22, 23, 25, 24})}, // the on-screen buttons
        {"按住 {Interact} 打水", 7, "按住 " + icons({19}) + " 打水"},
        {"{move}", 2, "用 WASD 或方向键走路"},
        {"{Jump} {Interact", 2, "{Jump} {Interact"},
        {"}{}{", 1, "}{}{"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::controlText(c.text, c.scheme, game::texts::Language::Chinese), c.written);
    }
}

// Whichever of the options' controls the keys reach shows the buttons' gold frame: its graphic is a button's
// art, which the renderer draws as "..._selected" with the selection, in full. The slider's frame is not
// there at all when it is not selected.
TEST(Options, TheSelectedControlIsMarkedWithTheGoldFrame) {
    Menu m(0, returning());
    m.openOptions();
    for (const char* name : {"VolumeSlider", "FullScreenToggle", "CaptionsToggle", "ResolutionDropdown",
                             "SchemeDropdown", "LanguageDropdown", "OptionsBackButton"}) {
        SCOPED_TRACE(name);
        auto& s = *m.g.object(name).get<Selectable>();
        ui::select(&s.object());
        m.g.frame();
        auto* art = dynamic_cast<Image*>(s.targetGraphic);
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->sprite, "ui_button_normal");
        EXPECT_EQ(s.state(), SelectionState::Selected);
        EXPECT_GT(s.tint().a * art->color.a, 0.99f);
    }
    auto& slider = *m.g.object("VolumeSlider").get<Selectable>();
    EXPECT_EQ(slider.tint().a, 0) << "not selected: no frame round the bar";
}

TEST(Wipe, BackspaceHeldEightSecondsAsksAndOnlyConfirmingErases) {
    auto file = settingsFile([](engine::SettingsStore& s) {
        s.setInt("unlocked3", 1); // a skin bought with iris coins
        s.setFloat("volumeAudio", 0.5f);
        s.setInt("canSkipTutorial1", 1);
    });
    { // one engine at a time: this run ends before the next starts
        Menu m(0, file);
        auto hold = [&](double seconds) {
            m.g.engine().input().setKey(engine::Source::Script, Key::Backspace, true);
            m.g.run(seconds);
        };
        auto letGo = [&] {
            m.g.engine().input().setKey(engine::Source::Script, Key::Backspace, false);
            m.g.frame();
        };
        Object& question = m.g.object("WipeQuestion");
        hold(7.9);
        letGo();
        EXPECT_FALSE(question.activeSelf());
        EXPECT_FLOAT_EQ(m.g.the<game::deleteSaveData>().timeRemaining, 8);
        hold(7.9); // the count began again at 8
        EXPECT_FALSE(question.activeSelf());
        m.g.run(0.15);
        ASSERT_TRUE(question.activeSelf());
        EXPECT_EQ(m.selectedName(), "WipeCancelButton");
        hold(8.5); // held on: still one question, nothing erased
        letGo();
        EXPECT_TRUE(onDisk(file).hasKey("unlocked3"));

        // Escape (or gamepad B) answers no.
        m.g.tapKey(Key::Escape);
        EXPECT_FALSE(question.activeSelf());
        EXPECT_EQ(onDisk(file).getInt("unlocked3", 0), 1);
        EXPECT_EQ(scenes::activeIndex(), 0);

        // Asked again, a tap on cancel answers no too; then confirm by keys.
        hold(8.1);
        letGo();
        m.tapOn("WipeCancelButton");
        EXPECT_FALSE(question.activeSelf());
        EXPECT_EQ(onDisk(file).getInt("unlocked3", 0), 1);
        hold(8.1);
        letGo();
        ASSERT_TRUE(question.activeSelf());
        EXPECT_TRUE(m.g.playFrames("ui_click").empty());
        m.keys({Key::Left, Key::Return});
        EXPECT_FALSE(question.activeSelf());
        for (const char* key : {"unlocked3", "volumeAudio", "canSkipTutorial1", "FirstTime"})
            EXPECT_FALSE(onDisk(file).hasKey(key)) << key;
        EXPECT_EQ(m.g.playFrames("ui_click").size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")); // written whole, then put in place
    }
    Menu next(0, file);
    EXPECT_TRUE(next.g.object("SchemeQuestion").activeInHierarchy());
}

// The dropdown's list by keys: it opens, the highlight moves, a choice closes it; Escape, F and gamepad B
// close it without a choice and leave the panel open.
TEST(Dropdown, TheKeysOpenMoveChooseAndClose) {
    for (Key close : {Key::Escape, Key::F}) {
        SCOPED_TRACE(int(close));
        Menu m(0, returning());
        m.openOptions();
        m.keys({Key::Right, Key::Up, Key::Up}); // the resolution dropdown
        Dropdown& d = m.dropdown("ResolutionDropdown");
        ASSERT_EQ(m.selected(), &d.object());
        m.g.tapKey(Key::Return);
        ASSERT_TRUE(d.expanded());
        m.keys({Key::Down, Key::Down, Key::Down}); // past the last stays on the last
        ASSERT_TRUE(m.listed().back().highlighted);
        m.g.tapKey(Key::Up);
        m.g.tapKey(close);
        EXPECT_FALSE(d.expanded());
        EXPECT_EQ(d.value(), 0);
        EXPECT_EQ(screen::currentMode(), (ScreenMode{1280, 720, 60}));
        EXPECT_TRUE(m.g.object("OptionsFrame").activeInHierarchy());
        EXPECT_EQ(m.selected(), &d.object());
        m.g.tapKey(close); // the next press closes the panel
        EXPECT_FALSE(m.g.object("OptionsFrame").activeInHierarchy());
        EXPECT_EQ(m.selectedName(), "PlayButton");
    }
}

// The list by the pointer: a tap opens it, the pointer over an option and the wheel move the highlight, a
// press dragged along the list picks where it is let go, a tap elsewhere closes it without a choice.
TEST(Dropdown, ThePointerAndTheWheelOpenMoveChooseAndClose) {
    Menu m(0, returning());
    m.openOptions();
    Dropdown& d = m.dropdown("ResolutionDropdown");
    m.tapOn("ResolutionDropdown");
    ASSERT_TRUE(d.expanded());
    auto options = m.listed();
    ASSERT_EQ(options.size(), 3u);
    engine::ui::pointerMove(options[1].rect.center());
    m.g.frame();
    EXPECT_TRUE(m.listed()[1].highlighted);
    m.g.engine().input().addScroll(-1); // the wheel towards the player: one further down the list
    m.g.frame();
    EXPECT_TRUE(m.listed()[2].highlighted);
    m.tapAt({5, 5}); // beside the list
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 0);
    EXPECT_TRUE(m.g.object("OptionsFrame").activeInHierarchy());

    m.tapOn("ResolutionDropdown");
    options = m.listed();
    engine::ui::pointerMove(options[0].rect.center());
    engine::ui::pointerDown();
    m.g.frame();
    engine::ui::pointerMove(options[2].rect.center());
    m.g.frame();
    engine::ui::pointerUp();
    m.g.frame();
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(screen::currentMode(), (ScreenMode{1024, 768, 60}));
}

// A display with more modes than the screen has room for: the list stays on the screen and scrolls.
TEST(Dropdown, ALongListStaysOnTheScreenAndScrollsToTheHighlight) {
    std::vector<ScreenMode> many;
    for (int i = 0; i < 14; ++i) many.push_back({3840 - 160 * i, 2160 - 90 * i, 60});
    Menu m(0, returning(), many);
    m.openOptions();
    m.keys({Key::Right, Key::Up, Key::Up, Key::Return});
    Rect screenRect{0, 0, engine::ui::screenSize().x, engine::ui::screenSize().y};
    auto inside = [&] {
        auto options = m.listed();
        EXPECT_FALSE(options.empty());
        for (auto& o : options)
            EXPECT_TRUE(screenRect.contains(o.rect.min()) && screenRect.contains(o.rect.max())) << o.option;
        return options;
    };
    EXPECT_LT(inside().size(), many.size());
    for (int i = 0; i < 13; ++i) m.g.tapKey(Key::Down);
    auto shown = inside();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](auto& o) { return o.highlighted && o.option == 13; }));
    m.g.tapKey(Key::Return);
    EXPECT_EQ(screen::currentMode(), many.back());
}

// Open, the panel hides the menu's buttons and takes every press on them; the keys never leave it; and its
// frame stays under the menu's title on every screen shape.
TEST(OptionsPanel, CoversTheMenuBeneathButNotItsTitle) {
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        Menu m(scene, returning());
        m.openOptions();
        const char* beneath = scene == 0 ? "PlayButton" : "MenuButton";
        m.tapOn(beneath);
        EXPECT_EQ(m.g.count("Advert requested"), scene == 0 ? 0 : 1); // the pause's own advert only
        EXPECT_EQ(scenes::activeIndex(), scene);
        Object& content = m.g.object("OptionsFrame");
        auto insidePanel = [&](Object* o) {
            for (; o; o = o->parent())
                if (o == &content) return true;
            return false;
        };
        for (const char* from : {"VolumeSlider", "FullScreenToggle", "CaptionsToggle", "ResolutionDropdown",
                                 "SchemeDropdown", "LanguageDropdown", "OptionsBackButton"})
            for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) {
                ui::select(&m.g.object(from));
                m.g.tapKey(k);
                EXPECT_TRUE(insidePanel(m.selected())) << from << " " << int(k);
            }
        const char* title = scene == 0 ? "Title" : "PauseTitle";
        for (Vec2 size : {Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{1024, 768}}) {
            engine::ui::setScreenSize(size);
            Rect frame = m.g.object("OptionsFrame").get<RectTransform>()->screenRect();
            Rect over = m.g.object(title).get<RectTransform>()->screenRect();
            EXPECT_LE(frame.y + frame.height, over.y) << size.x << " x " << size.y;
            EXPECT_GE(frame.x, 0) << size.x;
            EXPECT_LE(frame.x + frame.width, size.x) << size.x;
        }
    }
}

} // namespace
