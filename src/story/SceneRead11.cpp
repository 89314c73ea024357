/*
 * Builds a picture-book page from constant tables and answers taps with short sprite animations
 * and sounds. init fills the sprite members, builds the text panel, registers the tap targets and
 * plays the opening, which then starts the automatic chain. A touch goes to the text first and
 * reaches the targets only if the text leaves it. Each animation method lowers its ready flag,
 * runs sequences that bring the sprites back to rest, and ends one of them with bFinish on that
 * flag. The follow-up links in the target table run through all seven animations and back to the
 * first.
 */
#include "story/SceneRead11.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;
using story::kCentre;

namespace {

using Page = SceneRead11;

const char kPengawalMulut[] = "gfx/SceneRead11/PengawalMulut11.png";
// The mouth sheet holds two frames of 11 × 7 side by side: A on the left, B on the right.
constexpr Rect kMouthA{0, 0, 11, 7};
// Starts at x 11, where A ends, so a new frame width means changing this offset as well as both
// widths.
constexpr Rect kMouthB{11, 0, 11, 7};

// Picture layers, in the order they are added.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop11, "gfx/SceneRead11/Backdrop11.png", {512, 384}},
    {&Page::mangga11a, "gfx/SceneRead11/Mangga11.png", {200, 722}, kCentre, 0, 255, {}, 'a'},
    {&Page::mangga11b, "gfx/SceneRead11/Mangga11.png", {100, 649}, kCentre, 0, 255, {}, 'b'},
    {&Page::mangga11c, "gfx/SceneRead11/Mangga11.png", {300, 629}, kCentre, 0, 255, {}, 'c'},
    {&Page::ayamJagoEkor11, "gfx/SceneRead11/AyamJagoEkor11.png", {226, 220}, {0.8f, 0.5f}},
    {&Page::ayamJagoBadan11, "gfx/SceneRead11/AyamJagoBadan11.png", {295, 220}},
    {&Page::ayamJagoSayapTangan11, "gfx/SceneRead11/AyamJagoSayapTangan11.png", {320, 237}, {0.8f, 0.8f}},
    {&Page::ayamJagoKepala11, "gfx/SceneRead11/AyamJagoKepala11.png", {300, 302}},
    {&Page::ayamJagoParuhAtas11, "gfx/SceneRead11/AyamJagoParuhAtas11.png", {301, 332}, {0.1f, 0.5f}},
    {&Page::ayamJagoParuhBawah11, "gfx/SceneRead11/AyamJagoParuhBawah11.png", {301, 326}, {0.1f, 0.5f}},
    {&Page::ayamJagoSayapBahu11, "gfx/SceneRead11/AyamJagoSayapBahu11.png", {284, 250}, {0.3f, 0.7f}},
    {&Page::sambarungaBadan11, "gfx/SceneRead11/SambarungaBadan11.png", {100, 279}},
    {&Page::sambarungaKepala11, "gfx/SceneRead11/SambarungaKepala11.png", {77, 454}},
    {&Page::jambu11a, "gfx/SceneRead11/Jambu11.png", {433, 650}, kCentre, 0, 255, {}, 'a'},
    {&Page::jambu11b, "gfx/SceneRead11/Jambu11.png", {513, 700}, kCentre, 0, 255, {}, 'b'},
    {&Page::jambu11c, "gfx/SceneRead11/Jambu11.png", {500, 600}, kCentre, 0, 255, {}, 'c'},
    {&Page::jambu11d, "gfx/SceneRead11/Jambu11.png", {622, 620}, kCentre, 0, 255, {}, 'd'},
    {&Page::pengawalBadan11, "gfx/SceneRead11/PengawalBadan11.png", {676, 424}},
    {&Page::pengawalMulut11, kPengawalMulut, {669, 583}, kCentre, 0, 255, kMouthA},
    {&Page::rajaTanganSinggasana11, "gfx/SceneRead11/RajaTanganSinggasana11.png", {816, 422}},
    {&Page::rajaBadan11, "gfx/SceneRead11/RajaBadan11.png", {847, 383}, {0.5f, 0}},
    {&Page::rajaBahu11, "gfx/SceneRead11/RajaBahu11.png", {888, 432}, {0.8f, 0.2f}},
    {&Page::rajaKaki11, "gfx/SceneRead11/RajaKaki11.png", {753, 251}},
    {&Page::rajaKepala11, "gfx/SceneRead11/RajaKepala11.png", {805, 549}},
    {&Page::rajaTangan11, "gfx/SceneRead11/RajaTangan11.png", {841, 410}},
    {&Page::selirBahuKanan11, "gfx/SceneRead11/SelirBahuKanan11.png", {920, 452}},
    {&Page::selirBadan11, "gfx/SceneRead11/SelirBadan11.png", {942, 300}},
    {&Page::selirBahu11, "gfx/SceneRead11/SelirBahu11.png", {1002, 454}},
    {&Page::selirKepala11, "gfx/SceneRead11/SelirKepala11.png", {981, 539}},
    {&Page::selirTanganKanan11, "gfx/SceneRead11/SelirTanganKanan11.png", {922, 436}, {0.2f, 0.2f}},
    {&Page::selirTanganKiri11, "gfx/SceneRead11/SelirTanganKiri11.png", {998, 429}, {0.8f, 0.5f}},
    {&Page::foreground11, "gfx/SceneRead11/Foreground11.png", {512, 93}},
};

