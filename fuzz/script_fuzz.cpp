// A script file (--script) as anyone may write it: any bytes at all. The parser either names the line it cannot
// use, in one line of text, and hands back no actions, or hands back actions that the player can play as they
// are: times in order, a known verb with what it needs, and a text that reads back to the same actions.
#include "engine/input_rig.h"
#include "engine/script.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

using namespace lw::engine;

namespace {

void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "script parser: %s %s\n", what, detail.c_str());
    std::abort();
}

bool oneWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '#') return false;
    return true;
}

// The action as a script line, the way a recording writes it.
std::string lineOf(const ScriptAction& a) {
    std::string line = exactNumber(a.time) + " " + a.verb;
    if (a.verb != "scroll") line += " " + a.name;
    if (a.verb == "axis" || a.verb == "scroll") line += " " + exactNumber(a.number);
    if (a.verb == "set") line += " " + a.value;
    return line + "\n";
}

void checkWellFormed(const ScriptParse& p) {
    double last = 0;
    int lastLine = 0;
    for (const ScriptAction& a : p.actions) {
        if (!std::isfinite(a.time) || a.time < last) fail("a time out of order", std::to_string(a.time));
        if (a.line <= lastLine) fail("line numbers out of order");
        last = a.time;
        lastLine = a.line;
        const std::string& v = a.verb;
        if (v == "hold" || v == "release") {
            if (InputRig::buttonIndex(a.name) < 0 && InputRig::keyIndex(a.name) < 0) fail("an unknown button", a.name);
        } else if (v == "key") {
            if (InputRig::keyIndex(a.name) < 0) fail("an unknown key", a.name);
        } else if (v == "axis") {
            if (InputRig::axisIndex(a.name) < 0 || !(a.number >= -1 && a.number <= 1)) fail("a bad axis line");
        } else if (v == "scroll") {
            if (!std::isfinite(a.number)) fail("scroll steps that are not finite");
            continue; // no name
        } else if (v == "set" || v == "call") {
            if (a.name.find('.') == std::string::npos) fail("a set or call without type.name", a.name);
        } else if (v != "teleport" && v != "click") {
            fail("an unknown verb", v);
        }
        if (!oneWord(a.name)) fail("a name that is not one word", a.name);
        if (v == "set") {
            if (a.value.empty() || a.value.find_first_of("#\n") != std::string::npos ||
                std::isspace(static_cast<unsigned char>(a.value.front())) ||
                std::isspace(static_cast<unsigned char>(a.value.back())))
                fail("a set value with space around it, a comment or a line break", a.value);
        }
    }
}

bool sameActions(const ScriptParse& a, const ScriptParse& b) {
    if (a.actions.size() != b.actions.size()) return false;
    for (std::size_t i = 0; i < a.actions.size(); ++i) {
        const ScriptAction &x = a.actions[i], &y = b.actions[i];
        if (x.time != y.time || x.verb != y.verb || x.name != y.name || x.value != y.value || x.number != y.number)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const ScriptParse p = parseScript(in, "s.txt");
    if (!p.error.empty()) {
        if (!p.actions.empty()) fail("an error with actions left in");
        if (p.error.rfind("s.txt:", 0) != 0 || p.error.find('\n') != std::string::npos)
            fail("an error that is not one line naming the line", p.error);
        return 0;
    }
    checkWellFormed(p);
    std::string text;
    for (const ScriptAction& a : p.actions) text += lineOf(a);
    std::istringstream again(text);
    const ScriptParse back = parseScript(again, "s.txt");
    if (!back.error.empty() || !sameActions(p, back))
        fail("the actions written out did not read back", back.error + "\n" + text);
    return 0;
}
