// The grown-ups' page: the choices the book offers beyond its own settings, one row each, on a
// panel over the menu that only the gate opens. A row is a switch with its words (a tap anywhere
// on the row flips it and the choice is stored at once) or a button that opens a screen of its
// own over the page (the recording screen). While the page is open it takes every touch, so
// nothing behind it answers; the cross and the back key close it, and the menu behind is as it
// was. While the recording screen is open, the back key and every touch are the screen's.
#pragma once

#include <array>
#include <functional>
#include <span>

#include "app/choices.h"
#include "engine/engine.h"
#include "front/recording_screen.h"

class GrownUpsPage : public eng::Layer {
public:
    // One row: a switch for a choice, and what the row says while it is on and while it is off
    // (nullptr: the same words either way, the switch shows the state); or, with no choice, a
    // button whose tap runs `opens`. The dumps name a row `<name>Row`, its switch `<name>Switch`
    // (a button row's arrow `<name>Button`) and its words `<name>Words`.
    struct Row {
        const char* name;
        const app::Choice* choice;
        const char* wordsOn;
        const char* wordsOff = nullptr;
        void (GrownUpsPage::*opens)() = nullptr;
        bool isSwitch() const { return choice != nullptr; }
    };
    // The rows from the top, as the page shows them.
    static std::span<const Row> rows();
    // Places on the panel: one more than the rows of today.
    static constexpr int kRowPlaces = 4;

    // `changed` runs after every switch, so the scene behind can follow the new choice.
    static eng::Ref<GrownUpsPage> create(std::function<void()> changed);
    bool init();

    void open();
    bool isOpen() const { return open_; }
    // The back key: goes to the open recording screen, else closes an open page (true), or does
    // nothing (false, the scene takes it).
    bool backKey();
    // The recording screen opened by its row, while it is open; else nullptr.
    front::RecordingScreen* recordingScreen() const;
    // What the record row does: the recording screen over the page.
    void openRecording();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

private:
    void close();
    void flip(int row);
    // The switch's picture and the row's words from the stored choice.
    void show(int row);
    // The row under the point; kCross for the cross, kNothing for anything else.
    int targetAt(eng::Vec2 p) const;
    static constexpr int kCross = -1, kNothing = -2;

    eng::Sprite* grownUpsShade = nullptr;
    eng::Sprite* grownUpsPanel = nullptr;
    eng::Label* grownUpsTitle = nullptr;
    eng::Sprite* btnCloseGrownUps = nullptr;
    std::array<eng::Sprite*, kRowPlaces> rowBand{};
    std::array<eng::Sprite*, kRowPlaces> rowSwitch{};
    std::array<eng::Label*, kRowPlaces> rowWords{};

    eng::Ref<front::RecordingScreen> recording_;  // kept until the next one: it closes itself

    std::function<void()> changed_;
    bool open_ = false;
    int pressed_ = kNothing;  // what the touch began on
};
