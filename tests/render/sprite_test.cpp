// Sprites drawn for real: transforms, frames, colour, opacity, blending, order and batching.
#include <fstream>
#include <functional>
#include <set>

#include "render_fixture.h"

namespace rt {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// 200 × 100: the left half red, the right half green, except the top quarter rows blue.
void writeMarked(const std::filesystem::path& f) {
    writePicture(f, 200, 100, [](int x, int y) { return y < 25 ? kBlue : x < 100 ? kRed : kGreen; });
}

struct Probe {
    float x, y;
    Rgba want;
};

struct TransformCase {
    const char* name;
    std::function<void(eng::Sprite&)> setup;
    std::vector<Probe> probes;
};

class SpriteTest : public RenderTest {};

TEST_F(SpriteTest, TransformsPlaceThePictureWhereTheEngineSaysItIs) {
    // The picture's centre sits at (512, 384) unless moved; its top strip is blue.
    const std::vector<TransformCase> cases = {
        {"plain",
         [](eng::Sprite&) {},
         {{462, 374, kRed}, {562, 374, kGreen}, {512, 425, kBlue}, {400, 384, kBlack}, {512, 440, kBlack}}},
        {"anchor at the lower left",
         [](eng::Sprite& s) {
             s.setAnchorPoint({0, 0});
         },
         {{550, 400, kRed}, {650, 400, kGreen}, {700, 480, kBlue}, {505, 390, kBlack}}},
        {"scale 2 by 0.5",
         [](eng::Sprite& s) { s.setScaleX(2), s.setScaleY(0.5f); },
         {{330, 380, kRed}, {690, 380, kGreen}, {512, 407, kBlue}, {512, 420, kBlack}}},
        // Clockwise: the left half ends up on top, the blue top strip on the right.
        {"rotated 90 clockwise",
         [](eng::Sprite& s) { s.setRotation(90); },
         {{500, 440, kRed}, {500, 330, kGreen}, {555, 384, kBlue}, {450, 384, kBlack}}},
        {"flipped top to bottom",
         [](eng::Sprite& s) { s.setFlippedY(true); },
         {{462, 394, kRed}, {562, 394, kGreen}, {512, 343, kBlue}, {480, 425, kRed}}},
        {"invisible", [](eng::Sprite& s) { s.setVisible(false); }, {{462, 374, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1024, 768);
        writeMarked(assets() / "m.png");
        auto* layer = runLayer();
        auto s = eng::Sprite::create("m.png");
        s->setPosition(512, 384);
        c.setup(*s);
        layer->addChild(s.get());
        draw();
        for (const auto& p : c.probes) EXPECT_TRUE(near(at(p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(SpriteTest, ParentTransformsPassToChildrenButOpacityDoesNot) {
    writeSolid(assets() / "r.png", 100, 100, kRed);
    writeSolid(assets() / "g.png", 20, 20, kGreen);
    auto* layer = runLayer();
    auto parent = eng::Sprite::create("r.png");
    parent->setPosition(200, 200);
    parent->setScale(2);
    parent->setOpacity(0);
    auto child = eng::Sprite::create("g.png");
    child->setPosition(90, 90);  // near the parent's top-right corner, in the parent's points
    parent->addChild(child.get());
    layer->addChild(parent.get());
    draw();
    // Parent (100 × 100 at scale 2) spans 100 … 300; the child's centre is at 100 + 2 × 90 = 280.
    EXPECT_TRUE(near(at(280, 280), kGreen));
    EXPECT_TRUE(near(at(265, 265), kGreen));  // the child is scaled 2 as well: 40 points wide
    EXPECT_TRUE(near(at(150, 150), kBlack));  // the parent itself is transparent
}

TEST_F(SpriteTest, FramesShowTheirRectangleOfTheSheet) {
    writeMarked(assets() / "sheet.png");
    auto* layer = runLayer();
    // Frame B: the right half of the sheet, below the blue strip.
    auto s = eng::Sprite::create("sheet.png", eng::Rect(100, 25, 100, 75));
    s->setPosition(300, 300);
    layer->addChild(s.get());
    auto frameA = eng::SpriteFrame::create("sheet.png", eng::Rect(0, 25, 100, 75));
    auto t = eng::Sprite::createWithFrame(frameA.get());
    t->setPosition(700, 300);
    layer->addChild(t.get());
    draw();
    for (auto [x, y] : {std::pair{260.f, 270.f}, {340.f, 330.f}, {300.f, 300.f}}) EXPECT_TRUE(near(at(x, y), kGreen));
    for (auto [x, y] : {std::pair{660.f, 270.f}, {740.f, 330.f}}) EXPECT_TRUE(near(at(x, y), kRed));
    // The new frame replaces the picture at once.
    s->setDisplayFrame(frameA.get());
    draw();
    EXPECT_TRUE(near(at(300, 300), kRed));
}

TEST_F(SpriteTest, ColourOpacityAndTransparentPixelsBlendPremultiplied) {
    writeSolid(assets() / "green.png", 1024, 768, kGreen);
    writeSolid(assets() / "white.png", 100, 100, kWhite);
    writeSolid(assets() / "halfred.png", 100, 100, {255, 0, 0, 128});
    auto* layer = runLayer();
    auto bg = eng::Sprite::create("green.png");
    bg->setPosition(512, 384);
    layer->addChild(bg.get());
    auto tinted = eng::Sprite::create("white.png");
    tinted->setPosition(200, 200);
    tinted->setColor({255, 0, 255});
    layer->addChild(tinted.get());
    auto faded = eng::Sprite::create("white.png");
    faded->setPosition(400, 200);
    faded->setOpacity(128);
    layer->addChild(faded.get());
    auto glass = eng::Sprite::create("halfred.png");
    glass->setPosition(600, 200);
    layer->addChild(glass.get());
    auto both = eng::Sprite::create("halfred.png");
    both->setPosition(800, 200);
    both->setOpacity(128);
    layer->addChild(both.get());
    draw();
    EXPECT_TRUE(near(at(200, 200), {255, 0, 255, 255}));
    EXPECT_TRUE(near(at(400, 200), {128, 255, 128, 255}));
    // Half-transparent red over green: half of each, not red added to green.
    EXPECT_TRUE(near(at(600, 200), {128, 127, 0, 255}));
    EXPECT_TRUE(near(at(800, 200), {64, 191, 0, 255}));
}

TEST_F(SpriteTest, LaterChildrenAndHigherZDrawOnTopNegativeZBehindTheParent) {
    for (bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "depth test on" : "depth test off");
        start(1024, 768);
        writeSolid(assets() / "r.png", 100, 100, kRed);
        writeSolid(assets() / "g.png", 100, 100, kGreen);
        writeSolid(assets() / "b.png", 100, 100, kBlue);
        director().setDepthTest(depth);
        auto* layer = runLayer();
        auto add = [&](const char* f, float x, int z) {
            auto s = eng::Sprite::create(f);
            s->setPosition(x, 300);
            layer->addChild(s.get(), z);
            return s.get();
        };
        add("b.png", 560, 1);  // added first, but higher z
        add("r.png", 500, 0);
        add("g.png", 530, 0);  // same z as red, added later
        auto* parent = add("r.png", 200, 0);
        auto under = eng::Sprite::create("g.png");
        under->setPosition(50, 50);
        parent->addChild(under.get(), -1);
        auto over = eng::Sprite::create("b.png");
        over->setPosition(140, 50);
        parent->addChild(over.get(), 0);
        draw();
        EXPECT_TRUE(near(at(470, 300), kRed));
        EXPECT_TRUE(near(at(540, 300), kBlue));  // blue over green over red
        EXPECT_TRUE(near(at(500, 300), kGreen));
        EXPECT_TRUE(near(at(200, 300), kRed));  // the negative-z child hides behind its parent
        EXPECT_TRUE(near(at(260, 300), kBlue));
    }
}

TEST_F(SpriteTest, ASixteenByNineViewStretchesTheDesignEdgeToEdge) {
    start(1280, 720);
    writeSolid(assets() / "w.png", 100, 80, kWhite);
    auto* layer = runLayer();
    auto s = eng::Sprite::create("w.png");
    s->setPosition(1024 - 50, 768 - 40);  // touching the top right corner of the design
    layer->addChild(s.get());
    draw();
    // 1.25 × across and 0.9375 × down: the sprite covers view x 1155 … 1280 and y 0 … 75.
    EXPECT_TRUE(near(context().pixel(1279, 0), kWhite));
    EXPECT_TRUE(near(context().pixel(1158, 72), kWhite));
    EXPECT_TRUE(near(context().pixel(1151, 30), kBlack));
    EXPECT_TRUE(near(context().pixel(1200, 78), kBlack));
    EXPECT_FLOAT_EQ(director().convertToDesign({1280, 360}).x, 1024);
}

TEST_F(SpriteTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    writeSolid(assets() / "a.png", 10, 10, kRed);
    writeSolid(assets() / "b.png", 10, 10, kGreen);
    struct Case {
        const char* order;
        int drawCalls;
    };
    // 'A' is picture a at half opacity: blended, where the opaque a is not, still in a's call.
    for (Case c : {Case{"aaaaaaaa", 1}, Case{"aaaabbbb", 2}, Case{"abababab", 8}, Case{"", 0}, Case{"aAaAbb", 2}}) {
        SCOPED_TRACE(c.order);
        start(1024, 768);
        writeSolid(assets() / "a.png", 10, 10, kRed);
        writeSolid(assets() / "b.png", 10, 10, kGreen);
        auto* layer = runLayer();
        float x = 20;
        for (const char* p = c.order; *p; ++p, x += 20) {
            auto s = eng::Sprite::create(*p == 'b' ? "b.png" : "a.png");
            s->setPosition(x, 100);
            if (*p == 'A') s->setOpacity(128);
            layer->addChild(s.get());
        }
        draw();
        EXPECT_EQ(renderer().lastFrame().drawCalls, c.drawCalls);
    }
}

TEST_F(SpriteTest, QuadsThatCannotShowAreLeftOutButOnesReachingInDraw) {
    struct Case {
        const char* name;
        std::function<void(eng::Sprite&)> setup;
        int drawCalls;
        std::vector<Probe> probes;
    };
    // A 100 × 100 red picture, centred where it is placed.
    auto at = [](float x, float y) { return [=](eng::Sprite& s) { s.setPosition(x, y); }; };
    const std::vector<Case> cases = {
        {"just above the screen", at(512, 818), 0, {}},
        {"left of it", at(-50, 384), 0, {}},
        {"right of it", at(1074, 384), 0, {}},
        {"below it", at(512, -50), 0, {}},
        {"scaled to nothing", [](eng::Sprite& s) { s.setPosition(512, 384), s.setScale(0); }, 0, {}},
        {"flattened", [](eng::Sprite& s) { s.setPosition(512, 384), s.setScaleY(0); }, 0, {}},
        {"across the right edge", at(1024, 384), 1, {{1020, 384, kRed}}},
        {"across the top edge", at(512, 768), 1, {{512, 764, kRed}}},
        // The centre lies off the screen, a corner of the turned square does not.
        {"a turned corner reaching in",
         [](eng::Sprite& s) { s.setPosition(-60, 384), s.setRotation(45); },
         1,
         {{4, 384, kRed}, {4, 440, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1024, 768);
        writeSolid(assets() / "r.png", 100, 100, kRed);
        auto* layer = runLayer();
        auto s = eng::Sprite::create("r.png");
        c.setup(*s);
        layer->addChild(s.get());
        draw();
        EXPECT_EQ(renderer().lastFrame().drawCalls, c.drawCalls);
        for (const auto& p : c.probes) EXPECT_TRUE(near(this->at(p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(SpriteTest, APictureLaidPixelForPixelShowsItsTexelsAndAnyOtherPlacementIsFiltered) {
    // Single-pixel black and white squares: filtered between texels they give grey.
    writePicture(assets() / "checks.png", 64, 64, [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; });
    auto* layer = runLayer();
    auto s = eng::Sprite::create("checks.png");
    layer->addChild(s.get());
    // Pure black or white at every pixel of the middle rows; grey (filtered) everywhere there.
    auto pure = [&] {
        int n = 0;
        for (int y = 376; y < 392; ++y)
            for (int x = 500; x < 524; ++x) {
                const Rgba c = context().pixel(x, y);
                n += c[0] < 8 || c[0] > 247;
            }
        return n;
    };
    const int all = 16 * 24;
    struct Step {
        const char* name;
        eng::Vec2 position;
        float scale;
        bool texelForPixel;
    };
    // In this order: the sampling must follow each placement, not stay with the last one.
    for (const Step& step :
         {Step{"on whole pixels", {512, 384}, 1, true}, Step{"half a pixel over", {512.5f, 384}, 1, false},
          Step{"back on whole pixels", {512, 384}, 1, true}, Step{"scaled", {512, 384}, 1.5f, false},
          Step{"flipped on whole pixels", {512, 384}, -1, true}}) {
        SCOPED_TRACE(step.name);
        s->setPosition(step.position);
        s->setScaleX(step.scale);
        draw();
        if (step.texelForPixel)
            EXPECT_EQ(pure(), all);
        else
            EXPECT_LT(pure(), all / 2);
    }
}

TEST_F(SpriteTest, AMissingOrBrokenPictureGivesAnEmptySpriteAndOneWarning) {
    std::filesystem::create_directories(assets() / "gfx");
    { std::ofstream(assets() / "gfx" / "broken.png") << "not a picture"; }
    auto* layer = runLayer();
    for (int i = 0; i < 2; ++i) {
        for (const char* f : {"gfx/missing.png", "gfx/broken.png"}) {
            auto s = eng::Sprite::create(f);
            s->setPosition(512, 384);
            EXPECT_EQ(s->texture(), nullptr) << f;
            layer->addChild(s.get());
        }
    }
    draw();
    EXPECT_TRUE(near(at(512, 384), kBlack));
    EXPECT_EQ(director().files().missing(), (std::set<std::string>{"gfx/broken.png", "gfx/missing.png"}));
    EXPECT_EQ(renderer().liveTextures(), 0);
}

// With its size known, a picture that cannot be used shows as a magenta box in a dark frame, see-
// through enough to show what lies under it; one larger than a phone's GPU takes is not decoded.
TEST_F(SpriteTest, APictureThatCannotBeUsedIsDrawnAsAPlainlyVisibleBox) {
    writeSolid(assets() / "under.png", 400, 300, kYellow);
    writeSolid(assets() / "gfx" / "wide.png", 4097, 2, kGreen);
    director().textureCache().setMissingPictureSize([](const std::string&) { return eng::Size{200, 100}; });
    auto* layer = runLayer();
    auto under = eng::Sprite::create("under.png");
    under->setPosition(512, 384);
    layer->addChild(under.get());
    for (auto [file, x] : {std::pair{"gfx/missing.png", 300.0f}, std::pair{"gfx/wide.png", 724.0f}}) {
        auto s = eng::Sprite::create(file);
        s->setPosition(x, 384);
        layer->addChild(s.get());
    }
    draw();
    // The boxes span x 200 … 400 and 624 … 824, y 334 … 434; the yellow x 312 … 712.
    for (Probe p : {Probe{250, 400, {128, 0, 128, 255}}, Probe{774, 400, {128, 0, 128, 255}},
                    Probe{380, 400, {255, 128, 128, 255}}, Probe{674, 400, {255, 128, 128, 255}},
                    Probe{300, 335.5f, {96, 0, 96, 255}}, Probe{822.5f, 384, {96, 0, 96, 255}}}) {
        SCOPED_TRACE(testing::Message() << "at (" << p.x << ", " << p.y << ")");
        EXPECT_TRUE(near(at(p.x, p.y), p.want, 6));
    }
    EXPECT_EQ(renderer().liveTextures(), 1);  // only the yellow picture was uploaded
}

TEST_F(SpriteTest, ProgressBarsShowTheirShare) {
    writeSolid(assets() / "bar.png", 400, 40, kYellow);
    struct Case {
        const char* name;
        eng::Vec2 midpoint, rate;
        float percent;
        std::vector<Probe> probes;
    };
    // The bar's picture spans x 312 … 712, y 364 … 404.
    const std::vector<Case> cases = {
        {"from the left, 50 %", {0, 0}, {1, 0}, 50, {{320, 384, kYellow}, {505, 384, kYellow}, {520, 384, kBlack}}},
        {"from the left, 100 %", {0, 0}, {1, 0}, 100, {{320, 384, kYellow}, {705, 384, kYellow}}},
        {"empty", {0, 0}, {1, 0}, 0, {{320, 384, kBlack}, {512, 384, kBlack}}},
        {"from the right, 25 %", {1, 0}, {1, 0}, 25, {{700, 384, kYellow}, {600, 384, kBlack}}},
        {"from the middle upwards, 50 %",
         {0, 0.5f},
         {0, 1},
         50,
         {{320, 384, kYellow}, {700, 390, kYellow}, {512, 400, kBlack}, {512, 368, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1024, 768);
        writeSolid(assets() / "bar.png", 400, 40, kYellow);
        auto* layer = runLayer();
        auto bar = eng::ProgressBar::create(eng::Sprite::create("bar.png"));
        bar->setType(eng::ProgressBar::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        bar->setPosition(512, 384);
        layer->addChild(bar.get());
        draw();
        for (const auto& p : c.probes) EXPECT_TRUE(near(at(p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(SpriteTest, RadialBarsSweepClockwiseFromTwelve) {
    writeSolid(assets() / "dial.png", 200, 200, kYellow);
    auto* layer = runLayer();
    auto bar = eng::ProgressBar::create(eng::Sprite::create("dial.png"));
    bar->setPercentage(25);
    bar->setPosition(512, 384);
    layer->addChild(bar.get());
    draw();
    EXPECT_TRUE(near(at(560, 440), kYellow));  // top right quarter
    EXPECT_TRUE(near(at(460, 440), kBlack));
    EXPECT_TRUE(near(at(560, 330), kBlack));
    bar->setPercentage(75);
    draw();
    EXPECT_TRUE(near(at(460, 330), kYellow));  // bottom left quarter
    EXPECT_TRUE(near(at(460, 440), kBlack));   // the last quarter is still missing
}

TEST_F(SpriteTest, FlowerParticlesGlowAroundTheirNodeAndGo) {
    writeSolid(assets() / "star.png", 32, 32, kWhite);
    auto* layer = runLayer();
    auto flowers = eng::ParticleFlower::create("star.png");
    flowers->setDuration(0.5f);
    flowers->setAutoRemoveOnFinish(true);
    flowers->setPosition(300, 300);
    layer->addChild(flowers.get());
    host().advance(0.3);
    int lit = 0;
    for (float dx = -60; dx <= 60; dx += 10)
        for (float dy = -60; dy <= 60; dy += 10) lit += at(300 + dx, 300 + dy)[0] > 20;
    EXPECT_GT(lit, 5);
    EXPECT_TRUE(near(at(800, 600), kBlack));
    host().advance(8);
    EXPECT_EQ(flowers->parent(), nullptr);
    EXPECT_TRUE(near(at(300, 300), kBlack));
}

}  // namespace
}  // namespace rt
