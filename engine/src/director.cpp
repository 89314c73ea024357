#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>

#include "engine/touch_area.h"

namespace eng {

namespace {
Director* g_director = nullptr;
}

Director& Director::instance() {
    if (!g_director) g_director = new Director();
    return *g_director;
}

Director* Director::existing() { return g_director; }

void Director::destroyInstance() {
    delete g_director;
    g_director = nullptr;
}

Director::Director() : renderer_(std::make_unique<NullRenderer>()) {}

Director::~Director() {
    // Scenes go first, while every service they lean on still stands.
    next_ = nullptr;
    tearDown(std::move(running_));
    touches_.removeAll();
    actions_.clear();
    scheduler_.clear();
    textures_.removeAll();
    // Textures still held elsewhere find no renderer from here on and release nothing.
    renderer_.reset();
}

void Director::setFrameSize(Size pixels) {
    if (!(pixels.width > 0 && pixels.height > 0) || pixels == frame_) return;
    frame_ = pixels;
    redraw_ = true;
}

void Director::setViewDensity(float pixelsPerDp) {
    if (!(pixelsPerDp > 0) || pixelsPerDp == density_) return;
    density_ = pixelsPerDp;
    redraw_ = true;
}

Vec2 Director::dpInDesign(float dp) const { return {dp * density_ / scaleX(), dp * density_ / scaleY()}; }

Vec2 Director::minTouchSize() const {
    const float shorterDp = std::min(frame_.width, frame_.height) / density_;
    if (shorterDp >= kTabletShortestDp) return {0, 0};
    return dpInDesign(kMinTouchDp);
}

void Director::setDesignResolution(Size design) {
    if (!(design.width > 0 && design.height > 0) || design == design_) return;
    design_ = design;
    redraw_ = true;
}

Vec2 Director::convertToDesign(Vec2 px) const { return {px.x / scaleX(), design_.height - px.y / scaleY()}; }

Vec2 Director::convertToView(Vec2 p) const { return {p.x * scaleX(), (design_.height - p.y) * scaleY()}; }

static std::string sceneName(Scene* s) {
    if (auto* t = dynamic_cast<TransitionScene*>(s)) return t->incoming()->name();
    return s->name();
}

void Director::runWithScene(Ref<Scene> scene) {
    if (!scene || running_ || ended_) return;
    next_ = std::move(scene);
    nextAlreadyEntered_ = false;
    // The first scene is simply run, without a transition, before the first frame.
    applyPendingScene();
}

void Director::replaceScene(Ref<Scene> scene) {
    if (!scene || ended_) return;
    if (tracing()) {
        Json j = Json::object().set("ev", "replace").set("scene", sceneName(scene.get()));
        if (auto* t = dynamic_cast<TransitionScene*>(scene.get()))
            j.set("transition", transitionName(t->transitionKind())).set("duration", t->duration());
        else
            j.set("transition", "none").set("duration", 0);
        trace(std::move(j));
    }
    next_ = std::move(scene);
    nextAlreadyEntered_ = false;
}

bool Director::isTransitionRunning() const {
    auto* t = dynamic_cast<TransitionScene*>(running_.get());
    return t != nullptr;
}

Scene* Director::currentScene() const {
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) return t->incoming();
    return running_.get();
}

void Director::finishTransitionNow() {
    auto* t = dynamic_cast<TransitionScene*>(running_.get());
    if (!t) return;
    Ref<TransitionScene> keep(t);
    t->finish();
    Ref<Scene> in(t->incoming());
    running_ = in;
    redraw_ = true;
    t->onExit();
    t->cleanup();
    if (tracing()) trace(Json::object().set("ev", "scene").set("scene", in->name()));
}

void Director::applyPendingScene() {
    if (!next_) return;
    Ref<Scene> next = std::move(next_);
    bool entered = nextAlreadyEntered_;
    next_ = nullptr;
    nextAlreadyEntered_ = false;

    // A new replacement while a transition still runs: that transition ends at once.
    if (!entered && isTransitionRunning()) finishTransitionNow();

    if (auto* t = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene keeps running beside the incoming one until the transition ends;
        // no picture is decoded ahead meanwhile.
        textures_.holdPrefetch();
        t->begin(running_);
        running_ = next;
        redraw_ = true;
        t->onEnter();
        return;
    }
    Ref<Scene> old = std::move(running_);
    running_ = next;
    redraw_ = true;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    old = nullptr;
    if (!entered) running_->onEnter();
    // The new scene may have ended the app on its way in.
    if (ended_) return;
    if (tracing()) trace(Json::object().set("ev", "scene").set("scene", running_->name()));
    // The old scene is gone: its pictures leave the cache unless the new scene still uses them.
    textures_.removeTexturesLeftBehind();
}

