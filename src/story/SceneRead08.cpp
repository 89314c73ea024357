/*
 * Shows page 8 of the story, where six parts of the picture each move and sound, by a tap or in a
 * chain that runs by itself. One table places the sprites; another ties each tap rectangle to a
 * ready flag, a play method and the play method that comes next, the last leading back to the
 * first. A play method clears its flag and starts several action chains side by side. It hangs
 * bFinish on a chain that no other outlasts, so the target stays busy until its sprites are at
 * rest.
 */
#include "story/SceneRead08.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;

namespace {

using Page = SceneRead08;

// Picture layers, in the order they are added; the beaten rooster lies with its tail turned.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop8, "gfx/SceneRead08/Backdrop8.png", {512, 384}},
    {&Page::penontonGendutBadan, "gfx/SceneRead08/PenontonGendutBadan.png", {173, 294}},
    {&Page::penontonGendutKepala, "gfx/SceneRead08/PenontonGendutKepala.png", {149, 432}},
    {&Page::penontonCungkringBadan, "gfx/SceneRead08/PenontonCungkringBadan.png", {85, 286}},
    {&Page::penontonCungkringRahangBawah, "gfx/SceneRead08/PenontonCungkringRahangBawah.png", {69, 395}},
    {&Page::penontonCungkringKepala, "gfx/SceneRead08/PenontonCungkringKepala.png", {69, 416}},
    {&Page::penontonCungkringTangan, "gfx/SceneRead08/PenontonCungkringTangan.png", {59, 370}, {0.2f, 0.8f}},
    {&Page::sambarungaTangan8, "gfx/SceneRead08/SambarungaTangan8.png", {546, 416}, {0.2f, 0.5f}},
    {&Page::sambarungaBadan8, "gfx/SceneRead08/SambarungaBadan8.png", {540, 315}},
    {&Page::orangJengkelKaki, "gfx/SceneRead08/OrangJengkelKaki.png", {860, 321}, {0.2f, 0.6f}},
    {&Page::orangJengkelBadan, "gfx/SceneRead08/OrangJengkelBadan.png", {800, 190}, {0.5f, 0.1f}},
    {&Page::ayamJagoSambarungaEkor, "gfx/SceneRead08/AyamJagoSambarungaEkor.png", {279, 221}, {0.8f, 0.5f}},
    {&Page::ayamJagoSambarungaParuhBawah, "gfx/SceneRead08/AyamJagoSambarungaParuhBawah.png", {398, 375}, {0.1f, 0.1f}},
    {&Page::ayamJagoSambarungaBadan, "gfx/SceneRead08/AyamJagoSambarungaBadan.png", {377, 229}},
    {&Page::ayamJagoSambarungaKepala, "gfx/SceneRead08/AyamJagoSambarungaKepala.png", {391, 343}},
    {&Page::ayamJagoSambarungaSayap, "gfx/SceneRead08/AyamJagoSambarungaSayap.png", {336, 269}, {0.8f, 0.3f}},
    {&Page::ayamJagoSambarungaTembolok, "gfx/SceneRead08/AyamJagoSambarungaTembolok.png", {418, 358}},
    {&Page::ayamKlengerBulu, "gfx/SceneRead08/AyamKlengerBulu.png", {600, 300}},
    {&Page::ayamKlengerEkor, "gfx/SceneRead08/AyamKlengerEkor.png", {780, 151}, {0.2f, 0.8f}, -20},
    {&Page::ayamKlengerBadan, "gfx/SceneRead08/AyamKlengerBadan.png", {689, 158}},
    {&Page::ayamKlengerBolaMata, "gfx/SceneRead08/AyamKlengerBolaMata.png", {584, 157}},
    {&Page::ayamKlengerKaki, "gfx/SceneRead08/AyamKlengerKaki.png", {775, 164}, {0.2f, 0.2f}},
    {&Page::ayamKlengerSayap, "gfx/SceneRead08/AyamKlengerSayap.png", {734, 191}, {0.3f, 0.1f}},
};

// The number is the same 8 that scene() gives to app::page(), so the two have to change together.
const story::PageContent kContent{
    .number = 8,
    // The noise of the crowd.
    .music = sounds::k08RiuhPenonton,
};

