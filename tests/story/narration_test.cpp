// The narration: each clip at its time with its line red, the end of the sequence, and the
// voice toggle switching the reading off and on.
#include <cmath>

#include "app/GlobalVar.h"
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

namespace storytest {
namespace {

// Runs story pages on the test host's clock and compares the events it records, above all voice
// clip plays and page replacements, with the times the pages should keep. The table lists for each
// page its clips, the line each one reads and the moment the narration ends; the first test walks
// through it page by page. The other tests take one page, interrupt its narration by a press or a
// new script, and work out the expected times from the same figures. Checks follow the clock
// forwards, so their order within a test matters.
struct Heard {
    // Seconds from the page's start, not from the clip before. The clips of a page stand in rising
    // order, because the test advances the clock from one to the next.
    double t;
    const char* file;
    int line;
};

struct PageNarration {
    const char* name;
    app::SceneFactory scene;
    std::vector<Heard> clips;
    // Later than the last clip's start, since that clip still has to be heard: on page 1 it starts
    // at 14.9 s and the narration ends at 21.5 s.
    double end;  // cekOtomatis
};

// Times counted from the page's start.
const PageNarration kPages[] = {
    {"SceneRead01",
     &SceneRead01::scene,
     {{0.5, "voice_id/1_1.mp3", 1},
      {6.3, "voice_id/1_2.mp3", 2},
      {9.9, "voice_id/1_3.mp3", 3},
      {14.9, "voice_id/1_4.mp3", 4}},
     21.5},
    {"SceneRead02",
     &SceneRead02::scene,
     {{0.5, "voice_id/2_1.mp3", 1},
      {3.45, "voice_id/2_1add.mp3", 1},
      {6.45, "voice_id/2_2.mp3", 2},
      {10.45, "voice_id/2_3.mp3", 3},
      {14.15, "voice_id/2_3add.mp3", 3},
      {17.65, "voice_id/2_4.mp3", 4}},
     23.85},
    {"SceneRead03",
     &SceneRead03::scene,
     {{0.5, "voice_id/3_1.mp3", 1},
      {5.6, "voice_id/3_2.mp3", 2},
      {11.6, "voice_id/3_3.mp3", 3},
      {16.1, "voice_id/3_4.mp3", 4},
      {18.9, "voice_id/3_4add.mp3", 4}},
     23.6},
    {"SceneRead04",
     &SceneRead04::scene,
     {{0.5, "voice_id/4_1.mp3", 1},
      {1.9, "voice_id/4_1add.mp3", 1},
      {7.1, "voice_id/4_2.mp3", 2},
      {12.4, "voice_id/4_3.mp3", 3},
      {18.4, "voice_id/4_4.mp3", 4}},
     25.2},
    {"SceneRead05",
     &SceneRead05::scene,
     {{0.5, "voice_id/5_1.mp3", 1},
      {4.7, "voice_id/5_2.mp3", 2},
      {9.9, "voice_id/5_3.mp3", 3},
      {12.8, "voice_id/5_3add.mp3", 3},
      {17.0, "voice_id/5_4.mp3", 4}},
     22.8},
    {"SceneRead06",
     &SceneRead06::scene,
     {{0.5, "voice_id/6_1.mp3", 1},
      {4.8, "voice_id/6_2.mp3", 2},
      {8.2, "voice_id/6_2add.mp3", 2},
      {11.2, "voice_id/6_3.mp3", 3},
      {16.4, "voice_id/6_4.mp3", 4}},
     22.7},
    {"SceneRead07",
     &SceneRead07::scene,
     {{0.5, "voice_id/7_1.mp3", 1},
      {2.3, "voice_id/7_1add.mp3", 1},
      {7.0, "voice_id/7_2.mp3", 2},
      {12.8, "voice_id/7_3.mp3", 3},
      {18.6, "voice_id/7_4.mp3", 4}},
     25.0},
    {"SceneRead08",
     &SceneRead08::scene,
     {{0.5, "voice_id/8_1.mp3", 1},
      {5.7, "voice_id/8_2.mp3", 2},
      {11.1, "voice_id/8_3.mp3", 3},
      {13.6, "voice_id/8_3add.mp3", 3},
      {17.6, "voice_id/8_4.mp3", 4}},
     23.9},
    {"SceneRead09",
     &SceneRead09::scene,
     {{0.5, "voice_id/9_1.mp3", 1},
      {5.9, "voice_id/9_2.mp3", 2},
      {9.1, "voice_id/9_2add.mp3", 2},
      {13.5, "voice_id/9_3.mp3", 3},
      {18.3, "voice_id/9_4.mp3", 4}},
     22.8},
    {"SceneRead10",
     &SceneRead10::scene,
     {{0.5, "voice_id/10_1.mp3", 1},
      {4.9, "voice_id/10_2.mp3", 2},
      {9.8, "voice_id/10_2add.mp3", 2},
      {11.8, "voice_id/10_3.mp3", 3},
      {18.0, "voice_id/10_4.mp3", 4}},
     23.6},
    // Five lines: both follow-ups of clip 3 read line 4, and clip 4 reads line 5.
    {"SceneRead11",
     &SceneRead11::scene,
     {{0.5, "voice_id/11_1.mp3", 1},
      {6.4, "voice_id/11_2.mp3", 2},
      {9.5, "voice_id/11_2add.mp3", 2},
      {12.5, "voice_id/11_3.mp3", 3},
      {16.8, "voice_id/11_3add1.mp3", 4},
      {20.1, "voice_id/11_3add2.mp3", 4},
      {23.7, "voice_id/11_4.mp3", 5}},
     28.7},
    {"SceneRead12",
     &SceneRead12::scene,
     {{0.5, "voice_id/12_1.mp3", 1},
      {6.8, "voice_id/12_2.mp3", 2},
      {11.9, "voice_id/12_3.mp3", 3},
      {15.6, "voice_id/12_3add.mp3", 3},
      {19.0, "voice_id/12_4.mp3", 4},
      {21.0, "voice_id/12_4add.mp3", 4}},
     27.4},
};

class NarrationTest : public PageTest {};

TEST_F(NarrationTest, EveryClipPlaysAtItsTimeWithOnlyItsLineRed) {
    for (const PageNarration& p : kPages) {
        SCOPED_TRACE(p.name);
        start(p.scene);
        for (const Heard& clip : p.clips) {
            SCOPED_TRACE(clip.file);
            // One frame beyond the due time, so that a step falling between two frames has run
            // before the events are read.
            host().advanceTo(clip.t + kFrame);
            auto heard = plays(clip.file);
            // An assertion, because the checks below read heard[0]. It also catches a clip started
            // twice.
            ASSERT_EQ(heard.size(), 1u);
            // A step runs on the first frame at or after its time, hence a tolerance of one frame;
            // the 1e-6 takes up floating-point rounding.
            EXPECT_NEAR(at(heard[0]), clip.t, kFrame + 1e-6);
            for (int n = 1; n <= kit().text.lineCount(); ++n)
                EXPECT_EQ(lineColour(kit(), n), n == clip.line ? "red" : "black") << n;
            // The line keeps the handle of the clip it started last.
            EXPECT_EQ(kit().narration.voiceClip[size_t(clip.line - 1)],
                      eng::EffectHandle(heard[0]["handle"].asNumber()));
        }
        // Two frames early the end must not have come yet. Together with the check one frame after
        // it, this pins the end to a narrow window.
        host().advanceTo(p.end - 2 * kFrame);
        EXPECT_EQ(kit().btnVoice->selectedIndex(), 0);
        const int last = kit().text.lineCount();
        EXPECT_EQ(lineColour(kit(), last), "red");
        host().advanceTo(p.end + kFrame);
        EXPECT_EQ(kit().btnVoice->selectedIndex(), 1) << "the end offers to read again";
        for (int n = 1; n <= last; ++n) EXPECT_EQ(lineColour(kit(), n), "black") << n;
        // Counts every voice clip of the page, so one that is missing from the table fails here
        // even though the loop above never asks for it.
        EXPECT_EQ(playsUnder("voice_id/").size(), p.clips.size());
        EXPECT_TRUE(replaces().empty()) << "reading alone, the page waits for the child";
    }
}

// A sequence under way plays the clips it was started with, even when the narration is given
// another script meanwhile (its old clips are gone by then).
TEST_F(NarrationTest, ASequenceUnderWayKeepsItsOwnClipsWhenTheScriptIsReplaced) {
    start(&SceneRead01::scene);
    // Clip 1 has started at 0.5 s and the other three are still to come, so the script is replaced
    // in the middle of the sequence.
    host().advanceTo(1.0);
    story::NarrationScript other;
    // All eight replacements share a file name that is not among the expected ones, so a step that
    // read the new script would show up in the comparison below.
    for (int i = 0; i < 8; ++i) other.clips.push_back({0.5, 1, "voice_id/other.mp3", false, 0, ""});
    kit().narration.setUp(page<SceneRead01>(), std::move(other), &kit().text, &kit().marks, [] {});
    host().advanceTo(15.0);
    const char* heard[] = {"voice_id/1_1.mp3", "voice_id/1_2.mp3", "voice_id/1_3.mp3", "voice_id/1_4.mp3"};
    const auto voices = playsUnder("voice_id/");
    ASSERT_EQ(voices.size(), std::size(heard));
    for (size_t i = 0; i < voices.size(); ++i) EXPECT_EQ(voices[i]["file"].asString(), heard[i]);
    EXPECT_EQ(lineColour(kit(), 4), "red");
}

TEST_F(NarrationTest, VoiceOffDuringLine2StopsTheClipAndTheRestRunsOnSilently) {
    start(&SceneRead01::scene);
    host().advanceTo(7.0);
    auto line2 = plays("voice_id/1_2.mp3");
    ASSERT_EQ(line2.size(), 1u);
    press(kit().btnVoice);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1);
    EXPECT_FALSE(GlobalVar::playVoice);
    EXPECT_TRUE(host().first("effect", eng::Json::object().set("op", "stop").set("handle", line2[0]["handle"])));

