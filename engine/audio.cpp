/*
 * Decodes WAV and Ogg Vorbis clips to 16-bit samples and plays them as voices on a clock of its
 * own, which an optional sound device follows. A source's play call reaches Audio, which takes the
 * clip from its cache or loads it, records the play and adds a voice. SceneAudio then drives
 * update, which advances, loops or ends the voices and passes those that go on to mirror, where
 * the device is brought in line. Time comes from the frame's delta and not from the device, so
 * voices run and end without one too. Voices point at their sources without owning them, so a
 * source stops its voices when it is disabled or destroyed.
 */
#include "engine/audio.h"

#include "engine/asset_file.h"
#include "engine/asset_folder.h"
#include "engine/engine.h"

#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace lw::engine {

// ---- WAV files

namespace {

// Both decoders rely on these bounds: the channel count can be divided by, and an hour at the top
// of both ranges is 384000 * 3600 * 2 = 2764800000 samples, which fits even a 32-bit size_t.
bool usableLayout(int channels, long long rate, std::string& error) {
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (mono or stereo only)";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "sample rate " + std::to_string(rate);
        return false;
    }
    return true;
}

// Reads a little-endian number of at most four bytes, last byte first: 34 12 gives 0x1234. The
// caller must know that the bytes are there.
std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

double readFloat(const unsigned char* p, int bits) {
    if (bits == 32) {
        float f;
        std::uint32_t u = le(p, 4);
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    double d;
    // le holds four bytes at most, so a double is put together from two halves, the low one first.
    std::uint64_t u = std::uint64_t(le(p, 4)) | (std::uint64_t(le(p + 4, 4)) << 32);
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// Scales one sample of any accepted width to 16 bits; wider integers keep their top 16 bits. The
// caller has already checked the pair of format and bits, so the default case means 32.
std::int16_t toSample16(const unsigned char* p, int format, int bits) {
    if (format == 3) {
        double f = readFloat(p, bits);
        if (std::isnan(f)) return 0;
        // Clamping comes first because floats may exceed full scale: 1.5 becomes 32767 instead of
        // overflowing.
        return std::int16_t(std::lround(std::clamp(f, -1.0, 1.0) * 32767.0));
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 128 gives 0, 0 gives -32768 and 255
    // gives 32512.
    case 8: return std::int16_t((int(p[0]) - 128) * 256);
    case 16: return std::int16_t(le(p, 2));
    // The shift left moves the 24-bit sign into bit 31, so the signed shift right keeps it:
    // 0x800000 becomes -32768.
    case 24: return std::int16_t(std::int32_t(le(p, 3) << 8) >> 16);
    default: return std::int16_t(std::int32_t(le(p, 4)) >> 16);
    }
}

} // namespace

// Walks the chunks to find the format and the data in whichever order they come, then checks them
// together and converts. On failure it returns null with the reason in error.
std::shared_ptr<ClipData> loadWav(std::span<const std::byte> file, std::string& error) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const std::size_t size = file.size();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    int format = -1, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataBytes = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const unsigned char* chunk = bytes + at;
        std::size_t length = le(chunk + 4, 4);
        // The loop's condition keeps at + 8 within the file, so this subtraction cannot wrap, as
        // adding a huge length to at could where size_t has 32 bits.
        if (length > size - at - 8) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) {
                error = "the format chunk is too short";
                return nullptr;
            }
            format = int(le(body, 2));
            channels = int(le(body + 2, 2));
            rate = le(body + 4, 4);
            blockAlign = int(le(body + 12, 2));
            bits = int(le(body + 14, 2));
            // 0xFFFE marks the extensible format, whose real tag lies at bytes 24 and 25 of the
            // chunk; hence the need for 26 bytes.
            if (format == 0xFFFE && length >= 26) format = int(le(body + 24, 2)); // the sub-format's tag
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = body;
            dataBytes = length;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    if (format < 0 || !data) {
        error = format < 0 ? "no format chunk" : "no data chunk";
        return nullptr;
    }
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool real = format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !real) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return nullptr;
    }
    if (!usableLayout(channels, rate, error)) return nullptr;
    // The conversion steps by bits / 8 and assumes packed samples, so the stated block must agree:
    // 16-bit stereo needs 4. The check also keeps zero out of the division below.
    if (blockAlign != channels * bits / 8) {
        error = "block size " + std::to_string(blockAlign) + " does not match the format";
        return nullptr;
    }
    auto clip = std::make_shared<ClipData>();
    clip->sampleRate = int(rate);
    clip->channels = channels;
    // A partial frame at the end is dropped: 10 bytes in blocks of 4 give 2 frames.
    clip->frames = dataBytes / std::size_t(blockAlign);
    std::size_t count = clip->frames * std::size_t(channels);
    clip->samples.resize(count);
    int step = bits / 8;
    for (std::size_t i = 0; i < count; ++i) clip->samples[i] = toSample16(data + i * std::size_t(step), format, bits);
    return clip;
}

