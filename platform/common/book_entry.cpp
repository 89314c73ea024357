#include "common/book_entry.h"

#include <memory>

#include "app/GlobalVar.h"
#include "app/destinations.h"
#include "app/motion.h"
#include "app/volume.h"
#include "book/book.h"
#include "manifest.h"

namespace book {

namespace {
// Created on the first frame and kept for the life of the process.
std::unique_ptr<StoryApp> g_app;

// The size the manifest gives a picture, for one the asset folder cannot give.
eng::Size manifestPictureSize(const std::string& path) {
    const manifest::Asset* asset = manifest::findAsset(path);
    if (!asset || !manifest::isPicture(asset->kind)) return {};
    return {float(asset->width), float(asset->height)};
}
}  // namespace

void firstFrameInit(int width, int height) { firstFrameInit(width, height, &app::splashScene); }

void firstFrameInit(int width, int height, StoryApp::SceneFactory firstScene) {
    if (ended()) return;
    auto& director = eng::director();
    if (!director.hasView()) {
        app::useDestinations(book::destinations());
        director.setFrameSize({float(width), float(height)});
        // A missing or broken picture keeps its size and shows as a "missing" box, so every
        // scene stays reachable with an empty or partial asset folder.
        director.textureCache().setMissingPictureSize(&manifestPictureSize);
        g_app = std::make_unique<StoryApp>(std::move(firstScene));
        g_app->run();
        return;
    }
    // The context was re-created: the renderer forgets its GL state (programs, primitives and
    // default settings come back with it) and every cached texture is uploaded again.
    director.contextRecreated();
    director.notificationCenter().post("event_come_to_foreground");
}

StoryApp* storyApp() { return g_app.get(); }

void releaseStoryApp() {
    // A director still standing forgets the app first, so it never calls one that is gone.
    if (auto* director = eng::Director::existing(); director && director->application() == g_app.get())
        director->setApplication(nullptr);
    g_app.reset();
}

void enterBackground() {
    if (ended()) return;
    if (auto* app = eng::director().application()) app->applicationDidEnterBackground();
}

void enterForeground() {
    if (ended()) return;
    if (auto* app = eng::director().application()) app->applicationWillEnterForeground();
}

void mainLoop(double now) {
    if (!ended()) eng::director().mainLoop(now);
}

void touchBegan(int id, float x, float y) {
    if (!ended()) eng::director().touchBegan(id, {x, y});
}
void touchMoved(int id, float x, float y) {
    if (!ended()) eng::director().touchMoved(id, {x, y});
}
void touchEnded(int id, float x, float y) {
    if (!ended()) eng::director().touchEnded(id, {x, y});
}
void touchCancelled(int id, float x, float y) {
    if (!ended()) eng::director().touchCancelled(id, {x, y});
}
void backKey() {
    if (!ended()) eng::director().backKey();
}

void closeApp() {
    // Once is all: a second close finds nothing left to end.
    if (ended()) return;
    eng::audio().end();
    eng::director().end();
}

void updateVolume(float volume) {
    if (!ended()) app::postVolumeChanged(volume);
}

void setReducedMotionPreferred(bool preferred) {
    if (!ended()) app::setReducedMotionPreferred(preferred);
}

bool ended() {
    const eng::Director* director = eng::Director::existing();
    return director && director->hasEnded();
}

}  // namespace book
