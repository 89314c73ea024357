/*
 * Plays music and effects through a replaceable backend, and supplies a silent one that only keeps
 * a record of what it was asked to play. The player resolves names, limits volumes, numbers the
 * effects and reports requests to the director's trace before passing them on. The recording
 * backend works out how far an effect has got from the director's animation time. A music gain
 * ramp moves only through update, and the backend receives volume times gain as one number.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace eng {

void RecordingAudioBackend::playMusic(const std::string& f, bool loop) {
    music_ = f;
    musicLoop_ = loop;
    musicPaused_ = false;
}
void RecordingAudioBackend::stopMusic(bool) {
    music_.clear();
    musicPaused_ = false;
}
void RecordingAudioBackend::pauseMusic() {
    if (!music_.empty()) musicPaused_ = true;
}
void RecordingAudioBackend::resumeMusic() { musicPaused_ = false; }
static double now() { return Director::instance().animationTime(); }

void RecordingAudioBackend::playEffect(const std::string& f, EffectHandle h, bool) {
    effects_[h] = f;
    heard_[h] = {0, now(), 0};
}
void RecordingAudioBackend::playEffectStretch(const std::string& f, EffectHandle h, double from, double to) {
    effects_[h] = f;
    heard_[h] = {0, now(), to - from};
}
// The seconds heard are those banked at the last pause plus those since the current run began;
// while paused only the banked part counts. An effect started at 10, paused at 12 and resumed at
// 20 stands at 2 + (23 - 20) = 5 when the time is 23.
double RecordingAudioBackend::heardOf(const Heard& h) const {
    return h.before + (effectsPaused_ ? 0 : now() - h.since);
}
std::optional<double> RecordingAudioBackend::effectPosition(EffectHandle h) const {
    auto it = heard_.find(h);
    if (it == heard_.end()) return std::nullopt;
    const double heard = heardOf(it->second);
    // A length of 0 marks an effect played whole, whose end is not known here: its position grows
    // until it is stopped.
    if (it->second.length > 0 && heard >= it->second.length) return std::nullopt;
    return heard;
}
void RecordingAudioBackend::stopEffect(EffectHandle h) {
    effects_.erase(h);
    heard_.erase(h);
}
void RecordingAudioBackend::stopAllEffects() {
    effects_.clear();
    heard_.clear();
}
void RecordingAudioBackend::pauseAllEffects() {
    if (effectsPaused_) return;
    // Banked before the flag is set, since heardOf leaves out the running part once it is.
    for (auto& [h, heard] : heard_) heard.before = heardOf(heard);
    effectsPaused_ = true;
}
void RecordingAudioBackend::resumeAllEffects() {
    // Without this check a resume while nothing is paused would move each start to now and lose
    // the time heard since.
    if (!effectsPaused_) return;
    for (auto& [h, heard] : heard_) heard.since = now();
    effectsPaused_ = false;
}
void RecordingAudioBackend::preloadEffect(const std::string& f) { preloaded_.push_back(f); }
// A name preloaded twice is listed twice, and one unload takes out both.
void RecordingAudioBackend::unloadEffect(const std::string& f) { std::erase(preloaded_, f); }
void RecordingAudioBackend::end() {
    stopMusic(true);
    stopAllEffects();
    ended_ = true;
}

AudioPlayer::AudioPlayer() : backend_(std::make_unique<RecordingAudioBackend>()) {}

// Null brings back the recording backend, so the other methods can call backend_ without a check.
void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<RecordingAudioBackend>();
}

std::string AudioPlayer::resolve(const std::string& file) const {
    // A missing sound is warned about once; the backend then fails to open it and stays silent.
    return Director::instance().files().soundName(file);
}

static void trace(Json j) {
    auto& d = Director::instance();
    if (d.tracing()) d.trace(std::move(j));
}

static Json ev(const char* kind, const char* op) { return Json::object().set("ev", kind).set("op", op); }

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    trace(ev("music", "play").set("file", file).set("loop", loop));
    backend_->playMusic(resolve(file), loop);
}
void AudioPlayer::stopBackgroundMusic(bool release) {
    trace(ev("music", "stop").set("release", release));
    backend_->stopMusic(release);
}
void AudioPlayer::pauseBackgroundMusic() {
    trace(ev("music", "pause"));
    backend_->pauseMusic();
}
void AudioPlayer::resumeBackgroundMusic() {
    trace(ev("music", "resume"));
    backend_->resumeMusic();
}
bool AudioPlayer::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

EffectHandle AudioPlayer::playEffect(const std::string& file, bool loop) {
    EffectHandle h = nextHandle_++;
    trace(ev("effect", "play").set("file", file).set("handle", h));
    backend_->playEffect(resolve(file), h, loop);
    return h;
}

// The path goes to the backend as given, without resolve; source appears only in the trace.
EffectHandle AudioPlayer::playEffectFile(const std::string& fullPath, const std::string& source) {
    EffectHandle h = nextHandle_++;
    trace(ev("effect", "play").set("file", fullPath).set("handle", h).set("source", source));
    backend_->playEffect(fullPath, h, false);
    return h;
}

EffectHandle AudioPlayer::playEffectStretch(const std::string& file, double from, double to) {
    // The negated comparisons also refuse NaN bounds. The 0 returned is a handle that stands for
    // no effect, and effectPosition answers it with no position.
    if (!(from >= 0) || !(to > from)) return 0;
    EffectHandle h = nextHandle_++;
    trace(ev("effect", "play").set("file", file).set("handle", h).set("from", from).set("to", to));
    backend_->playEffectStretch(resolve(file), h, from, to);
    return h;
}
std::optional<double> AudioPlayer::effectPosition(EffectHandle h) const {
    return h == 0 ? std::nullopt : backend_->effectPosition(h);
}
void AudioPlayer::stopEffect(EffectHandle h) {
    trace(ev("effect", "stop").set("handle", h));
    backend_->stopEffect(h);
}
void AudioPlayer::stopAllEffects() {
    trace(ev("effect", "stop-all"));
    backend_->stopAllEffects();
}
void AudioPlayer::pauseAllEffects() {
    trace(ev("effect", "pause-all"));
    backend_->pauseAllEffects();
}
void AudioPlayer::resumeAllEffects() {
    trace(ev("effect", "resume-all"));
    backend_->resumeAllEffects();
}
void AudioPlayer::preloadEffect(const std::string& file) {
    trace(ev("effect", "preload").set("file", file));
    backend_->preloadEffect(resolve(file));
}
void AudioPlayer::unloadEffect(const std::string& file) {
    trace(ev("effect", "unload").set("file", file));
    backend_->unloadEffect(resolve(file));
}
void AudioPlayer::setBackgroundMusicVolume(float v) {
    // NaN would pass through clamp unchanged and reach the backend.
    if (std::isnan(v)) return;
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    trace(ev("music", "volume").set("volume", double(musicVolume_)));
    // The volume is stored without the gain, so a ramp can scale it afresh: 0.8 at a gain of 0.5
    // sends 0.4.
    backend_->setMusicVolume(musicVolume_ * gain_);
}
// A new ramp starts from the gain reached so far, so turning one around midway makes no jump.
// Asking again for the current target changes nothing, not even the duration.
void AudioPlayer::rampMusicGain(float gain, double seconds) {
    if (std::isnan(gain) || !(seconds >= 0)) return;
    gain = std::clamp(gain, 0.0f, 1.0f);
    if (gain == gainTo_) return;
    trace(ev("music", "gain").set("gain", double(gain)).set("seconds", seconds));
    gainFrom_ = gain_;
    gainTo_ = gain;
    rampSeconds_ = seconds;
    rampDone_ = 0;
    // Lets a ramp of 0 seconds take effect at once instead of at the next frame.
    update(0);
}
void AudioPlayer::update(double dt) {
    if (gain_ == gainTo_) return;
    rampDone_ += dt;
    const double f = rampSeconds_ <= 0 ? 1.0 : std::min(1.0, rampDone_ / rampSeconds_);
    // From 1 to 0.2 over 2 seconds, 0.5 seconds in gives a fraction of 0.25 and a gain of 0.8. The
    // last step assigns the target itself, because the ramp ends on exact equality, which rounding
    // could miss.
    gain_ = f >= 1.0 ? gainTo_ : float(gainFrom_ + (gainTo_ - gainFrom_) * f);
    backend_->setMusicVolume(musicVolume_ * gain_);
}
void AudioPlayer::setEffectsVolume(float v) {
    if (std::isnan(v)) return;
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    trace(ev("effect", "volume").set("volume", double(effectsVolume_)));
    backend_->setEffectsVolume(effectsVolume_);
}
void AudioPlayer::end() {
    trace(Json::object().set("ev", "audio").set("op", "end"));
    backend_->end();
}

}  // namespace eng
