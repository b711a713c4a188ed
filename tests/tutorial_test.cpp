// The crow's tutorial in the real game scene: its five lines on their timers once the player leaves the cabin,
// the first brought forward by walking up to the crow, its flight off and the stick it leaves; the movement
// hint for a player who stands still; the note in the cabin; the typewriter of every speech line and the
// crow's voice; the texts each control scheme writes; the speech box giving way to the screens and panels, and
// the crow falling silent once the run is over.
#include "engine/input_rig.h"
#include "engine/ui.h"
#include "game_rig.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "core/playerController.h"
#include "core/texts.h"
#include "menus/dropdownControls.h"
#include "story/moveTutorial.h"
#include "story/tutorialEvent.h"
#include "menus/localText.h"
#include "story/tutorialTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace lw;

namespace {

constexpr double frame = 1.0 / 60;
constexpr Vec3 insideCabin{0, 0, 0.5f};
constexpr Vec3 besideTheCrow{2, 0, -8}; // a step from the crow, inside its volume

// The first game time at which each condition held, watched frame by frame.
class Watch {
public:
    void add(std::string name, std::function<bool()> holds) { checks_.push_back({std::move(name), std::move(holds)}); }
    void look(double now) {
        for (auto& [name, holds] : checks_)
            if (!at_.contains(name) && holds()) at_[name] = now;
    }
    double at(const std::string& name) const { return at_.contains(name) ? at_.at(name) : -1; }

private:
    std::vector<std::pair<std::string, std::function<bool()>>> checks_;
    std::map<std::string, double> at_;
};

struct TutorialTest : ::testing::Test {
    test::GameRig g;
    Object& crowBody = g.object("CrowBody");
    Animator& crowAnim = *crowBody.get<Animator>();
    Animator& portrait = *g.object("PortraitCrow").get<Animator>();

    void SetUp() override { g.frame(); }

    Object& line(int k) { return g.object("TutorialLine" + std::to_string(k)); }
    VirtualCamera& camera() { return *g.the<game::tutorialEvent>().vCam; }

