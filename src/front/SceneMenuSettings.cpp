// The menu's settings panel: the music switch, the volume slider, the three links out and the
// way to the grown-ups' page.
#include <cmath>

#include "app/GlobalVar.h"
#include "app/motion.h"
#include "app/volume.h"
#include "front/SceneMenu.h"

using namespace eng;

namespace {

// The knob runs from x = 202 (silent) to 822 (full) on the bar's line.
constexpr float kKnobStart = 202;
constexpr float kKnobTravel = 620;
constexpr float kKnobY = 242;

const char* musicPicture(bool on) { return on ? "gfx/ButtonMusikOn.png" : "gfx/ButtonMusikOff.png"; }

}  // namespace

void SceneMenu::buildSettingsPanel() {
    // Children in drawing order, in the panel's coordinates (the screen's while it is open).
    speaker = app::addSprite(panelSetting, "speaker", "gfx/Speaker.png", {128, 242});
    barAudio = app::addSprite(panelSetting, "barAudio", "gfx/BarAudio.png", {512, 242});

    auto bar = ProgressBar::create(Sprite::create("gfx/BarAudioFull.png"));
    bar->setName("barAudioFull");
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(512, 242);
    barAudioFull = bar.get();

    // The Java side's answer is only trusted within 0.0 … 1.0.
    GlobalVar::volume = app::clampVolume(GlobalVar::jniGetVolume());
    barAudioFull->setPercentage(GlobalVar::volume * 100);
    soundOffset = GlobalVar::volume * kKnobTravel;

    panelSetting->addChild(barAudioFull, 0);
    soundCursor =
        app::addSprite(panelSetting, "soundCursor", "gfx/SoundCursor.png", {kKnobStart + soundOffset, kKnobY});
    btnCloseSetting = app::addSprite(panelSetting, "btnCloseSetting", "gfx/ButtonClose.png", {970, 714});
    btnMusik = app::addSprite(panelSetting, "btnMusik", musicPicture(GlobalVar::isMusicEnable()), {281, 360});
    btnRate = app::addSprite(panelSetting, "btnRate", "gfx/ButtonRate.png", {435, 360});
    btnMail = app::addSprite(panelSetting, "btnMail", "gfx/ButtonMail.png", {589, 360});
    btnMore = app::addSprite(panelSetting, "btnMore", "gfx/ButtonMore.png", {743, 360});
    // In the corner across from the cross, away from the children's buttons.
    btnGrownUps = app::addSprite(panelSetting, "btnGrownUps", "gfx/ButtonGrownUps.png", {80, 700});
    titleSetting = app::addSprite(panelSetting, "titleSetting", "gfx/Title.png", {512, 645});
    titleSetting->setScale(0.75f);
    teksMirvaloCom = app::addSprite(panelSetting, "teksMirvaloCom", "gfx/TeksMirvaloCom.png", {512, 170});
    teksSetting = app::addSprite(panelSetting, "teksSetting", "gfx/TeksSetting.png", {512, 492});
}

void SceneMenu::refreshVolume() {
    barAudioFull->setPercentage(GlobalVar::volume * 100);
    soundOffset = GlobalVar::volume * kKnobTravel;
    soundCursor->setPosition(kKnobStart + soundOffset, kKnobY);
}

void SceneMenu::updateVolume() { refreshVolume(); }

void SceneMenu::onEnter() {
    Layer::onEnter();
    director().notificationCenter().addObserver(this, app::kVolumeChanged, [this] {
        // During a transition the running scene is the transition itself: the menu is not showing.
        if (director().runningScene() != parent()) return;
        GlobalVar::volume = app::clampVolume(app::reportedVolume());
        updateVolume();
    });
    director().notificationCenter().addObserver(this, app::kMotionChanged, [this] { applyMotion(); });
}

void SceneMenu::onExit() {
    director().notificationCenter().removeObserver(this, app::kMotionChanged);
    director().notificationCenter().removeObserver(this, app::kVolumeChanged);
    Layer::onExit();
}

void SceneMenu::changeVolume() { GlobalVar::jniSetVolume(); }

bool SceneMenu::moveBtnSound(Vec2 p) {
    // The drag is relative: the knob follows the finger's horizontal movement from where the
    // touch began, wherever the finger is.
    const float dx = p.x - lastTouch.x;
    // A move that is not a number (or overflows) would pass both clamps: it moves nothing.
    if (!std::isfinite(dx)) return false;
    soundOffset += dx;
    bool atEnd = false;
    if (soundOffset < 0) {
        soundOffset = 0;
        atEnd = true;
    }
    if (soundOffset > kKnobTravel) {
        soundOffset = kKnobTravel;
        atEnd = true;
    }
    GlobalVar::volume = soundOffset / kKnobTravel;
    soundCursor->setPosition(kKnobStart + soundOffset, kKnobY);
    barAudioFull->setPercentage(GlobalVar::volume * 100);
    changeVolume();
    lastTouch = p;
    return atEnd;
}

void SceneMenu::toggleMusic() {
    GlobalVar::setMusicEnable(!GlobalVar::isMusicEnable());
    bool on = GlobalVar::isMusicEnable();
    btnMusik->setTexture(musicPicture(on));
    if (on) {
        if (!audio().isBackgroundMusicPlaying()) GlobalVar::playBackgroundMusic("sfx/theme", true);
    } else {
        if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic();
    }
}
