/*
 * Lights the words of a page's text one by one while a sound speaks them, and speaks a single word
 * when it is tapped. Both ways in, a followed line clip and a tapped word, fill the same state
 * (handle, line, first word, timed words, next word) and schedule the same tick, which compares
 * the sound's position with the word times and moves one shared mark. Parsed timings are kept by
 * file name, so a file is read once. The page and text must be set up before anything is followed
 * or tapped.
 */
#include "story/word_marks.h"

#include <algorithm>
#include <cctype>

#include "app/GlobalVar.h"
#include "app/choices.h"
#include "manifest.h"

namespace story {

namespace {

// Soft yellow over the word being heard, the word itself drawn on it in black: the book's red
// would have too little contrast on yellow (3.4:1), black has 17:1.
constexpr eng::Color3 kMarkColor{255, 236, 150};
constexpr eng::Color3 kMarkInk{0, 0, 0};
// A sound position that has just reached a word's start lights it (a label track rounds to ms).
constexpr double kReached = 1e-6;

// The words of a line as written, split at the spaces between them.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    for (;;) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        // Trailing spaces end here, so they never add an empty word; an empty text gives an empty
        // list.
        if (at == text.size()) return words;
        const size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        words.push_back(text.substr(start, at - start));
    }
}

// Where word `index` of a label's text stands in the label (its own points, from its lower left).
// A line wrapped onto rows ('\n' between them) has its rows centred, the first on top.
eng::Rect wordBox(const eng::Label& label, int index) {
    const std::string& text = label.text();
    eng::Renderer& r = eng::director().renderer();
    const eng::Size size = label.contentSize();
    const int rows = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const float rowHeight = size.height / float(rows);
    // The word count runs on across rows, so an index means the same word here as in wordsOf,
    // however the line is wrapped.
    int i = 0, row = 0;
    for (size_t rowStart = 0; rowStart <= text.size(); ++row) {
        const size_t rowEnd = std::min(text.find('\n', rowStart), text.size());
        const std::string rowText = text.substr(rowStart, rowEnd - rowStart);
        for (size_t at = 0;; ++i) {
            at = rowText.find_first_not_of(' ', at);
            if (at == std::string::npos) break;
            const size_t end = std::min(rowText.find(' ', at), rowText.size());
            if (i == index) {
                // A wrapped row is centred in the label: in a label 200 wide, a row measuring 120
                // starts at 40.
                const float left =
                    rows == 1 ? 0 : (size.width - r.measureText(label.font(), label.fontSize(), rowText).width) / 2;
                const float x =
                    at == 0 ? 0 : r.measureText(label.font(), label.fontSize(), rowText.substr(0, at)).width;
                const float w = r.measureText(label.font(), label.fontSize(), rowText.substr(at, end - at)).width;
                // Rows are counted from the top but y grows upwards: with two rows in a height of
                // 48, row 0 stands at y 24 and row 1 at 0.
                return {left + x, float(rows - 1 - row) * rowHeight, w, rowHeight};
            }
            at = end;
        }
        // The last row ends at the text's size, so this step goes one past it and ends the loop.
        rowStart = rowEnd + 1;
    }
    return {};
}

}  // namespace

void WordMarks::setUp(eng::Node* page, TextPanel* text, int pageNumber, std::vector<LineClip> clips) {
    page_ = page;
    text_ = text;
    pageNumber_ = pageNumber;
    clips_ = std::move(clips);
}

