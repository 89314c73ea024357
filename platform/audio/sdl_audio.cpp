/*
 * Plays one music track and many overlapping effects through SDL_mixer. Decoded clips are cached
 * by path in chunks_; start() puts a clip, or a stretch that points into one, on a free channel
 * and records the engine's handle for it. Later calls find the channel again by that handle. The
 * audio thread only adds to atomic byte counters, from which positions are worked out. Stretches
 * have to be freed before the clip they point into, and end() shuts the device for good.
 */
#include "audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/mp3_lead.h"
#include "engine/log.h"

namespace sdlaudio {

namespace {
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

// NaN and infinity count as full volume; the check comes first because clamp would pass a NaN on.
// So 1.7 gives 1 and -0.2 gives 0.
float unitVolume(float v) { return std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f); }
// MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 0.3 becomes 38.
int mixerVolume(float v) { return int(std::lround(v * MIX_MAX_VOLUME)); }

// Runs on the audio thread for every block of a channel's sound that the mixer takes (its bytes
// are counted); the samples pass unchanged.
void countFrames(int, void*, int len, void* udata) {
    auto* count = static_cast<std::atomic<unsigned long long>*>(udata);
    // Relaxed order is enough, since no other data is published through the counter.
    count->fetch_add((unsigned long long)len, std::memory_order_relaxed);
}

// The mixed output, as the device takes it.
void countOutput(void* udata, Uint8*, int len) {
    auto* count = static_cast<std::atomic<unsigned long long>*>(udata);
    count->fetch_add((unsigned long long)len, std::memory_order_relaxed);
}

// While the sound device is opened, the sound libraries' own complaints (ALSA lists every
// configuration it tried when a machine has no sound card) go nowhere: the book says in one line
// what came of it. STORYBOOK_SOUND_LOG=1 lets them through.
class QuietStderr {
public:
    QuietStderr() {
        const char* wanted = std::getenv("STORYBOOK_SOUND_LOG");
        if (wanted && *wanted && std::string(wanted) != "0") return;
        // Text already buffered is flushed first, so that it still reaches the real stderr.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If any step fails, stderr is put back at once and the libraries' output is simply not
        // hidden.
        if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) restore();
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() { restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        // Marks the work as done, so the destructor does nothing after an explicit restore().
        saved_ = -1;
    }

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.restore();
        error_ = SDL_GetError();
        eng::logFormat(eng::LogLevel::Warning, "audio: no sound device, the book stays silent (%s)", error_.c_str());
        return;
    }
    const bool mp3 = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
    // Copied now, because opening the device may replace the library's error text.
    const std::string mp3Error = mp3 ? "" : Mix_GetError();
    const bool opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    quiet.restore();
    if (!mp3) eng::logFormat(eng::LogLevel::Warning, "audio: no MP3 decoder (%s)", mp3Error.c_str());
    if (!opened) {
        error_ = Mix_GetError();
        eng::logFormat(eng::LogLevel::Warning, "audio: cannot open the sound device, the book stays silent (%s)",
                       error_.c_str());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Uint16 format = 0;
    int channels = 2;
    // The device may have opened with another format than the one asked for, so sizes and times
    // use what it reports. 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame.
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8 * channels);
    mixedFrames_ = std::make_unique<std::atomic<unsigned long long>[]>(kMaxChannels);
    Mix_SetPostMix(countOutput, &outputBytes_);
    channelHandle_.assign(size_t(Mix_AllocateChannels(kStartChannels)), 0);
    stretch_.assign(channelHandle_.size(), {});
}

SdlAudioBackend::~SdlAudioBackend() { close(); }

