/*
 * Lays out a crowded page from tables and lets nine figures move and sound, by tap or one after
 * another. Control runs from init through the opening to the automatic chain, while touches pass
 * the text before they reach the targets. The chain enters the target table at its sixth row and
 * follows the links round, so the crowd's turn comes after the guard's. Every animation lowers its
 * own flag first and hands it to bFinish in a sequence that ends no earlier than its companions,
 * so a figure is at rest when its flag returns.
 */
#include "story/SceneRead12.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead12;

// Picture layers, in the order they are added.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop12, "gfx/SceneRead12/Backdrop12.png", {512, 384}},
    {&Page::sambarungaBadan12, "gfx/SceneRead12/SambarungaBadan12.png", {450, 290}},
    {&Page::sambarungaKepala12, "gfx/SceneRead12/SambarungaKepala12.png", {476, 369}},
    {&Page::pengawalTangan12, "gfx/SceneRead12/PengawalTangan12.png", {873, 368}, {0.5f, 0.8f}},
    {&Page::pengawalBadan12, "gfx/SceneRead12/PengawalBadan12.png", {916, 368}},
    {&Page::permaisuriBadan12, "gfx/SceneRead12/PermaisuriBadan12.png", {774, 450}},
    {&Page::permaisuriTanganKanan12, "gfx/SceneRead12/PermaisuriTanganKanan12.png", {739, 460}},
    {&Page::permaisuriTelapakTangan12a,
     "gfx/SceneRead12/PermaisuriTelapakTangan12.png",
     {756, 454},
     kCentre,
     0,
     255,
     {},
     'a'},
    {&Page::permaisuriTelapakTangan12b,
     "gfx/SceneRead12/PermaisuriTelapakTangan12.png",
     {762, 450},
     kCentre,
     0,
     255,
     {},
     'b'},
    {&Page::permaisuriTangan12, "gfx/SceneRead12/PermaisuriTangan12.png", {787, 435}},
    {&Page::permaisuriBahu12, "gfx/SceneRead12/PermaisuriBahu12.png", {804, 459}},
    {&Page::rajaTanganKanan12, "gfx/SceneRead12/RajaTanganKanan12.png", {651, 336}, {0.7f, 0.2f}},
    {&Page::rajaBadan12, "gfx/SceneRead12/RajaBadan12.png", {640, 270}},
    {&Page::rajaMahkota12, "gfx/SceneRead12/RajaMahkota12.png", {555, 432}},
    {&Page::rajaTanganKiri12, "gfx/SceneRead12/RajaTanganKiri12.png", {624, 310}, {0.8f, 0.2f}},
    {&Page::rakyat3, "gfx/SceneRead12/Rakyat3.png", {206, 598}},
    {&Page::rakyat2, "gfx/SceneRead12/Rakyat2.png", {132, 489}},
    {&Page::rakyat1, "gfx/SceneRead12/Rakyat1.png", {91, 413}},
    {&Page::rakyat4, "gfx/SceneRead12/Rakyat4.png", {337, 623}},
    {&Page::rakyat5, "gfx/SceneRead12/Rakyat5.png", {430, 619}},
};

// The long last line fits the panel: the panel a little wider, the fourth line a little narrower.
// Built on first use, since it copies the four-line panel of another file, which must be there first.
const story::PageContent& content() {
    static const story::PanelGeometry panel = story::fourLinesScaled({1.002f, 1}, {{1, 1}, {1, 1}, {1, 1}, {0.96f, 1}});
    // The page keeps only the address of the panel, so the panel has to be static too; a plain
    // local would be gone once this function returned.
    static const story::PageContent page{
        .number = 12,
        .music = sounds::k12RakyatBersorak,
        .panel = &panel,
    };
    return page;
}

