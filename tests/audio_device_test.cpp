// Our voices mirrored into OpenAL Soft's sources, with its null driver (no sound card needed).
#include "engine/asset_file.h"
#include "engine/asset_folder.h"
#include "engine/audio.h"
#include "engine/openal/sound_device.h"
#include "harness.h"
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using lw::AudioSource;
using lw::Object;
using lw::engine::Audio;
using lw::test::audioSource;

// A headless scene whose clips are the engine's second of silence, with OpenAL as the sound device. OpenAL
// Soft reads its configuration once per process: every test here names the same driver first.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("ALSOFT_DRIVERS", "null", 1); }

    void start(std::function<void()> scene) {
        run = std::make_unique<lw::test::Headless>([scene] {
            Audio::current().setAssetFolder(lw::test::tempDir("no-sounds"));
            Audio::current().standInForMissingClips(1);
            Audio::current().setDeviceOpener(lw::engine::openal::openDevice);
            scene();
        });
    }
    Audio& audio() { return Audio::current(); }
    int logCount(const std::string& text) {
        auto& lines = run->engine().log().lines();
        return int(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; }));
    }

    std::unique_ptr<lw::test::Headless> run;
};

TEST_F(AudioDeviceTest, MirrorsOurVoicesIntoOpenAlSources) {
    AudioSource *music = nullptr, *click = nullptr, *shot = nullptr;
    Object* holder = nullptr;
    start([&] {
        music = &audioSource("music", "loop", true);
        click = &audioSource("click", "one_second");
        click->ignoreListenerPause = true;
        holder = &lw::createObject("holder");
        shot = &holder->add<AudioSource>();
        shot->playOnAwake = false;
    });
    ASSERT_TRUE(audio().useDevice(true));
    EXPECT_TRUE(audio().deviceOpen());
    EXPECT_EQ(logCount("Sound device: "), 1);
    music->play();
    click->play();
    run->frame();
    EXPECT_EQ(audio().voicesOf(*music)[0].device, "playing");
    EXPECT_EQ(audio().voicesOf(*click)[0].device, "playing");
    EXPECT_EQ(audio().deviceVoicesInUse(), 2);
    // The listener pause reaches the device; the click plays through it.
    lw::audio::setListenerPause(true);
    run->frame();
    EXPECT_EQ(audio().voicesOf(*music)[0].device, "paused");
    EXPECT_EQ(audio().voicesOf(*click)[0].device, "playing");
    lw::audio::setListenerPause(false);
    run->frame();
    EXPECT_EQ(audio().voicesOf(*music)[0].device, "playing");
    // More one-shots than the pool holds: the rest are silent but kept, and that is said once.
    for (int i = 0; i < Audio::devicePoolSize + 8; ++i) shot->playOneShot("one_second");
    run->frame();
    EXPECT_EQ(audio().deviceVoicesInUse(), Audio::devicePoolSize);
    EXPECT_EQ(audio().voicesOf(*shot).size(), std::size_t(Audio::devicePoolSize + 8));
    EXPECT_EQ(logCount("sound device voices are busy"), 1);
    // Their object removed: their device sources come free at once for the others.
    holder->remove();
    run->frame();
    EXPECT_EQ(audio().deviceVoicesInUse(), 2);
    // The clip ends on our clock and frees its source.
    run->frames(60);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(audio().deviceVoicesInUse(), 1);
    // Closing the device leaves our state as it was.
    audio().useDevice(false);
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audio().voicesOf(*music)[0].device, "");
    run->frame();
}

// A game clip (Ogg Vorbis) keeps its few kilobytes of stream rather than its samples: at once without a device,
// and once the device has taken them with one. A device opened later still gets every sample.
TEST_F(AudioDeviceTest, AnOggClipKeepsItsStreamAndTheDeviceStillGetsItsSamples) {
    AudioSource *early = nullptr, *late = nullptr;
    start([&] {
        Audio::current().setAssetFolder(lw::engine::findAssetFolder());
        early = &audioSource("early", "ui_click");
        late = &audioSource("late", "coin");
    });
    auto decoded = [](const std::string& name) {
        lw::engine::AssetBytes file = lw::engine::readAsset(lw::engine::findAssetFolder(), "sounds/" + name + ".ogg");
        std::string error;
        auto clip = file ? lw::engine::decodeOgg(file.bytes, error) : nullptr;
        return clip ? clip->samples : std::vector<std::int16_t>{};
    };
    early->play();
    run->frame();
    auto clip = audio().clip("ui_click");
    const std::vector<std::int16_t> expected = decoded("ui_click");
    ASSERT_FALSE(expected.empty()) << "the game's clip is at hand";
    EXPECT_TRUE(clip->samples.empty()) << "no device: the samples are never heard";
    EXPECT_FALSE(clip->ogg.empty());
    EXPECT_EQ(clip->frames * std::size_t(clip->channels), expected.size()) << "its length is known all the same";
    std::vector<std::int16_t> scratch;
    auto pcm = clip->pcm(scratch);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), expected.begin(), expected.end()));

    ASSERT_TRUE(audio().useDevice(true));
    early->play();
    late->play();
    run->frame();
    EXPECT_EQ(audio().voicesOf(*early)[0].device, "playing") << "decoded again for the device";
    EXPECT_EQ(audio().voicesOf(*late)[0].device, "playing");
    auto heard = audio().clip("coin");
    EXPECT_TRUE(heard->samples.empty()) << "the device holds them now";
    EXPECT_EQ(heard->frames * std::size_t(heard->channels), decoded("coin").size());
}

TEST_F(AudioDeviceTest, NoSoundCardIsOneLogLineAndSilentPlay) {
    AudioSource* s = nullptr;
    start([&] { s = &audioSource("music", "one_second"); });
    EXPECT_FALSE(audio().useDevice(true, "no such sound card"));
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_EQ(logCount("No sound device (ALC error 0xa00"), 1);
    s->play();
    run->frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio().voicesOf(*s)[0].device, "");
    run->frames(31);
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
