#pragma once
// Physics on the ground plane with Box2D: world X maps to Box2D x and world Z to Box2D y.
//
// Every enabled Collider and CharacterMover has a body. Trigger volumes and movers are dynamic bodies with
// sensor fixtures (Box2D reports sensor contacts only when a dynamic body takes part); they follow their
// objects' transforms at each step and never collide physically. Solid colliders are static bodies that only
// movers test against, through their own collide-and-slide in move().
#include "engine/world.h"
#include "platform/physics.h"

#include <memory>

namespace lw::engine {

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();

    void add(Collider& c);
    void remove(Collider& c);
    void add(CharacterMover& m);
    void remove(CharacterMover& m);

    // One fixed step: bodies follow their objects (and take changed shapes), then contacts that ended are
    // reported as exits, new ones as enters, and lasting ones as stays, through World::sendTrigger.
    void step();

    // Moves a mover's object by the displacement, sliding along solid colliders; returns what it moved.
    Vec3 move(CharacterMover& m, Vec3 displacement);

    std::size_t contactCount() const; // trigger contacts now known, for tests and the inspector
    bool stepping() const;            // a step is reporting its contacts now

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lw::engine
