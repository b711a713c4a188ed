#pragma once
// Sound: audio sources on objects, clips by name, and one global listener.
//
// Clips are Ogg Vorbis (or WAV) files named like the art generator's sounds ("lantern_equip" is
// sounds/lantern_equip.ogg in the asset folder), decoded whole when loaded. A clip is loaded on first use and kept; a missing or broken file gives one log line and
// a silent clip of zero length, so playing it does nothing. Game code names clips with plain strings:
//     std::string lanternEquipSFX = "lantern_equip";
//     lanternSFX->clip = lanternEquipSFX; lanternSFX->playOneShot(lanternSFX->clip);
//
// Sounds keep playing in real time, whatever the time scale: only the listener pause holds them, and a
// source that ignores that pause (the pause menu's own clicks) goes on through it. The listener's volume and
// pause belong to the whole game and carry across scene loads; a scene's sources fall silent with it.
//
// A sound played during a frame starts at the end of that frame, so a one-second clip played in frame N is
// playing in frames N to N + 59 and has ended in frame N + 60 (at 60 frames a second).
#include "platform/object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// What is known about a loaded clip; a missing clip has zero frames.
struct AudioClip {
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0; // samples per channel
    float length() const { return sampleRate > 0 ? float(double(frames) / sampleRate) : 0.0f; }
};

class AudioSource : public Component {
public:
    std::string clip;                 // the clip play() plays; changing it stops the clip playing (one-shots go on)
    float volume = 1;                 // 0..1, applied at once to what plays, one-shots included
    float pitch = 1;                  // playback speed, 0..3 (0 holds the sound where it is)
    bool loop = false;                // the clip of play() starts again at its end
    bool playOnAwake = true;          // plays the clip each time the source becomes enabled on an active object
    bool ignoreListenerPause = false; // goes on playing while the listener is paused
    bool spatial = false;             // fades with the distance from the listener object (see audio::setListenerObject)
    float minDistance = 1;            // spatial: full volume up to this distance
    float maxDistance = 30;           // spatial: silent from this distance on, falling linearly in between
    // A short Chinese line shown at the screen's edge for as long as this source plays (see
    // audio::playingCaptions), so a player without sound is warned too. Every sound that warns of a creature
    // carries one: set it where the scene makes the source, e.g.
    //     AudioSource& roar = sound(wendigo, {.clip = "wendigo_roar"}); roar.caption = "林中传来咆哮";
    // and nothing else is needed: the danger captions on the HUD show it while it plays, one line a caption.
    std::string caption;

    // Plays the clip from its start; a source that was paused resumes where it was instead.
    void play();
    // Plays a clip once over whatever plays, at volume * volumeScale, without changing `clip`.
    void playOneShot(std::string_view clipName, float volumeScale = 1);
    // Holds everything the source plays, one-shots included, until unPause() or play().
    void pause();
    void unPause();
    // Ends everything the source plays, one-shots included.
    void stop();
    // Something of this source is playing and not paused by pause(); the listener pause does not change it.
    bool isPlaying() const;
    // Seconds into the clip of play() (0 when it is not playing); setTime moves there.
    float time() const;
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;
    ~AudioSource() override;
    void describe(Describe& d) override;
};

namespace audio {

// The clip of that name, loaded now if it was not yet.
AudioClip clip(std::string_view name);
// The global listener volume, 0..1; it multiplies every sound and carries across scene loads.
void setListenerVolume(float volume);
float listenerVolume();
// Pauses every source except those that ignore the listener pause; unpausing resumes them where they were.
void setListenerPause(bool paused);
bool listenerPaused();
// The captions of the sources that are playing now (not paused, not held by the listener pause), each once,
// in the order their sounds started.
std::vector<std::string> playingCaptions();
// Spatial sources fade with their distance from this object (the game camera); nullptr: they do not fade.
// It belongs to the active scene and is forgotten with it.
void setListenerObject(const Object* listener);

} // namespace audio

} // namespace lw
