#include "front/SceneMenu.h"

#include <iterator>
#include <string>

#include "app/GlobalVar.h"
#include "app/motion.h"
#include "app/parental_gate.h"
#include "app/ways.h"
#include "front/grownups_page.h"

using namespace eng;

namespace {

// Panels wait above the screen at 1.5 x the visible height and stand at the centre when open,
// where their own coordinates coincide with the screen's.
constexpr Vec2 kPanelAway{512, 1152};

Sprite* addPanel(Node* parent, const char* name) {
    return app::addSprite(parent, name, "gfx/BackgroundNotif.png", kPanelAway);
}

// The previews stand three to a row, rows from the top, numbered left to right.
Vec2 previewPosition(int i) {
    constexpr float kColumns[3] = {116, 375, 634};
    return {kColumns[i % 3], 680.0f - 160.0f * float(i / 3)};
}

// The game picker: a button for each game of the book, in its order, where it stands and the
// title it says as its game is chosen.
struct GameButton {
    float x;
    const char* title;
};
constexpr GameButton kGameButtons[] = {
    {153, "sfx/title_mencari_perbedaan"},
    {390, "sfx/title_bermain_puzzle"},
    {627, "sfx/title_bermain_tangkap_telur"},
    {864, "sfx/title_bermain_tebak_gambar"},
};

// Where the title rests, and its ten-second drift that comes back there.
constexpr Vec2 kTitlePlace{662, 600};
constexpr int kFloating = 33;  // the tag of an endless floating action

ActionRef tagged(ActionRef action) {
    action->setTag(kFloating);
    return action;
}
ActionRef titleDrift() { return tagged(forever(seq(moveBy(2.5, 50, -40), moveBy(5.0, -100, 0), moveBy(2.5, 50, 40)))); }
ActionRef glowSpin(double seconds, float degrees) { return tagged(forever(rotateBy(seconds, degrees))); }
ActionRef previewPulse() { return tagged(forever(seq(scaleTo(0.5, 0.75f), scaleTo(0.5, 1.0f)))); }

}  // namespace

bool SceneMenu::init() {
    GlobalVar::jniLogEvent("SceneMenu");

    // The main screen, in drawing order.
    bgMenu = app::addSprite(this, "bgMenu", "gfx/BackgroundMenu.png", {512, 384});
    charaA = app::addSprite(this, "charaA", "gfx/CharaA.png", {240, 284});
    titleMenu = app::addSprite(this, "titleMenu", "gfx/Title.png", kTitlePlace);
    logoTiwu = app::addSprite(this, "logoTiwu", "gfx/LogoTiwu.png", {90, 712});
    logoMirvalo = app::addSprite(this, "logoMirvalo", "gfx/LogoMirvalo.png", {956, 712});
    btnBermain = app::addSprite(this, "btnBermain", "gfx/ButtonBermain.png", {832, 330});
    btnCerita = app::addSprite(this, "btnCerita", "gfx/ButtonCerita.png", {582, 330});
    btnMenu = app::addSprite(this, "btnMenu", "gfx/ButtonMenu.png", {960, 64});
    panelPermainan = addPanel(this, "panelPermainan");
    panelSetting = addPanel(this, "panelSetting");
    panelCerita = addPanel(this, "panelCerita");
    panelKeluar = addPanel(this, "panelKeluar");

    buildSettingsPanel();
    buildStoryPicker();
    buildGamePicker();
    buildExitDialog();

    buildButtonTables();
    motionReduced = app::reducedMotion();

    // The way out of the book waits behind a question for grown-ups, above every panel.
    if (app::parentalGateEnabled()) {
        auto g = app::ParentalGate::create();
        gate = g.get();
        addChild(g.get(), 100);
    }

    setKeypadEnabled(true);
    setTouchEnabled(true);

    changeBtnAktif(0);

    // The title voice at 0.5 s; the title answers taps and the theme starts at 2.4 s.
    titleReady = false;
    runAction(seq(delay(0.5), call(this, &SceneMenu::sTitle), delay(1.9), call(this, &SceneMenu::bTitleFinish),
                  call(this, &SceneMenu::sBg)));

    changeSelectedStory(0);
    glowPreview1->setPosition(preview[0]->position());
    glowPreview2->setPosition(preview[0]->position());
    playAmbient();
    // A leave that does not happen after all gives the menu back as it was.
    leaving.onFailed([this] { rearm(); });
    return true;
}

