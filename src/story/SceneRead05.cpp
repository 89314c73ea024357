/*
 * Builds page 5 from tables and runs seven animations over its sprites. init() creates the
 * pictures, prepares the kit and the targets, and has the opening start the auto chain. The
 * kTargets rows lead from one animation to the next in table order, and the windmill's row closes
 * the ring at the rhinoceros. Touches go to the text first and then to the targets. Where an
 * animation moves several sprites, a single sequence hands back the ready flag, and it must be one
 * that ends no earlier than the others.
 */
#include "story/SceneRead05.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead05;

// Picture layers, in the order they are added; the grasshopper's second leg starts raised.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop5, "gfx/SceneRead05/Backdrop5.png", {512, 384}},
    {&Page::kincirRumah, "gfx/SceneRead05/KincirRumah.png", {580, 248}},
    {&Page::badakBadan, "gfx/SceneRead05/BadakBadan.png", {145, 94}},
    {&Page::badakKepala, "gfx/SceneRead05/BadakKepala.png", {70, 116}},
    {&Page::burungGaruda, "gfx/SceneRead05/BurungGaruda.png", {700, 621}},
    {&Page::sambarungaKucir1, "gfx/SceneRead05/SambarungaKucir1.png", {471, 486}},
    {&Page::sambarungaKucir2, "gfx/SceneRead05/SambarungaKucir2.png", {445, 463}},
    {&Page::sambarungaBadan, "gfx/SceneRead05/SambarungaBadan.png", {400, 269}},
    {&Page::sambarungaDaunPotonganBatang, "gfx/SceneRead05/SambarungaDaunPotonganBatang.png", {307, 504}},
    {&Page::sambarungaTangan, "gfx/SceneRead05/SambarungaTangan.png", {527, 449}, {0.1f, 0.2f}},
    {&Page::sambarungaUlatPotonganBatang, "gfx/SceneRead05/SambarungaUlatPotonganBatang.png", {263, 500}},
    {&Page::kapak, "gfx/SceneRead05/Kapak.png", {220, 200}},
    {&Page::permaisuriBadan5, "gfx/SceneRead05/PermaisuriBadan5.png", {700, 194}},
    {&Page::permaisuriTanganKanan5, "gfx/SceneRead05/PermaisuriTanganKanan5.png", {683, 261}},
    {&Page::permaisuriTanganKiri5, "gfx/SceneRead05/PermaisuriTanganKiri5.png", {724, 260}},
    {&Page::permaisuriLap5, "gfx/SceneRead05/PermaisuriLap5.png", {710, 257}},
    {&Page::foreground5, "gfx/SceneRead05/Foreground5.png", {512, 125}},
    {&Page::belalangBadan, "gfx/SceneRead05/BelalangBadan.png", {900, 188}},
    {&Page::belalangKepala, "gfx/SceneRead05/BelalangKepala.png", {861, 223}},
    {&Page::belalangTangana, "gfx/SceneRead05/BelalangTangan.png", {878, 200}, {1, 0.6f}, 0, 255, {}, 'a'},
    {&Page::belalangTanganb, "gfx/SceneRead05/BelalangTangan.png", {878, 200}, {1, 0.6f}, -50, 255, {}, 'b'},
};

// The number matches the one that SceneRead05::scene() passes to app::page.
const story::PageContent kContent{
    .number = 5,
    .music = sounds::k05BacksoundDesa,
};

// Tap targets, tested in this order.
const story::TapTarget<Page> kTargets[] = {
    {{8, 62, 151, 100}, &Page::readyBadak, &Page::playAnimBadak, &Page::playAnimKapak},
    {{167, 101, 130, 205}, &Page::readyKapak, &Page::playAnimKapak, &Page::playAnimElang},
    {{623, 567, 154, 100}, &Page::readyElang, &Page::playAnimElang, &Page::playAnimSambarunga},
    {{327, 90, 210, 450}, &Page::readySambarunga, &Page::playAnimSambarunga, &Page::playAnimPermaisuri},
    {{645, 63, 100, 280}, &Page::readyPermaisuri, &Page::playAnimPermaisuri, &Page::playAnimBelalang},
    {{826, 154, 105, 92}, &Page::readyBelalang, &Page::playAnimBelalang, &Page::playAnimKincir},
    {{555, 223, 50, 50}, &Page::readyKincir, &Page::playAnimKincir, &Page::playAnimBadak},
};

}  // namespace

