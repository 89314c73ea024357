/*
 * Puts a sum in front of an action and runs the action only after the right answer. ask stores the
 * action and opens the gate, and a finished touch or the back key closes it. The stored action is
 * taken out or dropped before closing, so one question runs it at most once. The layer is built
 * once, hidden, and gets fresh numbers at each opening.
 */
#include "app/parental_gate.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GlobalVar.h"
#include "app/scene_kit.h"

namespace app {
namespace {

// Shared by all gates; switching it off affects later calls of ask and does not close a gate
// already open.
bool gateOn = true;

constexpr const char* kNumberWords[10] = {"zero", "one", "two",   "three", "four",
                                          "five", "six", "seven", "eight", "nine"};
constexpr float kAnswerX[ParentalGate::kAnswers] = {332, 512, 692};
constexpr float kAnswerY = 300;

void traceGate(const char* op) {
    eng::Director& d = eng::director();
    if (d.tracing()) d.trace(eng::Json::object().set("ev", "gate").set("op", op));
}

}  // namespace

bool parentalGateEnabled() { return gateOn; }
void setParentalGateEnabled(bool on) { gateOn = on; }

eng::Ref<ParentalGate> ParentalGate::create() { return createLayer<ParentalGate>(); }

bool ParentalGate::init() {
    setName("parentalGate");
    gateShade = addSprite(this, "gateShade", "gfx/GateShade.png", {512, 384});
    gatePanel = addSprite(this, "gatePanel", "gfx/GatePanel.png", {512, 400});
    gateQuestion = addLabel(this, "gateQuestion", "", "fonts/ARLRDBD.TTF", 40, {512, 470}, {560, 110});
    gateQuestion->setColor({40, 40, 60});
    for (int i = 0; i < kAnswers; ++i) {
        gateAnswer[size_t(i)] =
            addSprite(this, "gateAnswer[" + std::to_string(i) + "]", "gfx/GateAnswer.png", {kAnswerX[i], kAnswerY});
        // The label is a child of the answer sprite, so half the sprite's size places it at the
        // centre.
        const eng::Size s = gateAnswer[size_t(i)]->contentSize();
        gateAnswerText[size_t(i)] = addLabel(gateAnswer[size_t(i)], "gateAnswerText[" + std::to_string(i) + "]", "",
                                             "fonts/ARLRDBD.TTF", 64, {s.width / 2, s.height / 2});
        gateAnswerText[size_t(i)]->setColor({255, 255, 255});
    }
    setVisible(false);
    setTouchEnabled(true);
    return true;
}

// Ahead of every scene's delegates and button menus, so a touch while the gate is open reaches
// nothing behind it.
void ParentalGate::registerWithTouchDispatcher() { registerSingleTouch(this, eng::kMenuTouchPriority - 1, true); }

void ParentalGate::ask(std::function<void()> then) {
    if (!parentalGateEnabled()) {
        // With the gate switched off the action runs at once, before ask returns.
        if (then) then();
        return;
    }
    // A request made while a question is showing is dropped; the first action and its numbers
    // stay.
    if (open_) return;
    then_ = std::move(then);
    newQuestion();
    open_ = true;
    setVisible(true);
    traceGate("open");
}

void ParentalGate::newQuestion() {
    // Two numbers a child cannot read, a sum it cannot guess: 2 … 18, two other sums beside it.
    const int a = GlobalVar::getRandom(1, 9), b = GlobalVar::getRandom(1, 9), sum = a + b;
    // Draws from one value fewer than 2 … 18 and steps over the sum: for sum 10, a draw of 9 stays
    // 9 and a draw of 10 becomes 11.
    int wrong1 = GlobalVar::getRandom(2, 17);
    if (wrong1 >= sum) ++wrong1;
    int wrong2 = GlobalVar::getRandom(2, 16);
    // The smaller taken value must come first. With 5 and 10 taken, a draw of 9 becomes 10, then
    // 11; in the other order it would stop at 10 and repeat the sum.
    for (int taken : {std::min(sum, wrong1), std::max(sum, wrong1)})
        if (wrong2 >= taken) ++wrong2;
    right_ = GlobalVar::getRandom(0, kAnswers - 1);
    values_[size_t(right_)] = sum;
    // The wrong answers follow the right one, wrapping round: with right_ = 2 they go to places 0
    // and 1.
    values_[size_t((right_ + 1) % kAnswers)] = wrong1;
    values_[size_t((right_ + 2) % kAnswers)] = wrong2;
    gateQuestion->setText(std::string("For grown-ups: what is ") + kNumberWords[a] + " plus " + kNumberWords[b] + "?");
    for (int i = 0; i < kAnswers; ++i) gateAnswerText[size_t(i)]->setText(std::to_string(values_[size_t(i)]));
}

void ParentalGate::close(const char* op) {
    open_ = false;
    setVisible(false);
    traceGate(op);
}

// False tells the caller that the key was not used here; an open gate uses it up and drops the
// action.
bool ParentalGate::backKey() {
    if (!open_) return false;
    then_ = nullptr;
    close("closed");
    return true;
}

int ParentalGate::answerAt(eng::Vec2 p) const {
    for (int i = 0; i < kAnswers; ++i)
        if (isTouches(gateAnswer[size_t(i)], p)) return i;
    return -1;
}

// The layer stays registered while hidden, so a closed gate has to decline touches here.
bool ParentalGate::onTouchBegan(eng::Touch*) { return open_; }

void ParentalGate::onTouchEnded(eng::Touch* touch) {
    if (!open_) return;
    const int chosen = answerAt(getTouchPoint(touch));
    GlobalVar::playEffect("sfx/touch");
    // Emptied before anything runs, so an action that calls ask again can store its successor
    // without it being overwritten.
    std::function<void()> then = std::exchange(then_, nullptr);
    // A touch beside the answers gives -1, which never equals right_ (0 … 2), so it closes the
    // gate like a wrong answer.
    if (chosen != right_) {
        close("closed");
        return;
    }
    close("passed");
    // Runs last, when the gate is already closed, so the action may open it again.
    if (then) then();
}

}  // namespace app
