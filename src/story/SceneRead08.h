// Page 8: the crowd at a rooster fight; the boy's rooster has beaten another, whose owner stamps
// with anger, while two spectators whisper.
#pragma once

#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/page_kit.h"
#include "story/tap_targets.h"

// The members are public because the tables in the .cpp file name sprites, flags and play methods
// as pointers to members from outside the class.
class SceneRead08 : public eng::Layer {
public:
    static eng::Ref<SceneRead08> create() { return app::createLayer<SceneRead08>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneRead08>(app::page(8), false); }
    // Has to run before any play method, since the sprite pointers are null until the picture
    // table has been worked through.
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Tap targets, in the order of the tap test.
    void playAnimPenontonKurus();
    // The play methods take no arguments and return nothing, so that the target table can hold
    // them both as the answer to a tap and as the next step. They do not test their own ready
    // flag.
    void playAnimPenontonGendut();
    void playAnimAyamJantan();
    void playAnimSambarunga();
    void playAnimAyamMusuh();
    void playAnimMusuh();

    void sPenontonKurus();
    void sPenontonGendut();
    void sAyamSambarunga();
    void sSambarunga();
    void sAyamMusuh();
    void sMusuh();

    story::PageKit kit;
    story::TapTargets<SceneRead08> targets;

    // The order of these fields has no effect on the picture; what lies in front follows from the
    // order of the picture table.
    eng::Sprite* backdrop8 = nullptr;
    eng::Sprite* penontonGendutBadan = nullptr;
    eng::Sprite* penontonGendutKepala = nullptr;
    eng::Sprite* penontonCungkringBadan = nullptr;
    eng::Sprite* penontonCungkringRahangBawah = nullptr;
    eng::Sprite* penontonCungkringKepala = nullptr;
    eng::Sprite* penontonCungkringTangan = nullptr;
    eng::Sprite* sambarungaTangan8 = nullptr;
    eng::Sprite* sambarungaBadan8 = nullptr;
    eng::Sprite* orangJengkelKaki = nullptr;
    eng::Sprite* orangJengkelBadan = nullptr;
    eng::Sprite* ayamJagoSambarungaEkor = nullptr;
    eng::Sprite* ayamJagoSambarungaParuhBawah = nullptr;
    eng::Sprite* ayamJagoSambarungaBadan = nullptr;
    eng::Sprite* ayamJagoSambarungaKepala = nullptr;
    eng::Sprite* ayamJagoSambarungaSayap = nullptr;
    eng::Sprite* ayamJagoSambarungaTembolok = nullptr;
    // Rests at -20, as set in the picture table; its animation turns it to 0 and back.
    eng::Sprite* ayamKlengerEkor = nullptr;
    eng::Sprite* ayamKlengerBadan = nullptr;
    eng::Sprite* ayamKlengerBolaMata = nullptr;
    // Added before the beaten rooster's other parts, so it lies behind them.
    eng::Sprite* ayamKlengerBulu = nullptr;
    eng::Sprite* ayamKlengerKaki = nullptr;
    eng::Sprite* ayamKlengerSayap = nullptr;

    // A flag is true while its target is at rest. All start true, so each target can answer from
    // the beginning.
    bool readyPenontonKurus = true;
    bool readyPenontonGendut = true;
    bool readyAyamJantan = true;
    bool readySambarunga = true;
    bool readyAyamMusuh = true;
    bool readyMusuh = true;
};
