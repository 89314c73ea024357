// The picture puzzle: the child picks 2, 4, 6, 9 or 16 pieces from a list that slides out of
// its button, then drags the shuffled pieces from two columns onto the board. A piece dropped
// with the finger on its place snaps in, anywhere else it flies back; the fewer wrong drops, the
// more stars.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "games/game_kit.h"

class SceneGame02 : public eng::Layer {
public:
    static eng::Ref<SceneGame02> create() { return app::createLayer<SceneGame02>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneGame02>(app::game(2), false); }
    static constexpr int kMaxPieces = 16;
    static constexpr int kFirstPieceTag = 212;
    // The stars of a solved puzzle: 5 × right drops ÷ pick-ups, the fraction dropped; none
    // without a pick-up.
    static int starsFor(int rightDrops, int pickUps);
    // What the finished game hands to the results.
    games::Results results() const;

    bool init();
    void keyBackClicked() override { kit.keyBackClicked(); }
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    void playOpening();
    void defaultButtonCallback(eng::Node* sender);
    void bButtonPlayFinish();
    void afterOpening();
    void acak();
    void setAwalSrc();
    void reset();
    void cekSelesai();
    void sRing();
    void sAmbil();
    void sBenar();
    void sSalah();
    void showParticle();

private:
    static constexpr int kLevels = 5;

    eng::Node* piece(int k) const { return getChildByTag(kFirstPieceTag + k); }
    void openList();
    void closeList();
    void chooseCount(int index);
    bool isComplete() const { return kit.isFinished(); }

    eng::Menu* menuButtons = nullptr;
    eng::Sprite* bgNotif = nullptr;
    std::array<eng::Sprite*, kLevels> panelFrame{};
    eng::Sprite* panelPlay = nullptr;
    eng::Sprite* panelButtonPuzzle = nullptr;
    eng::Sprite* helpSprite = nullptr;
    eng::MenuItemImage* btnPilihJumlah = nullptr;
    std::array<eng::MenuItemImage*, kLevels> btnPuzzle{};
    std::string piecePath;
    std::array<eng::Vec2, kMaxPieces> trayPos{};
    std::array<eng::Rect, kMaxPieces> targetRect{};
    std::array<eng::Vec2, kMaxPieces> targetPos{};
    std::array<int, kMaxPieces> slotOf{};
    float pieceScale = 0;
    int pieceCount = 0;
    int level = 0;
    int levelChosen = 0;  // the count button pressed last, built when its pulse ends
    int listOpen = 0;
    bool buttonsEnabled = false;
    // The drag, and the counts the stars are made of.
    bool dragging = false;
    int dragged = 0;
    int pickUps = 0;
    int rightDrops = 0;

    games::GameKit kit;
};
