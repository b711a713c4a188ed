#pragma once
// The check after a scene's set-up, before its objects wake: every reference a component publishes as
// required is set, and every operation an animation event calls by name is published by a component of the
// animator's object (a button checks its bindings when it is bound). Each fault is one log line
// "Scene error: playerController on Player: pauseGame is empty"; a component with an empty reference is
// switched off, so the scene runs on without it instead of failing at its first update.
namespace lw::engine {

class World;

void checkScene(World& world);

} // namespace lw::engine