void SceneMenu::playAmbient() {
    // The title's ten-second drift and the glow's turning; none where motion is reduced.
    if (!motionReduced) {
        titleMenu->runAction(titleDrift());
        glowPreview1->runAction(glowSpin(10.0, 360));
        glowPreview2->runAction(glowSpin(5.0, -360));
    }
    // The hero tries to bob at 3 s and then every 6 s.
    charaReady = true;
    bgMenu->runAction(forever(seq(delay(3.0), call(this, &SceneMenu::playAnimCharaA), delay(3.0))));
}

void SceneMenu::rearm() {
    // The scene that was asked for cannot be had: the menu moves and sounds again as it did.
    titleReady = true;
    playAmbient();
    sBg();
}

void SceneMenu::buildStoryPicker() {
    glowPreview1 = app::addSprite(panelCerita, "glowPreview1", "gfx/GlowPreviewScene.png", {});
    glowPreview2 = app::addSprite(panelCerita, "glowPreview2", "gfx/GlowPreviewScene.png", {});
    preview.assign(size_t(GlobalVar::numScene), nullptr);
    for (int i = 0; i < GlobalVar::numScene; ++i)
        preview[size_t(i)] = app::addSprite(panelCerita, "preview[" + std::to_string(i) + "]",
                                            "gfx/PreviewScene" + std::to_string(i + 1) + ".png", previewPosition(i));
    panelButtonStory = app::addSprite(panelCerita, "panelButtonStory", "gfx/PanelButtonStory.png", {902, 437});
    btnHomeStory = app::addSprite(panelCerita, "btnHomeStory", "gfx/ButtonHomeStory.png", {905, 629});
    btnOtomatis = app::addSprite(panelCerita, "btnOtomatis", "gfx/ButtonOtomatis.png", {905, 437});
    btnBacaSendiri = app::addSprite(panelCerita, "btnBacaSendiri", "gfx/ButtonBacaSendiri.png", {905, 244});
}

void SceneMenu::buildGamePicker() {
    btnPermainan.clear();
    for (size_t i = 0; i < std::size(kGameButtons); ++i) {
        Sprite* button =
            app::addSprite(panelPermainan, "btnPermainan[" + std::to_string(i) + "]",
                           "gfx/ButtonPermainan" + std::to_string(i + 1) + ".png", {kGameButtons[i].x, 385}, 6);
        button->setAnchorPoint({0.5f, 0.5f});
        btnPermainan.push_back(button);
    }
    titlePermainan = app::addSprite(panelPermainan, "titlePermainan", "gfx/TitlePermainan.png", {512, 582});
    btnClosePermainan = app::addSprite(panelPermainan, "btnClosePermainan", "gfx/ButtonClose.png", {970, 714});
}

void SceneMenu::buildExitDialog() {
    titleKeluar = app::addSprite(panelKeluar, "titleKeluar", "gfx/Title.png", {512, 580});
    teksReview = app::addSprite(panelKeluar, "teksReview", "gfx/TeksReview.png", {512, 350});
    btnCloseKeluar = app::addSprite(panelKeluar, "btnCloseKeluar", "gfx/ButtonClose.png", {970, 714});
    btnReview = app::addSprite(panelKeluar, "btnReview", "gfx/ButtonReview.png", {712, 210});
    btnKeluar = app::addSprite(panelKeluar, "btnKeluar", "gfx/ButtonKeluar.png", {312, 210});
}

void SceneMenu::registerWithTouchDispatcher() { app::registerSingleTouch(this, touchPriority() + 2, true); }

void SceneMenu::changeBtnAktif(int n) {
    if (n < 0 || n > 4) return;
    panel = Panel(n);
}

