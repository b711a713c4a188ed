#pragma once
// The sound engine behind platform/audio.h.
//
// Audio is engine-wide: the clip library, the listener (volume, pause), every voice in flight and the record
// of what played. A voice is one sound of a source: the clip of play() or a one-shot. Voices live here, not in
// the components, and go with their source (stop, disable, removal, the end of its scene).
//
// Our state is authoritative. Each frame (facility step) voices advance by the real frame time times their
// pitch; a non-looping voice ends when it reaches its clip's length. Without a device that is all there is
// (headless runs, CI, machines without a sound card). With the device open (useDevice), every voice is
// mirrored into a voice of the device's fixed pool: gain, pitch, looping, pause and seeks follow ours
// each frame, and a voice that finds the pool full stays silent but keeps its place in our state.
#include "engine/world.h"
#include "platform/audio.h"
#include "platform/math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw::engine {

class Engine;

// A loaded clip: 16-bit samples, interleaved when stereo. A clip the game plays from an Ogg Vorbis file keeps
// the file's few kilobytes instead of its samples (ten times the size) once the sound device holds its own copy
// of them, or at once when there is no device: pcm() decodes the stream again for a device that asks later.
struct ClipData : AudioClip {
    std::vector<std::int16_t> samples;
    std::vector<std::byte> ogg; // the stream the samples came from, when they are let go
    // The samples: `samples`, or the stream decoded again into scratch.
    std::span<const std::int16_t> pcm(std::vector<std::int16_t>& scratch) const;
};

// Reads the bytes of a WAV file (PCM 8, 16, 24 or 32 bits, float 32 or 64 bits; mono or stereo). On failure:
// nullptr and the reason in error.
std::shared_ptr<ClipData> loadWav(std::span<const std::byte> file, std::string& error);
// Decodes the bytes of an Ogg Vorbis stream (mono or stereo) at once. On failure: nullptr and the reason.
std::shared_ptr<ClipData> decodeOgg(std::span<const std::byte> file, std::string& error);

// One play() or playOneShot() call.
struct PlayRecord {
    std::string clip;
    std::string object; // the source's object
    float volume = 1;   // source volume times the one-shot's scale, 0..1 (the listener volume not included)
    float pitch = 1;
    long long frame = 0; // Engine::frameCount() at the call
    bool oneShot = false;
};

// A voice in flight, as a test or the inspector sees it.
struct VoiceInfo {
    std::string clip;
    std::string object;
    const AudioSource* source = nullptr;
    double time = 0;     // seconds into the clip
    double timeLeft = 0; // seconds of clip left at pitch 1 (a looping voice: to the end of this round)
    float gain = 0;      // what it sounds at before the listener volume: volume, one-shot scale, distance
    float pitch = 1;
    bool oneShot = false;
    bool looping = false;
    bool paused = false; // by its source's pause()
    bool held = false;   // by the listener pause
    // The mirrored OpenAL source's state: "playing", "paused", "stopped", "initial"; "" without one.
    std::string device;
};

// A sound output: a fixed pool of voices, each playing one clip (OpenAL Soft in the game: engine/openal/).
// Audio keeps the state of every voice and hands it to the device each frame.
class SoundDevice {
public:
    enum class State { Initial, Playing, Paused, Stopped };
    virtual ~SoundDevice() = default;
    virtual std::string name() const = 0;
    virtual int capacity() const = 0;
    virtual int inUse() const = 0;
    // A free voice with the clip attached, or -1 (all busy, or the clip cannot be taken).
    virtual int acquire(const std::shared_ptr<const ClipData>& clip) = 0;
    virtual void release(int voice) = 0;
    virtual void set(int voice, float gain, float pitch, bool loop) = 0;
    virtual void seek(int voice, double seconds) = 0;
    virtual State state(int voice) const = 0;
    virtual void play(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void setListenerGain(float gain) = 0;
};
// Opens the device of that name (empty: the default); nullptr and the reason in error when there is none.
using SoundDeviceOpener = std::function<std::unique_ptr<SoundDevice>(std::string_view name, std::string& error)>;

class Audio {
public:
    static constexpr int devicePoolSize = 32;

