#pragma once
// Animation: one state machine per Animator, built from scene data (an AnimatorController).
//
// A state plays a clip: a flipbook of sprite names, curves on local position, local rotation and local scale
// (of the animator's object or of a child named by a path), colour and alpha curves, activation of a child at a time,
// and events that call a component operation by name at a time. Sprites and colours go to the sprite renderer
// of the animator's object (else to its UI image or graphic); a position curve moves a UI element by its
// anchored position (x and y) and anything else by its local position. A looping state starts over at its end; any
// other state holds its last pose. Time runs at game time x the animator's speed x the state's speed (x a
// named real value, when the state names one); speed 0 or a time scale of 0 holds everything where it is.
//
// Transitions go from one state to another on a trigger (consumed when the transition is taken), on flags and
// real values, or once a state has played to its end. Transitions "from any state" are tried first. At most
// one transition is taken per frame.
//
// Animators advance once a frame after routines (frame step 6). play() changes the state at once; the new
// state's pose and its cues at time 0 follow in that frame's animation step. When an animator is shown again
// after being hidden (or enabled after being disabled) it starts over in its default state, unless play() was
// called while it was hidden; its parameters are kept.
//
// Unknown state and parameter names are scene errors: one log line per name and animator, nothing else.
#include "platform/math.h"
#include "platform/object.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

namespace engine {
class Animation;
}

template <class T> struct Keyframe {
    float time = 0; // seconds into the clip
    T value{};
};

// A curve on a Vec3 property; values between keys are interpolated linearly, outside them held.
struct Vec3Curve {
    std::string path{}; // empty: the animator's own object; else a child's name, or names joined by '/'
    std::vector<Keyframe<Vec3>> keys{}; // in order of time
};

struct SpriteKey {
    float time = 0;
    std::string sprite{}; // shown from this time until the next key
};

struct ActivationKey {
    float time = 0;
    std::string path{}; // as in Vec3Curve
    bool active = true;
};

// Calls the operation of this name (published in describe()) on the first component of the animator's
// object that has one.
struct AnimationEvent {
    float time = 0;
    std::string operation{};
};

struct AnimationClip {
    std::string name{};
    float length = 1; // seconds; 0 is a pose that is at its end at once
    bool loop = false;
    std::vector<SpriteKey> sprites{}; // in order of time
    std::vector<Vec3Curve> position{}; // local positions
    std::vector<Vec3Curve> scale{};    // local scales
    std::vector<Vec3Curve> rotation{}; // local rotations, degrees about X, Y and Z (a swinging limb turns about Z)
    std::vector<Keyframe<Color>> color{}; // the colour of the object's sprite, in order of time
    std::vector<Keyframe<float>> alpha{}; // its alpha alone, in order of time
    std::vector<ActivationKey> activation{};
    std::vector<AnimationEvent> events{};
};

struct AnimatorState {
    std::string name{};
    AnimationClip clip;
    float speed = 1;
    std::string speedParameter{}; // a real value that multiplies the speed (empty: none); 1 until set
};

struct AnimatorCondition {
    enum class Kind { Trigger, IsTrue, IsFalse, Greater, Less };
    Kind kind = Kind::Trigger;
    std::string parameter{};
    float threshold = 0; // Greater and Less

    static AnimatorCondition trigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
    static AnimatorCondition flag(std::string name, bool value) {
        return {value ? Kind::IsTrue : Kind::IsFalse, std::move(name)};
    }
    static AnimatorCondition greater(std::string name, float threshold) {
        return {Kind::Greater, std::move(name), threshold};
    }
    static AnimatorCondition less(std::string name, float threshold) {
        return {Kind::Less, std::move(name), threshold};
    }
};

struct AnimatorTransition {
    static constexpr const char* anyState = "Any State";
    std::string from{}; // a state's name, or anyState
    std::string to{};
    std::vector<AnimatorCondition> conditions{}; // all must hold
    bool atEnd = false;  // also waits until the state has played to its end once (always, without conditions)
    bool toSelf = false; // from anyState: may restart the state it is already in
};

