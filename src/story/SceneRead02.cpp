/*
 * Lays out the bedchamber page and animates its seven tap targets, four objects and three people.
 * The page kit sees a touch first, and what its text does not use goes to the target table. That
 * table links the play methods in a ring: upper mirror, jewellery bowl, vase, lower mirror,
 * healer, king, concubine and again the upper mirror. A play method clears its ready flag, starts
 * one or two sequences and passes the flag to targets.bFinish from one of them. Since most steps
 * are relative, the turns and moves of a sequence have to add up to nothing or be reset, or the
 * picture would shift with each play.
 */
#include "story/SceneRead02.h"

#include "app/GlobalVar.h"
#include "page_sounds.h"
#include "story/picture_table.h"

using namespace eng;

namespace {

using Page = SceneRead02;

// Picture layers, in the order they are added.
const story::Picture<Page> kPictures[] = {
    {&Page::backdrop2, "gfx/SceneRead02/Backdrop2.png", {512, 384}},
    {&Page::lemari, "gfx/SceneRead02/Lemari.png", {774, 358}},
    {&Page::tempatPerhiasanCawan, "gfx/SceneRead02/TempatPerhiasanCawan.png", {712, 418}},
    {&Page::tempatPerhiasanTutup, "gfx/SceneRead02/TempatPerhiasanTutup.png", {712, 437}},
    {&Page::cermin2, "gfx/SceneRead02/Cermin2.png", {700, 266}},
    {&Page::vas, "gfx/SceneRead02/Vas.png", {735, 349}},
    {&Page::cermin1, "gfx/SceneRead02/Cermin1.png", {700, 515}},
    {&Page::rajaBadan2, "gfx/SceneRead02/RajaBadan2.png", {474, 324}},
    {&Page::rajaTanganKanan2, "gfx/SceneRead02/RajaTanganKanan2.png", {399, 360}, {0.2f, 0.2f}},
    {&Page::rajaTanganKiri2, "gfx/SceneRead02/RajaTanganKiri2.png", {542, 364}, {0.8f, 0.8f}},
    {&Page::tabibDagu, "gfx/SceneRead02/TabibDagu.png", {365, 460}},
    {&Page::tabibBadan, "gfx/SceneRead02/TabibBadan.png", {311, 319}},
    {&Page::tabibTangan, "gfx/SceneRead02/TabibTangan.png", {325, 414}, {0.1f, 0.5f}},
    {&Page::selirRanjang, "gfx/SceneRead02/SelirRanjang.png", {512, 384}},
    {&Page::selirMulut, "gfx/SceneRead02/SelirMulut.png", {742, 147}},
    {&Page::selirPupilMata, "gfx/SceneRead02/SelirPupilMata.png", {765, 162}},
};

const story::PageContent kContent{
    .number = 2,
    // The book's common reading track, so the bedchamber is not left without music between the
    // palace and the judgement.
    .music = sounds::kBacksoundRead,
};

// Tap targets, tested in this order.
const story::TapTarget<Page> kTargets[] = {
    {{674, 484, 50, 67}, &Page::readyCermin1, &Page::playAnimCermin1, &Page::playAnimTempatPerhiasan},
    {{675, 392, 73, 70}, &Page::readyTempatPerhiasan, &Page::playAnimTempatPerhiasan, &Page::playAnimVas},
    {{695, 315, 77, 70}, &Page::readyVas, &Page::playAnimVas, &Page::playAnimCermin2},
    {{649, 235, 100, 67}, &Page::readyCermin2, &Page::playAnimCermin2, &Page::playAnimTabib},
    {{279, 190, 100, 338}, &Page::readyTabib, &Page::playAnimTabib, &Page::playAnimRaja},
    {{398, 196, 149, 350}, &Page::readyRaja, &Page::playAnimRaja, &Page::playAnimSelir},
    {{626, 70, 200, 150}, &Page::readySelir, &Page::playAnimSelir, &Page::playAnimCermin1},
};

}  // namespace

// The order matters: the sprites must exist before an animation can run, and the targets must be
// set up before the opening's callback starts the chain.
bool SceneRead02::init() {
    story::addPictures<Page>(this, kPictures);
    kit.build(this, kContent);
    // The auto chain starts with the upper mirror.
    targets.setUp(this, kTargets, &Page::playAnimCermin1);
    kit.playOpening([this] { targets.startAutoChain(); });
    return true;
}

void SceneRead02::onTouchesBegan(const std::vector<Touch*>& touches) {
    // The target rectangles are fixed numbers, so an object is tapped at its resting place even
    // while its picture is falling.
    if (!kit.tapText(touches)) targets.tapTest(touches);
}
void SceneRead02::keyBackClicked() { kit.keyBackClicked(); }

// The fall goes from (700, 515) to (780, 115) in 1.2 s. Only the jump is eased; the turn of 40
// degrees keeps an even pace. The turn back of -40 must match it, and place must match the picture
// table, or the mirror returns crooked or in another spot.
void SceneRead02::playAnimCermin1() {
    readyCermin1 = false;
    // The mirror falls, breaks, and fades in again upright at its starting place.
    cermin1->runAction(seq(call(this, &Page::sCermin1),
                           spawn(easeOut(jumpBy(1.2, 80, -400, 200, 1), 0.8f), rotateBy(1.2, 40)),
                           call(this, &Page::skeramik), delay(0.5), rotateBy(0, -40), place(700, 515), fadeIn(0.5),
                           targets.bFinish(readyCermin1)));
}

