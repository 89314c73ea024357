/*
 * Shows page 10, where a guard, the king, the concubine and the hero with his rooster each play an
 * animation, by a tap or one after another in a ring. Tables place the sprites and link the
 * targets, and init passes them on and starts the opening. Each play method marks its target busy
 * and starts chains that share no signal, only matching delays. The king's is the longest, a scene
 * in two halves inside one balloon. The concubine's mouth changes frames of one sheet instead of
 * moving sprites.
 */
#include "story/SceneRead10.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead10;

// Used by the picture table and by playAnimSelir, so the mouth at rest and the animated mouth come
// from the same sheet.
const char kSelirMulut[] = "gfx/SceneRead10/SelirMulut10.png";
// The mouth sheet holds two frames of 19 × 12 side by side: A on the left, B on the right.
constexpr Rect kMouthA{0, 0, 19, 12};
// Starts at x 19, the width of frame A, so the two rectangles depend on the same frame size.
constexpr Rect kMouthB{19, 0, 19, 12};

// Picture layers, in the order they are added; the balloon and its pictures wait unseen.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop10, "gfx/SceneRead10/Backdrop10.png", {512, 384}},
    {&Page::selirBadan10, "gfx/SceneRead10/SelirBadan10.png", {400, 391}},
    {&Page::selirMulut10, kSelirMulut, {387, 512}, kCentre, 0, 255, kMouthA},
    {&Page::rajaBahu10, "gfx/SceneRead10/RajaBahu10.png", {229, 443}, {0.3f, 0.5f}},
    {&Page::rajaBadan10, "gfx/SceneRead10/RajaBadan10.png", {269, 331}},
    {&Page::rajaTangan10, "gfx/SceneRead10/RajaTangan10.png", {283, 443}, {0.2f, 0.2f}},
    {&Page::pengawal10, "gfx/SceneRead10/Pengawal10.png", {110, 286}},
    {&Page::ayamEkor10, "gfx/SceneRead10/AyamEkor10.png", {875, 354}, {0.2f, 0.5f}},
    {&Page::sambarungaBadan10, "gfx/SceneRead10/SambarungaBadan10.png", {835, 283}},
    {&Page::sambarungaKepala10, "gfx/SceneRead10/SambarungaKepala10.png", {766, 446}},
    {&Page::ayamParuhBawah10, "gfx/SceneRead10/AyamParuhBawah10.png", {745, 378}, {0.8f, 0.5f}},
    {&Page::ayamParuhAtas10, "gfx/SceneRead10/AyamParuhAtas10.png", {747, 382}, {0.8f, 0.5f}},
    {&Page::ayamTembolok10, "gfx/SceneRead10/AyamTembolok10.png", {740, 366}},
    {&Page::ayamKepala10, "gfx/SceneRead10/AyamKepala10.png", {771, 364}},
    {&Page::sambarungaTanganMengelusAyam10, "gfx/SceneRead10/SambarungaTanganMengelusAyam10.png", {781, 372}},
    {&Page::balonKata10, "gfx/SceneRead10/BalonKata10.png", {550, 534}, kCentre, 0, 0},
    {&Page::balonKataHarta10, "gfx/SceneRead10/BalonKataHarta10.png", {550, 534}, kCentre, 0, 0},
    {&Page::balonKataTaliPancung10, "gfx/SceneRead10/BalonKataTaliPancung10.png", {550, 534}, kCentre, 0, 0},
    {&Page::balonKataTombolKalah10, "gfx/SceneRead10/BalonKataTombolKalah10.png", {473, 593}, kCentre, 0, 0},
    {&Page::balonKataTombolMenang10, "gfx/SceneRead10/BalonKataTombolMenang10.png", {473, 593}, kCentre, 0, 0},
};

// The number has to agree with the page that is being shown, as the pictures and targets below and
// above belong to page 10 alone.
const story::PageContent kContent{
    .number = 10,
    .music = sounds::k10Backsound,
};

// Tap targets, tested in this order.
const story::TapTarget<Page> kTargets[] = {
    {{37, 87, 100, 459}, &Page::readyPengawal, &Page::playAnimPengawal, &Page::playAnimRaja},
    {{157, 269, 167, 300}, &Page::readyRaja, &Page::playAnimRaja, &Page::playAnimSelir},
    {{348, 260, 100, 300}, &Page::readySelir, &Page::playAnimSelir, &Page::playAnimSambarunga},
    {{712, 184, 200, 300}, &Page::readySambarunga, &Page::playAnimSambarunga, &Page::playAnimPengawal},
};

}  // namespace

