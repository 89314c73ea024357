// The first scene: title and mascot over the maker's logo, a loading bar that fills, a star
// that bursts, and after six seconds a fade into the menu. It takes no input.
#pragma once

#include "app/scene_kit.h"
#include "engine/engine.h"

class SceneSplash : public eng::Layer {
public:
    static eng::Ref<SceneSplash> create() { return app::createLayer<SceneSplash>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneSplash>(app::kSplash, true); }

    bool init();
    // Touches and the back key are ignored: the splash cannot be skipped.
    void onTouchesBegan(const std::vector<eng::Touch*>&) override {}
    void onTouchesMoved(const std::vector<eng::Touch*>&) override {}
    void onTouchesEnded(const std::vector<eng::Touch*>&) override {}
    void keyBackClicked() override {}

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void sStar();

private:
    eng::Sprite* splashBackground = nullptr;
    eng::Sprite* logoMirvalo = nullptr;
    eng::Sprite* splashTitle = nullptr;
    eng::Sprite* splashTiwu = nullptr;
    eng::Sprite* splashBar = nullptr;
    eng::ProgressBar* splashBarFull = nullptr;
    eng::Sprite* splashStar = nullptr;
    eng::Texture* starTexture = nullptr;
};
