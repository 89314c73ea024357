// The SDL2_mixer backend on SDL's silent "dummy" device: music state, effects by handle,
// the effect cache, pause and resume, end, the stretch of a clip a tapped word plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL_mixer.h>

#include "../common/temp_dir.h"
#include "audio/mp3_lead.h"
#include "audio/sdl_audio.h"

namespace {

// A mono 16-bit WAV tone of `seconds` in `folder`.
std::string writeTone(const std::filesystem::path& folder, const std::string& name, double seconds) {
    const std::string path = (folder / name).string();
    const int rate = 22050, n = int(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(uint32_t(36 + n * 2));
    f.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(uint32_t(n * 2));
    for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.1))));
    return path;
}

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = std::make_unique<sdlaudio::SdlAudioBackend>();
        ASSERT_TRUE(audio->isOpen()) << audio->error();
        longTone = writeTone(dir.path(), "long.wav", 5);
    }
    // Declared first, so the tones outlive the backend that may still hold them.
    testfiles::TempDir dir;
    std::unique_ptr<sdlaudio::SdlAudioBackend> audio;
    std::string longTone;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic(longTone, true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(false);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic(longTone, false);  // the kept track starts again
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // A file that is not there stays silent.
    audio->playMusic(testing::TempDir() + "/absent.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudioTest, AStaleHandleStopsNothingEvenWhenItsChannelWasReused) {
    // Fill every channel, let one of them be reused, then stop the old handle.
    std::vector<eng::EffectHandle> handles;
    for (eng::EffectHandle h = 1; h <= eng::EffectHandle(audio->channels()); ++h) {
        audio->playEffect(longTone, h, false);
        handles.push_back(h);
    }
    for (auto h : handles) EXPECT_TRUE(audio->isEffectPlaying(h)) << h;
    audio->stopEffect(3);
    EXPECT_FALSE(audio->isEffectPlaying(3));
    const eng::EffectHandle fresh = 1000;
    audio->playEffect(longTone, fresh, false);  // takes the channel handle 3 had
    EXPECT_TRUE(audio->isEffectPlaying(fresh));
    audio->stopEffect(3);
    EXPECT_TRUE(audio->isEffectPlaying(fresh));
    audio->stopEffect(fresh);
    EXPECT_FALSE(audio->isEffectPlaying(fresh));
    // With every channel busy the mixer opens more instead of dropping the sound.
    const int before = audio->channels();
    audio->playEffect(longTone, 1001, false);
    audio->playEffect(longTone, 1002, false);
    EXPECT_GT(audio->channels(), before);
    EXPECT_TRUE(audio->isEffectPlaying(1002));
    audio->stopAllEffects();
    for (auto h : handles) EXPECT_FALSE(audio->isEffectPlaying(h));
}

TEST_F(SdlAudioTest, TheEffectCacheLoadsOnceAndUnloadsSafely) {
    const std::string shortTone = writeTone(dir.path(), "short.wav", 0.5);
    audio->preloadEffect(shortTone);
    audio->preloadEffect(shortTone);
    EXPECT_EQ(audio->cachedEffects(), 1u);
    audio->playEffect(shortTone, 1, true);
    EXPECT_TRUE(audio->isEffectPlaying(1));
    // Unloading a sound that still plays stops it first.
    audio->unloadEffect(shortTone);
    EXPECT_EQ(audio->cachedEffects(), 0u);
    EXPECT_FALSE(audio->isEffectPlaying(1));
    audio->unloadEffect(shortTone);  // twice is harmless
    audio->playEffect(testing::TempDir() + "/absent.mp3", 2, false);
    EXPECT_FALSE(audio->isEffectPlaying(2));
}

TEST_F(SdlAudioTest, PauseAllResumeAllAndEnd) {
    audio->playEffect(longTone, 1, false);
    audio->playMusic(longTone, true);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(1));
    audio->setMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.25f);
    audio->setMasterVolume(7);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
    audio->end();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->isEffectPlaying(1));
    // After the end nothing plays any more.
    audio->playMusic(longTone, true);
    audio->playEffect(longTone, 2, false);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->isEffectPlaying(2));
}

TEST_F(SdlAudioTest, MusicAndEffectVolumesReachTheMixerUnderTheMasterVolume) {
    audio->setMasterVolume(0.5f);
    audio->setMusicVolume(0.5f);
    audio->setEffectsVolume(0.25f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    // More sounds than channels: the channels opened for them play at the effects' volume too.
    for (eng::EffectHandle h = 1; h <= 40; ++h) audio->playEffect(longTone, h, false);
    ASSERT_GE(audio->channels(), 40);
    for (int ch = 0; ch < audio->channels(); ++ch) {
        if (audio->handleOnChannel(ch) == 0) continue;
        EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 4) << "channel " << ch;
    }
    audio->setMusicVolume(-3);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

}  // namespace

// The samples a stretch plays: the chunk on its handle's channel, as the mixer's frames.
struct Played {
    const int16_t* samples = nullptr;
    size_t frames = 0;
};
Played playedBy(const sdlaudio::SdlAudioBackend& audio, eng::EffectHandle h) {
    for (int ch = 0; ch < audio.channels(); ++ch)
        if (audio.handleOnChannel(ch) == h)
            if (const Mix_Chunk* c = Mix_GetChunk(ch)) return {reinterpret_cast<const int16_t*>(c->abuf), c->alen / 4u};
    return {};
}

size_t firstLoudFrame(const Played& p) {
    for (size_t i = 0; i < p.frames; ++i)
        if (std::abs(p.samples[2 * i]) > 1000) return i;
    return p.frames;
}

TEST_F(SdlAudioTest, AStretchPlaysTheClipsOwnSamplesFromItsTimingsFirstSampleOn) {
    // burst.mp3: a second of silence at 22050 Hz with a 50 ms tone at 0.5 s, encoded by lame as
    // the book's clips are. The clip's own time counts lame's 576 samples of encoder delay, as
    // the word timings do; the decoder's own 529 samples in front of it are no part of the clip.
    const std::string clip = std::string(STORYBOOK_TEST_DATA) + "/burst.mp3";
    const double tone = 0.5 + 576.0 / 22050, frame = 1.0 / 44100;
    ASSERT_EQ(sdlaudio::mp3DecoderLead(clip), 529.0 / 22050);
    EXPECT_EQ(sdlaudio::mp3DecoderLead(longTone), 0.0);

    audio->playEffectStretch(clip, 1, tone, tone + 0.05);
    const Played word = playedBy(*audio, 1);
    ASSERT_NE(word.samples, nullptr);
    EXPECT_NEAR(double(word.frames) * frame, 0.05, frame);
    // The tone begins within a millisecond of the stretch, not the decoder's 24 ms later.
    EXPECT_LT(double(firstLoudFrame(word)) * frame, 0.001);

    audio->playEffect(clip, 2, false);
    const Played whole = playedBy(*audio, 2);
    EXPECT_NEAR(double(firstLoudFrame(whole)) * frame, tone, 0.001);

    // Bounds are cut to the clip; a stretch of nothing plays nothing.
    struct Case {
        double from, to;
        size_t frames;
    };
    const Case cases[] = {{-1, 0.01, 441}, {0.9, 5, whole.frames - 39690}, {0.3, 0.3, 0}, {0.4, 0.2, 0}};
    eng::EffectHandle h = 10;
    for (const Case& c : cases) {
        audio->playEffectStretch(clip, ++h, c.from, c.to);
        const Played p = playedBy(*audio, h);
        EXPECT_EQ(p.samples ? p.frames : 0u, c.frames) << c.from << " … " << c.to;
    }
}