// ---- Ogg Vorbis

namespace {

// stb_vorbis trusts the comment header's lengths: a count or a length far beyond the file makes it allocate
// past its tables or walk one it could not make. Every length must fit in what is left of the file before it
// sees them. (The header is looked for as it lies in one page, as ours always does; a stream without one is
// refused by the decoder itself.)
bool commentHeaderFits(std::span<const std::byte> file) {
    constexpr std::string_view tag{"\x03vorbis", 7};
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const std::string_view all(reinterpret_cast<const char*>(bytes), file.size());
    std::size_t at = all.find(tag);
    if (at == std::string_view::npos) return true;
    at += tag.size();
    // The next length, moving past it; empty where it does not fit in what follows.
    auto length = [&]() -> std::optional<std::size_t> {
        if (at + 4 > all.size()) return std::nullopt;
        std::size_t n = le(bytes + at, 4);
        at += 4;
        // Because each length is checked before at moves over it, at never passes the end and this
        // subtraction cannot wrap.
        if (n > all.size() - at) return std::nullopt;
        return n;
    };
    const auto vendor = length();
    if (!vendor) return false;
    at += *vendor;
    const auto comments = length();
    if (!comments) return false;
    // The count itself had to pass as a length, so it is at most the bytes left. Each comment
    // needs four bytes for its own length, so a false count soon fails inside the loop.
    for (std::size_t i = 0; i < *comments; ++i) {
        const auto text = length();
        if (!text) return false;
        at += *text;
    }
    return true;
}

} // namespace

std::shared_ptr<ClipData> decodeOgg(std::span<const std::byte> file, std::string& error) {
    // The decoder takes the file's length as an int, so a larger file must be turned away before
    // the cast.
    if (file.empty() || file.size() > std::size_t(std::numeric_limits<int>::max())) {
        error = file.empty() ? "the file is empty" : "the file is too large";
        return nullptr;
    }
    if (!commentHeaderFits(file)) {
        error = "its comment header counts more than the file holds";
        return nullptr;
    }
    // The decoder works in a fixed arena of our own, so a stream whose headers ask for absurd tables is refused
    // when the arena runs out instead of asking the system for gigabytes (a clip of this game needs ~200 KB).
    // Left uninitialised: only the part the decoder uses is ever touched.
    constexpr int arenaBytes = 4 << 20;
    std::unique_ptr<char[]> arena(new char[arenaBytes]);
    const stb_vorbis_alloc alloc{arena.get(), arenaBytes};
    int failure = 0;
    // Declared after the arena so that it is closed before the arena's memory is freed.
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> stream(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file.data()), int(file.size()), &failure, &alloc),
        &stb_vorbis_close);
    if (!stream) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (!usableLayout(info.channels, info.sample_rate, error)) return nullptr;
    auto clip = std::make_shared<ClipData>();
    clip->sampleRate = int(info.sample_rate);
    clip->channels = info.channels;
    // At most an hour of sound: far more than any clip, and a bound on what broken pages can make us hold.
    const std::size_t maxSamples = std::size_t(info.sample_rate) * 3600 * std::size_t(info.channels);
    // The samples are made in one piece of the stream's stated length, instead of growing by doubling (a long
    // clip's decoding held up to three times its size). The length is believed only as far as the file could
    // hold it: the game's clips make under three samples a byte, and a stream that states more grows as needed.
    const std::size_t plausible = std::min(maxSamples, file.size() * 64);
    // The stated length is per channel: ten seconds of stereo at 44100 Hz state 441000 and reserve
    // 882000 samples, if the file has at least 13782 bytes to make that plausible.
    if (const unsigned stated = stb_vorbis_stream_length_in_samples(stream.get()); stated > 0)
        clip->samples.reserve(std::min(std::size_t(stated) * std::size_t(info.channels), plausible));
    std::vector<short> chunk(4096 * std::size_t(info.channels));
    for (;;) {
        // The call takes the buffer's size in shorts but returns frames per channel, hence the
        // multiplication below.
        const int frames = stb_vorbis_get_samples_short_interleaved(stream.get(), info.channels, chunk.data(),
                                                                     int(chunk.size()));
        if (frames <= 0) break;
        const std::size_t count = std::size_t(frames) * std::size_t(info.channels);
        // Checked before the insert, so the clip never holds more than the limit.
        if (clip->samples.size() + count > maxSamples) {
            error = "it plays for more than an hour";
            return nullptr;
        }
        clip->samples.insert(clip->samples.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(count));
    }
    clip->frames = clip->samples.size() / std::size_t(info.channels);
    return clip;
}

