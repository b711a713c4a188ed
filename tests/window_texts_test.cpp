// Every text of both languages fits the box it shows in: laid out with the game's own font in each label that
// shows it, on the narrowest of the screens the game is played on (1024 x 768, 4:3), with its controls written
// for each control scheme. A text that wraps past its box's height, is wider than it or has a word cut in two
// fails, and so does a key of the tables that no box the test knows shows.
#include "core/texts.h"
#include "engine/sdl/fonts.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "game_rig.h"
#include "menus/localText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lw {
namespace {

using game::texts::Language;

// An element's size in its canvas's units, worked out from its anchors up to the canvas (whether it is shown
// or not): its own size, and the part of its parent's its anchors take.
Vec2 sizeOf(const Object& o) {
    if (const Canvas* c = o.get<Canvas>()) return engine::ui::screenSize() * (1 / c->scaleFactor());
    const RectTransform* r = o.get<RectTransform>();
    if (!r || !o.parent()) return {};
    Vec2 parent = sizeOf(*o.parent());
    return {r->sizeDelta.x + (r->anchorMax.x - r->anchorMin.x) * parent.x,
            r->sizeDelta.y + (r->anchorMax.y - r->anchorMin.y) * parent.y};
}

struct Box {
    std::string where;                    // the scene and the label's object
    engine::text::LayoutOptions options;  // the label's font size, alignment, wrapping and box
    std::string suffix;                   // what the game writes after the text (a figure)
};

// A label's box: its own, within the button it is the caption of.
Box boxFor(const TextLabel& label, std::string where, std::string suffix) {
    Box b{std::move(where), {}, std::move(suffix)};
    Vec2 size = sizeOf(label.object());
    if (const Object* on = label.object().parent(); on && on->get<Button>()) {
        Vec2 outer = sizeOf(*on);
        size = {std::min(size.x, outer.x), std::min(size.y, outer.y)};
    }
    b.options.fontSize = label.fontSize;
    b.options.width = size.x;
    b.options.height = size.y;
    b.options.align = label.alignment;
    b.options.wrap = label.wordWrap;
    b.options.richText = label.richText;
    return b;
}

// Why a text does not fit its box; empty when it fits.
std::string overflow(const Box& box, const std::string& text, const engine::text::TextMetrics& metrics) {
    engine::text::Layout laid = engine::text::layout(text + box.suffix, box.options, metrics);
    constexpr float slack = 0.5f;
    const float w = box.options.width, h = box.options.height;
    if (laid.height > h + slack)
        return "is " + std::to_string(int(laid.height)) + " high in a box " + std::to_string(int(h)) + " high";
    if (laid.width > w + slack)
        return "is " + std::to_string(int(laid.width)) + " wide in a box " + std::to_string(int(w)) + " wide";
    // A word wider than the box is cut in two wherever the line runs out (Chinese breaks between any two
    // characters: only words of Latin letters are looked at).
    if (box.options.wrap) {
        engine::text::LayoutOptions alone = box.options;
        alone.wrap = false;
        alone.width = alone.height = 0;
        std::string words = lw::text::plain(text + box.suffix);
        std::size_t from = 0;
        while (from < words.size()) {
            std::size_t end = words.find_first_of(" \n", from);
            if (end == std::string::npos) end = words.size();
            std::string word = words.substr(from, end - from);
            bool latin = std::all_of(word.begin(), word.end(), [](char c) { return (unsigned char)c < 0x80; });
            if (latin && !word.empty() && engine::text::layout(word, alone, metrics).width > w + slack)
                return "has the word \"" + word + "\" wider than its box, cut in two";
            from = end + 1;
        }
    }
    return {};
}

// The labels of the three scenes that show a key, and the labels the game writes a key into as it plays.
std::multimap<std::string, Box> boxesOfEveryKey() {
    std::multimap<std::string, Box> boxes;
    auto add = [&](const std::string& key, const TextLabel& label, const std::string& where, std::string suffix = {}) {
        boxes.insert({key, boxFor(label, where, std::move(suffix))});
    };
    for (int scene : {0, 1, 2}) {
        // The first launch, with the question, and a run from its opening, with the prompt to get up.
        test::GameRig g(scene, 1, test::storedSettings({{"FirstTime", 1}}), test::Opening::Play);
        engine::ui::setScreenSize({1024, 768});
        g.frames(2);
        const std::string name = "scene " + std::to_string(scene) + " ";
        for (auto& o : g.world().objects())
            if (auto* shown = o->get<game::localText>(); shown && !shown->key.empty())
                add(shown->key, *shown->label, name + o->name());
        auto label = [&](std::string_view object) -> TextLabel& { return *g.object(object).get<TextLabel>(); };
        // Continue stands where play does when the last run can be continued, a button of the same size.
        if (scene == 0) add("menu.continue", *g.object("PlayButton").findChild("Caption")->get<TextLabel>(), "the continue button");
        if (scene != 1) continue;
        // Written by the game as it plays.
        for (const auto& e : game::texts::table(Language::Chinese)) {
            std::string key(e.key);
            auto starts = [&](std::string_view p) { return key.starts_with(p); };
            auto ends = [&](std::string_view s) { return key.ends_with(s); };
            if (starts("caption.") || starts("danger."))
                add(key, label("CaptionText"), "the danger captions");
            else if (starts("gameOver.killedBy."))
                add(key, label("KilledByText"), "the game over panel");
            else if (starts("plot.hint"))
                add(key, *g.object("PlotSeedHint").findChild("Text")->get<TextLabel>(), "the plot's hint");
            else if (starts("shop.") && ends(".name"))
                add(key, label("ItemName"), "the shop's detail");
            else if (starts("shop.") && ends(".description"))
                add(key, label("ItemDescription"), "the shop's detail");
            else if (key == "shop.level" || key == "shop.held" || key == "shop.bought" || key == "shop.oil")
                add(key, label("ItemAmount"), "the shop's amount line", "100/100");
            else if (starts("controls.move."))
                add(key, label("MoveTutoText"), "the movement hint");
        }
    }
    return boxes;
}

TEST(TextLayout, EveryTextOfBothLanguagesFitsItsBoxOnTheNarrowestScreen) {
    engine::sdl::Fonts fonts;
    ASSERT_TRUE(fonts.open()) << "the game's font";
    const auto boxes = boxesOfEveryKey();
    for (Language language : {Language::Chinese, Language::English}) {
        for (const auto& e : game::texts::table(language)) {
            const std::string key(e.key);
            auto [first, last] = boxes.equal_range(key);
            // The hold prompt is a text of the tutorial's table that no label of the scenes takes.
            if (key == "tutorial.hold") continue;
            EXPECT_NE(first, last) << key << " shows in no box the test knows";
            for (auto it = first; it != last; ++it)
                for (int scheme = 0; scheme < 3; ++scheme) {
                    std::string text(e.text);
                    // The words for walking go into the movement hint.
                    if (key.starts_with("controls.move."))
                        text = std::string(game::texts::text("tutorial.move", language));
                    if (key.starts_with("controls.move.") && scheme != int(key.ends_with("gamepad")) +
                                                                           2 * int(key.ends_with("keyboard")))
                        continue;
                    std::string why = overflow(it->second, game::controlText(text, scheme, language), fonts.metrics());
                    if (!why.empty())
                        ADD_FAILURE() << game::texts::code(language) << " " << key << " in " << it->second.where
                                      << " (scheme " << scheme << ") " << why << ": " << e.text;
                }
        }
    }
}

} // namespace
} // namespace lw
