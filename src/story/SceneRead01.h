// Page 1: the royal palace with the king, the queen, the concubine, a small bird, a fruit
// seller and a fruit tree.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

// Everything is public because the picture and target tables stand outside the class and take
// pointers to its sprites, flags and play methods; private members would not compile there.
class SceneRead01 : public eng::Layer {
public:
    static eng::Ref<SceneRead01> create() { return app::createLayer<SceneRead01>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead01>(app::page(1), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimGaruda();
    void playAnimRambutan();
    void playAnimPenjualJeruk();
    void playAnimRaja();
    void playAnimPermaisuri();
    void playAnimSelir();

    // Called as steps of the play methods' sequences, which sets the moment each sound starts.
    // sRambutan2 is the second sound of the fruit, played once it has dropped.
    void sGaruda();
    void sRambutan();
    void sRambutan2();
    void sPenjualJeruk();
    void sJeruk();
    void sRaja();
    void sPermaisuri();
    void sSelir();

    story::PageKit kit;
    story::TapTargets<SceneRead01> targets;

    // Null until init has run addPictures, so no play method may be called before that.
    eng::Sprite* backdrop1 = nullptr;
    eng::Sprite* pagarIstana = nullptr;
    eng::Sprite* garudaKecilBurung = nullptr;
    eng::Sprite* garudaKecilSayap = nullptr;
    eng::Sprite* rambutanBuah = nullptr;
    eng::Sprite* permaisuriBadan = nullptr;
    eng::Sprite* permaisuriMata = nullptr;
    eng::Sprite* penjualJerukTangan = nullptr;
    eng::Sprite* penjualJerukBadan = nullptr;
    eng::Sprite* penjualJerukJeruk = nullptr;
    eng::Sprite* selirBadan = nullptr;
    eng::Sprite* selirTangan = nullptr;
    eng::Sprite* selirKipas = nullptr;
    eng::Sprite* rajaBadan = nullptr;
    eng::Sprite* rajaKepala = nullptr;
    eng::Sprite* rajaTangan = nullptr;

    // Each play method clears just its own flag, so the other targets stay ready meanwhile. The
    // flag is passed to bFinish as a sequence's last step.
    bool readyGaruda = true;
    bool readyRambutan = true;
    bool readyPenjualJeruk = true;
    bool readyRaja = true;
    bool readyPermaisuri = true;
    bool readySelir = true;
};
