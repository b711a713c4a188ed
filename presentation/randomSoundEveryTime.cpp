/*
 * Trigger events switch the countdown on and off, and update plays a clip and rearms it when it
 * runs out. Leaving pauses the timer without resetting it, so a return resumes the remaining wait.
 */
#include "presentation/randomSoundEveryTime.h"

#include "core/lightCycle.h"
#include "core/shared.h"
#include "platform/time.h"

namespace lw::game {

void randomSoundEveryTime::start() { source_ = object().get<AudioSource>(); }

void randomSoundEveryTime::update() {
    float dt = time::deltaTime();
    if (isInsideCollider) {
        timer -= dt;
        // By day the timer loses 1.7 seconds per second, so a soundCD of 30 lasts about 17.6
        // seconds.
        if (!lightCycle->isNight) timer -= 0.7f * dt;
    }
    // Tested outside the volume check, so a starting timer of 0 plays even with the player away.
    if (timer <= 0) {
        playRandom();
        // Rearmed even if the list was empty and nothing played.
        timer = soundCD;
    }
}

void randomSoundEveryTime::playRandom() {
    // Read once, so clip, pitch and volume all come from the same half of the day.
    bool night = lightCycle->isNight;
    const std::vector<std::string>& clips = night ? nightAudioClips : dayAudioClips;
    if (clips.empty()) return;
    source_->pitch = night ? nightPitch : dayPitch;
    source_->volume = night ? nightVolume : dayVolume;
    source_->clip = clips[std::size_t(random::effects::range(0, int(clips.size()) - 1))];
    source_->play();
}

void randomSoundEveryTime::onTriggerEnter(Object& other) {
    if (isPlayer(other)) isInsideCollider = true;
}

void randomSoundEveryTime::onTriggerExit(Object& other) {
    if (isPlayer(other)) isInsideCollider = false;
}

void randomSoundEveryTime::describe(Describe& d) {
    d.ref("lightCycle", lightCycle);
    for (std::size_t i = 0; i < dayAudioClips.size(); ++i)
        d.field("dayAudioClips." + std::to_string(i), dayAudioClips[i]);
    for (std::size_t i = 0; i < nightAudioClips.size(); ++i)
        d.field("nightAudioClips." + std::to_string(i), nightAudioClips[i]);
    d.field("soundCD", soundCD);
    d.field("dayPitch", dayPitch);
    d.field("nightPitch", nightPitch);
    d.field("dayVolume", dayVolume);
    d.field("nightVolume", nightVolume);
    d.field("timer", timer);
}

} // namespace lw::game
