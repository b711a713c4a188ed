#pragma once
// A restless shiver about where the object stood: smooth noise up and down and to and fro.
#include "platform/object.h"

namespace lw::game {

class vibrate : public Component {
public:
    float speed = 1;         // how fast the shiver wanders
    float magnitude = 0.1f;  // world units of the widest swing
    float yMultiplier = 0.5f; // the up-and-down part of it

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    Vec3 initialPosition{};
};

} // namespace lw::game
