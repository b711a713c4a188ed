/*
 * Rebuilds the caption strip every frame from two sources: the lines given to show(), which count
 * down here, and the captions of the sounds now playing. Both are gathered as text keys, and only
 * then looked up and joined into one label.
 */
#include "presentation/dangerCaptions.h"

#include "core/texts.h"
#include "platform/audio.h"
#include "platform/settings.h"
#include "platform/time.h"

#include <algorithm>

namespace lw::game {

void dangerCaptions::start() { captionsOn = settings::getInt("captions", 1) != 0; }

void dangerCaptions::show(const std::string& line, float seconds) {
    for (Shown& s : shown_)
        if (s.line == line) {
            // A repeat never shortens the wait: with 3 s left, a call for 0.5 s leaves 3, so a
            // caller may repeat it every frame.
            s.left = std::max(s.left, seconds);
            return;
        }
    shown_.push_back({line, seconds});
}

void dangerCaptions::update() {
    float dt = time::deltaTime();
    for (Shown& s : shown_) s.left -= dt;
    std::erase_if(shown_, [](const Shown& s) { return s.left <= 0; });

    std::vector<std::string> lines;
    // With captions off the text stays empty and the panel hides, while the lines from show()
    // still run out.
    if (captionsOn) {
        std::vector<std::string> keys;
        for (const Shown& s : shown_) keys.push_back(s.line);
        // A sound whose key is already listed adds no second line.
        for (const std::string& caption : audio::playingCaptions())
            if (std::find(keys.begin(), keys.end(), caption) == keys.end()) keys.push_back(caption);
        for (const std::string& key : keys) lines.push_back(texts::text(key));
    }
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "<br>") + line;
    label->text = text;
    panel->setActive(!text.empty());
    // The strip grows a line's height for each line it holds beyond the first.
    if (auto* strip = panel->get<RectTransform>(); strip && !lines.empty())
        strip->sizeDelta.y = lineHeight * float(lines.size()) + (stripHeight - lineHeight);
}

void dangerCaptions::describe(Describe& d) {
    d.ref("label", label);
    d.ref("panel", panel);
    d.field("captionsOn", captionsOn);
    d.field("stripHeight", stripHeight);
    d.field("lineHeight", lineHeight);
}

} // namespace lw::game
