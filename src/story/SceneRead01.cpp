#include "story/SceneRead01.h"

#include "app/GlobalVar.h"
#include "story/SceneRead02.h"
#include "story/picture_table.h"
#include "story/tap_targets.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead01;

// Picture layers, in the order they are added.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop1, "backdrop1", "gfx/SceneRead01/Backdrop1.png", {512, 384}},
    {&Page::pagarIstana, "pagarIstana", "gfx/SceneRead01/PagarIstana.png", {585, 94}},
    {&Page::garudaKecilBurung, "garudaKecilBurung", "gfx/SceneRead01/GarudaKecilBurung.png", {436, 577}},
    {&Page::garudaKecilSayap, "garudaKecilSayap", "gfx/SceneRead01/GarudaKecilSayap.png", {440, 587}, {0.1f, 0.4f}},
    {&Page::rambutanBuah, "rambutanBuah", "gfx/SceneRead01/RambutanBuah.png", {288, 423}, {0.5f, 0.9f}},
    {&Page::permaisuriBadan, "permaisuriBadan", "gfx/SceneRead01/PermaisuriBadan.png", {512, 282}},
    // A sheet of two frames of 53 × 33: A at (0, 0), B at (53, 0).
    {&Page::permaisuriMata,
     "permaisuriMata",
     "gfx/SceneRead01/PermaisuriMata.png",
     {463, 343},
     kCentre,
     0,
     255,
     {0, 0, 53, 33}},
    {&Page::penjualJerukTangan,
     "penjualJerukTangan",
     "gfx/SceneRead01/PenjualJerukTangan.png",
     {228, 157},
     {0.2f, 0.2f}},
    {&Page::penjualJerukBadan, "penjualJerukBadan", "gfx/SceneRead01/PenjualJerukBadan.png", {187, 149}},
    {&Page::penjualJerukJeruk, "penjualJerukJeruk", "gfx/SceneRead01/PenjualJerukJeruk.png", {195, 111}},
    {&Page::selirBadan, "selirBadan", "gfx/SceneRead01/SelirBadan.png", {817, 209}},
    {&Page::selirTangan, "selirTangan", "gfx/SceneRead01/SelirTangan.png", {800, 222}, {0.9f, 0.1f}},
    {&Page::selirKipas, "selirKipas", "gfx/SceneRead01/SelirKipas.png", {734, 319}, {0.5f, 0}},
    {&Page::rajaBadan, "rajaBadan", "gfx/SceneRead01/RajaBadan.png", {605, 200}},
    {&Page::rajaKepala, "rajaKepala", "gfx/SceneRead01/RajaKepala.png", {591, 409}},
    {&Page::rajaTangan, "rajaTangan", "gfx/SceneRead01/RajaTangan.png", {502, 217}, {0.9f, 0.1f}},
};

// seq(delay(0.5), call(sVoice1), delay(5.8), call(sVoice2), delay(3.6), call(sVoice3), delay(5),
//     call(sVoice4), delay(6.6), call(cekOtomatis)): the end comes 21.5 s after the start.
constexpr story::Clip kNarration[] = {
    {0.5, 1, "voice_id/1_1.mp3"},  // sVoice1
    {5.8, 2, "voice_id/1_2.mp3"},  // sVoice2
    {3.6, 3, "voice_id/1_3.mp3"},  // sVoice3
    {5.0, 4, "voice_id/1_4.mp3"},  // sVoice4
};

const story::PageContent kContent{
    .number = 1,
    .music = "sfx/07Backsound",
    .panel = &story::kFourLines,
    .narration = {kNarration, 6.6},
    // Previous returns to the menu, exactly like home.
    .exits = {.previous = story::fadeTo(story::menuScene), .next = story::turnForwardTo(&SceneRead02::scene)},
};

// Tap targets, tested in this order.
const story::TapTarget<Page> kTargets[] = {
    {{387, 533, 100, 100}, &Page::readyGaruda, &Page::playAnimGaruda},
    {{255, 325, 67, 100}, &Page::readyRambutan, &Page::playAnimRambutan},
    {{85, 70, 200, 200}, &Page::readyPenjualJeruk, &Page::playAnimPenjualJeruk},
    {{530, -1, 120, 470}, &Page::readyRaja, &Page::playAnimRaja},
    {{420, 84, 100, 300}, &Page::readyPermaisuri, &Page::playAnimPermaisuri},
    {{762, 5, 100, 400}, &Page::readySelir, &Page::playAnimSelir},
};

const char kPermaisuriMata[] = "gfx/SceneRead01/PermaisuriMata.png";

}  // namespace

bool SceneRead01::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the bird.
    kit.playOpening([this] { playAnimGaruda(); });
    return true;
}

void SceneRead01::registerWithTouchDispatcher() { app::registerMultiTouch(this, 0); }
void SceneRead01::onTouchesBegan(const std::vector<Touch*>& touches) { story::tapTest<Page>(this, kTargets, touches); }
void SceneRead01::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead01::playAnimGaruda() {
    readyGaruda = false;
    garudaKecilBurung->runAction(seq(call(this, &Page::sGaruda), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5),
                                     moveBy(0.2, 0, 5), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5)));
    garudaKecilSayap->runAction(seq(rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20),
                                    rotateBy(0.2, -20), rotateBy(0.2, 20), call(this, &Page::bGarudaFinish)));
}

