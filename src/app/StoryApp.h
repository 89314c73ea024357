// The application object: sets the screen up once, runs the first scene, and pauses and
// resumes the sound when the app leaves and re-enters the foreground.
#pragma once

#include <functional>

#include "engine/engine.h"

class StoryApp : public eng::Application {
public:
    using SceneFactory = std::function<eng::Ref<eng::Scene>()>;

    // The first scene comes from the platform (the splash), so this layer never reaches up
    // into the scenes.
    explicit StoryApp(SceneFactory firstScene);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneFactory firstScene;
    // True while the app is away with the music paused by us, so only that music comes back.
    bool musicWasPlaying = false;
};
