// The opening: the panel and the buttons built over the picture, and each page's looping track,
// started only when no music plays and music is on.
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

struct Track {
    const char* page;
    app::SceneFactory scene;
    const char* file;
    // The page's text lines, and the height the two toggles are built at with the text shown.
    int lines = 4;
    float togglesY = 590;
};

const Track kTracks[] = {
    {"SceneRead01", &SceneRead01::scene, "sfx/07Backsound.mp3"},
    {"SceneRead02", &SceneRead02::scene, "sfx/BacksoundRead.mp3"},
    {"SceneRead03", &SceneRead03::scene, "sfx/03Backsound.mp3"},
    {"SceneRead04", &SceneRead04::scene, "sfx/BacksoundRead.mp3"},
    {"SceneRead05", &SceneRead05::scene, "sfx/05BacksoundDesa.mp3"},
    {"SceneRead06", &SceneRead06::scene, "sfx/06backsoundairterjun.mp3"},
    {"SceneRead07", &SceneRead07::scene, "sfx/07Backsound.mp3"},
    {"SceneRead08", &SceneRead08::scene, "sfx/08RiuhPenonton.mp3"},
    {"SceneRead09", &SceneRead09::scene, "sfx/BacksoundRead.mp3"},
    {"SceneRead10", &SceneRead10::scene, "sfx/10Backsound.mp3"},
    {"SceneRead11", &SceneRead11::scene, "sfx/11Backsound.mp3", 5, 571},
    // The track's name holds a blank.
    {"SceneRead12", &SceneRead12::scene, "sfx/12Rakyat Bersorak.mp3"},
};

class OpeningTest : public PageTest {
protected:
    std::vector<eng::Json> musicPlays() { return host().find("music", eng::Json::object().set("op", "play")); }
};

TEST_F(OpeningTest, EachPageLoopsItsTrackWhenMusicIsOnAndNothingPlays) {
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.page);
        start(t.scene);
        auto played = musicPlays();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0]["file"].asString(), t.file);
        EXPECT_TRUE(played[0]["loop"].asBool());

        start(t.scene, kReadAlone, /*musicOn=*/false);
        EXPECT_TRUE(musicPlays().empty());
    }
}

TEST_F(OpeningTest, MusicAlreadyPlayingIsLeftAlone) {
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    // Turning the page stops page 1's track first, so page 2 starts its own.
    press(kit().btnNext);
    host().advanceTo(1.5 + kFrame);
    auto played = musicPlays();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]["file"].asString(), "sfx/BacksoundRead.mp3");

    // A track still playing when a page opens carries on.
    eng::audio().playBackgroundMusic("sfx/theme.mp3", true);
    size_t before = musicPlays().size();
    eng::Ref<eng::Scene> again = SceneRead03::scene();
    EXPECT_EQ(musicPlays().size(), before);
}

// The picture first, then the panel and its lines over it, and last the button menu at z 1 with
// its five buttons in order, each where it stands and with its pictures.
TEST_F(OpeningTest, PanelAndButtonsStandOverThePicture) {
    struct Button {
        const char* name;
        eng::Vec2 at;
        std::vector<const char*> pictures;  // one per state
    };
    const Button kButtons[] = {
        {"btnHome", {47, 710}, {"gfx/ButtonHome.png"}},
        {"btnPrev", {50, 50}, {"gfx/ButtonPrev.png"}},
        {"btnNext", {974, 50}, {"gfx/ButtonNext.png"}},
        {"btnVoice", {870, 590}, {"gfx/ButtonVoice1.png", "gfx/ButtonVoice2.png"}},
        {"btnNaration", {970, 590}, {"gfx/ButtonNaration1.png", "gfx/ButtonNaration2.png"}},
    };
    auto pictureOf = [](eng::Node* item) {
        auto* image = dynamic_cast<eng::MenuItemImage*>(item);
        return image ? image->normalImage()->file() : std::string("(not an image)");
    };
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.page);
        start(t.scene);
        const auto& children = book().currentScene()->children().front()->children();
        ASSERT_GT(children.size(), 6u);
        std::vector<std::string> tail{"panelStory"};
        for (int n = 1; n <= t.lines; ++n) tail.push_back("textLine" + std::to_string(n));
        tail.push_back("menu");
        for (size_t i = 0; i < children.size(); ++i) {
            eng::Node* child = children[i].get();
            size_t fromTail = i + std::size(tail) - children.size();
            if (i + std::size(tail) >= children.size()) {
                EXPECT_EQ(child->name(), tail[fromTail]);
            } else {
                EXPECT_NE(dynamic_cast<eng::Sprite*>(child), nullptr) << child->name() << " is a picture";
            }
            EXPECT_EQ(child->zOrder(), child->name() == "menu" ? 1 : 0) << child->name();
        }
        eng::Node* menu = children.back().get();
        EXPECT_EQ(menu->position(), (eng::Vec2{0, 0}));
        ASSERT_EQ(menu->children().size(), std::size(kButtons));
        for (size_t i = 0; i < std::size(kButtons); ++i) {
            const Button& want = kButtons[i];
            eng::Node* item = menu->children()[i].get();
            EXPECT_EQ(item->name(), want.name);
            eng::Vec2 at = want.at;
            if (item == kit().btnVoice || item == kit().btnNaration) at.y = t.togglesY;
            EXPECT_EQ(item->position(), at) << want.name;
            if (auto* toggle = dynamic_cast<eng::MenuItemToggle*>(item)) {
                int was = toggle->selectedIndex();
                for (int state = 0; state < int(want.pictures.size()); ++state) {
                    toggle->setSelectedIndex(state);
                    EXPECT_EQ(pictureOf(toggle->selectedItem()), want.pictures[size_t(state)]) << want.name;
                }
                toggle->setSelectedIndex(was);
            } else {
                ASSERT_EQ(want.pictures.size(), 1u) << want.name;
                EXPECT_EQ(pictureOf(item), want.pictures[0]);
                auto* image = dynamic_cast<eng::MenuItemImage*>(item);
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->selectedImage()->file(), want.pictures[0]) << "the same picture pressed";
            }
        }
    }
}

// A page may squeeze a long line to fit the panel; its other lines keep their full width, and
// every line stays centred where it stands.
TEST_F(OpeningTest, LinesAreScaledAsTheirPageSays) {
    struct Scales {
        const char* page;
        app::SceneFactory scene;
        std::vector<eng::Vec2> lines;
    };
    const Scales kScales[] = {
        {"SceneRead01", &SceneRead01::scene, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"SceneRead04", &SceneRead04::scene, {{0.97f, 1}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Scales& want : kScales) {
        SCOPED_TRACE(want.page);
        start(want.scene);
        ASSERT_EQ(kit().text.lineCount(), int(want.lines.size()));
        for (size_t i = 0; i < want.lines.size(); ++i) {
            const eng::Label* line = kit().text.textLine[i];
            EXPECT_FLOAT_EQ(line->scaleX(), want.lines[i].x) << line->name();
            EXPECT_FLOAT_EQ(line->scaleY(), want.lines[i].y) << line->name();
            EXPECT_EQ(line->position(), (eng::Vec2{558, 747 - 26.f * float(i)})) << line->name();
            EXPECT_EQ(line->anchorPoint(), (eng::Vec2{0.5f, 0.5f})) << line->name();
        }
    }
}

}  // namespace
}  // namespace storytest
