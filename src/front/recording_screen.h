// Where a grown-up records the story in their own voice, behind the gate: a page at a time (its
// preview, its lines with a mark on each recorded one), a line at a time (shown large). One button
// starts and stops a take (a take also stops by itself after app::kMaxTakeSeconds); the take is
// heard back at once, then kept or recorded again. Lines go in any order and a page may be left
// half done. Going to the background, leaving or choosing another line during a take discards
// that take and nothing else. Deleting a line or every recording asks the gate again.
#pragma once

#include <array>
#include <vector>

#include "app/parental_gate.h"
#include "engine/engine.h"

namespace front {

class RecordingScreen : public eng::Layer {
public:
    static eng::Ref<RecordingScreen> create();
    bool init();

    enum class Phase { Idle, Taking, Hearing };
    Phase phase() const { return phase_; }
    int page() const { return page_; }
    int line() const { return line_; }
    void choosePage(int page);
    void chooseLine(int line);
    // The back key: closes an open gate, else the screen (true), as a close button would.
    bool backKey();
    void close();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onExit() override;

    // A button: its picture and its words, named recX and recXText in the tree.
    struct Button {
        eng::Sprite* back = nullptr;
        eng::Label* text = nullptr;
    };
    eng::Sprite* recShade = nullptr;
    eng::Sprite* recPanel = nullptr;
    eng::Label* recTitle = nullptr;
    eng::Sprite* recPreview = nullptr;
    std::vector<eng::Label*> recLine;
    eng::Label* recLarge = nullptr;
    eng::Label* recMessage = nullptr;
    Button recPagePrev, recPageNext, recRecord, recKeep, recAgain, recDeleteLine, recDeleteAll, recVoice, recClose;
    app::ParentalGate* gate = nullptr;

private:
    Button addButton(const std::string& name, const std::string& words, eng::Vec2 pos, float width);
    void show();
    void say(const std::string& message);
    void pressed(const Button& b);
    void startTake();
    void finishTake();
    // The take (under way or being heard) is let go; nothing kept changes.
    void discardTake(const std::string& message);
    void keepTake();
    void stopHearing();
    void frame(float dt);

    int page_ = 1;
    int line_ = 1;
    Phase phase_ = Phase::Idle;
    eng::Pcm take_;
    eng::EffectHandle hearing_ = 0;
    const Button* armed_ = nullptr;
    int armedLine_ = 0;
};

// Opens the recording screen over `parent` (the grown-ups' page's scene layer), at `z`.
RecordingScreen* openRecordingScreen(eng::Node* parent, int z);

}  // namespace front
