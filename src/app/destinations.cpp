/*
 * Keeps the installed table of scene factories and builds scenes from it on request. A stop is
 * resolved to a factory by factoryOf, which both isInBook and sceneFor use, so asking whether a
 * scene exists builds nothing. useDestinations must run first, since an empty table yields no
 * scenes.
 */
#include "app/destinations.h"

#include "app/GlobalVar.h"

namespace app {

namespace {

// The page and game lists are spans, so this copy still points at the caller's arrays, which must
// outlive it.
Destinations g_book;
std::vector<std::string> g_menuPictures;

// Numbers start at 1: with 10 entries, 1 takes index 0 and 10 takes index 9, while 0 and 11 give
// nullptr.
SceneFactory pick(std::span<const SceneFactory> family, int n) {
    return n >= 1 && n <= int(family.size()) ? family[size_t(n - 1)] : nullptr;
}

SceneFactory factoryOf(Stop stop) {
    switch (stop.place) {
        case Place::Splash:
            return g_book.splash;
        case Place::Menu:
            return g_book.menu;
        case Place::Page:
            return pick(g_book.storyPages, stop.number);
        case Place::Game:
            return pick(g_book.games, stop.number);
        case Place::Results:
            return g_book.result;
        case Place::Ending:
            return g_book.ending;
        case Place::Bye:
            return g_book.bye;
    }
    return nullptr;
}

}  // namespace

void useDestinations(const Destinations& book) {
    g_book = book;
    GlobalVar::numScene = pageCount();
}

int pageCount() { return int(g_book.storyPages.size()); }
int gameCount() { return int(g_book.games.size()); }

bool isInBook(Stop stop) { return factoryOf(stop) != nullptr; }

eng::Ref<eng::Scene> sceneFor(Stop stop) {
    SceneFactory factory = factoryOf(stop);
    if (!factory) return nullptr;
    if (stop.place != Place::Menu) return factory();
    eng::Ref<eng::Scene> menu;
    // The menu is built inside the callback so that its picture requests can be collected; other
    // scenes skip this.
    std::vector<std::string> asked =
        eng::director().textureCache().picturesAskedBy([&menu, factory] { menu = factory(); });
    // A failed build leaves the list from the last successful one in place.
    if (menu) g_menuPictures = std::move(asked);
    return menu;
}

eng::Ref<eng::Scene> splashScene() { return sceneFor(kSplash); }
eng::Ref<eng::Scene> menuScene() { return sceneFor(kMenu); }
const std::vector<std::string>& menuPictures() { return g_menuPictures; }
eng::Ref<eng::Scene> storyPageScene(int n) { return sceneFor(page(n)); }
bool hasStoryPage(int n) { return isInBook(page(n)); }
eng::Ref<eng::Scene> gameScene(int n) { return sceneFor(game(n)); }
bool hasGame(int n) { return isInBook(game(n)); }
eng::Ref<eng::Scene> resultScene() { return sceneFor(kResults); }
eng::Ref<eng::Scene> endingScene() { return sceneFor(kEnding); }
bool hasEnding() { return isInBook(kEnding); }
eng::Ref<eng::Scene> byeScene() { return sceneFor(kBye); }

}  // namespace app
