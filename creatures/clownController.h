#pragma once
// The clowns' visits: once every night the clown comes with a balloon, and later the clownie who wants one.
// An arrival waits while the ghoul is attacking; while a clown is on the map the ghoul's arrival waits.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class lightCycle;
class loop1;

class clownController : public Component {
public:
    game::lightCycle* lightCycle = nullptr; // whose isNight starts a night's visits
    game::loop1* loop1 = nullptr;           // whose ghoulAttacking holds an arrival back 25 s
    Object* clown = nullptr;                // carries clown1; hidden when not visiting
    Object* clownie = nullptr;              // carries clown2; hidden when not visiting
    Object* balloonClown = nullptr;         // the balloon in the clown's hand, shown with each arrival
    bool clownCalled = false;               // this night's visits are scheduled; the cycle clears it at dawn
    bool haveBalloon = false;               // the player carries a balloon
    bool clownOnMap = false;                // the clown or the clownie is on the map

private:
    Animator* anim = nullptr; // this object's own animator: frozen while a clown is on the map

public:
    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // A clown that leaves calls this just before it hides itself: the map is clear only when the other
    // clown is not on it either.
    void clownLeft(const Object& leaving);

    Routine callClown();
    Routine clownDelay();
    Routine canTakeBalloon();
    Routine callClownie();
    Routine clownieDelay();
    Routine canGiveBalloon();

private:
    void bringClown();
    void bringClownie();
};

} // namespace lw::game
