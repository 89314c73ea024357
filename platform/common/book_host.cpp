/*
 * Runs the whole app in one process by joining a Java table, a headless engine host and the book's
 * entry functions. The constructor clears what an earlier app left, fills the table and then
 * builds the host; launch or startAt brings up the first scene through firstFrameInit. The app
 * object, the Java side and the director are shared by the process, so two hosts alive at once
 * would disturb each other.
 */
#include "common/book_host.h"

#include <utility>

#include "app/GlobalVar.h"
#include "app/parental_gate.h"
#include "app/scene_kit.h"
#include "common/book_entry.h"
#include "common/own_voice_setup.h"

namespace book {

BookHost::BookHost() : BookHost(Options{}) {}

BookHost::BookHost(Options options) : options_(std::move(options)) {
    // Every app starts like a fresh process: the shared state at its initial values, a new
    // director (only the store file carries over).
    GlobalVar::resetForNewProcess();
    releaseStoryApp();
    java_.setVolumeAnswer(options_.javaVolume);
    for (auto& m : options_.javaMissing) java_.setMissing(m);
    for (auto& m : options_.javaThrows) java_.setThrows(m);
    // The app gets a pointer to this object's own table, so the destructor has to take it back.
    app::setJavaSide(&java_);
    app::setParentalGateEnabled(options_.parentalGate);
    host_ = std::make_unique<eng::HeadlessHost>(options_);
    // Must follow the host: the recordings and microphone go into the director in place at this
    // moment.
    setUpOwnVoice(options_.storePath, options_.microphone);
}

BookHost::~BookHost() {
    host_.reset();
    releaseStoryApp();
    app::setJavaSide(nullptr);
}

void BookHost::launch() {
    auto size = options_.viewSize;
    host_->launch([size] { firstFrameInit(int(size.width), int(size.height)); });
}

void BookHost::startAt(StoryApp::SceneFactory firstScene) {
    auto size = options_.viewSize;
    // Moves from this call's own parameter, so it must run before startAt returns.
    host_->launch([size, &firstScene] { firstFrameInit(int(size.width), int(size.height), std::move(firstScene)); });
}

void BookHost::startAt(eng::Ref<eng::Scene> firstScene) {
    // Handed over once, so the app keeps no reference to a scene the director has let go.
    auto holder = std::make_shared<eng::Ref<eng::Scene>>(std::move(firstScene));
    startAt(StoryApp::SceneFactory([holder] { return std::exchange(*holder, nullptr); }));
}

void BookHost::background() { enterBackground(); }
void BookHost::foreground() { enterForeground(); }

void BookHost::contextLost() {
    auto size = options_.viewSize;
    // After a launch the director has a view, so this reloads textures and keeps the scene.
    firstFrameInit(int(size.width), int(size.height));
}

void BookHost::volume(float v) { updateVolume(v); }
void BookHost::close() { closeApp(); }

eng::Json BookHost::dump() const {
    eng::Json scene = eng::director().dumpRunningScene();
    eng::Json out = eng::Json::object();
    out.set("ev", "dump");
    out.set("scene", scene["scene"]);
    if (const eng::Json* t = scene.find("transition")) out.set("transition", *t);
    out.set("globals", app::globalsJson());
    out.set("tree", scene["tree"]);
    return out;
}

eng::Scene* BookHost::currentScene() const { return eng::director().currentScene(); }

}  // namespace book
