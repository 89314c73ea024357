/*
 * Runs a timed catching game in which eggs drop from a row of chickens and the player slides a
 * basket along the ground. Three loops drive it: a one-second timer counts down, resetApel lays an
 * egg and queues its own next call, and a repeating action on the basket tests for catches. An egg
 * leaves play either through cekKenaApel, which removes and scores it, or through jadiinPecah at
 * the end of its fall. The arrow moves run on the basket beside the catch test, so they are
 * stopped by tag. When the time reaches zero, cekWaktu ends all three loops before it starts the
 * closing sequence.
 */
#include "games/SceneGame03.h"

#include <string>

#include "app/GlobalVar.h"
#include "games/score_text.h"

using namespace eng;

namespace {

constexpr int kTimeLeft = 60;
// The n-th egg laid carries the tag kEggTag + n.
constexpr int kEggTag = 212;
constexpr int kMoveLeftTag = 1;
constexpr int kMoveRightTag = 2;
// The basket catches only between these margins; an egg on its rim falls past.
constexpr float kCatchMargin = 80;
constexpr float kChickenY = 585;
constexpr float kScreenWidth = 1024;

// The game's place in the book: what the results offer to play again.
constexpr int kNumber = 3;

// Minutes and seconds with leading zeros: 75 gives "01:15", 60 gives "01:00", 45 gives "00:45" and
// 7 gives "00:07".
std::string timerText(int n) {
    if (n >= 60) {
        const int seconds = n % 60;
        return "0" + std::to_string(n / 60) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
    }
    if (n >= 10) return "00:" + std::to_string(n);
    return "00:0" + std::to_string(n);
}

// Rectangles that overlap or touch.
bool intersects(const Rect& a, const Rect& b) {
    // The comparisons are strict, so shared edges count: a box ending at x = 100 meets one that
    // starts at 100.
    return !(a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY());
}

}  // namespace

// Whole-number division drops the fraction: 7 caught of 9 landed is 35 / 9, so 3 stars. The guard
// keeps a game without a landed egg from dividing by zero.
int SceneGame03::starsFor(int caught, int landed) {
    if (landed <= 0) return 0;
    return 5 * caught / landed;
}

// The division steps down in whole seconds: 59 to 40 left gives 3, 39 to 20 gives 2, and below 20
// gives 1, so the wait never reaches zero.
int SceneGame03::layInterval(int timeLeft) { return timeLeft / 20 + 1; }

bool SceneGame03::init() {
    spawnPos = {Vec2{172, 625}, {342, 625}, {512, 625}, {682, 625}, {852, 625}};
    // Both poses lie side by side in one image, each 144 wide; the second starts where the first
    // ends.
    ayamFrame[0] = SpriteFrame::create("gfx/SceneGame03/Ayam.png", {0, 0, 144, 156});
    ayamFrame[1] = SpriteFrame::create("gfx/SceneGame03/Ayam.png", {144, 0, 144, 156});

    background = app::addSprite(this, "background", "gfx/SceneGame03/Background.png", {512, 384});
    panels = games::addScorePanels(this, {524, 719}, {856, 719}, true);
    btnKanan = app::addSprite(this, "btnKanan", "gfx/ButtonNext.png", {944, 284});
    btnKiri = app::addSprite(this, "btnKiri", "gfx/ButtonPrev.png", {80, 284});
    for (int i = 0; i < kChickens; ++i) {
        auto chicken = Sprite::createWithFrame(ayamFrame[0].get());
        chicken->setName("ayam[" + std::to_string(i) + "]");
        chicken->setPosition(spawnPos[i].x, kChickenY);
        addChild(chicken.get(), 0);
        ayam[i] = chicken.get();
    }

    keranjang = app::addSprite(this, "keranjang", "gfx/SceneGame03/Keranjang.png", {512, 130});
    const Size basket = keranjang->contentSize();
    // As a child of the basket this egg travels with it. It stays transparent until cekKenaApel
    // fades it in for a catch.
    telurKeranjang = app::addSprite(keranjang, "telurKeranjang", "gfx/SceneGame03/ApelUtuh.png",
                                    {basket.width * 0.5f, basket.height});
    telurKeranjang->setOpacity(0);
    // The basket's front, drawn over the egg so that the egg seems to lie inside.
    app::addSprite(keranjang, "keranjangDepan", "gfx/SceneGame03/Keranjang.png",
                   {basket.width * 0.5f, basket.height * 0.5f});

    // Pressed after the time is over, home still leads to the results.
    kit.setUp(this, {.number = kNumber});
    kit.addHome({70, 708});

    playOpening();
    return true;
}

