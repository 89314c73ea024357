// Page 9: the king in his hall hears of the unbeaten rooster; a guard reports, the concubine
// serves tea, and spears and a shield hang on the wall.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

class SceneRead09 : public eng::Layer {
public:
    static eng::Ref<SceneRead09> create() { return app::createLayer<SceneRead09>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead09>(app::page(9), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimTameng();
    void playAnimPengawal();
    void playAnimRaja();
    void playAnimSelir();

    void sTombak();
    void sPengawal();
    void sRaja();
    void sSelir();
    void sTeko();

    story::PageKit kit;
    story::TapTargets<SceneRead09> targets;

    eng::Sprite* backdrop9 = nullptr;
    eng::Sprite* tombak1 = nullptr;
    eng::Sprite* tombak2 = nullptr;
    eng::Sprite* tameng9 = nullptr;
    eng::Sprite* rajaBadan9 = nullptr;
    eng::Sprite* rajaKepala9 = nullptr;
    eng::Sprite* pengawalBadan9 = nullptr;
    eng::Sprite* pengawalKepala9 = nullptr;
    eng::Sprite* pengawalRahangBawah9 = nullptr;
    eng::Sprite* pengawalTangan9 = nullptr;
    eng::Sprite* selirbadan9 = nullptr;
    eng::Sprite* selirMulut9 = nullptr;
    eng::Sprite* selirPupilMata9 = nullptr;
    eng::Sprite* teko9 = nullptr;
    eng::Sprite* cangkir9a = nullptr;
    eng::Sprite* cangkir9b = nullptr;

    bool readyTameng = true;
    bool readyPengawal = true;
    bool readyRaja = true;
    bool readySelir = true;
};
