// The director: the one instance that owns the running scene, the frame loop and every service.
// A frame runs actions, then timers, then the pending scene switch, then drawing. Input arrives
// between frames; a switch asked for during a frame or between frames takes effect in the next
// frame's switch step. A frame draws only when something visible can have changed (a node of the
// running scene, a transition, a scene switch, the view or the context); time, actions and timers
// run on regardless, so nothing but the pixels depends on drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/action_manager.h"
#include "engine/audio.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/layer.h"
#include "engine/notification.h"
#include "engine/recordings.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "engine/trace.h"
#include "engine/transition.h"

namespace eng {

class Application;

// The frame the book runs at.
inline constexpr double kFrameSeconds = 1.0 / 60;

class Director {
public:
    static Director& instance();
    // The instance when one exists; nodes released after the director was torn down use this.
    static Director* existing();
    // Tears the instance down (tests and the end of a headless run); the next call builds a new one.
    static void destroyInstance();

    // --- view and resolution ---
    bool hasView() const { return hasView_; }
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    // How large the screen is to a finger: view pixels per dp, as Android's DisplayMetrics.density
    // (1 on a desktop and in tests; 3 on a phone of 1170 pixels across 390 dp).
    void setViewDensity(float pixelsPerDp);
    float viewDensity() const { return density_; }
    // A length in dp as design points, across and up (the design is stretched to the view, so
    // the two differ where the view's shape is not the design's).
    Vec2 dpInDesign(float dp) const;
    // The smallest touch area in design points, across and up: 48 dp on a phone (a view whose
    // shorter side is under 600 dp, where Android's tablets begin), nothing on a tablet or a
    // desktop, so that there what is drawn stays exactly what takes a touch.
    static constexpr float kTabletShortestDp = 600;
    Vec2 minTouchSize() const;
    void attachView() { hasView_ = true; }
    // Exact fit, the only way the book is laid out: x and y are scaled independently and the
    // design area covers the whole view, so its visible origin is always (0, 0).
    void setDesignResolution(Size design);
    Size designSize() const { return design_; }
    float scaleX() const { return frame_.width / design_.width; }
    float scaleY() const { return frame_.height / design_.height; }
    // View pixels (origin top left) to design points (origin bottom left), and back.
    Vec2 convertToDesign(Vec2 viewPixel) const;
    Vec2 convertToView(Vec2 designPoint) const;
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    // --- scenes ---
    void runWithScene(Ref<Scene> scene);
    // A TransitionScene wraps the incoming scene; a plain scene switches without one.
    void replaceScene(Ref<Scene> scene);
    // While a transition runs, it is the running scene.
    Scene* runningScene() const { return running_.get(); }
    bool isTransitionRunning() const;
    // The scene the player sees as current: the incoming one during a transition.
    Scene* currentScene() const;

    // --- animation ---
    // Stopping (the app leaves for the background) cancels every touch in progress, as the
    // system's own cancel would: the lift that comes while stopped reaches no one.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // The app is over: every live scene leaves through its exit path, and from then on every
    // input, frame and lifecycle call is dropped.
    void end();
    bool hasEnded() const { return ended_; }
    void setDepthTest(bool on);
    bool depthTest() const { return depthTest_; }

    // One frame of dt seconds; ignored while the animation is stopped or after end().
    void drawScene(double dt);
    // The real-time loop: dt from the clock, one interval after a (re)start. A loop that waited
    // because nothing was due (secondsUntilDue) catches the time up frame by frame, so every
    // step lands on the frame it would have had; only the last frame draws.
    void mainLoop(double nowSeconds);
    // Whether the last frame drew (a platform presents only then).
    bool lastFrameDrawn() const { return drawn_; }
    // The next frame draws whatever changed (a window exposed, a swap that keeps no buffer).
    void setNeedsRedraw() { redraw_ = true; }
    // How long the frame loop may wait before its next frame changes anything: 0 when that
    // frame has something to do (a change to draw, a transition, a switch, an action stepping,
    // a timer of every frame, the music's ramp); otherwise until the first delay or timer ends;
    // infinity when nothing is scheduled at all, or while stopped or ended.
    double secondsUntilDue() const;
    double animationTime() const { return time_; }

    // --- input from the platform, locations in view pixels ---
    // Input is dropped while a transition runs and while the animation is stopped (the app is in
    // the background); a point that is not finite is dropped too (an end of a touch at such a
    // point cancels the touch where it last was).
    void touchBegan(int id, Vec2 viewPixel);
    void touchMoved(int id, Vec2 viewPixel);
    void touchEnded(int id, Vec2 viewPixel);
    void touchCancelled(int id, Vec2 viewPixel);
    void backKey();

