#include "story/SceneRead06.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead06;

// Picture layers, in the order they are added. The page starts with the egg closed and the
// rooster and the chick invisible.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop6, "gfx/SceneRead06/Backdrop6.png", {512, 384}},
    {&Page::ayamJagoEkor, "gfx/SceneRead06/AyamJagoEkor.png", {157, 202}, {0.8f, 0.5f}, 0, 0},
    {&Page::ayamJagoParuhBawah, "gfx/SceneRead06/AyamJagoParuhBawah.png", {281, 346}, {0.1f, 0.2f}, 0, 0},
    {&Page::ayamJagoBadan, "gfx/SceneRead06/AyamJagoBadan.png", {261, 182}, kCentre, 0, 0},
    {&Page::ayamJagoSayap, "gfx/SceneRead06/AyamJagoSayap.png", {252, 237}, {0.8f, 0.8f}, 0, 0},
    {&Page::ayamJagoKepala, "gfx/SceneRead06/AyamJagoKepala.png", {275, 315}, kCentre, 0, 0},
    {&Page::ayamKecilSayapa, "gfx/SceneRead06/AyamKecilSayap.png", {495, 129}, {0.8f, 0.5f}, 0, 0, {}, 'a'},
    {&Page::ayamKecilBadan, "gfx/SceneRead06/AyamKecilBadan.png", {500, 110}, kCentre, 0, 0},
    {&Page::ayamKecilSayapb, "gfx/SceneRead06/AyamKecilSayap.png", {491, 118}, {0.8f, 0.5f}, 0, 0, {}, 'b'},
    {&Page::sambarungaBadan6, "gfx/SceneRead06/SambarungaBadan6.png", {768, 200}},
    {&Page::sambarungaKepala6, "gfx/SceneRead06/SambarungaKepala6.png", {647, 334}},
    {&Page::telur1, "gfx/SceneRead06/Telur1.png", {475, 63}, {0, 0}},
    {&Page::telur2, "gfx/SceneRead06/Telur2.png", {572, 63}, {1, 0}},
    {&Page::foreground6, "gfx/SceneRead06/Foreground6.png", {512, 112}},
};

const story::PageContent kContent{
    .number = 6,
    .music = sounds::k06backsoundairterjun,
};

// Tap targets, tested in this order; the rooster and the egg answer only in their turn.
const story::TapTarget<Page> kTargets[] = {
    {{50, 63, 300, 335},
     &Page::readyAyamJago,
     &Page::playAnimAyamJago,
     &Page::playAnimSambarunga,
     &Page::isAyamJagoShown},
    {{475, 50, 100, 100}, &Page::readyTelur, &Page::playAnimTelur, &Page::playAnimAyamJago, &Page::isTelurClosed},
    {{608, 67, 303, 332}, &Page::readySambarunga, &Page::playAnimSambarunga, &Page::playAnimTelur},
};

// A chick's wing: it shows, flaps as the chick hops out to the left, vanishes and goes back.
ActionRef chickWing() {
    return seq(delay(0.2), fadeIn(0.2),
               spawn(jumpBy(0.8, -200, 0, 80, 1),
                     seq(rotateBy(0.2, -30), rotateBy(0.2, 30), rotateBy(0.2, -30), rotateBy(0.2, 30))),
               delay(0.5), fadeOut(0.5), moveBy(0, 200, 0));
}

// The grown rooster pops up out of the egg.
ActionRef roosterPop() { return spawn(fadeIn(0.2), jumpBy(0.4, 0, 0, 100, 1)); }

}  // namespace

bool SceneRead06::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the boy.
    targets.setUp(this, kTargets, &Page::playAnimSambarunga);
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead06::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead06::keyBackClicked() { kit.keyBackClicked(); }

bool SceneRead06::isAyamJagoShown() const { return ayamJagoBadan->opacity() == 255; }
bool SceneRead06::isTelurClosed() const { return telur1->rotation() == 0; }

void SceneRead06::playAnimAyamJago() {
    readyAyamJago = false;
    // The rooster crows and fades away, then the egg shell closes again.
    ayamJagoEkor->runAction(seq(call(this, &Page::sAyam), rotateBy(0.5, -18), delay(0.5), rotateBy(0.5, 18),
                                fadeOut(2.4), targets.bFinish(readyAyamJago)));
    ayamJagoParuhBawah->runAction(seq(rotateBy(0.2, 10), rotateBy(0.2, -10), rotateBy(0.2, 10), delay(0.4),
                                      rotateBy(0.2, -10), delay(0.3), fadeOut(2.4)));
    ayamJagoBadan->runAction(seq(delay(1.5), fadeOut(2.4)));
    ayamJagoSayap->runAction(seq(rotateBy(0.5, 25), delay(0.5), rotateBy(0.5, -25), fadeOut(2.4)));
    ayamJagoKepala->runAction(seq(delay(1.5), fadeOut(2.4)));
    telur1->runAction(seq(delay(4), call(this, &Page::sTelur2), rotateBy(0.1, 30)));
    telur2->runAction(seq(delay(4), rotateBy(0.1, -30)));
}

void SceneRead06::playAnimTelur() {
    readyTelur = false;
    // The egg opens, a chick hops out to the left and vanishes, and the grown rooster pops up.
    telur1->runAction(rotateBy(0.2, -30));
    telur2->runAction(seq(call(this, &Page::sTelur), rotateBy(0.2, 30)));
    ayamKecilBadan->runAction(seq(delay(0.2), fadeIn(0.2), call(this, &Page::sAyamKecil), jumpBy(0.8, -200, 0, 80, 1),
                                  delay(0.5), fadeOut(0.5), moveBy(0, 200, 0)));
    ayamKecilSayapa->runAction(chickWing());
    ayamKecilSayapb->runAction(seq(chickWing(), targets.bFinish(readyTelur)));
    for (Sprite* part : {ayamJagoEkor, ayamJagoParuhBawah, ayamJagoBadan, ayamJagoKepala})
        part->runAction(seq(delay(2.2), roosterPop()));
    ayamJagoSayap->runAction(seq(delay(2.2), call(this, &Page::sDramatis), roosterPop()));
}

void SceneRead06::playAnimSambarunga() {
    readySambarunga = false;
    sambarungaKepala6->runAction(seq(call(this, &Page::sSambarunga), rotateBy(0.5, 8), delay(0.5), rotateBy(0.5, -8),
                                     targets.bFinish(readySambarunga)));
}

void SceneRead06::sAyam() { GlobalVar::playEffect(sounds::k06AyamBerkokok); }
void SceneRead06::sTelur2() { GlobalVar::playEffect(sounds::k06telurnutup); }
void SceneRead06::sTelur() { GlobalVar::playEffect(sounds::k06TelurMenetas); }
void SceneRead06::sAyamKecil() { GlobalVar::playEffect(sounds::k06AnakAyam); }
void SceneRead06::sDramatis() { GlobalVar::playEffect(sounds::k06dramatis); }
void SceneRead06::sSambarunga() { GlobalVar::playEffect(sounds::k06Sambarunga); }
