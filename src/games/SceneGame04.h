// The memory cards: five grids of face-down cards, from 2 × 2 to 7 × 4, one after another. Each
// grid shows its pictures for a moment, then the child turns two cards at a time; a pair stays
// open, two different pictures turn back. A clock counts up from the start, and the time taken
// for all five grids decides the stars.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "games/game_kit.h"

class SceneGame04 : public eng::Layer {
public:
    static eng::Ref<SceneGame04> create() { return app::createLayer<SceneGame04>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneGame04>(app::game(4), false); }
    // The clock as minutes and seconds, "00:07", "01:05", "10:00".
    static std::string clockText(int seconds);
    // The stars for the seconds taken: five up to 99, one fewer every 50 seconds, none from 300.
    static int starsForSeconds(int seconds);
    // What the finished game hands to the results.
    games::Results results() const;

    static constexpr int kMaxCards = 32;
    static constexpr int kFirstCardTag = 212;
    static constexpr int kPictures = 14;
    static constexpr int kStages = 5;

    bool init();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override { kit.keyBackClicked(); }

    void playOpening();
    void updateTimer(float dt);
    void resetPlay();
    void randomGambar();
    bool isBeda(int n) const;
    void randomPosisi();
    void bukaSemua();
    void pasangGambar();
    void pasangGambarWithParam(eng::Node* card);
    void hapusGambar1();
    void hapusGambar2();
    void cekKartu();
    bool cekMenang() const;
    void bKartuFinish();
    void sKartu();
    void sBenar();

private:
    eng::Node* card(int i) const { return getChildByTag(kFirstCardTag + i); }
    void turnOver(eng::Node* card);

    eng::Sprite* bgNotif = nullptr;
    int seconds = 0;
    int score = 0;
    int stage = 0;
    // The grid of the stage.
    int picCount = 0;
    int cardCount = 0;
    float cardScale = 0;
    std::array<int, kMaxCards> cardState{};
    std::array<int, kMaxCards> cardPic{};
    std::array<int, kPictures> picOrder{};
    std::array<std::string, kPictures> picName{};
    // The cards turned in this try.
    int firstCard = 0;
    int secondCard = 0;
    int openCount = 0;
    int lastOpened = 0;
    bool cardsEnabled = false;

    games::ScorePanels panels;
    games::GameKit kit;
};
