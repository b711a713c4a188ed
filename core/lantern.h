#pragma once
// The player's lantern: "Lantern" raises and lowers it; raised with oil it is lit. It goes out when the oil
// is spent and no longer reacts once the player is dead.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class oilBar;
class playerController;

class lantern : public Component {
public:
    bool lanternUnequipped = false; // lowered (unlit); the scene's value is the state the run starts in
    Light* lanternLight = nullptr;
    float intensityOff = 0;  // the light's intensity when lowered
    float intensityOn = 1;   // and when raised
    float switchTime = 0.5f; // seconds of each intensity fade
    Animator* player = nullptr; // the player's animator; flag "lanternEquipped"
    Object* oilManager = nullptr; // holds the oil bar
    Object* lanternImg = nullptr; // the lantern's sprite, lit or out
    Object* lanternLightImg = nullptr; // the glow, shown while there is oil
    std::string lanternOn, lanternOff; // sprites of the lantern with and without oil
    bool emptyOil = false;   // gone out for lack of oil
    std::string lanternEquipSFX, lanternUnequipSFX, lanternLightOnSFX;
    AudioSource* lanternSFX = nullptr;      // raising and lowering
    AudioSource* lanternLightOn = nullptr;  // lighting
    AudioSource* lanternEmptyOil = nullptr; // running dry
    game::playerController* playerController = nullptr;

private:
    bool deadNow = false; // the player has died: the lantern no longer reacts

    game::oilBar* oil_ = nullptr; // the oil manager's, found when the component starts

public:
    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // Relights the lantern after oil was bought.
    void refillOil();
    void equipLantern();
    void unequipLantern();

    Routine LightOn();
    Routine LightOff();

private:
    void showSprite(const std::string& sprite);
};

} // namespace lw::game
