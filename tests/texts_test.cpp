// The game's two languages: the tables of texts, the stored "language" and the options' dropdown, and a change
// of language while the game runs, which writes every text on screen again at once.
#include "core/texts.h"
#include "game_rig.h"
#include "menus/localText.h"
#include "platform/text.h"
#include "presentation/dangerCaptions.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace lw {
namespace {

using game::texts::Language;

// What a text must keep in every language: the controls it names in braces and the icons it shows.
std::multiset<std::string> kept(std::string_view text) {
    std::multiset<std::string> out;
    static const std::regex marks(R"(\{[A-Za-z]+\}|<sprite=[0-9]+>)");
    std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), marks); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(Texts, BothTablesHoldTheSameKeysEachOnceNamingTheSameControlsAndIcons) {
    std::map<std::string, std::string> chinese;
    for (Language language : {Language::Chinese, Language::English}) {
        std::set<std::string> seen;
        for (const auto& e : game::texts::table(language)) {
            EXPECT_TRUE(seen.insert(std::string(e.key)).second) << e.key << " twice in " << game::texts::code(language);
            EXPECT_EQ(lw::text::decodeUtf8(e.text).find(U'\uFFFD'), std::u32string::npos) << e.key;
            if (language == Language::Chinese) chinese[std::string(e.key)] = e.text;
        }
        for (const auto& [key, text] : chinese)
            EXPECT_TRUE(seen.contains(key)) << key << " is missing from " << game::texts::code(language);
        for (const std::string& key : seen) EXPECT_TRUE(chinese.contains(key)) << key << " is missing from zh";
    }
    for (const auto& e : game::texts::table(Language::English)) {
        EXPECT_EQ(kept(e.text), kept(chinese[std::string(e.key)])) << e.key;
        EXPECT_EQ(e.text.find("  "), std::string_view::npos) << e.key;
    }
}

// A settings file as an earlier run left it, with "language" stored as a string or an int, or not at all.
std::filesystem::path storedLanguage(const char* text, int number = 0) {
    auto file = test::tempDir("stored") / "settings.json";
    test::Headless earlier([] {}, 1, file);
    settings::setInt("FirstTime", 0);
    if (text)
        settings::setString(game::texts::LanguageKey, text);
    else if (number)
        settings::setInt(game::texts::LanguageKey, number);
    settings::save();
    return file;
}

// The stored language chooses the texts from the first frame; anything stored that is not a language is said
// in one line and gives Chinese, and stays stored as it was.
TEST(Language, TheStoredLanguageChoosesTheTextsAndAnythingElseIsChineseInOneLine) {
    struct Case {
        const char* stored; // nullptr: an int, or nothing
        int number;
        const char* title;  // the main menu's
        int dropdown;
        int lines;          // log lines about it
    };
    const Case cases[] = {
        {nullptr, 0, "灯笼林", 0, 0},  {"zh", 0, "灯笼林", 0, 0}, {"en", 0, "Lanternwood", 1, 0},
        {"fr", 0, "灯笼林", 0, 1},     {"", 0, "灯笼林", 0, 1},   {"EN", 0, "灯笼林", 0, 1},
        {nullptr, 1, "灯笼林", 0, 1}, // an int under the key: the settings' own line on the type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : std::to_string(c.number));
        auto file = storedLanguage(c.stored, c.number);
        test::GameRig g(0, 1, file);
        g.frames(2);
        EXPECT_EQ(g.object("Title").get<TextLabel>()->text, c.title);
        EXPECT_EQ(g.object("LanguageDropdown").get<Dropdown>()->value(), c.dropdown);
        EXPECT_EQ(g.count("anguage"), c.lines);
        g.frames(10);
        EXPECT_EQ(g.count("anguage"), c.lines) << "said once";
        if (c.stored) {
            EXPECT_EQ(settings::getString(game::texts::LanguageKey), c.stored) << "left as it was";
        }
    }
}

