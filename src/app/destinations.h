// Every place the book can go, named once. The scenes reach each other only through these, so
// no scene knows another's class; where the book is assembled (src/book) fills the table of
// factories, and the platform hands it over before the first scene. Each function returns the
// new scene, or nothing when there is no such scene (yet) or it could not be built, and then the
// running scene stays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

// A scene's static factory, scene().
using SceneFactory = eng::Ref<eng::Scene> (*)();

inline constexpr int kStoryPages = 12;
inline constexpr int kGames = 4;

// The factory of every destination; nullptr where a scene is not written yet.
struct Destinations {
    SceneFactory splash = nullptr;
    SceneFactory menu = nullptr;
    std::array<SceneFactory, kStoryPages> storyPages{};  // page n at n - 1
    std::array<SceneFactory, kGames> games{};            // game n at n - 1
    SceneFactory result = nullptr;
    SceneFactory ending = nullptr;
    SceneFactory bye = nullptr;
};
void useDestinations(const Destinations& book);

eng::Ref<eng::Scene> splashScene();
eng::Ref<eng::Scene> menuScene();
// The pictures the menu asked for the last time it was built (none before its first build): every
// scene can lead back to the menu, so each has them decoded ahead while it is shown.
const std::vector<std::string>& menuPictures();
// Story page n, 1 … 12.
eng::Ref<eng::Scene> storyPageScene(int n);
bool hasStoryPage(int n);
// Game n, 1 … 4.
eng::Ref<eng::Scene> gameScene(int n);
bool hasGame(int n);
eng::Ref<eng::Scene> resultScene();
eng::Ref<eng::Scene> endingScene();
bool hasEnding();
eng::Ref<eng::Scene> byeScene();

}  // namespace app
