#include "engine/script.h"

#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/world.h"
#include "platform/physics.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace lw::engine {

std::string exactNumber(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace {
bool parseNumber(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
} // namespace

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
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string timeWord;
        if (!(words >> timeWord)) continue; // blank or comment
        ScriptAction a;
        a.line = lineNo;
        if (!parseNumber(timeWord, a.time) || a.time < 0) return fail("expected a time in seconds, got \"" + timeWord + "\"");
        if (a.time < last) return fail("time " + timeWord + " comes before the line above it");
        last = a.time;
        if (!(words >> a.verb)) return fail("expected an action after the time");
        std::string extra;
        if (a.verb == "hold" || a.verb == "release") {
            if (!(words >> a.name)) return fail(a.verb + " needs a button or key name");
            if (InputRig::buttonIndex(a.name) < 0 && InputRig::keyIndex(a.name) < 0)
                return fail("unknown button or key \"" + a.name + "\"");
        } else if (a.verb == "key") {
            if (!(words >> a.name)) return fail("key needs a key name");
            if (InputRig::keyIndex(a.name) < 0) return fail("unknown key \"" + a.name + "\"");
        } else if (a.verb == "axis") {
            double v;
            if (!(words >> a.name >> a.value)) return fail("axis needs a name and a value");
            if (InputRig::axisIndex(a.name) < 0) return fail("unknown axis \"" + a.name + "\"");
            if (!parseNumber(a.value, v) || v < -1 || v > 1) return fail("axis value must be a number from -1 to 1");
        } else if (a.verb == "scroll") {
            double v;
            if (!(words >> a.value) || !parseNumber(a.value, v)) return fail("scroll needs a number of steps");
        } else if (a.verb == "teleport") {
            if (!(words >> a.name)) return fail("teleport needs an object name");
        } else if (a.verb == "set") {
            if (!(words >> a.name) || a.name.find('.') == std::string::npos) return fail("set needs type.field");
            std::getline(words >> std::ws, a.value);
            while (!a.value.empty() && std::isspace(static_cast<unsigned char>(a.value.back()))) a.value.pop_back();
            if (a.value.empty()) return fail("set needs a value");
        } else {
            return fail("unknown action \"" + a.verb + "\"");
        }
        if (a.verb != "set" && (words >> extra)) return fail("unexpected \"" + extra + "\" at the end of the line");
        result.actions.push_back(std::move(a));
    }
    if (in.bad()) return fail("could not be read");
    return result;
}

ScriptParse loadScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {{}, file.string() + ": cannot be read"};
    return parseScript(in, file.string());
}

void ScriptPlayer::playDue(Engine& engine) {
    InputRig& rig = engine.input();
    for (int k : keysUp_) rig.setKey(Source::Script, Key(k), false);
    keysUp_.clear();
    // The clock of a frame is a sum of frame times: allow for the last bit of rounding.
    while (next_ < actions_.size() && actions_[next_].time <= engine.runClock() + 1e-9) play(engine, actions_[next_++]);
}

void ScriptPlayer::play(Engine& engine, const ScriptAction& a) {
    InputRig& rig = engine.input();
    auto where = "script line " + std::to_string(a.line) + ": ";
    if (a.verb == "hold" || a.verb == "release") {
        bool down = a.verb == "hold";
        if (int b = InputRig::buttonIndex(a.name); b >= 0)
            rig.setButton(Source::Script, b, down);
        else
            rig.setKey(Source::Script, Key(InputRig::keyIndex(a.name)), down);
    } else if (a.verb == "key") {
        int k = InputRig::keyIndex(a.name);
        rig.setKey(Source::Script, Key(k), true);
        keysUp_.push_back(k);
    } else if (a.verb == "axis") {
        rig.setAxis(Source::Script, InputRig::axisIndex(a.name), std::stof(a.value));
    } else if (a.verb == "scroll") {
        rig.addScroll(std::stof(a.value));
    } else if (a.verb == "teleport") {
        World& w = engine.world();
        Object* target = w.find(a.name);
        Object* player = w.find("Player");
        if (!player) player = w.findWithTag("Player");
        if (!target || !player) {
            engine.log().write(where + (target ? "no player to teleport" : "no object named " + a.name));
            return;
        }
        if (auto* mover = player->get<CharacterMover>())
            mover->warp(target->position());
        else
            player->setPosition(target->position());
        if (recorder_) recorder_->add("teleport " + a.name);
    } else if (a.verb == "set") {
        if (auto error = setField(engine, a.name, a.value); !error.empty())
            engine.log().write(where + error);
        else if (recorder_)
            recorder_->add("set " + a.name + " " + a.value);
    }
}

void Recorder::add(const std::string& action) { lines_.push_back(exactNumber(engine_.runClock()) + " " + action); }

bool Recorder::write(const std::filesystem::path& file, const std::string& header) const {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << header;
    for (auto& l : lines_) out << l << '\n';
    return bool(out.flush());
}

} // namespace lw::engine
