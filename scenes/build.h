#pragma once
// Small helpers the scene set-ups share: objects with a mesh, a sprite, a sound, particles or a volume, the
// creatures that walk the navigation mesh, UI elements, and animator controllers made of poses.
#include "core/texts.h"
#include "menus/localText.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/outline.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace lw::scene {

inline Object& object(std::string name, Vec3 position = {}, Object* parent = nullptr) {
    Object& o = createObject(std::move(name), parent);
    if (parent)
        o.setLocalPosition(position);
    else
        o.setPosition(position);
    return o;
}

inline Material& material(std::string name, std::string texture, Color color = {}, Vec2 repeat = {1, 1}) {
    Material& m = render::createMaterial(std::move(name));
    m.texture = std::move(texture);
    m.color = color;
    m.textureScale = repeat;
    return m;
}

inline Material& fadedCopy(const Material& from, std::string name, float alpha) {
    Material& m = render::createMaterial(std::move(name));
    m.texture = from.texture;
    m.color = from.color;
    m.color.a = alpha;
    m.textureScale = from.textureScale;
    m.seeThrough = true;
    return m;
}

inline MeshRenderer& mesh(Object& o, MeshKind kind, Vec3 size, Material* material) {
    auto& r = o.add<MeshRenderer>();
    r.mesh = kind;
    r.size = size;
    r.material = material;
    return r;
}

inline SpriteRenderer& sprite(Object& o, std::string image, float scale, int order = 0) {
    auto& r = o.add<SpriteRenderer>();
    r.sprite = std::move(image);
    r.sortingOrder = order;
    o.setLocalScale({scale, scale, scale});
    return r;
}

// A highlight: the same sprite again with the outline effect on it, drawn over the thing it highlights;
// hidden until its component shows it.
inline Object& outlined(std::string name, Object& of, const std::string& image, Color color) {
    Object& o = object(std::move(name), {}, &of);
    sprite(o, image, 1, of.get<SpriteRenderer>()->sortingOrder + 1);
    auto& line = o.add<Outline>();
    line.width = 1;
    line.color = color;
    o.setActive(false);
    return o;
}

// A wall or any scenery that the player cannot walk through and the creatures walk round.
inline Collider& solid(Object& o, Vec3 size) {
    auto& c = o.add<Collider>();
    c.size = size;
    return c;
}

inline Collider& boxVolume(Object& o, Vec3 size) {
    auto& c = o.add<Collider>();
    c.isTrigger = true;
    c.size = size;
    return c;
}

inline Collider& sphereVolume(Object& o, float radius) {
    auto& c = o.add<Collider>();
    c.isTrigger = true;
    c.shape = Shape::Sphere;
    c.radius = radius;
    return c;
}

// A particle system as one definition: its fields and their defaults, in the order the system lists them, so
// a set-up names only what differs, `particles(o, {.emissionRate = 4, .sprite = "particles_smoke"})`.
struct ParticleDef {
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    float emissionRate = 10;
    int burst = 0;
    Color startColor{};
    float startSize = 0.1f;
    float lifetime = 1;
    float startSpeed = 1;
    float shapeRadius = 0;
    Vec3 acceleration{};
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    std::string sprite{}; // empty: a soft dot
};

inline ParticleSystem& particles(Object& o, ParticleDef def) {
    auto& p = o.add<ParticleSystem>();
    p.playOnAwake = def.playOnAwake;
    p.looping = def.looping;
    p.duration = def.duration;
    p.emissionRate = def.emissionRate;
    p.burst = def.burst;
    p.startColor = def.startColor;
    p.startSize = def.startSize;
    p.lifetime = def.lifetime;
    p.startSpeed = def.startSpeed;
    p.shapeRadius = def.shapeRadius;
    p.acceleration = def.acceleration;
    p.maxParticles = def.maxParticles;
    p.useUnscaledTime = def.useUnscaledTime;
    p.sprite = std::move(def.sprite);
    return p;
}

// How a creature walks the navigation mesh: metres a second, metres a second squared, and its width's half.
struct WalkerDef {
    float speed = 3.5f;
    float acceleration = 8;
    float radius = 0.4f;
};

