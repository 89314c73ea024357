// Steady frames through the GL renderer allocate nothing of ours: a page turn between two pages
// with pictures, a label, a radial bar and flowers.
#include "render_fixture.h"

#include "../common/counting_new.h"

namespace rt {
namespace {

class FrameCostTest : public RenderTest {};

eng::Ref<eng::Scene> page(const char* picture) {
    auto scene = eng::Scene::create();
    auto back = eng::Sprite::create(picture);
    back->setPosition(512, 384);
    scene->addChild(back.get());
    auto line = eng::Label::create("the line being read", "Arial", 20);
    line->setPosition(512, 700);
    line->setColor({255, 0, 0});
    scene->addChild(line.get());
    auto bar = eng::ProgressBar::create(eng::Sprite::create("dial.png"));
    bar->setPercentage(60);
    bar->setPosition(200, 200);
    scene->addChild(bar.get());
    auto flowers = eng::ParticleFlower::create("dial.png", 50);
    flowers->setPosition(800, 300);
    scene->addChild(flowers.get());
    return scene;
}

TEST_F(FrameCostTest, SteadyFramesOfAPageTurnAllocateNothing) {
    writeSolid(assets() / "one.png", 1024, 768, {200, 100, 50, 255});
    writeSolid(assets() / "two.png", 1024, 768, {50, 100, 200, 255});
    writeSolid(assets() / "dial.png", 64, 64, {255, 255, 0, 255});
    director().runWithScene(page("one.png"));
    host().advance(1);
    director().setDepthTest(true);
    director().replaceScene(eng::transitionPageTurn(30, page("two.png"), false));
    host().advance(5);  // flowers at their full number, every label drawn
    counting_new::allocations = 0;
    counting_new::counting = true;
    host().advance(1);
    counting_new::counting = false;
    EXPECT_EQ(counting_new::allocations, 0);
    EXPECT_TRUE(director().isTransitionRunning());
}

}  // namespace
}  // namespace rt
