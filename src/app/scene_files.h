// Whether the files a scene needs are there before it is built. Most platforms have every file
// from the start; a web page fetches them while the book runs. Leaving for a scene whose files are
// still on their way waits for them with the platform's sign shown, then builds the scene exactly
// as it would have been built at once, so the trace is the same but for the wait.
#pragma once

#include <functional>
#include <string>

#include "app/destinations.h"

namespace app {

// What the platform answers; a missing answer means every file is always there.
struct SceneFiles {
    bool (*ready)(const std::string& scene) = nullptr;
    // The scene's files before any others.
    void (*want)(const std::string& scene) = nullptr;
    // Shows (true) or takes away (false) the sign that a scene's files are on their way.
    void (*waiting)(bool on) = nullptr;
};
void useSceneFiles(const SceneFiles& files);

// The scene's class name ("SceneRead03"), as the trace and the web build's packs call it.
std::string sceneName(Stop stop);
bool filesReady(Stop stop);
// Runs `build` now when the files of `stop` are there, else as soon as filesArrived finds them
// there, with the sign shown meanwhile. A second call while one waits replaces it. When the
// platform says the files cannot be had, `unavailable` runs instead.
void whenFilesReady(Stop stop, std::function<void()> build, std::function<void()> unavailable = {});
// The platform has more files: a waiting build runs once its scene's files are all there. Nothing
// runs once the app has ended.
void filesArrived();
// The platform cannot have the files of the scene named `scene` (not on the server, damaged, or
// not to be fetched offline): a build waiting for that scene is given up, the sign taken away and
// its `unavailable` run (the running scene, which had started to leave, is given back), with one
// warning. Asking for the scene again later waits for its files again.
void filesUnavailable(const std::string& scene);

}  // namespace app
