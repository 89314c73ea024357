/*
 * Runs five rounds of spotting differences, in shuffled order, under one countdown. init() builds
 * the sprites and hit areas, then playOpening() resets the state and starts the timer; startGame()
 * opens each round, onTouchesBegan() scores the taps, and the fifth find leads through endGame()
 * to the next startGame(). frozen shuts out taps between rounds but does not stop the timer. The
 * game ends either at the sixth startGame() or when the countdown reaches 0, and both go through
 * the kit.
 */
#include "games/SceneGame01.h"

#include <string>

#include "app/GlobalVar.h"
#include "games/score_text.h"

using namespace eng;

namespace {

// Where the five differences of each pair lie in its left picture.
constexpr Rect kHitA[5][5] = {
    {{202, 474, 50, 50}, {109, 340, 50, 75}, {413, 297, 30, 30}, {285, 364, 30, 30}, {103, 210, 40, 40}},
    {{107, 439, 30, 30}, {130, 199, 100, 50}, {319, 342, 30, 30}, {343, 250, 70, 50}, {190, 420, 70, 40}},
    {{267, 455, 50, 50}, {383, 407, 40, 40}, {193, 520, 70, 70}, {67, 212, 40, 80}, {155, 165, 55, 30}},
    {{152, 392, 30, 30}, {112, 317, 50, 50}, {332, 366, 50, 50}, {333, 213, 70, 70}, {244, 369, 30, 30}},
    {{94, 368, 40, 30}, {197, 179, 60, 60}, {368, 298, 30, 30}, {154, 341, 30, 30}, {301, 281, 30, 60}},
};
// The right picture stands this far to the right of the left one.
constexpr float kPictureDistance = 490;

// Counted in timer steps of two seconds, so 90 steps last 180 seconds of real time.
constexpr int kTimeLeft = 90;

// The game's place in the book: what the results offer to play again.
constexpr int kNumber = 1;

// The countdown as minutes and seconds; each step of it lasts two seconds of play.
std::string timerText(int n) {
    // Holds for n from 0 to 119, as there is a single minute digit: 89 gives "01:29", 65 gives
    // "01:05" and 7 gives "00:07".
    if (n >= 60) return n - 60 <= 9 ? "01:0" + std::to_string(n - 60) : "01:" + std::to_string(n - 60);
    if (n >= 10) return "00:" + std::to_string(n);
    return "00:0" + std::to_string(n);
}

}  // namespace

// A game without a miss scores 5 * 5 * 10 = 250, so there is room for 25 misses at 2 points each
// before the score falls below the 200 for five stars.
int SceneGame01::starsForScore(int points) { return games::stepsReached(points, {1, 50, 100, 150, 200}); }

bool SceneGame01::init() {
    bgNotif = app::addSprite(this, "bgNotif", "gfx/BackgroundNotif.png", {512, 384});
    panels = games::addScorePanels(this, {520, 712}, {854, 712}, false);

    for (int k = 0; k < kPairs; ++k) {
        const std::string pair = std::to_string(k + 1);
        const std::string index = "[" + std::to_string(k) + "]";
        gambarA[k] = app::addSprite(this, "gambarA" + index, "gfx/SceneGame01/Gambar" + pair + "A.png", {262, 384});
        gambarA[k]->setScale(0);
        gambarB[k] = app::addSprite(this, "gambarB" + index, "gfx/SceneGame01/Gambar" + pair + "B.png", {752, 384});
        gambarB[k]->setScale(0);
        for (int i = 0; i < kDifferences; ++i) {
            hitA[k][i] = kHitA[k][i];
            hitB[k][i] = kHitA[k][i];
            // The distance equals that between the picture centres, 752 - 262 = 490. The first
            // area of pair 1 starts at x 202 on the left and so at 692 on the right.
            hitB[k][i].origin.x += kPictureDistance;
        }
    }
    helpSprite = app::addSprite(this, "helpSprite", "gfx/SceneGame01/Help.png", {512, 384});
    helpSprite->setScale(0);
    for (int i = 0; i < kDifferences; ++i)
        bintang[i] = app::addSprite(this, "bintang[" + std::to_string(i) + "]", "gfx/ResultsBintangGold.png", {0, 0});

    kit.setUp(this, {.number = kNumber, .resultsSound = "sfx/timering", .homeForgetsTheEnd = true});
    kit.addHome({50, 718});

    playOpening();
    return true;
}

void SceneGame01::playOpening() {
    games::GameKit::playTheme();
    GlobalVar::playEffect("sfx/general_dapatkah_kamu_mencari_lima_perbedaan");

    frozen = true;
    timeLeft = kTimeLeft;
    score = 0;
    pairsStarted = 0;
    // Pair numbers count from 1, as in the picture names, so each use as an array index subtracts
    // one.
    order = {1, 2, 3, 4, 5};
    randomize(order.data(), kPairs);

    for (Sprite* marker : bintang) {
        marker->setOpacity(0);
        marker->setScale(0.5f);
    }
    runAction(seq(delay(1.0), call(this, &SceneGame01::startGame)));
    schedule(&SceneGame01::updateTimer, 2.0f);
}

