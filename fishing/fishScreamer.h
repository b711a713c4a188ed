#pragma once
// The fish fright: once all three fish sizes have been taken at the fishing site, time the player spends in
// the cabin runs a countdown down; when it runs out, eerie music plays, a fish-headed thing thrashes in the
// room and slows to a stop, the camera looks at it for a while, and an open shop or wardrobe screen closes.
// It happens once a run, and not at all once the player is dead or aboard the boat.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class closet;
class fishingSite;
class playerController;
class shopManager;

class fishScreamer : public Component {
public:
    game::shopManager* shopManager = nullptr; // closed as the fright starts
    game::closet* closet = nullptr;           // the wardrobe, closed as the fright starts
    game::fishingSite* fishingSite = nullptr; // its three catch flags start the countdown
    game::playerController* playerController = nullptr; // a dead or boarded player is beyond the fright
    float remainingTime = 60;                 // seconds in the cabin left before the fright
    AudioSource* music = nullptr;             // played as the fright starts
    Animator* fishAnim = nullptr;             // the fish creature: flag "active"; slowed during the fright
    bool insideHouse = false;                 // the player is in the cabin's volume
    VirtualCamera* cam = nullptr;             // the game camera
    Object* newFollowObj = nullptr;           // what the camera follows during the fright
    float timeToRecoverCam = 4;               // seconds the camera stays on newFollowObj

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine slowDown1();
    Routine slowDown2();
    Routine stopFish();
    Routine camRecover();

private:
    bool allCaught() const;
    void fright();

    bool activated = false;             // the fright has started; stays set for the run
    Object* defaultFollowObj = nullptr; // what the camera followed when the component started
};

} // namespace lw::game
