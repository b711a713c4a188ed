#pragma once
// Small pieces of behaviour that several of the game's components share.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/time.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace lw::game {

// The tag of the player's object, which the trigger volumes look for.
inline constexpr std::string_view playerTag = "Player";
inline bool isPlayer(const Object& o) { return o.tag() == playerTag; }

// True at most once per instant of game time, keeping that instant in `last`: a wait started in every frame
// a condition holds needs only one start while time stands still.
inline bool firstAtThisInstant(double& last) {
    double now = time::sinceSceneLoad();
    if (now == last) return false;
    last = now;
    return true;
}

// A bar's shown value one step nearer its target. The step is the fraction `lerpSpeed` set in the frame
// before, so a bar runs a frame behind; it is set anew here to `perSecond` times this frame's time.
inline float smoothBar(float shown, float target, float& lerpSpeed, float perSecond) {
    float next = shown + (target - shown) * clamp01(lerpSpeed);
    lerpSpeed = perSecond * time::deltaTime();
    return next;
}

// amount + by, held within the range of an int: coins, prices and totals that a console's values would carry
// past it stop at its edge instead of wrapping round.
inline void addHeld(int& amount, long long by) {
    using limits = std::numeric_limits<int>;
    amount = int(std::clamp<long long>(amount + by, limits::min(), limits::max()));
}

// The first collider of this shape on the object (a creature with a touch volume and a solid body has two).
inline Collider* colliderOf(const Object& o, Shape shape) {
    for (auto& c : o.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->shape == shape) return collider;
    return nullptr;
}

// How large each character's sprite is drawn.
namespace spriteSize {
inline constexpr float player = 0.192f, ghoul = 0.2f, shadowMonster = 0.18f, deer = 0.2f, wendigo = 0.226f;
inline constexpr float clown = 0.2f, clownie = 0.2f, balloon = 0.2f;
}

// Turns a character's sprite to face left (a positive x scale) or right (a negative one).
inline void face(Object& sprite, bool left, float size) { sprite.setLocalScale({left ? size : -size, size, size}); }

} // namespace lw::game