// Gives the clip's samples even after they were dropped to save memory, by decoding the kept Ogg
// bytes again. In that case the span points into scratch, which must outlive its use and stay
// unchanged. The clip itself is not refilled, so each such call pays for a decode.
std::span<const std::int16_t> ClipData::pcm(std::vector<std::int16_t>& scratch) const {
    if (!samples.empty() || ogg.empty()) return samples;
    std::string error;
    std::shared_ptr<ClipData> again = decodeOgg(ogg, error);
    // The stream decoded once already; the same bytes give the same samples.
    if (!again || again->samples.size() != frames * std::size_t(channels)) return {};
    scratch = std::move(again->samples);
    return scratch;
}

// ---- Voices

struct Audio::Voice {
    // Not owned. AudioSource stops its voices in onDisable and in its destructor, so this pointer
    // does not dangle.
    const AudioSource* source = nullptr;
    std::shared_ptr<const ClipData> clip;
    std::string clipName;   // as asked for; the main voice ends when its source's clip changes
    // Clip time, not wall time: at pitch 2 it advances two seconds in one.
    double time = 0;        // seconds into the clip
    float volumeScale = 1;  // one-shots
    bool oneShot = false;
    bool paused = false;    // by the source's pause()
    bool fresh = true;      // started this frame: it begins to advance next frame
    // Set at the start, by setTime and whenever the voice loses or gains a slot; mirror clears it
    // once the device has been told.
    bool seek = true;       // the device must take `time` as its offset
    bool deviceStarted = false;
    // Stays -1 while there is no device or all its voices are busy; the voice still runs on our
    // clock.
    int slot = -1;          // in the device pool
};

namespace {

float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; } // NaN gives 0
// A pitch of zero, below zero or NaN gives 0, which holds the voice where it is; a pitch of 5
// plays as 3.
float pitchOf(const AudioSource& s) { return s.pitch > 0 ? std::min(s.pitch, 3.0f) : 0.0f; }
// A one-shot ignores its source's loop flag, or it would go on until the source was stopped.
bool loops(const AudioSource& s, bool oneShot) { return !oneShot && s.loop; }

const char* stateName(SoundDevice::State state) {
    switch (state) {
    case SoundDevice::State::Playing: return "playing";
    case SoundDevice::State::Paused: return "paused";
    case SoundDevice::State::Stopped: return "stopped";
    case SoundDevice::State::Initial: break;
    }
    return "initial";
}

} // namespace

// ---- Audio

Audio::Audio(Engine& engine) : engine_(engine), folder_(findAssetFolder()) {}

Audio::~Audio() {
    voices_.clear();
    device_.reset();
}

Audio& Audio::current() { return Engine::current().audio(); }

// Unlike current(), this may be called when no engine exists, as when a source is destroyed late.
Audio* Audio::find() { return Engine::exists() ? &Engine::current().audio() : nullptr; }

void Audio::setAssetFolder(std::string folder) {
    folder_ = std::move(folder);
    clips_.clear(); // voices and device buffers keep the clips they hold
}

