#include "app/destinations.h"

#include "book/book.h"
#include "front/SceneBye.h"
#include "front/SceneMenu.h"
#include "front/SceneSplash.h"
#include "front/SceneTamat.h"
#include "games/SceneGame01.h"
#include "games/SceneGame02.h"
#include "games/SceneGame03.h"
#include "games/SceneGame04.h"
#include "games/SceneResult.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"
#include "story/SceneRead10.h"
#include "story/SceneRead11.h"
#include "story/SceneRead12.h"

namespace book {

namespace {

// The book's pages and games in their order; their counts are the book's. A game also has its
// rows in the table of ways (app/ways.cpp), since each leaves in its own way.
constexpr app::SceneFactory kPages[] = {
    &SceneRead01::scene, &SceneRead02::scene, &SceneRead03::scene, &SceneRead04::scene,
    &SceneRead05::scene, &SceneRead06::scene, &SceneRead07::scene, &SceneRead08::scene,
    &SceneRead09::scene, &SceneRead10::scene, &SceneRead11::scene, &SceneRead12::scene,
};
constexpr app::SceneFactory kGames[] = {
    &SceneGame01::scene,
    &SceneGame02::scene,
    &SceneGame03::scene,
    &SceneGame04::scene,
};

}  // namespace

const app::Destinations& destinations() {
    static const app::Destinations kBook{
        .splash = &SceneSplash::scene,
        .menu = &SceneMenu::scene,
        .storyPages = kPages,
        .games = kGames,
        .result = &SceneResult::scene,
        .ending = &SceneTamat::scene,
        .bye = &SceneBye::scene,
    };
    return kBook;
}

}  // namespace book
