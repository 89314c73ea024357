// Transitions drawn for real: the fade through black, the curled page, the tiled fades.
#include "render_fixture.h"

namespace rt {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

class TransitionTest : public RenderTest {
protected:
    // A red scene running, a blue one coming in through `make`, shown at `progress`.
    void showHalfWay(const std::function<eng::Ref<eng::TransitionScene>(eng::Ref<eng::Scene>)>& make,
                     double progress = 0.5) {
        writeSolid(assets() / "red.png", 1024, 768, kRed);
        writeSolid(assets() / "blue.png", 1024, 768, kBlue);
        eng::Layer* a = nullptr;
        eng::Layer* b = nullptr;
        auto sa = sceneWithLayer(&a);
        auto sb = sceneWithLayer(&b);
        for (auto [layer, file] : {std::pair{a, "red.png"}, {b, "blue.png"}}) {
            auto s = eng::Sprite::create(file);
            s->setPosition(512, 384);
            layer->addChild(s.get());
        }
        director().runWithScene(sa);
        draw();
        director().replaceScene(make(sb));
        host().advance(progress);
        ASSERT_TRUE(director().isTransitionRunning());
    }
};

TEST_F(TransitionTest, AFadeGoesThroughBlack) {
    struct Case {
        double at;
        Rgba want;
    };
    for (auto c : {Case{0.25, {128, 0, 0, 255}}, Case{0.5, kBlack}, Case{0.75, {0, 0, 128, 255}}}) {
        SCOPED_TRACE(c.at);
        start(1024, 768);
        showHalfWay([](auto s) { return eng::transitionFade(1.0, s); }, c.at);
        EXPECT_TRUE(near(at(512, 384), c.want, 12));
        EXPECT_TRUE(near(at(10, 10), c.want, 12));
    }
}

TEST_F(TransitionTest, APageTurnHalfWayShowsBothScenesAndACurl) {
    director().setDepthTest(true);
    showHalfWay([](auto s) { return eng::transitionPageTurn(1.0, s, false); });
    // The old page still covers the top left; the new one shows at the bottom right.
    EXPECT_TRUE(near(at(60, 700), kRed));
    EXPECT_TRUE(near(at(1000, 20), kBlue));
    // Along the diagonal the page is lifted and shaded: darker red than the flat page, no blue.
    int curled = 0, flipped = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        Rgba c = at(1024 * t, 768 * (1 - t));
        curled += c[0] > 60 && c[0] < 230 && c[2] < 30;
        flipped += c[0] > 200 && c[2] < 30;
    }
    EXPECT_GT(curled, 3);
    EXPECT_GT(flipped, 10);
    // The lifted page comes towards the viewer: the curl is one mesh drawn in one call beside the
    // flat page, its band cut into strips along the fold (24 of them, two triangles each where
    // they cross the page whole), not into a grid of small cells.
    EXPECT_LE(renderer().lastFrame().drawCalls, 3);
    EXPECT_GE(renderer().lastFrame().triangles, 48);
    EXPECT_LE(renderer().lastFrame().triangles, 150);
}

TEST_F(TransitionTest, APageTurnDrawsTheTurningPageIntoItsTargetOnlyWhenItChanged) {
    director().setDepthTest(true);
    eng::Sprite* red = nullptr;
    showHalfWay(
        [&](auto s) {
            red = static_cast<eng::Sprite*>(director().runningScene()->children()[0]->children()[0].get());
            return eng::transitionPageTurn(1.0, s, false);
        },
        0.3);
    // The pages held still: their targets keep them, so a frame is the turning page (its bend
    // and its flat part) and the flat page beside it.
    const long wholeTarget = 1024L * 768;
    host().frame();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 3);
    EXPECT_EQ(renderer().lastFrame().targetPixels, 0);
    EXPECT_TRUE(near(at(60, 700), kRed));
    // The page changes while it turns: drawn into its target again where it changed, and seen so.
    red->setColor({128, 0, 0});
    host().frame();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 4);
    EXPECT_GT(renderer().lastFrame().targetPixels, 0);
    EXPECT_TRUE(near(at(60, 700), {128, 0, 0, 255}));
    host().frame();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 3);
    // A context lost meanwhile took the targets along: the pages are drawn into new ones, one
    // whole page a frame (the flat page meanwhile drawn straight where it shows).
    director().contextRecreated();
    host().frame();
    EXPECT_EQ(renderer().lastFrame().targetPixels, wholeTarget);
    EXPECT_TRUE(near(at(60, 700), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(1000, 20), kBlue));
    host().frame();
    EXPECT_EQ(renderer().lastFrame().targetPixels, wholeTarget);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 4);
    EXPECT_TRUE(near(at(1000, 20), kBlue));
    host().frame();
    EXPECT_EQ(renderer().lastFrame().drawCalls, 3);
}

