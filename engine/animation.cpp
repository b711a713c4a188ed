/*
 * Plays animator controllers. The facility walks its list once per update and advances each
 * animator, which fires the cues of a newly entered state, moves the clip time, fires the cues it
 * passed, writes the pose and then tries one transition. Animators join the list when enabled and
 * leave it when disabled or destroyed. Public calls go through sync, which rebuilds the cue and
 * link tables when the controller has changed. Cues run game code that may hide the animator or
 * change its state, so epoch_ grows on each bind and entry to let a running cue walk notice.
 */
#include "engine/animation.h"

#include "engine/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lw::engine {

Animation::Animation(World& world) : world_(world) {}

void Animation::add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void Animation::remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    if (updating_)
        *it = nullptr; // an animation event hid it while we walk the list
    else
        animators_.erase(it);
}

void Animation::update(float deltaTime) {
    float real = world_.engine().unscaledDeltaTime();
    updating_ = true;
    // Animators enabled by an animation event this frame start moving in the next one.
    std::size_t n = animators_.size();
    // Goes by index because an event may enable an animator, and the push_back in add can move the
    // list's storage. One hidden and shown again within this loop gets a new slot past n, so it is
    // not advanced twice.
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->advance(a->unscaledTime ? real : deltaTime);
    updating_ = false;
    std::erase(animators_, nullptr);
}

} // namespace lw::engine

namespace lw {

namespace {

engine::Animation& facilityOf(const Animator& a) { return engine::worldOf(a.object()).facility<engine::Animation>(); }

// Linear between keys, held before the first and after the last. Keys out of order give a wrong value, no fault.
template <class T> T sample(const std::vector<Keyframe<T>>& keys, float t) {
    // The keys must not be empty; callers check that before sampling.
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key later than t closes the segment. With 10 at 1 s and 20 at 3 s, t = 1.5
        // gives a fraction of 0.25 and the value 12.5.
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            return lerp(a.value, b.value, span > 0 ? clamp01((t - a.time) / span) : 1.0f);
        }
    }
    return keys.back().value;
}

const char* kindName(ParameterType t) {
    switch (t) {
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Bool: return "flag";
    case ParameterType::Float: return "real value";
    }
    return "parameter";
}

// The type a condition implies for its parameter, so bind can declare parameters that only
// transitions mention.
ParameterType typeFor(AnimatorCondition::Kind k) {
    switch (k) {
    case AnimatorCondition::Kind::Trigger: return ParameterType::Trigger;
    case AnimatorCondition::Kind::IsTrue:
    case AnimatorCondition::Kind::IsFalse: return ParameterType::Bool;
    case AnimatorCondition::Kind::Greater:
    case AnimatorCondition::Kind::Less: return ParameterType::Float;
    }
    return ParameterType::Bool;
}


} // namespace

// The copy takes the controller and parameter values, but not the registration, tables or playing
// state. It must register itself, and it builds its own tables when sync first runs.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed), unscaledTime(other.unscaledTime),
      params_(other.params_) {}

// The facility keeps plain pointers, so a registered animator has to leave the list before it
// goes.
Animator::~Animator() {
    if (registered_) facilityOf(*this).remove(*this);
}

void Animator::onEnable() {
    if (!registered_) {
        facilityOf(*this).add(*this);
        registered_ = true;
    }
    // After being hidden, the animator starts over in its default state, with its parameters kept.
    // The sync comes first because defaultState_ may still index the states of a replaced
    // controller.
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        sync();
        if (defaultState_ >= 0) enter(defaultState_, 0);
    }
}

void Animator::onDisable() {
    if (registered_) {
        facilityOf(*this).remove(*this);
        registered_ = false;
    }
    restartOnEnable_ = true;
}

// ---- Controller

void Animator::sync() const {
    // Components are never const objects; a getter may take up a new controller like any other call.
    if (bound_ != controller.get()) const_cast<Animator*>(this)->bind();
}

