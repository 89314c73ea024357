// The page text on a phone: letters at least 12 dp tall, every line inside the panel, nothing of
// a sentence lost to a wrap; on the tablet every line as it always was.
#include <sstream>

#include "../render/book_scenes.h"
#include "app/destinations.h"
#include "book/book.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story/text_fit.h"
#include "story_text.h"

namespace storytest {
namespace {

// The book's pages, in order.
std::vector<app::SceneFactory> pagesToFit() {
    app::useDestinations(book::destinations());
    std::vector<app::SceneFactory> pages;
    // Calling rfind with position 0 can only match at the very start, so this is a prefix test:
    // "SceneRead07" passes, "SceneMenu" does not. The order of bookScenes() is kept, and the test
    // below takes entry n - 1 as page n, so the pages must be listed there in page order.
    for (const auto& [name, factory] : rt::bookScenes())
        if (name.rfind("SceneRead", 0) == 0) pages.push_back(factory);
    return pages;
}

// Stream extraction treats any run of white space, a newline included, as one separator, so a
// sentence gives the same words before and after it is wrapped. Empty or blank text gives no
// words.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

class TextFitTest : public PageTest {};

TEST_F(TextFitTest, OnAPhoneEveryPagesLettersAreTwelveDpTallAndInsideThePanel) {
    // A large phone, and a small one where the grown letters no longer fit a line on one row.
    struct View {
        eng::Size size;
        float density;
        bool wraps;
    };
    for (const View& view : {View{{2532, 1170}, 3, false}, View{{1280, 720}, 3, true}}) {
        viewSize = view.size;
        density = view.density;
        bool wrapped = false;
        const std::vector<app::SceneFactory> pages = pagesToFit();
        // An assertion that stops the test, because the loop below indexes the list up to entry
        // 11.
        ASSERT_EQ(pages.size(), 12u);
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE("view " + std::to_string(int(view.size.width)) + ", page " + std::to_string(n));
            start(pages[size_t(n - 1)]);
            host().advance(0.1);
            const story::TextPanel& text = kit().text;
            const eng::Rect panel = text.panelStory->boundingBox();
            const float scaleY = eng::director().scaleY();
            for (int i = 1; i <= text.lineCount(); ++i) {
                const eng::Label* line = text.textLine[size_t(i - 1)];
                SCOPED_TRACE(line->name());
                // Font size times the node's scale times the director's scale is the height in
                // pixels, and dividing by the density turns it into dp: at density 3, 12 dp are 36
                // pixels. The small allowance is for float rounding.
                EXPECT_GE(line->fontSize() * line->scaleY() * scaleY / density, story::kMinTextDp - 1e-3f);
                const eng::Rect box = line->boundingBox();
                EXPECT_GE(box.minX(), panel.minX());
                EXPECT_LE(box.maxX(), panel.maxX());
                EXPECT_GE(box.minY(), panel.minY());
                EXPECT_LE(box.maxY(), panel.maxY());
                // Rows break only between words: the sentence is all there.
                EXPECT_EQ(wordsOf(line->text()), wordsOf(std::string(manifest::pageLine(n, i))));
                // Gathered over every page of the view: one broken line anywhere satisfies the
                // small phone, while a single one on any page fails the large phone.
                wrapped = wrapped || line->text().find('\n') != std::string::npos;
                // No two lines overlap.
                if (i > 1) {
                    // Y grows upwards, so a line's top edge may reach no higher than the bottom
                    // edge of the line before it. Lines count from 1 and the array from 0, hence i
                    // - 2 for the previous line.
                    EXPECT_LE(box.maxY(), text.textLine[size_t(i - 2)]->boundingBox().minY() + 1e-3f);
                }
            }
        }
        EXPECT_EQ(wrapped, view.wraps);
    }
}

// Two extreme widths pin the result down without measuring a letter: 1e6 holds every word on one
// row, and 1 holds no two words together, so each gets its own row and is still not cut. The first
// sentence comes out as four words joined by single spaces or single newlines; the empty and the
// blank one come out empty.
TEST_F(TextFitTest, AWrapSplitsAtAnyRunOfWhiteSpaceAsAStreamDoes) {
    start(&SceneRead01::scene);
    const char* sentences[] = {"Tiwu  Sambarunga\tis\n big", "  leading and trailing  ", "\v\f\rone\r\n", "", " \t "};
    for (const char* sentence : sentences) {
        const std::vector<std::string> words = wordsOf(sentence);
        std::string oneRow, rowEach;
        for (const std::string& w : words) {
            oneRow += (oneRow.empty() ? "" : " ") + w;
            rowEach += (rowEach.empty() ? "" : "\n") + w;
        }
        EXPECT_EQ(story::wrapToWidth(sentence, "Arial", 20, 1e6f), oneRow) << sentence;
        EXPECT_EQ(story::wrapToWidth(sentence, "Arial", 20, 1), rowEach) << sentence;
    }
}

// The view size and density are left as the fixture has them. Text equal to the manifest's line
// also proves that no newline was put in.
TEST_F(TextFitTest, OnTheTabletTheLinesKeepTheirSizeTextAndPlace) {
    start(&SceneRead01::scene);
    const story::TextPanel& text = kit().text;
    EXPECT_EQ(text.panelStory->position(), (eng::Vec2{558, 704}));
    EXPECT_EQ(text.panelStory->scaleY(), 1);
    const float y[] = {747, 721, 695, 669};
    for (int i = 1; i <= 4; ++i) {
        const eng::Label* line = text.textLine[size_t(i - 1)];
        EXPECT_EQ(line->fontSize(), 20);
        EXPECT_EQ(line->text(), manifest::pageLine(1, i));
        EXPECT_EQ(line->position(), (eng::Vec2{558, y[i - 1]}));
    }
}

TEST_F(TextFitTest, AWrappedLineIsReadRedOnOneBandAndItsSecondRowsWordsCanBeTapped) {
    viewSize = {1280, 720};
    density = 3;
    start(&SceneRead01::scene);
    story::TextPanel& text = kit().text;
    int wrappedLine = 0;
    // Stops at the first broken line. Lines count from 1, so 0 is free to mean that none was
    // found.
    for (int i = 1; i <= text.lineCount() && !wrappedLine; ++i)
        if (text.textLine[size_t(i - 1)]->text().find('\n') != std::string::npos) wrappedLine = i;
    ASSERT_NE(wrappedLine, 0);
    eng::Label* line = text.textLine[size_t(wrappedLine - 1)];
    text.highlight(wrappedLine);
    EXPECT_EQ(lineColour(kit(), wrappedLine), "red");
    ASSERT_EQ(text.lineBand->parent(), line);
    EXPECT_EQ(text.lineBand->contentSize().height, line->contentSize().height) << "the band covers both rows";
    text.blacken(wrappedLine);
    EXPECT_FALSE(text.lineBand->isVisible());

    // The last word of the line stands at the right end of its lower row.
    const std::string& all = line->text();
    const std::string lastRow = all.substr(all.rfind('\n') + 1);
    const std::vector<std::string> words = wordsOf(all);
    eng::Renderer& r = eng::director().renderer();
    const eng::Size size = line->contentSize();
    const float rowWidth = r.measureText(line->font(), line->fontSize(), lastRow).width;
    const float lastWidth = r.measureText(line->font(), line->fontSize(), words.back()).width;
    // The rows are centred, so the lower row ends at half of label width plus row width, and half
    // a word back from there is the word's middle: label 400, row 200, word 50 gives 300 - 25 =
    // 275. A quarter of the height is the middle of the lower of two rows.
    const eng::Vec2 inLine{(size.width + rowWidth) / 2 - lastWidth / 2, size.height / 4};
    host().advanceTo(23);  // the narration is over: a tap speaks a word alone
    const size_t before = host().find("word", eng::Json::object().set("op", "tapped")).size();
    host().tap(line->convertToWorldSpace(inLine));
    host().advance(0.1);
    const std::vector<eng::Json> spoken = host().find("word", eng::Json::object().set("op", "tapped"));
    ASSERT_EQ(spoken.size(), before + 1);
    EXPECT_EQ(spoken.back()["line"].asNumber(), wrappedLine);
    EXPECT_EQ(spoken.back()["text"].asString(), words.back());
}

}  // namespace
}  // namespace storytest
