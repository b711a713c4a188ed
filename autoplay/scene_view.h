#pragma once
// What the bot reads of the scene: objects by name and the first component of a kind, as a player reads the
// screen. Nothing here changes the scene.
#include "engine/world.h"

#include <string_view>

namespace lw::autoplay {

inline Object* find(engine::World& world, std::string_view name) { return world.find(name); }

template <class T> T* first(engine::World& world) {
    for (auto& o : world.objects())
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

inline bool shown(Object* o) { return o && o->activeInHierarchy(); }

} // namespace lw::autoplay
