#pragma once
// The well: the only source of water for the crops. Standing at it and holding "Interact" fills the can at
// refillSpeed units a second of game time, until it is full.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class getWater : public Component {
public:
    Object* gameManager = nullptr;   // carries the ledger
    Object* sfx = nullptr;           // the drawing sound, shown while water is drawn
    int refillSpeed = 8;             // units of water a second while drawing; 8 from the start, the shop adds 3 a level
    Animator* handle = nullptr;      // the crank: flag "spin" while drawing
    Animator* bucket = nullptr;      // the bucket: flag "down" while drawing
    Object* vialWaterEdge = nullptr; // the water vial's edge icon in the HUD, shown when drawing starts
    Object* holdF = nullptr;         // the hint to hold the button, while the player stands here with a can to fill

    void start() override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine edgeIn();

private:
    void stopDrawing(bool showHint);
};

} // namespace lw::game