// Tap targets, tested in this order.
const story::TapTarget<Page> kTargets[] = {
    {{36, 167, 74, 273}, &Page::readyPenontonKurus, &Page::playAnimPenontonKurus, &Page::playAnimPenontonGendut},
    {{112, 214, 100, 240}, &Page::readyPenontonGendut, &Page::playAnimPenontonGendut, &Page::playAnimAyamJantan},
    {{229, 166, 212, 253}, &Page::readyAyamJantan, &Page::playAnimAyamJantan, &Page::playAnimSambarunga},
    {{453, 184, 119, 300}, &Page::readySambarunga, &Page::playAnimSambarunga, &Page::playAnimAyamMusuh},
    {{594, 127, 200, 151}, &Page::readyAyamMusuh, &Page::playAnimAyamMusuh, &Page::playAnimMusuh},
    {{697, 279, 230, 200}, &Page::readyMusuh, &Page::playAnimMusuh, &Page::playAnimPenontonKurus},
};

}  // namespace

// The order matters: the play methods use the sprite pointers without a null check, so the
// pictures come first, and the targets are set up before the opening can start their chain.
bool SceneRead08::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the skinny spectator.
    targets.setUp(this, kTargets, &Page::playAnimPenontonKurus);
    // The chain starts from a callback, not straight from init, so that the opening comes before
    // the first animation. The callback holds a plain pointer to this layer.
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead08::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The text has the first claim on a touch, and the targets see it only when the text did not
    // take it. No two of the six rectangles overlap: the beaten rooster's ends at y 127 + 151 =
    // 278 and its owner's starts at 279, so the order of the test does not decide who answers.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead08::keyBackClicked() { kit.keyBackClicked(); }

// The jaw waits 0.4 s for the hand to come up, then makes three strokes of 3 down and 3 up, ending
// at 0.4 + 6 × 0.2 = 1.6 s, just as the hand starts to drop.
void SceneRead08::playAnimPenontonKurus() {
    readyPenontonKurus = false;
    // He raises his hand and whispers.
    penontonCungkringRahangBawah->runAction(seq(delay(0.4), moveBy(0.2, 0, -3), moveBy(0.2, 0, 3), moveBy(0.2, 0, -3),
                                                moveBy(0.2, 0, 3), moveBy(0.2, 0, -3), moveBy(0.2, 0, 3)));
    // The hand is the longer chain, 0.4 + 1.2 + 0.4 = 2 s, so it carries bFinish. A longer whisper
    // needs a longer delay here too.
    penontonCungkringTangan->runAction(seq(call(this, &Page::sPenontonKurus), rotateBy(0.4, -40), delay(1.2),
                                           rotateBy(0.4, 40), targets.bFinish(readyPenontonKurus)));
}

// Shift and turn run together in a spawn and are undone by their exact opposites. All moves here
// are relative, so a pair that did not cancel would shift the head a little further at each play.
void SceneRead08::playAnimPenontonGendut() {
    readyPenontonGendut = false;
    // He leans towards the whisper.
    penontonGendutKepala->runAction(
        seq(call(this, &Page::sPenontonGendut), spawn(moveBy(0.3, -3, -3), rotateBy(0.3, -5)), delay(0.6),
            spawn(moveBy(0.3, 3, 3), rotateBy(0.3, 5)), targets.bFinish(readyPenontonGendut)));
}

// Three chains of different length run at once: the beak 1.8 s, the wing 2 s and the tail 0.3 +
// 1.5 + 0.4 = 2.2 s. The tail ends last and so reports the finish.
void SceneRead08::playAnimAyamJantan() {
    readyAyamJantan = false;
    // The winner crows and flaps.
    ayamJagoSambarungaEkor->runAction(seq(call(this, &Page::sAyamSambarunga), rotateBy(0.3, -20), delay(1.5),
                                          rotateBy(0.4, 20), targets.bFinish(readyAyamJantan)));
    // The beak opens by 40 three times; the third time it stays open for 0.5 s before it closes.
    ayamJagoSambarungaParuhBawah->runAction(seq(rotateBy(0.2, 40), rotateBy(0.2, -40), rotateBy(0.2, 40),
                                                rotateBy(0.2, -40), rotateBy(0.2, 40), delay(0.5), rotateBy(0.3, -40)));
    // A half stroke of 25 leads into full strokes of 50 and another half stroke ends them, so the
    // wing swings evenly about its rest position: -25 + 50 - 50 + 50 - 50 + 25 = 0.
    ayamJagoSambarungaSayap->runAction(seq(rotateBy(0.2, -25), rotateBy(0.4, 50), rotateBy(0.4, -50), rotateBy(0.4, 50),
                                           rotateBy(0.4, -50), rotateBy(0.2, 25)));
}

