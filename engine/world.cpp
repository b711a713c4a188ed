#include "engine/world.h"

#include "engine/engine.h"
#include "engine/physics.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>
#include <typeinfo>

namespace lw::engine {

World& worldOf(const Object& o) { return *o.world_; }

World::World(Engine& engine) : engine_(engine), physics_(std::make_unique<Physics>(*this)) {}

// Routine frames go first, while the components their locals may refer to still exist. Components
// are then cleared on every object, newest object first, before a single object is freed. They are
// not put dormant, so onDisable() does not run here.
World::~World() {
    // Components go before the physics they may still be registered with; nothing hears any call.
    tearingDown_ = true;
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
    objects_.clear();
    for (auto& f : facilities_) f.reset();
    physics_.reset();
}

// The id pairs a slot with a generation that rises on every use of the slot. If slot 3 was at
// generation 4 when its object went, the next object there gets {3, 5}, and a kept {3, 4} no
// longer resolves. With no parent the object is a root.
Object& World::create(std::string name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(*this));
    Object& o = *owned;
    o.name_ = std::move(name);
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = &o;
    o.id_ = {index, ++slots_[index].generation};
    objects_.push_back(std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

// Returns the first match in creation order, active or not, unlike the tag searches, which skip
// objects inactive in the hierarchy.
Object* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name) return o.get();
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// A freed slot keeps its generation until it is reused, so an old id still matches in between; the
// null stored by destroy() is what makes it resolve to nullptr then.
Object* World::resolve(ObjectId id) const {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return nullptr;
    return slots_[id.index].object;
}

Component* World::findComponent(std::string_view typeName) const {
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->typeName() == typeName) return c.get();
    return nullptr;
}

// The copy is a root with the original's local rotation and scale; those of the original's parents
// are not applied. The root is made active even if the original is not, while children keep their
// own active flag.
Object& World::instantiate(const Object& original, Vec3 position) {
    // Copy the whole tree quietly, then wake it as one, as a scene set-up does.
    bool wasSettingUp = settingUp_;
    settingUp_ = true;
    auto copyTree = [&](auto& self, const Object& from, Object* parent) -> Object& {
        Object& to = create(from.name_, parent);
        to.tag_ = from.tag_;
        to.activeSelf_ = parent ? from.activeSelf_ : true;
        to.localPosition_ = from.localPosition_;
        to.localRotation_ = from.localRotation_;
        to.localScale_ = from.localScale_;
        for (auto& c : from.components_) attach(to, c->clone_(*c));
        for (Object* child : from.children_) self(self, *child, &to);
        return to;
    };
    Object& root = copyTree(copyTree, original, nullptr);
    root.setPosition(position);
    // Restores the earlier value rather than false: a copy made during a scene set-up must stay
    // quiet until finishSetUp() wakes everything.
    settingUp_ = wasSettingUp;
    if (!settingUp_) wake(root);
    return root;
}

// The flag is cleared first so that attach() wakes whatever awake() adds. A child is usually woken
// through its parent and then met again by the loop; awoken_ and live_ make the second visit do
// nothing.
void World::finishSetUp() {
    settingUp_ = false;
    // Wake in creation order; objects made by awake() or onEnable() wake as they are made.
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (objects_[i]->activeInHierarchy()) wake(*objects_[i]);
}

// wake() and refreshActive() call components that may change the lists being walked (see platform/object.h).
// So both walk the components by index (they are only ever added, at the end) and the children over a copy of
// the list (no object is freed before the frame's removals), and both judge each component by its object's
// state at that moment. A child moved away mid-walk is still visited, which is harmless: a visit only brings
// components into line with where their object now stands. A child moved in mid-walk is brought in by the move.
void World::wake(Object& o) {
    if (!o.activeInHierarchy()) return;
    // Components added while waking are woken by attach().
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (c.enabled_ && !c.live_ && o.activeInHierarchy()) goLive(c);
    }
    for (Object* child : std::vector<Object*>(o.children_)) wake(*child);
}

