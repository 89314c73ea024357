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

const app::Destinations& destinations() {
    static const app::Destinations kBook{
        .splash = &SceneSplash::scene,
        .menu = &SceneMenu::scene,
        .storyPages =
            {
                &SceneRead01::scene,  // 1
                &SceneRead02::scene,  // 2
                &SceneRead03::scene,  // 3
                &SceneRead04::scene,  // 4
                &SceneRead05::scene,  // 5
                &SceneRead06::scene,  // 6
                &SceneRead07::scene,  // 7
                &SceneRead08::scene,  // 8
                &SceneRead09::scene,  // 9
                &SceneRead10::scene,  // 10
                &SceneRead11::scene,  // 11
                &SceneRead12::scene,  // 12
            },
        .games =
            {
                &SceneGame01::scene,  // 1
                &SceneGame02::scene,  // 2
                &SceneGame03::scene,  // 3
                &SceneGame04::scene,  // 4
            },
        .result = &SceneResult::scene,
        .ending = &SceneTamat::scene,
        .bye = &SceneBye::scene,
    };
    return kBook;
}

}  // namespace book
