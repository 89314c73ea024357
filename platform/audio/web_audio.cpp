/*
 * Passes the engine's audio calls on to a JavaScript player in the page. The EM_JS functions form
 * the border: they turn C strings and ints into JavaScript strings and booleans, and the
 * WebAudioBackend methods below call them. Playback state is kept by the player, not here. For
 * effects, the file's decoder lead is measured on this side and sent along with the call, in
 * seconds.
 */
#include "audio/web_audio.h"

#include <emscripten.h>

#include "audio/mp3_lead.h"

// Each call goes to the page's player, Module.storybookAudio (web_audio.js). An effect's file is
// read for the MP3 decoder's lead, which the browser's decoder plays as the desktop's does, and
// which the player cuts off.
// clang-format off
EM_JS(void, sba_play_music, (const char* path, int loop), { Module.storybookAudio.playMusic(UTF8ToString(path), !!loop); });
// An int crosses the border as a number; the double negation makes it a real boolean.
EM_JS(void, sba_stop_music, (int release), { Module.storybookAudio.stopMusic(!!release); });
EM_JS(void, sba_pause_music, (), { Module.storybookAudio.pauseMusic(); });
EM_JS(void, sba_resume_music, (), { Module.storybookAudio.resumeMusic(); });
EM_JS(int, sba_music_playing, (), { return Module.storybookAudio.isMusicPlaying() ? 1 : 0; });
// UTF8ToString copies the path during the call, which matters because the C++ string may be gone
// once the player works on the file later.
EM_JS(void, sba_play_effect, (const char* path, unsigned handle, int loop, double lead), {
    Module.storybookAudio.playEffect(UTF8ToString(path), handle, !!loop, lead);
});
// Uses the same playEffect as a whole sound, without looping and with two more arguments, the
// start and the length.
EM_JS(void, sba_play_stretch, (const char* path, unsigned handle, double lead, double from, double length), {
    Module.storybookAudio.playEffect(UTF8ToString(path), handle, false, lead, from, length);
});
// A negative answer stands for no position; effectPosition() below turns it into an empty
// optional.
EM_JS(double, sba_effect_position, (unsigned handle), { return Module.storybookAudio.effectPosition(handle); });
EM_JS(void, sba_stop_effect, (unsigned handle), { Module.storybookAudio.stopEffect(handle); });
EM_JS(void, sba_stop_all_effects, (), { Module.storybookAudio.stopAllEffects(); });
EM_JS(void, sba_pause_all_effects, (), { Module.storybookAudio.pauseAllEffects(); });
EM_JS(void, sba_resume_all_effects, (), { Module.storybookAudio.resumeAllEffects(); });
EM_JS(void, sba_preload, (const char* path, double lead), { Module.storybookAudio.preload(UTF8ToString(path), lead); });
EM_JS(void, sba_unload, (const char* path), { Module.storybookAudio.unload(UTF8ToString(path)); });
EM_JS(void, sba_set_gain, (int which, float volume), { Module.storybookAudio.setGain(which, volume); });
EM_JS(void, sba_end, (), { Module.storybookAudio.end(); });
// clang-format on

namespace web {

namespace {
// These numbers are passed to the player's setGain as they are, so changing one here means
// changing the player too.
enum Gain { kMusic = 0, kEffects = 1, kMaster = 2 };
}

void WebAudioBackend::playMusic(const std::string& f, bool loop) { sba_play_music(f.c_str(), loop); }
void WebAudioBackend::stopMusic(bool release) { sba_stop_music(release); }
void WebAudioBackend::pauseMusic() { sba_pause_music(); }
void WebAudioBackend::resumeMusic() { sba_resume_music(); }
bool WebAudioBackend::isMusicPlaying() const { return sba_music_playing() != 0; }
void WebAudioBackend::playEffect(const std::string& f, eng::EffectHandle h, bool loop) {
    // The lead is read from the file anew on each play. It is 0 when the file cannot be read, and
    // 529 / 44100, about 0.012 seconds, for an untagged 44100 Hz MP3.
    sba_play_effect(f.c_str(), h, loop, sdlaudio::mp3DecoderLead(f));
}
void WebAudioBackend::playEffectStretch(const std::string& f, eng::EffectHandle h, double from, double to) {
    // The player takes a length, not an end: a stretch from 1.5 to 4.0 is sent as 1.5 and 2.5.
    sba_play_stretch(f.c_str(), h, sdlaudio::mp3DecoderLead(f), from, to - from);
}
std::optional<double> WebAudioBackend::effectPosition(eng::EffectHandle h) const {
    const double heard = sba_effect_position(h);
    // 0 is a valid position, that of a sound just begun, so only values below it mean none.
    if (heard < 0) return std::nullopt;
    return heard;
}
void WebAudioBackend::stopEffect(eng::EffectHandle h) { sba_stop_effect(h); }
void WebAudioBackend::stopAllEffects() { sba_stop_all_effects(); }
void WebAudioBackend::pauseAllEffects() { sba_pause_all_effects(); }
void WebAudioBackend::resumeAllEffects() { sba_resume_all_effects(); }
void WebAudioBackend::preloadEffect(const std::string& f) { sba_preload(f.c_str(), sdlaudio::mp3DecoderLead(f)); }
void WebAudioBackend::unloadEffect(const std::string& f) { sba_unload(f.c_str()); }
void WebAudioBackend::setMusicVolume(float v) { sba_set_gain(kMusic, v); }
void WebAudioBackend::setEffectsVolume(float v) { sba_set_gain(kEffects, v); }
void WebAudioBackend::setMasterVolume(float v) { sba_set_gain(kMaster, v); }
void WebAudioBackend::end() { sba_end(); }

}  // namespace web

// The lead of a sound that came in after it was asked for (the player reads it once the file is in).
extern "C" EMSCRIPTEN_KEEPALIVE double storybook_web_sound_lead(const char* path) {
    // Called from JavaScript by its C name, so a null path is answered with 0 before a std::string
    // is built from it.
    return path ? sdlaudio::mp3DecoderLead(path) : 0;
}