// A creature that walks the navigation mesh: its object at a place, tagged (the volumes tell "Enemy" from
// "Clown" by it), with its agent. The creature's touch, its controller and its looks come after.
inline Object& walker(std::string name, Vec3 at, std::string tag, WalkerDef def, Object* parent = nullptr) {
    Object& o = object(std::move(name), at, parent);
    o.setTag(std::move(tag));
    auto& agent = o.add<NavAgent>();
    agent.speed = def.speed;
    agent.acceleration = def.acceleration;
    agent.radius = def.radius;
    return o;
}

struct SoundOptions {
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
};

inline AudioSource& sound(Object& o, SoundOptions options) {
    auto& s = o.add<AudioSource>();
    s.clip = std::move(options.clip);
    s.volume = options.volume;
    s.loop = options.loop;
    s.playOnAwake = options.playOnAwake;
    return s;
}

// A child object that carries one sound source.
inline AudioSource& soundObject(Object& parent, std::string name, SoundOptions options) {
    return sound(object(std::move(name), {}, &parent), std::move(options));
}

// ---- animator controllers

inline AnimatorState pose(std::string name) { return {name, AnimationClip{name, 0, false}}; }

inline AnimatorState flipbook(std::string name, std::vector<std::string> frames, float fps, bool loop = true) {
    AnimationClip clip{name, frames.size() / fps, loop};
    for (std::size_t i = 0; i < frames.size(); ++i) clip.sprites.push_back({float(i) / fps, frames[i]});
    return {std::move(name), std::move(clip)};
}

// A pose that holds the animator's object at a local position.
inline AnimatorState placeAt(std::string name, Vec3 at) {
    AnimatorState s = pose(std::move(name));
    s.clip.position.push_back({"", {{0, at}}});
    return s;
}

// A move of the animator's object from one local position to another, held at its end.
inline AnimatorState moveBetween(std::string name, Vec3 from, Vec3 to, float seconds) {
    AnimatorState s{name, AnimationClip{name, seconds, false}};
    s.clip.position.push_back({"", {{0, from}, {seconds, to}}});
    return s;
}

// A panel grown or shrunk evenly from one scale to another, held at its end.
inline AnimatorState scaleBetween(std::string name, float from, float to, float seconds) {
    AnimatorState s{name, AnimationClip{name, seconds, false}};
    s.clip.scale.push_back({"", {{0, {from, from, 1}}, {seconds, {to, to, 1}}}});
    return s;
}

inline AnimatorTransition onFlag(std::string from, std::string to, std::string flag, bool value) {
    return {std::move(from), std::move(to), {AnimatorCondition::flag(std::move(flag), value)}};
}

inline AnimatorTransition onTrigger(std::string from, std::string to, std::string trigger) {
    return {std::move(from), std::move(to), {AnimatorCondition::trigger(std::move(trigger))}};
}

// Two poses switched by a flag: the first while it is false, the second while it is true.
inline AnimatorController flagPoses(const std::string& flag, AnimatorState off, AnimatorState on) {
    AnimatorController c;
    std::string offName = off.name, onName = on.name;
    c.states = {std::move(off), std::move(on)};
    c.transitions = {onFlag(offName, onName, flag, true), onFlag(onName, offName, flag, false)};
    c.parameters = {{flag, ParameterType::Bool, 0}};
    return c;
}

// Clears a flag of an animator when an animation event calls "clear": a panel whose closed state is played
// from outside (the pause's "OptionsWaiting") lets go of the flag that would open it again.
class AnimatorFlagReset : public Component {
public:
    Animator* target = nullptr;
    std::string flag;
    void describe(Describe& d) override {
        d.ref("target", target);
        d.field("flag", flag);
        d.operation("clear", [this] { target->setBool(flag, false); });
    }
};

// A panel inside a screen that closes with it: shown again only when asked for, not whenever the screen opens.
class ClosedWithParent : public Component {
public:
    void onDisable() override { object().setActive(false); }
};

// Escape, F or gamepad B on a panel's button clicks the panel's close button.
class ClickOnCancel : public Component, public PointerHandler {
public:
    Button* close = nullptr;
    void onCancel() override { close->click(); }
};
inline void closedBy(Button& close, std::initializer_list<Button*> buttons) {
    for (Button* b : buttons) b->object().add<ClickOnCancel>().close = &close;
}

