#include "engine/audio.h"
#include "harness.h"
#include "platform/audio.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>

namespace {

using lw::AudioSource;
using lw::Object;
using lw::engine::Audio;
using lw::test::audioSource;
namespace fs = std::filesystem;

// ---- Tiny WAV files written by the tests

struct WavLayout {
    int format = 1; // 1 PCM, 3 float, 0xFFFE extensible (PCM inside)
    int bits = 16;
    int channels = 1;
    int rate = 8000;
};

void put(std::vector<unsigned char>& b, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void tag(std::vector<unsigned char>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
}

// A WAV of these interleaved samples (-1..1).
std::vector<unsigned char> wavBytes(const WavLayout& s, const std::vector<double>& samples) {
    std::vector<unsigned char> data;
    for (double v : samples) {
        if (s.format == 3 && s.bits == 32) {
            float f = float(v);
            std::uint32_t u;
            std::memcpy(&u, &f, 4);
            put(data, u, 4);
        } else if (s.bits == 8) {
            put(data, std::uint8_t(std::lround(v * 127) + 128), 1);
        } else {
            auto full = std::int64_t(std::llround(v * double((1ll << (s.bits - 1)) - 1)));
            put(data, std::uint64_t(full), s.bits / 8);
        }
    }
    bool ext = s.format == 0xFFFE;
    std::vector<unsigned char> b;
    tag(b, "RIFF");
    put(b, 4 + 8 + (ext ? 40 : 16) + 8 + data.size(), 4);
    tag(b, "WAVE");
    tag(b, "LIST"); // a chunk of no interest, odd-sized, to be skipped with its pad byte
    put(b, 3, 4);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    tag(b, "fmt ");
    put(b, ext ? 40 : 16, 4);
    put(b, std::uint64_t(s.format), 2);
    put(b, std::uint64_t(s.channels), 2);
    put(b, std::uint64_t(s.rate), 4);
    put(b, std::uint64_t(s.rate * s.channels * s.bits / 8), 4);
    put(b, std::uint64_t(s.channels * s.bits / 8), 2);
    put(b, std::uint64_t(s.bits), 2);
    if (ext) {
        put(b, 22, 2);
        put(b, std::uint64_t(s.bits), 2);
        put(b, 0, 4);
        put(b, 1, 2); // sub-format PCM, then the rest of its GUID
        b.insert(b.end(), 14, 0);
    }
    tag(b, "data");
    put(b, data.size(), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

void writeFile(const fs::path& file, const std::vector<unsigned char>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A clip of this length: a quiet square wave, mono 16-bit at 8 kHz.
void writeClip(const fs::path& folder, const std::string& name, double seconds) {
    std::vector<double> samples(std::size_t(seconds * 8000));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 0.25 : -0.25;
    writeFile(folder / "sounds" / (name + ".wav"), wavBytes({}, samples));
}

// ---- The fixture: a headless scene whose sources hear our clips

class AudioTest : public ::testing::Test {
protected:
    fs::path assets = lw::test::tempDir("audio");

    void SetUp() override {
        writeClip(assets, "one_second", 1.0);
        writeClip(assets, "half", 0.5);
        writeClip(assets, "loop", 0.5);
    }

    // Starts a scene; sources made by `scene` may play on awake with our clips.
    void start(std::function<void()> scene = [] {}) {
        run.reset(); // one engine at a time
        run = std::make_unique<lw::test::Headless>([this, scene] {
            Audio::current().setAssetFolder(assets);
            scene();
        });
    }
    Audio& audio() { return Audio::current(); }
    int logCount(const std::string& text) {
        int n = 0;
        for (auto& line : run->engine().log().lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<lw::test::Headless> run;
};

// ---- Clips

std::shared_ptr<lw::engine::ClipData> loadWav(const std::vector<unsigned char>& bytes, std::string& error) {
    return lw::engine::loadWav(std::as_bytes(std::span(bytes)), error);
}

TEST(AudioWav, ReadsEveryFormatTheGameUses) {
    struct Case {
        const char* name;
        WavLayout wav;
    } cases[] = {
        {"pcm16_mono", {1, 16, 1, 8000}},   {"pcm16_stereo", {1, 16, 2, 22050}}, {"float32_stereo", {3, 32, 2, 44100}},
        {"pcm8_mono", {1, 8, 1, 11025}},    {"pcm24_mono", {1, 24, 1, 48000}},   {"extensible16", {0xFFFE, 16, 2, 8000}},
        {"pcm32_mono", {1, 32, 1, 8000}},
    };
    // Three frames: full positive, half negative, silence (the last channel of a frame mirrors the first).
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> samples;
        for (double v : {1.0, -0.5, 0.0})
            for (int ch = 0; ch < c.wav.channels; ++ch) samples.push_back(ch ? -v : v);
        std::string error;
        auto clip = loadWav(wavBytes(c.wav, samples), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.wav.channels);
        EXPECT_EQ(clip->sampleRate, c.wav.rate);
        EXPECT_EQ(clip->frames, 3u);
        ASSERT_EQ(clip->samples.size(), std::size_t(3 * c.wav.channels));
        EXPECT_NEAR(clip->samples[0], 32767, 300);
        EXPECT_NEAR(clip->samples[std::size_t(c.wav.channels)], -16384, 300);
        EXPECT_EQ(clip->samples.back(), 0);
        if (c.wav.channels == 2) {
            EXPECT_NEAR(clip->samples[1], -32767, 300);
        }
    }
}

TEST(AudioWav, RefusesBrokenFilesWithAReason) {
    auto good = wavBytes({}, std::vector<double>(100, 0.1));
    auto with = [&](std::size_t at, std::vector<unsigned char> bytes) {
        auto b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    // Offsets in `good`: fmt body at 32 (tag 32, channels 34, block 44, bits 46), data size at 52.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not_riff", std::vector<unsigned char>(64, 'x')},
        {"truncated_data", std::vector<unsigned char>(good.begin(), good.end() - 50)},
        {"adpcm", with(32, {2, 0})},
        {"three_channels", with(34, {3, 0})},
        {"odd_block_size", with(44, {3, 0})},
        {"twelve_bits", with(46, {12, 0})},
        {"no_fmt", with(24, {'f', 'm', 'x', ' '})},
        {"huge_chunk", with(52, {0xff, 0xff, 0xff, 0xff})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(loadWav(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(AudioTest, AMissingOrBrokenClipIsLoggedOnceAndPlaysNothing) {
    writeFile(assets / "sounds" / "garbage.wav", std::vector<unsigned char>(100, 'g'));
    AudioSource* missing = nullptr;
    AudioSource* broken = nullptr;
    start([&] {
        missing = &audioSource("door", "door_smash");
        broken = &audioSource("well", "garbage");
    });
    for (int i = 0; i < 3; ++i) {
        missing->play();
        broken->playOneShot("garbage");
        run->frame();
    }
    EXPECT_EQ(logCount("Audio clip not found: door_smash"), 1);
    EXPECT_EQ(logCount("Audio clip garbage is broken: not a WAV file"), 1);
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_TRUE(audio().voices().empty());
    EXPECT_EQ(lw::audio::clip("door_smash").length(), 0.0f);
    EXPECT_EQ(audio().playCount("door_smash"), 3); // the calls are still on record
    // A clip that is there reads in full.
    auto clip = lw::audio::clip("one_second");
    EXPECT_EQ(clip.frames, 8000u);
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
}

TEST_F(AudioTest, AStandInPlaysMissingClipsAsSilenceWithoutALogLine) {
    AudioSource* missing = nullptr;
    start([&] {
        audio().standInForMissingClips(0.5);
        missing = &audioSource("door", "door_smash");
    });
    missing->play();
    run->frame();
    ASSERT_EQ(audio().voicesOf(*missing).size(), 1u);
    EXPECT_FLOAT_EQ(lw::audio::clip("door_smash").length(), 0.5f);
    EXPECT_FLOAT_EQ(lw::audio::clip("one_second").length(), 1.0f); // a clip that is there is not stood in for
    run->frames(31);
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_EQ(logCount("door_smash"), 0);
}

// ---- Sources

TEST_F(AudioTest, PlayStopAndWhatPlayedIsOnRecord) {
    AudioSource* s = nullptr;
    start([&] { s = &audioSource("shop", "one_second"); });
    run->frame();
    s->volume = 0.6f;
    s->pitch = 0.2f;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(audio().playLog().size(), 1u);
    auto rec = audio().playLog()[0];
    EXPECT_EQ(rec.clip, "one_second");
    EXPECT_EQ(rec.object, "shop");
    EXPECT_FLOAT_EQ(rec.volume, 0.6f);
    EXPECT_FLOAT_EQ(rec.pitch, 0.2f);
    EXPECT_EQ(rec.frame, run->engine().frameCount());
    EXPECT_FALSE(rec.oneShot);
    run->frames(3);
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio().voices().empty());
    // Playing again starts from the top; playing while playing restarts.
    s->pitch = 1;
    s->play();
    run->frames(11);
    EXPECT_NEAR(s->time(), 10.0 / 60, 1e-4);
    s->play();
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(audio().voicesOf(*s).size(), 1u);
    EXPECT_EQ(audio().playCount("one_second"), 3);
}

TEST_F(AudioTest, ANonLoopingClipEndsAfterItsLengthInRealTime) {
    struct Case {
        float pitch;
        bool loop;
        float timeScale;
        int framesPlaying; // frames that have it playing, the one it was played in included
    } cases[] = {
        {1, false, 1, 60},
        {1, false, 0, 60},  // the time scale does not hold sounds
        {2, false, 1, 30},
        {0.5f, false, 1, 120},
        {1, true, 1, 1000}, // a loop plays on
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop << " scale " << c.timeScale);
        AudioSource* s = nullptr;
        start([&] { s = &audioSource("clip", "one_second", c.loop); });
        lw::time::setTimeScale(c.timeScale);
        s->pitch = c.pitch;
        s->play();
        int playing = 0;
        for (int i = 0; i < 1000 && s->isPlaying(); ++i) {
            run->frame();
            playing += s->isPlaying();
        }
        // Played between frames, it counts as played in the next one, which only starts it.
        EXPECT_EQ(playing, c.loop ? 1000 : c.framesPlaying);
        if (c.loop) {
            EXPECT_LT(s->time(), 1.0f);
        }
    }
}

TEST_F(AudioTest, AOneShotKeepsTheClip) {
    AudioSource* s = nullptr;
    start([&] { s = &audioSource("lantern", "loop", true); });
    s->play();
    run->frames(5);
    float before = s->time();
    s->volume = 0.8f;
    s->playOneShot("half", 0.5f);
    s->playOneShot("half", 0.5f); // two at once overlap
    EXPECT_EQ(s->clip, "loop");
    EXPECT_EQ(s->time(), before); // the clip goes on undisturbed
    auto voices = audio().voicesOf(*s);
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_EQ(voices[1].clip, "half");
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_DOUBLE_EQ(voices[1].timeLeft, 0.5);
    EXPECT_TRUE(audio().playLog().back().oneShot);
    EXPECT_FLOAT_EQ(audio().playLog().back().volume, 0.4f);
    // The source's volume reaches the one-shots in flight.
    s->volume = 0.5f;
    EXPECT_FLOAT_EQ(audio().voicesOf(*s)[1].gain, 0.25f);
    // Half a second later they are over and the loop plays on.
    run->frames(31);
    voices = audio().voicesOf(*s);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "loop");
    // The lantern's way: change the clip, then play it once. The loop ends (its clip is gone), the one-shot plays.
    s->clip = "one_second";
    s->playOneShot(s->clip);
    run->frame();
    voices = audio().voicesOf(*s);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].oneShot);
    EXPECT_EQ(voices[0].clip, "one_second");
    // stop() ends one-shots too.
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioTest, TheListenerPauseHoldsSourcesUnlessTheyIgnoreIt) {
    AudioSource *ambience = nullptr, *click = nullptr, *late = nullptr;
    start([&] {
        ambience = &audioSource("ambience", "loop", true);
        ambience->playOnAwake = true;
        click = &audioSource("pauseClick", "half");
        click->ignoreListenerPause = true;
        late = &audioSource("late", "one_second");
    });
    run->frames(10);
    float at = ambience->time();
    EXPECT_GT(at, 0.1f);
    // The pause menu: time scale 0, listener paused, its own click plays through.
    lw::time::setTimeScale(0);
    lw::audio::setListenerPause(true);
    EXPECT_TRUE(lw::audio::listenerPaused());
    click->play();
    late->play(); // started during the pause: it waits for the end of it
    run->frames(20);
    EXPECT_FLOAT_EQ(ambience->time(), at);
    EXPECT_TRUE(ambience->isPlaying()); // held, not stopped
    EXPECT_TRUE(audio().voicesOf(*ambience)[0].held);
    EXPECT_NEAR(click->time(), 19.0 / 60, 1e-4);
    EXPECT_FALSE(audio().voicesOf(*click)[0].held);
    EXPECT_EQ(late->time(), 0.0f);
    run->frames(20);
    EXPECT_FALSE(click->isPlaying()); // the click ended during the pause
    // Resuming goes on from where each one was.
    lw::audio::setListenerPause(false);
    lw::time::setTimeScale(1);
    run->frame();
    EXPECT_NEAR(ambience->time(), at + 1.0 / 60, 1e-4);
    EXPECT_NEAR(late->time(), 1.0 / 60, 1e-4);
    // A source's own pause outlasts the listener's; play() after pause() resumes.
    ambience->pause();
    EXPECT_FALSE(ambience->isPlaying());
    lw::audio::setListenerPause(true);
    lw::audio::setListenerPause(false);
    run->frames(5);
    EXPECT_FALSE(ambience->isPlaying());
    float paused = ambience->time();
    ambience->play();
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_FLOAT_EQ(ambience->time(), paused);
    ambience->pause();
    ambience->unPause();
    run->frame();
    EXPECT_GT(ambience->time(), paused);
}

TEST_F(AudioTest, TheListenerVolumeCarriesAcrossScenesAndScenesTakeTheirSoundsAlong) {
    AudioSource* s = nullptr;
    start([&] {
        s = &audioSource("dayAmbience", "loop", true);
        s->playOnAwake = true;
    });
    run->engine().defineScene(1, "Next", [] {});
    run->frames(2);
    EXPECT_FLOAT_EQ(lw::audio::listenerVolume(), 1.0f);
    // The menu's fade steps down by 0.2 until it reaches 0; it cannot go below.
    lw::audio::setListenerVolume(0.3f);
    for (int i = 0; i < 3; ++i) lw::audio::setListenerVolume(lw::audio::listenerVolume() - 0.2f);
    EXPECT_FLOAT_EQ(lw::audio::listenerVolume(), 0.0f);
    lw::audio::setListenerVolume(1.5f);
    EXPECT_FLOAT_EQ(lw::audio::listenerVolume(), 1.0f);
    lw::audio::setListenerVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(lw::audio::listenerVolume(), 1.0f);
    EXPECT_EQ(logCount("Listener volume is not a number"), 1);
    lw::audio::setListenerVolume(0.4f);
    lw::audio::setListenerPause(true);
    EXPECT_EQ(audio().voices().size(), 1u);
    run->engine().loadNow(1);
    EXPECT_TRUE(audio().voices().empty());
    EXPECT_FLOAT_EQ(lw::audio::listenerVolume(), 0.4f);
    EXPECT_TRUE(lw::audio::listenerPaused());
    run->frames(2);
    // A new engine starts with fresh audio.
    run.reset();
    start();
    EXPECT_FLOAT_EQ(lw::audio::listenerVolume(), 1.0f);
    EXPECT_FALSE(lw::audio::listenerPaused());
    EXPECT_TRUE(audio().playLog().empty());
}

TEST_F(AudioTest, ASourceGoesSilentWithItsObject) {
    AudioSource *s = nullptr, *other = nullptr;
    Object* holder = nullptr;
    start([&] {
        holder = &lw::createObject("holder");
        Object& child = lw::createObject("engineLoop", holder);
        s = &child.add<AudioSource>();
        s->clip = "loop";
        s->loop = true;
        other = &audioSource("other", "loop", true);
        other->playOnAwake = true;
    });
    EXPECT_TRUE(s->isPlaying()); // plays on awake
    run->frames(10);
    // Hidden objects are silent; shown again, they start from the top.
    holder->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    holder->setActive(true);
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio().playCount("loop"), 3);
    // A disabled source refuses to play, with one log line.
    s->setEnabled(false);
    s->play();
    s->playOneShot("half");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(logCount("Audio source on engineLoop cannot play"), 1);
    s->setEnabled(true);
    s->playOneShot("half");
    run->frame();
    EXPECT_EQ(audio().voicesOf(*s).size(), 2u);
    // Removed while playing: everything of it ends, the rest plays on.
    holder->remove();
    run->frame();
    auto voices = audio().voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].object, "other");
    run->frames(5);
}

TEST_F(AudioTest, SpatialSourcesFadeWithTheListenersDistance) {
    AudioSource* s = nullptr;
    Object* camera = nullptr;
    start([&] {
        camera = &lw::createObject("camera");
        s = &audioSource("plot", "loop", true);
        s->spatial = true;
        s->minDistance = 2;
        s->maxDistance = 12;
        s->volume = 0.5f;
    });
    s->play();
    run->frame();
    EXPECT_FLOAT_EQ(audio().voicesOf(*s)[0].gain, 0.5f); // no listener object: no fading
    lw::audio::setListenerObject(camera);
    struct Case {
        float distance, gain;
    } cases[] = {{0, 0.5f}, {2, 0.5f}, {7, 0.25f}, {12, 0}, {40, 0}};
    for (auto& c : cases) {
        camera->setPosition({0, 0, c.distance});
        run->frame();
        EXPECT_NEAR(audio().voicesOf(*s)[0].gain, c.gain, 1e-5) << "at " << c.distance;
    }
    s->spatial = false;
    EXPECT_FLOAT_EQ(audio().voicesOf(*s)[0].gain, 0.5f);
}

// ---- The sound device (its OpenAL tests: audio_device_test.cpp, with the window's)

TEST_F(AudioTest, HeadlessRunsHaveNoSoundDevice) {
    AudioSource* s = nullptr;
    start([&] { s = &audioSource("music", "one_second"); });
    EXPECT_FALSE(audio().useDevice(true));
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_EQ(logCount("No sound device (no sound output in this build)"), 1);
    s->play();
    run->frame();
    EXPECT_EQ(audio().voicesOf(*s)[0].device, "");
}

} // namespace