void Director::stopAnimation() {
    if (ended_) return;
    if (tracing()) trace(Json::object().set("ev", "director").set("op", "stop-animation"));
    cancelTouches();
    animating_ = false;
}

void Director::cancelTouches() {
    // Taken out first: a delegate's cancel handling may begin nothing new, but it must not
    // find the touches it is being told about still live either.
    auto live = std::move(liveTouches_);
    liveTouches_.clear();
    if (ended_ || !running_ || !takesInput()) return;
    for (auto& [id, touch] : live) touches_.touchesCancelled({touch.get()});
}

void Director::startAnimation() {
    if (ended_) return;
    if (tracing()) trace(Json::object().set("ev", "director").set("op", "start-animation"));
    animating_ = true;
    resetClock_ = true;
    // The view may have been covered or its surface replaced meanwhile.
    redraw_ = true;
}

void Director::end() {
    if (ended_) return;
    if (tracing()) trace(Json::object().set("ev", "director").set("op", "end"));
    ended_ = true;
    next_ = nullptr;
    tearDown(std::move(running_));
    touches_.removeAll();
    liveTouches_.clear();
}

void Director::tearDown(Ref<Scene> scene) {
    if (!scene) return;
    // A transition under way holds two live scenes; the incoming one is not among its children,
    // so it leaves on its own, after the outgoing one, as it would have when replaced.
    Ref<Scene> incoming;
    if (auto* t = dynamic_cast<TransitionScene*>(scene.get())) incoming = Ref<Scene>(t->incoming());
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    if (incoming) {
        if (incoming->isRunning()) incoming->onExit();
        incoming->cleanup();
    }
}

void Director::setDepthTest(bool on) {
    if (tracing()) trace(Json::object().set("ev", "depth-test").set("on", on));
    if (on != depthTest_) redraw_ = true;
    depthTest_ = on;
    renderer_->setDepthTest(on);
}

void Director::drawScene(double dt) {
    drawn_ = false;
    if (ended_ || !animating_) return;
    advance(dt);
    drawIfChanged();
}

void Director::advance(double dt) {
    time_ += dt;
    ++frames_;
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) {
        t->advance(dt);
        if (t->isFinished() && !next_) {
            next_ = Ref<Scene>(t->incoming());
            nextAlreadyEntered_ = true;
        }
    }
    // A call step or a timer may end the app: nothing of the frame runs after that.
    actions_.update(dt);
    if (!ended_) scheduler_.update(dt);
    if (!ended_) audio_.update(dt);
    if (!ended_) applyPendingScene();
}

void Director::drawIfChanged() {
    if (ended_ || !running_) return;
    // A transition moves every frame; otherwise only a change in the scene or around it draws.
    if (!redraw_ && !isTransitionRunning() && running_->look() == drawnLook_) return;
    renderer_->drawFrame(running_.get());
    redraw_ = false;
    drawn_ = true;
    drawnLook_ = running_->look();
}

void Director::mainLoop(double now) {
    drawn_ = false;
    if (ended_ || !animating_) {
        resetClock_ = true;
        return;
    }
    double dt = interval_;
    // After a (re)start the first step is one frame, never the time spent stopped; a stall
    // longer than the loop was told it could wait counts as a quarter of a second at most.
    if (!resetClock_) dt = std::clamp(now - lastLoop_, 0.0, std::min(dueAfterLastLoop_, 3600.0) + 0.25);
    resetClock_ = false;
    lastLoop_ = now;
    // The frames the loop waited through, one interval each: delays end, timers fire and
    // sequences carry on at the frames they would have had; none of them draws.
    while (dt > 1.5 * interval_ && !ended_ && animating_) {
        advance(interval_);
        dt -= interval_;
    }
    if (!ended_ && animating_) {
        advance(dt);
        drawIfChanged();
    }
    dueAfterLastLoop_ = secondsUntilDue();
}