// Never returns null: a clip that cannot be loaded becomes one of zero frames, which startVoice
// skips. The failure is cached like a success, so the files are not tried again and the message is
// not repeated until setAssetFolder clears the cache.
std::shared_ptr<const ClipData> Audio::clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    std::string key(name);
    auto silent = [](double seconds) {
        auto c = std::make_shared<ClipData>();
        if (seconds > 0) {
            c->sampleRate = 8000;
            c->channels = 1;
            c->frames = std::size_t(seconds * c->sampleRate);
            c->samples.assign(c->frames, 0);
        }
        return c;
    };
    std::shared_ptr<ClipData> loaded;
    // A clip name is one bare file name without its extension, so a separator in it is refused
    // here, before any path is built.
    if (key.empty() || key == "." || key == ".." || key.find_first_of("/\\") != std::string::npos) {
        engine_.log().write("Audio clip name is not usable: \"" + key + "\"");
    } else {
        // The generated clips are Ogg Vorbis; a WAV of the same name serves too.
        AssetBytes file;
        bool ogg = false;
        for (const std::string& name : {"sounds/" + key + ".ogg", "sounds/" + key + ".wav", key + ".ogg", key + ".wav"}) {
            file = readAsset(folder_, name);
            // The search stops at the first file that is there, even a broken one: a damaged .ogg
            // is reported and not hidden by a .wav of the same name.
            if (file.fault != AssetBytes::Fault::Missing) {
                ogg = name.ends_with(".ogg");
                break;
            }
        }
        if (file.fault == AssetBytes::Fault::Missing) {
            if (standInSeconds_ > 0) loaded = silent(standInSeconds_);
            else engine_.log().say("Audio clip not found: " + key);
        } else {
            std::string error = file.error;
            if (file) loaded = ogg ? decodeOgg(file.bytes, error) : loadWav(file.bytes, error);
            if (!loaded) engine_.log().say("Audio clip " + key + " is broken: " + error);
            else if (ogg && !loaded->samples.empty()) {
                // Moved only after decoding, which reads these bytes. They let pcm() make the
                // samples again once they are dropped.
                loaded->ogg = std::move(file.bytes);
                // Without a device the samples are never heard; with one, they go once it has taken them (mirror).
                if (!device_) loaded->samples = std::vector<std::int16_t>();
            }
        }
    }
    if (!loaded) loaded = silent(0);
    // The name must equal the cache key, since mirror finds the entry again by it.
    loaded->name = key;
    return clips_.emplace(key, std::move(loaded)).first->second;
}

void Audio::setListenerVolume(float volume) {
    // Clamping would not turn a NaN into a number in range, so it is caught first and the old
    // volume stays.
    if (std::isnan(volume)) {
        engine_.log().write("Listener volume is not a number; kept at " + std::to_string(listenerVolume_));
        return;
    }
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Opens or closes the output and returns whether one is open afterwards. With a device already
// open, the given name is not looked at.
bool Audio::useDevice(bool open, std::string_view deviceName) {
    if (!open) {
        // The voices live on without the device. Their slot numbers mean nothing to the next one,
        // so each forgets its slot and will seek to its current time when it gets a new one.
        for (Voice& v : voices_) {
            v.slot = -1;
            v.deviceStarted = false;
            v.seek = true;
        }
        device_.reset();
        return false;
    }
    if (device_) return true;
    std::string error = "no sound output in this build";
    if (opener_) device_ = opener_(deviceName, error);
    if (!device_) {
        engine_.log().write("No sound device (" + error + "): sounds play silently");
        return false;
    }
    engine_.log().write("Sound device: " + device_->name());
    return true;
}

bool Audio::deviceOpen() const { return device_ != nullptr; }
int Audio::deviceVoicesInUse() const { return device_ ? device_->inUse() : 0; }

void Audio::logOnce(const std::string& line) {
    // insert reports whether the line is new, so a complaint that comes up every frame is written
    // once.
    if (logged_.insert(line).second) engine_.log().write(line);
}

bool Audio::canPlay(const AudioSource& source) {
    if (source.isActiveAndEnabled()) return true;
    logOnce("Audio source on " + source.object().name() + " cannot play: it is disabled or its object is inactive");
    return false;
}

void Audio::record(const AudioSource& source, const std::string& clip, float volumeScale, bool oneShot) {
    // The volume is capped before the scale is applied: volume 2 with scale 0.5 is logged as 0.5,
    // not 1. Distance is left out.
    playLog_.push_back({clip, source.object().name(), clamp01(clamp01(source.volume) * volumeScale), pitchOf(source),
                        engine_.frameCount(), oneShot});
    // Counted before startVoice looks at the length, so a play of a missing clip counts too.
    ++playCounts_[clip];
}

void Audio::startVoice(AudioSource& source, std::shared_ptr<const ClipData> clip, float volumeScale, bool oneShot) {
    if (clip->frames == 0) return; // a silent clip: nothing to hear
    Voice v;
    v.source = &source;
    // The name is copied before the clip is moved away on the next line.
    v.clipName = clip->name;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    voices_.push_back(std::move(v));
    worldOf(source.object()).facility<SceneAudio>(); // makes sure the scene advances the voices
}

// Erasing moves the later voices down by one, so a loop that calls this must not step past the
// index it just ended.
void Audio::endVoice(std::size_t index) {
    if (device_ && voices_[index].slot >= 0) device_->release(voices_[index].slot);
    voices_.erase(voices_.begin() + std::ptrdiff_t(index));
}

// Resumes the main voice if it is paused, and otherwise starts it again from the beginning. A
// resume is neither logged nor counted as a new play.
void Audio::play(AudioSource& source) {
    if (!canPlay(source)) return;
    auto main = std::find_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.source == &source && !v.oneShot; });
    // Must be read before pause() below clears the flag. That call changes only flags, so the
    // iterator stays good; it also resumes the source's paused one-shots.
    bool resume = main != voices_.end() && main->paused;
    pause(source, false);
    if (resume) return;
    if (main != voices_.end()) endVoice(std::size_t(main - voices_.begin()));
    if (source.clip.empty()) {
        logOnce("Audio source on " + source.object().name() + " has no clip");
        return;
    }
    auto c = clip(source.clip);
    record(source, source.clip, 1, false);
    startVoice(source, std::move(c), 1, false);
}

