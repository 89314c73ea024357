#include "app/StoryApp.h"

#include "app/GlobalVar.h"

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
    // A take under way is let go: the microphone is not kept open behind the user's back.
    if (eng::director().capture().capturing()) eng::director().capture().stop();
    eng::audio().pauseAllEffects();
    if (eng::audio().isBackgroundMusicPlaying()) {
        eng::audio().pauseBackgroundMusic();
        musicWasPlaying = true;
    }
}

void StoryApp::applicationWillEnterForeground() {
    eng::director().startAnimation();
    eng::audio().resumeAllEffects();
    // Music that was off or stopped before the app went away stays silent, and so does music
    // that was switched off meanwhile: its paused track is let go.
    if (musicWasPlaying) {
        if (GlobalVar::isMusicEnable())
            eng::audio().resumeBackgroundMusic();
        else
            eng::audio().stopBackgroundMusic();
        musicWasPlaying = false;
    }
}
