// A question for grown-ups in front of every way out of the book (the store, mail, more apps):
// two numbers written out in words to add, the two-digit sum typed on a keypad. The question
// comes from the platform's real randomness, never from the book's generator, so it cannot be
// learnt from one start to the next. Typing the right sum lets the call through; a wrong one
// asks a new question after a pause in which the keys take nothing, so a child tapping at random
// gets through about one time in a hundred tries, and slowly. A tap beside the panel or the back
// key closes the gate and nothing is called. While it is open it takes every touch, so nothing
// behind it answers.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/engine.h"

namespace app {

// Whether the gate asks at all. On unless the host turns it off (desktop and headless programs
// start with it off, the phone library and the web page leave it on).
bool parentalGateEnabled();
void setParentalGateEnabled(bool on);

// 0 … 99 as a grown-up reads it: "seven", "forty", "twenty-three".
std::string numberInWords(int n);

class ParentalGate : public eng::Layer {
public:
    // The gate's pictures and texts, in the names the tree dumps show: gateQuestion, the two
    // places of the typed digits gateDigit[i] (gateDigitText[i]), the keys gateKey[0] … gateKey[9]
    // for their digits (gateKeyText[i]) and gateClear.
    static eng::Ref<ParentalGate> create();
    bool init();

    // Runs `then` at once when the gate is off; otherwise opens with a new question and runs
    // `then` only after the right answer.
    void ask(std::function<void()> then);
    bool isOpen() const { return open_; }
    // The keys take nothing for a while after a wrong answer.
    bool isLocked() const { return locked_; }
    // The back key: closes an open gate (true) or does nothing (false, the scene takes it).
    bool backKey();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    static constexpr int kDigits = 2;
    static constexpr int kKeys = 10;
    // How long the keys stay dead after a wrong answer, in seconds.
    static constexpr float kWrongPause = 3.0f;

private:
    // `another`: after a wrong sum, a sum other than the one missed.
    void newQuestion(bool another = false);
    void type(int digit);
    void clearTyped();
    void wrongAnswer();
    void unlock();
    void close(const char* op);
    // The digit of the key under the point, -1 for the clear key, -2 for none.
    int keyAt(eng::Vec2 p) const;

    eng::Sprite* gateShade = nullptr;
    eng::Sprite* gatePanel = nullptr;
    eng::Label* gateQuestion = nullptr;
    std::array<eng::Sprite*, kDigits> gateDigit{};
    std::array<eng::Label*, kDigits> gateDigitText{};
    std::array<eng::Sprite*, kKeys> gateKey{};
    std::array<eng::Label*, kKeys> gateKeyText{};
    eng::Sprite* gateClear = nullptr;

    int answer_ = 0;
    std::string typed_;
    bool open_ = false;
    bool locked_ = false;
    std::function<void()> then_;
};

}  // namespace app
