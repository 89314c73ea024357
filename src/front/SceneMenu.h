// The title screen and hub: title, hero, logos and three buttons, each dropping a full-screen
// panel from above (story picker, game picker, settings), and the exit dialog on the back key.
// Buttons are plain pictures handled by hand: a touch that begins on one plays the touch sound
// and the press pulse and arms the menu; the action follows when an armed touch ends on a button.
#pragma once

#include <array>
#include <vector>

#include "app/scene_kit.h"
#include "engine/engine.h"

class SceneMenu : public eng::Layer {
public:
    static eng::Ref<SceneMenu> create() { return app::createLayer<SceneMenu>(); }
    static eng::Ref<eng::Scene> scene() { return app::sceneWith<SceneMenu>("SceneMenu", true); }

    bool init();
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void keyBackClicked() override;
    // While the menu is in the running scene it listens to the activity's volume notification.
    void onEnter() override;
    void onExit() override;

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

    bool isMainActive() const { return mainActive; }
    bool isSettingsActive() const { return settingsActive; }
    bool isGamesActive() const { return gamesActive; }
    bool isStoryActive() const { return storyActive; }
    bool isExitActive() const { return exitActive; }
    bool isTouchArmed() const { return touchArmed; }
    int getSelectedStory() const { return selectedStory; }

private:
    void buildSettingsPanel();
    void buildStoryPicker();
    void buildGamePicker();
    void buildExitDialog();
    void touchBeganSettings(eng::Vec2 p);
    void touchEndedSettings(eng::Vec2 p);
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
    std::array<eng::Sprite*, 4> btnPermainan{};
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
    eng::Sprite* titleSetting = nullptr;
    eng::Sprite* teksMirvaloCom = nullptr;
    eng::Sprite* teksSetting = nullptr;

    // State.
    bool mainActive = false, settingsActive = false, gamesActive = false, storyActive = false, exitActive = false;
    bool touchArmed = false;
    bool titleReady = false;
    bool charaReady = false;
    int selectedStory = 0;
    int selectedGame = 0;
    eng::Vec2 lastTouch;
    float soundOffset = 0;
    bool draggingSound = false;
    // A second choice during the half second before a page or game starts must not replace the
    // menu again.
    app::Leaving leaving;
};
