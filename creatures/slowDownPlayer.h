#pragma once
// The cabin's slowing volume: while the player stands in it inside the cabin, the player's speed drags down;
// while it attacks, the end of a dash keeps the player slow. Leaving it gives back the speed of the entry.
#include "platform/object.h"

namespace lw::game {

class candleMonster;
class playerController;

class slowDownPlayer : public Component {
public:
    game::playerController* playerController = nullptr; // whose speed it changes
    game::candleMonster* candleMonster = nullptr;       // whose insideHouse gates the slowing
    bool attacking = false;   // the player is in the volume
    float originalSpeed = 5;  // the player's regularSpeed on entering
    bool outside = true;      // the player has left the volume (true until the first entry: speed untouched)

    static constexpr float slowPerSecond = 0.9f;

    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;
};

} // namespace lw::game
