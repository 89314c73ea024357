#include "games/SceneGame02.h"

#include "app/GlobalVar.h"
#include "puzzles.h"

using namespace eng;

namespace {

// One puzzle per count button, beside its cut (its pieces' final positions): the size of a
// waiting piece, each piece's drop rectangle and the places where the pieces wait.
struct Puzzle {
    float pieceScale;
    Rect targetRect[SceneGame02::kMaxPieces];
    Vec2 trayPos[SceneGame02::kMaxPieces];
};

// Each line of drop rectangles is one row of the board; the waiting places go down the left
// column, then the right one.
// clang-format off
constexpr Puzzle kPuzzles[] = {
    {0.4f,
     {{312, 341, 100, 200}, {612, 341, 100, 200}},
     {{100, 420}, {924, 420}}},
    {0.4f,
     {{312, 541, 100, 100}, {612, 541, 100, 100},
      {312, 241, 100, 100}, {612, 241, 100, 100}},
     {{100, 480}, {100, 300}, {924, 480}, {924, 300}}},
    {0.5f,
     {{272, 541, 80, 100}, {472, 541, 80, 100}, {672, 541, 80, 100},
      {272, 241, 80, 100}, {472, 241, 80, 100}, {672, 241, 80, 100}},
     {{100, 540}, {100, 350}, {100, 160}, {924, 540}, {924, 350}, {924, 160}}},
    {0.5f,
     {{262, 601, 80, 80}, {462, 601, 80, 80}, {662, 601, 80, 80},
      {262, 401, 80, 80}, {462, 401, 80, 80}, {662, 401, 80, 80},
      {262, 201, 80, 80}, {462, 201, 80, 80}, {662, 201, 80, 80}},
     {{120, 580}, {80, 460}, {120, 340}, {80, 220}, {100, 100},
      {904, 580}, {944, 460}, {904, 340}, {944, 220}}},
    {0.4f,
     {{257, 636, 60, 80}, {407, 636, 60, 80}, {557, 636, 60, 80}, {707, 636, 60, 80},
      {257, 486, 60, 60}, {407, 486, 60, 60}, {557, 486, 60, 60}, {707, 486, 60, 60},
      {257, 336, 60, 60}, {407, 336, 60, 60}, {557, 336, 60, 60}, {707, 336, 60, 60},
      {257, 186, 60, 60}, {407, 186, 60, 60}, {557, 186, 60, 60}, {707, 186, 60, 60}},
     {{60, 600}, {140, 540}, {60, 480}, {140, 420}, {60, 360}, {140, 300}, {60, 240}, {140, 180},
      {964, 600}, {884, 540}, {964, 480}, {884, 420}, {964, 360}, {884, 300}, {964, 240}, {884, 180}}},
};
// clang-format on

// The board's centre, where the frames and the play panel stand.
constexpr Vec2 kBoard{float(manifest::kPuzzleCentre.x), float(manifest::kPuzzleCentre.y)};

constexpr const char* kButtonFiles[5] = {"gfx/SceneGame02/ButtonPuzzle02.png", "gfx/SceneGame02/ButtonPuzzle04.png",
                                         "gfx/SceneGame02/ButtonPuzzle06.png", "gfx/SceneGame02/ButtonPuzzle09.png",
                                         "gfx/SceneGame02/ButtonPuzzle16.png"};
constexpr const char* kFrameFiles[5] = {"gfx/SceneGame02/Panel2.png", "gfx/SceneGame02/Panel4.png",
                                        "gfx/SceneGame02/Panel6.png", "gfx/SceneGame02/Panel9.png",
                                        "gfx/SceneGame02/Panel16.png"};

// The count buttons wait above the top edge and slide down into a column under the list button.
constexpr Vec2 kParked{954, 838};
struct Slide {
    double delay;
    float dy;
};
// For the buttons of 2, 4, 6, 9 and 16 pieces; the fourth leaves a little later than it arrives.
constexpr Slide kOpenSlide[5] = {{0, 250}, {0.2, 350}, {0.4, 450}, {0.5, 550}, {0.8, 650}};
constexpr Slide kCloseSlide[5] = {{0, 250}, {0.2, 350}, {0.4, 450}, {0.6, 550}, {0.8, 650}};

// The game's place in the book: what the results offer to play again.
constexpr int kNumber = 2;

std::string indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

}  // namespace

int SceneGame02::starsFor(int rightDrops, int pickUps) {
    if (pickUps <= 0) return 0;
    return int(5.0 * rightDrops / pickUps);
}

