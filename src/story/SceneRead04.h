// Page 4: the guards leave the queen in the forest, with a skunk, a beetle, a lizard and her
// bundle nearby.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

// Page layer for seven tap targets. The source file's tables reach its sprites, flags and
// animations through member pointers, so these members have to stay public and keep the types the
// tables expect.
class SceneRead04 : public eng::Layer {
public:
    static eng::Ref<SceneRead04> create() { return app::createLayer<SceneRead04>(); }
    // Wraps the layer in a scene under page number 4, the same number that the page content in the
    // source file gives to the kit.
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead04>(app::page(4), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimSigung();
    void playAnimPengawalBerdiri();
    void playAnimPengawalJongkok();
    void playAnimBuntelan();
    void playAnimPermaisuri();
    void playAnimKumbang();
    void playAnimBunglon();

    void sSigung();
    void sPengawalBerdiri();
    void sPengawalJongkok();
    // The second sound of playAnimPengawalJongkok, which is why there are eight sounds for seven
    // animations.
    void sPedang();
    void sBuntelan();
    void sPermaisuri();
    void sKumbang();
    void sBunglon();

    story::PageKit kit;
    story::TapTargets<SceneRead04> targets;

    // Null until init() has run the picture table. The class holds plain pointers and does not
    // delete the sprites itself.
    eng::Sprite* backdrop4 = nullptr;
    eng::Sprite* kumbang = nullptr;
    eng::Sprite* buntelan = nullptr;
    eng::Sprite* sigungEkor = nullptr;
    eng::Sprite* sigungBadan = nullptr;
    eng::Sprite* sigungAsepKentut = nullptr;
    eng::Sprite* pengawalBerdiriBadan = nullptr;
    eng::Sprite* pengawalBerdiriKepala = nullptr;
    eng::Sprite* pengawalBerdiriPedang = nullptr;
    eng::Sprite* pengawalBerdiriTangan = nullptr;
    eng::Sprite* pengawalJongkokBadan = nullptr;
    eng::Sprite* pengawalJongkokKepala = nullptr;
    eng::Sprite* pengawalJongkokPedang = nullptr;
    eng::Sprite* pengawalJongkokTangan = nullptr;
    eng::Sprite* permaisuriBadan4 = nullptr;
    eng::Sprite* permaisuriTangan4 = nullptr;
    eng::Sprite* foreground4 = nullptr;
    // Added after foreground4, as the last layer; animated by playAnimBunglon and guarded by
    // readyBunglon.
    eng::Sprite* iguana = nullptr;

    // One flag per animation. A new animation needs its own flag, a row in the tap table and a
    // place in the ring of the auto chain.
    bool readySigung = true;
    bool readyPengawalBerdiri = true;
    bool readyPengawalJongkok = true;
    bool readyBuntelan = true;
    bool readyPermaisuri = true;
    bool readyKumbang = true;
    bool readyBunglon = true;
};