// Rebuilds everything derived from the controller. cues_ runs parallel to its states and links_ to
// its transitions, so both are indexed with the controller's own indices.
void Animator::bind() {
    bound_ = controller.get();
    cues_.clear();
    links_.clear();
    defaultState_ = state_ = -1;
    time_ = 0;
    loops_ = 0;
    pendingEntry_ = false;
    ++epoch_;
    // Entries stay in the map and only lose their declared mark, so values set earlier, even
    // before there was a controller, can carry over to the new one.
    for (auto& entry : params_) entry.second.declared = false;
    if (!bound_) return;
    const AnimatorController& c = *bound_;

    auto declare = [&](const std::string& name, ParameterType type, float defaultValue) {
        if (name.empty()) return;
        auto [it, fresh] = params_.try_emplace(name);
        Param& p = it->second;
        if (p.declared) return; // the first mention wins
        // A parameter already known with the same type keeps its value; a new one, or one whose
        // type changed, takes the default.
        if (fresh || p.type != type) {
            p.flag = defaultValue != 0;
            p.value = defaultValue;
        }
        p.type = type;
        p.declared = true;
    };
    // The order matters because the first mention wins: the listed parameters fix type and default
    // before conditions and speed parameters can imply them. An unlisted speed parameter starts at
    // 1, which leaves the rate unchanged.
    for (auto& p : c.parameters) declare(p.name, p.type, p.defaultValue);
    for (auto& t : c.transitions)
        for (auto& cond : t.conditions) declare(cond.parameter, typeFor(cond.kind), 0);
    for (auto& s : c.states) declare(s.speedParameter, ParameterType::Float, 1);

    for (auto& s : c.states) {
        auto& list = cues_.emplace_back();
        for (std::size_t i = 0; i < s.clip.activation.size(); ++i) list.push_back({s.clip.activation[i].time, false, i});
        for (std::size_t i = 0; i < s.clip.events.size(); ++i) list.push_back({s.clip.events[i].time, true, i});
        // The sort is stable and activation keys were added first, so at equal times objects are
        // switched before the event runs. fireCues relies on the time order to stop early.
        std::stable_sort(list.begin(), list.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
    }

    auto stateIndex = [&](const std::string& name) {
        int i = findState(name);
        if (i < 0) reportOnce("state:" + name, "Animator on " + object().name() + ": no state named \"" + name + "\"");
        return i;
    };
    // A transition to an unknown state still gets a link, with -1 as its target, so that links_
    // keeps step with the transitions; tryTransitions passes over it.
    for (auto& t : c.transitions)
        links_.push_back({t.from == AnimatorTransition::anyState ? anyStateIndex : stateIndex(t.from), stateIndex(t.to)});

    if (c.states.empty()) return;
    // An unknown default name gives -1, which max turns into the first state.
    defaultState_ = c.defaultState.empty() ? 0 : std::max(0, stateIndex(c.defaultState));
    enter(defaultState_, 0);
}

int Animator::findState(std::string_view name) const {
    if (!bound_) return -1;
    for (std::size_t i = 0; i < bound_->states.size(); ++i)
        if (bound_->states[i].name == name) return int(i);
    return -1;
}

void Animator::reportOnce(const std::string& key, const std::string& line) const {
    // insert succeeds only the first time a key is seen, so a mistake repeated every frame logs
    // one line per animator. The key prefixes keep the different kinds of mistake apart.
    if (reported_.insert(key).second) lw::log(line);
}

// ---- Playing states

void Animator::enter(int state, float normalizedTime) {
    state_ = state;
    loops_ = 0;
    time_ = 0;
    const AnimationClip& clip = bound_->states[std::size_t(state)].clip;
    // Negative, infinite and NaN start times all count as 0.
    float t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    if (clip.length > 0 && t > 0) {
        // On a 4 s looping clip, 2.25 gives loops_ = 2 and time_ = 1. Without looping, anything
        // from 1 up lands on the end. The 1e6 cap keeps the conversion to int in range.
        if (clip.loop) {
            loops_ = int(std::min(t, 1e6f));
            time_ = (t - std::floor(t)) * clip.length;
        } else {
            time_ = std::min(t, 1.0f) * clip.length;
        }
    }
    // Entering fires no cues itself; settleEntry does that during the animation step. So play can
    // be called from inside a cue without cues nesting.
    pendingEntry_ = true;
    ++epoch_;
}

void Animator::play(std::string_view state) {
    sync();
    if (!bound_) {
        reportOnce("", "Animator on " + object().name() + " has no controller");
        return;
    }
    int s = findState(state);
    if (s < 0) {
        reportOnce("state:" + std::string(state), "Animator on " + object().name() + ": no state named \"" + std::string(state) + "\"");
        return;
    }
    restartOnEnable_ = false; // asked for while hidden: shown in this state
    // Asking for the state already playing does nothing while it loops or is unfinished, so
    // callers may ask every frame. A finished clip starts again.
    if (s == state_) {
        const AnimationClip& clip = bound_->states[std::size_t(s)].clip;
        if (clip.loop || normalizedTime() < 1) return;
    }
    enter(s, 0);
}

void Animator::play(std::string_view state, float normalizedTime) {
    sync();
    int s = findState(state);
    if (s < 0) {
        if (!bound_)
            reportOnce("", "Animator on " + object().name() + " has no controller");
        else
            reportOnce("state:" + std::string(state), "Animator on " + object().name() + ": no state named \"" + std::string(state) + "\"");
        return;
    }
    restartOnEnable_ = false;
    // Unlike the overload without a time, this one re-enters even the current state.
    enter(s, normalizedTime);
}

const std::string& Animator::stateName() const {
    static const std::string none;
    sync();
    return state_ >= 0 ? bound_->states[std::size_t(state_)].name : none;
}

float Animator::normalizedTime() const {
    sync();
    if (state_ < 0) return 0;
    float length = bound_->states[std::size_t(state_)].clip.length;
    // One whole loop counts 1: two loops and 1 s into a 4 s clip give 2.25. A clip without length
    // counts as finished at once, so transitions that wait for the end can pass.
    return length > 0 ? float(loops_) + time_ / length : 1.0f;
}

// ---- Parameters

Animator::Param* Animator::writable(std::string_view name, ParameterType wanted) {
    sync();
    auto it = params_.find(name);
    if (it == params_.end()) it = params_.emplace(std::string(name), Param{wanted}).first;
    Param& p = it->second;
    if (!p.declared) {
        // Kept anyway, so what is read back is what was written.
        if (!bound_)
            reportOnce("", "Animator on " + object().name() + " has no controller");
        else
            reportOnce("param:" + std::string(name), "Animator on " + object().name() + ": no parameter named \"" + std::string(name) + "\"");
        // Recording the type lets a later bind that declares the same name and type keep this
        // value.
        p.type = wanted;
        return &p;
    }
    if (p.type != wanted) {
        reportOnce("type:" + std::string(name), "Animator on " + object().name() + ": \"" + std::string(name) + "\" is a " +
                                                    kindName(p.type) + ", not a " + kindName(wanted));
        // A declared parameter is never written through the wrong type; the setter gets null and
        // drops the write.
        return nullptr;
    }
    return &p;
}

const Animator::Param* Animator::readable(std::string_view name, ParameterType wanted) const {
    sync();
    auto it = params_.find(name);
    // The type is compared only for declared parameters. An undeclared one is reported, yet its
    // stored value is still returned if there is one.
    if (it == params_.end() || !it->second.declared) {
        if (!bound_)
            reportOnce("", "Animator on " + object().name() + " has no controller");
        else
            reportOnce("param:" + std::string(name), "Animator on " + object().name() + ": no parameter named \"" + std::string(name) + "\"");
    } else if (it->second.type != wanted) {
        reportOnce("type:" + std::string(name), "Animator on " + object().name() + ": \"" + std::string(name) + "\" is a " +
                                                    kindName(it->second.type) + ", not a " + kindName(wanted));
        return nullptr;
    }
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::setTrigger(std::string_view name) {
    // The flag stays up until a transition that uses it is taken or resetTrigger clears it, so a
    // trigger set early is not lost.
    if (Param* p = writable(name, ParameterType::Trigger)) p->flag = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (Param* p = writable(name, ParameterType::Trigger)) p->flag = false;
}
void Animator::setBool(std::string_view name, bool value) {
    if (Param* p = writable(name, ParameterType::Bool)) p->flag = value;
}
bool Animator::getBool(std::string_view name) const {
    const Param* p = readable(name, ParameterType::Bool);
    return p && p->flag;
}
void Animator::setFloat(std::string_view name, float value) {
    // Infinities are turned into 0 here as well as NaN.
    if (!std::isfinite(value)) {
        reportOnce("nan:" + std::string(name), "Animator on " + object().name() + ": \"" + std::string(name) + "\" set to a value that is not a number; kept 0");
        value = 0;
    }
    if (Param* p = writable(name, ParameterType::Float)) p->value = value;
}
float Animator::getFloat(std::string_view name) const {
    const Param* p = readable(name, ParameterType::Float);
    return p ? p->value : 0;
}

// ---- The animation step

float Animator::rate() const {
    const AnimatorState& s = bound_->states[std::size_t(state_)];
    // The three factors multiply: an animator speed of 1, a state speed of 2 and a parameter of
    // 0.5 play at normal pace.
    float r = speed * s.speed;
    if (!s.speedParameter.empty()) {
        auto it = params_.find(s.speedParameter);
        if (it != params_.end()) r *= it->second.value;
    }
    return r > 0 ? r : 0; // no backwards play; NaN counts as 0
}

void Animator::advance(float deltaTime) {
    sync();
    if (state_ < 0) return;
    auto keep = controller; // a cue may replace the controller; the one we walk stays alive until we are done
    if (!settleEntry()) return;
    float seconds = deltaTime * rate();
    // At rate 0 the time stands still, but the pose is still written and transitions are still
    // tried.
    if (seconds > 0 && !moveTime(seconds)) {
        // A cue played another state, hid the animator or replaced its controller.
        if (settleEntry()) applyPose();
        return;
    }
    applyPose();
    // At most one transition is taken per step, and the state it enters is posed in the same
    // frame.
    if (tryTransitions() && settleEntry()) applyPose();
}

// Fires the cues of a state just entered. A cue that enters yet another state has that one settle in turn,
// a few times at most (two states that play each other at 0 are a scene error; they wait for the next frame).
bool Animator::settleEntry() {
    for (int round = 0; pendingEntry_ && round < 4; ++round) {
        // Cleared before the cues fire, since a cue that enters another state sets it again for
        // the next round.
        pendingEntry_ = false;
        // Only an entry at the very start fires the cues at 0; a state entered partway skips the
        // cues before that point. The lower bound of minus infinity also lets in cues timed before
        // 0.
        if (time_ == 0 && loops_ == 0) fireCues(-std::numeric_limits<float>::infinity(), 0, true);
        if (!isActiveAndEnabled() || bound_ != controller.get()) return false;
    }
    return !pendingEntry_ && state_ >= 0 && isActiveAndEnabled() && bound_ == controller.get();
}

bool Animator::moveTime(float seconds) {
    const AnimationClip& clip = bound_->states[std::size_t(state_)].clip;
    float length = clip.length;
    if (!(length > 0)) return true;
    // Time stops at the end: a 2 s clip at 1.9 s moved by 0.3 s stays at 2. Later steps then cover
    // an empty range, so the last cues do not repeat.
    if (!clip.loop) {
        float from = time_;
        time_ = std::min(time_ + seconds, length);
        return fireCues(from, time_, false);
    }
    float left = seconds;
    for (int wraps = 0;; ++wraps) {
        float from = time_;
        // With a 2 s clip at 1.5 s and 3 s to move, the first wrap leaves 2.5, the second 0.5, and
        // the clip stops at 0.5 s two loops later. Landing exactly on the end wraps at once.
        if (from + left < length) {
            time_ = from + left;
            return fireCues(from, time_, false);
        }
        left -= length - from;
        time_ = length;
        // Returns before touching time_ or loops_ again, because they may already belong to a
        // state the cue entered.
        if (!fireCues(from, length, false)) return false;
        time_ = 0;
        ++loops_;
        // The remainder is now shorter than the clip, so the next turn ends the walk. The skipped
        // loops fire no cues and are not added to loops_.
        if (wraps == 64) left = std::fmod(left, length); // a clip far shorter than a frame: skip whole loops
        if (!fireCues(0, 0, true)) return false;
    }
}

bool Animator::fireCues(float from, float to, bool includeFrom) {
    unsigned epoch = epoch_;
    const AnimationClip& clip = bound_->states[std::size_t(state_)].clip;
    for (const Cue& c : cues_[std::size_t(state_)]) {
        if (c.time > to) break;
        // The range excludes from unless asked otherwise. After a step from 0.9 to 1.0 fires a cue
        // at 1.0, the step from 1.0 to 1.1 does not fire it again.
        if (includeFrom ? c.time < from : c.time <= from) continue;
        if (c.event) {
            callEvent(clip.events[c.index]);
        } else {
            const ActivationKey& k = clip.activation[c.index];
            if (Object* o = target(k.path)) o->setActive(k.active);
        }
        // The cue may have changed everything: stop before touching this state's lists again.
        if (epoch_ != epoch || !isActiveAndEnabled() || bound_ != controller.get()) return false;
    }
    return true;
}

void Animator::callEvent(const AnimationEvent& e) {
    auto comps = object().components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        // Only the first component that has the operation receives the event. The return follows
        // at once, as the call may have changed the object's components.
        if (auto call = comps[i]->findOperation(e.operation)) {
            call();
            return;
        }
    }
    reportOnce("event:" + e.operation, missingEvent(e.operation, stateName()));
}

std::string Animator::missingEvent(const std::string& operation, const std::string& state) const {
    return "Animator on " + object().name() + ": no component has the operation \"" + operation +
           "\" for an animation event of \"" + state + "\"";
}

void Animator::checkEvents() const {
    if (!controller) return;
    auto published = [&](const std::string& operation) {
        for (auto& c : object().components())
            if (c->findOperation(operation)) return true;
        return false;
    };
    // Looks operations up as callEvent does, without calling them, and reads the controller
    // directly so nothing gets bound. The shared "event:" key means a missing operation reported
    // here is not logged again when its event fires.
    for (const AnimatorState& state : controller->states)
        for (const AnimationEvent& e : state.clip.events)
            if (!published(e.operation)) reportOnce("event:" + e.operation, "Scene error: " + missingEvent(e.operation, state.name));
}

void Animator::applyPose() {
    const AnimationClip& clip = bound_->states[std::size_t(state_)].clip;
    float t = time_;
    // Sprites and colours go to the object's sprite renderer, or to its UI graphic.
    auto* renderer = object().get<SpriteRenderer>();
    auto* graphic = renderer ? nullptr : object().get<Graphic>();
    // Sprites step rather than blend: the last key not later than t is shown, or the first key
    // before its time comes. Empty tracks leave the object's own values alone.
    if (!clip.sprites.empty()) {
        const std::string* shown = &clip.sprites.front().sprite;
        for (auto& k : clip.sprites)
            if (k.time <= t) shown = &k.sprite;
        sprite_ = *shown;
        if (renderer)
            renderer->sprite = sprite_;
        else if (auto* image = dynamic_cast<Image*>(graphic))
            image->sprite = sprite_;
    }
    Color* tint = renderer ? &renderer->color : graphic ? &graphic->color : nullptr;
    if (!clip.color.empty()) {
        color_ = sample(clip.color, t);
        if (tint) *tint = color_;
    }
    if (!clip.alpha.empty()) {
        // Runs after the colour track so that an alpha track overrides its alpha. Alone, it
        // changes only the alpha and leaves the object's red, green and blue untouched.
        color_.a = sample(clip.alpha, t);
        if (tint) tint->a = color_.a;
    }
    // A UI element moves by its anchored position; anything else by its local position.
    for (auto& curve : clip.position)
        if (!curve.keys.empty())
            if (Object* o = target(curve.path)) {
                Vec3 p = sample(curve.keys, t);
                if (auto* rect = o->get<RectTransform>())
                    rect->anchoredPosition = {p.x, p.y};
                else
                    o->setLocalPosition(p);
            }
    for (auto& curve : clip.scale)
        if (!curve.keys.empty())
            if (Object* o = target(curve.path)) o->setLocalScale(sample(curve.keys, t));
    for (auto& curve : clip.rotation)
        if (!curve.keys.empty())
            if (Object* o = target(curve.path)) o->setLocalRotation(sample(curve.keys, t));
}

bool Animator::holds(const AnimatorTransition& t) const {
    // A transition without conditions waits for the clip's end even if atEnd is not set. For a
    // looping clip that means once the first loop is complete.
    if ((t.atEnd || t.conditions.empty()) && normalizedTime() < 1) return false;
    for (auto& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it == params_.end()) return false;
        const Param& p = it->second;
        switch (c.kind) {
        case AnimatorCondition::Kind::Trigger:
        case AnimatorCondition::Kind::IsTrue:
            if (!p.flag) return false;
            break;
        case AnimatorCondition::Kind::IsFalse:
            if (p.flag) return false;
            break;
        case AnimatorCondition::Kind::Greater:
            if (!(p.value > c.threshold)) return false;
            break;
        case AnimatorCondition::Kind::Less:
            if (!(p.value < c.threshold)) return false;
            break;
        }
    }
    return true;
}