// Five lines 26 points apart on a panel stretched 1.17 high. The narration toggle slides them to
// places not quite those they are built at: the hidden lines 2 points higher, the shown toggles
// 3 points lower.
const story::PanelLayout kStart{
    .panel = {{558, 694}, {558, 843}},
    .lines = {{{558, 747}, {558, 894}},
              {{558, 721}, {558, 868}},
              {{558, 695}, {558, 842}},
              {{558, 669}, {558, 816}},
              {{558, 643}, {558, 790}}},
    .voice = {{870, 571}, {870, 713}},
    .naration = {{970, 571}, {970, 713}},
};
// In each pair the first point is the shown place, the second the hidden one. Panel and lines both
// travel 149 points here (694 to 843, 747 to 896), so the text keeps its place on the panel.
const story::PanelLayout kSlide{
    .panel = {{558, 694}, {558, 843}},
    .lines = {{{558, 747}, {558, 896}},
              {{558, 721}, {558, 870}},
              {{558, 695}, {558, 844}},
              {{558, 669}, {558, 818}},
              {{558, 643}, {558, 792}}},
    .voice = {{870, 568}, {870, 710}},
    .naration = {{970, 568}, {970, 710}},
};
const story::PanelGeometry kFiveLines{kStart, kSlide, {1, 1.17f}, {}};

const story::PageContent kContent{
    .number = 11,
    .music = sounds::k11Backsound,
    .panel = &kFiveLines,
};

// Tap targets, tested in this order; the fruit trees reach into the band of the text.
const story::TapTarget<Page> kTargets[] = {
    {{40, 163, 100, 342}, &Page::readySambarunga, &Page::playAnimSambarunga, &Page::playAnimAyamJantan},
    {{156, 139, 212, 225}, &Page::readyAyamJantan, &Page::playAnimAyamJantan, &Page::playAnimPengawal},
    {{624, 292, 101, 292}, &Page::readyPengawal, &Page::playAnimPengawal, &Page::playAnimRaja},
    {{764, 267, 120, 334}, &Page::readyRaja, &Page::playAnimRaja, &Page::playAnimSelir},
    {{896, 124, 120, 420}, &Page::readySelir, &Page::playAnimSelir, &Page::playAnimMangga},
    {{62, 579, 300, 180}, &Page::readyMangga, &Page::playAnimMangga, &Page::playAnimJambu},
    {{412, 590, 300, 146}, &Page::readyJambu, &Page::playAnimJambu, &Page::playAnimSambarunga},
};

}  // namespace

bool SceneRead11::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the hero.
    targets.setUp(this, kTargets, &Page::playAnimSambarunga);
    // Comes last because its callback starts the chain, which needs the sprites and the targets in
    // place.
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead11::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The order matters at the rose apple tree: its box spans x 412 to 712 and y 590 to 736, and
    // the third line of text is centred inside it at (558, 695). Tested the other way round, a tap
    // on that line would shake the tree.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead11::keyBackClicked() { kit.keyBackClicked(); }

