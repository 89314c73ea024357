// Sound through Web Audio (web_audio.js): the browser decodes the MP3 files, the music track
// loops through its own gain, each effect plays under the handle the engine gave it, and a master
// gain is the book's own volume. Browsers start sound only after the first touch or key: until
// then the music waits and effects are skipped.
#pragma once

#include "engine/audio.h"

namespace web {

class WebAudioBackend : public eng::AudioBackend {
public:
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& fullPath, eng::EffectHandle handle, bool loop) override;
    void playEffectStretch(const std::string& fullPath, eng::EffectHandle handle, double from, double to) override;
    // The AudioContext's time since the effect started.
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

    // The book's own master volume (the Java side's getVolume / setVolume), 0 … 1.
    static void setMasterVolume(float volume);
};

}  // namespace web
