#pragma once
// The crow's voice: one blip of its speech, a little higher or lower and louder or softer each time; the
// speaking animation calls it.
#include "platform/audio.h"
#include "platform/object.h"

#include <string>

namespace lw::game {

class crowSpeakVoice : public Component {
public:
    std::string voice = "crow_voice"; // one blip

    void awake() override;
    void describe(Describe& d) override;

    void speakSound();

private:
    AudioSource* source = nullptr; // its own, on its object
};

} // namespace lw::game
