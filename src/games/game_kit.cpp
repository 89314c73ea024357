#include "games/game_kit.h"

#include "app/GlobalVar.h"
#include "app/destinations.h"

namespace games {

void GameKit::setUp(eng::Layer* game, const GameWays& ways) {
    game_ = game;
    ways_ = &ways;
}

eng::MenuItemImage* GameKit::addHome(eng::Menu* menu, eng::Vec2 position, eng::MenuCallback pressed) {
    return app::addButton(menu, "btnHome", "gfx/ButtonHome.png", position, std::move(pressed));
}

void GameKit::playTouch() { GlobalVar::playEffect("sfx/touch"); }

bool GameKit::beginLeaving() {
    if (!leaving_.start()) return false;
    eng::audio().stopBackgroundMusic();
    eng::audio().stopAllEffects();
    app::silenceTree(game_);
    return true;
}

void GameKit::toMenu() {
    if (auto menu = app::menuScene()) eng::director().replaceScene(eng::transitionFade(ways_->menuFade, menu));
}

void GameKit::toResults(const Results& results) {
    GlobalVar::resultsGame = ways_->game;
    GlobalVar::resultsScore = results.score;
    GlobalVar::resultsStar = results.stars;
    GlobalVar::resultsType = results.type;
    auto scene = app::resultScene();
    if (!scene) return;
    eng::director().replaceScene(eng::TransitionScene::create(ways_->resultsTiles, ways_->resultsDuration, scene));
}

}  // namespace games
