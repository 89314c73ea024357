#include "front/grownups_page.h"

#include <string>
#include <utility>

#include "app/GlobalVar.h"
#include "app/scene_kit.h"

using namespace eng;

namespace {

// The rows, from the top. A new choice is one more line here (and its key in app/choices.h).
const GrownUpsPage::Row kRows[] = {
    {"wordsLit", &app::kWordsLit, "words lit as they are read"},
    {"reducedMotion", &app::kReducedMotion, "reduced motion"},
    {"ownVoice", &app::kOwnVoice, "read in my voice", "the book's voice"},
    {"record", nullptr, "record the story in my voice", nullptr, &GrownUpsPage::openRecording},
};
static_assert(std::size(kRows) <= GrownUpsPage::kRowPlaces, "the panel has room for this many rows");

constexpr const char* kFont = "fonts/ARLRDBD.TTF";
constexpr Color3 kInk{40, 40, 60};
// Rows a finger's width apart and as wide as the panel: a grown-up's thumb finds them at once.
constexpr float kFirstRowY = 540, kRowStep = 120;
constexpr float kWordsLeft = 36, kWordsWidth = 540;
constexpr float kSwitchRight = 100;  // the switch's centre, from the row's right end
// Over the rows and the cross; the recording screen's own gate is above its buttons.
constexpr int kRecordingZ = 10;

const char* switchPicture(bool on) { return on ? "gfx/SwitchOn.png" : "gfx/SwitchOff.png"; }

}  // namespace

std::span<const GrownUpsPage::Row> GrownUpsPage::rows() { return kRows; }

Ref<GrownUpsPage> GrownUpsPage::create(std::function<void()> changed) {
    Ref<GrownUpsPage> page = make<GrownUpsPage>();
    page->changed_ = std::move(changed);
    if (!page->init()) return nullptr;
    return page;
}

bool GrownUpsPage::init() {
    setName("grownUpsPage");
    grownUpsShade = app::addSprite(this, "grownUpsShade", "gfx/GateShade.png", {512, 384});
    grownUpsPanel = app::addSprite(this, "grownUpsPanel", "gfx/GrownUpsPanel.png", {512, 384});
    grownUpsTitle = app::addLabel(this, "grownUpsTitle", "For grown-ups", kFont, 48, {512, 650}, {600, 70});
    grownUpsTitle->setColor(kInk);
    btnCloseGrownUps = app::addSprite(this, "btnCloseGrownUps", "gfx/ButtonClose.png", {900, 660});
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        const std::string name = kRows[i].name;
        Sprite* band =
            app::addSprite(this, name + "Row", "gfx/GrownUpsRow.png", {512, kFirstRowY - kRowStep * float(i)});
        const Size s = band->contentSize();
        rowBand[size_t(i)] = band;
        rowWords[size_t(i)] =
            app::addLabel(band, name + "Words", "", kFont, 36, {kWordsLeft + kWordsWidth / 2, s.height / 2},
                          {kWordsWidth, s.height}, HAlign::Left);
        rowWords[size_t(i)]->setColor(kInk);
        const bool isSwitch = kRows[i].isSwitch();
        rowSwitch[size_t(i)] = app::addSprite(band, name + (isSwitch ? "Switch" : "Button"),
                                              isSwitch ? switchPicture(false) : "gfx/ButtonNext.png",
                                              {s.width - kSwitchRight, s.height / 2});
        show(i);
    }
    setVisible(false);
    setTouchEnabled(true);
    return true;
}

// Ahead of the scene's delegates and button menus, so nothing behind the open page answers.
void GrownUpsPage::registerWithTouchDispatcher() { app::registerSingleTouch(this, kMenuTouchPriority - 1, true); }

void GrownUpsPage::open() {
    if (open_) return;
    // What another part of the book may have changed since is shown as it is stored now.
    for (int i = 0; i < int(std::size(kRows)); ++i) show(i);
    open_ = true;
    pressed_ = kNothing;
    setVisible(true);
}

void GrownUpsPage::close() {
    open_ = false;
    pressed_ = kNothing;
    setVisible(false);
}

front::RecordingScreen* GrownUpsPage::recordingScreen() const {
    return recording_ && recording_->parent() ? recording_.get() : nullptr;
}

void GrownUpsPage::openRecording() {
    if (recordingScreen()) return;
    recording_ = front::openRecordingScreen(this, kRecordingZ);
}

bool GrownUpsPage::backKey() {
    if (!open_) return false;
    if (front::RecordingScreen* screen = recordingScreen()) return screen->backKey();
    GlobalVar::playEffect("sfx/touch");
    close();
    return true;
}

void GrownUpsPage::show(int row) {
    const Row& r = kRows[row];
    if (!r.isSwitch()) {
        rowWords[size_t(row)]->setText(r.wordsOn);
        return;
    }
    const bool on = app::isOn(*r.choice);
    rowSwitch[size_t(row)]->setTexture(switchPicture(on));
    rowWords[size_t(row)]->setText(!on && r.wordsOff ? r.wordsOff : r.wordsOn);
}

void GrownUpsPage::flip(int row) {
    if (!kRows[row].isSwitch()) {
        (this->*kRows[row].opens)();
        return;
    }
    const app::Choice& choice = *kRows[row].choice;
    app::set(choice, !app::isOn(choice));
    show(row);
    if (changed_) changed_();
}

int GrownUpsPage::targetAt(Vec2 p) const {
    if (app::isTouches(btnCloseGrownUps, p)) return kCross;
    for (int i = 0; i < int(std::size(kRows)); ++i)
        if (app::isTouches(rowBand[size_t(i)], p)) return i;
    return kNothing;
}

bool GrownUpsPage::onTouchBegan(Touch* touch) {
    // The recording screen in front takes its own touches.
    if (!open_ || recordingScreen()) return false;
    pressed_ = targetAt(app::getTouchPoint(touch));
    if (pressed_ == kNothing) return true;
    GlobalVar::playEffect("sfx/touch");
    (pressed_ == kCross ? btnCloseGrownUps : rowSwitch[size_t(pressed_)])->runAction(app::pressPulse());
    return true;
}

void GrownUpsPage::onTouchEnded(Touch* touch) {
    const int began = std::exchange(pressed_, kNothing);
    // A touch that slides from one row to another flips neither.
    if (!open_ || recordingScreen() || began == kNothing || targetAt(app::getTouchPoint(touch)) != began) return;
    if (began == kCross)
        close();
    else
        flip(began);
}

void GrownUpsPage::onTouchCancelled(Touch*) { pressed_ = kNothing; }
