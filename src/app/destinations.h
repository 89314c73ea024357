// Every place the book can go, named once. The scenes reach each other only through these, so
// no scene knows another's class; where the book is assembled (src/book) fills the table of
// factories, and the platform hands it over before the first scene. Each function returns the
// new scene, or nothing when there is no such scene (yet) or it could not be built, and then the
// running scene stays.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

// What a scene of the book is.
enum class Place { Splash, Menu, Page, Game, Results, Ending, Bye };

// One scene of the book: its place and, for story pages and games, which one (from 1).
struct Stop {
    Place place;
    int number = 0;
    bool operator==(const Stop&) const = default;
};
inline constexpr Stop kSplash{Place::Splash};
inline constexpr Stop kMenu{Place::Menu};
inline constexpr Stop kResults{Place::Results};
inline constexpr Stop kEnding{Place::Ending};
inline constexpr Stop kBye{Place::Bye};
constexpr Stop page(int n) { return {Place::Page, n}; }
constexpr Stop game(int n) { return {Place::Game, n}; }

// A scene's static factory, scene().
using SceneFactory = eng::Ref<eng::Scene> (*)();

// The factory of every destination; nullptr where a scene is not written yet. The book has as
// many pages and games as these lists have entries.
struct Destinations {
    SceneFactory splash = nullptr;
    SceneFactory menu = nullptr;
    std::span<const SceneFactory> storyPages;  // page n at n - 1
    std::span<const SceneFactory> games;       // game n at n - 1
    SceneFactory result = nullptr;
    SceneFactory ending = nullptr;
    SceneFactory bye = nullptr;
};
void useDestinations(const Destinations& book);

int pageCount();
int gameCount();

// Whether the book has a scene for `stop`, and that scene newly built.
bool isInBook(Stop stop);
eng::Ref<eng::Scene> sceneFor(Stop stop);

eng::Ref<eng::Scene> splashScene();
eng::Ref<eng::Scene> menuScene();
// The pictures the menu asked for the last time it was built (none before its first build): every
// scene can lead back to the menu, so each has them decoded ahead while it is shown.
const std::vector<std::string>& menuPictures();
// Story page n, from 1.
eng::Ref<eng::Scene> storyPageScene(int n);
bool hasStoryPage(int n);
// Game n, from 1.
eng::Ref<eng::Scene> gameScene(int n);
bool hasGame(int n);
eng::Ref<eng::Scene> resultScene();
eng::Ref<eng::Scene> endingScene();
bool hasEnding();
eng::Ref<eng::Scene> byeScene();

}  // namespace app
