// Page 5: years later, the queen's village life with her young son Sambarunga; a rhinoceros, an
// eagle, a grasshopper, an axe and a windmill.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

// Page layer for seven tap targets, with one sound and one ready flag for each. Its state is
// public because the tables in the source file address sprites, flags and animations by member
// pointer.
class SceneRead05 : public eng::Layer {
public:
    static eng::Ref<SceneRead05> create() { return app::createLayer<SceneRead05>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead05>(app::page(5), false); }
    // Sets up the pictures, the kit and the targets in that order; the other methods count on it
    // having run.
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimBadak();
    void playAnimKapak();
    void playAnimElang();
    void playAnimSambarunga();
    void playAnimPermaisuri();
    void playAnimBelalang();
    // The last animation in the ring of the auto chain, followed by playAnimBadak.
    void playAnimKincir();

    void sBadak();
    void sKapak();
    void sElang();
    void sSambarunga();
    void sPermaisuri();
    void sBelalang();
    // Belongs to playAnimKincir, the one pair here whose names differ.
    void sKipas();

    story::PageKit kit;
    story::TapTargets<SceneRead05> targets;

    // Assigned from the picture table during init(). Sprites such as the backdrop and the boy's
    // body are placed once and run no actions.
    eng::Sprite* backdrop5 = nullptr;
    eng::Sprite* kincirRumah = nullptr;
    eng::Sprite* badakBadan = nullptr;
    eng::Sprite* badakKepala = nullptr;
    eng::Sprite* burungGaruda = nullptr;
    eng::Sprite* sambarungaKucir1 = nullptr;
    eng::Sprite* sambarungaKucir2 = nullptr;
    eng::Sprite* sambarungaBadan = nullptr;
    eng::Sprite* sambarungaDaunPotonganBatang = nullptr;
    eng::Sprite* sambarungaTangan = nullptr;
    eng::Sprite* sambarungaUlatPotonganBatang = nullptr;
    eng::Sprite* kapak = nullptr;
    eng::Sprite* permaisuriBadan5 = nullptr;
    eng::Sprite* permaisuriTanganKanan5 = nullptr;
    eng::Sprite* permaisuriTanganKiri5 = nullptr;
    eng::Sprite* permaisuriLap5 = nullptr;
    eng::Sprite* foreground5 = nullptr;
    eng::Sprite* belalangBadan = nullptr;
    eng::Sprite* belalangKepala = nullptr;
    // The two legs share one picture file but are separate sprites, so that they can swing in
    // opposite directions.
    eng::Sprite* belalangTangana = nullptr;
    eng::Sprite* belalangTanganb = nullptr;

    // All true at first, so every target can answer from the start; an animation clears its flag
    // before it starts its actions.
    bool readyBadak = true;
    bool readyKapak = true;
    bool readyElang = true;
    bool readySambarunga = true;
    bool readyPermaisuri = true;
    bool readyBelalang = true;
    bool readyKincir = true;
};
