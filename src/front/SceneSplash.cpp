/*
 * Builds the splash picture and runs it on timed actions, with no per-frame update. init creates
 * the sprites and starts playOpening; from there each stage schedules the next through a delayed
 * call: afterOpening at 3 s, then playClosing, then afterClosing at 6 s, which releases splash
 * resources and leaves for the menu.
 */
#include "front/SceneSplash.h"

#include "app/GlobalVar.h"
#include "app/ways.h"

using namespace eng;

bool SceneSplash::init() {
    starTexture = director().textureCache().addImage("gfx/SplashStar.png");
    // The menu comes next: its pictures are decoded while the splash plays.
    app::decodeAhead({app::picturesUnder("gfx/", false)});

    // The menu plays these first; they stay loaded when the splash goes.
    GlobalVar::preloadEffect("sfx/touch");
    GlobalVar::preloadEffect("sfx/title");
    GlobalVar::preloadEffect("sfx/splash_tiwu");
    GlobalVar::preloadEffect("sfx/splash_star");

    splashBackground = app::addSprite(this, "splashBackground", "gfx/SplashBackground.png", {512, 384});
    logoMirvalo = app::addSprite(this, "logoMirvalo", "gfx/LogoMirvalo.png", {968, 722});
    splashTitle = app::addSprite(this, "splashTitle", "gfx/SplashTitle.png", {624, 471});
    splashTiwu = app::addSprite(this, "splashTiwu", "gfx/SplashTiwu.png", {334, 477});
    splashBar = app::addSprite(this, "splashBar", "gfx/SplashBar.png", {512, 159});

    // Fills horizontally from its left edge.
    auto bar = ProgressBar::create(Sprite::create("gfx/SplashBarFull.png"));
    bar->setName("splashBarFull");
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(512, 224);
    addChild(bar.get(), 0);
    splashBarFull = bar.get();

    splashStar = app::addSprite(this, "splashStar", "gfx/SplashStar.png", {741, 230});

    setTouchEnabled(true);
    setKeypadEnabled(true);

    // Comes last because playOpening animates the sprites created above, whose pointers are null
    // until then.
    playOpening();
    return true;
}

void SceneSplash::playOpening() {
    GlobalVar::playEffect("sfx/splash_tiwu");
    splashStar->setScale(0);
    splashTitle->setScale(0);
    splashTitle->runAction(easeBackOut(scaleTo(1.0, 1.0f)));
    // The mascot waits above the screen, then drops back and bounces into place at 1.75 s.
    Vec2 tiwu = splashTiwu->position();
    // The lift and the later moveBy must cancel out: 477 + 1024 = 1501, then back to 477.
    splashTiwu->setPosition(tiwu.x, tiwu.y + 1024);
    splashTiwu->runAction(seq(delay(1.0), easeBounceOut(moveBy(0.75, 0, -1024))));
    // The bar fills from 2.0 s to 3.28 s, so it is still filling when afterOpening runs at 3.0 s.
    splashBarFull->runAction(seq(delay(2.0), call(this, &SceneSplash::sStar), progressTo(1.28, 100)));
    runAction(seq(delay(3.0), call(this, &SceneSplash::afterOpening)));
}

void SceneSplash::sStar() { GlobalVar::playEffect("sfx/splash_star"); }

// The star, at scale 0 until now, grows over the same half second in which the particles are
// emitted from its position.
void SceneSplash::afterOpening() {
    splashStar->runAction(easeBackOut(scaleTo(0.5, 1.0f)));
    auto flower = ParticleFlower::create("gfx/SplashStar.png");
    flower->setDuration(0.5f);
    flower->setSpeed(150.5f);
    // The emitter removes itself when finished, so no member keeps a pointer to it.
    flower->setAutoRemoveOnFinish(true);
    flower->setPosition(splashStar->position());
    addChild(flower.get());
    playClosing();
}

void SceneSplash::playClosing() { runAction(seq(delay(3.0), call(this, &SceneSplash::afterClosing))); }

void SceneSplash::afterClosing() {
    director().textureCache().removeTexture(starTexture);
    // Cleared so that no pointer to the texture outlives its cache entry.
    starTexture = nullptr;
    GlobalVar::unloadEffect("sfx/splash_tiwu");
    app::leave(app::kSplash, app::kMenu);
}
