// The audio player's backend on SDL2_mixer: one music stream and effects over mixer channels.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdlaudio {

class SdlAudioBackend : public eng::AudioBackend {
public:
    // Opens the audio device; when that fails the backend stays silent (see isOpen()).
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    bool isOpen() const { return open_; }
    const std::string& error() const { return error_; }

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& fullPath, eng::EffectHandle handle, bool loop) override;
    void playEffectStretch(const std::string& fullPath, eng::EffectHandle handle, double from, double to) override;
    // The samples the mixer has taken from the sound's channel so far.
    std::optional<double> effectPosition(eng::EffectHandle handle) const override;
    void stopEffect(eng::EffectHandle handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void end() override;

    // 0 … 1 for music and effects together, on top of their own volumes: the desktop's media
    // volume.
    void setMasterVolume(float volume);
    float masterVolume() const { return volume_; }
    // The handle whose sound a channel plays or last played (0: none).
    eng::EffectHandle handleOnChannel(int channel) const;
    bool isEffectPlaying(eng::EffectHandle handle) const;
    int channels() const { return int(channelHandle_.size()); }
    // Seconds of sound the mixer has handed the device since it opened (its output's own clock:
    // with SDL's disk driver, the place in the written file).
    double mixedSeconds() const;
    size_t cachedEffects() const { return chunks_.size(); }

private:
    Mix_Chunk* chunk(const std::string& path);
    // Starts `c` on a free channel (opening more when all are busy) and gives the channel to `h`;
    // -1 when no channel could be had.
    int start(Mix_Chunk* c, eng::EffectHandle h, int loops);
    // The stretch chunk a channel played last is freed once the channel has something else.
    void dropStretch(int channel);
    int channelOf(eng::EffectHandle handle) const;
    void applyVolumes();
    void close();

    bool open_ = false, ended_ = false;
    std::string error_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Which handle each channel was last given; a handle is only ever stopped on its own channel
    // while that channel still belongs to it, so a stale handle stops nothing.
    std::vector<eng::EffectHandle> channelHandle_;
    // Sample frames mixed of each channel's current sound, counted on the audio thread by an
    // effect on the channel; kMaxChannels of them, so they never move.
    std::unique_ptr<std::atomic<unsigned long long>[]> mixedFrames_;
    // Bytes of the mixed output, counted after every channel and the music are mixed.
    std::atomic<unsigned long long> outputBytes_{0};
    int frameBytes_ = 4, frequency_ = 44100;
    // A stretch plays a chunk that points into its clip's decoded samples: the part, and the clip.
    struct Stretch {
        Mix_Chunk* part = nullptr;
        Mix_Chunk* whole = nullptr;
    };
    std::vector<Stretch> stretch_;
    float volume_ = 1, musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace sdlaudio