void SceneGame03::playOpening() {
    score = 0;
    timeLeft = kTimeLeft;
    laid = 0;
    caught = 0;
    broken = 0;
    games::GameKit::playTheme();
    telurKeranjang->setOpacity(0);
    keranjang->setPosition(512, keranjang->position().y);

    schedule(&SceneGame03::cekWaktu, 1.0f);
    runAction(seq(delay(1.0), call(this, &SceneGame03::resetApel)));
    // The clearing has to come before the next line, which starts the catch test as an action of
    // this same basket.
    keranjang->stopAllActions();
    keranjang->runAction(forever(seq(delay(0), call(this, &SceneGame03::cekKenaApel))));
}

// Lays one egg and queues the next call on the scene itself, so the chain runs until cekWaktu
// stops the scene's actions.
void SceneGame03::resetApel() {
    const int c = int(director().lrand48() % kChickens);
    // Every chicken goes back to its resting pose first, since an animation cut short could leave
    // the other frame showing.
    for (Sprite* chicken : ayam) {
        chicken->stopAllActions();
        chicken->setDisplayFrame(ayamFrame[0].get());
    }
    ayam[c]->runAction(animate({ayamFrame[0], ayamFrame[1], ayamFrame[0]}, 0.5));

    // Counted before the tag is made, so the first egg gets kEggTag + 1, matching the loops that
    // search from 1 to laid.
    laid += 1;
    Sprite* egg = app::addSprite(this, "apelUtuh", "gfx/SceneGame03/ApelUtuh.png", spawnPos[c]);
    egg->setScale(0);
    egg->setTag(kEggTag + laid);
    // The egg swells for 0.4 seconds, then falls for 1.5 from height 625 to 145. Reaching the end
    // of this sequence is what breaks it, so no separate ground test exists.
    egg->runAction(seq(scaleTo(0.25, 1.3f), scaleTo(0.15, 1.0f), call(this, &SceneGame03::sApelJatuh),
                       moveBy(1.5, 0, -480), callWith(this, &SceneGame03::jadiinPecah, egg)));

    runAction(seq(delay(layInterval(timeLeft)), call(this, &SceneGame03::resetApel)));
}

// Searches by tag through every egg laid so far; those already caught or gone simply yield null.
// The basket's box is measured once per pass, and several eggs can be caught in the same pass.
void SceneGame03::cekKenaApel() {
    const Rect basket = keranjang->boundingBox();
    const Rect catchArea{basket.minX() + kCatchMargin, basket.minY(), basket.size.width - 2 * kCatchMargin,
                         basket.size.height};
    for (int n = 1; n <= laid; ++n) {
        Node* egg = getChildByTag(kEggTag + n);
        // A broken egg carries its broken picture and can no longer be caught.
        if (!egg || !egg->children().empty() || !intersects(egg->boundingBox(), catchArea)) continue;

        removeChild(egg);
        sApelTangkap();
        if (timeLeft != 0) {
            score += 10;
            caught += 1;
            showScore();
        }
        telurKeranjang->stopAllActions();
        telurKeranjang->runAction(seq(fadeIn(0.1), delay(0.5), fadeOut(0.2)));
        popUp("poinPlus10", "gfx/PoinPlus10.png", keranjang->position());
    }
}

// The broken picture is added as a child of the egg, and having a child is the mark by which
// cekKenaApel passes it over.
void SceneGame03::jadiinPecah(Sprite* egg) {
    const Size size = egg->contentSize();
    app::addSprite(egg, "apelPecah", "gfx/SceneGame03/ApelPecah.png", {size.width * 0.5f, size.height * 0.5f});
    sApelPecah();
    // Opacity does not pass to children: the egg fades, its broken picture stays until it goes.
    egg->runAction(seq(fadeOut(0.1), delay(1.0), removeSelf()));
    popUp("poinMinus2", "gfx/PoinMinus2.png", egg->position());

    if (timeLeft != 0) {
        broken += 1;
        score -= 2;
        // The score stops at zero, yet broken still grows, so an early miss costs stars even when
        // there are no points to lose.
        if (score < 0) score = 0;
        showScore();
    }
    // A z-order above the current number of children draws the basket in front of siblings that
    // have lower ones.
    reorderChild(keranjang, int(children().size()) + 1);
}

void SceneGame03::showScore() { panels.labelScore->setText(games::fourDigitScore(score)); }

void SceneGame03::popUp(const char* name, const char* file, Vec2 at) {
    Sprite* points = app::addSprite(this, name, file, {0, 0});
    points->setOpacity(0);
    // The fades add up to 0.1 + 0.4 + 0.1 = 0.6 seconds, the length of the rise, so the points are
    // invisible by the time they are removed.
    points->runAction(seq(place(at.x, at.y),
                          spawn(easeBackOut(moveBy(0.6, 0, 80)), seq(fadeIn(0.1), delay(0.4), fadeOut(0.1))),
                          removeSelf()));
}

