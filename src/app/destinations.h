// Every place the book can go, named once. The scenes reach each other only through these, so
// no scene knows another's class; they are defined where the book is assembled (src/book).
// Each returns the new scene, or nothing when there is no such scene (yet) or it could not be
// built, and then the running scene stays.
#pragma once

#include "engine/engine.h"

namespace app {

// A scene's static factory, scene().
using SceneFactory = eng::Ref<eng::Scene> (*)();

inline constexpr int kStoryPages = 12;
inline constexpr int kGames = 4;

eng::Ref<eng::Scene> splashScene();
eng::Ref<eng::Scene> menuScene();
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
