// The ending: over a panel, the end title, the story's moral, the mascot hopping and the
// grandmother rocking. A closing narration plays first; then the theme returns and the two
// speak in turn. The close button or the back key returns to the menu, and in auto mode the
// scene returns there by itself when the narration has ended.
#pragma once

#include "app/scene_kit.h"
#include "engine/engine.h"

class SceneTamat : public eng::Layer {
public:
    static eng::Ref<SceneTamat> create() { return app::createLayer<SceneTamat>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneTamat>(app::kEnding, true); }

    bool init();
    void registerWithTouchDispatcher() override;
    // Every touch is claimed; only its beginning does anything.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void keyBackClicked() override;

    void playOpening();
    void afterOpening();
    // The scene's way out: the theme in place of a narration still playing, then the menu.
    void closeScene();
    void playAnimCeri();
    void bCeriFinish();
    void playAnimNenek();
    void bNenekFinish();

    bool isOpeningPlaying() const { return openingPlaying; }

private:
    eng::Sprite* bgTamat = nullptr;
    eng::Sprite* panelTamat = nullptr;
    eng::Sprite* tamatTitle = nullptr;
    eng::Label* labelMoral = nullptr;
    eng::Label* labelMoralText = nullptr;
    eng::Sprite* tamatTiwu = nullptr;
    eng::Sprite* tamatNenek = nullptr;
    eng::Sprite* btnCloseTamat = nullptr;

    // The closing narration is the music track, from playOpening until afterOpening.
    bool openingPlaying = false;
    bool ceriReady = false;
    bool nenekReady = false;
    // The close button, the back key and the auto return lead to one leave between them.
    app::Leaving leaving;
};
