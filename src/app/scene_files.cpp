/*
 * Holds at most one departure that waits for its scene's files. whenFilesReady builds at once or
 * stores its callbacks and asks for the sign; filesArrived or filesUnavailable then empties the
 * slot, takes the sign away and, unless the director has ended, runs the matching callback.
 * Platform functions left null are skipped.
 */
#include "app/scene_files.h"

#include "scenes.h"

#include "engine/log.h"

namespace app {

namespace {

SceneFiles g_files;
struct Waiting {
    Stop stop{Place::Splash};
    std::function<void()> build;
    std::function<void()> unavailable;
};
Waiting g_waiting;

}  // namespace

void useSceneFiles(const SceneFiles& files) {
    g_files = files;
    g_waiting = {};
}

std::string sceneName(Stop stop) {
    switch (stop.place) {
        case Place::Splash:
            return std::string(scenes::kSplash);
        case Place::Menu:
            return std::string(scenes::kMenu);
        case Place::Page:
            return scenes::page(stop.number);
        case Place::Game:
            return scenes::game(stop.number);
        case Place::Results:
            return std::string(scenes::kResults);
        case Place::Ending:
            return std::string(scenes::kEnding);
        case Place::Bye:
            return std::string(scenes::kBye);
    }
    return {};
}

bool filesReady(Stop stop) { return !g_files.ready || g_files.ready(sceneName(stop)); }

void whenFilesReady(Stop stop, std::function<void()> build, std::function<void()> unavailable) {
    if (filesReady(stop)) {
        build();
        return;
    }
    // Read before the slot is overwritten: a replaced wait already has the sign up, so it is not
    // asked for again.
    const bool shown = bool(g_waiting.build);
    g_waiting = {stop, std::move(build), std::move(unavailable)};
    if (g_files.want) g_files.want(sceneName(stop));
    if (!shown && g_files.waiting) g_files.waiting(true);
}

void filesArrived() {
    if (!g_waiting.build || !filesReady(g_waiting.stop)) return;
    // Moved out and the slot cleared before build runs, since build may call whenFilesReady itself
    // and clearing afterwards would wipe out the new wait.
    std::function<void()> build = std::move(g_waiting.build);
    g_waiting = {};
    if (g_files.waiting) g_files.waiting(false);
    if (!eng::director().hasEnded()) build();
}

void filesUnavailable(const std::string& scene) {
    // Bad news about a scene that a later call has replaced leaves the current wait alone.
    if (!g_waiting.build || sceneName(g_waiting.stop) != scene) return;
    std::function<void()> unavailable = std::move(g_waiting.unavailable);
    g_waiting = {};
    if (g_files.waiting) g_files.waiting(false);
    if (eng::director().hasEnded()) return;
    const eng::Scene* running = eng::director().runningScene();
    eng::logFormat(eng::LogLevel::Warning, "the files of %s cannot be had; %s stays", scene.c_str(),
                   running ? running->name().c_str() : "the running scene");
    if (unavailable) unavailable();
}

}  // namespace app