    // The rendering context was re-created: the renderer forgets its GL state, every texture
    // is reloaded; the scene graph is untouched.
    void contextRecreated();

    // --- services ---
    ActionManager& actionManager() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    TextureCache& textureCache() { return textures_; }
    NotificationCenter& notificationCenter() { return notifications_; }
    AudioPlayer& audio() { return audio_; }
    KeyValueStore& store() { return store_; }
    // The microphone (none until the platform gives one) and the user's own recordings (in
    // memory until the platform gives a place on the device).
    Capture& capture() { return *capture_; }
    void setCapture(std::unique_ptr<Capture> c) { capture_ = c ? std::move(c) : std::make_unique<NullCapture>(); }
    RecordingStore& recordings() { return *recordings_; }
    void setRecordings(std::unique_ptr<RecordingStore> r) {
        recordings_ = r ? std::move(r) : std::make_unique<MemoryRecordings>();
    }
    FileUtils& files() { return files_; }
    Renderer& renderer() { return *renderer_; }
    // Null only while the director itself is being torn down.
    Renderer* rendererIfAny() const { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> r);
    Application* application() const { return app_; }
    void setApplication(Application* app) { app_ = app; }

    // The platform's clock and random numbers, reached through the engine so tests can pin them.
    void setTimeSource(std::function<long()> source) { timeSource_ = std::move(source); }
    long time() const;
    void srand48(long seed);
    long lrand48();
    // The platform's real randomness (std::random_device: the kernel's on Linux and Android, the
    // browser's crypto on the web) for what must not be guessed. It never touches the generator
    // above, whose sequence the games depend on. An empty source brings the platform's back.
    void setRealRandomSource(std::function<uint32_t()> source) { realRandomSource_ = std::move(source); }
    uint32_t realRandom();

    // --- trace ---
    void setTraceSink(TraceSink* sink) { sink_ = sink; }
    bool tracing() const { return sink_ != nullptr; }
    void trace(Json event);

    // The number of a scene's entry into the running tree: never handed out twice (Node::look).
    uint64_t newSceneEntry() { return ++sceneEntries_; }
    // The running scene as a dump event body: scene name, tree, and the transition while one runs.
    Json dumpRunningScene() const;

private:
    Director();
    ~Director();
    void advance(double dt);
    void drawIfChanged();
    void applyPendingScene();
    // The scene leaves for good: exit path and cleanup, for both scenes of a transition.
    void tearDown(Ref<Scene> scene);
    void finishTransitionNow();
    bool usableLocation(Vec2 viewPixel) const;
    bool takesInput() const;
    Touch* touchFor(int id, Vec2 viewPixel, bool create);
    void finishTouch(int id, Vec2 viewPixel, bool cancelled);
    void cancelTouches();

    bool hasView_ = false;
    Size frame_{1024, 768};
    float density_ = 1;
    Size design_{1024, 768};
    double interval_ = kFrameSeconds;
    Ref<Scene> running_, next_;
    bool nextAlreadyEntered_ = false;
    bool animating_ = true, ended_ = false, depthTest_ = false;
    double time_ = 0;
    uint64_t frames_ = 0;
    double lastLoop_ = -1;
    bool resetClock_ = true;
    // What the last frame drawn showed, so an unchanged scene is not drawn again.
    bool redraw_ = true, drawn_ = false;
    SceneLook drawnLook_;
    uint64_t sceneEntries_ = 0;
    double dueAfterLastLoop_ = 0;

    ActionManager actions_;
    Scheduler scheduler_;
    TouchDispatcher touches_;
    TextureCache textures_;
    NotificationCenter notifications_;
    AudioPlayer audio_;
    KeyValueStore store_;
    std::unique_ptr<Capture> capture_ = std::make_unique<NullCapture>();
    std::unique_ptr<RecordingStore> recordings_ = std::make_unique<MemoryRecordings>();
    FileUtils files_;
    std::unique_ptr<Renderer> renderer_;
    Application* app_ = nullptr;
    std::function<long()> timeSource_;
    uint64_t rand48_ = 0x1234ABCD330EULL;
    std::function<uint32_t()> realRandomSource_;
    TraceSink* sink_ = nullptr;
    std::map<int, std::unique_ptr<Touch>> liveTouches_;
};

inline Director& director() { return Director::instance(); }
inline AudioPlayer& audio() { return Director::instance().audio(); }

}  // namespace eng