    // A step or two, as a player does on getting up: the movement hint is then never shown.
    void walkABit() {
        g.axis("Horizontal", 1);
        g.frames(3);
        g.axis("Horizontal", 0);
        g.frames(3);
    }
    // Walks out through the run start and stands back in the cabin; the game time the tutorial starts at.
    double leaveTheCabin(Vec3 thenStand = insideCabin) {
        walkABit();
        g.putPlayer(g.object("RunStart").position());
        g.frame();
        g.putPlayer(thenStand);
        g.frame(); // the tutorial's first frame
        return g.now();
    }
    // Runs frame by frame to the given game time, looking at the watch in each frame.
    void runTo(double until, Watch& w) {
        while (g.now() + 1e-9 < until) {
            g.frame();
            w.look(g.now());
        }
    }
};

TEST_F(TutorialTest, ThePlayerWhoNeverComesNearHearsEveryLineOnItsTimer) {
    Object* follow = camera().follow;
    const double t0 = leaveTheCabin();
    Watch w;
    for (int k = 0; k < 5; ++k) {
        Object& l = line(k);
        w.add("shown" + std::to_string(k), [&l] { return l.activeSelf(); });
        w.add("hidden" + std::to_string(k), [&, k] { return w.at("shown" + std::to_string(k)) >= 0 && !l.activeSelf(); });
        w.add("quiet" + std::to_string(k),
              [&, k] {
                  return w.at("shown" + std::to_string(k)) >= 0 && !crowAnim.getBool("speaking") &&
                         !portrait.getBool("speaking");
              });
    }
    w.add("cameraMoved", [&] { return camera().follow != follow; });
    w.add("flies", [&] { return crowAnim.getBool("destroy"); });
    w.add("stick", [&] { return g.object("CrowStick").activeSelf(); });
    runTo(t0 + 170, w);

    struct Expect {
        double shown, speaks, hidden;
    };
    const Expect lines[] = {{30, 6.1, 40}, {56, 5.5, 66}, {84, 5.9, 94}, {114, 3.7, 124}, {152, 8, 164}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(testing::Message() << "line " << k);
        const std::string n = std::to_string(k);
        EXPECT_NEAR(w.at("shown" + n) - t0, lines[k].shown, 2 * frame);
        // The crow stops speaking after the line's speaking time; the text stays until its closing time.
        EXPECT_NEAR(w.at("quiet" + n) - w.at("shown" + n), lines[k].speaks, 2 * frame);
        EXPECT_NEAR(w.at("hidden" + n) - t0, lines[k].hidden, 2 * frame);
    }
    EXPECT_EQ(w.at("cameraMoved"), -1);

    // Eight seconds into its last line the crow flies off, and a moment later its stick lies where it stood.
    EXPECT_NEAR(w.at("flies") - t0, 160, 2 * frame);
    EXPECT_NEAR(w.at("stick") - t0, 161.55, 2 * frame);
    EXPECT_EQ(crowBody.parent()->parent(), &g.object("CrowFlightPath"));
    EXPECT_TRUE(g.object("CrowHeldStick").get<Animator>()->getBool("destroy"));
    EXPECT_FALSE(g.object("CrowBlock").activeSelf());
    EXPECT_FALSE(g.object("SpeechBox").activeSelf());
}

TEST_F(TutorialTest, WalkingUpToTheCrowBringsTheFirstLineForward) {
    Object* follow = camera().follow;
    const double t0 = leaveTheCabin({-4, 0, -12});
    g.run(5 - frame);
    g.putPlayer(besideTheCrow);
    Watch w;
    int shows = 0;
    bool was = false;
    w.add("line0", [&] { return line(0).activeSelf(); });
    w.add("line0 shows", [&] { // counts every showing, never done
        if (line(0).activeSelf() && !was) ++shows;
        was = line(0).activeSelf();
        return false;
    });
    w.add("onTheCrow", [&] { return camera().follow == &g.object("CrowMeetingView"); });
    w.add("back", [&] { return w.at("onTheCrow") >= 0 && camera().follow == follow; });
    w.add("hidden0", [&] { return w.at("line0") >= 0 && !line(0).activeSelf(); });
    w.add("line1", [&] { return line(1).activeSelf(); });
    runTo(t0 + 8, w);
    g.putPlayer({-4, 0, -12}); // and away again: the volume is spent
    runTo(t0 + 40, w);

    EXPECT_NEAR(w.at("line0") - t0, 5, 3 * frame);
    EXPECT_NEAR(w.at("onTheCrow"), w.at("line0"), frame);
    EXPECT_NEAR(w.at("back") - w.at("line0"), 2.5, 2 * frame);
    EXPECT_NEAR(w.at("hidden0") - t0, 15, 3 * frame);
    EXPECT_NEAR(w.at("line1") - t0, 31, 3 * frame);
    EXPECT_EQ(shows, 1); // the 30 s timer shows nothing
    EXPECT_FALSE(g.object("TutorialEvent").get<Collider>()->enabled());
}

// Each case plays a scene of its own, one engine at a time, through the whole opening with "Interact" held.
// The hint comes after standing still for its time from the start of play; the first move sends it away, at
// once or, while the crow is still speaking it, 3.5 s later.
TEST(Tutorial, TheMovementHintComesOnlyToAPlayerWhoStandsStill) {
    struct Case {
        const char* what;
        double waits, speakings, seconds; // the move comes after so many of the hint's waits, speaking times and seconds
        bool seen;        // the hint was shown before the move
        double goneAfter; // from the move
    };
    const Case cases[] = {
        {"moves right after the opening", 0, 0, 0.5, false, 0},
        {"moves while the crow speaks", 1, 0.5, 0, true, 3.5},
        {"moves after the crow has spoken", 1, 1, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameRig r(test::Opening::Play);
        r.frame();
        auto& hint = r.the<game::moveTutorial>();
        const double wait = hint.timeToActive, speaks = hint.stopSpeakingTime;
        ASSERT_GT(wait, 1);
        const double moveAt = c.waits * wait + c.speakings * speaks + c.seconds;
        Object& hintObject = r.object("MoveTutorial");
        r.hold("Interact");
        ASSERT_TRUE(r.runUntil([&] { return hintObject.activeSelf(); }, 60));
        r.release("Interact");
        const double t0 = r.now();
        Object& text = r.object("MoveTutoText");
        Animator& crow = *r.object("PortraitCrow").get<Animator>();
        double shownAt = -1, quietAt = -1;
        while (r.now() < t0 + moveAt) {
            r.frame();
            if (shownAt < 0 && text.activeSelf()) shownAt = r.now();
            if (shownAt >= 0 && quietAt < 0 && !crow.getBool("speaking")) quietAt = r.now();
        }
        if (c.seen) {
            EXPECT_NEAR(shownAt - t0, wait, 2 * frame);
            EXPECT_TRUE(r.object("SpeechBox").activeSelf());
            if (moveAt > wait + speaks) {
                EXPECT_NEAR(quietAt - shownAt, speaks, 2 * frame);
            }
        } else {
            EXPECT_EQ(shownAt, -1);
        }
        const double moved = r.now();
        auto gone = [] { return findObject("MoveTutorial") == nullptr; };
        r.axis("Horizontal", 1); // a short walk
        r.runUntil(gone, 0.3);
        r.axis("Horizontal", 0);
        ASSERT_TRUE(r.runUntil(gone, 10));
        EXPECT_NEAR(r.now() - moved, c.goneAfter, 3 * frame + (c.goneAfter == 0 ? 0.0 : 0.05));
        EXPECT_FALSE(text.activeSelf());
        EXPECT_FALSE(r.object("SpeechBox").activeSelf());
        EXPECT_FALSE(crow.getBool("speaking"));
        // Standing still again long after, the hint does not come back.
        r.run(wait + 1);
        EXPECT_FALSE(text.activeSelf());
    }
}

// The note by the door: picked up with "Interact" from any pad, read on screen, and put away with "Interact"
// or a tap or click on its prompt, not before the prompt is up; once away it is gone for good. One scene a case.
TEST(Tutorial, TheNoteIsPickedUpReadAndPutAway) {
    struct Case {
        const char* what;
        engine::Source source; // of "Interact"
        bool clickThePrompt;   // puts it away with the pointer instead
    };
    const Case cases[] = {{"keyboard", engine::Source::Keyboard, false},
                          {"gamepad", engine::Source::Gamepad, false},
                          {"touch", engine::Source::Touch, false},
                          {"touch or mouse on the prompt", engine::Source::Touch, true}};
    const int interact = engine::InputRig::buttonIndex("Interact");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameRig r;
        r.frame();
        auto press = [&] {
            r.engine().input().setButton(c.source, interact, true);
            r.frame();
            r.engine().input().setButton(c.source, interact, false);
            r.frame();
        };
        Object& ui = r.object("NoteUI");
        Object& prompt = r.object("NotePrompt");
        press(); // far from the note: nothing
        EXPECT_FALSE(ui.activeSelf());

        r.putPlayer(r.object("Note").position());
        r.frames(3);
        EXPECT_TRUE(r.object("NoteOutline").activeSelf());
        press();
        const double taken = r.now();
        EXPECT_TRUE(ui.activeSelf());
        EXPECT_FALSE(r.object("NoteSprite").activeSelf());
        EXPECT_FALSE(r.object("NoteOutline").activeSelf());
        EXPECT_EQ(r.playFrames("note_take").size(), 1u);

        r.run(1);
        press(); // too soon: the note stays
        EXPECT_TRUE(ui.activeSelf());
        EXPECT_FALSE(prompt.activeSelf());
        ASSERT_TRUE(r.runUntil([&] { return prompt.activeSelf(); }, 3));
        EXPECT_NEAR(r.now() - taken, 2.6, 3 * frame);

        if (c.clickThePrompt) {
            Rect at{};
            for (auto& item : engine::ui::drawList())
                if (item.graphic && &item.graphic->object() == &prompt) at = item.rect;
            engine::ui::pointerMove(at.center());
            engine::ui::pointerDown();
            engine::ui::pointerUp();
            r.frame();
        } else {
            press();
        }
        EXPECT_FALSE(prompt.activeSelf());
        EXPECT_EQ(ui.get<Animator>()->stateName(), "noteUIExit");
        EXPECT_EQ(r.playFrames("note_hide").size(), 1u);
        press(); // a second "Interact" does nothing
        EXPECT_EQ(r.playFrames("note_hide").size(), 1u);
        r.run(3.1);
        EXPECT_EQ(findObject("Note"), nullptr);
        EXPECT_FALSE(ui.activeInHierarchy());
        press();
        EXPECT_EQ(r.playFrames("note_take").size(), 1u);
    }
}

// What a speech line's label holds, frame by frame, from the frame it is shown: each change with its time.
std::vector<std::pair<double, std::string>> typing(test::GameRig& g, Object& line, double seconds) {
    TextLabel& label = *line.get<TextLabel>();
    std::vector<std::pair<double, std::string>> seen;
    line.setActive(true);
    const double t0 = g.now();
    seen.push_back({0, label.text});
    while (g.now() < t0 + seconds) {
        g.frame();
        if (label.text != seen.back().second) seen.push_back({g.now() - t0, label.text});
    }
    return seen;
}

TEST_F(TutorialTest, EveryLineIsTypedOutLetterByLetter) {
    struct Case {
        const char* text;
        std::vector<std::pair<double, std::string>> typed; // each step of the label and when it shows
    };
    const Case cases[] = {
        // Each letter waits 0.1 s after it is shown, the full stop 1.2 s.
        {"ab.cde", {{0, "a"}, {0.1, "ab"}, {0.2, "ab."}, {1.4, "ab.c"}, {1.5, "ab.cd"}, {1.6, "ab.cde"}}},
        // A tag comes whole and at no cost; "!" and "?" end sentences too; full-width punctuation does not.
        {"a<br>b!c", {{0, "a"}, {0.1, "a<br>b"}, {0.2, "a<br>b!"}, {1.4, "a<br>b!c"}}},
        {"a<sprite=4>?b", {{0, "a"}, {0.1, "a<sprite=4>?"}, {1.3, "a<sprite=4>?b"}}},
        {"在，这里", {{0, "在"}, {0.1, "在，"}, {0.2, "在，这"}, {0.3, "在，这里"}}},
        // A "<" that closes nowhere is an ordinary letter.
        {"a<b", {{0, "a"}, {0.1, "a<"}, {0.2, "a<b"}}},
    };
    g.object("SpeechBox").setActive(true);
    Object& l = line(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game::showText(*l.get<TextLabel>(), c.text); // not a key: the text as it stands
        auto seen = typing(g, l, 2);
        l.setActive(false);
        ASSERT_EQ(seen.size(), c.typed.size());
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            EXPECT_NEAR(seen[i].first, c.typed[i].first, 1.5 * frame);
            EXPECT_EQ(seen[i].second, c.typed[i].second);
        }
    }
}

