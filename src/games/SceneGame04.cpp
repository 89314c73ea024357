/*
 * Runs a game of matching pairs over a series of growing grids. For each stage resetPlay shuffles
 * the pictures, deals the cards face down and lets bukaSemua show them briefly; touches then open
 * two cards, and cekKartu keeps or turns back the pair. The flag cardsEnabled is the lock between
 * these steps: it is cleared before cards turn and set again by bKartuFinish when touches may
 * resume. A full grid leads to the next stage, and the last one stops the clock and closes the
 * game. Points come from pairs, stars from the total time.
 */
#include "games/SceneGame04.h"

#include "app/GlobalVar.h"
#include "games/score_text.h"

using namespace eng;

namespace {

// One grid per stage; its places are filled row by row from the top left.
struct Grid {
    // Must be even and equal to columns times rows, as 4 × 3 = 12. Half of it may not exceed the
    // number of pictures, since each pair takes a different one; the grid of 28 needs 14.
    int cardCount;
    float cardScale;
    std::vector<float> columnX;
    std::vector<float> rowY;
};
const Grid kGrids[SceneGame04::kStages] = {
    {4, 1.0f, {387, 637}, {514, 234}},
    {6, 0.9f, {272, 512, 752}, {534, 234}},
    {12, 0.7f, {212, 412, 612, 812}, {570, 379, 188}},
    {18, 0.6f, {137, 287, 437, 587, 737, 887}, {564, 384, 204}},
    {28, 0.5f, {152, 272, 392, 512, 632, 752, 872}, {601, 455, 309, 163}},
};

constexpr const char* kPicNames[SceneGame04::kPictures] = {
    "gfx/SceneGame04/Gambar01Jeruk.png",   "gfx/SceneGame04/Gambar02Rambutan.png",
    "gfx/SceneGame04/Gambar03Burung.png",  "gfx/SceneGame04/Gambar04Kipas.png",
    "gfx/SceneGame04/Gambar05Cermin.png",  "gfx/SceneGame04/Gambar06Vas.png",
    "gfx/SceneGame04/Gambar07Bingkai.png", "gfx/SceneGame04/Gambar08Mangkuk.png",
    "gfx/SceneGame04/Gambar09Sigung.png",  "gfx/SceneGame04/Gambar10Buntelan.png",
    "gfx/SceneGame04/Gambar11Kumbang.png", "gfx/SceneGame04/Gambar12Kadal.png",
    "gfx/SceneGame04/Gambar13Telur.png",   "gfx/SceneGame04/Gambar14AyamJago.png",
};

constexpr const char* kCardBack = "gfx/SceneGame04/KartuTertutup.png";
constexpr const char* kCardFront = "gfx/SceneGame04/KartuTerbuka.png";

// A card turns in two halves: it narrows to nothing, changes its face, and widens again.
constexpr double kHalfTurn = 0.2;
// Two different pictures stay on show this long before they turn back.
constexpr double kLookAtPair = 0.3;

// The game's place in the book: what the results offer to play again.
constexpr int kNumber = 4;

std::string twoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// A card is face up while it holds its front and picture.
bool isFaceUp(const Node* card) { return !card->children().empty(); }

}  // namespace

// Each limit that stepsReached counts takes one star: two counted limits leave 3, and all five
// leave 0.
int SceneGame04::starsForSeconds(int taken) { return 5 - games::stepsReached(taken, {100, 150, 200, 250, 300}); }

// For example, 125 seconds is 2 minutes and 5 seconds, shown as "02:05".
std::string SceneGame04::clockText(int taken) {
    // From ten minutes on the minutes keep their own two digits ("10:00", not "010:00").
    return twoDigits(taken / 60) + ":" + twoDigits(taken % 60);
}

bool SceneGame04::init() {
    for (int p = 0; p < kPictures; ++p) picName[p] = kPicNames[p];

    bgNotif = app::addSprite(this, "bgNotif", "gfx/BackgroundNotif.png", {512, 384});
    panels = games::addScorePanels(this, {520, 712}, {854, 712}, true);

    kit.setUp(this, {.number = kNumber, .resultsSound = "sfx/timering", .homeForgetsTheEnd = true});
    kit.addHome({50, 718});

    playOpening();
    picCount = kPictures;
    return true;
}

// The clock starts at once, so the opening second and every preview count towards the time.
// Touches stay locked until the first preview lets them in.
void SceneGame04::playOpening() {
    games::GameKit::playTheme();
    seconds = 0;
    stage = 1;
    score = 0;
    cardsEnabled = false;
    runAction(seq(delay(1.0), call(this, &SceneGame04::resetPlay)));
    schedule(&SceneGame04::updateTimer, 1.0f);
}