bool SceneGame02::init() {
    bgNotif = app::addSprite(this, "bgNotif", "gfx/BackgroundNotif.png", {512, 384});
    panelButtonPuzzle =
        app::addSprite(this, "panelButtonPuzzle", "gfx/SceneGame02/PanelButtonPuzzle.png", {954, 387}, 2);
    panelButtonPuzzle->setOpacity(0);
    panelPlay = app::addSprite(this, "panelPlay", "gfx/SceneGame02/PanelPlay.png", kBoard);
    panelPlay->setVisible(false);
    helpSprite = app::addSprite(this, "helpSprite", "gfx/SceneGame02/Help.png", {680, 420});
    helpSprite->setTag(20);
    for (int i = 0; i < kLevels; ++i) {
        panelFrame[i] = app::addSprite(this, indexed("panelFrame", i), kFrameFiles[i], kBoard);
        panelFrame[i]->setVisible(false);
    }

    kit.setUp(this, {.number = kNumber});
    menuButtons = app::addMenu(this, "menuButtons", 2);
    const MenuCallback pressed = app::callbackOf(this, &SceneGame02::defaultButtonCallback);
    kit.addHome(menuButtons, {70, 708});
    for (int i = kLevels - 1; i >= 0; --i)
        btnPuzzle[i] = app::addButton(menuButtons, indexed("btnPuzzle", i), kButtonFiles[i], kParked, pressed);
    btnPilihJumlah = app::addButton(menuButtons, "btnPilihJumlah", "gfx/SceneGame02/ButtonPilihJumlahPuzzle.png",
                                    {954, 708}, pressed);

    const Puzzle& largest = kPuzzles[kLevels - 1];
    for (int k = 0; k < kMaxPieces; ++k) trayPos[k] = largest.trayPos[k];

    playOpening();
    return true;
}

void SceneGame02::playOpening() {
    games::GameKit::playTheme();
    listOpen = 0;
    buttonsEnabled = true;
    pieceScale = 0.4f;
    pickUps = 0;
    rightDrops = 0;
    level = 1;
    pieceCount = 2;
    defaultButtonCallback(btnPilihJumlah);

    helpSprite->runAction(forever(seq(moveBy(1.0, 0, -120), moveBy(2.0, 0, 240), moveBy(1.0, 0, -120))));
}

void SceneGame02::defaultButtonCallback(Node* sender) {
    // Once the puzzle is complete the results are on their way: a rebuild now would wipe the
    // counts they are made of.
    if (!buttonsEnabled || isComplete()) return;
    if (sender == btnPilihJumlah) {
        buttonsEnabled = false;
        GlobalVar::playEffect("sfx/touch");
        if (listOpen == 0)
            openList();
        else
            closeList();
        return;
    }
    for (int i = 0; i < kLevels; ++i)
        if (sender == btnPuzzle[i]) chooseCount(i);
}

void SceneGame02::openList() {
    listOpen = 1;
    btnPilihJumlah->runAction(seq(rotateBy(0.6, -90)));
    panelButtonPuzzle->runAction(fadeIn(0.5));
    for (int i = 0; i < kLevels; ++i) {
        const Slide& s = kOpenSlide[i];
        ActionRef slide = seq(delay(s.delay), easeBackOut(moveBy(0.7, 0, -s.dy)));
        if (i == kLevels - 1) slide = seq(slide, call(this, &SceneGame02::bButtonPlayFinish));
        btnPuzzle[i]->runAction(slide);
    }
}

void SceneGame02::closeList() {
    listOpen = 0;
    panelButtonPuzzle->runAction(fadeOut(0.5));
    btnPilihJumlah->runAction(seq(rotateBy(0.6, 90)));
    for (int i = 0; i < kLevels; ++i) {
        const Slide& s = kCloseSlide[i];
        ActionRef slide = seq(delay(s.delay), easeBackIn(moveBy(0.7, 0, s.dy)));
        if (i == kLevels - 1) slide = seq(slide, call(this, &SceneGame02::bButtonPlayFinish));
        btnPuzzle[i]->runAction(slide);
    }
}

void SceneGame02::chooseCount(int index) {
    buttonsEnabled = false;
    GlobalVar::playEffect("sfx/touch");
    // The count takes over when the puzzle is rebuilt, so the piece still travelling to its
    // place is judged complete or not against the puzzle it belongs to.
    levelChosen = index + 1;
    btnPuzzle[index]->runAction(
        app::pressPulseThen(seq(call(this, &SceneGame02::afterOpening), call(this, &SceneGame02::reset))));
    // The list closes at once: the buttons vanish and wait above the screen again. They react
    // again only once the list button has turned back, or a press would turn it twice over.
    listOpen = 0;
    panelButtonPuzzle->runAction(fadeOut(0.5));
    btnPilihJumlah->runAction(seq(delay(0.5), rotateBy(0.6, 90), call(this, &SceneGame02::bButtonPlayFinish)));
    for (MenuItemImage* button : btnPuzzle)
        button->runAction(seq(delay(0.5), fadeOut(0.2), place(kParked.x, kParked.y), fadeIn(0.2)));
}

void SceneGame02::bButtonPlayFinish() { buttonsEnabled = true; }

void SceneGame02::afterOpening() {
    helpSprite->setVisible(false);
    panelPlay->setVisible(true);
}

void SceneGame02::acak() {
    for (int k = 0; k < pieceCount; ++k) slotOf[k] = -1;
    for (int k = 0; k < pieceCount; ++k) {
        int j;
        do {
            j = int(director().lrand48() % pieceCount);
            if (j < 0) j = -j;
        } while (slotOf[j] != -1);
        slotOf[j] = k;
    }
}