enum class ParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name{};
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0; // a Bool is true when not 0
};

struct AnimatorController {
    std::vector<AnimatorState> states{};
    std::string defaultState{}; // empty: the first state
    std::vector<AnimatorTransition> transitions{};
    // Parameters named by conditions and speed parameters are known without being listed here; list those
    // that nothing in the controller reads, or that need a default other than false / 0 / 1.
    std::vector<AnimatorParameter> parameters{};
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller; // shared by every animator that plays it
    float speed = 1;           // playback speed; 0 freezes the animator
    bool unscaledTime = false; // runs on real time, also while the game is paused (menu animations)

    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    void setController(AnimatorController c) { controller = std::make_shared<const AnimatorController>(std::move(c)); }

    // Goes to the state at once. A state that is already playing goes on, unless it is a non-looping
    // state that has reached its end: then it starts over.
    void play(std::string_view state);
    // Goes to the state at this point (0 its start, 1 its end), even when it is already playing.
    void play(std::string_view state, float normalizedTime);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    const std::string& stateName() const; // empty without a controller
    bool isInState(std::string_view name) const { return stateName() == name; }
    // Loops done plus the part of the current one: 0.5 is half way through a first play, 1 its end.
    float normalizedTime() const;
    // The sprite the flipbook shows now (empty when no state has shown one), also without a renderer.
    const std::string& currentSprite() const { return sprite_; }
    // The colour from the colour and alpha curves (white until a curve sets it).
    Color currentColor() const { return color_; }

    void onEnable() override;
    void onDisable() override;
    void describe(Describe& d) override;
    // The check after the scene's set-up: logs each operation that an event of the controller calls and no
    // component of this object publishes, once (playing the event does not log it again).
    void checkEvents() const;

private:
    friend class engine::Animation;
    struct Param {
        ParameterType type = ParameterType::Bool;
        bool flag = false;
        float value = 0;
        bool declared = false; // named by the controller
    };
    struct Cue { // an activation key or an event of a clip, in time order
        float time;
        bool event;
        std::size_t index;
    };
    struct Link { // a transition's states as indices: -1 unknown, anyStateIndex for "from any state"
        int from, to;
    };
    static constexpr int anyStateIndex = -2;

    void sync() const; // takes up a controller that was set or changed since the last call
    void bind();
    int findState(std::string_view name) const;
    Param* writable(std::string_view name, ParameterType wanted);
    const Param* readable(std::string_view name, ParameterType wanted) const;
    void enter(int state, float normalizedTime);
    float rate() const;
    // The animation step, run by engine::Animation once a frame.
    void advance(float deltaTime);
    bool settleEntry();
    bool moveTime(float seconds);
    bool fireCues(float from, float to, bool includeFrom);
    void callEvent(const AnimationEvent& e);
    void applyPose();
    bool tryTransitions();
    bool holds(const AnimatorTransition& t) const;
    Object* target(const std::string& path) const;
    void reportOnce(const std::string& key, const std::string& line) const;
    std::string missingEvent(const std::string& operation, const std::string& state) const;

    // Runtime state, derived from the controller and not copied with the component (parameters are).
    const AnimatorController* bound_ = nullptr;
    std::vector<std::vector<Cue>> cues_; // per state
    std::vector<Link> links_;            // per transition
    std::map<std::string, Param, std::less<>> params_;
    mutable std::set<std::string, std::less<>> reported_;
    int defaultState_ = -1;
    int state_ = -1;
    float time_ = 0; // seconds into the current loop
    int loops_ = 0;
    bool pendingEntry_ = false;
    bool restartOnEnable_ = false;
    bool registered_ = false;
    unsigned epoch_ = 0; // counts state changes, so a cue that changes the state ends the old state's step
    std::string sprite_;
    Color color_{};
};

} // namespace lw