TEST_F(TransitionTest, APageTurnShowsAnotherPictureThatTookThePageTexturesPlace) {
    director().setDepthTest(true);
    eng::Sprite* page = nullptr;
    showHalfWay(
        [&](auto s) {
            page = static_cast<eng::Sprite*>(director().runningScene()->children()[0]->children()[0].get());
            return eng::transitionPageTurn(1.0, s, false);
        },
        0.3);
    host().frame();
    ASSERT_TRUE(near(at(60, 700), kRed));
    // The red picture goes and a green one of the same size comes into its place in the renderer:
    // the same triangles, another picture. The turning page's target shows it.
    writeSolid(assets() / "green.png", 1024, 768, {0, 255, 0, 255});
    renderer().releaseTexture(*page->texture());
    page->setTexture("green.png");
    host().frame();
    EXPECT_GT(renderer().lastFrame().targetPixels, 0);
    EXPECT_TRUE(near(at(60, 700), {0, 255, 0, 255}));
}

TEST_F(TransitionTest, APageTurnDrawsItsPagesAgainWhenTheDesignSizeChanges) {
    director().setDepthTest(true);
    showHalfWay([](auto s) { return eng::transitionPageTurn(1.0, s, false); }, 0.3);
    host().frame();
    // Both pages are in their targets. At twice the design size the same pictures cover only the
    // view's bottom-left quarter: the old page no longer lies at the top left.
    director().setDesignResolution({2048, 1536});
    host().frame();
    const std::vector<uint8_t> saved = context().readPixels();
    EXPECT_FALSE(near(at(100, 1400), kRed));
    renderer().setDrawSavings(false);
    renderer().drawFrame(director().runningScene());
    renderer().setDrawSavings(true);
    const std::vector<uint8_t> whole = context().readPixels();
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != saved[i];
    EXPECT_EQ(differing, 0u);
    director().setDesignResolution({1024, 768});
}

TEST_F(TransitionTest, APageTurnBackwardsCurlsTheNewPageIn) {
    director().setDepthTest(true);
    showHalfWay([](auto s) { return eng::transitionPageTurn(1.0, s, true); }, 0.2);
    // Early on most of the old page shows; the new page still lies turned over at the top left,
    // its back (shaded) towards the viewer.
    EXPECT_TRUE(near(at(1000, 20), kRed));
    const Rgba back = at(20, 748);
    EXPECT_GT(back[2], 150);
    EXPECT_LT(back[2], 240);
    EXPECT_LT(back[0], 30);
    host().advance(0.79);
    EXPECT_TRUE(near(at(1000, 20), kBlue, 60));
}

TEST_F(TransitionTest, PageTurnsEndOnTheNewScene) {
    showHalfWay([](auto s) { return eng::transitionPageTurn(1.0, s, false); });
    host().advance(0.6);
    EXPECT_FALSE(director().isTransitionRunning());
    for (auto [x, y] : {std::pair{10.f, 10.f}, {512.f, 384.f}, {1014.f, 758.f}}) EXPECT_TRUE(near(at(x, y), kBlue));
}

TEST_F(TransitionTest, TiledFadesShrinkTheirTilesInOrder) {
    struct Case {
        const char* name;
        std::function<eng::Ref<eng::TransitionScene>(eng::Ref<eng::Scene>)> make;
        eng::Vec2 goneFirst, goesLast;
    };
    const std::vector<Case> cases = {
        {"towards the top right", [](auto s) { return eng::transitionFadeTR(1.0, s); }, {10, 10}, {992, 736}},
        {"towards the bottom left", [](auto s) { return eng::transitionFadeBL(1.0, s); }, {1014, 758}, {32, 32}},
        {"upwards", [](auto s) { return eng::transitionFadeUp(1.0, s); }, {512, 20}, {512, 748}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1024, 768);
        showHalfWay(c.make);
        EXPECT_TRUE(near(at(c.goneFirst.x, c.goneFirst.y), kBlue));
        EXPECT_TRUE(near(at(c.goesLast.x, c.goesLast.y), kRed));
        // Half way some tiles are gone, some whole and some shrinking: both scenes show.
        int red = 0, samples = 0;
        for (float x = 4; x < 1024; x += 16)
            for (float y = 4; y < 768; y += 16, ++samples) red += at(x, y)[0] > 128;
        EXPECT_GT(red, samples / 10);
        EXPECT_LT(red, samples * 9 / 10);
    }
}

}  // namespace
}  // namespace rt
