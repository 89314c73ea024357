/*
 * Sets up what the games share and takes a game out of play. Home and the back key both end in
 * afterClosing, which silences the game, holds it still and picks the menu or the results by the
 * finished flag. For the results, the game's callback is asked and its answer is passed on through
 * GlobalVar. setUp must run first, as it stores the game, the rules and the callback; addHome must
 * come before a press, as the pulse runs on its button.
 */
#include "games/game_kit.h"

#include "app/GlobalVar.h"
#include "app/ways.h"

namespace games {

// A value equal to a step counts as reaching it: 100 against {50, 100, 150} gives 2. An empty list
// gives 0.
int stepsReached(int value, std::initializer_list<int> steps) {
    int reached = 0;
    for (int step : steps)
        if (value >= step) ++reached;
    return reached;
}

ScorePanels addScorePanels(eng::Layer* game, eng::Vec2 timerAt, eng::Vec2 scoreAt, bool tagged) {
    using eng::HAlign, eng::VAlign;
    eng::Sprite* panelTimer = app::addSprite(game, "panelTimer", "gfx/PanelTimer.png", timerAt);
    eng::Sprite* panelScore = app::addSprite(game, "panelScore", "gfx/PanelScore.png", scoreAt);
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

void GameKit::setUp(eng::Layer* game, const GameRules& rules, std::function<Results()> results) {
    game_ = game;
    rules_ = rules;
    results_ = std::move(results);
    game->setTouchEnabled(true);
    game->setKeypadEnabled(true);
    // A finished game goes to the results, home to the menu.
    app::decodeAhead({app::picturesUnder("gfx/Results"), app::menuPictures()});
    // A leave that does not happen after all gives the game its theme back and lets it leave again.
    leaving_.onFailed([] { playTheme(); });
}

void GameKit::playTheme() {
    if (GlobalVar::isMusicEnable()) GlobalVar::playBackgroundMusic("sfx/theme_play", true);
}

eng::MenuItemImage* GameKit::addHome(eng::Menu* menu, eng::Vec2 position) {
    btnHome_ = app::addButton(menu, "btnHome", "gfx/ButtonHome.png", position, [this](eng::MenuItem*) { pressHome(); });
    return btnHome_;
}

eng::MenuItemImage* GameKit::addHome(eng::Vec2 position) {
    return addHome(app::addMenu(game_, "menuHome", 0), position);
}

void GameKit::pressHome() {
    // Cleared before the pulse, because afterClosing reads the flag once the pulse is over. The
    // back key comes through here too, so it also leads to the menu.
    if (rules_.homeForgetsTheEnd) finished_ = false;
    GlobalVar::playEffect("sfx/touch");
    btnHome_->runAction(app::pressPulseThen(eng::call(this, &GameKit::afterClosing)));
}

void GameKit::afterClosing() {
    // A second press during the pulse queues another call of this method; start() turns it away
    // before it can stop sounds or leave twice.
    if (!leaving_.start()) return;
    eng::audio().stopBackgroundMusic();
    eng::audio().stopAllEffects();
    // Held still, not stopped: a leave that does not happen gives the game back where it stood.
    leaving_.holdStill(game_);
    if (finished_)
        toResults();
    else
        app::leave(app::game(rules_.number), app::kMenu, leaving_.failure());
}

void GameKit::toResults() {
    if (rules_.resultsSound) GlobalVar::playEffect(rules_.resultsSound);
    const Results results = results_();
    GlobalVar::resultsGame = rules_.number;
    GlobalVar::resultsScore = results.score;
    GlobalVar::resultsStar = results.stars;
    GlobalVar::resultsType = results.type;
    app::leave(app::game(rules_.number), app::kResults, leaving_.failure());
}

}  // namespace games
