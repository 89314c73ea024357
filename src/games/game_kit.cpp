/*
 * Puts the timer and score panels on a game's layer and takes a game out to the menu or the
 * results. setUp keeps the layer and the number that the leaving methods work with, so it has to
 * run first: beginLeaving silences that layer's tree, while toMenu and toResults name the game by
 * its number.
 */
#include "games/game_kit.h"

#include "app/GlobalVar.h"
#include "app/ways.h"

namespace games {

std::tuple<eng::Sprite*, eng::Sprite*, eng::Label*, eng::Label*> addScorePanels(eng::Layer* game, eng::Vec2 timerAt,
                                                                                eng::Vec2 scoreAt, bool tagged) {
    using eng::HAlign, eng::VAlign;
    eng::Sprite* panelTimer = app::addSprite(game, "panelTimer", "gfx/PanelTimer.png", timerAt);
    eng::Sprite* panelScore = app::addSprite(game, "panelScore", "gfx/PanelScore.png", scoreAt);
    // The text hangs on its panel, so {135, 30} is counted from the panel and not from the game
    // layer.
    eng::Label* labelTimer = app::addLabel(panelTimer, "labelTimer", "01:00", "fonts/MarkerFelt.ttf", 40, {135, 30},
                                           {120, 96}, HAlign::Left, VAlign::Center);
    eng::Label* labelScore = app::addLabel(panelScore, "labelScore", "0000", "fonts/MarkerFelt.ttf", 40, {115, 30},
                                           {120, 96}, HAlign::Right, VAlign::Center);
    labelTimer->setColor({0, 0, 0});
    labelScore->setColor({0, 0, 0});
    if (tagged) {
        labelTimer->setTag(2);
        labelScore->setTag(1);
    }
    return {panelTimer, panelScore, labelTimer, labelScore};
}

void GameKit::setUp(eng::Layer* game, int number) {
    game_ = game;
    number_ = number;
    // A finished game goes to the results, home to the menu.
    app::decodeAhead({app::picturesUnder("gfx/Results"), app::menuPictures()});
}

eng::MenuItemImage* GameKit::addHome(eng::Menu* menu, eng::Vec2 position, eng::MenuCallback pressed) {
    return app::addButton(menu, "btnHome", "gfx/ButtonHome.png", position, std::move(pressed));
}

void GameKit::playTouch() { GlobalVar::playEffect("sfx/touch"); }

bool GameKit::beginLeaving() {
    // Once a start has succeeded, a second press ends here and touches neither the sounds nor the
    // tree.
    if (!leaving_.start()) return false;
    eng::audio().stopBackgroundMusic();
    eng::audio().stopAllEffects();
    app::silenceTree(game_);
    return true;
}

void GameKit::toMenu() { app::leave(app::game(number_), app::kMenu); }

void GameKit::toResults(const Results& results) {
    // The results travel in globals, so all four are written before app::leave; a field left out
    // would keep the value of the game before.
    GlobalVar::resultsGame = number_;
    GlobalVar::resultsScore = results.score;
    GlobalVar::resultsStar = results.stars;
    GlobalVar::resultsType = results.type;
    app::leave(app::game(number_), app::kResults);
}

}  // namespace games
