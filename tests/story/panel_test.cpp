// The text panel: where it is built, the narration toggle's slide (also when interrupted), the
// hidden text carried to the next page, and the five-line layout.
#include <cmath>

#include "app/GlobalVar.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"

namespace storytest {
namespace {

// Hiding moves things up: the panel and lines by 129 points, the toggles by 120. what is the
// node's name, which is checked along with its position.
struct Place {
    const char* what;
    eng::Vec2 shown, hidden;
};

// The panel, the four lines and the two toggles.
const Place kPlaces[] = {
    {"panelStory", {558, 704}, {558, 833}},  {"textLine1", {558, 747}, {558, 876}},
    {"textLine2", {558, 721}, {558, 850}},   {"textLine3", {558, 695}, {558, 824}},
    {"textLine4", {558, 669}, {558, 798}},   {"btnVoice", {870, 590}, {870, 710}},
    {"btnNaration", {970, 590}, {970, 710}},
};

// The order must match kPlaces, because the tests pair the two lists by index: the panel, the
// lines, then the toggles, 1 + 4 + 2 = 7 on a four-line page.
std::vector<eng::Node*> sliding(const story::PageKit& kit) {
    std::vector<eng::Node*> nodes{kit.text.panelStory};
    nodes.insert(nodes.end(), kit.text.textLine.begin(), kit.text.textLine.end());
    nodes.push_back(kit.btnVoice);
    nodes.push_back(kit.btnNaration);
    return nodes;
}

void expectAt(const story::PageKit& kit, bool shown) {
    auto nodes = sliding(kit);
    // Guards the index into kPlaces below. A failure here leaves only this helper, and the calling
    // test goes on.
    ASSERT_EQ(nodes.size(), std::size(kPlaces));
    for (size_t i = 0; i < nodes.size(); ++i) {
        eng::Vec2 want = shown ? kPlaces[i].shown : kPlaces[i].hidden;
        EXPECT_EQ(nodes[i]->name(), kPlaces[i].what);
        EXPECT_NEAR(nodes[i]->position().x, want.x, 1e-3) << kPlaces[i].what;
        EXPECT_NEAR(nodes[i]->position().y, want.y, 1e-3) << kPlaces[i].what;
    }
}

class PanelTest : public PageTest {};

TEST_F(PanelTest, BuiltWhereTheSwitchSays) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        start(&SceneRead01::scene, {false, true, shown});
        expectAt(kit(), shown);
        // The two toggles count in opposite ways: index 1 means the text is shown, while index 0
        // means the voice is on, as it is in both rounds.
        EXPECT_EQ(kit().btnNaration->selectedIndex(), shown ? 1 : 0);
        EXPECT_EQ(kit().btnVoice->selectedIndex(), 0);
    }
}

TEST_F(PanelTest, ToggleHidesAndShowsInOneSecond) {
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    press(kit().btnNaration);
    // The index and the global switch change at once on the press; only the positions take the
    // second.
    EXPECT_EQ(kit().btnNaration->selectedIndex(), 0);
    EXPECT_FALSE(GlobalVar::showNaration);
    // Pressed at 1.0 s, the slide must end at 2.0 s. Looking two frames before and one frame after
    // pins its length without relying on the exact last frame.
    host().advanceTo(2.0 - 2 * kFrame);
    EXPECT_LT(kit().text.panelStory->position().y, 833.f) << "still sliding";
    host().advanceTo(2.0 + kFrame);
    expectAt(kit(), false);

    press(kit().btnNaration);
    EXPECT_TRUE(GlobalVar::showNaration);
    EXPECT_EQ(kit().btnNaration->selectedIndex(), 1);
    host().advance(1.0 + kFrame);
    expectAt(kit(), true);
}

TEST_F(PanelTest, ToggleDuringTheSlideTurnsBackFromWhereItIs) {
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    press(kit().btnNaration);
    host().advanceTo(1.5);
    std::vector<eng::Vec2> midway;
    // Positions are copied before the second press, since they are the starting points of the way
    // back.
    for (eng::Node* n : sliding(kit())) midway.push_back(n->position());
    // The panel covers 129 points in a second, so the 2.5 allowed here is about 0.02 s of travel.
    EXPECT_NEAR(midway[0].y, (704 + 833) / 2.0, 2.5) << "half way up after half a second";

    // The toggle itself is moving: it is hit where it stands now.
    press(kit().btnNaration);
    EXPECT_TRUE(GlobalVar::showNaration);
    host().advanceTo(2.0);
    auto nodes = sliding(kit());
    // For the panel, turned at about 768.5, this gives (768.5 + 704) / 2 = 736.25 at 2.0 s. A way
    // back at the old speed would already have reached 704 by then.
    for (size_t i = 0; i < nodes.size(); ++i) {
        // From where it stopped, a full second back to the shown place: half way there now.
        float want = (midway[i].y + kPlaces[i].shown.y) / 2;
        EXPECT_NEAR(nodes[i]->position().y, want, 2.5) << kPlaces[i].what;
    }
    host().advanceTo(2.5 - 2 * kFrame);
    EXPECT_GT(kit().text.panelStory->position().y, 704.5f) << "the way back takes a full second";
    host().advanceTo(2.5 + kFrame);
    expectAt(kit(), true);
}

