// Where the menu's pickers lead: the story page for a preview, the game for a game button.
#pragma once

#include "engine/engine.h"

namespace front {

using SceneFactory = eng::Ref<eng::Scene> (*)();

// The page's scene() for the story index 0 … 11, nullptr for an index without a page.
SceneFactory storyPage(int selectedStory);
// The game's scene() for the game index 0 … 3, nullptr for an index without a game.
SceneFactory gameScene(int selectedGame);

}  // namespace front