void SceneGame04::updateTimer(float) {
    seconds += 1;
    panels.labelTimer->setText(clockText(seconds));
}

// The order matters: randomPosisi needs the new cardCount and the pictures drawn by randomGambar,
// and both must be done before a card is turned.
void SceneGame04::resetPlay() {
    const Grid& grid = kGrids[stage - 1];
    cardCount = grid.cardCount;
    cardScale = grid.cardScale;
    randomGambar();
    randomPosisi();

    // Clears the whole range of card tags, because cardCount already describes the new grid and
    // not the cards still lying there.
    for (int i = 0; i < kMaxCards; ++i) removeChildByTag(kFirstCardTag + i);
    const int columns = int(grid.columnX.size());
    for (int i = 0; i < cardCount; ++i) {
        // The remainder picks the column and the quotient the row: with 4 columns, card 6 lands in
        // column 2 and row 1, at 612, 379.
        Sprite* c = app::addSprite(this, "card[" + std::to_string(i) + "]", kCardBack,
                                   {grid.columnX[size_t(i % columns)], grid.rowY[size_t(i / columns)]});
        c->setScale(cardScale);
        c->setTag(kFirstCardTag + i);
        cardState[size_t(i)] = 0;
    }
    openCount = 0;
    bukaSemua();
}

// Puts every picture in picOrder once, in random order, by drawing again until the number is new.
// The -1 filled in first can't equal a draw, so places not yet filled never count as duplicates.
void SceneGame04::randomGambar() {
    picOrder.fill(-1);
    for (int i = 0; i < kPictures; ++i) {
        do {
            long r = director().lrand48() % kPictures;
            picOrder[size_t(i)] = int(r < 0 ? -r : r);
        } while (isBeda(i));
    }
}

// True when another place holds the same picture as place n, which tells randomGambar to draw
// again.
bool SceneGame04::isBeda(int n) const {
    for (int k = 0; k < kPictures; ++k)
        if (k != n && picOrder[size_t(k)] == picOrder[size_t(n)]) return true;
    return false;
}

void SceneGame04::randomPosisi() {
    for (int j = 0; j < cardCount; ++j) cardPic[size_t(j)] = -1;
    // Draws until it hits a place without a picture. Each result must be filled before the next
    // call, or the same place could be returned twice.
    auto freePlace = [this] {
        int j;
        do {
            long r = director().lrand48() % cardCount;
            j = int(r < 0 ? -r : r);
        } while (cardPic[size_t(j)] != -1);
        return j;
    };
    // Each picture goes to two free places, so an even cardCount fills the grid exactly. Small
    // grids use only the front of picOrder: 6 cards take its first 3 pictures.
    for (int i = 0; i < cardCount / 2; ++i) {
        cardPic[size_t(freePlace())] = picOrder[size_t(i)];
        cardPic[size_t(freePlace())] = picOrder[size_t(i)];
    }
}

void SceneGame04::bukaSemua() {
    cardsEnabled = false;
    for (int i = 0; i < cardCount; ++i) {
        Node* c = card(i);
        const float sy = c->scaleY();
        // The starts are spread over one second: 4 cards begin at 0, 0.25, 0.5 and 0.75. Without
        // the cast to double the division would give 0 for every card. The same callback appears
        // twice because turnOver toggles, first showing the picture and then hiding it.
        c->runAction(seq(delay(double(i) / cardCount), scaleTo(kHalfTurn, 0, sy),
                         callWith(this, &SceneGame04::pasangGambarWithParam, c), scaleTo(kHalfTurn, cardScale, sy),
                         delay(2.0), scaleTo(kHalfTurn, 0, sy), callWith(this, &SceneGame04::pasangGambarWithParam, c),
                         scaleTo(kHalfTurn, cardScale, sy)));
    }
    // Touches open at 3 seconds, while late starters may still be showing: a card that begins at
    // 0.75 loses its picture only at 3.35. The isFaceUp test in onTouchesBegan covers that gap.
    runAction(seq(delay(3.0), call(this, &SceneGame04::bKartuFinish)));
}

void SceneGame04::turnOver(Node* c) {
    if (!c) return;
    if (isFaceUp(c)) {
        c->removeAllChildren();
        return;
    }
    // The tag gives back the card's index, so the tags set in resetPlay must stay in step with
    // cardPic.
    const int i = c->tag() - kFirstCardTag;
    const Size size = c->contentSize();
    const Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    app::addSprite(c, "front", kCardFront, centre);
    app::addSprite(c, "picture", picName[size_t(cardPic[size_t(i)])], centre);
}

