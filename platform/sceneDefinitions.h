#pragma once
// The scenes' registration, done once at start-up before any load (see platform/scenes.h for the loads).
#include <functional>
#include <string>

namespace lw::scenes {

// Registers a scene: the set-up function creates its objects and components when it loads.
void define(int buildIndex, std::string name, std::function<void()> setUp);

} // namespace lw::scenes
