/*
 * Turns a menu index into the scene() function of its page or game without building the scene
 * itself, so the caller decides when to call it.
 */
#include "front/menu_destinations.h"

#include "games/SceneGame01.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"

namespace front {

SceneFactory storyPage(int selectedStory) {
    switch (selectedStory) {
        case 0:
            return &SceneRead01::scene;
        case 1:
            return &SceneRead02::scene;
        case 2:
            return &SceneRead03::scene;
        default:
            return nullptr;
    }
}

SceneFactory gameScene(int selectedGame) {
    switch (selectedGame) {
        case 0:
            return &SceneGame01::scene;
        // Game indices 1 to 3 end here too, so the result has to be tested before it is called.
        default:
            return nullptr;
    }
}

}  // namespace front