// Pictures come before anything that could start an animation, because the play methods use the
// sprite pointers unchecked; the targets are ready before the opening is given the callback that
// starts their chain.
bool SceneRead10::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the guard.
    targets.setUp(this, kTargets, &Page::playAnimPengawal);
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead10::onTouchesBegan(const std::vector<Touch*>& touches) {
    // A touch taken by the text never reaches the targets, so one tap cannot set off both.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead10::keyBackClicked() { kit.keyBackClicked(); }

// The guard sways between 1 and -1: the first and last turns are half swings, and 1 - 2 + 2 - 2 +
// 2 - 1 = 0 brings him back upright after 6 × 0.3 = 1.8 s.
void SceneRead10::playAnimPengawal() {
    readyPengawal = false;
    pengawal10->runAction(seq(call(this, &Page::sPengawal), rotateBy(0.3, 1), rotateBy(0.3, -2), rotateBy(0.3, 2),
                              rotateBy(0.3, -2), rotateBy(0.3, 2), rotateBy(0.3, -1), targets.bFinish(readyPengawal)));
}

// The king's bargain: the balloon shows the treasure with the "win" sign, then the gallows rope
// with the "lose" sign, while his hand points; his hand is back at 13.1 s.
void SceneRead10::playAnimRaja() {
    readyRaja = false;
    // The hand turns to -30 for the first half, swings by 70 to 40 at 6 s, between the two
    // showings of the balloon, and returns by -40 to 0. It outlasts the balloon, which is gone at
    // 12.8 s, and therefore reports the finish.
    rajaTangan10->runAction(seq(rotateBy(0.3, -30), delay(5.7), rotateBy(0.6, 70), delay(6.2), rotateBy(0.3, -40),
                                targets.bFinish(readyRaja)));
    // The balloon is fully shown from 1.1 to 4.8 s and again from 7.7 to 12 s. The pictures in it
    // are sprites with their own fades, so a change to these times has to be carried over to the
    // four chains below.
    balonKata10->runAction(seq(delay(0.3), fadeIn(0.8), delay(3.7), fadeOut(0.8), delay(1), delay(0.3), fadeIn(0.8),
                               delay(4.3), fadeOut(0.8)));
    // The treasure fades in from 1.2 s and is gone at 1.2 + 0.8 + 2 + 0.8 = 4.8 s, the moment the
    // balloon itself begins to fade.
    balonKataHarta10->runAction(seq(delay(1.2), call(this, &Page::sHarta), fadeIn(0.8), delay(2), fadeOut(0.8)));
    balonKataTaliPancung10->runAction(
        seq(delay(7.7), call(this, &Page::sGantung), fadeIn(0.8), delay(2), fadeOut(0.8)));
    // Runs in step with the rope: both start at 7.7 s, when the balloon is fully back, and are
    // gone at 11.3 s, before it fades at 12 s.
    balonKataTombolKalah10->runAction(seq(delay(7.7), fadeIn(0.8), delay(2), fadeOut(0.8)));
    balonKataTombolMenang10->runAction(seq(delay(1.1), fadeIn(0.8), delay(2), fadeOut(0.8)));
}

void SceneRead10::playAnimSelir() {
    readySelir = false;
    Ref<SpriteFrame> frameA = SpriteFrame::create(kSelirMulut, kMouthA);
    Ref<SpriteFrame> frameB = SpriteFrame::create(kSelirMulut, kMouthB);
    // The list ends with frame A, the one the picture table starts with, so the mouth comes to
    // rest as it was.
    selirMulut10->runAction(
        seq(call(this, &Page::sSelir), animate({frameB, frameB, frameB, frameA}, 0.4), targets.bFinish(readySelir)));
}

// The hero strokes his rooster and nods while it crows and wags its tail.
void SceneRead10::playAnimSambarunga() {
    // The head stays bent longest, 0.3 + 2.8 + 0.3 = 3.4 s, and so carries bFinish; the stroking
    // hand and the beak stop after 1.6 s and the tail after 2.4 s.
    readySambarunga = false;
    sambarungaTanganMengelusAyam10->runAction(
        seq(moveBy(0.4, 20, -8), moveBy(0.4, -20, 8), moveBy(0.4, 20, -8), moveBy(0.4, -20, 8)));
    // The two halves of the beak turn in opposite senses with the same beat, which opens and
    // closes it four times. Changing the tempo of one alone would make them drift apart.
    ayamParuhAtas10->runAction(seq(rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20),
                                   rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20)));
    ayamParuhBawah10->runAction(seq(rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20),
                                    rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20)));
    sambarungaKepala10->runAction(seq(call(this, &Page::sSambarunga), rotateBy(0.3, 25), delay(2.8), rotateBy(0.3, -25),
                                      targets.bFinish(readySambarunga)));
    ayamEkor10->runAction(seq(rotateBy(0.3, -20), rotateBy(0.3, 20), rotateBy(0.3, -20), rotateBy(0.3, 20),
                              rotateBy(0.3, -20), rotateBy(0.3, 20), rotateBy(0.3, -20), rotateBy(0.3, 20)));
}

void SceneRead10::sPengawal() { GlobalVar::playEffect(sounds::k10pengawal); }
// Called 1.2 s into the king's animation, as the treasure starts to appear; sGantung follows at
// 7.7 s with the rope.
void SceneRead10::sHarta() { GlobalVar::playEffect(sounds::k10DapetHarta); }
void SceneRead10::sGantung() { GlobalVar::playEffect(sounds::k10HukumanGantung); }
void SceneRead10::sSelir() { GlobalVar::playEffect(sounds::k10Selir); }
void SceneRead10::sSambarunga() { GlobalVar::playEffect(sounds::k10Sambarunga); }
