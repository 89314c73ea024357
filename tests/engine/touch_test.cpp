/*
 * Feeds presses, moves, taps and the back key through the fake host and checks which delegates
 * hear them, and in what order. Recording layers append "name:event" to one log shared by the
 * whole test, so comparing that log shows both who was called and who was passed over. A
 * recorder's settings decide how it registers with the dispatcher, so they are filled in before it
 * joins the layer. Menus, scene transitions, cancelled touches and pixel conversion are then tried
 * against the same log or a counter of their own.
 */
#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

// A delegate that records what reaches it.
class Recorder : public Layer {
public:
    std::string name;
    // `claims` is read at every touch, so a test may change it after add(); `single`, `swallows`
    // and `priority` count only at the moment of registration.
    bool single = false, swallows = false, claims = true;
    int priority = 0;
    // Must be set before the first event arrives, as the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;

    void registerWithTouchDispatcher() override {
        if (single)
            director().touchDispatcher().addTargetedDelegate(this, priority, swallows);
        else
            director().touchDispatcher().addStandardDelegate(this, priority);
    }
    bool onTouchBegan(Touch*) override {
        log->push_back(name + ":began");
        return claims;
    }
    void onTouchMoved(Touch*) override { log->push_back(name + ":moved"); }
    void onTouchEnded(Touch*) override { log->push_back(name + ":ended"); }
    // One entry per call, however many touches it carries. Moves are not recorded for multi-touch
    // delegates.
    void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back(name + ":began"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log->push_back(name + ":ended"); }
    void keyBackClicked() override { log->push_back(name + ":back"); }
};

class TouchTest : public EngineTest {
protected:
    // The returned pointer does not own the recorder: the layer, as its parent, keeps it alive.
    // `swallows` matters only when `single` is true.
    Recorder* add(const std::string& name, bool single, int priority, bool swallows = true) {
        auto r = make<Recorder>();
        r->name = name;
        r->single = single;
        r->priority = priority;
        r->swallows = swallows;
        r->log = &log;
        r->setTouchEnabled(true);
        layer_->addChild(r.get());
        return r.get();
    }
    std::vector<std::string> log;
};

// The lower number goes first, so 2 beats 5, yet -50 does not help "multi": single-touch delegates
// are asked before it. Having claimed the press, "early" also gets the move and the release alone.
TEST_F(TouchTest, SingleTouchDelegatesComeFirstByPriorityAndASwallowerKeepsItsTouch) {
    add("multi", false, -50);
    add("late", true, 5);
    add("early", true, 2);
    host_->down({10, 10});
    host_->move({20, 20});
    host_->up({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"early:began", "early:moved", "early:ended"}));
}

TEST_F(TouchTest, AnUnclaimedTouchGoesOnToMultiTouchDelegates) {
    auto* r = add("single", true, 0);
    // Swallowing is still on, but it takes effect only for a claimed touch; unclaimed, "single"
    // does not hear the end either.
    r->claims = false;
    add("multi", false, 0);
    host_->tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"single:began", "multi:began", "multi:ended"}));
}

TEST_F(TouchTest, MenuItemsBeatSceneDelegatesAndToggleBeforeTheCallback) {
    add("scene", true, 2);
    auto menu = Menu::create();
    layer_->addChild(menu.get(), 1);
    // No index is -1, so this value would show that the callback never ran.
    int states = -1;
    auto a = MenuItemImage::create("gfx/box.png", "gfx/box.png");
    auto b = MenuItemImage::create("gfx/box.png", "gfx/box.png");
    auto toggle =
        MenuItemToggle::create({a, b}, [&](MenuItem* s) { states = static_cast<MenuItemToggle*>(s)->selectedIndex(); });
    // It covers x 450 to 550 and y 375 to 425, so (800, 100) and (10, 10) both miss it.
    toggle->setPosition(500, 400);  // 100 × 50 around its centre
    menu->addItem(toggle.get());

    host_->tap({500, 400});
    EXPECT_EQ(states, 1);
    EXPECT_TRUE(log.empty());
    // Began on the item but ended elsewhere: no callback, and the scene never sees it.
    host_->down({500, 400});
    host_->up({800, 100});
    EXPECT_EQ(states, 1);
    EXPECT_TRUE(log.empty());
    // Off the item the scene gets the touch.
    host_->tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"scene:began", "scene:ended"}));
    // An invisible item takes nothing.
    toggle->setVisible(false);
    host_->tap({500, 400});
    EXPECT_EQ(states, 1);
}

TEST_F(TouchTest, NoTouchOrBackKeyReachesAnyoneDuringATransition) {
    auto* r = add("old", true, 0);
    r->setKeypadEnabled(true);
    auto next = Scene::create();
    auto nr = make<Recorder>();
    nr->name = "new";
    nr->log = &log;
    nr->setTouchEnabled(true);
    nr->setKeypadEnabled(true);
    next->addChild(nr.get());
    director().replaceScene(transitionFade(1.0, next));
    host_->frame();
    host_->tap({10, 10});
    host_->down({30, 30});  // begins during the transition, ends after it: nobody hears it
    host_->back();
    // Outlasts the one-second fade, so the release that follows arrives when the new scene is
    // already running.
    run(1.1);
    host_->up({30, 30});
    EXPECT_TRUE(log.empty());
    host_->tap({10, 10});
    host_->back();
    EXPECT_EQ(log, (std::vector<std::string>{"new:began", "new:ended", "new:back"}));
}

TEST_F(TouchTest, ACancelledTouchActsNowhere) {
    add("scene", true, 2);
    add("multi", false, 0);
    auto menu = Menu::create();
    layer_->addChild(menu.get(), 1);
    int taps = 0;
    auto item = MenuItemImage::create("gfx/box.png", "gfx/box.png", [&](MenuItem*) { ++taps; });
    item->setPosition(500, 400);
    menu->addItem(item.get());
    host_->down({500, 400});
    // touchCancelled takes view coordinates, hence the conversion back from design points.
    director().touchCancelled(0, director().convertToView({500, 400}));
    // A second finger, off the item: "scene" claims and swallows it, so "multi" hears nothing, and
    // the cancel adds no "ended".
    host_->down({10, 10}, 1);
    director().touchCancelled(1, director().convertToView({10, 10}));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:began"}));
}

TEST_F(TouchTest, DelegatesAreRegisteredOnlyWhileTheirSceneRuns) {
    auto other = Scene::create();
    auto r = make<Recorder>();
    r->name = "idle";
    r->log = &log;
    // Enabling touch is not enough to register: `other` is never made the running scene.
    r->setTouchEnabled(true);
    other->addChild(r.get());
    host_->tap({1, 1});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(director().touchDispatcher().hasDelegate(r.get()));
}

TEST_F(TouchTest, TouchesInViewPixelsAreConvertedToDesignPoints) {
    director().setFrameSize({2048, 768});
    // Outside the view, so a touch that never arrived cannot pass for a converted one.
    Vec2 seen{-1, -1};
    struct Probe : Layer {
        Vec2* seen;
        void onTouchesBegan(const std::vector<Touch*>& t) override { *seen = t[0]->location; }
    };
    auto p = make<Probe>();
    p->seen = &seen;
    p->setTouchEnabled(true);
    layer_->addChild(p.get());
    // The right end of the top pixel row: x 2048 becomes 1024, and y 0 becomes 768 because design
    // points count upwards.
    host_->tapPx({2048, 0});
    EXPECT_EQ(seen, (Vec2{1024, 768}));
}

}  // namespace
