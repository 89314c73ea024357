#include "story/SceneRead09.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead09;

// Picture layers, in the order they are added; the two spears and the shield hang on one point.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop9, "gfx/SceneRead09/Backdrop9.png", {512, 384}},
    {&Page::tombak1, "gfx/SceneRead09/Tombak1.png", {186, 550}},
    {&Page::tombak2, "gfx/SceneRead09/Tombak2.png", {186, 550}},
    {&Page::tameng9, "gfx/SceneRead09/Tameng9.png", {186, 550}},
    {&Page::rajaBadan9, "gfx/SceneRead09/RajaBadan9.png", {512, 305}},
    {&Page::rajaKepala9, "gfx/SceneRead09/RajaKepala9.png", {387, 463}},
    {&Page::pengawalBadan9, "gfx/SceneRead09/PengawalBadan9.png", {180, 217}},
    {&Page::pengawalKepala9, "gfx/SceneRead09/PengawalKepala9.png", {249, 427}},
    {&Page::pengawalRahangBawah9, "gfx/SceneRead09/PengawalRahangBawah9.png", {225, 396}, {0.2f, 0.8f}},
    {&Page::pengawalTangan9, "gfx/SceneRead09/PengawalTangan9.png", {185, 326}, {0.2f, 0.8f}},
    // The file's name has a small b.
    {&Page::selirbadan9, "gfx/SceneRead09/Selirbadan9.png", {827, 358}},
    {&Page::selirMulut9, "gfx/SceneRead09/SelirMulut9.png", {821, 577}},
    {&Page::selirPupilMata9, "gfx/SceneRead09/SelirPupilMata9.png", {827, 606}},
    {&Page::teko9, "gfx/SceneRead09/Teko9.png", {824, 464}},
    {&Page::cangkir9a, "gfx/SceneRead09/Cangkir9.png", {871, 449}, kCentre, 0, 255, {}, 'a'},
    {&Page::cangkir9b, "gfx/SceneRead09/Cangkir9.png", {860, 445}, kCentre, 0, 255, {}, 'b'},
};

const story::PageContent kContent{
    .number = 9,
    .music = sounds::kBacksoundRead,
};

// Tap targets, tested in this order; the trophy's rectangle reaches into the band of the text,
// which takes no touches.
const story::TapTarget<Page> kTargets[] = {
    {{21, 489, 301, 200}, &Page::readyTameng, &Page::playAnimTameng, &Page::playAnimPengawal},
    {{92, 24, 200, 420}, &Page::readyPengawal, &Page::playAnimPengawal, &Page::playAnimRaja},
    {{330, 125, 301, 400}, &Page::readyRaja, &Page::playAnimRaja, &Page::playAnimSelir},
    {{749, 65, 160, 600}, &Page::readySelir, &Page::playAnimSelir, &Page::playAnimTameng},
};

}  // namespace

bool SceneRead09::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the trophy on the wall.
    targets.setUp(this, kTargets, &Page::playAnimTameng);
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead09::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead09::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead09::playAnimTameng() {
    readyTameng = false;
    // Fast at first, slowing down: the spears two whole turns, the shield one, all back upright.
    // The target is busy until the spears stop, after the shield.
    tombak1->runAction(seq(easeIn(rotateBy(1.8, 720), 0.5f)));
    tombak2->runAction(seq(easeIn(rotateBy(1.8, 720), 0.5f), targets.bFinish(readyTameng)));
    tameng9->runAction(seq(call(this, &Page::sTombak), easeIn(rotateBy(1.4, 360), 0.5f)));
}

void SceneRead09::playAnimPengawal() {
    readyPengawal = false;
    // The guard points and reports.
    pengawalRahangBawah9->runAction(seq(delay(0.4), rotateBy(0.2, 10), rotateBy(0.2, -10), rotateBy(0.2, 10),
                                        rotateBy(0.2, -10), rotateBy(0.2, 10), rotateBy(0.2, -10)));
    pengawalTangan9->runAction(seq(call(this, &Page::sPengawal), rotateBy(0.3, -20), delay(1.5), rotateBy(0.3, 20),
                                   targets.bFinish(readyPengawal)));
}

void SceneRead09::playAnimRaja() {
    readyRaja = false;
    // The king starts up in surprise.
    rajaKepala9->runAction(seq(call(this, &Page::sRaja), moveBy(0.4, -8, 16), delay(1.4), moveBy(0.4, 8, -16),
                               targets.bFinish(readyRaja)));
}

void SceneRead09::playAnimSelir() {
    readySelir = false;
    // She glances aside and the tea things rattle, the teapot and the two cups in opposite senses.
    selirPupilMata9->runAction(seq(call(this, &Page::sSelir), moveBy(0.4, -12, 2), delay(1.4), moveBy(0.4, 12, -2),
                                   targets.bFinish(readySelir)));
    teko9->runAction(seq(delay(0.4), call(this, &Page::sTeko), rotateBy(0.2, 30), rotateBy(0.2, -60), rotateBy(0.2, 60),
                         rotateBy(0.2, -60), rotateBy(0.2, 60), rotateBy(0.2, -30)));
    cangkir9a->runAction(seq(delay(0.4), rotateBy(0.1, 35), rotateBy(0.1, -70), rotateBy(0.1, 70), rotateBy(0.1, -70),
                             rotateBy(0.1, 70), rotateBy(0.1, -35)));
    cangkir9b->runAction(seq(delay(0.4), rotateBy(0.1, -35), rotateBy(0.1, 70), rotateBy(0.1, -70), rotateBy(0.1, 70),
                             rotateBy(0.1, -70), rotateBy(0.1, 35)));
}

void SceneRead09::sTombak() { GlobalVar::playEffect(sounds::k09tombak); }
void SceneRead09::sPengawal() { GlobalVar::playEffect(sounds::k09pengawalngomong); }
void SceneRead09::sRaja() { GlobalVar::playEffect(sounds::k09RajaTerhenyak2); }
void SceneRead09::sSelir() { GlobalVar::playEffect(sounds::k09Selir); }
void SceneRead09::sTeko() { GlobalVar::playEffect(sounds::k09GelasdanTeko); }