// The order matters: everything is halted before it is freed, and stretches go before the clips
// whose samples they share. A second call, as from the destructor after end(), returns at once
// because open_ is false.
void SdlAudioBackend::close() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (size_t ch = 0; ch < stretch_.size(); ++ch) dropStretch(int(ch));
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    chunks_.clear();
    channelHandle_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// ---------------------------------------------------------------- music

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!open_ || ended_) return;
    Mix_HaltMusic();
    // The same path again reuses the loaded track and starts it from the beginning.
    if (!music_ || path != musicPath_) {
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        // A failed load leaves the path empty, so the next request tries the file again.
        musicPath_ = music_ ? path : std::string();
        if (!music_) {
            eng::logFormat(eng::LogLevel::Warning, "audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
            return;
        }
    }
    // -1 repeats without end; 1 plays the track once.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic(bool release) {
    if (!open_) return;
    Mix_HaltMusic();
    if (release && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlAudioBackend::pauseMusic() {
    if (open_ && Mix_PlayingMusic()) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

// The mixer reports paused music as playing, hence the second test.
bool SdlAudioBackend::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

// ---------------------------------------------------------------- effects

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    // Only successful loads are cached; a file that failed is tried again on the next call.
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        eng::logFormat(eng::LogLevel::Warning, "audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // The chunk starts at the clip's first sample, as its word timings count: a stretch is cut
    // and a position read in the clip's own time.
    const unsigned long long frames = c->alen / unsigned(frameBytes_);
    // The lead is in seconds and is counted here in the device's frames: 529 samples at 44100 Hz
    // are 576 frames on a 48000 Hz device, or 2304 bytes at 4 bytes a frame. The minimum keeps a
    // very short clip from going below zero length.
    const unsigned long long lead =
        std::min(frames, (unsigned long long)std::llround(mp3DecoderLead(path) * frequency_));
    if (lead > 0) {
        // The length shrinks first, so the move copies just the remaining bytes. The samples move
        // rather than the pointer, because the mixer later frees abuf by its original address.
        c->alen -= Uint32(lead * unsigned(frameBytes_));
        std::memmove(c->abuf, c->abuf + lead * unsigned(frameBytes_), c->alen);
    }
    chunks_[path] = c;
    return c;
}

int SdlAudioBackend::channelOf(eng::EffectHandle h) const {
    // 0 marks a channel without a handle, so searching for it would match an unused channel.
    if (h == 0) return -1;
    for (size_t ch = 0; ch < channelHandle_.size(); ++ch)
        if (channelHandle_[ch] == h) return int(ch);
    return -1;
}

eng::EffectHandle SdlAudioBackend::handleOnChannel(int ch) const {
    return ch >= 0 && size_t(ch) < channelHandle_.size() ? channelHandle_[size_t(ch)] : 0;
}

bool SdlAudioBackend::isEffectPlaying(eng::EffectHandle h) const {
    const int ch = channelOf(h);
    // A paused effect still counts as playing here.
    return ch >= 0 && Mix_Playing(ch);
}

int SdlAudioBackend::start(Mix_Chunk* c, eng::EffectHandle h, int loops) {
    int ch = Mix_PlayChannel(-1, c, loops);
    // The channels double from 16 to 32, 64, 128 and at last 256; beyond that the sound is refused
    // with -1.
    if (ch < 0 && channels() < kMaxChannels) {
        // Every channel is busy: open more rather than drop the sound.
        channelHandle_.resize(size_t(Mix_AllocateChannels(std::min(kMaxChannels, channels() * 2))), 0);
        stretch_.resize(channelHandle_.size());
        ch = Mix_PlayChannel(-1, c, loops);
    }
    if (ch < 0 || ch >= kMaxChannels) return -1;
    // The count starts with the sound; the mixer drops a channel's effects when its sound ends,
    // so each sound registers its own.
    mixedFrames_[size_t(ch)].store(0, std::memory_order_relaxed);
    Mix_RegisterEffect(ch, countFrames, nullptr, &mixedFrames_[size_t(ch)]);
    // Channels opened later start at full volume; each sound takes the effects' volume.
    Mix_Volume(ch, mixerVolume(effectsVolume_));
    if (size_t(ch) >= channelHandle_.size()) channelHandle_.resize(size_t(ch) + 1, 0);
    if (size_t(ch) >= stretch_.size()) stretch_.resize(size_t(ch) + 1);
    channelHandle_[size_t(ch)] = h;
    return ch;
}

// Keeps the part while its channel still plays it, and otherwise frees it and clears the entry.
// Freeing a part leaves the samples alone, since they belong to the clip.
void SdlAudioBackend::dropStretch(int ch) {
    Stretch& s = stretch_[size_t(ch)];
    if (s.part && Mix_GetChunk(ch) == s.part && Mix_Playing(ch)) return;
    if (s.part) Mix_FreeChunk(s.part);
    s = {};
}

void SdlAudioBackend::playEffect(const std::string& path, eng::EffectHandle h, bool loop) {
    if (!open_ || ended_) return;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    const int ch = start(c, h, loop ? -1 : 0);
    // Only now is the channel known and playing something else, so an earlier stretch left on it
    // can be freed.
    if (ch >= 0) dropStretch(ch);
}

void SdlAudioBackend::playEffectStretch(const std::string& path, eng::EffectHandle h, double from, double to) {
    if (!open_ || ended_) return;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    // Whole sample frames of the decoded clip, cut to its length.
    const unsigned long long frames = c->alen / unsigned(frameBytes_);
    // Times before 0 become 0 and times past the end become the end. At 44100 Hz, 1.0 to 2.5
    // seconds gives frames 44100 to 110250: 66150 frames, or 264600 bytes at 4 bytes each.
    const auto frameAt = [&](double t) {
        return std::min(frames, (unsigned long long)std::llround(std::max(0.0, t) * frequency_));
    };
    const unsigned long long first = frameAt(from), last = frameAt(to);
    // An empty or reversed stretch, or one that starts past the clip's end, plays nothing.
    if (last <= first) return;
    Mix_Chunk* part =
        Mix_QuickLoad_RAW(c->abuf + first * unsigned(frameBytes_), Uint32((last - first) * unsigned(frameBytes_)));
    if (!part) return;
    part->volume = c->volume;
    const int ch = start(part, h, 0);
    // No channel took the part, so no entry in stretch_ would ever free it.
    if (ch < 0) {
        Mix_FreeChunk(part);
        return;
    }
    // The old entry is dropped before the new one is stored; the other way round, the pointer to
    // the old part would be lost.
    dropStretch(ch);
    stretch_[size_t(ch)] = {part, c};
}

double SdlAudioBackend::mixedSeconds() const {
    return double(outputBytes_.load(std::memory_order_relaxed) / unsigned(frameBytes_)) / frequency_;
}

std::optional<double> SdlAudioBackend::effectPosition(eng::EffectHandle h) const {
    if (!open_) return std::nullopt;
    const int ch = channelOf(h);
    if (ch < 0 || ch >= kMaxChannels || !Mix_Playing(ch)) return std::nullopt;
    const unsigned long long bytes = mixedFrames_[size_t(ch)].load(std::memory_order_relaxed);
    // The counter holds bytes: 176400 of them at 4 bytes a frame and 44100 Hz are 1.0 second. A
    // stretch counts from its own start, and a looping sound keeps counting past the clip's
    // length.
    return double(bytes / unsigned(frameBytes_)) / frequency_;
}

void SdlAudioBackend::stopEffect(eng::EffectHandle h) {
    if (!open_) return;
    const int ch = channelOf(h);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        // Forgetting the handle makes a second stop do nothing. A stretch's part stays until the
        // channel is reused, its clip is unloaded or the device is closed.
        channelHandle_[size_t(ch)] = 0;
    }
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelHandle_.begin(), channelHandle_.end(), 0);
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    if (open_ && !ended_) chunk(path);
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (!open_ || it == chunks_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (size_t ch = 0; ch < channelHandle_.size(); ++ch) {
        // A channel playing a stretch reports the part, not the clip, so the clip is also compared
        // with the recorded whole.
        const bool plays = Mix_GetChunk(int(ch)) == it->second || stretch_[ch].whole == it->second;
        if (plays && Mix_Playing(int(ch))) {
            Mix_HaltChannel(int(ch));
            channelHandle_[ch] = 0;
        }
        // Any halt has happened by now, so the part is freed before the samples it points into.
        if (stretch_[ch].whole == it->second) dropStretch(int(ch));
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlAudioBackend::end() {
    close();
    // From here on plays and preloads are refused, and volumes are stored without reaching the
    // mixer.
    ended_ = true;
}

void SdlAudioBackend::setMasterVolume(float v) {
    volume_ = unitVolume(v);
    applyVolumes();
}

void SdlAudioBackend::setMusicVolume(float v) {
    musicVolume_ = unitVolume(v);
    applyVolumes();
}

void SdlAudioBackend::setEffectsVolume(float v) {
    effectsVolume_ = unitVolume(v);
    applyVolumes();
}

void SdlAudioBackend::applyVolumes() {
    if (!open_) return;
    // The mixer's master volume covers the channels, each of which has the effects' volume;
    // music has a volume of its own.
    Mix_MasterVolume(mixerVolume(volume_));
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    // The master volume is multiplied in by hand: 0.5 for both gives 0.25, which is 32 of 128.
    Mix_VolumeMusic(mixerVolume(volume_ * musicVolume_));
}

}  // namespace sdlaudio