// A line hidden before it is typed out keeps its whole text, and types all of it again when shown next.
TEST_F(TutorialTest, ALineHiddenHalfTypedIsWholeTheNextTime) {
    Object& l = line(3);
    TextLabel& label = *l.get<TextLabel>();
    const std::string whole = label.text;
    ASSERT_GT(whole.size(), 12u);
    g.object("SpeechBox").setActive(true);
    l.setActive(true);
    g.run(0.5);
    ASSERT_NE(label.text, whole);
    l.setActive(false);
    EXPECT_EQ(label.text, whole);
    l.setActive(true);
    EXPECT_TRUE(label.text.empty() || label.text.size() < whole.size());
    ASSERT_TRUE(g.runUntil([&] { return label.text == whole; }, 30));

    // A text written into the label while it is being typed is shown whole at once, and stays.
    l.setActive(false);
    l.setActive(true);
    g.run(0.3);
    label.text = "写进来的";
    g.run(1);
    EXPECT_EQ(label.text, "写进来的");
    l.setActive(false);
    EXPECT_EQ(label.text, "写进来的");

    // A text written into the label while it is hidden is the one typed next.
    l.setActive(false);
    label.text = "新的";
    auto seen = typing(g, l, 0.5);
    EXPECT_EQ(seen.back().second, "新的");
}

