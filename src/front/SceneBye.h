// The goodbye: the mascot grows in the middle of the screen and says goodbye; two seconds later
// the Java side shows the closing advert and ends the app. It takes no input.
#pragma once

#include "app/scene_kit.h"
#include "engine/engine.h"

class SceneBye : public eng::Layer {
public:
    static eng::Ref<SceneBye> create() { return app::createLayer<SceneBye>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneBye>(app::kBye, true); }

    bool init();
    // Touches and the back key are ignored: the goodbye cannot be interrupted.
    void onTouchesBegan(const std::vector<eng::Touch*>&) override {}
    void onTouchesMoved(const std::vector<eng::Touch*>&) override {}
    void onTouchesEnded(const std::vector<eng::Touch*>&) override {}
    void keyBackClicked() override {}

    void playOpening();
    void afterOpening() {}
    void playClosing() {}
    void afterClosing() {}
    void exitApp();

private:
    eng::Sprite* bgBye = nullptr;
    eng::Sprite* byeTiwu = nullptr;
};