// Tap targets, tested in this order; the townspeople at the back reach up into the text.
const story::TapTarget<Page> kTargets[] = {
    {{12, 356, 113, 106}, &Page::readyRakyat1, &Page::playAnimRakyat1, &Page::playAnimRakyat2},
    {{55, 468, 140, 100}, &Page::readyRakyat2, &Page::playAnimRakyat2, &Page::playAnimRakyat3},
    {{139, 576, 119, 117}, &Page::readyRakyat3, &Page::playAnimRakyat3, &Page::playAnimRakyat4},
    {{267, 553, 120, 163}, &Page::readyRakyat4, &Page::playAnimRakyat4, &Page::playAnimRakyat5},
    {{390, 522, 100, 200}, &Page::readyRakyat5, &Page::playAnimRakyat5, &Page::playAnimSambarunga},
    {{382, 211, 128, 200}, &Page::readySambarunga, &Page::playAnimSambarunga, &Page::playAnimRaja},
    {{516, 153, 200, 300}, &Page::readyRaja, &Page::playAnimRaja, &Page::playAnimPermaisuri},
    {{723, 348, 100, 213}, &Page::readyPermaisuri, &Page::playAnimPermaisuri, &Page::playAnimPengawal},
    {{847, 232, 130, 272}, &Page::readyPengawal, &Page::playAnimPengawal, &Page::playAnimRakyat1},
};

}  // namespace