    host().advanceTo(21.5 - kFrame);
    // The two are clips 1 and 2, both started before the press.
    EXPECT_EQ(playsUnder("voice_id/").size(), 2u) << "no further line is heard";
    EXPECT_EQ(lineColour(kit(), 2), "red") << "the line that was red stays red";
    EXPECT_EQ(lineColour(kit(), 3), "black");
    host().advanceTo(21.5 + kFrame);
    EXPECT_EQ(lineColour(kit(), 4), "black");
    EXPECT_EQ(lineColour(kit(), 2), "red");
    EXPECT_TRUE(replaces().empty());
}

TEST_F(NarrationTest, SilencedNarrationStillTurnsThePageInAutoModeAndTheNextPageReads) {
    start(&SceneRead01::scene, kAuto);
    host().advanceTo(7.0);
    // The toggle is hidden in auto mode; switch it the way the menu would.
    kit().btnVoice->activate();
    ASSERT_FALSE(GlobalVar::playVoice);
    host().advanceTo(21.5 + kFrame);
    auto turned = replaces();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]["scene"].asString(), "SceneRead02");
    // The same moment as with the voice on: silencing the clips does not shorten the sequence.
    EXPECT_NEAR(at(turned[0]), 21.5, kFrame + 1e-6);
    EXPECT_TRUE(GlobalVar::playVoice) << "leaving in auto mode switches the voice back on";
    // Page 2 starts at about 21.5 s and its first clip is due 0.5 s later. The second frame allows
    // for the turn itself coming a frame late.
    host().advanceTo(22.0 + 2 * kFrame);
    EXPECT_EQ(plays("voice_id/2_1.mp3").size(), 1u);
}

