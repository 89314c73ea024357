#include "story/narration.h"

#include <map>
#include <sstream>
#include <string>

#include "app/GlobalVar.h"
#include "story_text.h"

namespace story {

NarrationScript narrationOf(int pageNumber) {
    NarrationScript script;
    double wait = 0.5;
    std::map<int, int> wordsBefore;  // by line: the words its clips so far speak
    for (const manifest::NarrationClip& clip : manifest::narrationClips()) {
        if (clip.page != pageNumber) continue;
        int& before = wordsBefore[clip.line];
        script.clips.push_back({wait, clip.line, clip.file, before});
        std::istringstream spoken{std::string(clip.spoken)};
        for (std::string word; spoken >> word;) ++before;
        wait = clip.slotSeconds;
    }
    script.waitBeforeEnd = wait;
    return script;
}

void Narration::setUp(eng::Node* layer, NarrationScript script, TextPanel* text, WordMarks* marks,
                      std::function<void()> cekOtomatis) {
    layer_ = layer;
    script_ = std::move(script);
    text_ = text;
    marks_ = marks;
    cekOtomatis_ = std::move(cekOtomatis);
    voiceClip.assign(size_t(text->lineCount()), 0);
}

std::vector<LineClip> Narration::lineClips() const {
    std::vector<LineClip> clips;
    for (const Clip& clip : script_.clips) clips.push_back({clip.file, clip.line, clip.firstWord});
    return clips;
}

void Narration::sVoice() {
    reading_ = GlobalVar::playVoice;
    // A word still sounding from a tap gives way to the voice.
    marks_->stop();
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
    reading_ = true;
    marks_->follow(handle, {clip.file, clip.line, clip.firstWord});
}

void Narration::unduck(double seconds) { eng::audio().rampMusicGain(1.0f, seconds); }

void Narration::stopClips() {
    reading_ = false;
    marks_->stop();
    for (eng::EffectHandle handle : voiceClip)
        if (handle != 0) eng::audio().stopEffect(handle);
}

}  // namespace story
