/*
 * Lays out the palace page from two tables and plays a short animation for each of its six tap
 * targets. A touch goes first to the page kit's text and, if not used there, to the target table,
 * which names a ready flag, a play method and the play method that follows. The followers form a
 * ring from the bird through the fruit, seller, king, queen and concubine back to the bird. A play
 * method clears its flag, runs its sequences and hands the flag to targets.bFinish at the end. The
 * movements cancel out or are reset, so that an animation can be played again from the same
 * picture.
 */
#include "story/SceneRead01.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead01;

// Picture layers, in the order they are added.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop1, "gfx/SceneRead01/Backdrop1.png", {512, 384}},
    {&Page::pagarIstana, "gfx/SceneRead01/PagarIstana.png", {585, 94}},
    {&Page::garudaKecilBurung, "gfx/SceneRead01/GarudaKecilBurung.png", {436, 577}},
    {&Page::garudaKecilSayap, "gfx/SceneRead01/GarudaKecilSayap.png", {440, 587}, {0.1f, 0.4f}},
    {&Page::rambutanBuah, "gfx/SceneRead01/RambutanBuah.png", {288, 423}, {0.5f, 0.9f}},
    {&Page::permaisuriBadan, "gfx/SceneRead01/PermaisuriBadan.png", {512, 282}},
    // A sheet of two frames of 53 × 33: A at (0, 0), B at (53, 0).
    {&Page::permaisuriMata, "gfx/SceneRead01/PermaisuriMata.png", {463, 343}, kCentre, 0, 255, {0, 0, 53, 33}},
    {&Page::penjualJerukTangan, "gfx/SceneRead01/PenjualJerukTangan.png", {228, 157}, {0.2f, 0.2f}},
    {&Page::penjualJerukBadan, "gfx/SceneRead01/PenjualJerukBadan.png", {187, 149}},
    {&Page::penjualJerukJeruk, "gfx/SceneRead01/PenjualJerukJeruk.png", {195, 111}},
    {&Page::selirBadan, "gfx/SceneRead01/SelirBadan.png", {817, 209}},
    {&Page::selirTangan, "gfx/SceneRead01/SelirTangan.png", {800, 222}, {0.9f, 0.1f}},
    {&Page::selirKipas, "gfx/SceneRead01/SelirKipas.png", {734, 319}, {0.5f, 0}},
    {&Page::rajaBadan, "gfx/SceneRead01/RajaBadan.png", {605, 200}},
    {&Page::rajaKepala, "gfx/SceneRead01/RajaKepala.png", {591, 409}},
    {&Page::rajaTangan, "gfx/SceneRead01/RajaTangan.png", {502, 217}, {0.9f, 0.1f}},
};

const story::PageContent kContent{
    .number = 1,
    .music = sounds::k07Backsound,
};

// Tap targets, tested in this order.
const story::TapTarget<Page> kTargets[] = {
    {{387, 533, 100, 100}, &Page::readyGaruda, &Page::playAnimGaruda, &Page::playAnimRambutan},
    {{255, 325, 67, 100}, &Page::readyRambutan, &Page::playAnimRambutan, &Page::playAnimPenjualJeruk},
    {{85, 70, 200, 200}, &Page::readyPenjualJeruk, &Page::playAnimPenjualJeruk, &Page::playAnimRaja},
    {{530, -1, 120, 470}, &Page::readyRaja, &Page::playAnimRaja, &Page::playAnimPermaisuri},
    {{420, 84, 100, 300}, &Page::readyPermaisuri, &Page::playAnimPermaisuri, &Page::playAnimSelir},
    {{762, 5, 100, 400}, &Page::readySelir, &Page::playAnimSelir, &Page::playAnimGaruda},
};

// Must stay the same path as in the picture table: the blink swaps frames on the sprite that was
// made from this sheet.
const char kPermaisuriMata[] = "gfx/SceneRead01/PermaisuriMata.png";

}  // namespace

// The pictures come first because addPictures fills the sprite members through the table's member
// pointers, and the play methods use those members without a null check.
bool SceneRead01::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the bird.
    targets.setUp(this, kTargets, &Page::playAnimGaruda);
    // The chain waits for the kit to call back instead of starting here. By then targets must know
    // its table and first animation, so setUp stays above this line.
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead01::onTouchesBegan(const std::vector<Touch*>& touches) {
    // A touch that the text has used is not tested against the targets, even where a target's
    // rectangle lies under it.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead01::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead01::playAnimGaruda() {
    readyGaruda = false;
    // Three rises of 5 and three falls of 5 bring the bird back to its height. The body and the
    // wing are separate sprites, each with six steps of 0.2 s, so both end after 1.2 s; a change
    // to one needs the same change to the other.
    garudaKecilBurung->runAction(seq(call(this, &Page::sGaruda), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5),
                                     moveBy(0.2, 0, 5), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5)));
    garudaKecilSayap->runAction(seq(rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20),
                                    rotateBy(0.2, -20), rotateBy(0.2, 20), targets.bFinish(readyGaruda)));
}

