// Page 11: the talking rooster after the fight names the hero as the king's son; the king on his
// throne, a guard and the concubine, with a mango tree and a rose apple tree above. The page's
// text runs to five lines.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

class SceneRead11 : public eng::Layer {
public:
    static eng::Ref<SceneRead11> create() { return app::createLayer<SceneRead11>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead11>(app::page(11), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimSambarunga();
    void playAnimAyamJantan();
    void playAnimPengawal();
    void playAnimRaja();
    void playAnimSelir();
    void playAnimMangga();
    void playAnimJambu();

    void sSambarunga();
    void sAyam();
    void sPengawal();
    void sRaja();
    void sSelir();
    void sMangga();
    void sJambu();

    story::PageKit kit;
    story::TapTargets<SceneRead11> targets;

    eng::Sprite* backdrop11 = nullptr;
    eng::Sprite* ayamJagoEkor11 = nullptr;
    eng::Sprite* ayamJagoBadan11 = nullptr;
    eng::Sprite* ayamJagoSayapTangan11 = nullptr;
    eng::Sprite* ayamJagoKepala11 = nullptr;
    eng::Sprite* ayamJagoParuhAtas11 = nullptr;
    eng::Sprite* ayamJagoParuhBawah11 = nullptr;
    eng::Sprite* ayamJagoSayapBahu11 = nullptr;
    eng::Sprite* sambarungaBadan11 = nullptr;
    eng::Sprite* sambarungaKepala11 = nullptr;
    eng::Sprite* jambu11a = nullptr;
    eng::Sprite* jambu11b = nullptr;
    eng::Sprite* jambu11c = nullptr;
    eng::Sprite* jambu11d = nullptr;
    // Added right after the backdrop, so that everything else draws over them.
    eng::Sprite* mangga11a = nullptr;
    eng::Sprite* mangga11b = nullptr;
    eng::Sprite* mangga11c = nullptr;
    eng::Sprite* pengawalBadan11 = nullptr;
    eng::Sprite* pengawalMulut11 = nullptr;
    eng::Sprite* rajaTanganSinggasana11 = nullptr;
    eng::Sprite* rajaBadan11 = nullptr;
    eng::Sprite* rajaBahu11 = nullptr;
    eng::Sprite* rajaKaki11 = nullptr;
    eng::Sprite* rajaKepala11 = nullptr;
    eng::Sprite* rajaTangan11 = nullptr;
    eng::Sprite* selirBahuKanan11 = nullptr;
    eng::Sprite* selirBadan11 = nullptr;
    eng::Sprite* selirBahu11 = nullptr;
    eng::Sprite* selirKepala11 = nullptr;
    eng::Sprite* selirTanganKanan11 = nullptr;
    eng::Sprite* selirTanganKiri11 = nullptr;
    eng::Sprite* foreground11 = nullptr;

    bool readySambarunga = true;
    bool readyAyamJantan = true;
    bool readyPengawal = true;
    bool readyRaja = true;
    bool readySelir = true;
    bool readyMangga = true;
    bool readyJambu = true;
};
