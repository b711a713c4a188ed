#pragma once
// The input rig behind platform/input.h. Sources (keyboard, gamepad, touch, script) report what they hold as
// events; beginFrame() folds the events since the last frame into this frame's held / pressed / released.
// A tap that goes down and up between two frames counts as held and pressed in the next frame and as released
// in the one after, as a press that lasted one frame.
#include "platform/input.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace lw::engine {

enum class Source { Keyboard, Gamepad, Touch, Script, Count };

class InputRig {
public:
    static constexpr const auto& buttonNames = input::buttonNames; // the game's own lists, one for all
    static constexpr const auto& axisNames = input::axisNames;
    static constexpr std::array<std::string_view, std::size_t(Key::Count)> keyNames{
        "F", "Escape", "P", "Backspace", "Return", "Space", "Up", "Down", "Left", "Right", "Tab", "F3"};

    static int buttonIndex(std::string_view name); // -1 when unknown
    static int axisIndex(std::string_view name);
    static int keyIndex(std::string_view name);

    // Events from a source; they take effect at the next beginFrame().
    void setButton(Source s, int button, bool down);
    void setAxis(Source s, int axis, float value);
    void setKey(Source s, Key k, bool down);
    void addScroll(float steps);
    // Lets go of everything a source holds (a gamepad unplugged, the window losing focus).
    void releaseAll(Source s);

    void beginFrame();
    // Back to nothing held, pressed or pushed, as at the start (the recorder and the journal stay).
    void clear();

    float axis(int a) const;
    bool button(int b) const { return b >= 0 && buttons_[b].held; }
    bool buttonPressed(int b) const { return b >= 0 && buttons_[b].pressed; }
    bool buttonReleased(int b) const { return b >= 0 && buttons_[b].released; }
    bool key(Key k) const { return keys_[std::size_t(k)].held; }
    bool keyPressed(Key k) const { return keys_[std::size_t(k)].pressed; }
    bool keyReleased(Key k) const { return keys_[std::size_t(k)].released; }
    float scroll() const { return scroll_; }

    // Every event as a script line action ("hold Interact", "axis Horizontal -1", "release F").
    using Recorder = std::function<void(const std::string& action)>;
    void setRecorder(Recorder r) { recorder_ = std::move(r); }
    // What the rig does not see itself, for the same recorder: a UI button the pointer clicked ("click Name").
    void record(const std::string& action) const {
        if (recorder_) recorder_(action);
        note(Source::Script, action);
    }
    // The run's journal sees every event with its source, and what scripts do besides input (note).
    using Journal = std::function<void(Source source, const std::string& action)>;
    void setJournal(Journal j) { journal_ = std::move(j); }
    void note(Source s, const std::string& action) const {
        if (journal_) journal_(s, action);
    }

private:
    struct Switch {
        std::array<bool, std::size_t(Source::Count)> bySource{};
        bool held = false, pressed = false, released = false;
        bool wentDown = false, wentUp = false; // since the last beginFrame
        bool releaseNext = false;              // a tap held for this frame is released in the next
    };
    void change(Switch& s, Source src, bool down);
    void tell(Source s, const std::string& action) const; // to the recorder and the journal
    std::array<Switch, buttonNames.size()> buttons_{};
    std::array<Switch, keyNames.size()> keys_{};
    std::array<std::array<float, std::size_t(Source::Count)>, axisNames.size()> axes_{};
    std::array<float, axisNames.size()> axisNow_{};
    float scrollPending_ = 0, scroll_ = 0;
    Recorder recorder_;
    Journal journal_;
};

} // namespace lw::engine
