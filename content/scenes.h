// The names of the book's scenes, after their classes: the trace, the web build's packs and the
// manifest's record of which scene uses which asset all call them so.
#pragma once

#include <string>
#include <string_view>

namespace scenes {

inline constexpr std::string_view kSplash = "SceneSplash";
inline constexpr std::string_view kMenu = "SceneMenu";
inline constexpr std::string_view kResults = "SceneResult";
inline constexpr std::string_view kEnding = "SceneTamat";
inline constexpr std::string_view kBye = "SceneBye";
// Story page n and game n, from 1: "SceneRead03", "SceneGame02".
std::string page(int n);
std::string game(int n);

}  // namespace scenes