// Requires a component that is not live. waiting_ counts the object's live components that have
// not started; goDormant() and the start step lower it again, and the three must agree or frame()
// would skip a start().
void World::goLive(Component& c) {
    c.live_ = true;
    if (!c.started_) {
        ++c.object_->waiting_;
        busyDirty_ = true;
    }
    c.onEnable();
}

void World::goDormant(Component& c, bool stopRoutines) {
    if (c.live_) {
        c.live_ = false;
        if (!c.started_) --c.object_->waiting_;
        c.onDisable();
    }
    // Outside the live_ test on purpose: disabling a component leaves its routines running, so
    // when the object later goes inactive they must be stopped although the component is already
    // dormant.
    if (stopRoutines) this->stopRoutines(c);
}

// Takes ownership. On an active object outside set-up, awake() and onEnable() run before this
// returns; otherwise they wait for wake(). start() is left to frame().
void World::attach(Object& o, std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = &o;
    o.updating_ += ref.updates_;
    busyDirty_ = true;
    o.components_.push_back(std::move(c));
    if (!settingUp_ && o.activeInHierarchy()) {
        ref.awoken_ = true;
        ref.awake();
        if (ref.enabled_ && !ref.live_ && o.activeInHierarchy()) goLive(ref);
    }
}

void World::setActive(Object& o, bool active) {
    if (o.activeSelf_ == active) return;
    bool parentActive = !o.parent_ || o.parent_->activeInHierarchy();
    o.activeSelf_ = active;
    if (settingUp_ || !parentActive) return;
    if (active)
        wake(o);
    else
        refreshActive(o);
}

// Puts every component of o and below that is live but no longer should be to sleep, deepest last.
void World::refreshActive(Object& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (!o.activeInHierarchy()) goDormant(*o.components_[i], true);
    for (Object* child : std::vector<Object*>(o.children_)) refreshActive(*child);
}

// On an inactive object, or during set-up, this only records the flag for wake() to read later.
void World::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (settingUp_ || !c.object_->activeInHierarchy()) return;
    if (enabled) {
        // A sibling's awake() can enable this component before its own turn in wake(), so it is
        // woken here first. That awake() may disable it again, hence the second look at enabled_.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (!c.live_ && c.enabled_) goLive(c);
    } else {
        goDormant(c, false);
    }
}

void World::setParent(Object& o, Object* parent, bool keepWorld) {
    if (o.parent_ == parent) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == &o) return; // would make a loop
    Vec3 world = o.position();
    bool wasActive = o.activeInHierarchy();
    if (o.parent_) std::erase(o.parent_->children_, &o);
    o.parent_ = parent;
    if (parent) parent->children_.push_back(&o);
    if (keepWorld) o.setPosition(world);
    bool nowActive = o.activeInHierarchy();
    if (settingUp_ || wasActive == nowActive) return;
    if (nowActive)
        wake(o);
    else
        refreshActive(o);
}

// Only live components hear the call. The index loop allows a handler to add components to this
// object.
void World::sendTrigger(Object& self, TriggerCall call, Object& other) {
    if (!self.activeInHierarchy() && call != TriggerCall::Exit) return;
    for (std::size_t i = 0; i < self.components_.size(); ++i) {
        Component& c = *self.components_[i];
        if (!c.live_) continue;
        switch (call) {
        case TriggerCall::Enter: c.onTriggerEnter(other); break;
        case TriggerCall::Stay: c.onTriggerStay(other); break;
        case TriggerCall::Exit: c.onTriggerExit(other); break;
        }
    }
}

// ---- Routines and deferred calls

void World::startRoutine(Component& owner, Routine routine) {
    // Ownership of the coroutine frame passes from the Routine to routines_. The entry is added
    // before the first resume so that stopRoutines() can find the routine even while it is in that
    // first run.
    Routine::Handle h = routine.release();
    if (!h) return;
    // Runs at once up to its first wait, as if it had been waiting for this moment.
    routines_.push_back({h, &owner});
    std::size_t index = routines_.size() - 1;
    h.resume();
    if (h.done()) {
        // Entries may have moved if the routine started others; find it again by handle.
        for (std::size_t i = index; i < routines_.size(); ++i)
            if (routines_[i].handle == h) routines_[i].stopped = true;
    }
}