void SceneRead11::playAnimSambarunga() {
    readySambarunga = false;
    // The two turns cancel, so the head doesn't drift from run to run; the flag goes up after 2.3
    // s.
    sambarungaKepala11->runAction(seq(call(this, &Page::sSambarunga), rotateBy(0.4, 20), delay(1.5), rotateBy(0.4, -20),
                                      targets.bFinish(readySambarunga)));
}

void SceneRead11::playAnimAyamJantan() {
    readyAyamJantan = false;
    // The rooster may be tapped again at 2.0 s while its tail still turns until 2.1 s: the tail
    // starts every run from rest, so a turn cut short never leaves it askew.
    ayamJagoEkor11->stopAllActions();
    // At 2.0 s the last turn, begun at 1.7 s, is three quarters done and the tail stands at 5
    // degrees. The turns are relative, so without this the next run would swing between 5 and 25.
    ayamJagoEkor11->setRotation(0);
    ayamJagoEkor11->runAction(seq(call(this, &Page::sAyam), rotateBy(0.4, 20), delay(0.5), rotateBy(0.4, -20),
                                  rotateBy(0.4, 20), rotateBy(0.4, -20)));
    // Wing and shoulder take 1.8 s each, so they are at rest before the flag goes up and need no
    // reset.
    ayamJagoSayapTangan11->runAction(seq(rotateBy(0.4, -90), delay(1), rotateBy(0.4, 90)));
    ayamJagoParuhAtas11->runAction(seq(rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20),
                                       rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20),
                                       rotateBy(0.2, -20), rotateBy(0.2, 20)));
    // Mirrors the upper half step by step, so the beak opens and closes five times. Both halves
    // take ten steps of 0.2 s, and the flag hangs on this one alone.
    ayamJagoParuhBawah11->runAction(seq(rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20),
                                        rotateBy(0.2, 20), rotateBy(0.2, -20), rotateBy(0.2, 20), rotateBy(0.2, -20),
                                        rotateBy(0.2, 20), rotateBy(0.2, -20), targets.bFinish(readyAyamJantan)));
    ayamJagoSayapBahu11->runAction(seq(rotateBy(0.4, -40), delay(1), rotateBy(0.4, 40)));
}

void SceneRead11::playAnimPengawal() {
    readyPengawal = false;
    Ref<SpriteFrame> frameA = SpriteFrame::create(kPengawalMulut, kMouthA);
    Ref<SpriteFrame> frameB = SpriteFrame::create(kPengawalMulut, kMouthB);
    // Frame A must come last: the picture table built the sprite with it, so the mouth ends as it
    // began.
    pengawalMulut11->runAction(seq(call(this, &Page::sPengawal), animate({frameB, frameB, frameB, frameA}, 0.4),
                                   targets.bFinish(readyPengawal)));
}

void SceneRead11::playAnimRaja() {
    readyRaja = false;
    rajaBadan11->runAction(
        seq(call(this, &Page::sRaja), rotateBy(0.3, -25), delay(1), rotateBy(0.3, 25), targets.bFinish(readyRaja)));
    // The shoulder is a separate sprite and doesn't follow the body's tilt, so it makes the same
    // turn itself, with a small shift. Run one after the other, the two would take 0.6 s and lag
    // behind the body.
    rajaBahu11->runAction(
        seq(spawn(rotateBy(0.3, -25), moveBy(0.3, -8, 4)), delay(1), spawn(rotateBy(0.3, 25), moveBy(0.3, 8, -4))));
    rajaKepala11->runAction(seq(moveBy(0.3, -60, -20), delay(1), moveBy(0.3, 60, 20)));
}

void SceneRead11::playAnimSelir() {
    readySelir = false;
    selirBahuKanan11->runAction(seq(call(this, &Page::sSelir), moveBy(0.2, 0, -6), delay(1), moveBy(0.2, 0, 6)));
    // The hand carries the flag because it finishes last, at 1.5 s against 1.4 s for the shoulder.
    selirTanganKanan11->runAction(seq(rotateBy(0.2, -25), delay(1), rotateBy(0.3, 25), targets.bFinish(readySelir)));
}