TEST_F(NarrationTest, VoiceOnRestartsFromLine1AfterHalfASecond) {
    start(&SceneRead01::scene);
    // After the end, the toggle shows state 1 and reads again.
    host().advanceTo(22.0);
    ASSERT_EQ(kit().btnVoice->selectedIndex(), 1);
    press(kit().btnVoice);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 0);
    host().advanceTo(22.5 + kFrame);
    auto first = plays("voice_id/1_1.mp3");
    // The first play was at 0.5 s, in the reading that started with the page.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(at(first[1]), 22.5, kFrame + 1e-6);
    EXPECT_EQ(lineColour(kit(), 1), "red");

    // Off and on again in the middle: the old sequence is dropped, the new one ends 21.5 s later.
    host().advanceTo(30.0);
    press(kit().btnVoice);
    host().advanceTo(31.0);
    press(kit().btnVoice);
    host().advanceTo(31.5 + kFrame);
    // The three plays are those at 0.5, 22.5 and 31.5 s.
    EXPECT_EQ(plays("voice_id/1_1.mp3").size(), 3u);
    // The dropped sequence would have read line 3 at 31.9 s, with the voice on again.
    host().advanceTo(33.0);
    EXPECT_EQ(plays("voice_id/1_3.mp3").size(), 1u);
    // Half a second past 43.5 s, when the dropped sequence would have switched the toggle to state
    // 1.
    host().advanceTo(44.0);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 0) << "the dropped sequence's end never comes";
    // The newest reading started with the press at 31.0 s, and 31.0 + 21.5 = 52.5.
    host().advanceTo(52.5 - 2 * kFrame);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 0);
    host().advanceTo(52.5 + kFrame);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1);
}

