// Every scene of the book that exists in this build, by name, for tours through all of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "front/SceneBye.h"
#include "front/SceneMenu.h"
#include "front/SceneSplash.h"
#include "front/menu_destinations.h"
#if __has_include("front/SceneTamat.h")
#include "front/SceneTamat.h"
#define BOOK_HAS_TAMAT 1
#endif
#if __has_include("games/SceneResult.h")
#include "games/SceneResult.h"
#define BOOK_HAS_RESULT 1
#endif

namespace rt {

using BookScene = std::pair<std::string, eng::Ref<eng::Scene> (*)()>;

inline std::vector<BookScene> bookScenes() {
    std::vector<BookScene> out = {{"SceneSplash", &SceneSplash::scene}, {"SceneMenu", &SceneMenu::scene}};
    for (int i = 0; i < 12; ++i)
        if (auto f = front::storyPage(i))
            out.push_back({"SceneRead" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), f});
    for (int i = 0; i < 4; ++i)
        if (auto f = front::gameScene(i)) out.push_back({"SceneGame0" + std::to_string(i + 1), f});
#ifdef BOOK_HAS_RESULT
    out.push_back({"SceneResult", &SceneResult::scene});
#endif
#ifdef BOOK_HAS_TAMAT
    out.push_back({"SceneTamat", &SceneTamat::scene});
#endif
    out.push_back({"SceneBye", &SceneBye::scene});
    return out;
}

}  // namespace rt
