#pragma once
// The danger captions: while a sound that warns of a creature plays, its short line (the sound's caption, a key
// of the texts shown in the stored language) shows at the screen's edge, so a player without sound is warned too; a warning that has no sound of its own (a candle going out,
// night falling, a creature closing on a player busy at a screen) shows its line for a set time through
// show(). They sit on a canvas of their own over the shop, the recycler and the wardrobe, so a player reading
// a screen still sees them. The stored setting "captions" (1 on, 0 off) switches them.
#include "platform/object.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace lw::game {

class dangerCaptions : public Component {
public:
    TextLabel* label = nullptr; // the caption lines, one a playing sound or a shown warning
    Object* panel = nullptr;    // the dark strip behind them, shown while a caption shows
    bool captionsOn = true;     // the stored setting "captions", read when the component starts
    float stripHeight = 110;    // canvas units of the strip with one line
    float lineHeight = 50;      // what each further line adds

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // Shows a line (a key of the texts, as a sound's caption is) for this many seconds of game time; showing it again while it shows keeps it one line and
    // holds it until the later of the two ends.
    void show(const std::string& line, float seconds);

private:
    struct Shown {
        std::string line;
        float left = 0; // seconds of game time it still shows
    };
    std::vector<Shown> shown_;
};

} // namespace lw::game
