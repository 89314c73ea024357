// The results every game ends in: the game's icon, its score or a verdict picture, zero to five
// gold stars popping in one after another, then play again or back to the menu.
#pragma once

#include <array>
#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"

class SceneResult : public eng::Layer {
public:
    static eng::Ref<SceneResult> create() { return app::createLayer<SceneResult>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneResult>(app::kResults, true); }

    bool init();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    void playOpening();
    void afterOpening() {}
    void playClosing() {}
    void sStar();
    void sStarAll();
    void showFinal();
    void afterClosing();

private:
    eng::Sprite* bgNotif = nullptr;
    eng::Sprite* dialogBox = nullptr;
    eng::Sprite* titleSprite = nullptr;
    std::vector<eng::Sprite*> gameIcon;  // one a game of the book
    eng::Sprite* panelSkor = nullptr;
    eng::Sprite* panelBintang = nullptr;
    std::array<eng::Sprite*, 5> bintangAbu{};
    std::array<eng::Sprite*, 5> bintangGold{};
    eng::Sprite* btnMainLagi = nullptr;
    eng::Sprite* btnMenu = nullptr;
    std::array<eng::Sprite*, 5> hasil{};
    eng::Label* labelScore = nullptr;
    enum Destination { kMenu = 0, kPlayAgain = 1 };
    int destination = kMenu;

    app::Leaving leaving;
};