void SceneMenu::changeSelectedStory(int i) {
    selectedStory = i;
    for (Sprite* p : preview) {
        p->stopAllActions();
        p->setScale(1.0f);
    }
    if (i < 0 || i >= int(preview.size())) return;
    // The chosen page first, then the games.
    std::vector<std::vector<std::string>> ahead{app::picturesUnder(app::pageFolder(i + 1))};
    for (int n = 1; n <= app::gameCount(); ++n) ahead.push_back(app::picturesUnder(app::gameFolder(n)));
    app::decodeAhead(ahead);
    Sprite* chosen = preview[size_t(i)];
    if (!motionReduced) chosen->runAction(previewPulse());
    glowPreview1->setPosition(chosen->position());
    glowPreview2->setPosition(chosen->position());
}

void SceneMenu::applyMotion() {
    const bool reduced = app::reducedMotion();
    if (reduced == motionReduced) return;
    motionReduced = reduced;
    if (reduced)
        stopFloating();
    else
        startFloating();
}

void SceneMenu::stopFloating() {
    // Everything comes to rest where it stands when still.
    titleMenu->stopActionByTag(kFloating);
    titleMenu->setPosition(kTitlePlace);
    for (Sprite* glow : {glowPreview1, glowPreview2}) {
        glow->stopActionByTag(kFloating);
        glow->setRotation(0);
    }
    for (Sprite* p : preview) {
        p->stopActionByTag(kFloating);
        p->setScale(1.0f);
    }
}

void SceneMenu::startFloating() {
    titleMenu->setPosition(kTitlePlace);
    titleMenu->runAction(titleDrift());
    glowPreview1->runAction(glowSpin(10.0, 360));
    glowPreview2->runAction(glowSpin(5.0, -360));
    if (selectedStory >= 0 && selectedStory < int(preview.size()))
        preview[size_t(selectedStory)]->runAction(previewPulse());
}

void SceneMenu::panelDrop(Sprite* panel) { panel->runAction(easeBounceOut(moveBy(1.0, 0, -768))); }

void SceneMenu::panelLift(Sprite* panel) { panel->runAction(easeOut(moveBy(0.8, 0, 768), 0.5f)); }

void SceneMenu::press(Sprite* button) {
    GlobalVar::playEffect("sfx/touch");
    button->runAction(app::pressPulse());
}

std::function<void()> SceneMenu::pressing(Sprite* button) {
    return [this, button] {
        press(button);
        touchArmed = true;
    };
}