void SceneGame02::setAwalSrc() { piecePath = "gfx/SceneGame02/Puzzle" + std::to_string(level) + "/"; }

void SceneGame02::reset() {
    // A count chosen just before the last piece snapped in: the finished puzzle stands.
    if (isComplete()) return;
    level = levelChosen;
    const manifest::PuzzleCut& cut = manifest::puzzleCuts()[size_t(level - 1)];
    pieceCount = int(cut.finalPos.size());
    pieceScale = kPuzzles[level - 1].pieceScale;
    rightDrops = 0;
    pickUps = 0;
    dragging = false;
    acak();

    const Puzzle& puzzle = kPuzzles[level - 1];
    for (int k = 0; k < pieceCount; ++k) {
        targetRect[k] = puzzle.targetRect[k];
        targetPos[k] = {float(cut.finalPos[size_t(k)].x), float(cut.finalPos[size_t(k)].y)};
        trayPos[k] = puzzle.trayPos[k];
    }
    setAwalSrc();
    for (int i = 0; i < kLevels; ++i) panelFrame[i]->setVisible(i == level - 1);

    for (int k = 0; k < kMaxPieces; ++k) removeChildByTag(kFirstPieceTag + k);
    for (int k = 0; k < pieceCount; ++k) {
        Sprite* p =
            app::addSprite(this, indexed("piece", k), piecePath + std::to_string(k + 1) + ".png", trayPos[slotOf[k]]);
        p->setScale(pieceScale);
        p->setTag(kFirstPieceTag + k);
    }
}

void SceneGame02::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || helpSprite->isVisible()) return;
    const Vec2 point = touches.front()->location;
    // Every waiting piece under the finger is picked up; the last one in order is dragged.
    for (int k = 0; k < pieceCount; ++k) {
        Node* p = piece(k);
        if (!p || !app::hitsBoundingBox(p, point) || p->position() == targetPos[k]) continue;
        sAmbil();
        // A piece still on its way home or to its place stops there and follows the finger.
        p->stopAllActions();
        p->setZOrder(1);
        p->runAction(seq(spawn(scaleTo(0.3, 1.0f), fadeIn(0.3))));
        dragging = true;
        dragged = k;
        pickUps += 1;
    }
}

void SceneGame02::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty() || helpSprite->isVisible() || !dragging) return;
    if (Node* p = piece(dragged)) p->setPosition(touches.front()->location);
}

void SceneGame02::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty() || helpSprite->isVisible() || !dragging) return;
    dragging = false;
    Node* p = piece(dragged);
    if (!p) return;
    // The finger decides, not where the piece's centre happens to be.
    if (app::hitsRect(targetRect[dragged], touches.front()->location)) {
        sBenar();
        p->runAction(
            seq(moveTo(0.2, targetPos[dragged].x, targetPos[dragged].y), call(this, &SceneGame02::cekSelesai)));
        rightDrops += 1;
    } else {
        sSalah();
        const Vec2 home = trayPos[slotOf[dragged]];
        p->runAction(spawn(moveTo(0.3, home.x, home.y), scaleTo(0.3, pieceScale)));
    }
}

void SceneGame02::onTouchesCancelled(const std::vector<Touch*>& touches) {
    if (touches.empty() || helpSprite->isVisible() || !dragging) return;
    // The system took the finger away: the piece goes home unjudged, and its pick-up is not held
    // against the child.
    dragging = false;
    pickUps -= 1;
    if (Node* p = piece(dragged)) {
        const Vec2 home = trayPos[slotOf[dragged]];
        p->runAction(spawn(moveTo(0.3, home.x, home.y), scaleTo(0.3, pieceScale)));
    }
}

void SceneGame02::cekSelesai() {
    for (int k = 0; k < pieceCount; ++k) {
        Node* p = piece(k);
        if (!p || p->position() != targetPos[k]) return;
    }
    kit.finish();
    runAction(seq(delay(0.5), call(this, &SceneGame02::sRing), call(this, &SceneGame02::showParticle), delay(1.5),
                  call(&kit, &games::GameKit::afterClosing)));
}

void SceneGame02::sRing() { GlobalVar::playEffect("sfx/starall"); }
void SceneGame02::sAmbil() { GlobalVar::playEffect("sfx/touch"); }
void SceneGame02::sBenar() { GlobalVar::playEffect("sfx/star"); }
void SceneGame02::sSalah() { GlobalVar::playEffect("sfx/salah"); }

void SceneGame02::showParticle() {
    auto sparkle = ParticleFlower::create("gfx/ResultsBintangGold.png");
    sparkle->setName("sparkle");
    sparkle->setDuration(1.0f);
    sparkle->setSpeed(150);
    sparkle->setLife(1.0f);
    sparkle->setPosition({512, 384});
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle.get(), 1);
}

games::Results SceneGame02::results() const { return {0, starsFor(rightDrops, pickUps), 0}; }
