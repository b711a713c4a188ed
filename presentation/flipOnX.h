#pragma once
// Turns an object to the player's side: its x scale is -1 while the player is to its right, 1 to its left.
#include "platform/object.h"

namespace lw::game {

class flipOnX : public Component {
public:
    Object* jugador = nullptr;     // the player
    Object* objectToFlip = nullptr; // what turns

    void update() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
