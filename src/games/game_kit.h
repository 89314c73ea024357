// What the games do the same way: the home button and the back key, leaving once and in silence,
// to the menu, and to the results with the game's hand-over.
#pragma once

#include <tuple>

#include "app/scene_kit.h"
#include "engine/engine.h"

namespace games {

// What a finished game hands to the results scene.
struct Results {
    int score;
    int stars;
    int type;  // 0 a verdict picture, 1 the score
};

// The clock and the score across the top of a game: the panels at their places, with "01:00"
// and "0000" in "fonts/MarkerFelt.ttf" 40, black; the labels tagged 2 and 1 where the game
// finds them by tag. Returns panelTimer, panelScore, labelTimer, labelScore.
std::tuple<eng::Sprite*, eng::Sprite*, eng::Label*, eng::Label*> addScorePanels(eng::Layer* game, eng::Vec2 timerAt,
                                                                                eng::Vec2 scoreAt, bool tagged);

class GameKit {
public:
    enum Destination { kMenu = 0, kResults = 1 };

    // `number` is the game's place in the book (from 1): what the results offer to play again.
    void setUp(eng::Layer* game, int number);

    // The game's home button at `position` in `menu` (the same picture for both looks).
    eng::MenuItemImage* addHome(eng::Menu* menu, eng::Vec2 position, eng::MenuCallback pressed);
    // A press of the home button (the back key presses it too): the touch sound and the press
    // pulse, then the game's afterClosing.
    template <class Game>
    void pressHome(Game* game, eng::Node* btnHome) {
        playTouch();
        btnHome->runAction(app::pressPulseThen(eng::call(game, &Game::afterClosing)));
    }

    // The first call wins: the music and the effects stop, and every action and timer of the
    // game's tree, so a game that leaves is silent and still. Later calls answer false.
    bool beginLeaving();
    bool isLeaving() const { return leaving_.isLeaving(); }
    // To the menu.
    void toMenu();
    // The hand-over, written just before the results scene is built, then the way there.
    void toResults(const Results& results);

private:
    static void playTouch();

    eng::Layer* game_ = nullptr;
    int number_ = 0;
    app::Leaving leaving_;
};

}  // namespace games