// On the first launch, before anything is chosen, the question offers the other language by its own name:
// choosing it asks the question again in that language, and leaves the question up.
TEST(Language, TheFirstLaunchQuestionOffersTheOtherLanguage) {
    test::GameRig g(0, 1, test::storedSettings({}));
    g.frames(40);
    TextLabel& title = *g.object("SchemeTitle").get<TextLabel>();
    TextLabel& other = *g.object("SchemeLanguageButton").findChild("Caption")->get<TextLabel>();
    EXPECT_EQ(title.text, "你想怎么玩?");
    EXPECT_EQ(other.text, "English");
    for (Key k : {Key::Down, Key::Down, Key::Down, Key::Return}) g.tapKey(k);
    EXPECT_EQ(title.text, "How do you want to play?");
    EXPECT_EQ(other.text, "中文");
    EXPECT_EQ(settings::getString(game::texts::LanguageKey), "en");
    EXPECT_TRUE(g.object("SchemeQuestion").activeInHierarchy());
    g.submit("SchemeLanguageButton");
    EXPECT_EQ(title.text, "你想怎么玩?");
    EXPECT_EQ(settings::getString(game::texts::LanguageKey), "zh");
}

// In the middle of a run: the crow typing a line, a caption up, the shop's detail on an article. English is
// chosen in the pause menu's options with the keys; every text on screen is English at once, the crow's line
// is typed again from its first letter, and choosing Chinese again brings back the very texts there were.
TEST(Language, ChangingItInThePauseMenuWritesEveryTextAgainAndTypesTheCrowsLineAnew) {
    test::GameRig g;
    g.object("SpeechBox").setActive(true);
    Object& line = g.object("TutorialLine3");
    TextLabel& typed = *line.get<TextLabel>();
    line.setActive(true);
    g.run(1.5);
    ASSERT_GT(typed.text.size(), 0u);
    const std::string chinese = std::string(game::texts::text("crow.shop", Language::Chinese));
    ASSERT_TRUE(chinese.starts_with(typed.text));
    g.the<game::dangerCaptions>().show("caption.nightfall", 60);
    g.frame();

    auto labels = [&] {
        std::vector<std::string> out;
        for (const char* name : {"PauseTitle", "CaptionText", "OptionsTitle", "KilledByText"})
            out.push_back(g.object(name).get<TextLabel>()->text);
        out.push_back(g.object("SchemeDropdown").get<Dropdown>()->captionText->text);
        out.push_back(g.object("ResumeButton").findChild("Caption")->get<TextLabel>()->text);
        return out;
    };
    g.tap("Start");
    g.submit("OptionsButton");
    const auto before = labels();
    EXPECT_EQ(before[0], "暂停");
    EXPECT_EQ(before[1], "夜幕降临");
    for (Key k : {Key::Right, Key::Return, Key::Down, Key::Return}) g.tapKey(k);
    ASSERT_EQ(settings::getString(game::texts::LanguageKey), "en");
    auto after = labels();
    EXPECT_EQ(after[0], "Paused");
    EXPECT_EQ(after[1], "Night falls");
    EXPECT_EQ(after[2], "Settings");
    EXPECT_EQ(after[4], "Touch");
    EXPECT_EQ(after[5], "Resume");
    const std::string english = std::string(game::texts::text("crow.shop", Language::English));
    EXPECT_TRUE(english.starts_with(typed.text) && typed.text.size() <= 1) << typed.text;

    // Back to play: the line types on in English to its end.
    for (Key k : {Key::Escape, Key::Escape}) g.tapKey(k);
    g.run(12);
    EXPECT_EQ(typed.text, english);

    g.tap("Start");
    g.submit("OptionsButton");
    for (Key k : {Key::Right, Key::Return, Key::Up, Key::Return}) g.tapKey(k);
    EXPECT_EQ(labels(), before);
}

} // namespace
} // namespace lw
