/*
 * Builds page 4 from tables and runs seven animations, each guarded by its own ready flag. init()
 * creates the sprites, starts the beetle's endless wing beat, then sets up the page kit and the
 * targets, and lets the opening start the auto chain. Touches are offered to the text before the
 * targets. The last entries of the kTargets rows form a ring in table order, from the skunk to the
 * lizard and back to the skunk. The animations use relative moves that add up to zero, or end with
 * an absolute reset, so they can be repeated without drift.
 */
#include "story/SceneRead04.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead04;

// Shared by the picture table and the wing animation in init(), so both cut their frames from the
// same sheet.
const char kKumbang[] = "gfx/SceneRead04/Kumbang.png";
// The beetle's sheet: two frames of 43 × 51, wings up and wings down.
constexpr Rect kKumbangA{0, 0, 43, 51};
// Starts at x = 43, where the first frame ends, and reaches x = 86. The picture table uses the
// first frame, so that is the one shown before the animation begins.
constexpr Rect kKumbangB{43, 0, 43, 51};

// Picture layers, in the order they are added.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop4, "gfx/SceneRead04/Backdrop4.png", {512, 384}},
    {&Page::kumbang, kKumbang, {720, 465}, kCentre, 0, 255, kKumbangA},
    {&Page::buntelan, "gfx/SceneRead04/Buntelan.png", {660, 222}, {0.9f, 0.5f}},
    {&Page::sigungEkor, "gfx/SceneRead04/SigungEkor.png", {168, 207}, {0.1f, 0.1f}},
    {&Page::sigungBadan, "gfx/SceneRead04/SigungBadan.png", {108, 200}},
    {&Page::sigungAsepKentut, "gfx/SceneRead04/SigungAsepKentut.png", {178, 200}, kCentre, 0, 0},
    {&Page::pengawalBerdiriBadan, "gfx/SceneRead04/PengawalBerdiriBadan.png", {306, 333}},
    {&Page::pengawalBerdiriKepala, "gfx/SceneRead04/PengawalBerdiriKepala.png", {289, 552}},
    {&Page::pengawalBerdiriPedang, "gfx/SceneRead04/PengawalBerdiriPedang.png", {244, 364}},
    {&Page::pengawalBerdiriTangan, "gfx/SceneRead04/PengawalBerdiriTangan.png", {244, 407}},
    {&Page::pengawalJongkokBadan, "gfx/SceneRead04/PengawalJongkokBadan.png", {400, 223}},
    {&Page::pengawalJongkokKepala, "gfx/SceneRead04/PengawalJongkokKepala.png", {464, 308}},
    {&Page::pengawalJongkokPedang, "gfx/SceneRead04/PengawalJongkokPedang.png", {323, 187}},
    {&Page::pengawalJongkokTangan, "gfx/SceneRead04/PengawalJongkokTangan.png", {460, 208}},
    {&Page::permaisuriBadan4, "gfx/SceneRead04/PermaisuriBadan4.png", {688, 269}},
    {&Page::permaisuriTangan4, "gfx/SceneRead04/PermaisuriTangan4.png", {612, 253}, {0.1f, 0.2f}},
    {&Page::foreground4, "gfx/SceneRead04/Foreground4.png", {512, 384}},
    {&Page::iguana, "gfx/SceneRead04/Iguana.png", {957, 340}},
};

// The first line is a little long for the panel: it is squeezed to 0.97 of its width. Built on
// first use, because the four-line layout it starts from is a constant of another file.
const story::PageContent& content() {
    // Static because content keeps a pointer to it: a local panel would be gone once the function
    // returned.
    static const story::PanelGeometry panel = story::fourLinesScaled({1, 1}, {{0.97f, 1}});
    // Initialised once, on the first call; later calls return the same object.
    static const story::PageContent content{
        .number = 4,
        .music = sounds::kBacksoundRead,
        .panel = &panel,
    };
    return content;
}