// Only marks the entries, since the routine being stopped may be the one running now. It runs on
// to its next wait and is not resumed again; sweepRoutines() destroys its frame later.
void World::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.stopped = true;
}

void World::resumeRoutines() {
    // Routines started during this pass wait for the next frame: only those present at its start are visited.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (routines_[i].stopped) continue;
        auto& p = routines_[i].handle.promise();
        if (frame_ < p.resumeFrame || gameTime_ + 1e-6 < p.resumeAt) continue;
        // Copied out because the resumed routine may start others, which can reallocate routines_
        // and leave a reference into it dangling.
        Routine::Handle h = routines_[i].handle;
        h.resume();
        if (h.done()) routines_[i].stopped = true; // index i is stable: the vector only grows here
    }
}

void World::sweepRoutines() {
    auto dead = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& r) {
        if (r.stopped) r.handle.destroy();
        return r.stopped;
    });
    routines_.erase(dead, routines_.end());
}

// With game time 2.0 in frame 10, a delay of 0.5 falls due at 2.5. A delay of zero or less is due
// at once by time, but the recorded frame holds it back until frame 11.
void World::invoke(Component& owner, std::string operation, double delay) {
    invocations_.push_back({&owner, std::move(operation), gameTime_ + std::max(0.0, delay), frame_});
}

// Splits off the due calls before running them, so an operation may call invoke() again without
// disturbing the loop. Survivors are packed forward in order: of A, B, C, D with A and C due, B
// moves to place 0, D to place 1, and the last two places are erased.
void World::runInvocations() {
    std::size_t n = invocations_.size();
    std::vector<Invocation> due;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        auto& inv = invocations_[i];
        if (inv.queuedFrame < frame_ && gameTime_ + 1e-6 >= inv.dueAt)
            due.push_back(std::move(inv));
        else if (kept++ != i)
            invocations_[kept - 1] = std::move(inv);
    }
    // Calls queued while we ran keep their place behind the survivors.
    invocations_.erase(invocations_.begin() + kept, invocations_.begin() + n);
    for (auto& inv : due) {
        // The owner may have gone with its object in the meantime: then the call is dropped (see destroy()).
        if (inv.owner) inv.owner->callOperation(inv.operation);
    }
}

// Keeps the id, not a pointer, so the object may go earlier, with its parent for example, or be
// scheduled twice. Without a delay it goes at step 7 of the current frame when called in an
// earlier step.
void World::scheduleRemoval(Object& o, double delay) {
    removals_.push_back({o.id_, gameTime_ + std::max(0.0, delay)});
}

// The due ids are collected first because destroy() runs onDisable(), which may schedule further
// removals; those wait for the next frame.
void World::runRemovals() {
    std::vector<ObjectId> due;
    std::erase_if(removals_, [&](const Removal& r) {
        if (gameTime_ + 1e-6 < r.dueAt) return false;
        due.push_back(r.id);
        return true;
    });
    for (ObjectId id : due)
        if (Object* o = resolve(id)) destroy(*o);
}

void World::destroy(Object& o) {
    // Children first, each going dormant before it goes.
    while (!o.children_.empty()) destroy(*o.children_.back());
    for (std::size_t i = 0; i < o.components_.size(); ++i) goDormant(*o.components_[i], true);
    for (auto& c : o.components_) {
        for (auto& inv : invocations_)
            if (inv.owner == c.get()) inv.owner = nullptr;
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.owner == nullptr; });
    // Routines must not outlive their owners: destroy the frames now (none of them is running here).
    std::erase_if(routines_, [&](RoutineEntry& r) {
        bool mine = &r.owner->object() == &o;
        if (mine) r.handle.destroy();
        return mine;
    });
    o.components_.clear();
    if (o.parent_) std::erase(o.parent_->children_, &o);
    slots_[o.id_.index].object = nullptr;
    freeSlots_.push_back(o.id_.index);
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &o; });
    objects_.erase(it);
    busyDirty_ = true;
}