TEST_F(NarrationTest, PageEnteredWithTheVoiceOffStaysQuiet) {
    start(&SceneRead02::scene, {false, false, true});
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1);
    // Well past 23.85 s, the end of page 2's narration, so a late clip would have been heard by
    // now.
    host().advanceTo(30.0);
    EXPECT_TRUE(playsUnder("voice_id/").empty());
    // Differs from switching the voice off during a reading, where the sequence runs on silently:
    // here none was started.
    EXPECT_EQ(page<SceneRead02>()->numberOfRunningActions(), 0) << "no narration sequence runs";
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(lineColour(kit(), n), "black");
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1);
}

// Page 7 keeps its voice toggle in auto mode, and a child's press there works as when reading
// alone, while the page goes on playing itself.
TEST_F(NarrationTest, OnPage7InAutoModeTheVoiceToggleSilencesTheRestAndThePageStillTurns) {
    start(&SceneRead07::scene, kAuto);
    ASSERT_TRUE(kit().btnVoice->isVisible());
    host().advanceTo(8.0);
    auto line2 = plays("voice_id/7_2.mp3");
    ASSERT_EQ(line2.size(), 1u);
    press(kit().btnVoice);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1);
    EXPECT_FALSE(GlobalVar::playVoice);
    EXPECT_TRUE(host().first("effect", eng::Json::object().set("op", "stop").set("handle", line2[0]["handle"])));

    host().advanceTo(25.0 - 2 * kFrame);
    EXPECT_EQ(playsUnder("voice_id/").size(), 3u) << "no further line is heard";
    EXPECT_EQ(lineColour(kit(), 2), "red");
    EXPECT_TRUE(replaces().empty());
    host().advanceTo(25.0 + kFrame);
    auto turned = replaces();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]["scene"].asString(), "SceneRead08");
    EXPECT_EQ(turned[0]["transition"].asString(), "pageturn-forward");
    EXPECT_NEAR(at(turned[0]), 25.0, kFrame + 1e-6);
    EXPECT_TRUE(GlobalVar::playVoice) << "the next page reads";
    // The turn at 25.0 s takes one second, so by now it is over and kit() can be asked about page
    // 8, whose first clip was due at 25.5 s.
    host().advanceTo(26.0 + 2 * kFrame);
    EXPECT_EQ(plays("voice_id/8_1.mp3").size(), 1u);
    EXPECT_FALSE(kit().btnVoice->isVisible()) << "page 8 hides its toggle in auto mode";
}

TEST_F(NarrationTest, OnPage7InAutoModeTheVoiceSwitchedOnAgainRestartsTheWholeWait) {
    start(&SceneRead07::scene, kAuto);
    host().advanceTo(8.0);
    press(kit().btnVoice);
    host().advanceTo(10.0);
    // The new reading counts from this press: first clip at 10.5 s, end at 10.0 + 25.0 = 35.0 s.
    press(kit().btnVoice);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 0);
    EXPECT_TRUE(GlobalVar::playVoice);
    host().advanceTo(10.5 + kFrame);
    auto first = plays("voice_id/7_1.mp3");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(at(first[1]), 10.5, kFrame + 1e-6);
    EXPECT_EQ(lineColour(kit(), 1), "red");
    EXPECT_EQ(lineColour(kit(), 2), "black");
    // The first reading would have reached line 3 at 12.8 s; the new one gets there at 22.8 s.
    host().advanceTo(20.0);
    EXPECT_TRUE(plays("voice_id/7_3.mp3").empty());
    // The auto chain was not touched: the rooster pecks again at 11.0 s.
    EXPECT_EQ(plays("sfx/07AyamMakan.mp3").size(), 2u);

    // Without the restart the page would have turned at 25.0 s.
    host().advanceTo(25.0 + kFrame);
    EXPECT_TRUE(replaces().empty()) << "the first reading's end never comes";
    host().advanceTo(35.0 - 2 * kFrame);
    EXPECT_TRUE(replaces().empty());
    // Exactly one turn, at the new reading's end: the two seconds of silence and the 8 s read
    // before them are not credited to the wait.
    host().advanceTo(35.0 + kFrame);
    auto turned = replaces();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]["scene"].asString(), "SceneRead08");
    EXPECT_NEAR(at(turned[0]), 35.0, kFrame + 1e-6);
}

}  // namespace
}  // namespace storytest
