/*
 * Gives each test a fresh engine drawing offscreen, and the pictures it loads. A start clears the
 * previous run, then makes the GL context, a temporary asset folder and the host, in that order.
 * Tests write pictures into that folder, build a scene, draw a frame and compare pixels read back
 * from the context.
 */
#include "render_fixture.h"

#include <unistd.h>
#include <cstdlib>

#include "gles/png_image.h"

namespace rt {

void writePicture(const std::filesystem::path& file, int w, int h, const std::function<Rgba(int, int)>& paint) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = paint(x, y);
            // Rows are packed without padding, four bytes a pixel: at w = 200, pixel (3, 2) begins
            // at byte (2 × 200 + 3) × 4 = 1612.
            std::copy(c.begin(), c.end(), px.begin() + (ptrdiff_t(y) * w + x) * 4);
        }
    ASSERT_TRUE(gles::writePng(file.string(), w, h, px.data()));
}

void writeSolid(const std::filesystem::path& file, int w, int h, Rgba colour) {
    writePicture(file, w, h, [colour](int, int) { return colour; });
}

void RenderTest::start(int w, int h) {
    // SetUp has already started once when a test calls this again; pictures written before that go
    // with the old folder.
    TearDown();
    ASSERT_TRUE(ctx_.create(w, h)) << "no headless GL ES 2: " << ctx_.error();
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/render-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
    eng::HeadlessHost::Options o;
    o.assetRoot = dir_.string();
    o.viewSize = {float(w), float(h)};
    host_ = std::make_unique<eng::HeadlessHost>(o);
    auto r = std::make_unique<gles::GlRenderer>();
    // Kept before the move empties `r`; the director owns the renderer from then on.
    renderer_ = r.get();
    host_->director().setRenderer(std::move(r));
    host_->launch([] {});
    ctx_.bind();
}

void RenderTest::TearDown() {
    host_.reset();
    renderer_ = nullptr;
    // The path is empty before the first start.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    dir_.clear();
}

eng::Ref<eng::Scene> RenderTest::sceneWithLayer(eng::Layer** layer) {
    auto scene = eng::Scene::create();
    auto l = eng::Layer::create();
    scene->addChild(l.get());
    if (layer) *layer = l.get();
    return scene;
}

eng::Layer* RenderTest::runLayer() {
    eng::Layer* layer = nullptr;
    director().runWithScene(sceneWithLayer(&layer));
    return layer;
}

Rgba RenderTest::at(float x, float y) const {
    eng::Vec2 px = eng::Director::instance().convertToView({x, y});
    // A design point on the top or right edge lies on the last pixel row or column.
    int ix = std::min(int(px.x), ctx_.width() - 1), iy = std::min(int(px.y), ctx_.height() - 1);
    return ctx_.pixel(ix, iy);
}

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance) {
    // A difference equal to the tolerance passes: with 4, 251 matches 255 but 250 does not.
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(got[size_t(i)]) - int(want[size_t(i)])) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2]) << "), want ("
                   << int(want[0]) << ", " << int(want[1]) << ", " << int(want[2]) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace rt