void SceneRead08::playAnimSambarunga() {
    readySambarunga = false;
    sambarungaTangan8->runAction(seq(call(this, &Page::sSambarunga), rotateBy(0.3, -80), delay(0.8), rotateBy(0.3, 80),
                                     targets.bFinish(readySambarunga)));
}

// Five chains run at once, and the tail ends last: 0.6 + 0.3 + 1.5 + 0.3 = 2.7 s, against 2.4 s
// for the leg, 2.1 s for the wing, 1.6 s for the feather and 1.2 s for the eye.
void SceneRead08::playAnimAyamMusuh() {
    readyAyamMusuh = false;
    // The beaten rooster twitches with rolling eyes and loses a feather, which sways down, fades
    // and is put back transparent at once.
    ayamKlengerEkor->runAction(
        seq(delay(0.6), rotateBy(0.3, 20), delay(1.5), rotateBy(0.3, -20), targets.bFinish(readyAyamMusuh)));
    // scaleTo sets an absolute size while moveBy adds to the position, so each shrink to 0.7 is
    // undone by a scale of 1 and each step of 4 down by one of 4 up.
    ayamKlengerBolaMata->runAction(
        seq(call(this, &Page::sAyamMusuh), spawn(scaleTo(0.2, 0.7f), moveBy(0.2, 0, -4)),
            spawn(scaleTo(0.2, 1), moveBy(0.2, 0, 4)), spawn(scaleTo(0.2, 0.7f), moveBy(0.2, 0, -4)),
            spawn(scaleTo(0.2, 1), moveBy(0.2, 0, 4)), spawn(scaleTo(0.2, 0.7f), moveBy(0.2, 0, -4)),
            spawn(scaleTo(0.2, 1), moveBy(0.2, 0, 4))));
    // The four turns last 4 × 0.3 = 1.2 s, as long as the fall they go with, and add up to 0. The
    // last move takes no time and cancels the fall of 150, so the next play starts from the same
    // height.
    ayamKlengerBulu->runAction(seq(
        fadeIn(0.2),
        spawn(seq(rotateBy(0.3, -20), rotateBy(0.3, 40), rotateBy(0.3, -40), rotateBy(0.3, 20)), moveBy(1.2, 0, -150)),
        fadeOut(0.2), moveBy(0, 0, 150)));
    ayamKlengerKaki->runAction(seq(delay(0.3), rotateBy(0.3, -20), delay(1.5), rotateBy(0.3, 20)));
    ayamKlengerSayap->runAction(seq(rotateBy(0.3, -20), delay(1.5), rotateBy(0.3, 20)));
}

// Leg and body keep the same beat, 0.2 + 0.4 + 0.2 + 0.4 = 1.2 s, so either could report the
// finish. A change of tempo has to be made in both.
void SceneRead08::playAnimMusuh() {
    readyMusuh = false;
    // The loser's owner stamps with anger.
    orangJengkelKaki->runAction(
        seq(call(this, &Page::sMusuh), rotateBy(0.2, 60), rotateBy(0.4, -60), rotateBy(0.2, 60), rotateBy(0.4, -60)));
    orangJengkelBadan->runAction(
        seq(rotateBy(0.2, 20), rotateBy(0.4, -20), rotateBy(0.2, 20), rotateBy(0.4, -20), targets.bFinish(readyMusuh)));
}

// The sound methods run as steps of an action chain through call(), so a sound starts where its
// step stands in the chain, here at the very beginning.
void SceneRead08::sPenontonKurus() { GlobalVar::playEffect(sounds::k08OrangBerbisik); }
void SceneRead08::sPenontonGendut() { GlobalVar::playEffect(sounds::k08OrangDibisiki2); }
// Page 6's crowing.
void SceneRead08::sAyamSambarunga() { GlobalVar::playEffect(sounds::k06AyamBerkokok); }
void SceneRead08::sSambarunga() { GlobalVar::playEffect(sounds::k08Sambarunga); }
void SceneRead08::sAyamMusuh() { GlobalVar::playEffect(sounds::k08AyamSekarat); }
void SceneRead08::sMusuh() { GlobalVar::playEffect(sounds::k08BapakBapakMarah); }
