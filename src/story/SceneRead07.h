// Page 7: at home the boy feeds his rooster and asks his mother about his father; she hangs out
// the washing and tells him.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

class SceneRead07 : public eng::Layer {
public:
    static eng::Ref<SceneRead07> create() { return app::createLayer<SceneRead07>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead07>(app::page(7), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimJago();
    void playAnimSambarunga();
    void playAnimPermaisuri();
    void playAnimCacing();

    void sJago();
    void sJagung();
    void sSambarunga();
    void sPermaisuri();
    void sCacing();

    story::PageKit kit;
    story::TapTargets<SceneRead07> targets;

    eng::Sprite* backdrop7 = nullptr;
    eng::Sprite* sambarungaBahu7 = nullptr;
    eng::Sprite* sambarungaBadan7 = nullptr;
    eng::Sprite* sambarungaTangan7 = nullptr;
    eng::Sprite* permaisuriBadanJemur = nullptr;
    eng::Sprite* permaisuriTanganJemur = nullptr;
    eng::Sprite* cacing = nullptr;
    eng::Sprite* balonKataSambarunga = nullptr;
    eng::Sprite* rajaSiluet = nullptr;
    eng::Sprite* balonKataPermaisuri = nullptr;
    eng::Sprite* rajaMuncul = nullptr;
    eng::Sprite* foreground7 = nullptr;
    eng::Sprite* ayamJagoEkor7 = nullptr;
    eng::Sprite* ayamJagoBadan7 = nullptr;
    eng::Sprite* ayamJagoKepala7 = nullptr;
    eng::Sprite* ayamJagoSayap7 = nullptr;

    bool readyJago = true;
    bool readySambarunga = true;
    bool readyPermaisuri = true;
    bool readyCacing = true;
};
