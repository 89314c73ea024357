/*
 * Moves a recording through the phases Idle, Taking and Hearing, driven by touches and by the
 * scheduled frame(). A touch arms a button or a line where it begins and acts only if it ends
 * there too; pressed() then starts, finishes or keeps a take, changes page, or asks the gate
 * before a deletion. While a take runs, frame() polls the microphone and ends the take at the
 * length limit or when the device stops. The unsaved take_ belongs to the current page_ and line_,
 * so changing either lets it go first. show() redraws the screen from those fields and the stored
 * recordings.
 */
#include "front/recording_screen.h"

#include <algorithm>
#include <string>

#include "app/choices.h"
#include "app/own_voice.h"
#include "app/scene_kit.h"
#include "story_text.h"

namespace front {

namespace {

constexpr const char* kFont = "fonts/ARLRDBD.TTF";
constexpr eng::Color3 kInk{40, 40, 60}, kChosen{200, 30, 30}, kDone{30, 120, 60};
constexpr float kLineTop = 600, kLineStep = 56;
constexpr int kDimmed = 90;

// The tick is looked up in the stored recordings on each call, so a row is right again after a
// keep, a deletion or a late refusal as soon as show() runs.
std::string lineRow(int page, int line) {
    return std::string(app::hasOwnRecording(page, line) ? "\u2713 " : "   ") + std::to_string(line) + ". " +
           std::string(manifest::pageLine(page, line));
}

// A hidden button cannot be hit, which is what keeps "keep" and "record again" out of reach
// outside the Hearing phase. A dimmed one still can, so its action has to cope with having nothing
// to do.
bool hits(const RecordingScreen::Button& b, eng::Vec2 p) {
    return b.back && b.back->isVisible() && app::isTouchesScaled(b.back, p);
}

}  // namespace

eng::Ref<RecordingScreen> RecordingScreen::create() { return app::createLayer<RecordingScreen>(); }

// The local Ref ends with this function; the returned pointer relies on the parent, which holds
// the screen as its child until close() removes it.
RecordingScreen* openRecordingScreen(eng::Node* parent, int z) {
    eng::Ref<RecordingScreen> screen = RecordingScreen::create();
    RecordingScreen* raw = screen.get();
    parent->addChild(screen.get(), z);
    return raw;
}

// The words are a sibling of the picture, not its child, so stretching the picture to width by 64
// does not distort them. It also means that hiding a button takes two calls, one for each part.
RecordingScreen::Button RecordingScreen::addButton(const std::string& name, const std::string& words, eng::Vec2 pos,
                                                   float width) {
    Button b;
    b.back = app::addSprite(this, name, "gfx/GateKey.png", pos, 1);
    const eng::Size s = b.back->contentSize();
    // The divisor is at least 1, so a picture that reports no width or height does not cause a
    // division by zero.
    b.back->setScaleX(width / std::max(1.0f, s.width));
    b.back->setScaleY(64 / std::max(1.0f, s.height));
    b.text = app::addLabel(this, name + "Text", words, kFont, 22, pos, {width - 8, 60}, eng::HAlign::Center,
                           eng::VAlign::Center, 2);
    b.text->setColor({255, 255, 255});
    return b;
}

bool RecordingScreen::init() {
    setName("recordingScreen");
    recShade = app::addSprite(this, "recShade", "gfx/GateShade.png", {512, 384});
    recPanel = app::addSprite(this, "recPanel", "gfx/GatePanel.png", {512, 384});
    const eng::Size panel = recPanel->contentSize();
    recPanel->setScaleX(980 / std::max(1.0f, panel.width));
    recPanel->setScaleY(740 / std::max(1.0f, panel.height));
    recTitle = app::addLabel(this, "recTitle", "", kFont, 30, {512, 716}, {900, 44});
    recTitle->setColor(kInk);
    recPreview = app::addSprite(this, "recPreview", "gfx/PreviewScene1.png", {200, 560}, 1);
    recPagePrev = addButton("recPagePrev", "<", {70, 420}, 70);
    recPageNext = addButton("recPageNext", ">", {330, 420}, 70);
    recLarge = app::addLabel(this, "recLarge", "", kFont, 36, {512, 330}, {900, 120});
    recLarge->setColor(kInk);
    recMessage = app::addLabel(this, "recMessage", "", kFont, 20, {512, 248}, {900, 56});
    recMessage->setColor(kChosen);
    recRecord = addButton("recRecord", "record", {130, 170}, 170);
    recKeep = addButton("recKeep", "keep", {320, 170}, 170);
    recAgain = addButton("recAgain", "record again", {510, 170}, 190);
    recDeleteLine = addButton("recDeleteLine", "delete this line", {720, 170}, 210);
    recDeleteAll = addButton("recDeleteAll", "delete every recording", {720, 80}, 300);
    recVoice = addButton("recVoice", "", {300, 80}, 300);
    recClose = addButton("recClose", "close", {930, 716}, 110);
    auto gateRef = app::ParentalGate::create();
    gate = gateRef.get();
    addChild(gateRef.get(), 10);
    setTouchEnabled(true);
    schedule(&RecordingScreen::frame);
    // This comes after all the labels and buttons exist, because it ends in show(), which writes
    // to nearly all of them.
    choosePage(1);
    // Where the aligner must fetch what it needs, it starts now, before the first take is kept.
    app::prepareAligner();
    return true;
}

void RecordingScreen::registerWithTouchDispatcher() {
    app::registerSingleTouch(this, eng::kMenuTouchPriority - 1, true);
}

// A page out of range is ignored, so the arrows can pass page_ - 1 or page_ + 1 unchecked: on page
// 1 the left arrow asks for 0 and nothing changes, not even a running take.
void RecordingScreen::choosePage(int page) {
    if (page < 1 || page > manifest::pageCount()) return;
    // Done before page_ changes, since discardTake() calls show(), and the rows in recLine must
    // still match the page it draws.
    if (phase_ != Phase::Idle) discardTake("");
    page_ = page;
    line_ = 1;
    for (eng::Label* l : recLine) l->removeFromParent();
    recLine.clear();
    for (int i = 1; i <= manifest::pageLineCount(page); ++i)
        recLine.push_back(app::addLabel(this, "recLine[" + std::to_string(i - 1) + "]", "", kFont, 18,
                                        {690, kLineTop - kLineStep * float(i - 1)}, {600, 50}, eng::HAlign::Left,
                                        eng::VAlign::Center, 1));
    recPreview->setTexture("gfx/PreviewScene" + std::to_string(page) + ".png");
    say("");
    show();
}

// Choosing the line that is already chosen also discards a take under way or being heard.
void RecordingScreen::chooseLine(int line) {
    if (line < 1 || line > manifest::pageLineCount(page_)) return;
    if (phase_ != Phase::Idle) discardTake("");
    line_ = line;
    say("");
    show();
}

void RecordingScreen::show() {
    recTitle->setText("Record the story in your voice: page " + std::to_string(page_) + " of " +
                      std::to_string(manifest::pageCount()));
    for (int i = 1; i <= int(recLine.size()); ++i) {
        eng::Label* l = recLine[size_t(i - 1)];
        l->setText(lineRow(page_, i));
        // The chosen colour wins over the recorded one, so on the chosen line only the tick shows
        // that a recording exists.
        l->setColor(i == line_ ? kChosen : app::hasOwnRecording(page_, i) ? kDone : kInk);
    }
    recLarge->setText(std::string(manifest::pageLine(page_, line_)));
    recRecord.text->setText(phase_ == Phase::Taking ? "stop" : "record");
    const bool hearing = phase_ == Phase::Hearing;
    for (const Button* b : {&recKeep, &recAgain}) {
        b->back->setVisible(hearing);
        b->text->setVisible(hearing);
    }
    const bool recorded = app::hasOwnRecording(page_, line_);
    // Dimming is only a sign: the button still takes a tap, and pressed() returns early when the
    // line has no recording.
    recDeleteLine.back->setOpacity(recorded ? 255 : kDimmed);
    recVoice.text->setText(app::isOn(app::kOwnVoice) ? "read in my voice" : "the book's voice");
    recPagePrev.back->setOpacity(page_ > 1 ? 255 : kDimmed);
    recPageNext.back->setOpacity(page_ < manifest::pageCount() ? 255 : kDimmed);
}

void RecordingScreen::say(const std::string& message) { recMessage->setText(message); }

bool RecordingScreen::onTouchBegan(eng::Touch* touch) {
    // The gate in front takes its own touches.
    if (gate->isOpen()) return false;
    const eng::Vec2 p = touch->location;
    armed_ = nullptr;
    armedLine_ = 0;
    // Buttons are tried before lines, and a line is armed only if no button was hit, so at most
    // one of armed_ and armedLine_ is set.
    for (const Button* b : {&recPagePrev, &recPageNext, &recRecord, &recKeep, &recAgain, &recDeleteLine, &recDeleteAll,
                            &recVoice, &recClose})
        if (hits(*b, p)) armed_ = b;
    for (int i = 1; i <= int(recLine.size()) && !armed_; ++i)
        if (app::hitsBoundingBox(recLine[size_t(i - 1)], p)) armedLine_ = i;
    // Every touch is the screen's: nothing behind it answers.
    return true;
}

void RecordingScreen::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 p = touch->location;
    if (armed_ && hits(*armed_, p)) {
        const Button* b = armed_;
        // Cleared before the action runs, as the action may close the screen or rebuild the rows.
        // After a close, the Ref that GrownUpsPage keeps in recording_ still holds the screen for
        // the writes that follow.
        armed_ = nullptr;
        eng::audio().playEffect("sfx/touch.mp3");
        pressed(*b);
    } else if (armedLine_ && app::hitsBoundingBox(recLine[size_t(armedLine_ - 1)], p)) {
        chooseLine(armedLine_);
    }
    armed_ = nullptr;
    armedLine_ = 0;
}

