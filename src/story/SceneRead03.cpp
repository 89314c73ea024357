/*
 * Builds page 3 from two tables and animates it with short action sequences. init() fills the
 * sprite members from kPictures, then prepares the page kit and the tap targets, and starts the
 * auto chain once the opening calls back. A touch goes to the page text first and reaches the
 * targets only if the text did not take it. The last entries of the kTargets rows link the
 * animations into a ring: guards, concubine, healer, king and back to the guards. Each animation
 * clears its ready flag and hands it to bFinish at the end of one sequence.
 */
#include "story/SceneRead03.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead03;

// Picture layers, in the order they are added; some limbs start turned.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop3, "gfx/SceneRead03/Backdrop3.png", {512, 384}},
    {&Page::selirBadan3, "gfx/SceneRead03/SelirBadan3.png", {469, 418}},
    {&Page::selirTangan3, "gfx/SceneRead03/SelirTangan3.png", {469, 463}},
    {&Page::tabibBadan3, "gfx/SceneRead03/TabibBadan3.png", {560, 400}},
    {&Page::tabibTangan3, "gfx/SceneRead03/TabibTangan3.png", {557, 450}},
    {&Page::rajaBadan3, "gfx/SceneRead03/RajaBadan3.png", {245, 351}},
    {&Page::rajaTangan3, "gfx/SceneRead03/RajaTangan3.png", {290, 536}, {0.1f, 0.2f}, 60},
    {&Page::pengawal1Badan, "gfx/SceneRead03/Pengawal1Badan.png", {419, 185}},
    {&Page::pengawal2Badan, "gfx/SceneRead03/Pengawal2Badan.png", {802, 187}},
    {&Page::permaisuriTanganKanan3, "gfx/SceneRead03/PermaisuriTanganKanan3.png", {490, 226}, {0.5f, 0.8f}, 10},
    {&Page::permaisuriTanganKiri3, "gfx/SceneRead03/PermaisuriTanganKiri3.png", {726, 243}, {0.5f, 0.8f}, -30},
    {&Page::pengawal1TanganKanan, "gfx/SceneRead03/Pengawal1TanganKanan.png", {363, 143}, {0.2f, 0.8f}},
    {&Page::pengawal2TanganKiri, "gfx/SceneRead03/Pengawal2TanganKiri.png", {871, 205}, {0.8f, 0.8f}},
    {&Page::permaisuriBadan3, "gfx/SceneRead03/PermaisuriBadan3.png", {612, 183}},
    {&Page::pengawal1TanganKiri, "gfx/SceneRead03/Pengawal1TanganKiri.png", {505, 190}, {0.8f, 0.2f}, 20},
    {&Page::pengawal2TanganKanan, "gfx/SceneRead03/Pengawal2TanganKanan.png", {695, 252}, {0.2f, 0.3f}, -20},
};

// No panel is named here, so that field keeps its default; page 4 is the one that supplies its
// own.
const story::PageContent kContent{
    .number = 3,
    .music = sounds::k03Backsound,
};

// Tap targets, tested in this order; the guards' target covers the whole lower middle.
const story::TapTarget<Page> kTargets[] = {
    {{429, 343, 80, 200}, &Page::readySelir, &Page::playAnimSelir, &Page::playAnimTabib},
    {{514, 369, 88, 142}, &Page::readyTabib, &Page::playAnimTabib, &Page::playAnimRaja},
    {{127, 371, 208, 274}, &Page::readyRaja, &Page::playAnimRaja, &Page::playAnimPengawal},
    {{304, 24, 600, 300}, &Page::readyPengawal, &Page::playAnimPengawal, &Page::playAnimSelir},
};

}  // namespace

bool SceneRead03::init() {
    // Must come first: it sets the sprite pointers that the playAnim methods use without a null
    // check.
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the guards, not with the first row of the tap table.
    targets.setUp(this, kTargets, &Page::playAnimPengawal);
    // The callback uses targets, so setUp has to run before this call, however soon the opening
    // ends.
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead03::onTouchesBegan(const std::vector<Touch*>& touches) {
    // A true result from tapText ends the handling, so one touch cannot both work the text and
    // start an animation.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead03::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead03::playAnimSelir() {
    readySelir = false;
    // Both sequences start the laugh at the same moment.
    selirTangan3->runAction(seq(call(this, &Page::sSelir), repeat(seq(moveBy(0.2, 0, 4), moveBy(0.2, 0, -4)), 4),
                                targets.bFinish(readySelir)));
    // The body moves 2 units against the hand's 4, in the same rhythm. Both sequences last 4 × 0.4
    // = 1.6 seconds, so the body is at rest when the hand's sequence reaches bFinish.
    selirBadan3->runAction(seq(call(this, &Page::sSelir), repeat(seq(moveBy(0.2, 0, 2), moveBy(0.2, 0, -2)), 4)));
}

void SceneRead03::playAnimTabib() {
    readyTabib = false;
    // Each 3 unit lift is undone by an equal drop, so repeated runs leave the hand at its starting
    // height.
    tabibTangan3->runAction(seq(call(this, &Page::sTabib), repeat(seq(moveBy(0.2, 0, 3), moveBy(0.2, 0, -3)), 4),
                                targets.bFinish(readyTabib)));
}

void SceneRead03::playAnimRaja() {
    readyRaja = false;
    // The arm starts at 60 degrees in kPictures, so -60 brings it to 0 and +60 returns it to 60. A
    // different first angle in the table needs no change here, as both turns are relative.
    rajaTangan3->runAction(
        seq(call(this, &Page::sRaja), rotateBy(0.5, -60), delay(0.8), rotateBy(0.5, 60), targets.bFinish(readyRaja)));
}

void SceneRead03::playAnimPengawal() {
    readyPengawal = false;
    // The guards tug the struggling queen.
    pengawal1TanganKanan->runAction(seq(call(this, &Page::sPermaisuri), rotateBy(0.5, 30), delay(0.8),
                                        rotateBy(0.5, -30), targets.bFinish(readyPengawal)));
    // These six sequences carry no bFinish of their own. Like the first one they last 0.5 + 0.8 +
    // 0.5 = 1.8 seconds; one made longer would still be moving when the flag is handed back, and a
    // new run would start from a shifted position.
    pengawal2TanganKiri->runAction(seq(rotateBy(0.5, -30), delay(0.8), rotateBy(0.5, 30)));
    permaisuriTanganKanan3->runAction(seq(moveBy(0.5, 0, -10), delay(0.8), moveBy(0.5, 0, 10)));
    permaisuriTanganKiri3->runAction(seq(moveBy(0.5, 0, -10), delay(0.8), moveBy(0.5, 0, 10)));
    permaisuriBadan3->runAction(seq(moveBy(0.5, 0, -5), delay(0.8), moveBy(0.5, 0, 5)));
    pengawal1TanganKiri->runAction(seq(rotateBy(0.5, -10), delay(0.8), rotateBy(0.5, 10)));
    pengawal2TanganKanan->runAction(seq(rotateBy(0.5, 10), delay(0.8), rotateBy(0.5, -10)));
}

void SceneRead03::sSelir() { GlobalVar::playEffect(sounds::k03SelirTertawa); }
void SceneRead03::sTabib() { GlobalVar::playEffect(sounds::k03TabibTertawa); }
void SceneRead03::sRaja() { GlobalVar::playEffect(sounds::k03RajaMarahAlternatif); }
void SceneRead03::sPermaisuri() { GlobalVar::playEffect(sounds::k03PermaisuriBerusahaMelepaskanDiri); }
