#include "story/narration.h"

#include <string>

#include "app/GlobalVar.h"
#include "story_text.h"

namespace story {

NarrationScript narrationOf(int pageNumber) {
    NarrationScript script;
    double wait = 0.5;
    for (const manifest::NarrationClip& clip : manifest::narrationClips()) {
        if (clip.page != pageNumber) continue;
        script.clips.push_back({wait, clip.line, clip.file});
        wait = clip.slotSeconds;
    }
    script.waitBeforeEnd = wait;
    return script;
}

void Narration::setUp(eng::Node* layer, NarrationScript script, TextPanel* text, std::function<void()> cekOtomatis) {
    layer_ = layer;
    script_ = std::move(script);
    text_ = text;
    cekOtomatis_ = std::move(cekOtomatis);
    voiceClip.assign(size_t(text->lineCount()), 0);
}

void Narration::sVoice() {
    std::vector<eng::ActionRef> steps;
    // Each step keeps its own clip: the script may be replaced while the sequence runs.
    for (const Clip& clip : script_.clips) {
        steps.push_back(eng::delay(clip.wait));
        steps.push_back(eng::call([this, clip] { play(clip); }));
    }
    steps.push_back(eng::delay(script_.waitBeforeEnd));
    steps.push_back(eng::call([this] { cekOtomatis_(); }));
    layer_->runAction(eng::seq(std::move(steps)));
}

void Narration::play(const Clip& clip) {
    if (!GlobalVar::playVoice) return;
    eng::audio().rampMusicGain(kDuckGain, kDuckSeconds);
    text_->highlight(clip.line);
    eng::EffectHandle handle = eng::audio().playEffect(std::string(clip.file));
    if (clip.line >= 1 && clip.line <= int(voiceClip.size())) voiceClip[size_t(clip.line - 1)] = handle;
}

void Narration::unduck(double seconds) { eng::audio().rampMusicGain(1.0f, seconds); }

void Narration::stopClips() {
    for (eng::EffectHandle handle : voiceClip)
        if (handle != 0) eng::audio().stopEffect(handle);
}

}  // namespace story
