// The input rig and the script format.
#include "engine/script.h"
#include "harness.h"
#include "platform/input.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace lw;
using engine::InputRig;
using engine::Source;

namespace {

// The game's checked names and the scripts' names are one list.
static_assert(&InputRig::buttonNames == &input::buttonNames && &InputRig::axisNames == &input::axisNames);
// Both lookups run at compile time, so moving Start from place 6 or Vertical from place 1 in its
// list stops the build here.
static_assert(input::ButtonName("Start").index() == 6 && input::AxisName("Vertical").index() == 1);

TEST(InputRigTest, PressedAndReleasedLastExactlyOneFrame) {
    test::Headless h([] {});
    InputRig& rig = h.engine().input();
    int interact = InputRig::buttonIndex("Interact");
    rig.setButton(Source::Keyboard, interact, true);
    h.frame();
    EXPECT_TRUE(input::button("Interact"));
    EXPECT_TRUE(input::buttonPressed("Interact"));
    // Nothing is set before this frame: the hold lasts until a source lets go, while the press
    // edge is gone after one frame.
    h.frame();
    EXPECT_TRUE(input::button("Interact"));
    EXPECT_FALSE(input::buttonPressed("Interact"));
    rig.setButton(Source::Keyboard, interact, false);
    h.frame();
    EXPECT_FALSE(input::button("Interact"));
    EXPECT_TRUE(input::buttonReleased("Interact"));
    h.frame();
    EXPECT_FALSE(input::buttonReleased("Interact"));

}

// A press that goes down and up between two frames (a quick tap, or a touch on a slow frame) is a press of one
// frame: held and pressed in the next frame, released in the one after, for every reader of the rig.
TEST(InputRigTest, ATapBetweenTwoFramesIsHeldForOneFrame) {
    test::Headless h([] {});
    InputRig& rig = h.engine().input();
    int interact = InputRig::buttonIndex("Interact");
    // Buttons and keys go through different calls of the rig, so each case wraps its own setter
    // and readers and the loop below puts both through the same steps.
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> held, pressed, released;
    };
    Case cases[] = {
        {"a button", [&](bool down) { rig.setButton(Source::Touch, interact, down); },
         [] { return input::button("Interact"); }, [] { return input::buttonPressed("Interact"); },
         [] { return input::buttonReleased("Interact"); }},
        {"a key", [&](bool down) { rig.setKey(Source::Keyboard, Key::Escape, down); },
         [] { return input::key(Key::Escape); }, [] { return input::keyPressed(Key::Escape); },
         [] { return input::keyReleased(Key::Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        // No frame runs between down and up, so the rig has to remember the press: the level it is
        // left with is already up again.
        c.set(false);
        h.frame();
        EXPECT_TRUE(c.held());
        EXPECT_TRUE(c.pressed());
        EXPECT_FALSE(c.released());
        // Nothing is set here either. The release that came in before the first frame shows only
        // now, one frame after the press, so a reader never gets both edges at once.
        h.frame();
        EXPECT_FALSE(c.held());
        EXPECT_FALSE(c.pressed());
        EXPECT_TRUE(c.released());
        // The release edge must also end after one frame.
        h.frame();
        EXPECT_FALSE(c.released());
    }
}

TEST(InputRigTest, SourcesCombine) {
    test::Headless h([] {});
    InputRig& rig = h.engine().input();
    int run = InputRig::buttonIndex("Run");
    // Held while any source holds it; released only when the last lets go.
    rig.setButton(Source::Keyboard, run, true);
    rig.setButton(Source::Gamepad, run, true);
    h.frame();
    // The gamepad still holds Run, so the keyboard letting go makes no release edge.
    rig.setButton(Source::Keyboard, run, false);
    h.frame();
    EXPECT_TRUE(input::button("Run"));
    EXPECT_FALSE(input::buttonReleased("Run"));
    // This drops the last hold on Run without naming the button, and it gives the same release
    // edge as setButton with false.
    rig.releaseAll(Source::Gamepad);
    h.frame();
    EXPECT_TRUE(input::buttonReleased("Run"));

    // The strongest push on an axis wins; values are kept to -1..1.
    rig.setAxis(Source::Keyboard, InputRig::axisIndex("Horizontal"), 1);
    // The push of 1 beats -0.4 by size, though it was set earlier; a sum would read 0.6 and the
    // latest value -0.4.
    rig.setAxis(Source::Gamepad, InputRig::axisIndex("Horizontal"), -0.4f);
    rig.setAxis(Source::Gamepad, InputRig::axisIndex("Vertical"), 7);
    // Scroll is an amount for one frame, not a level: the next frame reads 2 and the one after
    // reads 0 with no call to reset it.
    rig.addScroll(2);
    h.frame();
    EXPECT_EQ(input::axis("Horizontal"), 1);
    EXPECT_EQ(input::axis("Vertical"), 1);
    EXPECT_EQ(rig.axis(InputRig::axisIndex("NoSuchAxis")), 0); // a script's unknown axis reads 0
    EXPECT_EQ(input::scrollDelta(), 2);
    h.frame();
    EXPECT_EQ(input::scrollDelta(), 0);
}

TEST(ScriptTest, ParsesTheTimeline) {
    std::istringstream in("# a walk\n"
                          "0 axis Vertical 1   # up\n"
                          "\n"
                          "1.5 hold Interact\n"
                          "2 release Interact\n"
                          "2 key Escape\n"
                          "3 teleport RunStart\n"
                          "4 set moneyCount.count 500\n"
                          "4 set story.text two words\n"
                          "5 axis Horizontal 0.123456789\n"
                          "5 scroll 0e-99999\n");
    // The name given here is what error messages start with; the text itself comes from the
    // stream. The eleven lines give nine actions, as the comment line and the blank line add none.
    auto p = engine::parseScript(in, "walk.txt");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.actions.size(), 9u);
    // Exact equality is meant: the parsed number must be the very float the compiler makes of the
    // same digits.
    EXPECT_EQ(p.actions[7].number, 0.123456789f);
    // A zero stays zero whatever its exponent, while a nonzero number too small for a float, such
    // as 1e-50, is refused in the next test.
    EXPECT_EQ(p.actions[8].number, 0);
    EXPECT_EQ(p.actions[1].time, 1.5);
    EXPECT_EQ(p.actions[3].verb, "key");
    EXPECT_EQ(p.actions[6].value, "two words");
    EXPECT_EQ(p.actions[6].line, 9);
}

TEST(ScriptTest, BadLinesNameTheLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // A long line with a NUL and an escape in it is quoted short, on one line.
    const std::string junk = std::string("1 jump\0\x1b", 8) + std::string(200, 'a') + "\n";
    // In the last case the unknown word is 4 + 1 + 1 + 200 = 206 bytes. The message quotes its
    // first 80, which are jump, the two control bytes written as escapes, and 74 of the letters,
    // then gives the full size.
    const Case cases[] = {
        {"1 hold Interact\nsoon hold Run\n", "s.txt:2: expected a time in seconds, got \"soon\""},
        {"2 hold Run\n1 release Run\n", "s.txt:2: time 1 comes before the line above it"},
        {"1 hold Jump\n", "s.txt:1: unknown button or key \"Jump\""},
        {"1 axis Horizontal 3\n", "s.txt:1: axis value must be a number from -1 to 1"},
        {"1 axis Horizontal\n", "s.txt:1: axis needs a name and a value"},
        {"1 dance\n", "s.txt:1: unknown action \"dance\""},
        {"1 key Escape now\n", "s.txt:1: unexpected \"now\" at the end of the line"},
        {"1 set moneyCount 5\n", "s.txt:1: set needs type.field"},
        {"-1 hold Run\n", "s.txt:1: expected a time in seconds, got \"-1\""},
        {"nan hold Run\n", "s.txt:1: expected a time in seconds, got \"nan\""},
        {"1e400 hold Run\n", "s.txt:1: expected a time in seconds, got \"1e400\""},
        // Numbers a float cannot hold.
        {"1 scroll 1e39\n", "s.txt:1: scroll needs a number of steps a float can hold, got \"1e39\""},
        {"1 scroll 1e-50\n", "s.txt:1: scroll needs a number of steps a float can hold, got \"1e-50\""},
        {"1 axis Horizontal 1e-300\n", "s.txt:1: axis value must be a number a float can hold, got \"1e-300\""},
        {"1 axis Horizontal -1e39\n", "s.txt:1: axis value must be a number a float can hold, got \"-1e39\""},
        {"1 click\n", "s.txt:1: click needs an object name"},
        {"1 call lightCycle\n", "s.txt:1: call needs type.operation"},
        {"1 call lightCycle.goNight now\n", "s.txt:1: unexpected \"now\" at the end of the line"},
        {junk, "s.txt:1: unknown action \"jump\\0\\x1b" + std::string(74, 'a') + "... (206 bytes)\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::istringstream in(c.text);
        auto p = engine::parseScript(in, "s.txt");
        EXPECT_EQ(p.error, c.error);
        EXPECT_TRUE(p.actions.empty());
    }
}

TEST(ScriptTest, PlaysActionsOnTheRunClockAndKeysForOneFrame) {
    test::Headless h([] {});
    std::istringstream in("0.5 hold Run\n0.5 key F\n1 release Run\n");
    engine::ScriptPlayer player("s", engine::parseScript(in, "s").actions);
    // Presses are stored as the frame number and releases as its negative, so one list shows both
    // and their order.
    std::vector<int> pressedAt, keyAt;
    for (int f = 0; f < 90; ++f) {
        // The order matters: the clock is set, the actions due by then reach the rig, and the
        // frame makes them readable. Time 0.5 falls due at f = 30, as 30 / 60.0 is exactly 0.5,
        // and time 1 at f = 60.
        h.engine().setRunClock(f / 60.0);
        player.playDue(h.engine());
        h.frame();
        if (input::buttonPressed("Run")) pressedAt.push_back(f);
        if (input::buttonReleased("Run")) pressedAt.push_back(-f);
        // This records the held state, not the edge, so a single entry shows that F went up again
        // by itself, with no release line in the script.
        if (input::key(Key::F)) keyAt.push_back(f);
    }
    EXPECT_EQ(pressedAt, (std::vector<int>{30, -60}));
    EXPECT_EQ(keyAt, (std::vector<int>{30}));
    EXPECT_TRUE(player.finished());
}

} // namespace
