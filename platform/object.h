#pragma once
// Objects and components: every behaviour of the game is a component attached to an object of a scene.
//
// One frame, in this order (engine/world.h runs it):
//   1. input: the rig takes this frame's events (pressed / released hold for exactly this frame);
//   2. start: every enabled component of an active object that has not started gets start();
//   3. physics: for each fixed step of 0.02 s of game time due this frame: colliders follow their objects,
//      then trigger exits, enters and stays are reported (exits of colliders disabled since the last step too).
//      A frame takes at most 8 steps. Part of a step left over carries to the next frame, but a frame that
//      takes all 8 (only a raised time scale makes one owe that much) drops whatever time it still owes:
//      physics falls behind game time rather than spend the frames that follow catching up;
//   4. update: update() of every enabled component of an active object, in the order they were added;
//   5. routines whose wait is over go on; deferred operations that are due run;
//   6. the engine's facilities advance, in this order whatever the scene made first: navigation (agents walk),
//      animation, the camera rig (it follows where things now stand), particles, audio (heard from where the
//      camera now is), UI, the advert stand-in;
//   7. removals of objects fall due, then a requested scene load takes place.
// Objects created during a frame take part from the next frame on (their start() comes first).
//
// Life of a component: awake() once, when its object is first active in the scene, even if the component is
// disabled (for the objects a scene sets up: after the set-up, in order of creation); onEnable() each time it becomes enabled on an active object,
// and at once after awake(); onDisable() when it stops being so. Disabling a component stops its update() and
// trigger calls; its routines and deferred operations go on. Deactivating an object (itself or a parent) stops
// every routine of its components; they are not resumed on reactivation (deferred operations still run). A
// disabled collider or an inactive object ends its trigger contacts at the next physics step: the other side
// hears an exit, and so does the disabled collider's own object if it is still active. A removed object's
// contacts end without a call: there is no object left to name.
//
// While objects are being shown or hidden, awake(), onEnable() and onDisable() may show or hide any object (their
// own too), re-parent any object (their own too), enable or disable components, add components, create objects
// and ask for removals. Each change takes effect at once, and the showing or hiding under way goes on over the
// rest and leaves every component as its object then stands: an object that moves itself out of a parent being
// hidden stays active, and its siblings are still hidden. Components cannot be taken off an object, and nothing
// is freed before step 7. Callbacks that keep undoing each other (onDisable shows what onEnable hides) recurse
// without end.
//
// Not allowed during a frame: nothing is freed in mid-iteration. Removal (Object::remove) and scene loads are
// deferred to step 7, so a trigger call or a routine may ask for them freely.
#include "platform/math.h"
#include "platform/matrix.h"
#include "platform/routine.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lw {

class Object;
class Component;
namespace engine {
class World;
World& worldOf(const Object& o);
} // namespace engine

// Whether a reference may stay empty: the scene must set every Required one.
enum class Ref { Required, Optional };

// Lists a component's public plain fields, its references and named operations, one line each, for the state
// dump, the script's "set", deferred calls by name and the check after a scene's set-up:
//     void describe(lw::Describe& d) override {
//         d.field("count", count); d.ref("text", text); d.operation("shake", [this] { shake(); });
//         d.shown("particles", int(particles_.size()));
//     }
class Describe {
public:
    virtual ~Describe() = default;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void operation(std::string_view name, const std::function<void()>& call) = 0;
    // A reference to another object, or to a component (shown as its object). References are the scene's:
    // the dump shows them by name, a script cannot set them.
    virtual void ref(std::string_view name, const Object* target, Ref rule = Ref::Required) = 0;
    virtual void ref(std::string_view name, const Component* target, Ref rule) = 0;
    template <std::derived_from<Component> T> void ref(std::string_view name, T* target, Ref rule = Ref::Required) {
        ref(name, static_cast<const Component*>(target), rule);
    }
    // A list of references is published one by one: "waypoints.0", "waypoints.1"...
    void ref(std::string_view name, std::span<Object* const> targets, Ref rule = Ref::Required);
    // Vectors and colours are published as their parts: "center.x", "center.y", "center.z"; "color.r"...
    void field(std::string_view name, Vec2& value);
    void field(std::string_view name, Vec3& value);
    void field(std::string_view name, Color& value);
    // An enumeration from its first value to `last`, published as its number; a number out of range reads
    // as the first value.
    template <class E>
        requires std::is_enum_v<E>
    void field(std::string_view name, E& value, E last) {
        int n = int(value);
        field(name, n);
        value = n >= 0 && n <= int(last) ? E(n) : E{};
    }
    // A value the dump shows but the component works out itself or never reads back: a script cannot set it.
    template <class T> void shown(std::string_view name, T value) {
        shown_ = true;
        field(name, value);
        shown_ = false;
    }

protected:
    // True while shown() lists its value.
    bool listingShown() const { return shown_; }

private:
    bool shown_ = false;
};