// ---- The frame

void World::frame(float deltaTime) {
    ++frame_;
    gameTime_ += deltaTime;

    // The objects with a component to start (live, not started yet) or to update, in the order of the scene:
    // the same from frame to frame until a component is added or comes alive, or an object goes.
    if (busyDirty_) {
        busy_.clear();
        for (auto& o : objects_)
            if (o->waiting_ > 0 || o->updating_ > 0) busy_.push_back(o.get());
        busyDirty_ = false;
    }
    // Objects made from here on wait for the next frame (objects are removed only at its end).

    // 2. start
    for (Object* object : busy_) {
        Object& o = *object;
        for (std::size_t k = 0; o.waiting_ > 0 && k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_ && !c.started_) {
                c.started_ = true;
                --o.waiting_;
                c.start();
            }
        }
    }

    // 3. physics
    constexpr int maxSteps = 8; // then the time still owed is dropped (platform/object.h says why)
    physicsDebt_ += deltaTime;
    int steps = 0;
    while (physicsDebt_ >= time::fixedDeltaTime - 1e-7 && steps < maxSteps) {
        physicsDebt_ -= time::fixedDeltaTime;
        physics_->step();
        ++steps;
    }
    if (steps == maxSteps) physicsDebt_ = 0;

    // 4. update: objects that existed at the start of the frame; components that have started.
    for (Object* object : busy_) {
        Object& o = *object;
        for (std::size_t k = 0; o.updating_ > 0 && k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_ && c.started_ && c.updates_) c.update();
        }
    }

    // 5. routines and deferred calls
    resumeRoutines();
    runInvocations();
    sweepRoutines();

    // 6. facilities, stage by stage
    for (auto& f : facilities_)
        if (f) f->update(deltaTime);

    // 7. removals (a scene load follows in Engine::frame)
    runRemovals();
}

} // namespace lw::engine

// ---- platform/object.h and platform/routine.h

namespace lw {

using engine::Engine;
using engine::World;
using engine::worldOf;

Component::~Component() = default;

// Before attachment there is no world to notify, so only the flag is set; attach() or wake() acts
// on it later.
void Component::setEnabled(bool enabled) {
    if (object_)
        worldOf(*object_).setEnabled(*this, enabled);
    else
        enabled_ = enabled;
}

bool Component::isActiveAndEnabled() const { return live_; }

const std::string& Component::typeName() const { return Engine::current().typeName(typeid(*this)); }

void Component::startRoutine(Routine routine) { worldOf(*object_).startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { worldOf(*object_).stopRoutines(*this); }
void Component::invoke(std::string_view operation, double delaySeconds) {
    worldOf(*object_).invoke(*this, std::string(operation), delaySeconds);
}

namespace {
// Finds an operation by letting a component describe itself and ignoring everything but
// operations. The first one with the wanted name wins, and the callable is copied because the
// reference is only certain to last for that call.
class OperationFinder final : public Describe {
public:
    explicit OperationFinder(std::string_view wanted) : wanted_(wanted) {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void ref(std::string_view, const Object*, Ref) override {}
    void ref(std::string_view, const Component*, Ref) override {}
    void operation(std::string_view name, const std::function<void()>& call) override {
        if (!found && name == wanted_) found = call;
    }
    std::function<void()> found;

private:
    std::string_view wanted_;
};
} // namespace

// Compound values are broken into floats, "size" becoming "size.x" and "size.y", so a Describe
// implementation need only handle the basic types.
void Describe::field(std::string_view name, Vec2& v) {
    std::string n(name);
    field(n + ".x", v.x);
    field(n + ".y", v.y);
}

void Describe::field(std::string_view name, Vec3& v) {
    std::string n(name);
    field(n + ".x", v.x);
    field(n + ".y", v.y);
    field(n + ".z", v.z);
}

// Each target gets its index as a suffix, such as "doors.0" and "doors.1"; an empty span reports
// nothing.
void Describe::ref(std::string_view name, std::span<Object* const> targets, Ref rule) {
    for (std::size_t i = 0; i < targets.size(); ++i) ref(std::string(name) + "." + std::to_string(i), targets[i], rule);
}

void Describe::field(std::string_view name, Color& c) {
    std::string n(name);
    field(n + ".r", c.r);
    field(n + ".g", c.g);
    field(n + ".b", c.b);
    field(n + ".a", c.a);
}

std::function<void()> Component::findOperation(std::string_view operation) {
    OperationFinder finder(operation);
    describe(finder);
    return std::move(finder.found);
}

// An unknown name is logged and gives false, which is also how a mistyped name in a deferred call
// shows up.
bool Component::callOperation(std::string_view operation) {
    auto call = findOperation(operation);
    if (!call) {
        lw::log(typeName() + " has no operation named " + std::string(operation));
        return false;
    }
    call();
    return true;
}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::setActive(bool active) { world_->setActive(*this, active); }
void Object::setParent(Object* parent, bool keepWorld) { world_->setParent(*this, parent, keepWorld); }
void Object::attach(std::unique_ptr<Component> c) { world_->attach(*this, std::move(c)); }
void Object::remove(double delaySeconds) { world_->scheduleRemoval(*this, delaySeconds); }

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child beats a direct second child. Inactive objects are included.
Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_) {
        if (c->name_ == name) return c;
        if (Object* deeper = c->findChild(name)) return deeper;
    }
    return nullptr;
}

// Each parent's matrix is multiplied on the left, so a point goes through the object's own
// transform first and the root's last.
Mat4 Object::worldMatrix() const {
    Mat4 m = Mat4::transform(localPosition_, localRotation_, localScale_);
    for (const Object* p = parent_; p; p = p->parent_)
        m = Mat4::transform(p->localPosition_, p->localRotation_, p->localScale_) * m;
    return m;
}

// The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
// Local (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 gives (12, 0, 0).
Vec3 Object::position() const { return parent_ ? parent_->worldMatrix().point(localPosition_) : localPosition_; }

void Object::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Without an inverse no local position can be worked out, and the object stays where it was.
    if (auto inv = parent_->worldMatrix().inverseAffine()) localPosition_ = inv->point(world);
}

