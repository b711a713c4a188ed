#pragma once
// A sell button of the recycler panel: each press turns one held item of the button's kinds into its price in
// coins, with the coin rise, the saw and a sound; with none held it refuses. Every button keeps the three
// slots' covers on while none of that kind is held.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace lw::game {

class moneyCount;

class mouseOverRecycler : public Component {
public:
    bool stickButton = false;  // the kinds this button sells
    bool fiberButton = false;
    bool coinButton = false;
    Object* stickCover = nullptr; // covers over the three slots
    Object* fiberCover = nullptr;
    Object* coinCover = nullptr;
    game::moneyCount* moneyCount = nullptr;
    int sellAmount = 0;           // coins paid for one item here
    Animator* coinUI = nullptr;   // plays "moneyRiseAnim" on a sale
    Animator* saw = nullptr;      // trigger "spin" on a sale, cleared 1.4 s later
    AudioSource* sell = nullptr;
    AudioSource* cantSell = nullptr; // none of the kind is held
    Image* slot = nullptr;        // the slot's picture, coloured alpha at a sale
    Color alpha{};
    ParticleSystem* parts = nullptr; // its start colour becomes newColor at a sale
    Color newColor{};

    void update() override;
    void describe(Describe& d) override;

    // Sells one item of each kind the button sells, or refuses.
    void recycleItem();
    Routine reset();

private:
    void sale();
};

} // namespace lw::game