const std::vector<manifest::TimedWord>& WordMarks::timingsOf(const std::string& file) {
    if (auto it = timings_.find(file); it != timings_.end()) return it->second;
    // The entry is made before the file is read, so a failed read is remembered as an empty list
    // and not tried again. References to map entries stay valid when later files are added.
    std::vector<manifest::TimedWord>& words = timings_[file];
    std::string text;
    if (file.empty()) return words;
    if (file.front() == '/') {
        // A grown-up's recording: its timings lie beside it in the recordings' folder.
        eng::FileBytes bytes;
        if (!eng::readPlainFile(file, bytes)) return words;
        text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } else {
        eng::FileBytes bytes;
        eng::FileUtils& files = eng::director().files();
        if (!files.exists(file) || !files.read(file, bytes)) return words;
        text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::string error;
    words = manifest::parseWordTimings(text, error);
    if (!error.empty())
        eng::logFormat(eng::LogLevel::Warning, "word timings \"%s\": %s; its line is lit alone", file.c_str(),
                       error.c_str());
    return words;
}

void WordMarks::follow(eng::EffectHandle handle, const LineClip& clip) {
    // Comes before the checks, so the previous mark goes even when the new clip has no timings or
    // word lighting is off.
    stop();
    if (handle == 0 || !app::isOn(app::kWordsLit)) return;
    words_ = timingsOf(clip.timings);
    if (words_.empty()) return;
    handle_ = handle;
    tapped_ = false;
    line_ = clip.line;
    firstWord_ = clip.firstWord;
    next_ = 0;
    page_->scheduleTimer(
        eng::TimerKey::of(&WordMarks::tick), [this](float) { tick(); }, 0);
    // Run at once, so a word starting at 0 is lit without waiting for the next frame.
    tick();
}

bool WordMarks::speakWordAt(eng::Vec2 point) {
    if (GlobalVar::autoPlay || !app::isOn(app::kWordsLit)) return false;
    int line = 0, index = 0;
    if (!wordAt(point, line, index)) return false;
    // The clip of the line that speaks this word: the last one starting at or before it.
    const LineClip* clip = nullptr;
    // The last match wins, so a line's clips must be listed in speaking order. With clips starting
    // at words 0 and 5, word 6 picks the second and is its timed word 1.
    for (const LineClip& c : clips_)
        if (c.line == line && c.firstWord <= index) clip = &c;
    if (!clip) return false;
    const std::vector<manifest::TimedWord>& words = timingsOf(clip->timings);
    const size_t at = size_t(index - clip->firstWord);
    if (at >= words.size()) return false;
    const manifest::TimedWord word = words[at];
    // Only now is the current sound given up; a tap that finds no timed word has returned earlier
    // and left it alone.
    stop();
    const eng::EffectHandle handle = eng::audio().playEffectStretch(std::string(clip->file), word.start, word.end);
    if (handle == 0) return false;
    handle_ = handle;
    tapped_ = true;
    line_ = line;
    firstWord_ = index;
    // Times are counted from the start of the stretch: a word from 2.4 to 2.9 s in the clip
    // becomes 0 to 0.5 s here.
    words_ = {{0, word.end - word.start, word.text}};
    next_ = 0;
    page_->scheduleTimer(
        eng::TimerKey::of(&WordMarks::tick), [this](float) { tick(); }, 0);
    tick();
    return true;
}

void WordMarks::stop() {
    if (handle_ == 0) return;
    // Only a tapped word is silenced; a followed line's clip plays on without its mark.
    if (tapped_) eng::audio().stopEffect(handle_);
    page_->unscheduleTimer(eng::TimerKey::of(&WordMarks::tick));
    handle_ = 0;
    words_.clear();
    unmark();
}

void WordMarks::tick() {
    const std::optional<double> heard = eng::audio().effectPosition(handle_);
    if (!heard) {
        // The sound ended or was stopped: nothing more of it is marked.
        page_->unscheduleTimer(eng::TimerKey::of(&WordMarks::tick));
        // With the handle at 0 a later stop() returns at once, which is why the timer has to be
        // removed here.
        handle_ = 0;
        unmark();
        return;
    }
    // A loop, because one slow frame can pass several starts: with words at 0, 0.3 and 0.5 s and
    // the sound at 0.55 s, all three are traced and the third keeps the mark.
    while (next_ < words_.size() && words_[next_].start <= *heard + kReached) {
        markWord(line_, firstWord_ + int(next_));
        trace(line_, firstWord_ + int(next_), tapped_ ? "tapped" : "lit");
        ++next_;
    }
    // In a pause between words the mark hides: if a word ends at 0.8 s and the next starts at 1.0
    // s, nothing is marked at 0.9 s.
    if (mark_) mark_->setVisible(next_ > 0 && *heard < words_[next_ - 1].end);
}

void WordMarks::markWord(int line, int index) {
    if (line < 1 || line > text_->lineCount()) return;
    eng::Label* label = text_->textLine[size_t(line - 1)];
    const eng::Rect box = wordBox(*label, index);
    if (!mark_) {
        mark_ = eng::ColorBox::create(kMarkColor, {});
        mark_->setName("wordMark");
        mark_->setAnchorPoint({0, 0});
        auto ink = eng::Label::create("", label->font(), label->fontSize());
        ink->setName("wordMarkText");
        ink->setColor(kMarkInk);
        mark_->addChild(ink.get());
        // A plain pointer, valid as long as the mark holds the label as its child.
        markText_ = ink.get();
    }
    // Over the line's letters, so that the word shows in the mark's own ink.
    if (mark_->parent() != label) {
        // One mark serves all lines, so it changes parent when the line changes; mark_ keeps it
        // alive in between.
        mark_->removeFromParent();
        label->addChild(mark_.get(), 1);
    }
    const std::vector<std::string> words = wordsOf(label->text());
    markText_->setText(index >= 0 && size_t(index) < words.size() ? words[size_t(index)] : "");
    markText_->setPosition({box.size.width / 2, box.size.height / 2});
    mark_->setPosition({box.minX(), box.minY()});
    mark_->setContentSize(box.size);
    mark_->setVisible(true);
}

void WordMarks::unmark() {
    if (mark_) mark_->setVisible(false);
}

bool WordMarks::wordAt(eng::Vec2 point, int& line, int& index) const {
    for (int n = 1; n <= text_->lineCount(); ++n) {
        const eng::Label* label = text_->textLine[size_t(n - 1)];
        if (!label->isVisible()) continue;
        // Word boxes are in the label's own points, so the touch is brought there too, wherever
        // the label stands.
        const eng::Vec2 p = label->convertToNodeSpace(point);
        const eng::Size size = label->contentSize();
        if (p.y < 0 || p.y > size.height || p.x < 0 || p.x > size.width) continue;
        const int count = int(wordsOf(label->text()).size());
        for (int i = 0; i < count; ++i) {
            const eng::Rect box = wordBox(*label, i);
            // A touch in the space between two words hits neither.
            if (p.x >= box.minX() && p.x <= box.maxX() && p.y >= box.minY() && p.y <= box.maxY()) {
                line = n;
                index = i;
                return true;
            }
        }
    }
    return false;
}

void WordMarks::trace(int line, int index, const char* op) const {
    eng::Director& d = eng::director();
    if (!d.tracing() || line < 1 || line > text_->lineCount()) return;
    const std::vector<std::string> words = wordsOf(text_->textLine[size_t(line - 1)]->text());
    const std::string text = index >= 0 && size_t(index) < words.size() ? words[size_t(index)] : "";
    d.trace(eng::Json::object()
                .set("ev", "word")
                .set("page", pageNumber_)
                .set("line", line)
                .set("index", index)
                .set("text", text)
                .set("op", op));
}

}  // namespace story
