#include "story/narration.h"

#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "app/GlobalVar.h"
#include "app/own_voice.h"
#include "manifest.h"
#include "story_text.h"

namespace story {

namespace {

struct Voiced {
    Clip clip;
    double slot;
};

// The clip a line is read in and the slot it leaves: the grown-up's recording of the line, or
// the book's own clip.
Voiced voiceOf(const manifest::NarrationClip& clip, double wait) {
    if (std::optional<app::OwnRecording> own = app::ownVoiceFor(clip.page, clip.line))
        return {{wait, clip.line, own->path, true, 0, own->timings}, own->seconds + manifest::kBreathSeconds};
    return {{wait, clip.line, std::string(clip.file), false, 0, manifest::timingsFile(clip.file)}, clip.slotSeconds};
}

}  // namespace

NarrationScript narrationOf(int pageNumber) {
    NarrationScript script;
    script.page = pageNumber;
    double wait = 0.5;
    int ownLine = 0;
    std::map<int, int> wordsBefore;  // by line: the words its clips so far speak
    for (const manifest::NarrationClip& clip : manifest::narrationClips()) {
        // A recording speaks its whole line: the book's follow-up clips of that line fall away.
        if (clip.page != pageNumber || clip.line == ownLine) continue;
        Voiced v = voiceOf(clip, wait);
        int& before = wordsBefore[clip.line];
        if (v.clip.own) {
            ownLine = clip.line;
        } else {
            v.clip.firstWord = before;
            bool inWord = false;
            for (char c : clip.spoken) {
                const bool space = std::isspace(static_cast<unsigned char>(c));
                if (!space && !inWord) ++before;
                inWord = !space;
            }
        }
        script.clips.push_back(std::move(v.clip));
        wait = v.slot;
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
    for (const Clip& clip : script_.clips) clips.push_back({clip.file, clip.timings, clip.line, clip.firstWord});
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
    eng::EffectHandle handle =
        clip.own ? eng::audio().playEffectFile(clip.file, "own") : eng::audio().playEffect(clip.file);
    app::traceVoice("played", script_.page, clip.line, clip.own ? "own" : "book");
    if (clip.line >= 1 && clip.line <= int(voiceClip.size())) voiceClip[size_t(clip.line - 1)] = handle;
    reading_ = true;
    marks_->follow(handle, {clip.file, clip.timings, clip.line, clip.firstWord});
}

void Narration::unduck(double seconds) { eng::audio().rampMusicGain(1.0f, seconds); }

void Narration::stopClips() {
    reading_ = false;
    marks_->stop();
    for (eng::EffectHandle handle : voiceClip)
        if (handle != 0) eng::audio().stopEffect(handle);
}

}  // namespace story
