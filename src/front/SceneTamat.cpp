#include "front/SceneTamat.h"

#include <string>

#include "app/GlobalVar.h"
#include "app/ways.h"
#include "story_text.h"

using namespace eng;

namespace {

// Both character sheets hold two frames side by side: A on the left, B on the right.
const char kTiwu[] = "gfx/TamatTiwu.png";
constexpr Rect kTiwuA{0, 0, 196, 233};
constexpr Rect kTiwuB{196, 0, 196, 233};
const char kNenek[] = "gfx/TamatNenek.png";
constexpr Rect kNenekA{0, 0, 303, 345};
constexpr Rect kNenekB{303, 0, 303, 345};

Sprite* addFrameSprite(Node* parent, const char* name, const char* file, const Rect& frame, Vec2 pos) {
    Ref<Sprite> sprite = Sprite::create(file, frame);
    sprite->setName(name);
    sprite->setPosition(pos);
    parent->addChild(sprite.get(), 0);
    return sprite.get();
}

}  // namespace

bool SceneTamat::init() {
    GlobalVar::jniLogEvent("SceneTamat");
    ceriReady = true;
    nenekReady = true;

    // bgTamat is a full-screen picture at the centre, so its children stand in screen points.
    bgTamat = app::addSprite(this, "bgTamat", "gfx/BackgroundNotif.png", {512, 384});
    panelTamat = app::addSprite(bgTamat, "panelTamat", "gfx/PanelTamat.png", {512, 384});
    tamatTitle = app::addSprite(bgTamat, "tamatTitle", "gfx/Tamat.png", {512, 700});
    labelMoral = app::addLabel(this, "labelMoral", std::string(manifest::endingMoralHeading()), "fonts/ARLRDBD.TTF", 60,
                               {498, 550}, {600, 70}, HAlign::Center, VAlign::Center);
    labelMoral->setColor({0, 68, 110});
    labelMoralText = app::addLabel(this, "labelMoralText", std::string(manifest::endingMoral()), "fonts/MarkerFelt.ttf",
                                   30, {498, 284}, {600, 400}, HAlign::Center, VAlign::Center);
    labelMoralText->setColor({0, 117, 191});
    tamatTiwu = addFrameSprite(this, "tamatTiwu", kTiwu, kTiwuA, {130, 200});
    tamatNenek = addFrameSprite(this, "tamatNenek", kNenek, kNenekA, {866, 143});
    tamatNenek->setAnchorPoint({0.5f, 0.2f});
    tamatNenek->setRotation(7);
    btnCloseTamat = app::addSprite(this, "btnCloseTamat", "gfx/ButtonClose.png", {970, 714});

    // The mascot hops every 1.2 s and shows frame B for the last 0.2 s of each hop.
    Ref<SpriteFrame> tiwuA = SpriteFrame::create(kTiwu, kTiwuA);
    Ref<SpriteFrame> tiwuB = SpriteFrame::create(kTiwu, kTiwuB);
    tamatTiwu->runAction(forever(spawn(animate({tiwuA, tiwuA, tiwuA, tiwuA, tiwuA, tiwuB}, 0.2),
                                       seq(moveBy(0.4, 0, 30), easeBounceOut(moveBy(0.4, 0, -30)), delay(0.2)))));
    // The grandmother rocks from 7° to −7° and back every 1.6 s, with frame B from 0.4 s to 0.6 s.
    Ref<SpriteFrame> nenekA = SpriteFrame::create(kNenek, kNenekA);
    Ref<SpriteFrame> nenekB = SpriteFrame::create(kNenek, kNenekB);
    tamatNenek->runAction(forever(spawn(animate({nenekA, nenekA, nenekB, nenekA, nenekA, nenekA, nenekA, nenekA}, 0.2),
                                        seq(rotateBy(0.5, -14), delay(0.3), rotateBy(0.5, 14)))));

    setTouchEnabled(true);
    setKeypadEnabled(true);
    // The ending leads only back to the menu.
    app::decodeAhead({app::menuPictures()});
    playOpening();
    return true;
}

void SceneTamat::registerWithTouchDispatcher() { app::registerSingleTouch(this, touchPriority(), true); }

void SceneTamat::playOpening() {
    openingPlaying = true;
    // The closing narration is spoken whatever the music switch says.
    GlobalVar::playBackgroundMusic("sfx/tamat", false);
    runAction(seq(delay(manifest::kEndingNarrationSeconds), call(this, &SceneTamat::afterOpening)));
}

void SceneTamat::afterOpening() {
    if (GlobalVar::autoPlay) {
        // A close pressed just before has its own leave under way.
        if (leaving.start()) closeScene();
        return;
    }
    openingPlaying = false;
    if (GlobalVar::isMusicEnable()) GlobalVar::playBackgroundMusic("sfx/theme", true);
    // The mascot speaks 2 s later, the grandmother 2 s after that, every 6.5 s.
    bgTamat->runAction(forever(seq(delay(2.0), call(this, &SceneTamat::playAnimCeri), delay(2.0),
                                   call(this, &SceneTamat::playAnimNenek), delay(2.5))));
}

bool SceneTamat::onTouchBegan(Touch* touch) {
    Vec2 p = app::getTouchPoint(touch);
    if (app::hitsBoundingBox(btnCloseTamat, p)) {
        GlobalVar::playEffect("sfx/touch");
        if (leaving.start()) btnCloseTamat->runAction(app::pressPulseThen(call(this, &SceneTamat::closeScene)));
    } else if (app::hitsBoundingBox(tamatTiwu, p)) {
        playAnimCeri();
    } else if (app::hitsBoundingBox(tamatNenek, p)) {
        playAnimNenek();
    }
    return true;
}

void SceneTamat::keyBackClicked() {
    GlobalVar::playEffect("sfx/touch");
    if (leaving.start())
        btnCloseTamat->runAction(seq(app::pressPulse(), delay(0.5), call(this, &SceneTamat::closeScene)));
}

void SceneTamat::closeScene() {
    if (openingPlaying) {
        // The narration gives way to the theme, which plays on into the menu.
        audio().stopBackgroundMusic(true);
        openingPlaying = false;
        if (GlobalVar::isMusicEnable()) GlobalVar::playBackgroundMusic("sfx/theme", true);
    }
    // The speaking cycle runs on bgTamat and the guards on the characters: all of it stops, so
    // no voice of this scene starts over the menu.
    app::silenceTree(this);
    audio().stopAllEffects();
    app::leave(app::kEnding, app::kMenu);
}

void SceneTamat::playAnimCeri() {
    if (!ceriReady) return;
    GlobalVar::playEffect("sfx/tamat_bye");
    ceriReady = false;
    tamatTiwu->runAction(seq(delay(1.2), call(this, &SceneTamat::bCeriFinish)));
}

void SceneTamat::bCeriFinish() { ceriReady = true; }

void SceneTamat::playAnimNenek() {
    if (!nenekReady) return;
    GlobalVar::playEffect("sfx/tamat_nenek");
    nenekReady = false;
    tamatNenek->runAction(seq(delay(1.2), call(this, &SceneTamat::bNenekFinish)));
}

void SceneTamat::bNenekFinish() { nenekReady = true; }
