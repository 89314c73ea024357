#include "app/destinations.h"

namespace app {

namespace {

Destinations g_book;
std::vector<std::string> g_menuPictures;

SceneFactory pick(const SceneFactory* table, int count, int n) { return n >= 1 && n <= count ? table[n - 1] : nullptr; }

eng::Ref<eng::Scene> build(SceneFactory f) { return f ? f() : nullptr; }

}  // namespace

void useDestinations(const Destinations& book) { g_book = book; }

eng::Ref<eng::Scene> splashScene() { return build(g_book.splash); }
eng::Ref<eng::Scene> menuScene() {
    eng::Ref<eng::Scene> menu;
    std::vector<std::string> asked =
        eng::director().textureCache().picturesAskedBy([&menu] { menu = build(g_book.menu); });
    if (menu) g_menuPictures = std::move(asked);
    return menu;
}
const std::vector<std::string>& menuPictures() { return g_menuPictures; }
eng::Ref<eng::Scene> storyPageScene(int n) { return build(pick(g_book.storyPages.data(), kStoryPages, n)); }
bool hasStoryPage(int n) { return pick(g_book.storyPages.data(), kStoryPages, n) != nullptr; }
eng::Ref<eng::Scene> gameScene(int n) { return build(pick(g_book.games.data(), kGames, n)); }
bool hasGame(int n) { return pick(g_book.games.data(), kGames, n) != nullptr; }
eng::Ref<eng::Scene> resultScene() { return build(g_book.result); }
eng::Ref<eng::Scene> endingScene() { return build(g_book.ending); }
bool hasEnding() { return g_book.ending != nullptr; }
eng::Ref<eng::Scene> byeScene() { return build(g_book.bye); }

}  // namespace app
