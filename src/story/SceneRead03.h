// Page 3: the king's judgement; two guards lead the queen away.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

// Page layer whose members are public because the picture and tap tables in the source file take
// pointers to them from outside the class.
class SceneRead03 : public eng::Layer {
public:
    static eng::Ref<SceneRead03> create() { return app::createLayer<SceneRead03>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead03>(app::page(3), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimSelir();
    void playAnimTabib();
    void playAnimRaja();
    void playAnimPengawal();

    void sSelir();
    void sTabib();
    void sRaja();
    // Played by playAnimPengawal: the queen has no tap target of her own and moves with the
    // guards.
    void sPermaisuri();

    story::PageKit kit;
    story::TapTargets<SceneRead03> targets;

    // Filled by init() through the picture table. That table, not the order of these declarations,
    // decides the order in which the layers are added.
    eng::Sprite* backdrop3 = nullptr;
    eng::Sprite* selirBadan3 = nullptr;
    eng::Sprite* selirTangan3 = nullptr;
    eng::Sprite* tabibBadan3 = nullptr;
    eng::Sprite* tabibTangan3 = nullptr;
    eng::Sprite* rajaBadan3 = nullptr;
    eng::Sprite* rajaTangan3 = nullptr;
    eng::Sprite* pengawal1Badan = nullptr;
    eng::Sprite* pengawal2Badan = nullptr;
    eng::Sprite* permaisuriTanganKanan3 = nullptr;
    eng::Sprite* permaisuriTanganKiri3 = nullptr;
    eng::Sprite* pengawal1TanganKanan = nullptr;
    eng::Sprite* pengawal2TanganKiri = nullptr;
    eng::Sprite* permaisuriBadan3 = nullptr;
    eng::Sprite* pengawal1TanganKiri = nullptr;
    eng::Sprite* pengawal2TanganKanan = nullptr;

    // Cleared when the matching animation starts and passed to bFinish at its end. They must stay
    // bool members, since the tap table refers to them by member pointer.
    bool readySelir = true;
    bool readyTabib = true;
    bool readyRaja = true;
    bool readyPengawal = true;
};
