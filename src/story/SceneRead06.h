// Page 6: Sambarunga finds an egg that a hawk let fall; it hatches into a rooster.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

class SceneRead06 : public eng::Layer {
public:
    static eng::Ref<SceneRead06> create() { return app::createLayer<SceneRead06>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead06>(app::page(6), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimAyamJago();
    void playAnimTelur();
    void playAnimSambarunga();

    // The egg and the rooster take turns: the rooster answers a tap only while it is fully
    // shown, the egg only while it is closed.
    bool isAyamJagoShown() const;
    bool isTelurClosed() const;

    void sAyam();
    void sTelur2();
    void sTelur();
    void sAyamKecil();
    void sDramatis();
    void sSambarunga();

    story::PageKit kit;
    story::TapTargets<SceneRead06> targets;

    eng::Sprite* backdrop6 = nullptr;
    eng::Sprite* ayamJagoEkor = nullptr;
    eng::Sprite* ayamJagoParuhBawah = nullptr;
    eng::Sprite* ayamJagoBadan = nullptr;
    eng::Sprite* ayamJagoSayap = nullptr;
    eng::Sprite* ayamJagoKepala = nullptr;
    eng::Sprite* ayamKecilSayapa = nullptr;
    eng::Sprite* ayamKecilBadan = nullptr;
    eng::Sprite* ayamKecilSayapb = nullptr;
    eng::Sprite* sambarungaBadan6 = nullptr;
    eng::Sprite* sambarungaKepala6 = nullptr;
    eng::Sprite* telur1 = nullptr;
    eng::Sprite* telur2 = nullptr;
    eng::Sprite* foreground6 = nullptr;

    bool readyAyamJago = true;
    bool readyTelur = true;
    bool readySambarunga = true;
};