bool Animator::tryTransitions() {
    const auto& transitions = bound_->transitions;
    // Transitions from any state are tried first, then those of the current state, each in the
    // controller's order; the first that holds wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const Link& link = links_[i];
            bool fromAny = link.from == anyStateIndex;
            if (link.to < 0 || (pass == 0) != fromAny) continue;
            if (!fromAny && link.from != state_) continue;
            if (fromAny && link.to == state_ && !transitions[i].toSelf) continue;
            if (!holds(transitions[i])) continue;
            // Triggers are used up only by the transition taken, so one whose other conditions
            // fail keeps its trigger waiting. Flags and numbers are left as they are.
            for (auto& c : transitions[i].conditions)
                if (c.kind == AnimatorCondition::Kind::Trigger) params_[c.parameter].flag = false;
            enter(link.to, 0);
            return true;
        }
    }
    return false;
}

Object* Animator::target(const std::string& path) const {
    if (path.empty()) return &object();
    Object* at = &object();
    std::string_view rest = path;
    // Walks down one child name at a time: "Body/Arm" looks for "Body", then for "Arm" inside it.
    // A missing child ends the walk with null, and callers skip that key.
    while (at && !rest.empty()) {
        auto slash = rest.find('/');
        at = at->findChild(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (!at) reportOnce("path:" + path, "Animator on " + object().name() + ": no child named \"" + path + "\"");
    return at;
}

void Animator::describe(Describe& d) {
    std::string state = stateName();
    d.field("state", state);
    // field may have changed the local copy. An unknown name is reported by play and leaves the
    // current state running.
    if (state != stateName()) play(state); // the script's "set" plays a state by name
    d.shown("normalizedTime", normalizedTime());
    d.field("speed", speed);
    d.field("unscaledTime", unscaledTime);
    d.shown("sprite", sprite_);
    // Lists undeclared parameters too, since values written without a declaration stay in the map.
    for (auto& [name, p] : params_) {
        if (p.type == ParameterType::Float)
            d.field("param." + name, p.value);
        else
            d.field("param." + name, p.flag);
    }
}

} // namespace lw
