// The words of the page's text lit as they are heard, and a tapped word spoken alone.
#include <string>
#include <vector>

#include "app/GlobalVar.h"
#include "app/choices.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"
#include "story/SceneRead10.h"
#include "story/SceneRead11.h"
#include "story/SceneRead12.h"
#include "story_text.h"

namespace storytest {
namespace {

// Indexed by page number minus one, so the order here must be the page order.
const app::SceneFactory kPages[] = {
    &SceneRead01::scene, &SceneRead02::scene, &SceneRead03::scene, &SceneRead04::scene,
    &SceneRead05::scene, &SceneRead06::scene, &SceneRead07::scene, &SceneRead08::scene,
    &SceneRead09::scene, &SceneRead10::scene, &SceneRead11::scene, &SceneRead12::scene,
};

// The line's words as the page writes them.
std::vector<std::string> wordsOfLine(int page, int line) {
    // Splits at spaces only. For "a bc" the first word is taken from 0 to 1, the next search
    // starts at 1 and finds 2, and min() turns the missing space after the last word into the
    // text's end, 4. Repeated, leading and trailing spaces add no empty words.
    std::vector<std::string> words;
    std::string text(manifest::pageLine(page, line));
    for (size_t at = 0; (at = text.find_first_not_of(' ', at)) != std::string::npos;) {
        const size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

class WordMarksTest : public PageTest {
protected:
    // Returns lit and tapped events together, in the order of the log; a test that wants one kind
    // has to look at "op". The cast is there because host() is called on a non-const fixture.
    std::vector<eng::Json> words() const { return const_cast<WordMarksTest*>(this)->host().find("word"); }
    std::vector<eng::Json> effectPlays() const {
        return const_cast<WordMarksTest*>(this)->host().find("effect", eng::Json::object().set("op", "play"));
    }
    // Null while the line has no mark among its children, so check the result before using it. The
    // node stays owned by the label.
    const eng::Node* wordMark(int line) {
        for (const auto& child : kit().text.textLine[size_t(line - 1)]->children())
            if (child->name() == "wordMark") return child.get();
        return nullptr;
    }
    // The middle of word `index` of line `line`, in design points, where the page shows it.
    eng::Vec2 middleOfWord(int line, int index) {
        // Measures the text in front of the word, spaces included, then adds half the word: 40
        // before it and a width of 30 give x = 55. This holds for a line on a single row that
        // starts at the label's left edge. The index must be that of an existing word, since
        // substr() throws for a start beyond the text.
        const eng::Label* label = kit().text.textLine[size_t(line - 1)];
        const std::string& text = label->text();
        size_t at = 0;
        for (int i = 0; i <= index; ++i) {
            at = text.find_first_not_of(' ', at);
            if (i < index) at = text.find(' ', at);
        }
        const size_t end = std::min(text.find(' ', at), text.size());
        auto& r = eng::director().renderer();
        const float x0 = r.measureText(label->font(), label->fontSize(), text.substr(0, at)).width;
        const float w = r.measureText(label->font(), label->fontSize(), text.substr(at, end - at)).width;
        return label->convertToWorldSpace({x0 + w / 2, label->contentSize().height / 2});
    }
};

// Every word of every line, once and in order, at its clip's start plus its timing (one frame),
// the line's words numbered on across a follow-up clip.
TEST_F(WordMarksTest, EveryWordOfEveryPageIsLitOnceInOrderAtItsTime) {
    for (int n = 1; n <= int(std::size(kPages)); ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        start(kPages[n - 1]);
        const story::NarrationScript script = story::narrationOf(n);
        // The length of the whole reading: the first half second, each clip's wait, and the wait
        // before the end. The test then runs one second further, so that a word lit too late or
        // twice is still in the log.
        double length = 0.5 + script.waitBeforeEnd;
        for (const story::Clip& c : script.clips) length += c.wait;
        host().advanceTo(length + 1);
        std::vector<eng::Json> lit = words();
        // Runs on through all clips of the page, while i starts again with each clip. That ties
        // the single log of lit words to the timings clip by clip.
        size_t next = 0;
        for (const story::Clip& c : script.clips) {
            const std::vector<eng::Json> clipPlays = plays(std::string(c.file));
            ASSERT_EQ(clipPlays.size(), 1u) << c.file;
            const double started = at(clipPlays[0]);
            const auto& timed = kit().marks.timingsOf(c.timings);
            ASSERT_FALSE(timed.empty()) << c.file;
            const std::vector<std::string> line = wordsOfLine(n, c.line);
            for (size_t i = 0; i < timed.size(); ++i, ++next) {
                ASSERT_LT(next, lit.size()) << c.file << " word " << i;
                const eng::Json& w = lit[next];
                // A clip that continues a line counts its own words from 0, so firstWord shifts
                // them to their place in the line: with firstWord 5, the clip's third word is
                // index 7.
                const int index = c.firstWord + int(i);
                EXPECT_EQ(w["page"].asNumber(), n);
                EXPECT_EQ(w["line"].asNumber(), c.line);
                EXPECT_EQ(w["index"].asNumber(), index);
                EXPECT_EQ(w["op"].asString(), "lit");
                ASSERT_LT(size_t(index), line.size());
                EXPECT_EQ(w["text"].asString(), line[size_t(index)]);
                // Word timings count from the start of their clip, so they are added to the moment
                // the clip was really played, not to a planned time.
                EXPECT_NEAR(at(w), started + timed[i].start, kFrame + 0.001) << w.dump();
            }
        }
        EXPECT_EQ(next, lit.size()) << "no word lit twice, none beyond the lines";
        // The line count of the page's lines, spoken in full.
        size_t spoken = 0;
        // Counted from the page's text, independently of the timings: a timing file one word short
        // would pass the loop above and fail here.
        for (int l = 1; l <= manifest::pageLineCount(n); ++l) spoken += wordsOfLine(n, l).size();
        EXPECT_EQ(lit.size(), spoken);
    }
}

// The mark stands behind the word while it sounds, and is gone between words and after the line.
TEST_F(WordMarksTest, TheMarkStandsBehindTheWordWhileItSounds) {
    start(&SceneRead01::scene);
    const auto& timed = kit().marks.timingsOf("voice_id/1_1.words.txt");
    ASSERT_GE(timed.size(), 2u);
    // The first clip starts at 0.5 s, and the middle of the second word's stretch is furthest from
    // both its edges: a word from 0.4 to 0.8 is looked at after 1.1 s.
    host().advanceTo(0.5 + (timed[1].start + timed[1].end) / 2);
    const eng::Node* mark = wordMark(1);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(lineColour(kit(), 1), "red") << "the line stays red";
    const eng::Vec2 middle = middleOfWord(1, 1);
    // The mark's centre is taken to world space because middleOfWord() answers there too; in local
    // coordinates the two could not be compared.
    const eng::Vec2 markMiddle =
        mark->convertToWorldSpace({mark->contentSize().width / 2, mark->contentSize().height / 2});
    EXPECT_NEAR(markMiddle.x, middle.x, 0.5) << "behind \"upon\"";
    host().advanceTo(0.5 + timed.back().end + 0.1);
    EXPECT_FALSE(mark->isVisible()) << "past the line's last word";
}

// Switched off: the line alone turns red, and taps on words go to the picture as before. A clip
// without timings lights its line alone.
TEST_F(WordMarksTest, NoMarksWithTheSwitchOffOrWithoutTimings) {
    start(&SceneRead01::scene);
    // Switched off once the page is already set up but before its first clip at 0.5 s, so not one
    // word of the reading may be lit.
    app::set(app::kWordsLit, false);
    host().advanceTo(8);
    EXPECT_TRUE(words().empty());
    EXPECT_EQ(lineColour(kit(), 2), "red");

    start(&SceneRead01::scene);
    story::NarrationScript untimed;
    untimed.clips.push_back({0.5, 1, "voice_id/none.mp3", false, 0, "voice_id/none.words.txt"});
    kit().narration.setUp(page<SceneRead01>(), std::move(untimed), &kit().text, &kit().marks, [] {});
    // The order matters: the new script is set up, then the actions already waiting on the page
    // are stopped so that its own reading does not run beside this one, and only then does
    // sVoice() start the reading.
    page<SceneRead01>()->stopAllActions();
    kit().narration.sVoice();
    host().advanceTo(host().now() + 3);
    EXPECT_TRUE(words().empty());
    EXPECT_EQ(lineColour(kit(), 1), "red");
}

// Read alone with no line read, each word of page 1 tapped plays exactly its stretch of its
// clip and is marked while it sounds; nothing else happens.
TEST_F(WordMarksTest, ATappedWordPlaysItsStretchAndNothingElse) {
    start(&SceneRead01::scene, {false, false, true});
    host().advanceTo(0.5);
    for (const story::Clip& c : story::narrationOf(1).clips) {
        const auto& timed = kit().marks.timingsOf(c.timings);
        for (size_t i = 0; i < timed.size(); ++i) {
            const int index = c.firstWord + int(i);
            SCOPED_TRACE(std::string(c.file) + " word " + std::to_string(index));
            // One page serves all the taps and its log keeps growing, so each tap is judged by
            // what it adds: exactly one sound and one word.
            const size_t playsBefore = effectPlays().size(), wordsBefore = words().size();
            const double t0 = host().now();
            host().tap(middleOfWord(c.line, index));
            const auto played = effectPlays();
            ASSERT_EQ(played.size(), playsBefore + 1) << "the word alone, no picture's sound";
            EXPECT_EQ(played.back()["file"].asString(), c.file);
            // The stretch is compared with the timing itself and not with the clock, so no frame
            // of tolerance is needed here.
            EXPECT_NEAR(played.back()["from"].asNumber(), timed[i].start, 1e-9);
            EXPECT_NEAR(played.back()["to"].asNumber(), timed[i].end, 1e-9);
            const auto w = words();
            ASSERT_EQ(w.size(), wordsBefore + 1);
            EXPECT_EQ(w.back()["op"].asString(), "tapped");
            EXPECT_EQ(w.back()["line"].asNumber(), c.line);
            EXPECT_EQ(w.back()["index"].asNumber(), index);
            EXPECT_EQ(w.back()["text"].asString(), wordsOfLine(1, c.line)[size_t(index)]);
            EXPECT_NEAR(at(w.back()), t0, kFrame);
            EXPECT_TRUE(wordMark(c.line) && wordMark(c.line)->isVisible());
            // Waits out the word's own length and two frames more, which sees the mark hidden and
            // lets the next tap begin with nothing sounding.
            host().advanceTo(host().now() + (timed[i].end - timed[i].start) + 2 * kFrame);
            EXPECT_FALSE(wordMark(c.line)->isVisible()) << "its stretch is over";
        }
    }
    EXPECT_TRUE(replaces().empty()) << "no page turn";
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(lineColour(kit(), l), "black") << "no line state";
}

// Taps on words do nothing while a line is read, in the auto mode, or with the switch off.
TEST_F(WordMarksTest, TappedWordsAreSilentWhileReadingInAutoOrSwitchedOff) {
    struct Case {
        const char* what;
        Reading reading;
        bool wordsLit;
        double when;
    };
    // The last case reads in the same way as the test above, where taps do speak, so the switch
    // alone makes the difference. At 5.9 s no line is sounding, yet the reading is still under way
    // and taps must stay silent.
    const Case cases[] = {
        {"a line being read", kReadAlone, true, 2.0},
        {"between two lines", kReadAlone, true, 5.9},
        {"auto mode", {true, false, true}, true, 2.0},
        {"switched off", {false, false, true}, false, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(&SceneRead01::scene, c.reading);
        app::set(app::kWordsLit, c.wordsLit);
        host().advanceTo(c.when);
        // Counted after the advance and just before the tap, so that only this tap can change the
        // number.
        const size_t tappedBefore = host().find("word", eng::Json::object().set("op", "tapped")).size();
        host().tap(middleOfWord(3, 1));
        host().advanceTo(c.when + 0.5);
        EXPECT_EQ(host().find("word", eng::Json::object().set("op", "tapped")).size(), tappedBefore);
        // Only a word spoken alone carries "from", the start of its stretch. Other effects may
        // play, as the tap can still reach the picture, so the test looks for that field and does
        // not ask for silence.
        for (const eng::Json& p : effectPlays()) EXPECT_FALSE(p.find("from")) << p.dump();
    }
}

}  // namespace
}  // namespace storytest
