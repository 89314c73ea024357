// Find the differences: five pairs of pictures, one pair at a time, five differences each,
// against a countdown shared by all five pairs.
#pragma once

#include <array>
#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "games/game_kit.h"

class SceneGame01 : public eng::Layer {
public:
    static eng::Ref<SceneGame01> create() { return app::createLayer<SceneGame01>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneGame01>(app::game(1), false); }
    // The stars a score earns: none for 0, one for 1 to 49, then one more every 50 points, five from 200.
    static int starsForScore(int points);
    // What the finished game hands to the results.
    games::Results results() const;

    bool init();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override { kit.keyBackClicked(); }

    void playOpening();
    void startGame();
    void unfreeze();
    void endGame();
    void updateTimer(float dt);
    void sBenar();
    void sSalah();
    void addParticle(eng::Vec2 point);
    void randomize(int* values, int count);
    void swap(int* a, int* b);

private:
    static constexpr int kPairs = 5;
    static constexpr int kDifferences = 5;

    eng::Sprite* bgNotif = nullptr;
    std::array<eng::Sprite*, kPairs> gambarA{};
    std::array<eng::Sprite*, kPairs> gambarB{};
    eng::Sprite* helpSprite = nullptr;
    bool frozen = false;
    int timeLeft = 0;
    int score = 0;
    int pairsStarted = 0;
    int currentGambar = 0;
    std::array<eng::Sprite*, kDifferences> bintang{};
    std::array<std::array<eng::Rect, kDifferences>, kPairs> hitA{};
    std::array<std::array<eng::Rect, kDifferences>, kPairs> hitB{};
    std::array<bool, kDifferences> found{};
    std::array<int, kPairs> order{};

    games::ScorePanels panels;
    games::GameKit kit;
};
