/*
 * Drives the Director frame by frame on a simulated clock, injects touches and records traced
 * events for later searches. The constructor replaces the Director singleton and hooks this host
 * in as trace sink and time source, so the Director must not outlive the host; the destructor
 * tears it down. Time moves only through frame.
 */
#include "engine/headless_host.h"

#include <cmath>
#include <cstdio>

namespace eng {

HeadlessHost::HeadlessHost(Options options) : options_(std::move(options)) {
    Director::destroyInstance();
    auto& d = Director::instance();
    d.setTraceSink(this);
    d.files().setAssetRoot(options_.assetRoot);
    d.store().open(options_.storePath);
    // The fraction is dropped: at now_ = 1.75 the Director is told epoch + 1.
    d.setTimeSource([this] { return options_.epoch + long(std::floor(now_)); });
}

HeadlessHost::~HeadlessHost() {
    // existing avoids creating a Director just to destroy it. Clearing the sink first keeps events
    // of the teardown away from this host.
    if (auto* d = Director::existing()) d->setTraceSink(nullptr);
    Director::destroyInstance();
}

void HeadlessHost::launch(const std::function<void()>& start) {
    auto& d = Director::instance();
    d.setFrameSize(options_.viewSize);
    d.setViewDensity(options_.density);
    start();
}

void HeadlessHost::frame() {
    ++frames_;
    // Whole frames from zero, so the clock never drifts from frames × 1/60.
    now_ = double(frames_) * options_.frame;
    Director::instance().drawScene(options_.frame);
}

// The 1e-9 slack keeps rounding in now_ from costing an extra frame at the target.
void HeadlessHost::advanceTo(double t) {
    while (now_ < t - 1e-9) frame();
}

void HeadlessHost::down(Vec2 p, int id) { downPx(director().convertToView(p), id); }
void HeadlessHost::move(Vec2 p, int id) { director().touchMoved(id, director().convertToView(p)); }
void HeadlessHost::up(Vec2 p, int id) { upPx(director().convertToView(p), id); }
void HeadlessHost::tap(Vec2 p, int id) {
    down(p, id);
    up(p, id);
}
void HeadlessHost::downPx(Vec2 px, int id) { director().touchBegan(id, px); }
void HeadlessHost::upPx(Vec2 px, int id) { director().touchEnded(id, px); }
void HeadlessHost::tapPx(Vec2 px, int id) {
    downPx(px, id);
    upPx(px, id);
}
void HeadlessHost::back() { director().backKey(); }

void HeadlessHost::emit(const Json& event) {
    Json j = Json::object();
    // Rounded to thousandths, so 1.23456 is logged as 1.235. An event with its own t overwrites
    // this value, as set replaces a present key.
    j.set("t", std::round(now_ * 1000) / 1000);
    for (auto& [k, v] : event.members()) j.set(k, v);
    if (echo_) echo_(j.dump());
    events_.push_back(std::move(j));
}

// Values are compared by their dumped text, so nested objects must also agree in member order.
// Empty fields match any event.
bool jsonMatches(const Json& event, const Json& fields) {
    for (auto& [k, v] : fields.members()) {
        const Json* have = event.find(k);
        if (!have || have->dump() != v.dump()) return false;
    }
    return true;
}

std::vector<Json> HeadlessHost::find(const std::string& ev, const Json& fields) const {
    std::vector<Json> out;
    for (auto& e : events_)
        if (e["ev"].type() == Json::Type::String && e["ev"].asString() == ev && jsonMatches(e, fields))
            out.push_back(e);
    return out;
}

const Json* HeadlessHost::first(const std::string& ev, const Json& fields) const {
    for (auto& e : events_)
        if (e["ev"].type() == Json::Type::String && e["ev"].asString() == ev && jsonMatches(e, fields)) return &e;
    return nullptr;
}

}  // namespace eng
