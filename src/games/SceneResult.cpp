/*
 * Shows the outcome that a game left in GlobalVar and offers two ways on. init builds every
 * sprite, then playOpening hides the animated ones by scaling them to zero and queues the gold
 * stars. The last star's action calls showFinal, which brings in the verdict and the buttons. A
 * button touch stores destination and, after its pulse, reaches afterClosing; the back key goes
 * there directly.
 */
#include "games/SceneResult.h"

#include <string>

#include "app/GlobalVar.h"
#include "app/ways.h"

using namespace eng;

namespace {

// Loaded in playOpening and unloaded in afterClosing from this one list. The touch sound is not in
// it, so leaving does not unload that one.
constexpr const char* kEffects[] = {"sfx/star",    "sfx/starall", "sfx/result1", "sfx/result2",
                                    "sfx/result3", "sfx/result4", "sfx/result5"};

constexpr float kStarX[5] = {458, 558, 658, 758, 858};

std::string indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

// A button reacts only at its full size: not while it grows in, nor during its own press pulse.
bool isFullSize(const Node* button) { return button->scaleX() == 1.0f && button->scaleY() == 1.0f; }

}  // namespace

bool SceneResult::init() {
    bgNotif = app::addSprite(this, "bgNotif", "gfx/BackgroundNotif.png", {512, 384});
    dialogBox = app::addSprite(this, "dialogBox", "gfx/ResultsDialogBox.png", {512, 414});
    titleSprite = app::addSprite(this, "titleSprite", "gfx/ResultsTitle.png", {512, 678});
    gameIcon.clear();
    // File names count from 1 and the vector from 0: game 4 has ButtonPermainan4.png at index 3.
    // All icons share one spot, and playOpening shows at most one.
    for (int i = 0; i < app::gameCount(); ++i)
        gameIcon.push_back(app::addSprite(this, indexed("gameIcon", i),
                                          "gfx/ButtonPermainan" + std::to_string(i + 1) + ".png", {238, 384}));
    panelSkor = app::addSprite(this, "panelSkor", "gfx/ResultsPanelSkordanBintang.png", {658, 488});
    panelBintang = app::addSprite(this, "panelBintang", "gfx/ResultsPanelSkordanBintang.png", {658, 282});
    for (int i = 0; i < 5; ++i)
        bintangAbu[i] = app::addSprite(this, indexed("bintangAbu", i), "gfx/ResultsBintangAbu.png", {kStarX[i], 289});
    for (int i = 0; i < 5; ++i)
        bintangGold[i] =
            app::addSprite(this, indexed("bintangGold", i), "gfx/ResultsBintangGold.png", {kStarX[i], 289});
    btnMainLagi = app::addSprite(this, "btnMainLagi", "gfx/ResultsButtonMainLagi.png", {65, 80});
    btnMenu = app::addSprite(this, "btnMenu", "gfx/ResultsButtonMenu.png", {960, 80});
    for (int i = 0; i < 5; ++i) {
        hasil[i] =
            app::addSprite(this, indexed("hasil", i), "gfx/ResultsHasil" + std::to_string(i + 1) + ".png", {658, 488});
        hasil[i]->setScale(0);
    }
    labelScore = app::addLabel(this, "labelScore", std::to_string(GlobalVar::resultsScore), "fonts/MarkerFelt.ttf", 55,
                               {658, 488}, {120, 96}, HAlign::Center, VAlign::Center);
    labelScore->setColor({0, 0, 0});
    // Type 0 shows a verdict picture where the score would stand; other types keep the score.
    if (GlobalVar::resultsType == 0) labelScore->setVisible(false);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    destination = kMenu;
    // The menu, or the same game again.
    std::vector<std::vector<std::string>> ahead{app::menuPictures()};
    // Pictures for play again are decoded ahead only if the game number is known; the menu's
    // always are.
    if (app::hasGame(GlobalVar::resultsGame))
        ahead.push_back(app::picturesUnder(app::gameFolder(GlobalVar::resultsGame)));
    app::decodeAhead(ahead);
    playOpening();
    return true;
}

