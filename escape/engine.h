#pragma once
// The boat's engine, a thing in the world (not the game engine of engine/engine.h, which game code never
// sees). It is broken: the player holds "Interact" at it to fit an engine piece from the shop. Three fittings
// end in a small explosion and a level more; the fourth starts it for good and opens the boat's door.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class shopManager;

class engine : public Component {
public:
    bool canRepair = false;               // the engine accepts the player now; cleared for 1 s after each try
    Object* progressBar = nullptr;        // the repair's progress bar, shown while repairing
    float progreso = 0;                   // repair progress: a repair is done at 10.1
    float speed = 0;                      // progress gained per second of holding
    int engineLevel = 0;                  // repairs done: 0 to 2 take a normal one, 3 the last, 4 is done
    game::shopManager* shopManager = nullptr; // whose engine pieces are used up
    AudioSource* sfx = nullptr;           // the repair sound
    Object* sfxObj = nullptr;             // carries the repair sound; shown while repairing
    Object* expSound = nullptr;           // carries the completion sound, which plays when it is shown
    Object* gearIcon = nullptr;           // the gear over the engine while repairing
    AudioSource* myAudioSource = nullptr; // the refusal when the player has no piece
    ParticleSystem* smokePart = nullptr;  // smoke while repairing
    ParticleSystem* expPart = nullptr;    // the explosion after each of the first three repairs
    std::string repairedEngine;           // the repair sound's clip from level 3 on
    std::string repairSuccess;            // the completion sound's clip from level 3 on
    Object* engineLoop = nullptr;         // the running engine, shown after the last repair
    Animator* door = nullptr;             // the boat's door: "boatOpenDoor"
    Object* doorSfx = nullptr;            // the door's sound, shown after the last repair
    Object* cleanSmoke = nullptr;         // the clean exhaust, shown after the last repair
    ParticleSystem* expCleanPart = nullptr; // played after the last repair
    Object* doorCollider = nullptr;       // blocks the boat's doorway until the last repair
    Animator* needs = nullptr;            // the bubble showing what the engine needs: flag "popUp"
    std::string n1, n2, n3;               // the level counter's pictures for levels 1, 2 and 3 or more
    Object* numberCount = nullptr;        // the level counter, a sprite
    Object* holdText = nullptr;           // the hint to hold the interact button
    CharacterMover* characterController = nullptr; // the player's; a straight walk cancels a repair

    void update() override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine repairCooldown();
    Routine cancelRepair();
    Routine changeSounds();

private:
    bool repairing = false;
    bool onRange = false; // the player stays in the volume while the engine accepts them
    float fadeTime = 0.5f; // seconds over which a cancelled repair's sound fades out

    void outline(bool on);
    void showPrompt(bool on); // the outline, the hold hint and the bubble together
    bool walksAlongAnAxis() const;
    void refuse();
    void cancel();
    void complete();
    void finishNormalRepair();
    void finishLastRepair();
};

} // namespace lw::game