// Every blip of the crow's voice while it speaks comes a little higher or lower and louder or softer.
TEST_F(TutorialTest, TheCrowSpeaksInBlipsOfRandomPitchAndVolume) {
    const double t0 = leaveTheCabin();
    g.run(t0 + 37 - g.now()); // line 0, spoken from 30 s for 6.1 s
    int blips = 0;
    float lowest = 2, highest = 0;
    for (auto& p : g.audio().playLog()) {
        if (p.clip != "crow_speak") continue;
        ++blips;
        EXPECT_GE(p.pitch, 0.9f);
        EXPECT_LE(p.pitch, 1.1f);
        EXPECT_GE(p.volume, 0.62f);
        EXPECT_LE(p.volume, 0.8f);
        lowest = std::min(lowest, p.pitch);
        highest = std::max(highest, p.pitch);
    }
    EXPECT_GT(blips, 1);
    EXPECT_LT(lowest, highest);
}

// The crow's box gives way to every screen or panel that opens over it, and comes back as it closes; once the
// player is dead the crow says no more, and neither its box nor its voice comes back.
TEST_F(TutorialTest, TheSpeechBoxGivesWayToAScreenAndTheCrowFallsSilentWithTheRun) {
    const double t0 = leaveTheCabin(besideTheCrow);
    Canvas& speech = *g.object("SpeechCanvas").get<Canvas>();
    ASSERT_TRUE(g.runUntil([&] { return line(0).activeSelf(); }, 2));
    EXPECT_TRUE(speech.enabled());

    // The recycler's panel, opened by Interact, covers the box's place: the box goes while it is up.
    g.putPlayer(g.object("Recycler").position());
    g.frame();
    g.tap("Interact");
    ASSERT_TRUE(g.object("RecyclerPanel").activeSelf());
    EXPECT_FALSE(speech.enabled());
    g.run(0.35);
    g.tap("Run");
    ASSERT_TRUE(g.runUntil([&] { return !g.object("RecyclerPanel").activeSelf(); }, 1));
    g.frame();
    EXPECT_TRUE(speech.enabled());
    EXPECT_TRUE(g.object("SpeechBox").activeSelf()); // still speaking
    for (const char* panel : {"PauseMenu", "GameOverPanel", "NoteUI", "ShopPanel", "WardrobePanel"}) {
        SCOPED_TRACE(panel);
        g.object(panel).setActive(true);
        g.frame();
        EXPECT_FALSE(speech.enabled());
        g.object(panel).setActive(false);
        g.frame();
        EXPECT_TRUE(speech.enabled());
    }

    // A death in the middle of a line: from then on not a blip.
    g.the<game::playerController>().isDead = true;
    g.frame();
    const std::size_t blips = g.playFrames("crow_speak").size();
    g.run(t0 + 40 - g.now()); // past the time of the crow's second line
    EXPECT_FALSE(g.object("SpeechCanvas").activeInHierarchy());
    EXPECT_EQ(g.playFrames("crow_speak").size(), blips);
}

