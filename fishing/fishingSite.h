#pragma once
// The fishing site: a spot by the water where the player builds a rod from 8 sticks and 6 fibres and then
// fishes for coins. Everything is done by holding "Interact" in the site's volume: build, cast, wait 30 to
// 50 s for a bite, pull the catch out, take it. A catch is a tyre (nothing) or one of three fish sizes,
// paid into the ledger's coins; each kind caught puts its trophy on show. While a step runs the site's box
// collider is off, so "Interact" does nothing until the next step is ready.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class moneyCount;

class fishingSite : public Component {
public:
    bool faseCompra = false;  // buying: the rod is not built yet (the scene starts the run with it set)
    bool faseWaiting = false; // the rod is ready to cast
    bool faseFishing = false; // the line is in the water, waiting for a bite
    bool faseCatch = false;   // a fish bites: the next "Interact" pulls it out
    bool faseTake = false;    // the catch is out: the next "Interact" takes it
    bool bigCatched = false;  // a trout has been taken at least once
    bool midCatched = false;  // a medium fish has been taken at least once
    bool smallCatched = false; // a small fish has been taken at least once

    game::moneyCount* moneyCount = nullptr; // sticks and fibres go into the rod, fish pay into count
    Animator* needs = nullptr;          // the bubble of the materials needed: flag "popUp" while in range
    Object* needsObj = nullptr;         // that bubble, hidden once the rod is built
    Object* outline1 = nullptr;         // highlight of the spot to stand on, while there is something to do
    Object* outline2 = nullptr;         // highlight of the rod's stand, at the same times
    SpriteRenderer* fishingRod = nullptr; // the rod, drawn from the moment it is built
    Object* rope = nullptr;             // the line, shown 0.5 s after building
    Object* hook = nullptr;             // the float and hook at its end, shown with it
    Object* fish1 = nullptr;            // a small fish on the line, from the pull until it is taken
    Object* fish2 = nullptr;            // a medium fish on the line
    Object* fish3 = nullptr;            // a trout on the line
    Object* wheelTire = nullptr;        // the old tyre on the line
    Animator* fishingRodAnim = nullptr; // state "fishingRodBuild"; triggers "throw", "hokeed", "catch"
    Animator* fishSplash = nullptr;     // the water at the float: state "fishSplashParticle", trigger "catched"
    ParticleSystem* splashPart = nullptr;     // the float lands in the water
    ParticleSystem* fishSplashPart = nullptr; // a fish struggles on the hook
    ParticleSystem* splashExit = nullptr;     // the catch leaves the water
    ParticleSystem* getFish = nullptr;        // the catch is taken
    ParticleSystem* getCoin = nullptr;        // its coins
    AudioSource* takeFishSfx = nullptr;  // taking a fish
    AudioSource* takeTrashSfx = nullptr; // taking the tyre
    AudioSource* fishingRodAudio = nullptr; // plays the rod's clips below
    std::string buildFish;               // clip: the rod is built
    std::string throwFish;               // clip: the cast
    std::string takeFish;                // clip: the pull out of the water
    std::string noMaterials;             // clip: too few sticks or fibres
    Object* strugglingAudio = nullptr;   // shown while a fish struggles; its sound plays on show
    Animator* coinUI = nullptr;          // the coin counter: "moneyRiseAnim" when a fish pays
    Object* trophyBig = nullptr;         // the trout on the trophy board, once one is taken
    Object* trophyMid = nullptr;         // the medium fish on the board
    Object* trophySmall = nullptr;       // the small fish on the board
    Object* trophyTrash = nullptr;       // the tyre on the board

    void awake() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    void Buy();
    void ThrowFishingRod();
    void CatchFish();
    void TakeFish();

    Routine interactCD();
    Routine activeRopeAndHook();
    Routine UseCDBuy();
    Routine lookForFish();
    Routine goTake();
    Routine goWaiting();

private:
    // The catch of a roll: rubbish (0), small (1 to 3), medium (4 to 7) or trout (8, 9).
    struct Catch {
        const char* log;
        Object* onLine;
        int coins;
        Object* trophy;
        bool* flag; // none for rubbish
    };
    Catch catchOf(int roll);
    bool tracking() const { return faseCompra || faseWaiting || faseCatch || faseTake; }
    void hideOutlines();

    bool onCD = false;    // the refusal for missing materials is cooling down
    bool onRange = false; // the player stands in the volume
    int randomNumber = 0; // the catch roll, 0 to 9
    Collider* box = nullptr; // the site's own volume, off while a step runs
};

} // namespace lw::game
