// Page 2: the concubine's plot with the healer in her bedchamber.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

// Page layer with seven animation entry points, eight sound methods, and one flag per animation.
// The picture and action state lives in this object, while the page furniture and the tap handling
// are delegated to the kit and targets members.
class SceneRead02 : public eng::Layer {
public:
    static eng::Ref<SceneRead02> create() { return app::createLayer<SceneRead02>(); }
    // The page number passed to app::page must stay in step with this class, since the scene wraps
    // a SceneRead02 layer whatever number is given.
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead02>(app::page(2), false); }
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimCermin1();
    void playAnimTempatPerhiasan();
    void playAnimVas();
    void playAnimCermin2();
    void playAnimTabib();
    void playAnimRaja();
    void playAnimSelir();

    void sCermin1();
    // This sound has no playAnim method or flag of its own name, so there are eight sounds for
    // seven animations.
    void skeramik();
    void sTempatPerhiasan();
    void sVas();
    void sCermin2();
    void sTabib();
    void sRaja();
    void sSelir();

    story::PageKit kit;
    story::TapTargets<SceneRead02> targets;

    // Null until the page has its pictures, so no action may be run through these pointers before
    // that.
    eng::Sprite* backdrop2 = nullptr;
    eng::Sprite* lemari = nullptr;
    eng::Sprite* tempatPerhiasanCawan = nullptr;
    eng::Sprite* tempatPerhiasanTutup = nullptr;
    eng::Sprite* cermin2 = nullptr;
    eng::Sprite* vas = nullptr;
    eng::Sprite* cermin1 = nullptr;
    eng::Sprite* rajaBadan2 = nullptr;
    eng::Sprite* rajaTanganKanan2 = nullptr;
    eng::Sprite* rajaTanganKiri2 = nullptr;
    eng::Sprite* tabibDagu = nullptr;
    eng::Sprite* tabibBadan = nullptr;
    eng::Sprite* tabibTangan = nullptr;
    eng::Sprite* selirRanjang = nullptr;
    eng::Sprite* selirMulut = nullptr;
    eng::Sprite* selirPupilMata = nullptr;

    // The flags pair by name with the playAnim methods and start true, because no animation is
    // running on a new page.
    bool readyCermin1 = true;
    bool readyTempatPerhiasan = true;
    bool readyVas = true;
    bool readyCermin2 = true;
    bool readyTabib = true;
    bool readyRaja = true;
    bool readySelir = true;
};
