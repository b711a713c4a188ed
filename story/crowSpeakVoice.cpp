#include "story/crowSpeakVoice.h"

#include "platform/time.h"

namespace lw::game {

// Taken as soon as the portrait is first shown: its speaking animation may call for a blip in that frame.
void crowSpeakVoice::awake() { source = object().get<AudioSource>(); }

void crowSpeakVoice::speakSound() {
    if (!source) return; // a portrait never shown yet has no voice to speak with
    // Its own draws: what the crow says never moves the game's random events.
    source->pitch = random::effects::range(0.9f, 1.1f);
    source->volume = random::effects::range(0.62f, 0.8f);
    source->playOneShot(voice);
}

void crowSpeakVoice::describe(Describe& d) {
    d.field("voice", voice);
    d.operation("speakSound", [this] { speakSound(); });
}

} // namespace lw::game
