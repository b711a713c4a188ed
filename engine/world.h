#pragma once
// The active scene: its objects, their components' routines and deferred calls, removals and physics.
// The order of one frame is written down in platform/object.h; World::frame runs it.
#include "platform/object.h"
#include "platform/routine.h"

#include <array>
#include <cassert>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace lw::engine {

class Engine;
class Physics;

// Where a facility advances in frame step 6, earliest first, as platform/object.h writes the order down.
enum class Stage { Navigation, Animation, Camera, Particles, Audio, Ui, Adverts };
inline constexpr std::size_t stageCount = std::size_t(Stage::Adverts) + 1;

// A facility of the engine that keeps per-scene state (animation, audio, navigation, UI...). Each kind names
// its stage (`static constexpr Stage stage`); the world makes one on first use and advances it once a frame in
// its stage, whenever it was made. A facility made in mid-step advances from its stage on.
class Facility {
public:
    virtual ~Facility() = default;
    virtual void update(float deltaTime) { (void)deltaTime; }
};

enum class TriggerCall { Enter, Stay, Exit };

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() { return engine_; }

    Object& create(std::string name, Object* parent);
    Object& instantiate(const Object& original, Vec3 position);
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    Object* resolve(ObjectId id) const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    // The first component of this type name ("moneyCount"), in order of creation.
    Component* findComponent(std::string_view typeName) const;

    // Ends the scene set-up: objects made so far wake (awake, onEnable) in order of creation.
    void finishSetUp();
    bool settingUp() const { return settingUp_; }

    void frame(float deltaTime);
    double gameTime() const { return gameTime_; }
    long long frameIndex() const { return frame_; }

    // Routines and deferred calls.
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    void invoke(Component& owner, std::string operation, double delay);
    void scheduleRemoval(Object& o, double delay);

    // Activation and component state changes (called by Object and Component).
    void attach(Object& o, std::unique_ptr<Component> c);
    void setActive(Object& o, bool active);
    void setEnabled(Component& c, bool enabled);
    void setParent(Object& o, Object* parent, bool keepWorld);

    // Calls the trigger entry point on every enabled component of a live object.
    void sendTrigger(Object& self, TriggerCall call, Object& other);

    Physics& physics() { return *physics_; }

    template <class F> F& facility() {
        auto& slot = facilities_[std::size_t(F::stage)];
        if (!slot) slot = std::make_unique<F>(*this);
        [[maybe_unused]] auto& made = *slot;
        assert(typeid(made) == typeid(F) && "one kind of facility a stage");
        return static_cast<F&>(*slot);
    }

private:
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        bool stopped = false;
    };
    struct Invocation {
        Component* owner;
        std::string operation;
        double dueAt;
        long long queuedFrame;
    };
    struct Removal {
        ObjectId id;
        double dueAt;
    };
    void wake(Object& o);              // awake + onEnable for an object that just became active
    void goLive(Component& c);
    void goDormant(Component& c, bool stopRoutines);
    void refreshActive(Object& o);
    void destroy(Object& o);
    void resumeRoutines();
    void runInvocations();
    void runRemovals();
    void sweepRoutines();

    Engine& engine_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> busy_; // the objects with components to start or update, in scene order
    bool busyDirty_ = true;
    struct Slot { Object* object = nullptr; std::uint32_t generation = 0; };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<RoutineEntry> routines_;
    std::vector<Invocation> invocations_;
    std::vector<Removal> removals_;
    std::unique_ptr<Physics> physics_;
    std::array<std::unique_ptr<Facility>, stageCount> facilities_;
    double gameTime_ = 0;
    double physicsDebt_ = 0;
    long long frame_ = 0;
    bool settingUp_ = true;
    bool tearingDown_ = false;
};

// The world an object or component belongs to.
World& worldOf(const Object& o);

} // namespace lw::engine
