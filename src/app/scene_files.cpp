#include "app/scene_files.h"

#include <cstdio>

#include "app/scene_kit.h"
#include "engine/log.h"

namespace app {

namespace {

SceneFiles g_files;
struct Waiting {
    Stop stop{Place::Splash};
    std::function<void()> build;
};
Waiting g_waiting;

}  // namespace

void useSceneFiles(const SceneFiles& files) {
    g_files = files;
    g_waiting = {};
}

std::string sceneName(Stop stop) {
    char numbered[16];
    switch (stop.place) {
        case Place::Splash:
            return "SceneSplash";
        case Place::Menu:
            return "SceneMenu";
        case Place::Page:
            std::snprintf(numbered, sizeof numbered, "SceneRead%02d", stop.number);
            return numbered;
        case Place::Game:
            std::snprintf(numbered, sizeof numbered, "SceneGame%02d", stop.number);
            return numbered;
        case Place::Results:
            return "SceneResult";
        case Place::Ending:
            return "SceneTamat";
        case Place::Bye:
            return "SceneBye";
    }
    return {};
}

bool filesReady(Stop stop) { return !g_files.ready || g_files.ready(sceneName(stop)); }

void whenFilesReady(Stop stop, std::function<void()> build) {
    if (filesReady(stop)) {
        build();
        return;
    }
    const bool shown = bool(g_waiting.build);
    g_waiting = {stop, std::move(build)};
    if (g_files.want) g_files.want(sceneName(stop));
    if (!shown && g_files.waiting) g_files.waiting(true);
}

void filesArrived() {
    if (!g_waiting.build || !filesReady(g_waiting.stop)) return;
    std::function<void()> build = std::move(g_waiting.build);
    g_waiting = {};
    if (g_files.waiting) g_files.waiting(false);
    if (!eng::director().hasEnded()) build();
}

void filesUnavailable(const std::string& scene) {
    if (!g_waiting.build || sceneName(g_waiting.stop) != scene) return;
    g_waiting = {};
    if (g_files.waiting) g_files.waiting(false);
    if (eng::director().hasEnded()) return;
    const eng::Scene* running = eng::director().runningScene();
    eng::logFormat(eng::LogLevel::Warning, "the files of %s cannot be had; %s stays", scene.c_str(),
                   running ? running->name().c_str() : "the running scene");
    rearmLeavingScene();
}

}  // namespace app