void SceneRead01::bGarudaFinish() {
    readyGaruda = true;
    if (GlobalVar::autoPlay) playAnimRambutan();
}

void SceneRead01::playAnimRambutan() {
    readyRambutan = false;
    // The fruit swings, drops below the bottom edge and fades in again at its starting place.
    rambutanBuah->runAction(seq(call(this, &Page::sRambutan), rotateBy(0.2, 30), rotateBy(0.2, -50), rotateBy(0.2, 30),
                                rotateBy(0.2, -10), moveBy(0.5, 0, -460), call(this, &Page::sRambutan2),
                                rotateBy(0.1, 90), delay(0.6), place(288, 423), rotateTo(0, 0), fadeIn(0.5),
                                call(this, &Page::bRambutanFinish)));
}

void SceneRead01::bRambutanFinish() {
    readyRambutan = true;
    if (GlobalVar::autoPlay) playAnimPenjualJeruk();
}

void SceneRead01::playAnimPenjualJeruk() {
    readyPenjualJeruk = false;
    penjualJerukTangan->runAction(seq(rotateBy(0.5, -30), delay(0.5), rotateBy(0.5, 30)));
    penjualJerukBadan->runAction(seq(call(this, &Page::sPenjualJeruk), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5),
                                     moveBy(0.2, 0, -5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5)));
    // The orange rolls away and is put back at once.
    penjualJerukJeruk->runAction(seq(moveBy(0.2, 0, -5), moveBy(0.2, 0, 5),
                                     spawn(rotateBy(1, 360), jumpBy(1, 80, -100, 30, 1)), call(this, &Page::sJeruk),
                                     delay(0.5), moveBy(0, -80, 100), call(this, &Page::bPenjualJerukFinish)));
}

void SceneRead01::bPenjualJerukFinish() {
    readyPenjualJeruk = true;
    if (GlobalVar::autoPlay) playAnimRaja();
}

void SceneRead01::playAnimRaja() {
    readyRaja = false;
    rajaKepala->runAction(seq(call(this, &Page::sRaja), delay(0.2), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5),
                              moveBy(0.2, 0, -5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5)));
    rajaTangan->runAction(seq(rotateBy(0.5, 40), delay(0.5), rotateBy(0.5, -40), call(this, &Page::bRajaFinish)));
}

void SceneRead01::bRajaFinish() {
    readyRaja = true;
    if (GlobalVar::autoPlay) playAnimPermaisuri();
}

void SceneRead01::playAnimPermaisuri() {
    readyPermaisuri = false;
    Ref<SpriteFrame> frameA = SpriteFrame::create(kPermaisuriMata, {0, 0, 53, 33});
    Ref<SpriteFrame> frameB = SpriteFrame::create(kPermaisuriMata, {53, 0, 53, 33});
    permaisuriMata->runAction(seq(call(this, &Page::sPermaisuri), animate({frameB, frameB, frameB, frameA}, 0.2),
                                  call(this, &Page::bPermaisuriFinish)));
}

void SceneRead01::bPermaisuriFinish() {
    readyPermaisuri = true;
    if (GlobalVar::autoPlay) playAnimSelir();
}

void SceneRead01::playAnimSelir() {
    readySelir = false;
    selirTangan->runAction(seq(call(this, &Page::sSelir), rotateBy(0.1, -20), delay(0.2), rotateBy(0.1, 20), delay(0.2),
                               rotateBy(0.1, -20), delay(0.2), rotateBy(0.1, 20)));
    selirKipas->runAction(seq(spawn(moveBy(0.1, -24, -33), rotateBy(0.1, -5)), delay(0.2),
                              spawn(moveBy(0.1, 24, 33), rotateBy(0.1, 5)), delay(0.2),
                              spawn(moveBy(0.1, -24, -33), rotateBy(0.1, -5)), delay(0.2),
                              spawn(moveBy(0.1, 24, 33), rotateBy(0.1, 5)), call(this, &Page::bSelirFinish)));
}

void SceneRead01::bSelirFinish() {
    readySelir = true;
    if (GlobalVar::autoPlay) playAnimGaruda();
}

void SceneRead01::sGaruda() { audio().playEffect("sfx/01BurungTerbang.mp3"); }
void SceneRead01::sRambutan() { audio().playEffect("sfx/mangga.mp3"); }
void SceneRead01::sRambutan2() { audio().playEffect("sfx/jambu.mp3"); }
void SceneRead01::sPenjualJeruk() { audio().playEffect("sfx/01penjualjeruk.mp3"); }
void SceneRead01::sJeruk() { audio().playEffect("sfx/jambu.mp3"); }
void SceneRead01::sRaja() { audio().playEffect("sfx/01RajaTertawa.mp3"); }
void SceneRead01::sPermaisuri() { audio().playEffect("sfx/01PermaisuriTertawa.mp3"); }
void SceneRead01::sSelir() { audio().playEffect("sfx/01Kipas.mp3"); }