Vec3 Object::transformPoint(Vec3 local) const { return worldMatrix().point(local); }

// Gives the zero vector when the matrix has no inverse, which a caller cannot tell from a real
// result at the origin.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
    auto inv = worldMatrix().inverseAffine();
    return inv ? inv->point(world) : Vec3{};
}

// Multiplies the scales axis by axis and ignores rotation, so it is inexact where a rotated object
// sits under a parent scaled unevenly.
Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

// Adds up the y rotations alone, ignoring tilt, and does not wrap the sum: 270 under 180 gives
// 450.
float Object::worldYaw() const {
    float yaw = 0;
    for (const Object* o = this; o; o = o->parent_) yaw += o->localRotation_.y;
    return yaw;
}

Object& createObject(std::string name, Object* parent) {
    return Engine::current().world().create(std::move(name), parent);
}
Object* findObject(std::string_view name) { return Engine::current().world().find(name); }
Object* findWithTag(std::string_view tag) { return Engine::current().world().findWithTag(tag); }
std::vector<Object*> findAllWithTag(std::string_view tag) { return Engine::current().world().findAllWithTag(tag); }
// Copies into the original's own world, whereas createObject() and the searches use the current
// engine's.
Object& instantiate(const Object& original, Vec3 position) {
    return worldOf(original).instantiate(original, position);
}
Object* resolve(ObjectId id) { return Engine::current().world().resolve(id); }

// Both conditions must hold in resumeRoutines(). The frame number makes even a wait of zero
// seconds last until the next frame, so a routine looping on it cannot run twice in one.
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    World& w = Engine::current().world();
    h.promise().resumeAt = w.gameTime() + seconds;
    h.promise().resumeFrame = w.frameIndex() + 1;
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    World& w = Engine::current().world();
    // Clears the time left by an earlier WaitSeconds, so that only the frame number decides.
    h.promise().resumeAt = 0;
    h.promise().resumeFrame = w.frameIndex() + 1;
}

} // namespace lw
