// Every scene of the book that exists in this build, by name, for tours through all of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/destinations.h"
#include "engine/engine.h"
#include "front/SceneBye.h"
#include "front/SceneMenu.h"
#include "front/SceneSplash.h"
#include "games/SceneResult.h"

namespace rt {

using BookScene = std::pair<std::string, eng::Ref<eng::Scene> (*)()>;

// The pairs hold factories, so building the list creates no scene; a caller makes each one by
// calling its pointer. Each name must equal what the built scene's name() returns, since
// book_test.cpp compares the two after every switch.
inline std::vector<BookScene> bookScenes() {
    std::vector<BookScene> out = {{"SceneSplash", &SceneSplash::scene}, {"SceneMenu", &SceneMenu::scene}};
    // Each destination with a plain factory, by number.
    static constexpr eng::Ref<eng::Scene> (*kPages[12])() = {
        [] { return app::storyPageScene(1); },  [] { return app::storyPageScene(2); },
        [] { return app::storyPageScene(3); },  [] { return app::storyPageScene(4); },
        [] { return app::storyPageScene(5); },  [] { return app::storyPageScene(6); },
        [] { return app::storyPageScene(7); },  [] { return app::storyPageScene(8); },
        [] { return app::storyPageScene(9); },  [] { return app::storyPageScene(10); },
        [] { return app::storyPageScene(11); }, [] { return app::storyPageScene(12); }};
    // The numbers are written out because only a lambda without captures converts to a plain
    // function pointer; one capturing a loop index would not.
    static constexpr eng::Ref<eng::Scene> (*kGames[4])() = {
        [] { return app::gameScene(1); }, [] { return app::gameScene(2); }, [] { return app::gameScene(3); },
        [] { return app::gameScene(4); }};
    // Pages count from 1 and the table from 0: i = 8 gives "SceneRead09", i = 9 "SceneRead10". An
    // absent page is skipped, so a position in the list is no page number.
    for (int i = 0; i < 12; ++i)
        if (app::hasStoryPage(i + 1))
            out.push_back({"SceneRead" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), kPages[i]});
    for (int i = 0; i < 4; ++i)
        if (app::hasGame(i + 1)) out.push_back({"SceneGame0" + std::to_string(i + 1), kGames[i]});
    out.push_back({"SceneResult", &SceneResult::scene});
    if (app::hasEnding()) out.push_back({"SceneTamat", &app::endingScene});
    out.push_back({"SceneBye", &SceneBye::scene});
    return out;
}

}  // namespace rt
