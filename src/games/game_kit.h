// What the games do the same way: the home button and the back key, leaving once and in silence,
// to the menu, or, once the game is over, to the results with the game's hand-over.
#pragma once

#include <functional>
#include <initializer_list>

#include "app/scene_kit.h"
#include "engine/engine.h"

namespace games {

// What a finished game hands to the results scene.
struct Results {
    int score;
    int stars;
    int type;  // 0 a verdict picture, 1 the score
};

// How many of the rising `steps` the value has reached: a star table's stars.
int stepsReached(int value, std::initializer_list<int> steps);

// The clock and the score across the top of a game: the panels at their places, with "01:00"
// and "0000" in "fonts/MarkerFelt.ttf" 40, black; the labels tagged 2 and 1 where the game
// finds them by tag.
struct ScorePanels {
    eng::Sprite* panelTimer = nullptr;
    eng::Sprite* panelScore = nullptr;
    eng::Label* labelTimer = nullptr;
    eng::Label* labelScore = nullptr;
};
ScorePanels addScorePanels(eng::Layer* game, eng::Vec2 timerAt, eng::Vec2 scoreAt, bool tagged);

// How one game ends, for its kit.
struct GameRules {
    int number = 0;  // the game's place in the book (from 1): what the results offer to play again
    // Sounds as the game leaves for the results (after the game's own sounds were stopped).
    const char* resultsSound = nullptr;
    // A press of home once the game is over still leads to the menu, not to the results.
    bool homeForgetsTheEnd = false;
};

class GameKit {
public:
    // Also turns on the game's touches and its back key. What a finished game hands to the
    // results is its `results()`, asked as it leaves for them.
    template <class Game>
    void setUp(Game* game, const GameRules& rules) {
        setUp(game, rules, [game] { return game->results(); });
    }
    // The games' theme, when the music is on.
    static void playTheme();

    // The game's home button at `position` in `menu` (the same picture for both looks), or in a
    // menu of its own, menuHome. A press of it, or of the back key, plays the touch sound and the
    // press pulse, then afterClosing.
    eng::MenuItemImage* addHome(eng::Menu* menu, eng::Vec2 position);
    eng::MenuItemImage* addHome(eng::Vec2 position);
    void keyBackClicked() { pressHome(); }

    // The game is over: the next leave is to the results.
    void finish() { finished_ = true; }
    bool isFinished() const { return finished_; }

    // The first call wins: the music and the effects stop, and every action and timer of the
    // game's tree, so a game that leaves is silent and still; then the way to the results once
    // the game is over, else to the menu. Later calls change nothing. A leave that does not
    // happen (the scene cannot be built or its files had) gives the game back with its theme.
    void afterClosing();

private:
    void setUp(eng::Layer* game, const GameRules& rules, std::function<Results()> results);
    void pressHome();
    // The hand-over, written just before the results scene is built, then the way there.
    void toResults();

    eng::Layer* game_ = nullptr;
    eng::MenuItemImage* btnHome_ = nullptr;
    GameRules rules_;
    std::function<Results()> results_;
    bool finished_ = false;
    app::Leaving leaving_;
};

}  // namespace games
