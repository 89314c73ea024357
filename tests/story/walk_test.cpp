// The whole book in auto mode without a touch after the picker: every page turn when its
// narration ends, every clip at its time, then the ending and back to the menu.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GlobalVar.h"
#include "front/SceneMenu.h"
#include "page_fixture.h"
#include "story_text.h"

namespace storytest {
namespace {

struct PageTiming {
    std::string scene;
    std::vector<std::pair<std::string, double>> clips;  // file, seconds after the page was entered
    double end;                                         // cekOtomatis
};

// A page's narration as the book's text gives it: the first clip after 0.5 s, each further one
// after the slot of the one before, the end after the last one's.
PageTiming timingOf(int page) {
    char scene[16];
    std::snprintf(scene, sizeof scene, "SceneRead%02d", page);
    PageTiming timing{scene, {}, 0};
    double t = 0.5;
    for (const manifest::NarrationClip& clip : manifest::narrationClips()) {
        if (clip.page != page) continue;
        timing.clips.emplace_back(std::string(clip.file), t);
        t += clip.slotSeconds;
    }
    timing.end = t;
    return timing;
}

class WalkTest : public PageTest {};

TEST_F(WalkTest, AutoModeReadsTheBookFromThePickerThroughTheEndingBackToTheMenu) {
    start(&SceneMenu::scene);
    // The walk starts at page 1 once every page is written; until then at the first page from
    // which every page up to the last is there.
    int first = app::pageCount();
    while (first > 1 && app::hasStoryPage(first - 1)) --first;
    ASSERT_TRUE(app::hasStoryPage(first));
    SCOPED_TRACE("from page " + std::to_string(first));

    host().advanceTo(1.0);
    host().tap({582, 330});
    host().advanceTo(2.5);
    const int i = first - 1;
    host().tap({float(116 + 259 * (i % 3)), float(680 - 160 * (i / 3))});
    host().tap({905, 437});  // auto
    const double chosen = host().now();

    std::vector<PageTiming> pages;
    double length = 0;
    for (int n = first; n <= app::pageCount(); ++n) {
        pages.push_back(timingOf(n));
        length += pages.back().end;
    }
    host().advanceTo(chosen + 0.5 + length + manifest::kEndingNarrationSeconds + 3.0);

    // The picker's fade, a page turn after each page, the fade to the ending, the fade home.
    auto switches = replaces();
    ASSERT_EQ(switches.size(), pages.size() + 2);
    EXPECT_NEAR(at(switches[0]), chosen + 0.5, 2 * kFrame);
    size_t clips = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        const PageTiming& page = pages[k];
        SCOPED_TRACE(page.scene);
        const double entered = at(switches[k]);
        EXPECT_EQ(switches[k]["scene"].asString(), page.scene);
        EXPECT_EQ(switches[k]["transition"].asString(), k == 0 ? "fade" : "pageturn-forward");
        for (const auto& [file, after] : page.clips) {
            auto heard = plays(file);
            ASSERT_EQ(heard.size(), 1u) << file;
            EXPECT_NEAR(at(heard[0]) - entered, after, 2 * kFrame) << file;
        }
        clips += page.clips.size();
        EXPECT_NEAR(at(switches[k + 1]) - entered, page.end, 2 * kFrame) << "turns when its narration ends";
    }
    EXPECT_EQ(playsUnder("voice_id/").size(), clips);

    const eng::Json& ending = switches[pages.size()];
    EXPECT_EQ(ending["scene"].asString(), "SceneTamat");
    EXPECT_EQ(ending["transition"].asString(), "fade");
    const eng::Json& home = switches[pages.size() + 1];
    EXPECT_EQ(home["scene"].asString(), "SceneMenu");
    EXPECT_EQ(home["transition"].asString(), "fade");
    EXPECT_NEAR(at(home) - at(ending), manifest::kEndingNarrationSeconds, 2 * kFrame);
    auto narration = host().find("music", eng::Json::object().set("op", "play").set("file", "sfx/tamat.mp3"));
    ASSERT_EQ(narration.size(), 1u);
    EXPECT_NEAR(at(narration[0]), at(ending), 2 * kFrame);
    auto theme = host().find("music", eng::Json::object().set("op", "play").set("file", "sfx/theme.mp3"));
    ASSERT_FALSE(theme.empty());
    EXPECT_NEAR(at(theme.back()), at(home), 2 * kFrame) << "the theme returns with the way home";
    EXPECT_EQ(book().currentScene()->name(), "SceneMenu");
    EXPECT_TRUE(GlobalVar::autoPlay);
}

}  // namespace
}  // namespace storytest