double Director::secondsUntilDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (ended_ || !animating_) return kNever;
    if (next_ || isTransitionRunning() || audio_.isRamping()) return 0;
    if (running_ && (redraw_ || running_->look() != drawnLook_)) return 0;
    return std::min(actions_.secondsUntilDue(), scheduler_.secondsUntilDue());
}

Touch* Director::touchFor(int id, Vec2 px, bool create) {
    auto it = liveTouches_.find(id);
    if (it == liveTouches_.end()) {
        if (!create) return nullptr;
        it = liveTouches_.emplace(id, std::make_unique<Touch>()).first;
        it->second->id = id;
        it->second->start = it->second->location = convertToDesign(px);
    }
    Touch* t = it->second.get();
    t->previous = t->location;
    t->location = convertToDesign(px);
    t->viewLocation = px;
    return t;
}

bool Director::usableLocation(Vec2 px) const {
    // A point that is not finite, in pixels or once in design points, can only poison the
    // scene's arithmetic (infinity minus infinity passes every clamp).
    const Vec2 p = convertToDesign(px);
    return std::isfinite(px.x) && std::isfinite(px.y) && std::isfinite(p.x) && std::isfinite(p.y);
}

bool Director::takesInput() const {
    // No touch reaches either scene while a transition runs, and none reaches a scene that
    // stands still in the background.
    return animating_ && !isTransitionRunning();
}

void Director::touchBegan(int id, Vec2 px) {
    if (ended_ || !running_ || !usableLocation(px)) return;
    liveTouches_.erase(id);
    if (!takesInput()) return;
    Touch* t = touchFor(id, px, true);
    touches_.touchesBegan({t});
}

void Director::touchMoved(int id, Vec2 px) {
    if (ended_ || !takesInput() || !usableLocation(px)) return;
    if (Touch* t = touchFor(id, px, false)) touches_.touchesMoved({t});
}

void Director::touchEnded(int id, Vec2 px) { finishTouch(id, px, false); }
void Director::touchCancelled(int id, Vec2 px) { finishTouch(id, px, true); }

void Director::finishTouch(int id, Vec2 px, bool cancelled) {
    if (ended_) return;
    auto live = liveTouches_.find(id);
    if (live == liveTouches_.end()) return;
    // An end without a usable point still ends the touch: as a cancel where it last was.
    if (!usableLocation(px)) {
        px = live->second->viewLocation;
        cancelled = true;
    }
    Touch* t = touchFor(id, px, false);
    auto keep = std::move(liveTouches_[id]);
    liveTouches_.erase(id);
    if (!takesInput()) return;
    if (cancelled)
        touches_.touchesCancelled({t});
    else
        touches_.touchesEnded({t});
}

void Director::backKey() {
    if (ended_ || !running_ || !takesInput()) return;
    touches_.backKey();
}

void Director::contextRecreated() {
    // After the end there is no scene to draw and nothing to reload for.
    if (ended_) return;
    redraw_ = true;
    renderer_->contextRecreated();
    textures_.reloadAllTextures();
}

void Director::setRenderer(std::unique_ptr<Renderer> r) {
    renderer_ = r ? std::move(r) : std::make_unique<NullRenderer>();
    redraw_ = true;
}

long Director::time() const { return timeSource_ ? timeSource_() : long(std::time(nullptr)); }

void Director::srand48(long seed) { rand48_ = ((uint64_t(uint32_t(seed)) << 16) | 0x330E) & 0xFFFFFFFFFFFFULL; }

long Director::lrand48() {
    // The standard 48-bit linear congruential generator: the same sequence as the C library's.
    rand48_ = (rand48_ * 0x5DEECE66DULL + 0xB) & 0xFFFFFFFFFFFFULL;
    return long(rand48_ >> 17);
}

uint32_t Director::realRandom() {
    if (realRandomSource_) return realRandomSource_();
    // Made for each draw: the few draws the book needs keep no device open in between.
    std::random_device device;
    return uint32_t(device());
}

void Director::trace(Json event) {
    if (sink_) sink_->emit(event);
}

Json Director::dumpRunningScene() const {
    Json j = Json::object();
    Scene* cur = currentScene();
    j.set("scene", cur ? cur->name() : "");
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get()))
        j.set("transition", transitionName(t->transitionKind()));
    j.set("tree", cur ? cur->dumpTree() : Json());
    return j;
}

}  // namespace eng