// The hidden state crosses to the next page in GlobalVar::showNaration, which the press sets to
// false and the new page's build reads.
TEST_F(PanelTest, HiddenTextStaysHiddenOnTheNextPage) {
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    press(kit().btnNaration);
    host().advanceTo(2.5);
    press(kit().btnNext);
    // The first slide was over at 2.0 s. The next page comes half a second after the button is
    // pressed at 2.5 s, and two frames are added for the change.
    host().advanceTo(3.0 + 2 * kFrame);
    ASSERT_NE(page<SceneRead02>(), nullptr);
    expectAt(kit(), false);
    EXPECT_EQ(kit().btnNaration->selectedIndex(), 0);

    // And it comes back on this page too.
    host().advanceTo(4.5);
    press(kit().btnNaration);
    host().advance(1.0 + kFrame);
    expectAt(kit(), true);
}

// The five-line page builds its elements in one place and slides them to slightly other ones.
TEST_F(PanelTest, FiveLineLayoutBuildsAndSlidesToItsOwnPlaces) {
    // Each pair is the shown place, then the hidden one.
    const story::PanelLayout atStart{
        .panel = {{558, 694}, {558, 843}},
        .lines = {{{558, 747}, {558, 894}},
                  {{558, 721}, {558, 868}},
                  {{558, 695}, {558, 842}},
                  {{558, 669}, {558, 816}},
                  {{558, 643}, {558, 790}}},
        .voice = {{870, 571}, {870, 713}},
        .naration = {{970, 571}, {970, 713}},
    };
    // Only some places differ from the built ones: the lines hide 2 points higher, and both
    // toggles stand 3 points lower whether shown or hidden. The panel's own places stay the same.
    story::PanelLayout slide = atStart;
    slide.lines = {{{558, 747}, {558, 896}},
                   {{558, 721}, {558, 870}},
                   {{558, 695}, {558, 844}},
                   {{558, 669}, {558, 818}},
                   {{558, 643}, {558, 792}}};
    slide.voice = {{870, 568}, {870, 710}};
    slide.naration = {{970, 568}, {970, 710}};
    const story::PanelGeometry fiveLines{atStart, slide, {1, 1.17f}, {}};

    // Page 1 is started only to have a running app and director; the scene made by hand replaces
    // it below.
    start(&SceneRead01::scene);
    auto scene = eng::Scene::create();
    auto layer = eng::Layer::create();
    scene->addChild(layer.get());
    // Must come after start, which sets the switch to true, and before build, which picks the
    // hidden places from it.
    GlobalVar::showNaration = false;
    story::TextPanel panel;
    panel.build(layer.get(), fiveLines, 11);
    auto menu = eng::Menu::create();
    layer->addChild(menu.get(), 1);
    auto* voice = app::addToggle(menu.get(), "btnVoice", "gfx/ButtonVoice1.png", "gfx/ButtonVoice2.png", {}, {});
    auto* naration =
        app::addToggle(menu.get(), "btnNaration", "gfx/ButtonNaration1.png", "gfx/ButtonNaration2.png", {}, {});
    panel.placeToggles(voice, naration);
    // The frame that follows lets the new scene take over, so that the slides below run on it.
    eng::director().replaceScene(scene);
    host().frame();

    ASSERT_EQ(panel.lineCount(), 5);
    EXPECT_EQ(panel.textLine[4]->name(), "textLine5");
    EXPECT_FALSE(panel.textLine[4]->text().empty()) << "the fifth sentence of its page";
    // 790 is the hidden place for building; a slide would have ended at 792.
    EXPECT_EQ(panel.textLine[4]->position(), (eng::Vec2{558, 790}));
    EXPECT_EQ(voice->position(), (eng::Vec2{870, 713}));

    panel.highlight(5);
    EXPECT_EQ(panel.textLine[4]->color(), (eng::Color3{255, 0, 0}));
    EXPECT_EQ(panel.textLine[3]->color(), (eng::Color3{0, 0, 0}));

    // Nothing is sliding yet, so this also checks that stopping an idle panel does not hold up the
    // next slide.
    panel.stopSliding();
    panel.slideTo(true);
    host().advance(1.0 + kFrame);
    EXPECT_EQ(panel.panelStory->position(), (eng::Vec2{558, 694}));
    EXPECT_EQ(panel.textLine[4]->position(), (eng::Vec2{558, 643}));
    // From here the slide's places count: the toggle ends at 568, not at the 571 of the build
    // layout.
    EXPECT_EQ(voice->position(), (eng::Vec2{870, 568}));
    panel.slideTo(false);
    host().advance(1.0 + kFrame);
    // Hiding again does not lead back to where the line was built: it began at 894 and ends at
    // 896. The toggle likewise ends at 710 instead of 713.
    EXPECT_EQ(panel.textLine[0]->position(), (eng::Vec2{558, 896}));
    EXPECT_EQ(naration->position(), (eng::Vec2{970, 710}));
}

}  // namespace
}  // namespace storytest