bool SceneRead12::init() {
    story::addPictures<Page>(this, kPictures);
    // Needs the pictures added before it only for the order of building, but this is the first
    // call of content(), late enough for the constants of other files to exist.
    kit.build(this, content());
    // The auto chain starts with the hero; the voice toggle is hidden before it starts.
    targets.setUp(this, kTargets, &Page::playAnimSambarunga);
    // The callback runs after init has set up sprites and targets; starting the chain earlier
    // would run actions on null sprites.
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead12::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The text has first claim on a touch, since the boxes of the back row reach into it. The nine
    // boxes don't overlap one another, so a point fits one at most.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead12::keyBackClicked() { kit.keyBackClicked(); }

// Townspeople 1, 2, 3 and 5 bob three times on the spot; 4 jumps three times.
void SceneRead12::playAnimRakyat1() {
    readyRakyat1 = false;
    // Each step away is followed by its exact opposite, so after 6 x 0.2 = 1.2 s the figure is
    // back where it stood. Unequal pairs would make it creep a little further with each run.
    rakyat1->runAction(seq(call(this, &Page::sRakyat1), moveBy(0.2, 5, -5), moveBy(0.2, -5, 5), moveBy(0.2, 5, -5),
                           moveBy(0.2, -5, 5), moveBy(0.2, 5, -5), moveBy(0.2, -5, 5), targets.bFinish(readyRakyat1)));
}

void SceneRead12::playAnimRakyat2() {
    readyRakyat2 = false;
    rakyat2->runAction(seq(call(this, &Page::sRakyat2), moveBy(0.2, 4, -5), moveBy(0.2, -4, 5), moveBy(0.2, 4, -5),
                           moveBy(0.2, -4, 5), moveBy(0.2, 4, -5), moveBy(0.2, -4, 5), targets.bFinish(readyRakyat2)));
}

void SceneRead12::playAnimRakyat3() {
    readyRakyat3 = false;
    // The sideways part differs by figure, 5, 4, 2 and 1 points for townspeople 1, 2, 3 and 5,
    // while the dip stays at 5.
    rakyat3->runAction(seq(call(this, &Page::sRakyat3), moveBy(0.2, 2, -5), moveBy(0.2, -2, 5), moveBy(0.2, 2, -5),
                           moveBy(0.2, -2, 5), moveBy(0.2, 2, -5), moveBy(0.2, -2, 5), targets.bFinish(readyRakyat3)));
}

void SceneRead12::playAnimRakyat4() {
    readyRakyat4 = false;
    // Three jumps of 20 points share the 1.8 s, 0.6 s each, and a travel of zero lands him where
    // he began.
    rakyat4->runAction(seq(call(this, &Page::sRakyat4), jumpBy(1.8, 0, 0, 20, 3), targets.bFinish(readyRakyat4)));
}

void SceneRead12::playAnimRakyat5() {
    readyRakyat5 = false;
    rakyat5->runAction(seq(call(this, &Page::sRakyat5), moveBy(0.2, 1, -5), moveBy(0.2, -1, 5), moveBy(0.2, 1, -5),
                           moveBy(0.2, -1, 5), moveBy(0.2, 1, -5), moveBy(0.2, -1, 5), targets.bFinish(readyRakyat5)));
}

void SceneRead12::playAnimSambarunga() {
    readySambarunga = false;
    // Out, hold and back take 0.3 + 0.5 + 0.3 = 1.1 s.
    sambarungaKepala12->runAction(seq(call(this, &Page::sSambarunga), rotateBy(0.3, 6), delay(0.5), rotateBy(0.3, -6),
                                      targets.bFinish(readySambarunga)));
}

// The king raises both hands; his crown slips off and snaps back at once after 1.8 s.
void SceneRead12::playAnimRaja() {
    readyRaja = false;
    rajaTanganKanan12->runAction(seq(call(this, &Page::sRaja), rotateBy(0.3, -30), delay(1), rotateBy(0.3, 30)));
    // The flag hangs on the crown because it is back last, at 0.3 + 1.8 = 2.1 s, when the hands
    // have been down for 0.5 s. The move of no duration must undo the first exactly, from (490,
    // 396) to (555, 432), or the crown would wander.
    rajaMahkota12->runAction(seq(moveBy(0.3, -65, -36), delay(1.8), moveBy(0, 65, 36), targets.bFinish(readyRaja)));
    rajaTanganKiri12->runAction(seq(rotateBy(0.3, -30), delay(1), rotateBy(0.3, 30)));
}

// The queen claps: her two palms move towards and away from each other six times.
void SceneRead12::playAnimPermaisuri() {
    readyPermaisuri = false;
    // At rest the palms are close, at (756, 454) and (762, 450); the first step parts them to
    // (751, 459) and (767, 445), and the second closes them again. Twelve steps of 0.1 s therefore
    // end with the palms together.
    permaisuriTelapakTangan12a->runAction(
        seq(moveBy(0.1, -5, 5), moveBy(0.1, 5, -5), moveBy(0.1, -5, 5), moveBy(0.1, 5, -5), moveBy(0.1, -5, 5),
            moveBy(0.1, 5, -5), moveBy(0.1, -5, 5), moveBy(0.1, 5, -5), moveBy(0.1, -5, 5), moveBy(0.1, 5, -5),
            moveBy(0.1, -5, 5), moveBy(0.1, 5, -5), targets.bFinish(readyPermaisuri)));
    // Opposite in sign to the other palm at each step and equal in length, 1.2 s, so the flag
    // there covers this one too.
    permaisuriTelapakTangan12b->runAction(
        seq(call(this, &Page::sPermaisuri), moveBy(0.1, 5, -5), moveBy(0.1, -5, 5), moveBy(0.1, 5, -5),
            moveBy(0.1, -5, 5), moveBy(0.1, 5, -5), moveBy(0.1, -5, 5), moveBy(0.1, 5, -5), moveBy(0.1, -5, 5),
            moveBy(0.1, 5, -5), moveBy(0.1, -5, 5), moveBy(0.1, 5, -5), moveBy(0.1, -5, 5)));
}

void SceneRead12::playAnimPengawal() {
    readyPengawal = false;
    // The arm pivots near its top, so the 80 degrees swing its lower end; it is back after 1.6 s.
    pengawalTangan12->runAction(seq(call(this, &Page::sPengawal), rotateBy(0.3, 80), delay(1), rotateBy(0.3, -80),
                                    targets.bFinish(readyPengawal)));
}

// Townspeople 1 and 4 share a cheer, and so do 2 and 5.
void SceneRead12::sRakyat1() { GlobalVar::playEffect(sounds::k12rakyat1); }
// The numbers of clips and figures don't match: townsperson 2 plays clip 3, and townsperson 3
// plays clip 2, which no other figure uses.
void SceneRead12::sRakyat2() { GlobalVar::playEffect(sounds::k12rakyat3); }
void SceneRead12::sRakyat3() { GlobalVar::playEffect(sounds::k12rakyat2); }
void SceneRead12::sRakyat4() { GlobalVar::playEffect(sounds::k12rakyat1); }
void SceneRead12::sRakyat5() { GlobalVar::playEffect(sounds::k12rakyat3); }
void SceneRead12::sSambarunga() { GlobalVar::playEffect(sounds::k12sambarunga); }
void SceneRead12::sRaja() { GlobalVar::playEffect(sounds::k12Raja2); }
void SceneRead12::sPermaisuri() { GlobalVar::playEffect(sounds::k12Permaisuri); }
void SceneRead12::sPengawal() { GlobalVar::playEffect(sounds::k12Pengawal); }
