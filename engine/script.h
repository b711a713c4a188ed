#pragma once
// Input timelines for headless runs (--script) and their recording (--record).
//
// One action a line, '#' starts a comment; each line is a run-clock time in seconds and an action:
//   12.5 hold Interact        13 release Interact       2 axis Horizontal -1     4 key Escape
//   1 teleport RunStart       3 set moneyCount.count 500                         5 scroll 1
//   6 click PlayButton        7 call lightCycle.goNight    8 show Wendigo
// hold / release take a button ("Interact") or a key ("Backspace"); key presses a key for one frame; click
// presses a UI button as a tap does (selects and submits it; a hidden or non-interactable one does nothing,
// and says so on standard error); call runs a published operation of the first component of that type at once;
// show activates an object that waits hidden in the scene (as the game shows its creatures), the object only,
// not a hidden parent. A byte-order mark before the first line is skipped.
// Times never go down. An action is played at the start of the first frame whose run clock has reached it.
// Lines are checked when the script is loaded; a teleport, set, show or click that cannot be done where it is
// played is a bad line too, and stops the player (so is a call of an unknown type or operation).
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace lw::engine {

class Engine;

struct ScriptAction {
    double time = 0;
    std::string verb;   // hold, release, axis, key, scroll, teleport, set, click, call, show
    std::string name;   // button, key, axis, object, type.field or type.operation
    std::string value;  // set: the field's value as written
    float number = 0;   // axis: its value; scroll: the steps
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptAction> actions;
    std::string error; // "script.txt:3: ..." when the script cannot be used
};

ScriptParse parseScript(std::istream& in, const std::string& sourceName);
ScriptParse loadScript(const std::filesystem::path& file);

class Recorder;

class ScriptPlayer {
public:
    // Teleports, sets, clicks, calls and shows are also written to the recorder, if there is one (input is recorded by the
    // rig). The source names the script in messages.
    ScriptPlayer(std::string source, std::vector<ScriptAction> actions, Recorder* recorder = nullptr)
        : source_(std::move(source)), actions_(std::move(actions)), recorder_(recorder) {}
    // Plays every action due at the engine's run clock, and lets go of keys pressed in the frame before.
    // False once a line could not be played: nothing more is played, and error() says why.
    bool playDue(Engine& engine);
    // Leaves out the lines a run continued from its journal has played already: those due by this run clock.
    void skipPlayed(double clock) {
        while (next_ < actions_.size() && actions_[next_].time <= clock + 1e-9) ++next_;
    }
    bool finished() const { return !error_.empty() || (next_ >= actions_.size() && keysUp_.empty()); }
    const std::string& error() const { return error_; } // "script.txt:3: no object named Foo"

private:
    std::string play(Engine& engine, const ScriptAction& a); // what went wrong, or nothing
    void record(Engine& engine, const std::string& action); // to the recorder and the run's journal
    std::string source_, error_;
    std::vector<ScriptAction> actions_;
    std::size_t next_ = 0;
    Recorder* recorder_;
    std::vector<int> keysUp_; // keys to release at the next frame
};

// Writes what is played (input from every source, UI buttons clicked by the pointer, and the script's teleports,
// sets, clicks and calls) as a script. Lines added inside a frame are timed at the frame's start, where a script plays.
class Recorder {
public:
    explicit Recorder(Engine& engine) : engine_(engine) {}
    void add(const std::string& action);
    bool write(const std::filesystem::path& file, const std::string& header) const;

private:
    Engine& engine_;
    std::vector<std::string> lines_;
};

// The shortest text that reads back as the same double.
std::string exactNumber(double v);

} // namespace lw::engine
