// A question for grown-ups in front of every way out of the book (the store, mail, more apps):
// two numbers written out in words to add, three answers drawn as digits. The right answer lets
// the call through; a wrong one, a tap anywhere else or the back key closes the gate and nothing
// is called. While it is open it takes every touch, so nothing behind it answers.
#pragma once

#include <array>
#include <functional>

#include "engine/engine.h"

namespace app {

// Whether the gate asks at all. On unless the host turns it off (desktop and headless programs
// start with it off, the phone library and the web page leave it on).
bool parentalGateEnabled();
void setParentalGateEnabled(bool on);

class ParentalGate : public eng::Layer {
public:
    // The gate's pictures and the question's words, in the names the tree dumps show.
    static eng::Ref<ParentalGate> create();
    bool init();

    // Runs `then` at once when the gate is off; otherwise asks a new question and runs `then`
    // only after the right answer.
    void ask(std::function<void()> then);
    bool isOpen() const { return open_; }
    // The back key: closes an open gate (true) or does nothing (false, the scene takes it).
    bool backKey();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    static constexpr int kAnswers = 3;

private:
    void newQuestion();
    void close(const char* op);
    // The answer under the point, or -1.
    int answerAt(eng::Vec2 p) const;

    eng::Sprite* gateShade = nullptr;
    eng::Sprite* gatePanel = nullptr;
    eng::Label* gateQuestion = nullptr;
    std::array<eng::Sprite*, kAnswers> gateAnswer{};
    std::array<eng::Label*, kAnswers> gateAnswerText{};
    std::array<int, kAnswers> values_{};
    int right_ = 0;
    bool open_ = false;
    std::function<void()> then_;
};

}  // namespace app
