// Catch the eggs: for one minute five chickens lay eggs at random, faster as the time runs out,
// and the child moves the basket under them with the two arrows.
#pragma once

#include <array>
#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "games/game_kit.h"

class SceneGame03 : public eng::Layer {
public:
    static eng::Ref<SceneGame03> create() { return app::createLayer<SceneGame03>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneGame03>(app::game(3), false); }
    // The stars for the eggs caught among those that reached the basket or the ground: five
    // times the share, fraction dropped; none when no egg has landed yet.
    static int starsFor(int caught, int landed);
    // The seconds until the next egg with `timeLeft` seconds to play: 4 at 60, then 3, 2 and 1.
    static int layInterval(int timeLeft);
    // What the finished game hands to the results.
    games::Results results() const;

    bool init();
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override { kit.keyBackClicked(); }

    void playOpening();
    void resetApel();
    void cekWaktu(float dt);
    void cekKenaApel();
    void jadiinPecah(eng::Sprite* egg);
    void cekKanan();
    void cekKiri();
    void sTouch();
    void sApelJatuh();
    void sApelTangkap();
    void sApelPecah();
    void sRing();

private:
    static constexpr int kChickens = 5;

    // An arrow lets go: its normal size again and the basket's move with `tag` stops.
    void releaseArrow(bool& held, eng::Sprite* arrow, int tag);
    void showScore();
    // The points won or lost rising from `at`.
    void popUp(const char* name, const char* file, eng::Vec2 at);

    eng::Sprite* background = nullptr;
    std::array<eng::Sprite*, kChickens> ayam{};
    eng::Sprite* keranjang = nullptr;
    std::array<eng::Ref<eng::SpriteFrame>, 2> ayamFrame{};
    eng::Sprite* btnKanan = nullptr;
    eng::Sprite* btnKiri = nullptr;
    std::array<eng::Vec2, kChickens> spawnPos{};
    int timeLeft = 0;
    int score = 0;
    int caught = 0;
    int laid = 0;
    // Eggs that broke on the ground while time remained; with `caught`, the eggs that landed.
    int broken = 0;
    eng::Sprite* telurKeranjang = nullptr;
    bool leftHeld = false;
    bool rightHeld = false;

    games::ScorePanels panels;
    games::GameKit kit;
};
