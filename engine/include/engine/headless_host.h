// Drives the engine on a virtual clock (frames of 1/60 s) for tests and the headless runner:
// advance time, touch, press back, go to the background and back, collect the trace.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/trace.h"

namespace eng {

class HeadlessHost : public TraceSink {
public:
    struct Options {
        std::string assetRoot = ".";
        std::string storePath;  // empty: in memory
        Size viewSize{1024, 768};
        float density = 1;           // view pixels per dp
        long epoch = 1'700'000'000;  // what time() returns at the start
        double frame = kFrameSeconds;
    };

    explicit HeadlessHost(Options options);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Hands the director to the app, as the platform's first-frame initialisation does.
    // `start` is the platform's own start-up (frame size, then the app's run).
    void launch(const std::function<void()>& start);

    // The host's own clock; it runs on while the app is in the background.
    double now() const { return now_; }
    // Runs frames until the host clock has reached `t` (at least until the frame that reaches it).
    void advanceTo(double t);
    void advance(double seconds) { advanceTo(now_ + seconds); }
    void frame();

    // Touches in design points (converted to view pixels and back, as on a device) or view pixels.
    void down(Vec2 p, int id = 0);
    void move(Vec2 p, int id = 0);
    void up(Vec2 p, int id = 0);
    void tap(Vec2 p, int id = 0);
    void downPx(Vec2 px, int id = 0);
    void upPx(Vec2 px, int id = 0);
    void tapPx(Vec2 px, int id = 0);
    void back();

    // --- trace ---
    void emit(const Json& event) override;
    const std::vector<Json>& events() const { return events_; }
    // Events with "ev" equal to `ev` (and, when given, every listed field equal).
    std::vector<Json> find(const std::string& ev, const Json& fields = Json::object()) const;
    const Json* first(const std::string& ev, const Json& fields = Json::object()) const;
    void clearEvents() { events_.clear(); }
    // Also print each event as a JSON line.
    void setEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

    Director& director() { return Director::instance(); }

private:
    Options options_;
    double now_ = 0;
    long frames_ = 0;
    std::vector<Json> events_;
    std::function<void(const std::string&)> echo_;
};

// Whether `event` has every member of `fields` with an equal value.
bool jsonMatches(const Json& event, const Json& fields);

}  // namespace eng