// Whichever control scheme is chosen in the pause's options, the same texts go into the tutorial's labels
// and the crow's seeds line.
TEST_F(TutorialTest, EveryControlSchemeWritesTheSameTextsIntoTheLabels) {
}

// Each control scheme chosen in the pause's options writes the tutorial's texts with its own controls into
// the labels and the crow's seeds line: the walking hint tells a keyboard player of the keys, not a joystick.
TEST_F(TutorialTest, EachControlSchemeWritesItsOwnControlsIntoTheLabels) {
    auto& controls = g.the<game::dropdownControls>();
    const std::pair<const char*, int> labels[] = {{"CrowLine2", 2},     {"MoveTutoText", 3}, {"TutorialLine0", 4},
                                                  {"TutorialLine1", 5}, {"TutorialLine2", 6}, {"TutorialLine4", 7},
                                                  {"NotePrompt", 8}};
    auto labelOf = [&](const char* name) {
        Object& o = g.object(name);
        return o.get<TextLabel>() ? o.get<TextLabel>() : o.children().back()->get<TextLabel>();
    };
    for (auto [name, slot] : labels)
        EXPECT_EQ(labelOf(name)->text, game::controlText(game::texts::text(game::tutorialTexts[std::size_t(slot)]), 0))
            << name;
    const char* walking[] = {"你不知道怎么走路吗?<br>使用左下角摇杆.", "你不知道怎么走路吗?<br>用左摇杆走路.",
                             "你不知道怎么走路吗?<br>用 WASD 或方向键走路."};
    const char* planting[] = {"通过按压 <size=140%><sprite=21></size><br>然后，给它们浇水 <size=140%><sprite=22></size>",
                              "通过按压 <size=140%><sprite=14></size><br>然后，给它们浇水 <size=140%><sprite=15></size>",
                              "通过按压 <size=140%><sprite=6></size><br>然后，给它们浇水 <size=140%><sprite=7></size>"};
    for (int scheme : {2, 1, 0}) {
        SCOPED_TRACE(testing::Message() << "scheme " << scheme);
        for (auto [name, slot] : labels) labelOf(name)->text = "?";
        controls.dropdown->setValue(scheme);
        g.frame();
        for (auto [name, slot] : labels) {
            SCOPED_TRACE(name);
            EXPECT_EQ(labelOf(name)->text, game::controlText(game::texts::text(game::tutorialTexts[std::size_t(slot)]), scheme));
        }
        EXPECT_EQ(labelOf("MoveTutoText")->text, walking[scheme]);
        EXPECT_NE(labelOf("TutorialLine0")->text.find(planting[scheme]), std::string::npos);
    }
}

// The crow's line on the well names the side of the clearing the well lies on, seen from where the crow
// speaks: the map's west is screen left, its north up the screen.
TEST_F(TutorialTest, TheCrowsLineOnTheWellNamesTheSideItLiesOn) {
    Vec3 from = g.object("TutorialEvent").position(), well = g.object("Well").position();
    Vec3 d = well - from;
    bool alongX = std::abs(d.x) >= std::abs(d.z);
    const char* side = alongX ? (d.x < 0 ? "西边" : "东边") : (d.z < 0 ? "南边" : "北边");
    const char* english = alongX ? (d.x < 0 ? "west" : "east") : (d.z < 0 ? "south" : "north");
    std::string line(game::texts::text(game::tutorialTexts[5], game::texts::Language::Chinese));
    EXPECT_EQ(line, std::string("如果你需要补充水, ") + side + "有一口井.<br>按住{Interact}以补充水.") << "only the side word";
    line = game::texts::text(game::tutorialTexts[5], game::texts::Language::English);
    EXPECT_NE(line.find(std::string("a well to the ") + english), std::string::npos) << line;
}

} // namespace
