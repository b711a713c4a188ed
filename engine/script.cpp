/*
 * Reads timed input scripts, plays them against a running engine and writes runs back out in the
 * same form. parseScript checks verbs, numbers and input names up front and yields actions in time
 * order; playDue then walks them with an index that moves only forward and hands each to play.
 * What play does beyond raw input is passed to the recorder and the input rig through record.
 * Errors travel as text: an empty string means success, and the first error ends the parse or
 * stops the player.
 */
#include "engine/script.h"

#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/parse_number.h"
#include "engine/quote.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/physics.h"
#include "platform/ui.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace lw::engine {

// The shortest form of a double takes at most 24 characters, so the buffer suffices and the
// result's error code needs no test.
std::string exactNumber(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// All or nothing: a bad line drops the actions already read and leaves the error with its source
// and line number.
ScriptParse parseScript(std::istream& in, const std::string& sourceName) {
    ScriptParse result;
    std::string text;
    int lineNo = 0;
    double last = 0;
    auto fail = [&](const std::string& why) {
        result.actions.clear();
        result.error = sourceName + ":" + std::to_string(lineNo) + ": " + why;
        return result;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        // Some editors open a UTF-8 file with a byte-order mark: it is no part of the first line.
        if (lineNo == 1 && text.starts_with("\xef\xbb\xbf")) text.erase(0, 3);
        // The cut comes before the words are split, so a '#' cannot be part of a name or of a set
        // value.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string timeWord;
        if (!(words >> timeWord)) continue; // blank or comment
        ScriptAction a;
        a.line = lineNo;
        auto time = parseNumber<double>(timeWord);
        if (!time || *time < 0) return fail("expected a time in seconds, got " + inQuotes(timeWord));
        a.time = *time;
        // Equal times are allowed, and such lines play in file order.
        if (a.time < last) return fail("time " + printable(timeWord) + " comes before the line above it");
        last = a.time;
        if (!(words >> a.verb)) return fail("expected an action after the time");
        std::string extra;
        if (a.verb == "hold" || a.verb == "release") {
            if (!(words >> a.name)) return fail(a.verb + " needs a button or key name");
            if (InputRig::buttonIndex(a.name) < 0 && InputRig::keyIndex(a.name) < 0)
                return fail("unknown button or key " + inQuotes(a.name));
        } else if (a.verb == "key") {
            if (!(words >> a.name)) return fail("key needs a key name");
            if (InputRig::keyIndex(a.name) < 0) return fail("unknown key " + inQuotes(a.name));
        } else if (a.verb == "axis") {
            std::string value;
            if (!(words >> a.name >> value)) return fail("axis needs a name and a value");
            if (InputRig::axisIndex(a.name) < 0) return fail("unknown axis " + inQuotes(a.name));
            auto v = parseNumber<float>(value);
            if (!v) return fail("axis value must be a number a float can hold, got " + inQuotes(value));
            if (*v < -1 || *v > 1) return fail("axis value must be a number from -1 to 1");
            a.number = *v;
        } else if (a.verb == "scroll") {
            std::string value;
            if (!(words >> value)) return fail("scroll needs a number of steps");
            auto v = parseNumber<float>(value);
            if (!v) return fail("scroll needs a number of steps a float can hold, got " + inQuotes(value));
            a.number = *v;
        } else if (a.verb == "teleport" || a.verb == "click" || a.verb == "show") {
            // A name ends at the first space, so an object with a space in its name cannot be
            // given; its second word is refused as extra below.
            if (!(words >> a.name)) return fail(a.verb + " needs an object name");
        } else if (a.verb == "set") {
            // This tests for a dot and no more. Whether the type and field exist is found out when
            // the line is played.
            if (!(words >> a.name) || a.name.find('.') == std::string::npos) return fail("set needs type.field");
            // The value is the rest of the line, so it may hold spaces inside; those around it are
            // dropped.
            std::getline(words >> std::ws, a.value);
            while (!a.value.empty() && std::isspace(static_cast<unsigned char>(a.value.back()))) a.value.pop_back();
            if (a.value.empty()) return fail("set needs a value");
        } else if (a.verb == "call") {
            if (!(words >> a.name) || a.name.find('.') == std::string::npos)
                return fail("call needs type.operation");
        } else {
            return fail("unknown action " + inQuotes(a.verb));
        }
        // For set, the rest of the line has already been taken as the value.
        if (a.verb != "set" && (words >> extra)) return fail("unexpected " + inQuotes(extra) + " at the end of the line");
        result.actions.push_back(std::move(a));
    }
    // The loop ends the same way at the end of the file and on a read error; this tells them
    // apart, so half a script is not taken for a whole one.
    if (in.bad()) return fail("could not be read");
    return result;
}

ScriptParse loadScript(const std::filesystem::path& file) {
    // Opening a pipe would wait for a writer, and a device may never end: only plain files are scripts.
    std::error_code ec;
    // status follows symbolic links, so a link to a plain file is accepted.
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return {{}, file.string() + ": cannot be read"};
    if (!std::filesystem::is_regular_file(status)) return {{}, file.string() + ": not a regular file"};
    std::ifstream in(file);
    if (!in) return {{}, file.string() + ": cannot be read"};
    return parseScript(in, file.string());
}

void ScriptPlayer::record(Engine& engine, const std::string& action) {
    if (recorder_) recorder_->add(action);
    engine.input().note(Source::Script, action);
}

bool ScriptPlayer::playDue(Engine& engine) {
    if (!error_.empty()) return false;
    InputRig& rig = engine.input();
    for (int k : keysUp_) rig.setKey(Source::Script, Key(k), false);
    keysUp_.clear();
    // The clock of a frame is a sum of frame times: allow for the last bit of rounding.
    while (next_ < actions_.size() && actions_[next_].time <= engine.runClock() + 1e-9) {
        // The index moves on before the line is played, so a line is never tried twice, even if it
        // fails.
        const ScriptAction& a = actions_[next_++];
        if (auto why = play(engine, a); !why.empty()) {
            error_ = source_ + ":" + std::to_string(a.line) + ": " + why;
            return false;
        }
    }
    return true;
}

namespace {

// On show: the button and its object are active, and every canvas above it is enabled.
bool onShow(const Button& button) {
    // Beyond the button's own state, the walk up the parents needs at least one canvas and none
    // disabled: an outer disabled canvas hides the button even under an enabled inner one.
    if (!button.isActiveAndEnabled()) return false;
    bool underCanvas = false;
    for (const Object* o = &button.object(); o; o = o->parent())
        if (const Canvas* c = o->get<Canvas>()) {
            if (!c->isActiveAndEnabled()) return false;
            underCanvas = true;
        }
    return underCanvas;
}

} // namespace

// Returns what went wrong without source or line, which playDue adds. The input verbs use their
// looked-up indices untested, so actions must have passed parseScript.
std::string ScriptPlayer::play(Engine& engine, const ScriptAction& a) {
    InputRig& rig = engine.input();
    if (a.verb == "hold" || a.verb == "release") {
        bool down = a.verb == "hold";
        // A name that is both a button and a key is taken as the button, for hold and release
        // alike, so the two match up.
        if (int b = InputRig::buttonIndex(a.name); b >= 0)
            rig.setButton(Source::Script, b, down);
        else
            rig.setKey(Source::Script, Key(InputRig::keyIndex(a.name)), down);
    } else if (a.verb == "key") {
        int k = InputRig::keyIndex(a.name);
        rig.setKey(Source::Script, Key(k), true);
        // Released at the start of the next playDue; until then finished() stays false, even after
        // the last line.
        keysUp_.push_back(k);
    } else if (a.verb == "axis") {
        rig.setAxis(Source::Script, InputRig::axisIndex(a.name), a.number);
    } else if (a.verb == "scroll") {
        rig.addScroll(a.number);
    } else if (a.verb == "teleport") {
        World& w = engine.world();
        Object* target = w.find(a.name);
        // An object named Player wins over one that has the tag.
        Object* player = w.find("Player");
        if (!player) player = w.findWithTag("Player");
        if (!target) return "no object named " + printable(a.name);
        if (!player) return "no player to teleport";
        if (auto* mover = player->get<CharacterMover>())
            mover->warp(target->position());
        else
            player->setPosition(target->position());
        record(engine, "teleport " + a.name);
    } else if (a.verb == "set") {
        // A failed set returns before it is recorded, so a recording holds only sets that worked.
        if (auto error = setField(engine, a.name, a.value); !error.empty()) return error;
        record(engine, "set " + a.name + " " + a.value);
    } else if (a.verb == "call") {
        // Splits at the first dot: lightCycle.goNight gives the type lightCycle and the operation
        // goNight.
        auto dot = a.name.find('.');
        std::string type = a.name.substr(0, dot), operation = a.name.substr(dot + 1);
        Component* c = engine.world().findComponent(type);
        if (!c) return "no component of type " + printable(type);
        auto call = c->findOperation(operation);
        if (!call) return printable(type) + " has no operation " + printable(operation);
        call();
        record(engine, "call " + a.name);
    } else if (a.verb == "show") {
        Object* o = engine.world().find(a.name);
        if (!o) return "no object named " + printable(a.name);
        o->setActive(true);
        record(engine, "show " + a.name);
    } else if (a.verb == "click") {
        Object* o = engine.world().find(a.name);
        if (!o) return "no object named " + printable(a.name);
        Button* button = o->get<Button>();
        if (!button) return printable(a.name) + " is not a button";
        // Not an error: the message is logged, nothing is recorded, and the script goes on with
        // its next line.
        if (!onShow(*button) || !button->interactable) {
            engine.log().say(source_ + ":" + std::to_string(a.line) + ": " + printable(a.name) +
                             " is hidden or not interactable; the click does nothing");
            return {};
        }
        // As a tap: the button takes the selection, and the UI step of the coming frame submits it; a button
        // that never takes the selection (the speech box) is clicked at once.
        if (button->navigation == Navigation::None) {
            button->click();
        } else {
            lw::ui::select(o);
            ui::submit();
        }
        record(engine, "click " + a.name);
    }
    return {};
}

void Recorder::add(const std::string& action) {
    // The exact form of the time reads back as the same double, so a replay compares against the
    // very clock value that was recorded.
    lines_.push_back(exactNumber(engine_.frameStartClock()) + " " + action);
}

// Replaces an existing file. The header is written as given, so it must end its own last line, and
// it has to be valid script text, such as comments, if the file is to be loaded again.
bool Recorder::write(const std::filesystem::path& file, const std::string& header) const {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << header;
    for (auto& l : lines_) out << l << '\n';
    // Flushing here lets a late write failure, such as a full disk, show in the return value
    // instead of being lost when the stream closes.
    return bool(out.flush());
}

} // namespace lw::engine
