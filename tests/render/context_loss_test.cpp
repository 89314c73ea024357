// A lost rendering context: every texture, label and render target comes back in the new one.
#include "render_fixture.h"

namespace rt {
namespace {

class ContextLossTest : public RenderTest {};

TEST_F(ContextLossTest, EverythingIsRebuiltAfterTheContextIsRecreated) {
    writeSolid(assets() / "red.png", 100, 100, {255, 0, 0, 255});
    writeSolid(assets() / "green.png", 100, 100, {0, 255, 0, 255});
    auto* layer = runLayer();
    auto cached = eng::Sprite::create("red.png");
    cached->setPosition(200, 200);
    layer->addChild(cached.get());
    // A sprite whose picture already left the cache (as the splash's star does) still draws.
    auto uncached = eng::Sprite::create("green.png");
    uncached->setPosition(400, 200);
    layer->addChild(uncached.get());
    director().textureCache().removeTextureForKey("green.png");
    auto label = eng::Label::create("Tamat", "Arial", 60);
    label->setColor({0, 0, 255});
    label->setPosition(700, 500);
    layer->addChild(label.get());
    draw();
    const auto before = context().readPixels();

    ASSERT_TRUE(context().recreate()) << context().error();
    director().contextRecreated();
    EXPECT_EQ(renderer().liveTextures(), 1);  // the cache reloads its picture at once
    draw();
    EXPECT_EQ(context().readPixels(), before);
    EXPECT_EQ(renderer().liveTextures(), 2);  // the other came back when it was drawn
    EXPECT_TRUE(near(at(200, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(400, 200), {0, 255, 0, 255}));

    // Render targets too: a page turn in the new context.
    writeSolid(assets() / "blue.png", 1024, 768, {0, 0, 255, 255});
    eng::Layer* next = nullptr;
    auto scene = sceneWithLayer(&next);
    auto bg = eng::Sprite::create("blue.png");
    bg->setPosition(512, 384);
    next->addChild(bg.get());
    director().replaceScene(eng::transitionPageTurn(1.0, scene, false));
    host().advance(0.3);
    ASSERT_TRUE(context().recreate());
    director().contextRecreated();
    host().advance(0.2);
    EXPECT_TRUE(near(at(1000, 20), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(200, 200), {255, 0, 0, 255}));
}

TEST_F(ContextLossTest, TexturesGoBackToTheDriverWithTheirLastUser) {
    writeSolid(assets() / "a.png", 64, 64, {255, 0, 0, 255});
    auto* layer = runLayer();
    auto s = eng::Sprite::create("a.png");
    layer->addChild(s.get());
    EXPECT_EQ(renderer().liveTextures(), 1);
    EXPECT_EQ(renderer().textureBytes(), 64u * 64u * 4u);
    director().textureCache().removeTextureForKey("a.png");
    EXPECT_EQ(renderer().liveTextures(), 1);  // the sprite still shows it
    s->removeFromParent();
    s = nullptr;
    EXPECT_EQ(renderer().liveTextures(), 0);
    EXPECT_EQ(renderer().textureBytes(), 0u);
}

}  // namespace
}  // namespace rt