    explicit Audio(Engine& engine);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The running engine's audio (Engine::audio()); it lives as long as that engine, across scene loads.
    static Audio& current();
    // The same, or nullptr when no engine is running.
    static Audio* find();

    // Clips, read through the asset door: sounds/<name>.ogg or .wav (or <name>.ogg or .wav) under the asset
    // folder, by default findAssetFolder(). A clip that is missing or broken is silent, with one message.
    void setAssetFolder(std::string folder); // forgets the clips loaded so far
    const std::string& assetFolder() const { return folder_; }
    std::shared_ptr<const ClipData> clip(std::string_view name);
    // A clip that is not found plays, without a log line, as this many seconds of silence instead of not at
    // all (0, the default: not at all), so the voices of scenes whose sound files are not at hand can be followed.
    void standInForMissingClips(double seconds) { standInSeconds_ = seconds > 0 ? seconds : 0; }

    // The listener.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    void setListenerPaused(bool paused) { listenerPaused_ = paused; }
    bool listenerPaused() const { return listenerPaused_; }

    // The sound device. Opening may fail (no sound card, or no opener given): one log line, and the voices
    // stay silent. A device name picks one device; empty: the default. Closing silences the voices without
    // ending them. The window backend gives the opener; headless runs have none.
    void setDeviceOpener(SoundDeviceOpener opener) { opener_ = std::move(opener); }
    bool useDevice(bool open, std::string_view deviceName = {});
    bool deviceOpen() const;
    int deviceVoicesInUse() const;

    // Called by AudioSource.
    void play(AudioSource& source);
    void playOneShot(AudioSource& source, std::string_view clipName, float volumeScale);
    void pause(const AudioSource& source, bool paused);
    void stop(const AudioSource& source);
    bool isPlaying(const AudioSource& source) const;
    // The captions of the audible sources that have one, each once, in the order their voices started.
    std::vector<std::string> playingCaptions() const;
    double time(const AudioSource& source) const;
    void setTime(const AudioSource& source, double seconds);

    // Advances every voice by real seconds and mirrors them into the device; the listener position is where
    // spatial sources are heard from (none: they do not fade).
    void update(float realSeconds, std::optional<Vec3> listener);

    // What played and plays.
    const std::vector<PlayRecord>& playLog() const { return playLog_; }
    int playCount(std::string_view clip) const;
    void clearPlayLog();
    std::vector<VoiceInfo> voices() const;
    std::vector<VoiceInfo> voicesOf(const AudioSource& source) const;

private:
    struct Voice;
    void logOnce(const std::string& line);
    bool canPlay(const AudioSource& source);
    void startVoice(AudioSource& source, std::shared_ptr<const ClipData> clip, float volumeScale, bool oneShot);
    void record(const AudioSource& source, const std::string& clip, float volumeScale, bool oneShot);
    void endVoice(std::size_t index);
    float gainOf(const Voice& v) const;
    bool audible(const Voice& v) const;
    VoiceInfo info(const Voice& v) const;
    void mirror(Voice& v);

    Engine& engine_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<ClipData>, std::less<>> clips_;
    std::vector<Voice> voices_;
    std::vector<PlayRecord> playLog_;
    std::map<std::string, int, std::less<>> playCounts_;
    std::set<std::string> logged_;
    SoundDeviceOpener opener_;
    std::unique_ptr<SoundDevice> device_;
    std::optional<Vec3> listenerPosition_;
    float listenerVolume_ = 1;
    double standInSeconds_ = 0;
    bool listenerPaused_ = false;
};

// The active scene's part of the sound: it advances the engine's voices once a frame and knows the object
// the listener rides on.
class SceneAudio : public Facility {
public:
    static constexpr Stage stage = Stage::Audio;
    explicit SceneAudio(World& world) : world_(world) {}
    void update(float deltaTime) override;
    ObjectId listener;
    bool hasListener = false;

private:
    World& world_;
};

} // namespace lw::engine