void SceneMenu::buildButtonTables() {
    auto& main = buttons[size_t(Panel::Main)];
    main = {
        {btnBermain,
         [this] {
             audio().stopAllEffects();
             pressing(btnBermain)();
         },
         [this] {
             GlobalVar::playEffect("sfx/general_pilih_permainan");
             openPanel(Panel::Games);
         }},
        {btnCerita,
         [this] {
             // The story picker always opens on page 1.
             changeSelectedStory(0);
             pressing(btnCerita)();
         },
         [this] { openPanel(Panel::Story); }},
        {btnMenu, pressing(btnMenu),
         [this] {
             refreshVolume();
             openPanel(Panel::Settings);
         }},
        {.sprite = titleMenu,
         .began =
             [this] {
                 titleReady = false;
                 titleMenu->runAction(
                     seq(call(this, &SceneMenu::sTitle), delay(3.1), call(this, &SceneMenu::bTitleFinish)));
                 touchArmed = true;
             },
         .when = &titleReady},
        {.sprite = charaA, .began = [this] { playAnimCharaA(); }, .byBoundingBox = true},
    };

    auto& games = buttons[size_t(Panel::Games)];
    games = {{btnClosePermainan, pressing(btnClosePermainan), [this] { closePanel(); }}};
    for (int i = 0; i < int(btnPermainan.size()); ++i) {
        // The game starts from the touch alone, wherever the finger goes next.
        games.push_back({btnPermainan[size_t(i)], [this, i] {
                             selectedGame = i;
                             press(btnPermainan[size_t(i)]);
                             startAfterPulse(btnBermain, &SceneMenu::playGames);
                         }});
    }

    buttons[size_t(Panel::Settings)] = {
        {btnCloseSetting, pressing(btnCloseSetting), [this] { closePanel(); }},
        // The menu stays armed after the switch.
        {btnMusik, pressing(btnMusik), [this] { toggleMusic(); }, false},
        {btnRate, pressing(btnRate), [this] { throughGate(&SceneMenu::rate); }},
        {btnMore, pressing(btnMore), [this] { throughGate(&SceneMenu::more); }},
        {btnMail, pressing(btnMail), [this] { throughGate(&SceneMenu::email); }},
        {btnGrownUps, pressing(btnGrownUps), [this] { throughGate(&SceneMenu::openGrownUps); }},
        {soundCursor,
         [this] {
             touchArmed = true;
             draggingSound = true;
         }},
        // Where fingers are large against the knob, the whole bar takes it: the knob comes to the
        // finger and follows it from there.
        {barAudio,
         [this] {
             if (!app::smallScreen()) return;
             touchArmed = true;
             draggingSound = true;
             const Vec2 finger = lastTouch;
             lastTouch = soundCursor->position();
             moveBtnSound(finger);
         }},
    };

    auto& story = buttons[size_t(Panel::Story)];
    story = {
        {btnHomeStory, pressing(btnHomeStory), [this] { closePanel(); }},
        {btnOtomatis, pressing(btnOtomatis),
         [this] {
             GlobalVar::autoPlay = true;
             GlobalVar::showNaration = false;
             GlobalVar::playVoice = true;
             startAfterPulse(btnCerita, &SceneMenu::playStory);
         }},
        {btnBacaSendiri, pressing(btnBacaSendiri),
         [this] {
             GlobalVar::autoPlay = false;
             GlobalVar::showNaration = true;
             GlobalVar::playVoice = true;
             startAfterPulse(btnCerita, &SceneMenu::playStory);
         }},
    };
    for (int i = 0; i < int(preview.size()); ++i) {
        story.push_back({preview[size_t(i)], [this, i] {
                             changeSelectedStory(i);
                             GlobalVar::playEffect("sfx/touch");
                             touchArmed = true;
                         }});
    }

    buttons[size_t(Panel::Exit)] = {
        {btnCloseKeluar, pressing(btnCloseKeluar), [this] { closePanel(); }},
        {btnReview, pressing(btnReview), [this] { throughGate(&SceneMenu::rate); }},
        {btnKeluar, pressing(btnKeluar), [this] { exit(); }},
    };
}

bool SceneMenu::Button::hits(Vec2 p) const {
    if (when && !*when) return false;
    return byBoundingBox ? app::hitsBoundingBox(sprite, p) : app::isTouches(sprite, p);
}

const SceneMenu::Button* SceneMenu::buttonAt(Vec2 p) const {
    for (const Button& button : buttons[size_t(panel)])
        if (button.hits(p)) return &button;
    return nullptr;
}

Sprite* SceneMenu::panelSprite(Panel p) const {
    switch (p) {
        case Panel::Settings:
            return panelSetting;
        case Panel::Games:
            return panelPermainan;
        case Panel::Story:
            return panelCerita;
        case Panel::Exit:
            return panelKeluar;
        case Panel::Main:
            break;
    }
    return nullptr;
}

void SceneMenu::openPanel(Panel p) {
    changeBtnAktif(int(p));
    panelDrop(panelSprite(p));
}

namespace {
// The half second between a start button and the page or game it starts.
constexpr int kDelayedStart = 31;
}  // namespace

void SceneMenu::startAfterPulse(Sprite* on, void (SceneMenu::*start)()) {
    ActionRef wait = seq(delay(0.5), call(this, start));
    wait->setTag(kDelayedStart);
    on->runAction(wait);
}

void SceneMenu::closePanel() {
    Sprite* open = panelSprite(panel);
    if (!open) return;
    btnBermain->stopActionByTag(kDelayedStart);
    btnCerita->stopActionByTag(kDelayedStart);
    panelLift(open);
    changeBtnAktif(0);
}

bool SceneMenu::onTouchBegan(Touch* touch) {
    Vec2 p = app::getTouchPoint(touch);
    lastTouch = p;
    draggingSound = false;
    if (const Button* button = buttonAt(p)) button->began();
    return true;
}

void SceneMenu::onTouchMoved(Touch* touch) {
    if (isSettingsActive() && draggingSound) moveBtnSound(app::getTouchPoint(touch));
}