// Each mango wobbles on its branch, drops, tips over and sounds as it lands; it lies still, then
// stands on its branch again, upright, and fades in from nothing.
void SceneRead11::playAnimMangga() {
    readyMangga = false;
    // The wobble adds up to zero (30 - 50 + 30 - 10), so the mango drops upright. The place
    // repeats the position in the picture table; change the two together.
    mangga11a->runAction(seq(rotateBy(0.2, 30), rotateBy(0.2, -50), rotateBy(0.2, 30), rotateBy(0.2, -10),
                             moveBy(0.3, 0, -300), rotateBy(0.1, 90), call(this, &Page::sMangga), delay(1),
                             place(200, 722), rotateTo(0, 0), fadeIn(0.4)));
    mangga11b->runAction(seq(delay(0.2), rotateBy(0.2, 30), rotateBy(0.2, -50), rotateBy(0.2, 30), rotateBy(0.2, -10),
                             moveBy(0.3, 0, -200), rotateBy(0.1, 90), call(this, &Page::sMangga), delay(0.8),
                             place(100, 649), rotateTo(0, 0), fadeIn(0.4)));
    // Each later mango starts 0.2 s after the one before and lies 0.2 s less, so all three are
    // back on the branch at 2.2 s and fully visible at 2.6 s. That is why one flag, on this
    // sequence, can serve them all.
    mangga11c->runAction(seq(delay(0.4), rotateBy(0.2, 30), rotateBy(0.2, -50), rotateBy(0.2, 30), rotateBy(0.2, -10),
                             moveBy(0.3, 0, -200), rotateBy(0.1, 90), call(this, &Page::sMangga), delay(0.6),
                             place(300, 629), rotateTo(0, 0), fadeIn(0.4), targets.bFinish(readyMangga)));
}

// The rose apples fall turning a quarter turn, faster towards the ground, and come back the same
// way. The flag is up at 2.35 s, with the third one fading in until 2.45 s.
void SceneRead11::playAnimJambu() {
    readyJambu = false;
    jambu11a->runAction(seq(spawn(rotateBy(0.5, 90), easeOut(moveBy(0.5, 0, -200), 0.5f)), call(this, &Page::sJambu),
                            delay(1.45), place(433, 650), rotateTo(0, 0), fadeIn(0.3)));
    // A spawn lasts as long as its longest part, here the turn of 0.65 s: the fruit is down at 1.1
    // s but sounds at 1.25 s. The flag follows at 1.25 + 0.8 + 0.3 = 2.35 s.
    jambu11b->runAction(seq(delay(0.6), spawn(rotateBy(0.65, -90), easeOut(moveBy(0.5, 0, -270), 0.5f)),
                            call(this, &Page::sJambu), delay(0.8), place(513, 700), rotateTo(0, 0), fadeIn(0.3),
                            targets.bFinish(readyJambu)));
    // A new run can begin with 0.1 s of this fade left. The opening delay of 0.4 s lets it finish
    // before the fruit moves again, so keep the delay longer than that remainder.
    jambu11c->runAction(seq(delay(0.4), spawn(rotateBy(0.4, -90), easeOut(moveBy(0.5, 0, -150), 0.5f)),
                            call(this, &Page::sJambu), delay(1.25), place(500, 600), rotateTo(0, 0), fadeIn(0.3)));
    jambu11d->runAction(seq(delay(0.2), spawn(rotateBy(0.5, 90), easeOut(moveBy(0.5, 0, -150), 0.5f)),
                            call(this, &Page::sJambu), delay(1.35), place(622, 620), rotateTo(0, 0), fadeIn(0.3)));
}

// Each sound has its own method because the sequences take a method pointer to call when its
// moment comes.
void SceneRead11::sSambarunga() { GlobalVar::playEffect(sounds::k11sambarunga); }
void SceneRead11::sAyam() { GlobalVar::playEffect(sounds::k11Ayam); }
void SceneRead11::sPengawal() { GlobalVar::playEffect(sounds::k11pengawal); }
// The king's start is page 9's.
void SceneRead11::sRaja() { GlobalVar::playEffect(sounds::k09RajaTerhenyak2); }
void SceneRead11::sSelir() { GlobalVar::playEffect(sounds::k11SelirPanik); }
void SceneRead11::sMangga() { GlobalVar::playEffect(sounds::kMangga); }
// Runs four times in one fall, at 0.5, 0.7, 0.9 and 1.25 s.
void SceneRead11::sJambu() { GlobalVar::playEffect(sounds::kJambu); }
