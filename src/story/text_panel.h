// The text panel across the top of a story page: the panel picture, its lines, and the two
// toggles that travel with it between the shown and the hidden place.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace story {

// Where one element stands with the text shown and with the text hidden.
struct Spot {
    eng::Vec2 shown, hidden;
};

struct PanelLayout {
    Spot panel;
    std::vector<Spot> lines;  // four on most pages, five on the long page
    Spot voice, naration;
};

// Where the elements are built, and where the narration toggle later moves them. The two are
// the same on four-line pages; the five-line page slides to slightly different places.
struct PanelGeometry {
    PanelLayout start;
    PanelLayout slide;
    // A few pages stretch or squeeze the panel or a long line to fit (x, y); 1 elsewhere.
    eng::Vec2 panelScale{1, 1};
    std::vector<eng::Vec2> lineScale;  // by line from 1; lines past the end keep 1
};

// The four lines 26 points apart; hidden, the panel and lines stand 129 points higher, above the
// screen, and the toggles 120 points higher, level with the home button.
extern const PanelGeometry kFourLines;
// kFourLines with a scaled panel or lines.
PanelGeometry fourLinesScaled(eng::Vec2 panelScale, std::vector<eng::Vec2> lineScale);

class TextPanel {
public:
    // Adds `panelStory` and `textLine1` … `textLineN` (the page's sentences, "Arial" 20, black)
    // to the page at z 0, shown or hidden as GlobalVar::showNaration says. Where letters of size
    // 20 would be too small to read, the font grows and long lines wrap (see text_fit.h).
    void build(eng::Node* page, const PanelGeometry& geometry, int pageNumber);
    // The toggles live in the button menu but stand and travel with the panel.
    void placeToggles(eng::MenuItem* btnVoice, eng::MenuItem* btnNaration);

    int lineCount() const { return int(textLine.size()); }
    // Line n (from 1) red on its band, every other line black.
    void highlight(int n);
    void blacken(int n);
    // A slide still under way stops where it is.
    void stopSliding();
    // Every element moves to its shown or hidden place in 1 s, from wherever it stands.
    void slideTo(bool shown);

    eng::Sprite* panelStory = nullptr;
    std::vector<eng::Label*> textLine;
    // A dark band behind the line being read: a second cue besides its red, and the ground that
    // gives the red its contrast.
    eng::Ref<eng::ColorBox> lineBand;

private:
    // The panel, the lines and the two toggles, in the order of the layout.
    std::vector<eng::Node*> elements() const;

    // The page's geometry, laid out again for the view where its text had to grow.
    PanelGeometry geometry_;
    eng::MenuItem* btnVoice_ = nullptr;
    eng::MenuItem* btnNaration_ = nullptr;
};

}  // namespace story
