/*
 * Keeps a layer's touch and keypad registration in step with its running state. Switching either
 * one off stage only flips a flag, which onEnter acts on later; on stage the dispatcher is told at
 * once.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace eng {

Layer::Layer() { contentSize_ = Director::instance().designSize(); }

Layer::~Layer() {
    // Left without its exit path (the director was torn down around it): the dispatcher must
    // not keep a pointer to it all the same.
    if (auto* d = Director::existing()) {
        d->touchDispatcher().removeDelegate(this);
        d->touchDispatcher().removeKeypadDelegate(this);
    }
}

void Layer::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (!running_) return;
    if (on)
        registerWithTouchDispatcher();
    else
        Director::instance().touchDispatcher().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    if (!running_) return;
    auto& td = Director::instance().touchDispatcher();
    if (on)
        td.addKeypadDelegate(this);
    else
        td.removeKeypadDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    // Menu overrides this to register as a targeted delegate, so touch registration has to go
    // through this method.
    Director::instance().touchDispatcher().addStandardDelegate(this, touchPriority_);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::instance().touchDispatcher().addKeypadDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    auto& td = Director::instance().touchDispatcher();
    // Done whatever the flags say, so an exit leaves neither registration behind.
    td.removeDelegate(this);
    td.removeKeypadDelegate(this);
    Node::onExit();
}

Scene::Scene() {
    // With a zero anchor the scene's origin corner, not its middle, sits at its position.
    anchor_ = {0, 0};
    contentSize_ = Director::instance().designSize();
}

}  // namespace eng