// Buttons are told apart by address, so b must be the member itself; a copy of a Button would
// match no branch.
void RecordingScreen::pressed(const Button& b) {
    if (&b == &recRecord) {
        phase_ == Phase::Taking ? finishTake() : startTake();
    } else if (&b == &recKeep) {
        if (phase_ == Phase::Hearing) keepTake();
    } else if (&b == &recAgain) {
        if (phase_ == Phase::Hearing) startTake();
    } else if (&b == &recPagePrev) {
        choosePage(page_ - 1);
    } else if (&b == &recPageNext) {
        choosePage(page_ + 1);
    } else if (&b == &recVoice) {
        app::set(app::kOwnVoice, !app::isOn(app::kOwnVoice));
        show();
    } else if (&b == &recClose) {
        close();
    } else if (&b == &recDeleteLine) {
        if (!app::hasOwnRecording(page_, line_)) return;
        // The page and line are copied, so the deletion applies to the line that was chosen when
        // the gate was asked, whatever page_ and line_ are when the answer comes.
        const int page = page_, line = line_;
        gate->ask([this, page, line] {
            // A take may still be running behind the gate, so it is dropped first. discardTake("")
            // also blanks the message, so it has to come before say().
            discardTake("");
            const int error = app::deleteOwnRecording(page, line);
            say(error ? app::saveProblem(error) : "The recording of this line is deleted.");
            show();
        });
    } else if (&b == &recDeleteAll) {
        gate->ask([this] {
            discardTake("");
            const int error = app::deleteEveryOwnRecording();
            say(error ? app::saveProblem(error) : "Every recording is deleted: the book reads in its own voice.");
            show();
        });
    }
}

