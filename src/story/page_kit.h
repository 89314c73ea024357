// What every story page does the same way, held by each page and filled with its content: the
// text panel, the narration, the five buttons and their menu, the voice and narration toggles,
// leaving through home / previous / next exactly once, cekOtomatis and the auto mode's page turn.
#pragma once

#include <functional>

#include "app/destinations.h"
#include "app/scene_kit.h"
#include "engine/engine.h"
#include "story/narration.h"
#include "story/text_panel.h"

namespace story {

// A page's own part of the frame. Its sentences and narration come from the book's text by its
// number, and where its buttons lead from its place in the book: home to the menu, previous to
// the page before (the menu from page 1), next to the page after (the ending from page 12).
struct PageContent {
    int number;         // 1 … 12
    const char* music;  // the looping track, named without ".mp3"; nullptr: none
    const PanelGeometry* panel = &kFourLines;
    // Auto mode hides the voice toggle, except on a page that keeps it there to be used.
    bool voiceToggleInAuto = false;
};

class PageKit {
public:
    enum Destination { kHome = 0, kPrevious = 1, kNext = 2 };

    // After the page's pictures: the panel and its lines, the five buttons in `menu` at z 1,
    // touch input and the back key, destination 0.
    void build(eng::Layer* page, const PageContent& content);
    // The page's track when no music plays and music is on; the narration, or btnVoice in state
    // 1 when the voice is off; in auto mode btnVoice hidden and the auto chain started.
    void playOpening(const std::function<void()>& firstOfAutoChain);

    void sVoice() { narration.sVoice(); }
    // The narration's end: the last line turns black and btnVoice offers to read again; then in
    // auto mode the page turns to the next one.
    void cekOtomatis();
    // The touch sound, then: home, previous, next leave after the press pulse; the two toggles
    // act at once.
    void defaultButtonCallback(eng::Node* sender);
    // A tap on a word of the shown text, read alone while no line is read, speaks the word and
    // goes nowhere else (true); any other tap is the page's.
    bool tapText(const std::vector<eng::Touch*>& touches);
    // The back key is a tap on btnHome.
    void keyBackClicked() { defaultButtonCallback(btnHome); }
    // Stops the sound and every action of the page's tree, and replaces the page by `destination`.
    // When that scene cannot be built the page stays: its buttons lead on again and its music
    // comes back.
    void afterClosing();

    eng::Menu* menu = nullptr;
    TextPanel text;
    eng::MenuItemImage* btnHome = nullptr;
    eng::MenuItemImage* btnNext = nullptr;
    eng::MenuItemImage* btnPrev = nullptr;
    eng::MenuItemToggle* btnVoice = nullptr;
    eng::MenuItemToggle* btnNaration = nullptr;
    int destination = kHome;
    Narration narration;
    WordMarks marks;

private:
    // Where a destination leads from this page: home the menu, previous the page before (the
    // menu from the first page), next the page after (the ending from the last page).
    app::Stop wayTo(int dest) const;
    // Whether the page now leaves towards `dest`: not when it is leaving already, nor when the
    // way leads to a scene that is not there.
    bool beginLeaving(int dest);
    // The page's track, unless music plays already or is switched off.
    void playMusic() const;
    // The page given back after a leave that did not happen: its music again, and the voice
    // button offering to read again (the narration stopped with the leave).
    void stayAfterAll();
    void narationToggled();
    void voiceToggled();
    // Has the pictures of the pages the buttons lead to decoded while this one is read: the next
    // page first, then the previous one.
    void decodeAhead() const;

    eng::Layer* page_ = nullptr;
    const PageContent* content_ = nullptr;
    app::Leaving leaving_;
};

}  // namespace story