// Adds a voice each time and ends none, so one-shots of the same clip overlap. The scale may
// exceed 1: volume 0.5 with scale 1.6 gives 0.8, and the product is capped at 1.
void Audio::playOneShot(AudioSource& source, std::string_view clipName, float volumeScale) {
    if (!canPlay(source)) return;
    if (clipName.empty()) {
        logOnce("Audio source on " + source.object().name() + " was asked for a one-shot without a clip");
        return;
    }
    float scale = volumeScale > 0 ? volumeScale : 0; // NaN gives 0
    auto c = clip(clipName);
    record(source, c->name, scale, true);
    startVoice(source, std::move(c), scale, true);
}

void Audio::pause(const AudioSource& source, bool paused) {
    for (Voice& v : voices_)
        if (v.source == &source) v.paused = paused;
}

void Audio::stop(const AudioSource& source) {
    // Goes from the last to the first, so that ending a voice leaves the indexes still to be
    // visited unchanged.
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == &source) endVoice(i);
}

// One-shots count as well as the main voice. A voice held only by the listener's pause still
// counts as playing.
bool Audio::isPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && !v.paused; });
}

// Lists each caption once, in the order of the voices. Only pauses silence a caption: a voice too
// far away to hear keeps its own.
std::vector<std::string> Audio::playingCaptions() const {
    std::vector<std::string> out;
    for (const Voice& v : voices_) {
        const std::string& caption = v.source->caption;
        if (caption.empty() || !audible(v) || std::find(out.begin(), out.end(), caption) != out.end()) continue;
        out.push_back(caption);
    }
    return out;
}

// Looks at the main voice only; a source that has just one-shots gives 0.
double Audio::time(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.source == &source && !v.oneShot) return v.time;
    return 0;
}

void Audio::setTime(const AudioSource& source, double seconds) {
    if (std::isnan(seconds)) return;
    for (Voice& v : voices_)
        if (v.source == &source && !v.oneShot) {
            // A time at the very end is allowed: the next update then ends the voice or wraps it
            // to the start.
            v.time = std::clamp(seconds, 0.0, double(v.clip->length()));
            v.seek = true;
        }
}

