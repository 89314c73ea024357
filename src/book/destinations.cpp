#include "app/destinations.h"

#include "book/book.h"
#include "front/SceneBye.h"
#include "front/SceneMenu.h"
#include "front/SceneSplash.h"
#include "games/SceneGame01.h"
#include "games/SceneResult.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"

namespace book {

const app::Destinations& destinations() {
    static const app::Destinations kBook{
        .splash = &SceneSplash::scene,
        .menu = &SceneMenu::scene,
        .storyPages = {&SceneRead01::scene, &SceneRead02::scene, &SceneRead03::scene},
        .games = {&SceneGame01::scene},
        .result = &SceneResult::scene,
        .ending = nullptr,
        .bye = &SceneBye::scene,
    };
    return kBook;
}

}  // namespace book
