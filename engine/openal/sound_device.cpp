/*
 * Plays clips through OpenAL Soft with a fixed set of sources made once at opening. A voice is an
 * index into that set: acquire hands one out with the clip's buffer attached, the other calls act
 * on it by index, and release frees it for the next sound. Samples are uploaded the first time a
 * clip is acquired and reused from then on. Sources and buffers belong to the one context made
 * current in open, so they are deleted before it goes.
 */
#include "engine/openal/sound_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace lw::engine::openal {

namespace {

std::string hex(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", unsigned(code));
    return text;
}

// OpenAL Soft: one context, a fixed pool of sources, one buffer per clip that has been heard.
class Device final : public SoundDevice {
public:
    static std::unique_ptr<Device> open(std::string_view name, std::string& error) {
        std::string wanted(name);
        ALCdevice* device = alcOpenDevice(wanted.empty() ? nullptr : wanted.c_str());
        if (!device) {
            // There is no device to ask yet, so the error is read with a null one.
            error = "ALC error " + hex(alcGetError(nullptr));
            return nullptr;
        }
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            error = "ALC error " + hex(alcGetError(device)) + " making a context";
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            return nullptr;
        }
        // From here the destructor does the clean-up, so a later early return also closes the
        // context and the device.
        auto d = std::unique_ptr<Device>(new Device(device, context));
        // Clears any older error, so that the first check in the loop speaks for alGenSources
        // alone.
        alGetError();
        for (int i = 0; i < Audio::devicePoolSize; ++i) {
            ALuint s = 0;
            alGenSources(1, &s);
            // Getting fewer sources than asked for is accepted; capacity() then reports the
            // smaller number.
            if (alGetError() != AL_NO_ERROR) break;
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE); // we do our own distance fading
            alSource3f(s, AL_POSITION, 0, 0, 0);
            d->sources_.push_back(s);
        }
        d->busy_.assign(d->sources_.size(), false);
        if (d->sources_.empty()) {
            error = "no sources could be made";
            return nullptr;
        }
        return d;
    }

    ~Device() override {
        // OpenAL refuses to delete a buffer that is still attached to a source, so the sources let
        // go of theirs first.
        for (ALuint s : sources_) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
        if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
        for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::string name() const override {
        const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        return n ? n : "";
    }
    int capacity() const override { return int(sources_.size()); }
    int inUse() const override { return int(std::count(busy_.begin(), busy_.end(), true)); }

    // Returns -1 both when the clip can't be uploaded and when every source is taken. The buffer
    // comes first, so a failed upload leaves no source marked busy.
    int acquire(const std::shared_ptr<const ClipData>& clip) override {
        ALuint buffer = bufferFor(clip);
        if (!buffer) return -1;
        for (std::size_t i = 0; i < busy_.size(); ++i) {
            if (busy_[i]) continue;
            busy_[i] = true;
            // A source takes a new buffer only while initial or stopped; rewinding also makes
            // state() report Initial until play.
            alSourceRewind(sources_[i]);
            alSourcei(sources_[i], AL_BUFFER, ALint(buffer));
            return int(i);
        }
        return -1;
    }
    void release(int voice) override {
        ALuint s = source(voice);
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        busy_[std::size_t(voice)] = false;
    }
    void set(int voice, float gain, float pitch, bool loop) override {
        ALuint s = source(voice);
        alSourcef(s, AL_GAIN, gain);
        alSourcef(s, AL_PITCH, pitch);
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void seek(int voice, double seconds) override { alSourcef(source(voice), AL_SEC_OFFSET, float(seconds)); }
    State state(int voice) const override {
        ALint state = 0;
        alGetSourcei(source(voice), AL_SOURCE_STATE, &state);
        switch (state) {
        case AL_PLAYING: return State::Playing;
        case AL_PAUSED: return State::Paused;
        case AL_STOPPED: return State::Stopped;
        default: return State::Initial;
        }
    }
    void play(int voice) override { alSourcePlay(source(voice)); }
    void pause(int voice) override { alSourcePause(source(voice)); }
    void setListenerGain(float gain) override { alListenerf(AL_GAIN, gain); }

private:
    Device(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    // The voice must be an index that acquire returned, not its -1.
    ALuint source(int voice) const { return sources_[std::size_t(voice)]; }

    // Returns 0 on failure, which is never the name of a real buffer. Failures are not stored, so
    // the next acquire of the clip tries again.
    ALuint bufferFor(const std::shared_ptr<const ClipData>& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.second;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        std::vector<std::int16_t> scratch;
        std::span<const std::int16_t> pcm = clip->pcm(scratch);
        // The size is in bytes: 1000 samples give 2000. OpenAL copies the data, so scratch may go
        // afterwards.
        alBufferData(b, format, pcm.data(), ALsizei(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        buffers_.emplace(clip.get(), std::pair(clip, b)); // the buffer keeps its clip alive
        return b;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<ALuint> sources_;
    // Runs parallel to sources_. A voice that has played to its end stays busy until release.
    std::vector<bool> busy_;
    // Keyed by address; holding the clip keeps that address from being reused by another clip.
    // Entries stay until the device is destroyed.
    std::map<const ClipData*, std::pair<std::shared_ptr<const ClipData>, ALuint>> buffers_;
};

} // namespace

std::unique_ptr<SoundDevice> openDevice(std::string_view name, std::string& error) { return Device::open(name, error); }

} // namespace lw::engine::openal