// A Fisher-Yates shuffle: with k = 5 the last value changes places with one of the five, itself
// included, then k = 4 settles the one before it, down to k = 2.
void SceneGame01::randomize(int* values, int count) {
    director().srand48(director().time());
    for (int k = count; k >= 2; --k) {
        int j = int(director().lrand48() % k);
        swap(&values[k - 1], &values[j]);
    }
}

void SceneGame01::swap(int* a, int* b) {
    int t = *a;
    *a = *b;
    *b = t;
}

// Called once per round and once more after the last. The sixth call finds pairsStarted at 6, puts
// it back to 5 and closes the game, leaving for the results a second later.
void SceneGame01::startGame() {
    pairsStarted += 1;
    if (pairsStarted == kPairs + 1) {
        frozen = true;
        pairsStarted = kPairs;
        kit.finish();
        runAction(seq(delay(1.0), call(&kit, &games::GameKit::afterClosing)));
        return;
    }
    currentGambar = order[pairsStarted - 1];
    found = {};

    helpSprite->setScale(0);
    helpSprite->setVisible(true);
    // The help takes 0.3 + 0.9 + 0.3 = 1.5 seconds, the same as the pictures' 1.0 delay plus 0.5
    // growth, so taps count from the moment the pictures reach full size. Change these times
    // together.
    helpSprite->runAction(seq(easeBackOut(scaleTo(0.3, 1.0f)), delay(0.9), easeBackIn(scaleTo(0.3, 0.0f)),
                              call(this, &SceneGame01::unfreeze)));
    gambarA[currentGambar - 1]->runAction(seq(delay(1.0), easeBackOut(scaleTo(0.5, 1.0f))));
    gambarB[currentGambar - 1]->runAction(seq(delay(1.0), easeBackOut(scaleTo(0.5, 1.0f))));
}

void SceneGame01::unfreeze() { frozen = false; }

// Only the first touch of a batch counts, and it finds at most one difference. Differences already
// found are skipped, so tapping one again counts as a miss.
void SceneGame01::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 point = touches.front()->location;
    if (frozen || pairsStarted > kPairs) return;

    bool matched = false;
    for (int i = 0; i < kDifferences; ++i) {
        if (found[i]) continue;
        if (app::hitsRect(hitA[currentGambar - 1][i], point) || app::hitsRect(hitB[currentGambar - 1][i], point)) {
            found[i] = true;
            sBenar();
            addParticle(point);
            // The star marks the tapped point, in the tapped picture only, rather than the centre
            // of the area.
            bintang[i]->setPosition(point);
            bintang[i]->runAction(fadeIn(0.5));
            matched = true;
            break;
        }
    }
    if (!matched) sSalah();

    bool allFound = true;
    for (bool f : found) allFound = allFound && f;
    if (allFound) {
        // Without this, a tap during the pause would find all five still marked and queue a second
        // endGame() and startGame(), skipping a pair.
        frozen = true;
        runAction(seq(delay(1.0), call(this, &SceneGame01::endGame), delay(0.5), call(this, &SceneGame01::startGame)));
    }
}

void SceneGame01::sBenar() {
    GlobalVar::playEffect("sfx/star");
    score += 10;
    panels.labelScore->setText(games::fourDigitScore(score));
}

// The score stops at 0, so misses before the first find cost nothing, while one right after it
// takes 10 down to 8.
void SceneGame01::sSalah() {
    GlobalVar::playEffect("sfx/salah");
    score -= 2;
    if (score < 0) score = 0;
    panels.labelScore->setText(games::fourDigitScore(score));
}

void SceneGame01::addParticle(Vec2 point) {
    auto sparkle = ParticleFlower::create("gfx/SceneGame01/crystal.png");
    sparkle->setName("sparkle");
    sparkle->setDuration(1.0f);
    sparkle->setSpeed(150);
    sparkle->setLife(1.0f);
    sparkle->setPosition(point);
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle.get(), 1);
}

// Uses currentGambar, so it must run before startGame() picks the next pair. The 0.5 second
// animations fill the delay between the two calls, and the stars end up transparent, ready for the
// next fadeIn.
void SceneGame01::endGame() {
    gambarA[currentGambar - 1]->runAction(easeBackIn(scaleTo(0.5, 0.0f)));
    gambarB[currentGambar - 1]->runAction(easeBackIn(scaleTo(0.5, 0.0f)));
    for (Sprite* marker : bintang) marker->runAction(fadeOut(0.5));
}

// The tick sound tests the value before the step, so it plays as the display goes from 9 to 8 and
// last as it goes from 1 to 0. Only the step that lands exactly on 0 ends the game.
void SceneGame01::updateTimer(float) {
    if (timeLeft >= 1 && timeLeft <= 9) GlobalVar::playEffect("sfx/timertick");
    timeLeft -= 1;
    const int n = timeLeft;
    panels.labelTimer->setText(timerText(n));
    if (n == 0) {
        // The timer, the last pair and the home button may each ask; the scene leaves only once.
        kit.finish();
        kit.afterClosing();
    }
}

games::Results SceneGame01::results() const { return {score, starsForScore(score), 1}; }