// Serves both "record" and "record again". Playback stops first so that the microphone does not
// pick up the previous take, and that take is given up even if the microphone then fails to start.
void RecordingScreen::startTake() {
    stopHearing();
    take_ = {};
    eng::Capture& mic = eng::director().capture();
    if (!mic.start()) {
        phase_ = Phase::Idle;
        eng::logFormat(eng::LogLevel::Warning, "cannot record: %s", mic.detail().c_str());
        say(app::microphoneProblem(mic.error()));
        show();
        return;
    }
    phase_ = Phase::Taking;
    say("Recording: read the line aloud, then press stop.");
    show();
}

void RecordingScreen::frame(float dt) {
    // A take said to be kept that the device's storage refused after all: the grown-up is told,
    // and the line shows the recording it still has.
    if (const std::optional<app::LateRefusal> late = app::takeLateRefusal()) {
        say(app::saveProblem(late->error));
        show();
    }
    // The check for a late refusal stands above this return because a refusal can arrive in any
    // phase.
    if (phase_ != Phase::Taking) return;
    eng::Capture& mic = eng::director().capture();
    if (!mic.capturing()) {
        // Sent to the background (the app stops the microphone there) or the device failed.
        discardTake(mic.error() != eng::CaptureError::None ? app::microphoneProblem(mic.error())
                                                           : "The recording was stopped, so this take was not kept.");
        return;
    }
    mic.poll(dt);
    if (mic.taken().seconds() >= app::kMaxTakeSeconds) finishTake();
}

