/*
 * Holds the story's text table to the space it is shown in and to its narration. One test bounds
 * the number and length of the lines on each page; another rebuilds each line from its narration
 * clips and compares it with the table, so text, clips and manifest entries have to change
 * together. The closing moral is checked more loosely: its recording has to contain the words,
 * among others if need be.
 */
#include "story_text.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "manifest.h"

TEST(StoryText, EveryPageHasItsLinesShortEnoughForThePanel) {
    for (int page = 1; page <= manifest::pageCount(); ++page) {
        EXPECT_EQ(manifest::pageLineCount(page), page == 11 ? 5 : 4) << page;
        for (int line = 1; line <= manifest::pageLineCount(page); ++line) {
            const std::string_view text = manifest::pageLine(page, line);
            EXPECT_FALSE(text.empty()) << page << "/" << line;
            EXPECT_LE(text.size(), 60u) << text;  // "Arial" 20 on a panel about 900 wide
            EXPECT_EQ(text.find('\n'), std::string_view::npos) << text;
        }
        // Lines count from 1, so 0 and one past the last are both out of range and have to give an
        // empty text.
        EXPECT_TRUE(manifest::pageLine(page, manifest::pageLineCount(page) + 1).empty());
        EXPECT_TRUE(manifest::pageLine(page, 0).empty());
    }
    EXPECT_EQ(manifest::pageLineCount(0), 0);
    EXPECT_EQ(manifest::pageCount(), 12);
    EXPECT_EQ(manifest::pageLineCount(13), 0);
}

TEST(StoryText, ClipsReferToLinesAndTheirPartsMakeTheSentence) {
    static const std::regex name(R"(voice_id/(\d+)_(\d+)(add[12]?)?\.mp3)");
    std::map<std::pair<int, int>, std::string> spoken;
    for (const manifest::NarrationClip& clip : manifest::narrationClips()) {
        SCOPED_TRACE(std::string(clip.file));
        std::cmatch m;
        ASSERT_TRUE(std::regex_match(clip.file.begin(), clip.file.end(), m, name));
        EXPECT_EQ(std::stoi(m[1]), clip.page);
        // Page 11's 3add1 and 3add2 speak line 4, and its clip 4 speaks line 5.
        const int expectedLine = std::stoi(m[2]) + (clip.page == 11 && (std::stoi(m[2]) == 4 || m[3].length() == 4));
        // The suffix length tells add1 and add2 (4) from a plain add (3): 11_3add1 gives 3 + 1 =
        // 4, 11_4 gives 4 + 1 = 5, and 11_3 stays 3.
        EXPECT_EQ(clip.line, expectedLine);
        ASSERT_FALSE(manifest::pageLine(clip.page, clip.line).empty());
        EXPECT_GT(clip.slotSeconds, 1.0);
        // Parts are joined in table order, so the clips of one line have to be listed as they are
        // spoken.
        std::string& text = spoken[std::make_pair(clip.page, clip.line)];
        text += (text.empty() ? "" : " ") + std::string(clip.spoken);

        const manifest::Asset* asset = manifest::findAsset(clip.file);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->kind, manifest::Kind::Narration);
        EXPECT_EQ(asset->speech, clip.spoken);
        EXPECT_EQ(asset->page, clip.page);
        EXPECT_EQ(asset->line, clip.line);
    }
    // A line without a clip gets an empty entry here, which differs from its text and fails.
    for (int page = 1; page <= manifest::pageCount(); ++page)
        for (int line = 1; line <= manifest::pageLineCount(page); ++line)
            EXPECT_EQ(spoken[std::make_pair(page, line)], manifest::pageLine(page, line)) << page << "/" << line;
}

TEST(StoryText, TheEndingMoralIsTwoLinesAndIsNarrated) {
    const std::string_view moral = manifest::endingMoral();
    const auto nl = moral.find('\n');
    ASSERT_NE(nl, std::string_view::npos);
    EXPECT_EQ(moral.find('\n', nl + 1), std::string_view::npos);
    EXPECT_LE(nl, 40u);  // MarkerFelt 30 in a 600-wide box
    EXPECT_LE(moral.size() - nl - 1, 40u);
    EXPECT_EQ(manifest::endingMoralHeading(), "Moral Value");

    const manifest::Asset* tamat = manifest::findAsset("sfx/tamat.mp3");
    ASSERT_NE(tamat, nullptr);
    EXPECT_EQ(tamat->kind, manifest::Kind::Narration);
    EXPECT_DOUBLE_EQ(tamat->seconds, manifest::kEndingNarrationSeconds);
    std::string flat(moral);
    // The speech is searched as running text, so the line break has to become a space first.
    flat[nl] = ' ';
    EXPECT_NE(tamat->speech.find(flat), std::string_view::npos);
}