// The swing adds up to 30 - 50 + 30 - 10 = 0 degrees, so the fruit falls upright, from y 423 to
// -37. The quarter turn on landing is undone by rotateTo, and place repeats the coordinates of the
// picture table; the two must be changed together.
void SceneRead01::playAnimRambutan() {
    readyRambutan = false;
    // The fruit swings, drops below the bottom edge and fades in again at its starting place.
    rambutanBuah->runAction(seq(call(this, &Page::sRambutan), rotateBy(0.2, 30), rotateBy(0.2, -50), rotateBy(0.2, 30),
                                rotateBy(0.2, -10), moveBy(0.5, 0, -460), call(this, &Page::sRambutan2),
                                rotateBy(0.1, 90), delay(0.6), place(288, 423), rotateTo(0, 0), fadeIn(0.5),
                                targets.bFinish(readyRambutan)));
}

// Three sequences run side by side: the body takes 1.2 s, the arm 1.5 s and the orange 1.9 s. The
// flag is handed back by the orange, the longest, so the seller is at rest by then.
void SceneRead01::playAnimPenjualJeruk() {
    readyPenjualJeruk = false;
    penjualJerukTangan->runAction(seq(rotateBy(0.5, -30), delay(0.5), rotateBy(0.5, 30)));
    penjualJerukBadan->runAction(seq(call(this, &Page::sPenjualJeruk), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5),
                                     moveBy(0.2, 0, -5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5)));
    // The orange rolls away and is put back at once.
    penjualJerukJeruk->runAction(seq(moveBy(0.2, 0, -5), moveBy(0.2, 0, 5),
                                     spawn(rotateBy(1, 360), jumpBy(1, 80, -100, 30, 1)), call(this, &Page::sJeruk),
                                     delay(0.5), moveBy(0, -80, 100), targets.bFinish(readyPenjualJeruk)));
}

// The head starts 0.2 s late and nods until 1.4 s; the hand needs 1.5 s, so it carries the finish.
// Both end where they began: the nods cancel, and 40 degrees are followed by -40.
void SceneRead01::playAnimRaja() {
    readyRaja = false;
    rajaKepala->runAction(seq(call(this, &Page::sRaja), delay(0.2), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5),
                              moveBy(0.2, 0, -5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5)));
    rajaTangan->runAction(seq(rotateBy(0.5, 40), delay(0.5), rotateBy(0.5, -40), targets.bFinish(readyRaja)));
}

void SceneRead01::playAnimPermaisuri() {
    readyPermaisuri = false;
    Ref<SpriteFrame> frameA = SpriteFrame::create(kPermaisuriMata, {0, 0, 53, 33});
    Ref<SpriteFrame> frameB = SpriteFrame::create(kPermaisuriMata, {53, 0, 53, 33});
    // Frame A comes last because it is the rectangle the sprite was created with, so the blink
    // ends on the page's first picture of the eyes.
    permaisuriMata->runAction(seq(call(this, &Page::sPermaisuri), animate({frameB, frameB, frameB, frameA}, 0.2),
                                  targets.bFinish(readyPermaisuri)));
}

// The fan is a sprite of its own and does not follow the hand by itself, so it is moved by (-24,
// -33) and back in the same steps of 0.1 s and pauses of 0.2 s. Both sequences last 1 s; if their
// timing differs, the fan drifts out of the hand.
void SceneRead01::playAnimSelir() {
    readySelir = false;
    selirTangan->runAction(seq(call(this, &Page::sSelir), rotateBy(0.1, -20), delay(0.2), rotateBy(0.1, 20), delay(0.2),
                               rotateBy(0.1, -20), delay(0.2), rotateBy(0.1, 20)));
    selirKipas->runAction(seq(spawn(moveBy(0.1, -24, -33), rotateBy(0.1, -5)), delay(0.2),
                              spawn(moveBy(0.1, 24, 33), rotateBy(0.1, 5)), delay(0.2),
                              spawn(moveBy(0.1, -24, -33), rotateBy(0.1, -5)), delay(0.2),
                              spawn(moveBy(0.1, 24, 33), rotateBy(0.1, 5)), targets.bFinish(readySelir)));
}

// The sounds are methods without parameters so that call(this, ...) can place them at a point
// inside a sequence.
void SceneRead01::sGaruda() { GlobalVar::playEffect(sounds::k01BurungTerbang); }
void SceneRead01::sRambutan() { GlobalVar::playEffect(sounds::kMangga); }
void SceneRead01::sRambutan2() { GlobalVar::playEffect(sounds::kJambu); }
void SceneRead01::sPenjualJeruk() { GlobalVar::playEffect(sounds::k01penjualjeruk); }
void SceneRead01::sJeruk() { GlobalVar::playEffect(sounds::kJambu); }
void SceneRead01::sRaja() { GlobalVar::playEffect(sounds::k01RajaTertawa); }
void SceneRead01::sPermaisuri() { GlobalVar::playEffect(sounds::k01PermaisuriTertawa); }
void SceneRead01::sSelir() { GlobalVar::playEffect(sounds::k01Kipas); }
