// The title screen and hub: title, hero, logos and three buttons, each dropping a full-screen
// panel from above (story picker, game picker, settings), and the exit dialog on the back key.
// Buttons are plain pictures in one table per panel: a touch that begins on one plays the touch
// sound and the press pulse and arms the menu; the action follows the button under the finger
// when an armed touch ends.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/parental_gate.h"
#include "app/scene_kit.h"
#include "engine/engine.h"

class GrownUpsPage;

class SceneMenu : public eng::Layer {
public:
    static eng::Ref<SceneMenu> create() { return app::createLayer<SceneMenu>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneMenu>(app::kMenu, true); }

    bool init();
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    // The system took the finger away: the knob stays where the drag left it.
    void onTouchCancelled(eng::Touch* touch) override;
    void keyBackClicked() override;
    // While the menu is in the running scene it listens to the activity's volume notification.
    void onEnter() override;
    void onExit() override;

    // Which panel is open; the main screen when none is.
    enum class Panel { Main = 0, Settings = 1, Games = 2, Story = 3, Exit = 4 };
    // n = 0 main screen, 1 settings, 2 games, 3 story, 4 exit dialog; any other n changes nothing.
    void changeBtnAktif(int n);
    void changeSelectedStory(int i);
    void playStory();
    void playGames();
    void playAnimCharaA();
    void bCharaAFinish();
    void sTitle();
    void bTitleFinish();
    void sBg();
    void rate();
    void email();
    void more();
    void exit();

    // The volume slider.
    void updateVolume();
    void changeVolume();
    bool moveBtnSound(eng::Vec2 point);

    bool isMainActive() const { return panel == Panel::Main; }
    bool isSettingsActive() const { return panel == Panel::Settings; }
    bool isGamesActive() const { return panel == Panel::Games; }
    bool isStoryActive() const { return panel == Panel::Story; }
    bool isExitActive() const { return panel == Panel::Exit; }
    bool isTouchArmed() const { return touchArmed; }
    bool isGrownUpsOpen() const;
    int getSelectedStory() const { return selectedStory; }

private:
    // The title's drift, the picker's glow and the hero's bob.
    void playAmbient();
    // What a leave that is given up brings back.
    void rearm();
    // A button of a panel: what a touch does when it begins on it, and what an armed touch does
    // when it ends on it (nothing, and the menu stays armed, when `ended` is empty).
    struct Button {
        eng::Sprite* sprite;
        std::function<void()> began;
        std::function<void()> ended = {};
        bool disarms = true;         // the menu is disarmed after `ended`
        const bool* when = nullptr;  // the button answers only while this is true
        bool byBoundingBox = false;  // the hero is hit by its bounding box
        bool hits(eng::Vec2 p) const;
    };
    // The first button of the open panel under the point, or nullptr.
    const Button* buttonAt(eng::Vec2 p) const;
    void buildButtonTables();
    // The touch sound and the pulse, then the menu is armed.
    std::function<void()> pressing(eng::Sprite* button);
    // Rate, mail and more apps leave the book: they are called only once the gate lets them.
    void throughGate(void (SceneMenu::*call)());
    void openPanel(Panel p);
    // Behind the gate, over the settings panel.
    void openGrownUps();
    // The endless floating (the title's drift, the hero's bob, the story picker's glows and its
    // chosen page's pulse) runs unless reduced motion is on, and follows it when it changes.
    void applyMotion();
    void startFloating();
    void stopFloating();
    // Lifts the open panel; a page or game start still waiting for its half second is cancelled.
    void closePanel();
    void startAfterPulse(eng::Sprite* on, void (SceneMenu::*start)());
    eng::Sprite* panelSprite(Panel p) const;

    void buildSettingsPanel();
    void buildStoryPicker();
    void buildGamePicker();
    void buildExitDialog();
    void toggleMusic();
    // The press of a button: the touch sound and the pulse, without a call.
    void press(eng::Sprite* button);
    // Bar and knob from GlobalVar::volume.
    void refreshVolume();
    static void panelDrop(eng::Sprite* panel);
    static void panelLift(eng::Sprite* panel);

    // Main screen.
    eng::Sprite* bgMenu = nullptr;
    eng::Sprite* charaA = nullptr;
    eng::Sprite* titleMenu = nullptr;
    eng::Sprite* logoTiwu = nullptr;
    eng::Sprite* logoMirvalo = nullptr;
    eng::Sprite* btnBermain = nullptr;
    eng::Sprite* btnCerita = nullptr;
    eng::Sprite* btnMenu = nullptr;
    eng::Sprite* panelPermainan = nullptr;
    eng::Sprite* panelSetting = nullptr;
    eng::Sprite* panelCerita = nullptr;
    eng::Sprite* panelKeluar = nullptr;

    // Story picker.
    eng::Sprite* glowPreview1 = nullptr;
    eng::Sprite* glowPreview2 = nullptr;
    std::vector<eng::Sprite*> preview;
    eng::Sprite* panelButtonStory = nullptr;
    eng::Sprite* btnHomeStory = nullptr;
    eng::Sprite* btnOtomatis = nullptr;
    eng::Sprite* btnBacaSendiri = nullptr;

    // Game picker.
    std::vector<eng::Sprite*> btnPermainan;  // one a game, as kGameButtons
    eng::Sprite* titlePermainan = nullptr;
    eng::Sprite* btnClosePermainan = nullptr;

    // Exit dialog.
    eng::Sprite* titleKeluar = nullptr;
    eng::Sprite* teksReview = nullptr;
    eng::Sprite* btnCloseKeluar = nullptr;
    eng::Sprite* btnReview = nullptr;
    eng::Sprite* btnKeluar = nullptr;

    // Settings panel.
    eng::Sprite* speaker = nullptr;
    eng::Sprite* barAudio = nullptr;
    eng::ProgressBar* barAudioFull = nullptr;
    eng::Sprite* soundCursor = nullptr;
    eng::Sprite* btnCloseSetting = nullptr;
    eng::Sprite* btnMusik = nullptr;
    eng::Sprite* btnRate = nullptr;
    eng::Sprite* btnMail = nullptr;
    eng::Sprite* btnMore = nullptr;
    eng::Sprite* btnGrownUps = nullptr;
    eng::Sprite* titleSetting = nullptr;
    eng::Sprite* teksMirvaloCom = nullptr;
    eng::Sprite* teksSetting = nullptr;

    // State.
    Panel panel = Panel::Main;
    std::array<std::vector<Button>, 5> buttons;  // by Panel
    bool touchArmed = false;
    bool titleReady = false;
    bool charaReady = false;
    bool motionReduced = false;  // the floating has been stopped for reduced motion
    int selectedStory = 0;
    int selectedGame = 0;
    eng::Vec2 lastTouch;
    float soundOffset = 0;
    bool draggingSound = false;
    // A second choice during the half second before a page or game starts must not replace the
    // menu again.
    app::Leaving leaving;
    // Built only when the gate is on.
    app::ParentalGate* gate = nullptr;
    GrownUpsPage* grownUps = nullptr;  // built when first opened
};