void SceneResult::playOpening() {
    for (const char* effect : kEffects) GlobalVar::preloadEffect(effect);

    for (Sprite* icon : gameIcon) icon->setVisible(false);
    // A number outside the list shows no icon instead of indexing past the vector.
    if (GlobalVar::resultsGame >= 1 && GlobalVar::resultsGame <= int(gameIcon.size()))
        gameIcon[size_t(GlobalVar::resultsGame - 1)]->setVisible(true);

    for (Sprite* star : bintangGold) star->setScale(0);
    btnMainLagi->setScale(0);
    btnMenu->setScale(0);

    // Each star pops half a second after the one before; a full house ends on its own sound.
    const int n = GlobalVar::resultsStar;
    // With no stars, or a count outside 1 to 5, no star action would ever call showFinal, so it
    // runs at once; otherwise the buttons would stay at scale zero.
    if (n < 1 || n > 5) {
        showFinal();
        return;
    }
    for (int k = 1; k <= n; ++k) {
        // Star k starts at 1.0 + 0.5 * (k - 1) seconds and grows for half a second. With three
        // stars the last starts at 2.0, and showFinal follows at 2.5.
        std::vector<ActionRef> steps{delay(1.0 + 0.5 * (k - 1)),
                                     k == 5 ? call(this, &SceneResult::sStarAll) : call(this, &SceneResult::sStar),
                                     easeBackOut(scaleTo(0.5, 1.0f))};
        if (k == n) steps.push_back(call(this, &SceneResult::showFinal));
        bintangGold[k - 1]->runAction(seq(std::move(steps)));
    }
}

void SceneResult::sStar() { GlobalVar::playEffect("sfx/star"); }

void SceneResult::sStarAll() { GlobalVar::playEffect("sfx/starall"); }

void SceneResult::showFinal() {
    const int n = GlobalVar::resultsStar;
    if (n >= 1 && n <= 5) {
        GlobalVar::playEffect("sfx/result" + std::to_string(n));
        // The verdict picture grows to 0.7 and only for type 0, matching the score label that init
        // hides for that type.
        if (GlobalVar::resultsType == 0) hasil[n - 1]->runAction(easeBackOut(scaleTo(0.5, 0.7f)));
    }
    btnMainLagi->runAction(scaleTo(0.5, 1.0f));
    btnMenu->runAction(scaleTo(0.5, 1.0f));
}

void SceneResult::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 point = touches.front()->location;
    if (app::hitsBoundingBox(btnMainLagi, point) && isFullSize(btnMainLagi)) {
        GlobalVar::playEffect("sfx/touch");
        // Stored before the pulse, because afterClosing reads it only when the pulse has ended.
        destination = kPlayAgain;
        btnMainLagi->runAction(app::pressPulseThen(call(this, &SceneResult::afterClosing)));
        return;
    }
    if (app::hitsBoundingBox(btnMenu, point) && isFullSize(btnMenu)) {
        GlobalVar::playEffect("sfx/touch");
        destination = kMenu;
        btnMenu->runAction(app::pressPulseThen(call(this, &SceneResult::afterClosing)));
    }
}

// Unlike the buttons, the key needs no full size and no pulse, so it can leave while the stars are
// still popping.
void SceneResult::keyBackClicked() {
    GlobalVar::playEffect("sfx/touch");
    destination = kMenu;
    afterClosing();
}

void SceneResult::afterClosing() {
    // The key and a pulsing button can both arrive here; once a leave has started, later calls do
    // nothing.
    if (leaving.isLeaving()) return;
    for (const char* effect : kEffects) GlobalVar::unloadEffect(effect);

    // A game number that no scene answers to leaves the results showing, its buttons still live;
    // without a game handed over, play again leads to the menu.
    const int again = destination == kPlayAgain ? GlobalVar::resultsGame : 0;
    const app::Stop to = again != 0 ? app::game(again) : app::kMenu;
    // leaving starts only after the move is accepted. Starting it earlier would make a refused
    // move block every later try.
    if (!app::leave(app::kResults, to)) return;
    leaving.start();
    // The stars still popping must not sound through the fade.
    app::silenceTree(this);
}
