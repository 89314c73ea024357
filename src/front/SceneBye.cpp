#include "front/SceneBye.h"

#include "app/GlobalVar.h"

using namespace eng;

bool SceneBye::init() {
    bgBye = app::addSprite(this, "bgBye", "gfx/BackgroundNotif.png", {512, 384});
    setTouchEnabled(true);
    setKeypadEnabled(true);
    byeTiwu = app::addSprite(this, "byeTiwu", "gfx/SplashTiwu.png", {512, 384});
    byeTiwu->setScale(0);
    playOpening();
    return true;
}

void SceneBye::playOpening() {
    audio().stopBackgroundMusic();
    // The name already carries its extension, so it goes straight to the audio player.
    GlobalVar::playEffect("sfx/tamat_bye");
    byeTiwu->runAction(easeBackOut(scaleTo(1.0, 1.0f)));
    runAction(seq(delay(2.0), call(this, &SceneBye::exitApp)));
}

// Nothing follows here: the scene stays on screen until the Java side ends the app.
void SceneBye::exitApp() { GlobalVar::jniExitApp(); }
