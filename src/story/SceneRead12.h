// Page 12, the last: the king, the queen and the grown-up hero before a cheering crowd. Its next
// button ends the book and leads to the ending.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

// Holds the state of one page: the text kit, the tap targets, the sprites and a flag for each
// figure that can be tapped. The tables in the source file reach sprites, flags and methods
// through member pointers, so a renamed member must be changed there too.
class SceneRead12 : public eng::Layer {
public:
    static eng::Ref<SceneRead12> create() { return app::createLayer<SceneRead12>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead12>(app::page(12), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimRakyat1();
    void playAnimRakyat2();
    void playAnimRakyat3();
    void playAnimRakyat4();
    void playAnimRakyat5();
    void playAnimSambarunga();
    void playAnimRaja();
    void playAnimPermaisuri();
    void playAnimPengawal();

    // Called from inside the animation sequences, so that a sound starts with its movement.
    void sRakyat1();
    void sRakyat2();
    void sRakyat3();
    void sRakyat4();
    void sRakyat5();
    void sSambarunga();
    void sRaja();
    void sPermaisuri();
    void sPengawal();

    story::PageKit kit;
    story::TapTargets<SceneRead12> targets;

    // The sprites stay null until init adds the pictures, so no animation may run before that.
    eng::Sprite* backdrop12 = nullptr;
    eng::Sprite* sambarungaBadan12 = nullptr;
    eng::Sprite* sambarungaKepala12 = nullptr;
    eng::Sprite* pengawalTangan12 = nullptr;
    eng::Sprite* pengawalBadan12 = nullptr;
    eng::Sprite* permaisuriBadan12 = nullptr;
    eng::Sprite* permaisuriTanganKanan12 = nullptr;
    eng::Sprite* permaisuriTelapakTangan12a = nullptr;
    eng::Sprite* permaisuriTelapakTangan12b = nullptr;
    eng::Sprite* permaisuriTangan12 = nullptr;
    eng::Sprite* permaisuriBahu12 = nullptr;
    eng::Sprite* rajaTanganKanan12 = nullptr;
    eng::Sprite* rajaBadan12 = nullptr;
    eng::Sprite* rajaMahkota12 = nullptr;
    eng::Sprite* rajaTanganKiri12 = nullptr;
    // Listed as they are added, 3 before 2 before 1, so the later ones draw over the earlier.
    eng::Sprite* rakyat3 = nullptr;
    eng::Sprite* rakyat2 = nullptr;
    eng::Sprite* rakyat1 = nullptr;
    eng::Sprite* rakyat4 = nullptr;
    eng::Sprite* rakyat5 = nullptr;

    // True while the figure is at rest. Its animation lowers the flag, and bFinish raises it at
    // the end of the sequence; without that step the figure would stay barred from further taps.
    bool readyRakyat1 = true;
    bool readyRakyat2 = true;
    bool readyRakyat3 = true;
    bool readyRakyat4 = true;
    bool readyRakyat5 = true;
    bool readySambarunga = true;
    bool readyRaja = true;
    bool readyPermaisuri = true;
    bool readyPengawal = true;
};
