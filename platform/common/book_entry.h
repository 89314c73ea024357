// What the platform calls, on the rendering thread: the renderer's first-frame start-up, the
// trip to the background and back, touches and the back key, and the activity's two
// notifications. Desktop, headless, the browser and the Android library all go through these.
// Once the app has been closed every one of them is dropped here, before anything is called.
#pragma once

#include <functional>

#include "app/StoryApp.h"
#include "engine/engine.h"

namespace book {

// The first call in a process (the director has no view yet) sets the frame size, creates the
// StoryApp and runs it, which shows the splash. Every later call means the rendering context was
// re-created while the scene graph survived: textures are reloaded and
// "event_come_to_foreground" is posted once; the scene continues where it was.
void firstFrameInit(int width, int height);
// The same with another first scene (a test of a single scene).
void firstFrameInit(int width, int height, StoryApp::SceneFactory firstScene);

// The app object of this process; nullptr before the first frame.
StoryApp* storyApp();
// Drops the app object once its director is gone (hosts that start many apps in one process).
void releaseStoryApp();

void enterBackground();
void enterForeground();

// One frame of the real-time loop, `now` in seconds.
void mainLoop(double now);

// Touches in view pixels (origin top left), and the back key.
void touchBegan(int id, float x, float y);
void touchMoved(int id, float x, float y);
void touchEnded(int id, float x, float y);
void touchCancelled(int id, float x, float y);
void backKey();

// The activity decided that the app is closing: the audio player and then the director end.
void closeApp();
// The activity saw the media volume change. Only a running menu takes it (after bringing it into
// 0.0 … 1.0); anywhere else, transitions included, it changes nothing.
void updateVolume(float volume);

// The platform's user prefers less motion (the browser's "reduce motion"): reduced motion is on
// for the session, whatever the grown-ups' switch says, and the store is not written.
void setReducedMotionPreferred(bool preferred);

// closeApp has run: the app is over for this process.
bool ended();

}  // namespace book
