// Where the book is assembled: each destination of src/app/destinations.h built by its scene.
#include "app/destinations.h"

#include "front/SceneBye.h"
#include "front/SceneMenu.h"
#include "front/SceneSplash.h"
#include "games/SceneGame01.h"
#include "games/SceneResult.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"

namespace app {

namespace {

using Factory = SceneFactory;

// Index n - 1; nullptr where the scene is not written yet.
constexpr Factory kPageScenes[kStoryPages] = {&SceneRead01::scene, &SceneRead02::scene, &SceneRead03::scene};
constexpr Factory kGameScenes[kGames] = {&SceneGame01::scene};
constexpr Factory kEnding = nullptr;

Factory pick(const Factory* table, int count, int n) { return n >= 1 && n <= count ? table[n - 1] : nullptr; }

eng::Ref<eng::Scene> build(Factory f) { return f ? f() : nullptr; }

}  // namespace

eng::Ref<eng::Scene> splashScene() { return SceneSplash::scene(); }
eng::Ref<eng::Scene> menuScene() { return SceneMenu::scene(); }
eng::Ref<eng::Scene> storyPageScene(int n) { return build(pick(kPageScenes, kStoryPages, n)); }
bool hasStoryPage(int n) { return pick(kPageScenes, kStoryPages, n) != nullptr; }
eng::Ref<eng::Scene> gameScene(int n) { return build(pick(kGameScenes, kGames, n)); }
bool hasGame(int n) { return pick(kGameScenes, kGames, n) != nullptr; }
eng::Ref<eng::Scene> resultScene() { return SceneResult::scene(); }
eng::Ref<eng::Scene> endingScene() { return build(kEnding); }
bool hasEnding() { return kEnding != nullptr; }
eng::Ref<eng::Scene> byeScene() { return SceneBye::scene(); }

}  // namespace app
