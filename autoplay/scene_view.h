#pragma once
// What the bot reads of the scene: objects by name and the first component of a kind, as a player reads the
// screen. Nothing here changes the scene.
//
// The bot asks for the same few dozen components every frame, and looking through every component of every
// object for one kind costs more than the game's own frame: the first of each kind is kept while its object
// lives, and a kind that is not there is looked for again at most once a frame.
#include "engine/engine.h"
#include "engine/world.h"

#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace lw::autoplay {

class SceneView {
public:
    explicit SceneView(engine::Engine& engine) : engine_(engine) {}

    // The scene now (a scene load makes a new one).
    engine::World& world() const { return engine_.world(); }
    Object* find(std::string_view name) const { return world().find(name); }

    template <class T> T* first() {
        engine::World& w = world();
        if (&w != world_ || w.frameIndex() < frame_) kept_.clear(); // another scene
        world_ = &w;
        frame_ = w.frameIndex();
        Kept& k = kept_[std::type_index(typeid(T))];
        if (k.object && w.resolve(k.id) == k.object)
            for (auto& c : k.object->components())
                if (c.get() == k.component)
                    if (T* t = dynamic_cast<T*>(c.get())) return t;
        if (!k.object && k.lookedAt == frame_) return nullptr;
        k = Kept{};
        k.lookedAt = frame_;
        for (auto& o : w.objects())
            if (T* t = o->get<T>()) {
                k.object = o.get();
                k.id = o->id();
                k.component = t;
                return t;
            }
        return nullptr;
    }

private:
    struct Kept {
        Object* object = nullptr; // null: none there when last looked
        ObjectId id;
        const Component* component = nullptr;
        long long lookedAt = -1;
    };
    engine::Engine& engine_;
    const engine::World* world_ = nullptr;
    long long frame_ = -1;
    std::unordered_map<std::type_index, Kept> kept_;
};

inline bool shown(Object* o) { return o && o->activeInHierarchy(); }

} // namespace lw::autoplay