// Identifies an object across its life; a stale id finds nothing once the object is gone.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Component {
public:
    Component() = default;
    // Copying (templates are copied with their components) takes the fields, not the engine's bookkeeping.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Engine-driven entry points; override what the behaviour needs.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onTriggerEnter(Object&) {}
    virtual void onTriggerStay(Object&) {}
    virtual void onTriggerExit(Object&) {}
    virtual void describe(Describe&) {}

    Object& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The class name without its namespaces, e.g. "moneyCount".
    const std::string& typeName() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    void startRoutine(Routine routine);
    // Stops every routine this component started.
    void stopAllRoutines();
    // Calls the operation published under this name in describe() after the delay in seconds of game time
    // (0: within the next frame). An unknown name is reported once in the log.
    void invoke(std::string_view operation, double delaySeconds = 0);
    // Calls a published operation now; false (and a log line) when there is none of that name.
    bool callOperation(std::string_view operation);
    // The published operation of that name, or an empty function.
    std::function<void()> findOperation(std::string_view operation);

private:
    friend class Object;
    friend class engine::World;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);
    Object* object_ = nullptr;
    CloneFn clone_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // onEnable has run and onDisable has not
    bool updates_ = true; // its class has an update() of its own
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    ObjectId id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Shows or hides the object with its children; components hear onEnable / onDisable.
    void setActive(bool active);

    // Transform. Rotation is in degrees about X, Y and Z (applied Z, then X, then Y).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localRotation() const { return localRotation_; }
    void setLocalRotation(Vec3 degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;             // in the world
    void setPosition(Vec3 world);
    Vec3 transformPoint(Vec3 local) const; // a point of this object's space in the world
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 lossyScale() const;           // the world scale, ignoring rotation
    float worldYaw() const;            // the world rotation about Y, in degrees
    // From this object's space to the world.
    Mat4 worldMatrix() const;

    Object* parent() const { return parent_; }
    // Reparents; keepWorld keeps the world position (rotation and scale stay local).
    void setParent(Object* parent, bool keepWorld = true);
    std::span<Object* const> children() const { return children_; }
    Object* findChild(std::string_view name) const; // direct or deeper, by name

    template <class T, class... Args> T& add(Args&&... args) {
        // A class that keeps Component's update() has nothing to do each frame: the frame passes it by.
        constexpr bool updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->updates_ = updates;
        c->clone_ = [](const Component& from) -> std::unique_ptr<Component> {
            auto copy = std::make_unique<T>(static_cast<const T&>(from));
            copy->updates_ = updates;
            return copy;
        };
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getInChildren() const {
        if (T* t = get<T>()) return t;
        for (Object* child : children_)
            if (T* t = child->getInChildren<T>()) return t;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    // Removes the object and its children at the end of the frame, or after a delay in seconds of game time.
    void remove(double delaySeconds = 0);

private:
    friend class engine::World;
    friend engine::World& engine::worldOf(const Object& o);
    explicit Object(engine::World& world) : world_(&world) {}
    void attach(std::unique_ptr<Component> c);

    engine::World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    Vec3 localPosition_{}, localRotation_{}, localScale_{1, 1, 1};
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Of its components: how many are live but not started yet, and how many have an update() (the frame's
    // loops pass over an object with neither).
    int waiting_ = 0, updating_ = 0;
};

// The active scene's objects.
Object& createObject(std::string name, Object* parent = nullptr);
Object* findObject(std::string_view name);           // the first object of that name, active or not
Object* findWithTag(std::string_view tag);           // the first active object with that tag
std::vector<Object*> findAllWithTag(std::string_view tag);
// Copies a template object with its children and components; the copy is active and has no parent.
Object& instantiate(const Object& original, Vec3 position);
// The object an id names, or nullptr once it is gone.
Object* resolve(ObjectId id);

} // namespace lw
