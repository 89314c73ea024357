// The audio player: one background music track and any number of effects.
// Every effect play returns a handle that is never reused, so stopping an old handle can never
// stop a newer sound. File names are asset paths ("sfx/touch.mp3").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

using EffectHandle = uint32_t;

// What a sound system must do; the engine's AudioPlayer hands it unique handles.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Must stop only the sound started with this handle, never a later one on the same channel.
    virtual void playEffect(const std::string& fullPath, EffectHandle handle, bool loop) = 0;
    // Plays the clip from `from` to `to` seconds of it (a spoken word of a narration clip), once.
    virtual void playEffectStretch(const std::string& fullPath, EffectHandle handle, double from, double to) = 0;
    // Seconds of the sound started with this handle heard so far, by the sound's own clock (the
    // samples mixed, the audio device's time): 0 until its first sample is heard, the stretch's
    // own seconds for a stretch; none once it has ended or been stopped, or for a handle never
    // played. A paused sound keeps its place.
    virtual std::optional<double> effectPosition(EffectHandle handle) const = 0;
    virtual void stopEffect(EffectHandle handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    // 0 … 1, for the music track and for every effect, sounding or still to come; 1 at first.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void end() = 0;
};

// A silent backend that keeps the state a real player would have; used headless and in tests.
class RecordingAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& f, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    void playEffect(const std::string& f, EffectHandle h, bool loop) override;
    void playEffectStretch(const std::string& f, EffectHandle h, double from, double to) override;
    // On the director's clock: a sound is heard from the frame it starts, and a whole clip never
    // ends by itself (the recorder does not know its length); a stretch ends after its seconds.
    std::optional<double> effectPosition(EffectHandle h) const override;
    void stopEffect(EffectHandle h) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& f) override;
    void unloadEffect(const std::string& f) override;
    void setMusicVolume(float v) override { musicVolume_ = v; }
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    void end() override;

    const std::string& music() const { return music_; }
    bool musicPaused() const { return musicPaused_; }
    bool musicLoops() const { return musicLoop_; }
    const std::map<EffectHandle, std::string>& playingEffects() const { return effects_; }
    bool effectsPaused() const { return effectsPaused_; }
    bool ended() const { return ended_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    std::string music_;
    bool musicLoop_ = false, musicPaused_ = false, effectsPaused_ = false, ended_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    // Where each effect's clock stands: seconds heard until `since`, and from then on while the
    // effects are not paused; a stretch's length (0: a whole clip).
    struct Heard {
        double before = 0, since = 0, length = 0;
    };
    double heardOf(const Heard& h) const;
    std::map<EffectHandle, std::string> effects_;
    std::map<EffectHandle, Heard> heard_;
    std::vector<std::string> preloaded_;
};

class AudioPlayer {
public:
    AudioPlayer();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    EffectHandle playEffect(const std::string& file, bool loop = false);
    // A sound that is not one of the book's assets (a user's own recording), opened by its full
    // path as it stands; its trace event names where it comes from ("source").
    EffectHandle playEffectFile(const std::string& fullPath, const std::string& source);
    // The clip's seconds `from` … `to` (to > from ≥ 0), once; 0 for a stretch that is none.
    EffectHandle playEffectStretch(const std::string& file, double from, double to);
    // What the backend says it has played of the sound (AudioBackend::effectPosition).
    std::optional<double> effectPosition(EffectHandle handle) const;
    void stopEffect(EffectHandle handle);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // 0 … 1 (beyond it the nearer end; not a number changes nothing); both start at 1.
    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // A gain on the music under its volume (0 … 1; 1 at first), reached over `seconds` in small
    // steps, so a duck under a voice never clicks; the track plays at volume × gain.
    void rampMusicGain(float gain, double seconds);
    // Where the ramp stands now.
    float musicGain() const { return gain_; }
    // Moves a ramp under way on by one frame; the director calls it every frame.
    void update(double dt);
    // The music's gain is on its way to a new level (it needs frames, though nothing draws).
    bool isRamping() const { return gain_ != gainTo_; }
    void end();

private:
    std::string resolve(const std::string& file) const;
    std::unique_ptr<AudioBackend> backend_;
    EffectHandle nextHandle_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
    float gain_ = 1, gainFrom_ = 1, gainTo_ = 1;
    double rampSeconds_ = 0, rampDone_ = 0;
};

}  // namespace eng
