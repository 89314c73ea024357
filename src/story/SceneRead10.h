// Page 10: the hero and his rooster before the king, whose speech balloons show the stake of the
// fight (treasure if the hero wins, the gallows rope if he loses), with the concubine and a guard.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

class SceneRead10 : public eng::Layer {
public:
    static eng::Ref<SceneRead10> create() { return app::createLayer<SceneRead10>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead10>(app::page(10), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimPengawal();
    void playAnimRaja();
    void playAnimSelir();
    void playAnimSambarunga();

    void sPengawal();
    void sHarta();
    void sGantung();
    void sSelir();
    void sSambarunga();

    story::PageKit kit;
    story::TapTargets<SceneRead10> targets;

    eng::Sprite* backdrop10 = nullptr;
    eng::Sprite* selirBadan10 = nullptr;
    eng::Sprite* selirMulut10 = nullptr;
    eng::Sprite* rajaBahu10 = nullptr;
    eng::Sprite* rajaBadan10 = nullptr;
    eng::Sprite* rajaTangan10 = nullptr;
    eng::Sprite* pengawal10 = nullptr;
    eng::Sprite* ayamEkor10 = nullptr;
    eng::Sprite* sambarungaBadan10 = nullptr;
    eng::Sprite* sambarungaKepala10 = nullptr;
    eng::Sprite* ayamParuhBawah10 = nullptr;
    eng::Sprite* ayamParuhAtas10 = nullptr;
    eng::Sprite* ayamTembolok10 = nullptr;
    eng::Sprite* ayamKepala10 = nullptr;
    eng::Sprite* sambarungaTanganMengelusAyam10 = nullptr;
    eng::Sprite* balonKata10 = nullptr;
    eng::Sprite* balonKataHarta10 = nullptr;
    eng::Sprite* balonKataTaliPancung10 = nullptr;
    eng::Sprite* balonKataTombolKalah10 = nullptr;
    eng::Sprite* balonKataTombolMenang10 = nullptr;

    bool readyPengawal = true;
    bool readyRaja = true;
    bool readySelir = true;
    bool readySambarunga = true;
};