void SceneMenu::onTouchEnded(Touch* touch) {
    Vec2 p = app::getTouchPoint(touch);
    if (!touchArmed) return;
    // The action follows the button under the end of the touch, whichever button armed the menu.
    if (const Button* button = buttonAt(p); button && button->ended) {
        button->ended();
        if (button->disarms) touchArmed = false;
    }
    draggingSound = false;
}

void SceneMenu::onTouchCancelled(Touch* /*touch*/) { draggingSound = false; }

void SceneMenu::throughGate(void (SceneMenu::*call)()) {
    if (!gate) {
        (this->*call)();
        return;
    }
    gate->ask([this, call] { (this->*call)(); });
}

void SceneMenu::openGrownUps() {
    // Built when first asked for: a child's visit to the menu never loads its pictures.
    if (!grownUps) {
        auto page = GrownUpsPage::create([this] { applyMotion(); });
        if (!page) return;
        grownUps = page.get();
        // Above the panels, below the gate.
        addChild(page.get(), 90);
    }
    grownUps->open();
}

bool SceneMenu::isGrownUpsOpen() const { return grownUps && grownUps->isOpen(); }

void SceneMenu::keyBackClicked() {
    if (gate && gate->backKey()) return;
    if (grownUps && grownUps->backKey()) return;
    GlobalVar::playEffect("sfx/touch");
    if (isMainActive())
        openPanel(Panel::Exit);
    else
        closePanel();
}

void SceneMenu::playStory() {
    // A page that does not exist (yet) starts nothing, and the menu stays as it is.
    const app::Stop page = app::page(selectedStory + 1);
    if (!app::canLeave(app::kMenu, page) || leaving.isLeaving()) return;
    // The menu goes silent and still: no hero bob or title voice sounds through the fade.
    app::silenceTree(this);
    audio().stopBackgroundMusic();
    audio().stopAllEffects();
    // The page is built after the theme has stopped, so it can start its own track.
    leaving.start();
    app::leave(app::kMenu, page, leaving.failure());
}

void SceneMenu::playGames() {
    const app::Stop game = app::game(selectedGame + 1);
    if (selectedGame < 0 || selectedGame >= int(std::size(kGameButtons)) || !app::canLeave(app::kMenu, game) ||
        leaving.isLeaving())
        return;
    // The music keeps playing until the game starts its own; nothing else of the menu sounds.
    app::silenceTree(this);
    audio().stopAllEffects();
    GlobalVar::playEffect(kGameButtons[selectedGame].title);
    leaving.start();
    app::leave(app::kMenu, game, leaving.failure());
}

void SceneMenu::playAnimCharaA() {
    // While a panel is open the hero's timer does nothing.
    if (!charaReady || !isMainActive()) return;
    GlobalVar::playEffect("sfx/10Sambarunga");
    charaReady = false;
    // With reduced motion the hero calls out without bobbing, in the bob's time.
    if (motionReduced)
        charaA->runAction(seq(delay(1.0), call(this, &SceneMenu::bCharaAFinish)));
    else
        charaA->runAction(seq(moveBy(0.5, 0, -20), moveBy(0.5, 0, 20), call(this, &SceneMenu::bCharaAFinish)));
}

void SceneMenu::bCharaAFinish() { charaReady = true; }

void SceneMenu::sTitle() { GlobalVar::playEffect("sfx/title"); }

void SceneMenu::bTitleFinish() { titleReady = true; }

void SceneMenu::sBg() {
    // A theme that is already playing (restarted by the ending scene) is left alone.
    if (!audio().isBackgroundMusicPlaying() && GlobalVar::isMusicEnable())
        GlobalVar::playBackgroundMusic("sfx/theme", true);
}

void SceneMenu::rate() { GlobalVar::jniShowRate(); }
void SceneMenu::email() { GlobalVar::jniShowMail(); }
void SceneMenu::more() { GlobalVar::jniShowMore(); }

void SceneMenu::exit() {
    if (leaving.isLeaving() || !app::leave(app::kMenu, app::kBye)) return;
    leaving.start();
    app::silenceTree(this);
}