void SceneRead02::playAnimTempatPerhiasan() {
    readyTempatPerhiasan = false;
    // The bowl tips to -10 degrees, swings five times to 10 and back, and the closing 10 brings it
    // to 0. That takes 1.2 s.
    tempatPerhiasanCawan->runAction(seq(call(this, &Page::sTempatPerhiasan), rotateBy(0.1, -10),
                                        repeat(seq(rotateBy(0.1, 20), rotateBy(0.1, -20)), 5), rotateBy(0.1, 10)));
    // The lid starts 0.2 s after the bowl and hops twice, each rise of 25 and turn of 10 degrees
    // undone by the next step. It ends at 1.4 s, after the bowl, and so carries the finish.
    tempatPerhiasanTutup->runAction(
        seq(delay(0.2), spawn(moveBy(0.3, 0, 25), rotateBy(0.3, 10)), spawn(moveBy(0.3, 0, -25), rotateBy(0.3, -10)),
            spawn(moveBy(0.3, 0, 25), rotateBy(0.3, 10)), spawn(moveBy(0.3, 0, -25), rotateBy(0.3, -10)),
            targets.bFinish(readyTempatPerhiasan)));
}

// Built like the upper mirror's fall but to the other side: from (735, 349) to (655, 49), turning
// -30 degrees, which the instant turn of 30 takes back before the vase is placed again.
void SceneRead02::playAnimVas() {
    readyVas = false;
    vas->runAction(seq(call(this, &Page::sVas),
                       spawn(easeOut(jumpBy(1.2, -80, -300, 150, 1), 0.8f), rotateBy(1.2, -30)),
                       call(this, &Page::skeramik), delay(0.5), rotateBy(0, 30), place(735, 349), fadeIn(0.5),
                       targets.bFinish(readyVas)));
}

void SceneRead02::playAnimCermin2() {
    readyCermin2 = false;
    // The angle runs -10, 10, -10, 10, -10, 0: the first and last steps are half swings, so the
    // mirror ends straight.
    cermin2->runAction(seq(call(this, &Page::sCermin2), rotateBy(0.1, -10), rotateBy(0.1, 20), rotateBy(0.1, -20),
                           rotateBy(0.1, 20), rotateBy(0.1, -20), rotateBy(0.1, 10), targets.bFinish(readyCermin2)));
}

// The two sequences are timed to each other: the arm is up after 0.5 s, just as the chin begins to
// move, and comes down at 1.7 s, when the chin's six steps are over. A longer whisper needs a
// longer delay for the arm.
void SceneRead02::playAnimTabib() {
    readyTabib = false;
    tabibDagu->runAction(seq(call(this, &Page::sTabib), delay(0.5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5),
                             moveBy(0.2, 0, 5), moveBy(0.2, 0, -5), moveBy(0.2, 0, 5), moveBy(0.2, 0, -5)));
    tabibTangan->runAction(seq(rotateBy(0.5, -20), delay(1.2), rotateBy(0.5, 20), targets.bFinish(readyTabib)));
}

void SceneRead02::playAnimRaja() {
    readyRaja = false;
    // Both hands end at their rest angle.
    rajaTanganKanan2->runAction(seq(call(this, &Page::sRaja), rotateBy(0.3, 40), rotateBy(0.1, -5), delay(0.5),
                                    rotateBy(0.3, -35), targets.bFinish(readyRaja)));
    // The left hand stands at -3 and then 4 degrees before rotateTo brings it to 0, whatever the
    // steps before it add up to.
    rajaTanganKiri2->runAction(seq(delay(0.3), rotateBy(0.1, -3), rotateBy(0.1, 7), delay(0.5), rotateTo(0.3, 0)));
}

// The mouth and the pupils move together for 0.2 s, hold for 1 s and go back, so both sequences
// need the same three times. The mouth also tilts by 10 degrees and returns.
void SceneRead02::playAnimSelir() {
    readySelir = false;
    selirMulut->runAction(seq(call(this, &Page::sSelir), spawn(moveBy(0.2, -4, 6), rotateBy(0.2, 10)), delay(1),
                              spawn(moveBy(0.2, 4, -6), rotateBy(0.2, -10)), targets.bFinish(readySelir)));
    selirPupilMata->runAction(seq(moveBy(0.2, -2, 3), delay(1), moveBy(0.2, 2, -3)));
}

void SceneRead02::sCermin1() { GlobalVar::playEffect(sounds::k02cerminjatuh); }
// Shared by the upper mirror and the vase, and played at the end of the fall, while sCermin1 and
// sVas start the same falling sound.
void SceneRead02::skeramik() { GlobalVar::playEffect(sounds::k02keramikpecah); }
void SceneRead02::sTempatPerhiasan() { GlobalVar::playEffect(sounds::k09GelasdanTeko); }
void SceneRead02::sVas() { GlobalVar::playEffect(sounds::k02cerminjatuh); }
void SceneRead02::sCermin2() { GlobalVar::playEffect(sounds::k02cermingoyang); }
void SceneRead02::sTabib() { GlobalVar::playEffect(sounds::k02TabibBerbisik); }
void SceneRead02::sRaja() { GlobalVar::playEffect(sounds::k02RajaMarah); }
void SceneRead02::sSelir() { GlobalVar::playEffect(sounds::k02SelirTertawa); }
