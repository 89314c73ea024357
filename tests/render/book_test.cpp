// The real book drawn on the generated asset pack: the splash's loading bar, the line being read
// in red, a page turn half way, the menu stretched on a 16:9 screen, and a texture cache that
// follows the running scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "app/GlobalVar.h"
#include "book_scenes.h"
#include "common/book_host.h"
#include "gles/gl_renderer.h"
#include "gles/offscreen_egl.h"
#include "gles/png_image.h"
#include "manifest.h"
#include "render_fixture.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"

namespace rt {
namespace {

// The whole frame read back once, sampled at design points.
struct Frame {
    std::vector<uint8_t> px;
    int width = 0, height = 0;
    Rgba at(float x, float y) const {
        const eng::Vec2 v = eng::director().convertToView({x, y});
        const int ix = std::clamp(int(v.x), 0, width - 1), iy = std::clamp(int(v.y), 0, height - 1);
        const uint8_t* p = &px[(size_t(iy) * size_t(width) + size_t(ix)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Samples every 8 points of `area` for which `match` holds.
    int count(eng::Rect area, const std::function<bool(Rgba)>& match) const {
        int n = 0;
        for (float y = area.minY() + 4; y < area.maxY(); y += 8)
            for (float x = area.minX() + 4; x < area.maxX(); x += 8) n += match(at(x, y));
        return n;
    }
};

class BookTest : public testing::Test {
protected:
    void open(int w, int h, float density = 1) {
        ASSERT_TRUE(ctx.create(w, h)) << ctx.error();
        book::BookHost::Options o;
        o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
        o.viewSize = {float(w), float(h)};
        o.density = density;
        book = std::make_unique<book::BookHost>(o);
        auto r = std::make_unique<gles::GlRenderer>();
        renderer = r.get();
        eng::director().setRenderer(std::move(r));
        ctx.bind();
    }
    void TearDown() override { book.reset(); }

    Rgba at(float x, float y) const {
        eng::Vec2 px = eng::director().convertToView({x, y});
        return ctx.pixel(std::min(int(px.x), ctx.width() - 1), std::min(int(px.y), ctx.height() - 1));
    }
    // A pixel of an asset picture, (x, y) from its top left.
    static Rgba pictureAt(const std::string& file, int x, int y) {
        gles::Image img;
        EXPECT_TRUE(gles::decodePng(std::string(STORYBOOK_DEFAULT_ASSETS) + "/" + file, img)) << file;
        if (img.empty()) return {};
        const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // A story page on its own, read alone with the voice on and the text shown.
    void openPage(eng::Ref<eng::Scene> (*page)(), int w = 1024, int h = 768, float density = 1) {
        open(w, h, density);
        GlobalVar::autoPlay = false;
        GlobalVar::playVoice = true;
        GlobalVar::showNaration = true;
        book->startAt(page);
    }
    Frame grab() const { return {ctx.readPixels(), ctx.width(), ctx.height()}; }

    static eng::Node* field(const std::string& name) {
        eng::Scene* s = eng::director().currentScene();
        return s && !s->children().empty() ? s->children().front()->getChildByName(name) : nullptr;
    }

    gles::OffscreenContext ctx;
    std::unique_ptr<book::BookHost> book;
    gles::GlRenderer* renderer = nullptr;
};

TEST_F(BookTest, TheSplashShowsTheFullLoadingBarAtThreeAndAHalfSeconds) {
    open(1024, 768);
    book->launch();
    auto* bar = field("splashBarFull");
    ASSERT_NE(bar, nullptr);
    const eng::Rect box = bar->boundingBox();
    const int midRow = int(box.size.height / 2);
    // Near the bar's right end, halfway up; the bar's picture lies over the background there.
    const eng::Vec2 probe{box.maxX() - 8, box.minY() + box.size.height / 2};
    book->host().advanceTo(2.5);
    const Rgba background = at(probe.x, probe.y);
    const Rgba bar8 = pictureAt("gfx/SplashBarFull.png", int(box.size.width) - 8, midRow);
    // The picture is premultiplied: over the background it gives bar + background × (1 - alpha).
    Rgba over{};
    for (size_t c = 0; c < 3; ++c) over[c] = uint8_t(bar8[c] + background[c] * (255 - bar8[3]) / 255);
    ASSERT_GT(bar8[3], 20);
    EXPECT_FALSE(near(background, over)) << "the bar is still filling at 2.5 s";
    book->host().advanceTo(3.5);
    EXPECT_TRUE(near(at(probe.x, probe.y), over, 6));
}

// A premultiplied colour over another.
Rgba over(Rgba top, Rgba below) {
    Rgba out{};
    for (size_t c = 0; c < 4; ++c) out[c] = uint8_t(top[c] + below[c] * (255 - top[3]) / 255);
    return out;
}

// The pixels of a label's box that differ from the panel behind it, by the ink they show.
struct Ink {
    int red = 0, black = 0, other = 0;
};
// The band behind the line being read.
constexpr Rgba kBand{10, 14, 48, 255};
Ink inkOf(const Frame& f, const eng::Node* label, Rgba panel) {
    const eng::Size s = label->contentSize();
    const eng::Vec2 lo = label->convertToWorldSpace({0, 0}), hi = label->convertToWorldSpace({s.width, s.height});
    Ink ink;
    for (float y = lo.y + 0.5f; y < hi.y; y += 1)
        for (float x = lo.x + 0.5f; x < hi.x; x += 1) {
            const Rgba c = f.at(x, y);
            if (near(c, panel, 24) || near(c, kBand, 30)) continue;
            // Red over the yellow panel keeps its red at every edge; black takes all three down
            // alike (red fading into the band stays reddish, so is neither).
            if (c[0] > 200 && c[1] < 100 && c[2] < 80 && c[0] > c[2] + 150)
                ++ink.red;
            else if (c[0] < 90 && c[1] < 90 && c[2] < 90 && std::abs(int(c[0]) - int(c[1])) < 30)
                ++ink.black;
            else
                ++ink.other;
        }
    return ink;
}

TEST_F(BookTest, TheLineBeingReadIsRedAndTheNextOneBlack) {
    openPage(&SceneRead01::scene);
    const eng::Node* line1 = field("textLine1");
    const eng::Node* line2 = field("textLine2");
    ASSERT_TRUE(line1 && line2);
    const Rgba panel = pictureAt("gfx/PanelStory.png", 450, 100);
    book->host().advanceTo(0.3);
    const Ink waiting = inkOf(grab(), line1, panel);
    EXPECT_GT(waiting.black, 200);
    EXPECT_EQ(waiting.red, 0) << "the narration only starts at 0.5 s";
    book->host().advanceTo(0.6);
    const Frame f = grab();
    const Ink read = inkOf(f, line1, panel), next = inkOf(f, line2, panel);
    EXPECT_GT(read.red, 200);
    // No black letters (they would be hundreds): at most the band's own edge, half over the panel.
    EXPECT_LT(read.black, 40);
    EXPECT_GT(next.black, 200);
    EXPECT_EQ(next.red, 0);
    // The line being read on its band; the others on the bare panel.
    EXPECT_TRUE(near(f.at(line1->convertToWorldSpace({1, 1}).x, line1->convertToWorldSpace({1, 1}).y), kBand, 6));
}

// WCAG's contrast of two colours as drawn (sRGB).
double luminance(Rgba c) {
    auto lin = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}
double contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each text colour on what lies behind it, sampled from a drawn frame: the black lines on the
// panel, the red line on its band.
TEST_F(BookTest, EveryTextColourOfThePanelHasAContrastOfFourAndAHalf) {
    openPage(&SceneRead01::scene);
    book->host().advanceTo(0.6);
    const Frame f = grab();
    const Rgba panel = pictureAt("gfx/PanelStory.png", 450, 100);
    // The darkest and the reddest pixel inside each line's box stand for its letters.
    auto letters = [&](const eng::Node* label, bool red) {
        const eng::Size s = label->contentSize();
        const eng::Vec2 lo = label->convertToWorldSpace({0, 0}), hi = label->convertToWorldSpace({s.width, s.height});
        Rgba best = red ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
        for (float y = lo.y + 0.5f; y < hi.y; y += 1)
            for (float x = lo.x + 0.5f; x < hi.x; x += 1) {
                const Rgba c = f.at(x, y);
                if (red ? int(c[0]) - c[1] > int(best[0]) - best[1] : luminance(c) < luminance(best)) best = c;
            }
        return best;
    };
    const eng::Node* line1 = field("textLine1");
    const eng::Node* line2 = field("textLine2");
    ASSERT_TRUE(line1 && line2);
    const eng::Vec2 bandAt = line1->convertToWorldSpace({1, 1});
    EXPECT_GE(contrast(letters(line2, false), panel), 4.5);
    EXPECT_GE(contrast(letters(line1, true), f.at(bandAt.x, bandAt.y)), 4.5);
}

// The mark behind the word being heard covers that word of the red line, on a tablet and on a
// phone, where the text is drawn larger than its design size: no red letter shows just beside
// the mark (a word measured at another size than it is drawn at would stick out of it).
struct View {
    int width, height;
    float density;
};
class WordMarkTest : public BookTest, public testing::WithParamInterface<View> {};

TEST_P(WordMarkTest, CoversTheWordBeingHeard) {
    const View v = GetParam();
    openPage(&SceneRead01::scene, v.width, v.height, v.density);
    const eng::Node* line1 = field("textLine1");
    ASSERT_TRUE(line1);
    const float perPoint = eng::director().scaleX();
    int marked = 0;
    eng::Rect last;
    for (double t = 0.5; t < 6 && marked < 11; t += 1.0 / 60) {
        book->host().advanceTo(t);
        const eng::Node* mark = line1->getChildByName("wordMark");
        if (!mark || !mark->isVisible()) continue;
        const eng::Vec2 lo = mark->convertToWorldSpace({0, 0});
        const eng::Vec2 hi = mark->convertToWorldSpace({mark->contentSize().width, mark->contentSize().height});
        const eng::Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        if (box.minX() == last.minX() && box.size.width == last.size.width) continue;
        last = box;
        ++marked;
        const Frame f = grab();
        // One and a half points either side of the mark, less the pixel next to it on each side where a
        // letter may reach past its advance: inside the spaces between words.
        int red = 0;
        for (float y = box.minY() + 0.5f / perPoint; y < box.maxY(); y += 1 / perPoint)
            for (float x : {box.minX() - 1.5f, box.maxX()})
                for (float dx = 1.5f / perPoint; dx < 1.5f - 1 / perPoint; dx += 1 / perPoint) {
                    const Rgba c = f.at(x + dx, y);
                    red += c[0] > 120 && c[0] > c[1] + 80 && c[0] > c[2] + 60;
                }
        EXPECT_EQ(red, 0) << "red letters beside the mark of word " << marked;
    }
    EXPECT_EQ(marked, 11) << "line 1's words";
}
INSTANTIATE_TEST_SUITE_P(TabletAndPhone, WordMarkTest, testing::Values(View{1024, 768, 1}, View{2532, 1170, 3}),
                         [](const testing::TestParamInfo<View>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

TEST_F(BookTest, APageTurnHalfWayShowsBothPagesAndTheCurl) {
    openPage(&SceneRead01::scene);
    // The lifted page is page 1 shaded by its angle: its backdrop with every channel scaled alike.
    const Rgba backdrop1 = pictureAt("gfx/SceneRead01/Backdrop1.png", 64, 64);
    auto shaded1 = [&](Rgba c) {
        const float l = float(c[1]) / float(backdrop1[1]);
        if (l < 0.5f || l > 0.88f) return false;
        for (size_t i : {0u, 2u})
            if (std::abs(float(c[i]) - l * float(backdrop1[i])) > 6) return false;
        return true;
    };
    const eng::Rect screen{0, 0, 1024, 768}, topLeft{0, 384, 512, 384}, bottomRight{512, 0, 512, 384};
    book->host().advanceTo(1.0);
    const Frame page1 = grab();
    ASSERT_GT(page1.count(screen, [&](Rgba c) { return bool(near(c, backdrop1)); }), 300);

    eng::MenuItem* next = book->layer<SceneRead01>()->kit.btnNext;
    const eng::Size s = next->contentSize();
    book->host().tap(next->convertToWorldSpace({s.width / 2, s.height / 2}));
    // The button's pulse, then half of the one-second turn.
    book->host().advance(0.5 + 0.5);
    ASSERT_TRUE(eng::director().isTransitionRunning());
    const Frame half = grab();
    book->host().advance(0.6);
    ASSERT_FALSE(eng::director().isTransitionRunning());
    const Frame page2 = grab();

    // Where the two pages differ, each quarter shows one of them as it lies flat.
    auto showing = [&](const Frame& page, eng::Rect area) {
        int n = 0;
        for (float y = area.minY() + 4; y < area.maxY(); y += 8)
            for (float x = area.minX() + 4; x < area.maxX(); x += 8)
                n += !near(page1.at(x, y), page2.at(x, y), 12) && near(half.at(x, y), page.at(x, y), 6);
        return n;
    };
    EXPECT_GT(showing(page1, topLeft), 300) << "page 1 still lies flat at the top left";
    EXPECT_GT(showing(page2, bottomRight), 300) << "page 2 shows at the bottom right";
    EXPECT_LT(showing(page2, topLeft), 40);
    EXPECT_GT(half.count(screen, shaded1), page1.count(screen, shaded1) + 400) << "no curled, shaded page";
}

// Page 4 turned to page 5 and back, every frame of both turns, in views of more than one size:
// each frame as the book draws it, with its savings, against the same frame drawn anew
// (`setDrawSavings(false)`). Page 4 moves while it turns: the beetle's wings beat, and forwards
// the skunk, tapped first, jumps away. What changed where the screen shows a page texel for texel
// goes straight onto it; what changed where the curl shows it, into the page's target.
class PageTurnSavingsTest : public BookTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PageTurnSavingsTest, ShowTheSamePixelsAsDrawingEverythingAnewInEveryFrame) {
    const auto [w, h] = GetParam();
    open(w, h);
    GlobalVar::autoPlay = false;
    GlobalVar::playVoice = true;
    GlobalVar::showNaration = true;
    book->startAt(&SceneRead04::scene);
    book->host().advanceTo(1.0);
    const long wholeTarget = long(ctx.width()) * ctx.height();
    bool partDrawn = false, drawnStraight = false;
    for (bool forwards : {true, false}) {
        SCOPED_TRACE(forwards ? "forwards" : "backwards");
        if (forwards) book->host().tap({105, 212});
        story::PageKit& kit = forwards ? book->layer<SceneRead04>()->kit : book->layer<SceneRead05>()->kit;
        eng::MenuItem* button = forwards ? kit.btnNext : kit.btnPrev;
        const eng::Size s = button->contentSize();
        book->host().tap(button->convertToWorldSpace({s.width / 2, s.height / 2}));
        // The button's pulse; then the turn, frame by frame.
        while (!eng::director().isTransitionRunning()) book->host().frame();
        int frames = 0;
        for (; eng::director().isTransitionRunning(); book->host().frame(), ++frames) {
            const gles::FrameStats savedStats = renderer->lastFrame();
            const Frame saved = grab();
            partDrawn = partDrawn || (savedStats.targetPixels > 0 && savedStats.targetPixels < wholeTarget / 4);
            drawnStraight = drawnStraight || savedStats.directPixels > 0;
            renderer->setDrawSavings(false);
            renderer->drawFrame(eng::director().runningScene());
            const Frame whole = grab();
            renderer->setDrawSavings(true);
            // Where nothing went into a target, both pages come from their targets (the curl, the
            // flat parts), with what changed of them since drawn over where it shows; drawn anew,
            // every picture is drawn again.
            if (savedStats.targetPixels == 0) {
                if (savedStats.directPixels == 0) {
                    EXPECT_LE(savedStats.drawCalls, 3) << "a page was not known to be opaque, frame " << frames;
                }
                EXPECT_LT(savedStats.drawCalls, renderer->lastFrame().drawCalls / 2) << "frame " << frames;
            }
            size_t differing = 0;
            int most = 0;
            for (size_t i = 0; i < whole.px.size(); i += 4) {
                int d = 0;
                for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(whole.px[i + c]) - int(saved.px[i + c])));
                differing += d > 0;
                most = std::max(most, d);
            }
            EXPECT_EQ(differing, 0u) << "frame " << frames << " of the turn (most " << most << ")";
        }
        EXPECT_GE(frames, 59);
    }
    EXPECT_TRUE(partDrawn) << "page 4 was never drawn again in part only";
    EXPECT_TRUE(drawnStraight) << "what changed of page 4 never went straight onto the screen";
}

INSTANTIATE_TEST_SUITE_P(ViewSizes, PageTurnSavingsTest,
                         testing::Values(std::pair{1024, 768}, std::pair{1366, 768}, std::pair{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(BookTest, TheMenuIsStretchedAcrossASixteenByNineScreen) {
    open(1366, 768);
    book->startAt(&SceneMenu::scene);
    book->host().advanceTo(1.0);
    const Frame f = grab();
    // The menu's background picture fills the design; the pictures on it are see-through.
    auto background = [](float x, float y) { return pictureAt("gfx/BackgroundMenu.png", int(x), int(768 - y)); };
    auto view = [&](float x, float y) {
        // Exact fit: 1366 / 1024 across, 1 down.
        const int vx = std::min(int(std::lround(x * 1366 / 1024)), 1365), vy = int(768 - y);
        const uint8_t* p = &f.px[(size_t(vy) * 1366 + size_t(vx)) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    for (auto [name, file] : {std::pair{"logoMirvalo", "gfx/LogoMirvalo.png"}, {"btnMenu", "gfx/ButtonMenu.png"}}) {
        SCOPED_TRACE(name);
        const eng::Node* n = field(name);
        ASSERT_NE(n, nullptr);
        const eng::Rect box = n->boundingBox();
        ASSERT_GT(box.maxX(), 1000);
        // A row near the picture's top edge, clear of its lettering and of the title drifting
        // below the logo.
        const float y = box.maxY() - 10;
        const int row = 10;
        for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            SCOPED_TRACE(fx);
            const float x = box.minX() + fx * box.size.width;
            // Filtering blends a pixel with its neighbours where a drawing has edges: each channel
            // lies within what the nine around the spot show; a picture out of place does not.
            Rgba low{255, 255, 255, 255}, high{0, 0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Rgba want = over(pictureAt(file, int(fx * box.size.width) + dx, row + dy),
                                           background(x + float(dx), y - float(dy)));
                    for (size_t i = 0; i < 3; ++i)
                        low[i] = std::min(low[i], want[i]), high[i] = std::max(high[i], want[i]);
                }
            const Rgba got = view(x, y);
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_GE(int(got[i]), int(low[i]) - 8) << "channel " << i;
                EXPECT_LE(int(got[i]), int(high[i]) + 8) << "channel " << i;
            }
        }
        const float beyond = box.maxX() + 4;
        EXPECT_TRUE(near(view(beyond, y), background(beyond, y), 8)) << "the picture ends at its right edge";
    }
}

// The pictures a scene's nodes show, toggles' hidden states included.
void collectPictures(eng::Node* n, std::set<std::string>& out) {
    if (auto* s = dynamic_cast<eng::Sprite*>(n); s && s->texture()) out.insert(s->texture()->path());
    if (auto* b = dynamic_cast<eng::ProgressBar*>(n); b && b->sprite() && b->sprite()->texture())
        out.insert(b->sprite()->texture()->path());
    if (auto* p = dynamic_cast<eng::ParticleFlower*>(n); p && p->texture()) out.insert(p->texture()->path());
    if (auto* t = dynamic_cast<eng::MenuItemToggle*>(n)) {
        const int shown = t->selectedIndex();
        for (int i = 0;; ++i) {
            t->setSelectedIndex(i);
            if (t->selectedIndex() != i) break;
            for (auto& c : t->children()) collectPictures(c.get(), out);
        }
        t->setSelectedIndex(shown);
    }
    for (auto& c : n->children()) collectPictures(c.get(), out);
}

TEST_F(BookTest, AfterEverySceneSwitchTheCacheHoldsOnlyWhatTheRunningSceneUses) {
    open(1024, 768);
    book->launch();
    size_t largest = 0;
    std::string largestScene;
    for (const auto& [name, factory] : bookScenes()) {
        SCOPED_TRACE(name);
        eng::director().replaceScene(factory());
        book->host().advance(0.05);
        ASSERT_EQ(eng::director().currentScene()->name(), name);
        std::set<std::string> used;
        collectPictures(eng::director().currentScene(), used);
        const auto cached = eng::director().textureCache().paths();
        EXPECT_EQ(std::set<std::string>(cached.begin(), cached.end()), used);
        EXPECT_EQ(renderer->liveTextures(), int(used.size()));
        if (renderer->textureBytes() > largest) largest = renderer->textureBytes(), largestScene = name;
    }
    RecordProperty("largest_scene", largestScene);
    RecordProperty("largest_scene_texture_bytes", std::to_string(largest));
}

// The ending's moral stays readable while the grandmother rocks: every pixel of its words looks
// the same as on an ending without her.
TEST_F(BookTest, TheGrandmotherNeverCoversTheEndingsMoral) {
    const std::vector<double> times = {0.1, 0.5, 0.7, 0.9, 1.3};
    auto frames = [&](bool withGrandmother) {
        open(1024, 768);
        book->startAt(&app::endingScene);
        if (!withGrandmother) field("tamatNenek")->setVisible(false);
        std::vector<Frame> out;
        for (double t : times) {
            book->host().advanceTo(t);
            out.push_back(grab());
        }
        return out;
    };
    const std::vector<Frame> alone = frames(false);
    const eng::Node* moral = field("labelMoralText");
    ASSERT_NE(moral, nullptr);
    const eng::Size s = moral->contentSize();
    const eng::Vec2 lo = moral->convertToWorldSpace({0, 0}), hi = moral->convertToWorldSpace({s.width, s.height});
    book.reset();
    const std::vector<Frame> together = frames(true);
    for (size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(times[i]);
        int ink = 0, covered = 0;
        for (float y = lo.y + 0.5f; y < hi.y; y += 1)
            for (float x = lo.x + 0.5f; x < hi.x; x += 1) {
                const Rgba c = alone[i].at(x, y);
                // The words' blue, not the white panel.
                if (c[2] < 150 || c[0] > 150) continue;
                ++ink;
                covered += !near(together[i].at(x, y), c, 12);
            }
        EXPECT_GT(ink, 500);
        EXPECT_EQ(covered, 0);
    }
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

TEST_F(BookTest, APageHasTheNextAndThePreviousPagesPicturesDecodedWhileItIsRead) {
    openPage(&SceneRead02::scene);
    eng::TextureCache& cache = eng::director().textureCache();
    cache.waitForPrefetch();
    size_t around = 0;
    for (const manifest::Asset& a : manifest::allAssets())
        if (manifest::isPicture(a.kind) &&
            (a.path.rfind("gfx/SceneRead01/", 0) == 0 || a.path.rfind("gfx/SceneRead03/", 0) == 0))
            ++around;
    ASSERT_GT(around, 20u);
    EXPECT_EQ(cache.prefetchedCount(), around);
    // Turning the page takes them from memory.
    eng::MenuItem* next = book->layer<SceneRead02>()->kit.btnNext;
    const eng::Size size = next->contentSize();
    book->host().tap(next->convertToWorldSpace({size.width / 2, size.height / 2}));
    book->host().advance(0.5 + 1.0 + 0.1);
    EXPECT_LT(cache.prefetchedCount(), around);
}

// Every scene leads back to the menu (home, back, close): once the menu has been built, each has
// the menu's pictures decoded while it is shown, and the menu then builds from them.
TEST_F(BookTest, EveryWayBackToTheMenuFindsTheMenusPicturesDecoded) {
    open(1024, 768);
    book->launch();
    eng::director().replaceScene(app::menuScene());
    book->host().advance(0.05);
    const std::vector<std::string> menu = app::menuPictures();
    ASSERT_GT(menu.size(), 30u);
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "gfx/BackgroundMenu.png"), 1);
    eng::TextureCache& cache = eng::director().textureCache();
    const std::vector<std::pair<std::string, eng::Ref<eng::Scene> (*)()>> leading = {
        {"page 1", [] { return app::storyPageScene(1); }},
        {"page 12", [] { return app::storyPageScene(12); }},
        {"game 2", [] { return app::gameScene(2); }},
        {"the results", &app::resultScene},
        {"the ending", &app::endingScene}};
    for (const auto& [name, scene] : leading) {
        SCOPED_TRACE(name);
        // The menu built last time leaves the cache with the second switch after it.
        eng::director().replaceScene(eng::Scene::create());
        book->host().advance(0.05);
        eng::director().replaceScene(scene());
        book->host().advance(0.05);
        cache.waitForPrefetch();
        const size_t notCached =
            size_t(std::count_if(menu.begin(), menu.end(), [&](const std::string& p) { return !cache.find(p); }));
        ASSERT_GT(notCached, 10u);
        // The menu's own list, given during its build, is not decoded meanwhile.
        cache.holdPrefetch();
        cache.waitForPrefetch();
        const size_t before = cache.prefetchedCount();
        ASSERT_GE(before, notCached);
        // Building the menu takes every one of them from memory.
        eng::Ref<eng::Scene> menuAgain = app::menuScene();
        EXPECT_EQ(cache.prefetchedCount(), before - notCached);
    }
}

}  // namespace
}  // namespace rt
