#include "story/SceneRead07.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead07;

// Picture layers, in the order they are added; the speech balloons and the king inside them
// show only while their target runs.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop7, "gfx/SceneRead07/Backdrop7.png", {512, 384}},
    {&Page::sambarungaBahu7, "gfx/SceneRead07/SambarungaBahu7.png", {529, 287}, {0.8f, 0.8f}},
    {&Page::sambarungaBadan7, "gfx/SceneRead07/SambarungaBadan7.png", {580, 191}},
    {&Page::sambarungaTangan7, "gfx/SceneRead07/SambarungaTangan7.png", {500, 254}, {0.9f, 0.1f}},
    {&Page::permaisuriBadanJemur, "gfx/SceneRead07/PermaisuriBadanJemur.png", {753, 208}},
    {&Page::permaisuriTanganJemur, "gfx/SceneRead07/PermaisuriTanganJemur.png", {742, 269}, {0.1f, 0.65f}},
    {&Page::cacing, "gfx/SceneRead07/Cacing.png", {479, 85}},
    {&Page::balonKataSambarunga, "gfx/SceneRead07/BalonKataSambarunga.png", {620, 474}, kCentre, 0, 0},
    {&Page::rajaSiluet, "gfx/SceneRead07/RajaSiluet.png", {620, 484}, kCentre, 0, 0},
    {&Page::balonKataPermaisuri, "gfx/SceneRead07/BalonKataPermaisuri.png", {620, 476}, kCentre, 0, 0},
    {&Page::rajaMuncul, "gfx/SceneRead07/RajaMuncul.png", {623, 482}, kCentre, 0, 0},
    {&Page::foreground7, "gfx/SceneRead07/Foreground7.png", {512, 62}},
    {&Page::ayamJagoEkor7, "gfx/SceneRead07/AyamJagoEkor7.png", {381, 249}, {0.2f, 0.5f}},
    {&Page::ayamJagoBadan7, "gfx/SceneRead07/AyamJagoBadan7.png", {300, 202}},
    {&Page::ayamJagoKepala7, "gfx/SceneRead07/AyamJagoKepala7.png", {225, 320}, {0.65f, 1}},
    {&Page::ayamJagoSayap7, "gfx/SceneRead07/AyamJagoSayap7.png", {310, 301}, {0.2f, 0.8f}},
};

const story::PageContent kContent{
    .number = 7,
    .music = sounds::k07Backsound,
    // The child may silence the reading here while the page plays itself.
    .voiceToggleInAuto = true,
};

// Tap targets, tested in this order; the hero's and the worm's rectangles share the edge x 524.
const story::TapTarget<Page> kTargets[] = {
    {{107, 104, 320, 222}, &Page::readyJago, &Page::playAnimJago, &Page::playAnimSambarunga},
    {{524, 107, 103, 275}, &Page::readySambarunga, &Page::playAnimSambarunga, &Page::playAnimPermaisuri},
    {{708, 109, 110, 300}, &Page::readyPermaisuri, &Page::playAnimPermaisuri, &Page::playAnimCacing},
    {{429, 82, 95, 85}, &Page::readyCacing, &Page::playAnimCacing, &Page::playAnimJago},
};

}  // namespace

bool SceneRead07::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the rooster.
    targets.setUp(this, kTargets, &Page::playAnimJago);
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead07::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead07::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead07::playAnimJago() {
    readyJago = false;
    // The rooster pecks at the corn.
    ayamJagoEkor7->runAction(
        seq(call(this, &Page::sJago), delay(0.2), rotateBy(0.3, -20), delay(0.4), rotateBy(0.3, 20)));
    ayamJagoKepala7->runAction(seq(moveBy(0.4, -5, -26), delay(0.4), moveBy(0.4, 5, 26), targets.bFinish(readyJago)));
    ayamJagoSayap7->runAction(seq(rotateBy(0.3, 15), delay(0.6), rotateBy(0.3, -15)));
}

void SceneRead07::playAnimSambarunga() {
    readySambarunga = false;
    // He throws the corn, then asks about the king, who shows as a shadow in his balloon; the
    // target stays busy until the balloon has faded.
    sambarungaBahu7->runAction(seq(rotateBy(0.2, 15), delay(0.4), rotateBy(0.2, -15)));
    sambarungaTangan7->runAction(seq(call(this, &Page::sJagung), rotateBy(0.2, 30), delay(0.4), rotateBy(0.2, -30)));
    balonKataSambarunga->runAction(seq(delay(0.8), call(this, &Page::sSambarunga), fadeIn(0.8), delay(1.9),
                                       fadeOut(0.8), targets.bFinish(readySambarunga)));
    rajaSiluet->runAction(seq(delay(1.6), fadeIn(0.4), delay(1.5), fadeOut(0.4)));
}

void SceneRead07::playAnimPermaisuri() {
    readyPermaisuri = false;
    // She answers, and the king appears in her balloon.
    permaisuriTanganJemur->runAction(
        seq(call(this, &Page::sPermaisuri), rotateBy(0.4, -10), delay(0.2), rotateBy(0.4, 10)));
    balonKataPermaisuri->runAction(
        seq(delay(0.8), fadeIn(0.8), delay(1.9), fadeOut(0.8), targets.bFinish(readyPermaisuri)));
    rajaMuncul->runAction(seq(delay(1.6), fadeIn(0.4), delay(1.5), fadeOut(0.4)));
}

void SceneRead07::playAnimCacing() {
    readyCacing = false;
    cacing->runAction(seq(call(this, &Page::sCacing), spawn(rotateBy(0.3, 20), moveBy(0.3, 0, 15)),
                          spawn(rotateBy(0.3, -20), moveBy(0.3, 0, -15)), spawn(rotateBy(0.3, 20), moveBy(0.3, 0, 15)),
                          spawn(rotateBy(0.3, -20), moveBy(0.3, 0, -15)), targets.bFinish(readyCacing)));
}

void SceneRead07::sJago() { GlobalVar::playEffect(sounds::k07AyamMakan); }
void SceneRead07::sJagung() { GlobalVar::playEffect(sounds::k07SambarungaMelemparJagung); }
void SceneRead07::sSambarunga() { GlobalVar::playEffect(sounds::k07Sambarunga2); }
void SceneRead07::sPermaisuri() { GlobalVar::playEffect(sounds::k07IbuMengeringkanBaju); }
// The file's name has a blank in it.
void SceneRead07::sCacing() { GlobalVar::playEffect(sounds::k07CacingMasukDalamTanah); }