void SceneGame04::pasangGambar() { turnOver(card(lastOpened)); }
void SceneGame04::pasangGambarWithParam(Node* c) { turnOver(c); }
// The index is read when the card is half turned, not when the turn is queued, so firstCard must
// not change before then; the locked touches see to that.
void SceneGame04::hapusGambar1() {
    if (Node* c = card(firstCard)) c->removeAllChildren();
}
void SceneGame04::hapusGambar2() {
    if (Node* c = card(secondCard)) c->removeAllChildren();
}

void SceneGame04::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !cardsEnabled) return;
    const Vec2 point = touches.front()->location;
    for (int i = 0; i < cardCount; ++i) {
        Node* c = card(i);
        // A card still showing its picture from the preview of a large grid is not yet face
        // down: turning it now would show its back while it counts as open.
        if (!c || cardState[size_t(i)] != 0 || isFaceUp(c) || !app::isTouchesScaled(c, point)) continue;
        // Locks out further touches until the turn is over. One card takes 0.2 + 0.2 + 0.3 = 0.7
        // seconds before its last callback runs.
        cardsEnabled = false;
        lastOpened = i;
        cardState[size_t(i)] = 1;
        if (openCount == 0) firstCard = i;
        if (openCount == 1) secondCard = i;
        openCount += 1;
        const float sy = c->scaleY();
        // The first card merely unlocks the grid for the second; the second hands over to
        // cekKartu, which decides when touches return.
        ActionRef then = openCount == 2 ? call(this, &SceneGame04::cekKartu) : call(this, &SceneGame04::bKartuFinish);
        c->runAction(seq(call(this, &SceneGame04::sKartu), scaleTo(kHalfTurn, 0, sy),
                         call(this, &SceneGame04::pasangGambar), scaleTo(kHalfTurn, cardScale, sy), delay(kLookAtPair),
                         then));
        return;
    }
}

// Judges the open pair. In cardState 0 is face down, 1 is open and 2 is matched for good.
void SceneGame04::cekKartu() {
    openCount = 0;
    if (cardPic[size_t(firstCard)] == cardPic[size_t(secondCard)]) {
        cardState[size_t(firstCard)] = 2;
        cardState[size_t(secondCard)] = 2;
        sBenar();
        if (!cekMenang()) {
            bKartuFinish();
            return;
        }
        stage += 1;
        if (stage == kStages + 1) {
            // The home button and the last pair may each ask; the first leave wins, and it stops
            // the clock and every card, so no later check of a pair can leave a second time.
            unschedule(&SceneGame04::updateTimer);
            kit.finish();
            kit.afterClosing();
            return;
        }
        // Touches remain locked here, and the new stage's preview opens them again.
        resetPlay();
        return;
    }
    // Both cards count as face down before they have finished turning; cardsEnabled is still
    // false, so neither can be touched in between.
    cardState[size_t(firstCard)] = 0;
    cardState[size_t(secondCard)] = 0;
    GlobalVar::playEffect("sfx/kartu_back");
    Node* first = card(firstCard);
    Node* second = card(secondCard);
    first->runAction(seq(call(this, &SceneGame04::sKartu), scaleTo(kHalfTurn, 0, first->scaleY()),
                         call(this, &SceneGame04::hapusGambar1), scaleTo(kHalfTurn, cardScale, first->scaleY())));
    // Only the second card's sequence unlocks the grid. Both turns last 0.4 seconds, so the first
    // is done by then as well.
    second->runAction(seq(scaleTo(kHalfTurn, 0, second->scaleY()), call(this, &SceneGame04::hapusGambar2),
                          scaleTo(kHalfTurn, cardScale, second->scaleY()), call(this, &SceneGame04::bKartuFinish)));
}

bool SceneGame04::cekMenang() const {
    for (int i = 0; i < cardCount; ++i)
        if (cardState[size_t(i)] != 2) return false;
    return true;
}

void SceneGame04::bKartuFinish() { cardsEnabled = true; }

void SceneGame04::sKartu() { GlobalVar::playEffect("sfx/kartu"); }

// Besides the sound this awards the points, so it must run exactly once per matched pair.
void SceneGame04::sBenar() {
    GlobalVar::playEffect("sfx/star");
    score += 10;
    panels.labelScore->setText(games::fourDigitScore(score));
}

games::Results SceneGame04::results() const { return {score, starsForSeconds(seconds), 1}; }
