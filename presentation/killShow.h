#pragma once
// A kill is seen, not only told: the killer's body lunges at the player and swells as it strikes, held there
// for a moment while the game over panel is still clear (the killer's own attack pose, sound and the death's
// shake play as ever), then it draws back.
#include "platform/object.h"
#include "platform/routine.h"

#include <string>
#include <vector>

namespace lw::game {

class playerController;

class killShow : public Component {
public:
    playerController* player = nullptr;
    std::vector<Object*> killers; // the creatures that kill, by whose names killedBy tells them
    std::vector<Object*> bodies;  // the sprite of each, in the same order
    float lungeTime = 0.18f;      // seconds of game time the lunge takes
    float holdTime = 1.3f;        // seconds it stays struck before drawing back
    float reach = 0.9f;           // metres the body goes towards the player, at most
    float grow = 1.35f;           // how much larger the body is at the strike
    std::string striking;         // the killer whose strike plays or played; empty until a kill

    void update() override;
    void describe(Describe& d) override;

    Routine lunge(Object& killer, Object& body);
};

} // namespace lw::game
