// The real book drawn on the generated asset pack: the splash's loading bar, the stretched 16:9
// screen, and a texture cache that follows the running scene.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "book_scenes.h"
#include "common/book_host.h"
#include "gles/gl_renderer.h"
#include "gles/offscreen_egl.h"
#include "gles/png_image.h"
#include "render_fixture.h"

namespace rt {
namespace {

class BookTest : public testing::Test {
protected:
    void open(int w, int h) {
        ASSERT_TRUE(ctx.create(w, h)) << ctx.error();
        book::BookHost::Options o;
        o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
        o.viewSize = {float(w), float(h)};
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

}  // namespace
}  // namespace rt
