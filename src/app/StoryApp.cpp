#include "app/StoryApp.h"

StoryApp::StoryApp(SceneFactory first) : firstScene(std::move(first)) {}

bool StoryApp::applicationDidFinishLaunching() {
    auto& director = eng::director();
    director.attachView();
    // Exact fit: the 1024 x 768 design area always covers the whole screen, stretched when the
    // screen is not 4:3, so the visible origin is (0, 0) for every layout.
    director.setDesignResolution({1024, 768});
    director.setAnimationInterval(eng::kFrameSeconds);
    if (firstScene) director.runWithScene(firstScene());
    musicWasPlaying = false;
    return true;
}

void StoryApp::applicationDidEnterBackground() {
    eng::director().stopAnimation();
    eng::audio().pauseAllEffects();
    if (eng::audio().isBackgroundMusicPlaying()) {
        eng::audio().pauseBackgroundMusic();
        musicWasPlaying = true;
    }
}

void StoryApp::applicationWillEnterForeground() {
    eng::director().startAnimation();
    eng::audio().resumeAllEffects();
    // Music that was off or stopped before the app went away stays silent.
    if (musicWasPlaying) {
        eng::audio().resumeBackgroundMusic();
        musicWasPlaying = false;
    }
}