// Tap targets, tested in this order.
const story::TapTarget<Page> kTargets[] = {
    {{5, 162, 200, 100}, &Page::readySigung, &Page::playAnimSigung, &Page::playAnimPengawalBerdiri},
    {{238, 279, 110, 310}, &Page::readyPengawalBerdiri, &Page::playAnimPengawalBerdiri, &Page::playAnimPengawalJongkok},
    {{363, 118, 138, 235}, &Page::readyPengawalJongkok, &Page::playAnimPengawalJongkok, &Page::playAnimBuntelan},
    {{511, 176, 103, 111}, &Page::readyBuntelan, &Page::playAnimBuntelan, &Page::playAnimPermaisuri},
    {{623, 137, 121, 265}, &Page::readyPermaisuri, &Page::playAnimPermaisuri, &Page::playAnimKumbang},
    {{683, 426, 74, 75}, &Page::readyKumbang, &Page::playAnimKumbang, &Page::playAnimBunglon},
    {{899, 280, 116, 146}, &Page::readyBunglon, &Page::playAnimBunglon, &Page::playAnimSigung},
};

}  // namespace

bool SceneRead04::init() {
    // Has to precede the wing animation below, which already uses the kumbang pointer.
    story::addPictures<Page>(this, kPictures);
    // The beetle's wings beat from the start, whatever else it does.
    kumbang->runAction(
        forever(animate({SpriteFrame::create(kKumbang, kKumbangA), SpriteFrame::create(kKumbang, kKumbangB)}, 0.2)));
    kit.build(this, content());
    // The auto chain starts with the skunk.
    targets.setUp(this, kTargets, &Page::playAnimSigung);
    // The targets are set up by now, so the chain has its table and its first animation when the
    // callback runs.
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead04::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead04::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead04::playAnimSigung() {
    readySigung = false;
    // The skunk lifts its tail, puffs, hops off to the left and is back in place at once.
    sigungEkor->runAction(seq(rotateBy(0.3, -70), call(this, &Page::sSigung),
                              spawn(rotateBy(0.5, 70), jumpBy(0.9, -150, 0, 50, 1)), jumpBy(0.9, -150, 0, 50, 1),
                              place(168, 207)));
    // The puff starts at opacity 0 and is faded out again after 1.2 seconds. It is never moved, so
    // it hangs at its place while the skunk hops away.
    sigungAsepKentut->runAction(seq(delay(0.5), fadeIn(0.2), delay(0.3), fadeOut(0.2)));
    // The 0.3 second delay waits for the tail to lift, so that body and tail hop together. Two
    // hops carry the body from x = 108 to -192, past the left edge, before place() restores it.
    // Both sequences last 0.3 + 0.9 + 0.9 = 2.1 seconds, so the tail is back too when the flag is
    // handed over.
    sigungBadan->runAction(seq(delay(0.3), jumpBy(0.9, -150, 0, 50, 1), jumpBy(0.9, -150, 0, 50, 1), place(108, 200),
                               targets.bFinish(readySigung)));
}

void SceneRead04::playAnimPengawalBerdiri() {
    readyPengawalBerdiri = false;
    // Only the head moves; the guard's body, sword and hand are separate layers that stay still.
    pengawalBerdiriKepala->runAction(seq(call(this, &Page::sPengawalBerdiri), rotateBy(0.5, 10), delay(0.7),
                                         rotateBy(0.5, -10), targets.bFinish(readyPengawalBerdiri)));
}

void SceneRead04::playAnimPengawalJongkok() {
    readyPengawalJongkok = false;
    // Without bFinish, because the sword's sequence below has the same length: 0.5 + 0.8 + 0.5 =
    // 1.8 seconds. If this one is made longer, the flag must move here, or a second run could
    // start with the head still turned.
    pengawalJongkokKepala->runAction(
        seq(call(this, &Page::sPengawalJongkok), rotateBy(0.5, 20), delay(0.8), rotateBy(0.5, -20)));
    // The sword drops and fades in again at its place.
    pengawalJongkokPedang->runAction(seq(spawn(rotateBy(0.5, 20), moveBy(0.5, 0, -70)), call(this, &Page::sPedang),
                                         delay(0.8), rotateBy(0, -20), place(323, 187), fadeIn(0.5),
                                         targets.bFinish(readyPengawalJongkok)));
}

void SceneRead04::playAnimBuntelan() {
    readyBuntelan = false;
    // The anchor of {0.9, 0.5} in the picture table puts the pivot near the right end, so the
    // bundle tips over around that side instead of turning about its middle.
    buntelan->runAction(seq(call(this, &Page::sBuntelan), easeIn(rotateBy(0.8, 180), 0.9f),
                            easeBounceOut(rotateBy(0.5, -180)), targets.bFinish(readyBuntelan)));
}

void SceneRead04::playAnimPermaisuri() {
    readyPermaisuri = false;
    // Two equal swings, 2.9 seconds in all, with the turns cancelling out: +20, -20, +20, -20.
    permaisuriTangan4->runAction(seq(call(this, &Page::sPermaisuri), rotateBy(0.5, 20), delay(0.3), rotateBy(0.5, -20),
                                     delay(0.3), rotateBy(0.5, 20), delay(0.3), rotateBy(0.5, -20),
                                     targets.bFinish(readyPermaisuri)));
}

void SceneRead04::playAnimKumbang() {
    // The height goes 465, 565, 425 and back to 465, as 100 - 140 + 40 = 0. The moves change the
    // position and the endless animation changes the frame, so the two can run on one sprite
    // together.
    readyKumbang = false;
    // Upside down on the way down; its wings keep beating meanwhile.
    kumbang->runAction(seq(call(this, &Page::sKumbang), moveBy(1.2, 0, 100), flipY(true), moveBy(1.7, 0, -140),
                           flipY(false), moveBy(0.7, 0, 40), targets.bFinish(readyKumbang)));
}

void SceneRead04::playAnimBunglon() {
    // The target is called Bunglon, but the sprite behind it is iguana. The turns leave it at 10 -
    // 35 = -25 degrees and the moves at (891, 506), so rotateTo and place are both needed to undo
    // them. The coordinates in place() must match those in kPictures.
    readyBunglon = false;
    // The lizard climbs up and away, then fades in again at its place.
    iguana->runAction(seq(call(this, &Page::sBunglon), spawn(rotateBy(0.5, 10), moveBy(0.5, 20, 80)), delay(0.5),
                          spawn(rotateBy(0.5, -35), moveBy(0.5, -86, 86)), delay(0.5), rotateTo(0, 0), place(957, 340),
                          fadeIn(0.5), targets.bFinish(readyBunglon)));
}

// The sounds are methods without arguments so that call(this, ...) can insert them as steps in a
// sequence, at the moment they should be heard.
void SceneRead04::sSigung() { GlobalVar::playEffect(sounds::k04SigungKentut); }
void SceneRead04::sPengawalBerdiri() { GlobalVar::playEffect(sounds::k04Pengawal2); }
void SceneRead04::sPengawalJongkok() { GlobalVar::playEffect(sounds::k04PengawalMenunduki); }
// A step inside the sword's sequence, placed after the fall so that it sounds when the sword
// lands.
void SceneRead04::sPedang() { GlobalVar::playEffect(sounds::k04pedang); }
void SceneRead04::sBuntelan() { GlobalVar::playEffect(sounds::k04Buntelan); }
void SceneRead04::sPermaisuri() { GlobalVar::playEffect(sounds::k04Permaisuri2); }
void SceneRead04::sKumbang() { GlobalVar::playEffect(sounds::k04SeranggaTerbang); }
void SceneRead04::sBunglon() { GlobalVar::playEffect(sounds::k04KadalMerayap); }
