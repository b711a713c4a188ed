#pragma once
// Physics on the ground plane: world X and Z; Y (up) is ignored by every collision test.
//
// A Collider is either solid (scenery that character movers cannot pass) or a trigger volume that reports
// objects entering, staying (every physics step) and leaving. Trigger calls go to the enabled components of
// both objects, each hearing about the other. Character movers take part in triggers like trigger volumes;
// solid colliders do not. Shapes, sizes and enabled state may change at any time; the next physics step
// takes the change (a resize can start or end contacts).
#include "platform/object.h"

namespace lw {

enum class Shape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    Shape shape = Shape::Box;
    Vec3 center{};          // in the object's space
    Vec3 size{1, 1, 1};     // box: full size along the object's X, Y and Z
    float radius = 0.5f;    // sphere and capsule (a capsule stands upright, so its footprint is a circle)
    float height = 2;       // capsule, for the renderer and the inspector only
    bool isTrigger = false;

    void onEnable() override;
    void onDisable() override;
    ~Collider() override;
    void describe(Describe& d) override;
};

// Moves an object with collisions against solid colliders: it slides along walls and never passes through.
class CharacterMover : public Component {
public:
    float radius = 0.3f;
    float height = 1.8f;
    Vec3 center{};

    // Moves by this displacement now (Y is kept as given).
    void move(Vec3 displacement);
    // Puts the object somewhere without sweeping (a teleport); solid colliders still push it out next move.
    void warp(Vec3 position);
    // The velocity of the last move, in units per second of game time (zero after a frame without a move).
    // In a trigger call of a physics step, before the frame's updates have moved anything, it is the move of
    // the frame before.
    Vec3 velocity() const;

    void onEnable() override;
    void onDisable() override;
    ~CharacterMover() override;
    void describe(Describe& d) override;

private:
    friend class engine::World;
    Vec3 lastDisplacement_{};
    long long lastMoveFrame_ = -1;
    float lastMoveSeconds_ = 0; // the length of the frame of the last move
};

} // namespace lw