// The options panel of a menu: "OptionsWaiting" (closed, and the state the pause's resume puts it back to)
// and "OptionsOpen", switched by flag "openMenu"; its child "Content" is shown while open.
inline Animator& optionsPanelAnimator(Object& panel) {
    auto& a = panel.add<Animator>();
    a.unscaledTime = true; // the options open while the game stands still
    AnimatorState waiting = pose("OptionsWaiting"), open = pose("OptionsOpen");
    waiting.clip.activation.push_back({0, "Content", false});
    waiting.clip.events.push_back({0, "clear"});
    open.clip.activation.push_back({0, "Content", true});
    a.setController(flagPoses("openMenu", std::move(waiting), std::move(open)));
    auto& reset = panel.add<AnimatorFlagReset>();
    reset.target = &a;
    reset.flag = "openMenu";
    return a;
}

// ---- user interface

inline RectTransform& rect(Object& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto& r = o.add<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    r.pivot = pivot;
    return r;
}

inline Object& element(std::string name, Object& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& o = object(std::move(name), {}, &parent);
    rect(o, anchor, position, size);
    return o;
}

// A canvas sized by the screen's height (its short side on a landscape screen): 150 units, a button's
// height, are more than 48 dp wherever the short side is 360 dp or more, as on every phone and tablet.
inline Object& canvas(std::string name, int order) {
    Object& o = object(std::move(name));
    auto& c = o.add<Canvas>();
    c.sortingOrder = order;
    c.matchWidthOrHeight = 1;
    return o;
}

// A panel that covers its whole parent.
inline Object& panel(std::string name, Object& parent, Color color, std::string image = "ui_panel") {
    Object& o = object(std::move(name), {}, &parent);
    o.add<RectTransform>().stretch();
    auto& i = o.add<Image>();
    i.sprite = std::move(image);
    i.color = color;
    return o;
}

inline Image& image(Object& o, std::string sprite, Color color = {}) {
    auto& i = o.add<Image>();
    i.sprite = std::move(sprite);
    i.color = color;
    return i;
}

inline TextLabel& label(Object& o, std::string text, float size = 36, TextAlign align = TextAlign::Center) {
    auto& t = o.add<TextLabel>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = align;
    t.iconSet = "icons";
    return t;
}

// A label showing the text under a key of the text tables, in the stored language (menus/localText.h).
inline TextLabel& textLabel(Object& o, std::string key, float size = 36, TextAlign align = TextAlign::Center) {
    TextLabel& l = label(o, game::controlText(game::texts::text(key)), size, align);
    auto& shown = o.add<game::localText>();
    shown.label = &l;
    shown.key = std::move(key);
    return l;
}

// A button with a caption (a key of the text tables); clicks go to a published operation of a component.
inline Button& button(std::string name, Object& parent, Vec2 anchor, Vec2 position, std::string caption,
                      Component& target, std::string operation) {
    Object& o = element(std::move(name), parent, anchor, position, {420, 150});
    auto& b = o.add<Button>();
    b.targetGraphic = &image(o, "ui_button_normal");
    b.bindClick(target, std::move(operation));
    textLabel(element("Caption", o, {0.5f, 0.5f}, {}, {400, 120}), std::move(caption), 44);
    return b;
}

// A toggle the size of a button: its caption (a key) on the left, a box on the right that shows a check while on.
inline Toggle& toggle(std::string name, Object& parent, Vec2 anchor, Vec2 position, std::string caption) {
    Object& o = element(std::move(name), parent, anchor, position, {420, 150});
    auto& t = o.add<Toggle>();
    t.targetGraphic = &image(o, "ui_button_normal");
    textLabel(element("Caption", o, {0.5f, 0.5f}, {-60, 0}, {260, 120}), std::move(caption), 44);
    Object& box = element("Box", o, {0.5f, 0.5f}, {130, 0}, {90, 90});
    image(box, "ui_bar_back");
    t.checkmark = &image(element("Check", box, {0.5f, 0.5f}, {}, {80, 80}), "ui_check");
    return t;
}

// A bar of the HUD: a slider that only shows a value (not reached by navigation).
inline Slider& bar(std::string name, Object& parent, Vec2 position, Color fillColor) {
    Object& o = element(std::move(name), parent, {0, 1}, position, {360, 32});
    image(o, "ui_bar_back");
    auto& s = o.add<Slider>();
    s.interactable = false;
    s.navigation = Navigation::None;
    Object& fill = object("Fill", {}, &o);
    fill.add<RectTransform>().stretch();
    s.fill = &image(fill, "ui_bar_fill", fillColor);
    s.fill->type = ImageType::Filled;
    s.setValueWithoutNotify(1);
    return s;
}

} // namespace lw::scene
