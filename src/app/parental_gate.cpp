#include "app/parental_gate.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/GlobalVar.h"
#include "app/scene_kit.h"

namespace app {
namespace {

// Shared by all gates; switching it off affects later calls of ask and does not close a gate
// already open.
bool gateOn = true;

constexpr const char* kOnes[20] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                                   "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                   "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kTens[10] = {"",      "",      "twenty",  "thirty", "forty",
                                   "fifty", "sixty", "seventy", "eighty", "ninety"};

// The keypad: 1 … 5 above 6 … 9, 0, the clear key beside the typed digits.
constexpr float kKeyColumn0 = 264, kKeyColumnStep = 124;
constexpr float kKeyRowY[2] = {340, 216};
constexpr float kDigitX[ParentalGate::kDigits] = {462, 562};
constexpr float kDigitY = 462;
constexpr float kClearX = 712;
constexpr int kDimmed = 90;

eng::Vec2 keyPosition(int digit) {
    const int slot = digit == 0 ? 9 : digit - 1;
    return {kKeyColumn0 + kKeyColumnStep * float(slot % 5), kKeyRowY[slot / 5]};
}

// Uniform in [0, n), from the platform's real randomness (rejection keeps it unbiased).
int realRandomBelow(uint32_t n) {
    const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    uint32_t r;
    do r = eng::director().realRandom();
    while (r >= limit);
    return int(r % n);
}

void traceGate(const char* op) {
    eng::Director& d = eng::director();
    if (d.tracing()) d.trace(eng::Json::object().set("ev", "gate").set("op", op));
}

}  // namespace

bool parentalGateEnabled() { return gateOn; }
void setParentalGateEnabled(bool on) { gateOn = on; }

std::string numberInWords(int n) {
    if (n < 20) return kOnes[n];
    return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
}

eng::Ref<ParentalGate> ParentalGate::create() { return createLayer<ParentalGate>(); }

bool ParentalGate::init() {
    setName("parentalGate");
    gateShade = addSprite(this, "gateShade", "gfx/GateShade.png", {512, 384});
    gatePanel = addSprite(this, "gatePanel", "gfx/GatePanel.png", {512, 384});
    gateQuestion = addLabel(this, "gateQuestion", "", "fonts/ARLRDBD.TTF", 38, {512, 578}, {680, 110});
    gateQuestion->setColor({40, 40, 60});
    for (int i = 0; i < kDigits; ++i) {
        const std::string n = std::to_string(i);
        gateDigit[size_t(i)] = addSprite(this, "gateDigit[" + n + "]", "gfx/GateDigit.png", {kDigitX[i], kDigitY});
        const eng::Size s = gateDigit[size_t(i)]->contentSize();
        gateDigitText[size_t(i)] = addLabel(gateDigit[size_t(i)], "gateDigitText[" + n + "]", "", "fonts/ARLRDBD.TTF",
                                            64, {s.width / 2, s.height / 2});
        gateDigitText[size_t(i)]->setColor({40, 40, 60});
    }
    for (int d = 0; d < kKeys; ++d) {
        const std::string n = std::to_string(d);
        gateKey[size_t(d)] = addSprite(this, "gateKey[" + n + "]", "gfx/GateKey.png", keyPosition(d));
        const eng::Size s = gateKey[size_t(d)]->contentSize();
        gateKeyText[size_t(d)] = addLabel(gateKey[size_t(d)], "gateKeyText[" + n + "]", n, "fonts/ARLRDBD.TTF", 60,
                                          {s.width / 2, s.height / 2});
        gateKeyText[size_t(d)]->setColor({255, 255, 255});
    }
    gateClear = addSprite(this, "gateClear", "gfx/GateClear.png", {kClearX, kDigitY});
    setVisible(false);
    setTouchEnabled(true);
    return true;
}

// Ahead of every scene's delegates and button menus, so a touch while the gate is open reaches
// nothing behind it.
void ParentalGate::registerWithTouchDispatcher() { registerSingleTouch(this, eng::kMenuTouchPriority - 1, true); }

void ParentalGate::ask(std::function<void()> then) {
    if (!parentalGateEnabled()) {
        if (then) then();
        return;
    }
    if (open_) return;
    then_ = std::move(then);
    // Opened again during the pause, it keeps its keys dead and asks when the pause is over.
    if (!locked_) newQuestion();
    open_ = true;
    setVisible(true);
    traceGate("open");
}

void ParentalGate::newQuestion(bool another) {
    // A sum of 11 … 99, every one as likely, so no typed pair of digits is a better guess than
    // another; split into two numbers whose digits add without carrying, for a sum done in one go.
    // A new question after a wrong sum is another sum: one of the 88 others, each as likely.
    const int missed = answer_;
    if (!another || missed < 11) {
        answer_ = 11 + realRandomBelow(89);
    } else {
        answer_ = 11 + realRandomBelow(88);
        if (answer_ >= missed) ++answer_;
    }
    // The first number's tens and ones each no more than the sum's, itself neither 0 nor the sum:
    // one of those splits, numbered from 1 in tens-then-ones order.
    const int ones = answer_ % 10 + 1, splits = (answer_ / 10 + 1) * ones - 2;
    const int k = 1 + realRandomBelow(uint32_t(splits));
    const int a = 10 * (k / ones) + k % ones;
    gateQuestion->setText("For grown-ups: what is " + numberInWords(a) + " plus " + numberInWords(answer_ - a) + "?");
    clearTyped();
}

void ParentalGate::clearTyped() {
    typed_.clear();
    for (eng::Label* l : gateDigitText) l->setText("");
}

void ParentalGate::type(int digit) {
    gateDigitText[typed_.size()]->setText(std::to_string(digit));
    typed_ += char('0' + digit);
    if (typed_.size() < size_t(kDigits)) return;
    if (std::stoi(typed_) != answer_) {
        wrongAnswer();
        return;
    }
    std::function<void()> then = std::exchange(then_, nullptr);
    close("passed");
    if (then) then();
}

void ParentalGate::wrongAnswer() {
    locked_ = true;
    for (eng::Sprite* k : gateKey) k->setOpacity(kDimmed);
    gateClear->setOpacity(kDimmed);
    gateQuestion->setText("That is not it. A new question comes in a moment.");
    clearTyped();
    traceGate("wrong");
    runAction(eng::seq(eng::delay(kWrongPause), eng::call(this, &ParentalGate::unlock)));
}

void ParentalGate::unlock() {
    locked_ = false;
    for (eng::Sprite* k : gateKey) k->setOpacity(255);
    gateClear->setOpacity(255);
    newQuestion(true);
}

void ParentalGate::close(const char* op) {
    open_ = false;
    setVisible(false);
    clearTyped();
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

int ParentalGate::keyAt(eng::Vec2 p) const {
    for (int d = 0; d < kKeys; ++d)
        if (isTouches(gateKey[size_t(d)], p)) return d;
    if (isTouches(gateClear, p)) return -1;
    return -2;
}

// The layer stays registered while hidden, so a closed gate has to decline touches here.
bool ParentalGate::onTouchBegan(eng::Touch*) { return open_; }

void ParentalGate::onTouchEnded(eng::Touch* touch) {
    if (!open_) return;
    const eng::Vec2 p = getTouchPoint(touch);
    if (!isTouches(gatePanel, p)) {
        // Beside the panel: the grown-up (or the child) leaves the gate.
        GlobalVar::playEffect("sfx/touch");
        then_ = nullptr;
        close("closed");
        return;
    }
    const int key = keyAt(p);
    if (key == -2 || locked_) return;
    GlobalVar::playEffect("sfx/touch");
    if (key == -1)
        clearTyped();
    else
        type(key);
}

}  // namespace app