// Full gain up to minDistance, then a straight fall to zero at maxDistance: with 2 and 10, a
// distance of 4 gives 1 - 2 / 8 = 0.75 of the gain. Without a listener position, spatial sounds
// are not weakened.
float Audio::gainOf(const Voice& v) const {
    const AudioSource& s = *v.source;
    float gain = clamp01(clamp01(s.volume) * v.volumeScale);
    if (s.spatial && listenerPosition_) {
        float d = distance(s.object().position(), *listenerPosition_);
        float near = s.minDistance, far = s.maxDistance;
        // Tested first so that the division below is reached only with near < d < far and cannot
        // be by zero. If far is not beyond near, the sound is full up to near and silent past it.
        if (d >= far)
            gain = d <= near ? gain : 0;
        else if (d > near)
            gain *= 1 - (d - near) / (far - near);
    }
    return gain;
}

bool Audio::audible(const Voice& v) const {
    return !v.paused && !(listenerPaused_ && !v.source->ignoreListenerPause);
}

// Advances each voice, then settles its end, then mirrors it, so the device is told about the time
// of this frame and never about a voice that has just ended.
void Audio::update(float realSeconds, std::optional<Vec3> listener) {
    listenerPosition_ = listener;
    // A negative or NaN delta counts as no time passing.
    double dt = realSeconds > 0 ? realSeconds : 0;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const AudioSource& s = *v.source;
        // Ends the main voice without starting the new clip; that takes another play(). One-shots
        // keep the clip they were started with.
        if (!v.oneShot && v.clipName != s.clip) { // the clip was changed under it
            endVoice(i);
            continue;
        }
        if (v.fresh)
            v.fresh = false;
        else if (audible(v))
            v.time += dt * pitchOf(s);
        double length = v.clip->length();
        // The small margin keeps rounding from leaving a voice alive for one more frame just short
        // of its end.
        if (v.time + 1e-6 >= length) {
            if (!loops(s, v.oneShot)) {
                endVoice(i);
                continue;
            }
            // Takes off as many whole lengths as have passed: 5.5 in a clip of 2 seconds leaves
            // 1.5. The margin can make the result slightly negative, so it is held at 0. No seek
            // is asked for, since the device was told to loop by itself.
            v.time = std::max(0.0, v.time - length * std::floor((v.time + 1e-6) / length));
        }
        mirror(v);
        ++i;
    }
    if (device_) device_->setListenerGain(listenerVolume_);
}

void Audio::mirror(Voice& v) {
    if (!device_) return;
    // Tried again each frame while all slots are busy; a voice that gets one late starts at its
    // current time, not at the beginning.
    if (v.slot < 0) {
        v.slot = device_->acquire(v.clip);
        if (v.slot < 0) {
            logOnce("All " + std::to_string(device_->capacity()) + " sound device voices are busy; some sounds are silent");
            return;
        }
        // The device holds the samples now; the clip keeps its stream for a device opened later.
        if (!v.clip->ogg.empty() && !v.clip->samples.empty())
            if (auto it = clips_.find(v.clip->name); it != clips_.end() && it->second == v.clip)
                it->second->samples = std::vector<std::int16_t>();
        v.seek = true;
        v.deviceStarted = false;
    }
    using State = SoundDevice::State;
    const AudioSource& s = *v.source;
    float pitch = pitchOf(s);
    // The device gets a pitch above zero even for a held voice; the pause further down is what
    // holds it.
    device_->set(v.slot, gainOf(v), std::max(pitch, 0.01f), loops(s, v.oneShot));
    // Kept because v.seek is cleared before the state is judged below.
    bool seeked = v.seek;
    if (v.seek) {
        device_->seek(v.slot, v.time);
        v.seek = false;
    }
    State state = device_->state(v.slot);
    if (audible(v) && pitch > 0) {
        // A voice the device finished a little before our clock did stays finished, unless we moved it.
        if (state != State::Playing && (state != State::Stopped || !v.deviceStarted || seeked)) {
            device_->play(v.slot);
            if (seeked && v.time > 0) device_->seek(v.slot, v.time);
        }
        v.deviceStarted = true;
    } else if (state == State::Playing) {
        // A paused or held voice keeps its slot, so it can go on without waiting for a free one.
        device_->pause(v.slot);
    }
}