void SceneGame03::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 point = touches.front()->location;
    // A second finger on an arrow already held starts no second move: one release must stop the basket.
    if (app::hitsBoundingBox(btnKiri, point)) {
        if (leftHeld) return;
        sTouch();
        btnKiri->setScale(0.75f);
        leftHeld = true;
        // The edge check comes before each step of 40, so the basket is tested again every 0.1
        // seconds while the arrow is held.
        ActionRef move = forever(seq(call(this, &SceneGame03::cekKiri), moveBy(0.1, -40, 0)));
        move->setTag(kMoveLeftTag);
        keranjang->runAction(move);
    } else if (app::hitsBoundingBox(btnKanan, point)) {
        if (rightHeld) return;
        sTouch();
        btnKanan->setScale(0.75f);
        rightHeld = true;
        ActionRef move = forever(seq(call(this, &SceneGame03::cekKanan), moveBy(0.1, 40, 0)));
        move->setTag(kMoveRightTag);
        keranjang->runAction(move);
    }
}

// Sliding off an arrow counts as letting go. Sliding back does not resume the move, because only a
// new touch starts one.
void SceneGame03::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 point = touches.front()->location;
    if (leftHeld && !app::hitsBoundingBox(btnKiri, point)) releaseArrow(leftHeld, btnKiri, kMoveLeftTag);
    if (rightHeld && !app::hitsBoundingBox(btnKanan, point)) releaseArrow(rightHeld, btnKanan, kMoveRightTag);
}

void SceneGame03::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    if (leftHeld) releaseArrow(leftHeld, btnKiri, kMoveLeftTag);
    if (rightHeld) releaseArrow(rightHeld, btnKanan, kMoveRightTag);
}

// A touch the system takes away lets go of the arrows as a lifted finger does.
void SceneGame03::onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }

// `held` refers to leftHeld or rightHeld itself, so clearing it here lets the next touch start a
// move.
void SceneGame03::releaseArrow(bool& held, Sprite* arrow, int tag) {
    held = false;
    arrow->setScale(1.0f);
    // Stopping by tag leaves the catch test running; stopping all the basket's actions would end
    // it too.
    keranjang->stopActionByTag(tag);
}

void SceneGame03::cekKiri() {
    const float half = keranjang->contentSize().width * 0.5f;
    if (keranjang->position().x <= half) {
        // A step may overshoot the edge, so the move ends and the basket is set back to the limit.
        // With a width of 200 the limit is 100: a step from 110 ends at 70, and the next check
        // returns it to 100. The arrow still counts as held until it is released.
        keranjang->stopActionByTag(kMoveLeftTag);
        keranjang->setPosition(half, keranjang->position().y);
    }
}

void SceneGame03::cekKanan() {
    // The mirror of cekKiri: half a basket's width short of the right edge, so that the whole
    // picture stays on screen.
    const float limit = kScreenWidth - keranjang->contentSize().width * 0.5f;
    if (keranjang->position().x >= limit) {
        keranjang->stopActionByTag(kMoveRightTag);
        keranjang->setPosition(limit, keranjang->position().y);
    }
}

void SceneGame03::cekWaktu(float) {
    timeLeft -= 1;
    const int n = timeLeft;
    panels.labelTimer->setText(timerText(n));
    // The last ten seconds tick, from 10 down to 1; zero has the ring of the closing sequence
    // instead.
    if (n >= 1 && n <= 10) GlobalVar::playEffect("sfx/timetick");
    if (n > 0) return;

    unschedule(&SceneGame03::cekWaktu);
    // The eggs still falling go; they were laid but not caught.
    for (int k = 1; k <= laid; ++k)
        if (Node* egg = getChildByTag(kEggTag + k)) removeChild(egg);
    // This cancels the queued resetApel, so no further egg is laid. It must precede the closing
    // sequence below, which also runs on the scene and would be cancelled with it.
    stopAllActions();
    // Ends the catch test and any arrow move still under way.
    keranjang->stopAllActions();
    kit.finish();
    runAction(seq(delay(0.2), call(this, &SceneGame03::sRing), delay(1.0), call(&kit, &games::GameKit::afterClosing)));
}

void SceneGame03::sTouch() { GlobalVar::playEffect("sfx/touch"); }
void SceneGame03::sApelJatuh() { GlobalVar::playEffect("sfx/ayambertelur"); }
void SceneGame03::sApelTangkap() { GlobalVar::playEffect("sfx/telursrek"); }
void SceneGame03::sApelPecah() { GlobalVar::playEffect("sfx/telurpluk"); }
void SceneGame03::sRing() { GlobalVar::playEffect("sfx/timering"); }

// The eggs still in the air at the end do not count against the child.
games::Results SceneGame03::results() const { return {score, starsFor(caught, caught + broken), 1}; }
