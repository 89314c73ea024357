// Labels through the font rasteriser: their colour, their box and alignment, new text, fallbacks.
#include <fstream>
#include <set>

#include "render_fixture.h"

namespace rt {
namespace {

// The extremes start inverted, so with nothing lit minX stays at 1e9 and maxX at -1e9. Checks such
// as minX >= 212 would then pass on an empty frame, which is why a test must also ask for a number
// of lit samples.
struct Ink {
    int lit = 0, foreign = 0;
    float minX = 1e9f, maxX = -1e9f;
};

// Counts pixels of a design rectangle that show the colour (any strength over black) and
// pixels of any other hue.
Ink inkIn(const gles::OffscreenContext& ctx, eng::Rect r, Rgba colour) {
    Ink ink;
    // Strongest channel of the wanted colour, at least 1 so that black does not divide by zero
    // below.
    const int full = std::max({int(colour[0]), int(colour[1]), int(colour[2]), 1});
    auto px = ctx.readPixels();
    auto& d = eng::Director::instance();
    // One sample is taken for each design point, so lit counts points of the design and not pixels
    // of the frame.
    for (float y = r.minY(); y < r.maxY(); y += 1) {
        for (float x = r.minX(); x < r.maxX(); x += 1) {
            eng::Vec2 v = d.convertToView({x, y});
            // Clamping keeps the index inside px: a point that maps to row 768 of a 768-row frame
            // reads row 767 instead.
            const auto vx = size_t(std::clamp(int(v.x), 0, ctx.width() - 1));
            const auto vy = size_t(std::clamp(int(v.y), 0, ctx.height() - 1));
            const uint8_t* p = &px[(vy * size_t(ctx.width()) + vx) * 4];
            int strength = std::max({p[0], p[1], p[2]});
            // Black background and the faintest edges of glyphs count as neither kind. At a
            // strength of 10, one step of an 8-bit channel would already shift the scaled value by
            // 25 of the 40 allowed.
            if (strength < 50) continue;
            bool same = true;
            // Both colours are scaled until their strongest channel is 255, so only the hue is
            // compared. For (0, 68, 110) drawn at half strength as (0, 34, 55), the green gives
            // 157 on both sides and the sample is lit.
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(int(p[c]) * 255 / strength - int(colour[size_t(c)]) * 255 / full) < 40;
            if (same) {
                ++ink.lit;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            } else {
                ++ink.foreign;
            }
        }
    }
    return ink;
}

class LabelTest : public RenderTest {};

TEST_F(LabelTest, LabelsDrawInTheirColour) {
    auto* layer = runLayer();
    struct Case {
        eng::Color3 colour;
        float y;
    };
    // The lines are 200 points apart and each is measured 40 points up and down, so no rectangle
    // reaches into a neighbour's text. The middle colour has no channel at 255, which tries the
    // scaling in inkIn.
    const Case cases[] = {{{255, 0, 0}, 600}, {{0, 68, 110}, 400}, {{255, 255, 255}, 200}};
    for (auto& c : cases) {
        auto l = eng::Label::create("Sambarunga", "Arial", 40);
        l->setColor(c.colour);
        l->setPosition(512, c.y);
        layer->addChild(l.get());
    }
    draw();
    for (auto& c : cases) {
        SCOPED_TRACE(c.y);
        Ink ink = inkIn(context(), {312, c.y - 40, 400, 80}, {c.colour.r, c.colour.g, c.colour.b, 255});
        EXPECT_GT(ink.lit, 200);
        EXPECT_EQ(ink.foreign, 0);
    }
    // Nothing outside the labels.
    EXPECT_EQ(inkIn(context(), {0, 0, 200, 768}, {255, 255, 255, 255}).lit, 0);
}

TEST_F(LabelTest, TheMeasuredSizeFollowsTheFontAndTheTextStaysCentred) {
    auto* layer = runLayer();
    auto shortLabel = eng::Label::create("ab", "Arial", 20);
    auto longLabel = eng::Label::create("a much longer line of text", "Arial", 20);
    // 26 characters against 2; the factor of 4 leaves room for letters of different widths.
    EXPECT_GT(longLabel->contentSize().width, 4 * shortLabel->contentSize().width);
    EXPECT_NEAR(longLabel->contentSize().height, 23, 4);  // one line of a 20-point face
    longLabel->setPosition(512, 384);
    longLabel->setColor({255, 0, 0});
    layer->addChild(longLabel.get());
    draw();
    // The strip is as wide as the page, so stray ink on either side would move minX or maxX away
    // from the measured edges.
    Ink ink = inkIn(context(), {0, 370, 1024, 28}, {255, 0, 0, 255});
    const float half = longLabel->contentSize().width / 2;
    EXPECT_NEAR(ink.minX, 512 - half, 4);
    EXPECT_NEAR(ink.maxX, 512 + half, 4);
}

TEST_F(LabelTest, BoxesAlignTheirText) {
    struct Case {
        eng::HAlign h;
        float minX, maxX;  // where ink may be, in the 600-point box starting at x = 212
    };
    // Each window is 208 points wide: the left end of the box, its right end, and 104 points to
    // either side of 512. Every case gets a layer of its own, as ink of the previous alignment
    // would spread the extremes.
    for (auto c :
         {Case{eng::HAlign::Left, 212, 420}, Case{eng::HAlign::Right, 604, 812}, Case{eng::HAlign::Center, 408, 616}}) {
        start(1024, 768);
        auto* layer = runLayer();
        auto l = eng::Label::create("0042", "Arial", 40, {600, 96}, c.h, eng::VAlign::Center);
        EXPECT_EQ(l->contentSize(), eng::Size(600, 96));
        l->setPosition(512, 384);
        l->setColor({0, 255, 0});
        layer->addChild(l.get());
        draw();
        // The strip reaches 12 points past the box on both sides, so text that leaves the box is
        // seen and fails the limits.
        Ink ink = inkIn(context(), {200, 336, 624, 96}, {0, 255, 0, 255});
        EXPECT_GT(ink.lit, 100);
        EXPECT_GE(ink.minX, c.minX);
        EXPECT_LE(ink.maxX, c.maxX);
    }
}

TEST_F(LabelTest, NewTextIsDrawnAndLongTextWrapsInItsBox) {
    auto* layer = runLayer();
    auto l = eng::Label::create("01:00", "Arial", 40);
    l->setPosition(512, 600);
    layer->addChild(l.get());
    auto wrapped = eng::Label::create("one two three four five six seven eight nine ten", "Arial", 30, {200, 300});
    wrapped->setPosition(512, 250);
    layer->addChild(wrapped.get());
    draw();
    const int before = inkIn(context(), {312, 560, 400, 80}, {255, 255, 255, 255}).lit;
    l->setText("01:00 01:00");
    draw();
    // The new text holds the old one twice, so about double the ink is expected; half as much
    // again is enough to show that the old picture was not kept.
    EXPECT_GT(inkIn(context(), {312, 560, 400, 80}, {255, 255, 255, 255}).lit, before * 3 / 2);
    // The wrapped text stays inside its 200-point box, over several lines.
    EXPECT_EQ(inkIn(context(), {0, 100, 400, 300}, {255, 255, 255, 255}).lit, 0);
    // The box spans x = 412 to 612; both side regions stay 12 points clear of it.
    EXPECT_EQ(inkIn(context(), {624, 100, 400, 300}, {255, 255, 255, 255}).lit, 0);
    int rowsWithInk = 0;
    // Counts strips of 10 points that hold ink. A single line of this 30-point face is about 35
    // points tall and touches five strips at most, so six need a second line.
    for (float y = 100; y < 400; y += 10)
        rowsWithInk += inkIn(context(), {412, y, 200, 10}, {255, 255, 255, 255}).lit > 0;
    EXPECT_GE(rowsWithInk, 6);
}

// The renderer keeps a label's picture with the label: a label that goes takes it along at once,
// and a new label in the same place is drawn with its own text.
TEST_F(LabelTest, ALabelsPictureGoesWithTheLabel) {
    auto* layer = runLayer();
    for (const char* text : {"01:00", "9999"}) {
        auto l = eng::Label::create(text, "Arial", 40);
        l->setPosition(512, 600);
        layer->addChild(l.get());
        draw();
        // Still 1 on the second round, so the first label's picture has not stayed behind.
        EXPECT_EQ(renderer().cachedLabels(), 1);
        const int lit = inkIn(context(), {312, 560, 400, 80}, {255, 255, 255, 255}).lit;
        EXPECT_GT(lit, 50);
        layer->removeChild(l.get());
        // The layer has let go of the label, but l still holds it; clearing l drops the last
        // reference. The count is read with no frame drawn in between, so the picture must go with
        // the label and not at the next draw.
        l = nullptr;
        EXPECT_EQ(renderer().cachedLabels(), 0);
    }
}

TEST_F(LabelTest, AMissingFontFileFallsBackToASystemFontWithOneWarning) {
    auto* layer = runLayer();
    for (int i = 0; i < 3; ++i) {
        auto l = eng::Label::create("fallback", "fonts/MarkerFelt.ttf", 30);
        l->setPosition(512, 200 + 150 * float(i));
        layer->addChild(l.get());
    }
    draw();
    // The whole set is compared, so another file that could not be found would fail this too.
    EXPECT_EQ(director().files().missing(), std::set<std::string>{"fonts/MarkerFelt.ttf"});
    EXPECT_GT(inkIn(context(), {312, 180, 400, 40}, {255, 255, 255, 255}).lit, 100);
}

TEST_F(LabelTest, TopAndBottomPutTheLinesAtTheEdgesOfTheirBox) {
    // The 600 × 300 box centred at (512, 384) spans y = 234 … 534.
    struct Case {
        eng::VAlign v;
        float inkFrom, inkTo;  // the only rows with ink
    };
    // Design y grows upwards, so Top has the larger numbers. Each window is 70 points tall, room
    // for two lines of a 24-point face; Center is 384 give or take 35.
    for (auto c :
         {Case{eng::VAlign::Top, 464, 534}, Case{eng::VAlign::Bottom, 234, 304}, Case{eng::VAlign::Center, 349, 419}}) {
        start(1024, 768);
        auto* layer = runLayer();
        auto l = eng::Label::create("Tiwu\nSambarunga", "Arial", 24, {600, 300}, eng::HAlign::Center, c.v);
        l->setPosition(512, 384);
        layer->addChild(l.get());
        draw();
        const Rgba white{255, 255, 255, 255};
        EXPECT_GT(inkIn(context(), {212, c.inkFrom, 600, c.inkTo - c.inkFrom}, white).lit, 200);
        // Together with the next check this covers the rest of the box and 34 points beyond it,
        // from y = 200 to 568, so lines pushed out of the box are found as well.
        EXPECT_EQ(inkIn(context(), {212, 200, 600, c.inkFrom - 200}, white).lit, 0);
        EXPECT_EQ(inkIn(context(), {212, c.inkTo, 600, 568 - c.inkTo}, white).lit, 0);
    }
}

TEST_F(LabelTest, AWordWiderThanItsBoxIsSplitBetweenCharacters) {
    auto* layer = runLayer();
    // The text has no space to break at, so wrapping between words alone would let it run out of
    // the 120-point box, which spans x = 452 to 572.
    auto l = eng::Label::create("Sambarungasambarunga", "Arial", 40, {120, 300});
    l->setPosition(512, 384);
    layer->addChild(l.get());
    draw();
    const Rgba white{255, 255, 255, 255};
    EXPECT_EQ(inkIn(context(), {0, 200, 450, 368}, white).lit, 0);
    EXPECT_EQ(inkIn(context(), {574, 200, 450, 368}, white).lit, 0);
    int rowsWithInk = 0;
    for (float y = 234; y < 534; y += 10) rowsWithInk += inkIn(context(), {452, y, 120, 10}, white).lit > 0;
    EXPECT_GE(rowsWithInk, 8);  // three lines or more
}

TEST_F(LabelTest, BrokenUtf8IsMeasuredAsReplacementCharacters) {
    runLayer();
    auto width = [this](const std::string& text) { return director().renderer().measureText("Arial", 30, text).width; };
    const std::string replacement = "\xEF\xBF\xBD";
    // The literal is cut after \xFF because b is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(width("a\xFF"
                    "b"),
              width("a" + replacement + "b"));
    // An overlong slash and a lone continuation byte: one replacement for each broken byte.
    EXPECT_EQ(width("a\xC0\xAF"
                    "b"),
              width("a" + replacement + replacement + "b"));
    // The first two bytes of a three-byte character whose last byte is absent: again one
    // replacement for each byte, not one for the whole sequence.
    EXPECT_EQ(width("\xE2\x82"), width(replacement + replacement));
    // Were the replacement character of no width, the equalities above would also hold for a
    // decoder that simply drops broken bytes.
    EXPECT_GT(width("a" + replacement + "b"), width("ab"));
}

TEST_F(LabelTest, AFontFileThatIsNoFontIsDrawnInTheSystemFace) {
    std::filesystem::create_directories(assets() / "fonts");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // label asks for it.
    std::ofstream(assets() / "fonts" / "Broken.ttf") << "not a font at all";
    auto* layer = runLayer();
    for (int i = 0; i < 2; ++i) {
        auto l = eng::Label::create("fallback", "fonts/Broken.ttf", 30);
        l->setPosition(512, 200 + 300 * float(i));
        layer->addChild(l.get());
    }
    draw();
    // The file exists, so it is not reported as missing, unlike a font that cannot be found; only
    // its content is refused.
    EXPECT_TRUE(director().files().missing().empty());
    for (float y : {200.0f, 500.0f}) EXPECT_GT(inkIn(context(), {312, y - 20, 400, 40}, {255, 255, 255, 255}).lit, 100);
}

}  // namespace
}  // namespace rt