// A name that was not played since the log was last cleared gives 0.
int Audio::playCount(std::string_view clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

void Audio::clearPlayLog() {
    playLog_.clear();
    playCounts_.clear();
}

VoiceInfo Audio::info(const Voice& v) const {
    VoiceInfo i;
    i.clip = v.clipName;
    i.object = v.source->object().name();
    i.source = v.source;
    i.time = v.time;
    // In clip seconds: at pitch 2, one second left passes in half a second.
    i.timeLeft = std::max(0.0, double(v.clip->length()) - v.time);
    i.gain = gainOf(v);
    i.pitch = pitchOf(*v.source);
    i.oneShot = v.oneShot;
    i.looping = loops(*v.source, v.oneShot);
    i.paused = v.paused;
    // Held by the listener's pause, told apart from the source's own pause above.
    i.held = listenerPaused_ && !v.source->ignoreListenerPause;
    // The device state is filled in only for a voice that has a slot.
    if (device_ && v.slot >= 0) i.device = stateName(device_->state(v.slot));
    return i;
}

std::vector<VoiceInfo> Audio::voices() const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) out.push_back(info(v));
    return out;
}

std::vector<VoiceInfo> Audio::voicesOf(const AudioSource& source) const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_)
        if (v.source == &source) out.push_back(info(v));
    return out;
}

// ---- The scene's part

void SceneAudio::update(float) {
    std::optional<Vec3> at;
    if (hasListener)
        if (Object* o = world_.resolve(listener)) at = o->position();
    // Uses the engine's unscaled delta and ignores the one passed in, so sounds do not follow a
    // scaled game time.
    Audio::current().update(world_.engine().unscaledDeltaTime(), at);
}

} // namespace lw::engine

// ---- platform/audio.h

namespace lw {

using engine::Audio;

// Playing and pausing need a running engine; stop, isPlaying, time and setTime go through find()
// and do nothing, or give false or 0, without one.
void AudioSource::play() { Audio::current().play(*this); }
void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    Audio::current().playOneShot(*this, clipName, volumeScale);
}
void AudioSource::pause() { Audio::current().pause(*this, true); }
void AudioSource::unPause() { Audio::current().pause(*this, false); }
void AudioSource::stop() {
    if (Audio* a = Audio::find()) a->stop(*this);
}
bool AudioSource::isPlaying() const {
    Audio* a = Audio::find();
    return a && a->isPlaying(*this);
}
float AudioSource::time() const {
    Audio* a = Audio::find();
    return a ? float(a->time(*this)) : 0.0f;
}
void AudioSource::setTime(float seconds) {
    if (Audio* a = Audio::find()) a->setTime(*this, seconds);
}

// onDisable ended the voices, so enabling the source again starts the clip from its beginning.
void AudioSource::onEnable() {
    if (playOnAwake) play();
}
void AudioSource::onDisable() { stop(); }
// Voices hold a bare pointer to this source, so none may outlive it.
AudioSource::~AudioSource() { stop(); }

void AudioSource::describe(Describe& d) {
    d.field("clip", clip);
    d.field("volume", volume);
    d.field("pitch", pitch);
    d.field("loop", loop);
    d.field("playOnAwake", playOnAwake);
    d.field("ignoreListenerPause", ignoreListenerPause);
    d.field("spatial", spatial);
    d.field("minDistance", minDistance);
    d.field("maxDistance", maxDistance);
    d.field("caption", caption);
    d.operation("play", [this] { play(); });
    d.operation("pause", [this] { pause(); });
    d.operation("unPause", [this] { unPause(); });
    d.operation("stop", [this] { stop(); });
}

// The first call for a name reads and decodes the file; later ones find it in the cache.
AudioClip audio::clip(std::string_view name) { return *Audio::current().clip(name); }
void audio::setListenerVolume(float volume) { Audio::current().setListenerVolume(volume); }
float audio::listenerVolume() { return Audio::current().listenerVolume(); }
std::vector<std::string> audio::playingCaptions() { return Audio::current().playingCaptions(); }
void audio::setListenerPause(bool paused) { Audio::current().setListenerPaused(paused); }
bool audio::listenerPaused() { return Audio::current().listenerPaused(); }
// The listener belongs to the current world's SceneAudio. Only its id is kept, so the object may
// be destroyed freely; null removes the listener.
void audio::setListenerObject(const Object* listener) {
    auto& scene = engine::Engine::current().world().facility<engine::SceneAudio>();
    scene.hasListener = listener != nullptr;
    if (listener) scene.listener = listener->id();
}

} // namespace lw
