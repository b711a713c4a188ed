#pragma once
// A sound that plays the first time the player comes near, and never again in the scene.
#include "platform/audio.h"
#include "platform/object.h"

namespace lw::game {

class clownSoundOnProximity : public Component {
private:
    AudioSource* source = nullptr; // its own sound, fetched when the component starts

public:
    void start() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;
};

} // namespace lw::game