// Reached from the stop button and from the time limit in frame(). The take goes on to Hearing
// only if something is left after preparation and it could be written to a file for playback;
// otherwise the phase returns to Idle with a message.
void RecordingScreen::finishTake() {
    eng::Capture& mic = eng::director().capture();
    mic.stop();
    take_ = app::preparedTake(mic.taken());
    if (take_.samples.empty()) {
        phase_ = Phase::Idle;
        say("Nothing was heard. Press record and read the line a little louder.");
        show();
        return;
    }
    int error = 0;
    const std::string path = app::writeTakeToHear(take_, error);
    if (path.empty()) {
        take_ = {};
        phase_ = Phase::Idle;
        say(app::saveProblem(error));
        show();
        return;
    }
    // Hearing lasts until the take is kept, replaced or discarded, not just until the sound ends,
    // so the choice stays open after playback.
    phase_ = Phase::Hearing;
    hearing_ = eng::audio().playEffectFile(path, "own");
    say("Listen: keep this take, or record again.");
    show();
}

// page_ and line_ are still the ones the take was read for, because choosePage() and chooseLine()
// discard it before changing them. The take is released whether or not storing succeeds, so after
// an error the line must be read again.
void RecordingScreen::keepTake() {
    stopHearing();
    const int error = app::keepOwnRecording(page_, line_, take_);
    take_ = {};
    phase_ = Phase::Idle;
    say(error ? app::saveProblem(error) : "Kept.");
    show();
}

// A handle of 0 means nothing to stop. Resetting it makes a second call harmless, as when close()
// is followed by onExit().
void RecordingScreen::stopHearing() {
    if (hearing_) eng::audio().stopEffect(hearing_);
    hearing_ = 0;
}

// Works from any phase: the microphone is stopped only during a take, and from Idle this merely
// sets the message and redraws.
void RecordingScreen::discardTake(const std::string& message) {
    if (phase_ == Phase::Taking) eng::director().capture().stop();
    stopHearing();
    take_ = {};
    phase_ = Phase::Idle;
    say(message);
    show();
}

// Returns true in both cases, so GrownUpsPage::backKey() does not close the page along with the
// screen.
bool RecordingScreen::backKey() {
    if (gate->backKey()) return true;
    close();
    return true;
}

// The take is let go while the labels are still in the tree. Once the parent is gone,
// GrownUpsPage::recordingScreen() returns nullptr and the page answers touches again.
void RecordingScreen::close() {
    discardTake("");
    removeFromParent();
}

// Also covers the screen leaving without close(), for instance along with its scene. After close()
// the phase is already Idle and no handle is left, so both steps do nothing.
void RecordingScreen::onExit() {
    // Leaving during a take lets the microphone go and keeps nothing of it.
    if (phase_ == Phase::Taking) eng::director().capture().stop();
    stopHearing();
    eng::Layer::onExit();
}

}  // namespace front