bool SceneRead05::init() {
    // Sets the sprite members from the table; the animations rely on them being non-null.
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the rhinoceros.
    targets.setUp(this, kTargets, &Page::playAnimBadak);
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead05::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The targets are tested only when the text has not used the touch.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead05::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead05::playAnimBadak() {
    readyBadak = false;
    // The rhinoceros trots off to the left and comes back from the right to its place.
    badakBadan->runAction(seq(call(this, &Page::sBadak), jumpBy(2, -250, 0, 7, 4), delay(1.3), moveBy(0, 400, -30),
                              jumpBy(2, -150, 30, 7, 3), targets.bFinish(readyBadak)));
    // The head repeats the body's moves with the same timing, 2 + 1.3 + 2 = 5.3 seconds, and must
    // be changed together with it or the two come apart. The body's x goes 145, -105, 295 and back
    // to 145, and its y drops from 94 to 64 and rises again. The zero-second moveBy is the unseen
    // jump between leaving and returning.
    badakKepala->runAction(seq(jumpBy(2, -250, 0, 7, 4), delay(1.3), moveBy(0, 400, -30), jumpBy(2, -150, 30, 7, 3)));
}

void SceneRead05::playAnimKapak() {
    // The turns are -540 and -180, together -720 degrees or two full turns, so the axe ends
    // upright. The height goes from 200 to 350 and back.
    readyKapak = false;
    // The axe rises, spins twice in all and lands where it was.
    kapak->runAction(seq(moveBy(0.8, 0, 150), call(this, &Page::sKapak), rotateBy(0.5, -540),
                         spawn(moveBy(0.3, 0, -150), rotateBy(0.3, -180)), targets.bFinish(readyKapak)));
}

void SceneRead05::playAnimElang() {
    // From (700, 621) the eagle goes to (400, 821), above the picture's top edge. The zero-second
    // move then puts it at (1000, 421), and the last flight repeats the first one's offset to end
    // at (700, 621).
    readyElang = false;
    // The eagle flies out at the top left and back in from the lower right.
    burungGaruda->runAction(seq(call(this, &Page::sElang), moveBy(0.8, -300, 200), delay(1), moveBy(0, 600, -400),
                                moveBy(0.8, -300, 200), targets.bFinish(readyElang)));
}

void SceneRead05::playAnimSambarunga() {
    readySambarunga = false;
    // The boy swings his arm; two cut pieces of branch fly down and are back in place at once.
    sambarungaDaunPotonganBatang->runAction(seq(call(this, &Page::sSambarunga),
                                                spawn(easeOut(jumpBy(1.4, 80, -450, 150, 1), 0.8f), rotateBy(1.2, 80)),
                                                delay(0.5), place(307, 504), rotateBy(0, -80)));
    // This sequence holds bFinish because it is the longest: 0.8 + 0.5 + 0.8 = 2.1 seconds,
    // against 1.4 + 0.5 = 1.9 and 1.2 + 0.5 = 1.7 for the two pieces. Both are back in place
    // before the flag is handed over.
    sambarungaTangan->runAction(
        seq(rotateBy(0.8, -45), delay(0.5), rotateBy(0.8, 45), targets.bFinish(readySambarunga)));
    // The jump is relative and ends at (203, 100); place() restores the table position and the
    // zero-second turn takes back the 80 degrees. If the picture's position in kPictures changes,
    // place() must change with it.
    sambarungaUlatPotonganBatang->runAction(seq(spawn(easeOut(jumpBy(1.2, -60, -400, 150, 1), 0.8f), rotateBy(1.2, 80)),
                                                delay(0.5), place(263, 500), rotateBy(0, -80)));
}

void SceneRead05::playAnimPermaisuri() {
    readyPermaisuri = false;
    permaisuriTanganKiri5->runAction(
        seq(call(this, &Page::sPermaisuri), moveBy(0.2, 0, -5), moveBy(0.4, 0, 8), moveBy(0.2, 0, -3)));
    // The hands and the cloth move in three steps of 0.2, 0.4 and 0.2 seconds, so they stay in
    // time. Each set of offsets adds up to zero, for the cloth -10 + 15 - 5.
    permaisuriTanganKanan5->runAction(seq(moveBy(0.2, 0, -2), moveBy(0.4, 0, 4), moveBy(0.2, 0, -2)));
    permaisuriLap5->runAction(
        seq(moveBy(0.2, 0, -10), moveBy(0.4, 0, 15), moveBy(0.2, 0, -5), targets.bFinish(readyPermaisuri)));
}

void SceneRead05::playAnimBelalang() {
    readyBelalang = false;
    // The head waits 0.8 seconds, just as long as the legs move, and nods when they have stopped.
    // Its sequence ends last, at 1.2 seconds, and therefore carries bFinish.
    belalangKepala->runAction(seq(call(this, &Page::sBelalang), delay(0.8), rotateBy(0.1, -10), rotateBy(0.1, 10),
                                  rotateBy(0.1, -10), rotateBy(0.1, 10), targets.bFinish(readyBelalang)));
    belalangTangana->runAction(seq(rotateBy(0.2, -50), rotateBy(0.2, 50), rotateBy(0.2, -50), rotateBy(0.2, 50)));
    // The second leg mirrors the first: it starts at -50 and swings to 0 while the other goes from
    // 0 to -50. Both use the same picture at the same position, so the opposite angles are what
    // tells them apart.
    belalangTanganb->runAction(seq(rotateBy(0.2, 50), rotateBy(0.2, -50), rotateBy(0.2, 50), rotateBy(0.2, -50)));
}

void SceneRead05::playAnimKincir() {
    // The 1440 degrees over 4 seconds make one turn per second. A total that is not a multiple of
    // 360 would leave the windmill at a new angle after each run.
    readyKincir = false;
    // Four full turns.
    kincirRumah->runAction(seq(call(this, &Page::sKipas), rotateBy(4, 1440), targets.bFinish(readyKincir)));
}

void SceneRead05::sBadak() { GlobalVar::playEffect(sounds::k05Badak); }
void SceneRead05::sKapak() { GlobalVar::playEffect(sounds::k05Kapak); }
void SceneRead05::sElang() { GlobalVar::playEffect(sounds::k05Elang); }
void SceneRead05::sSambarunga() { GlobalVar::playEffect(sounds::k05SambarungaAlternatif); }
void SceneRead05::sPermaisuri() { GlobalVar::playEffect(sounds::k05IbuSambarunga); }
void SceneRead05::sBelalang() { GlobalVar::playEffect(sounds::k05Belalang); }
// The windmill's sound, started by playAnimKincir.
void SceneRead05::sKipas() { GlobalVar::playEffect(sounds::k05Kipas); }
