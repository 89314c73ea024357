// What a screen reader is given of a page while it is read.
#include <string>
#include <vector>

#include "common/reader_mirror.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story_text.h"

namespace storytest {
namespace {

class ReaderMirrorTest : public PageTest {};

// Each of the page's lines once and whole, the one being read as the reading, while a word of it
// is marked (the mark draws its word again over the line, which the reader must not hear again).
TEST_F(ReaderMirrorTest, APageGivesEachOfItsLinesOnceWhileAWordIsMarked) {
    start(&SceneRead01::scene);
    const auto& timed = kit().marks.timingsOf("voice_id/1_1.words.txt");
    ASSERT_GE(timed.size(), 2u);
    host().advanceTo(0.5 + (timed[1].start + timed[1].end) / 2);
    ASSERT_EQ(host().find("word", eng::Json::object().set("op", "lit")).size(), 2u) << "a word is marked";

    const eng::Json mirror = eng::Json::parse(book::mirrorOf(eng::director().currentScene()));
    std::vector<std::string> lines;
    for (const eng::Json& line : mirror["lines"].items()) lines.push_back(line.asString());
    std::vector<std::string> page;
    for (int n = 1; n <= manifest::pageLineCount(1); ++n) page.emplace_back(manifest::pageLine(1, n));
    EXPECT_EQ(lines, page);
    EXPECT_EQ(mirror["reading"].asString(), page[0]);
    EXPECT_EQ(mirror["title"].asString(), "Page 1");
}

}  // namespace
}  // namespace storytest
