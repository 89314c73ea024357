/*
 * Builds a story page's text panel from a table of positions and later moves it between its shown
 * and hidden places. The page calls build first, then placeToggles, because the toggles' places
 * come from the geometry that build stores. Sliding and stopping go through one element list that
 * includes both toggles, so they need both calls made before them.
 */
#include "story/text_panel.h"

#include <string>

#include "app/GlobalVar.h"
#include "app/scene_kit.h"
#include "story_text.h"

namespace story {

namespace {

constexpr eng::Color3 kBlack{0, 0, 0};
constexpr eng::Color3 kRed{255, 0, 0};

const PanelLayout kFourLineLayout{
    .panel = {{558, 704}, {558, 833}},
    .lines = {{{558, 747}, {558, 876}}, {{558, 721}, {558, 850}}, {{558, 695}, {558, 824}}, {{558, 669}, {558, 798}}},
    .voice = {{870, 590}, {870, 710}},
    .naration = {{970, 590}, {970, 710}},
};

eng::Vec2 at(const Spot& spot, bool shown) { return shown ? spot.shown : spot.hidden; }

}  // namespace

const PanelGeometry kFourLines{kFourLineLayout, kFourLineLayout, {1, 1}, {}};

PanelGeometry fourLinesScaled(eng::Vec2 panelScale, std::vector<eng::Vec2> lineScale) {
    PanelGeometry g = kFourLines;
    g.panelScale = panelScale;
    g.lineScale = std::move(lineScale);
    return g;
}

// Only the address of the geometry is kept, and placeToggles and slideTo read it later, so it must
// outlive the panel; a temporary will not do.
void TextPanel::build(eng::Node* page, const PanelGeometry& geometry, int pageNumber) {
    geometry_ = &geometry;
    const PanelLayout& start = geometry.start;
    bool shown = GlobalVar::showNaration;
    panelStory = app::addSprite(page, "panelStory", "gfx/PanelStory.png", at(start.panel, shown));
    panelStory->setScaleX(geometry.panelScale.x);
    panelStory->setScaleY(geometry.panelScale.y);
    textLine.clear();
    // The layout, not the text, decides how many labels exist.
    for (int n = 1; n <= int(start.lines.size()); ++n) {
        std::string sentence(manifest::pageLine(pageNumber, n));
        auto* line = app::addLabel(page, "textLine" + std::to_string(n), sentence, "Arial", 20,
                                   at(start.lines[size_t(n - 1)], shown));
        line->setColor(kBlack);
        if (size_t(n) <= geometry.lineScale.size()) {
            line->setScaleX(geometry.lineScale[size_t(n - 1)].x);
            line->setScaleY(geometry.lineScale[size_t(n - 1)].y);
        }
        textLine.push_back(line);
    }
}

void TextPanel::placeToggles(eng::MenuItem* btnVoice, eng::MenuItem* btnNaration) {
    btnVoice_ = btnVoice;
    btnNaration_ = btnNaration;
    bool shown = GlobalVar::showNaration;
    btnVoice_->setPosition(at(geometry_->start.voice, shown));
    btnNaration_->setPosition(at(geometry_->start.naration, shown));
}

// An n that matches no line, such as 0, turns every line black.
void TextPanel::highlight(int n) {
    for (int i = 1; i <= lineCount(); ++i) textLine[size_t(i - 1)]->setColor(i == n ? kRed : kBlack);
}

void TextPanel::blacken(int n) {
    if (n >= 1 && n <= lineCount()) textLine[size_t(n - 1)]->setColor(kBlack);
}

std::vector<eng::Node*> TextPanel::elements() const {
    std::vector<eng::Node*> all{panelStory};
    all.insert(all.end(), textLine.begin(), textLine.end());
    all.push_back(btnVoice_);
    all.push_back(btnNaration_);
    return all;
}

// This ends every action on these nodes, not just the slide.
void TextPanel::stopSliding() {
    for (eng::Node* node : elements()) node->stopAllActions();
}

// Running moves are not cancelled here, so stopSliding comes first when a slide may be under way.
void TextPanel::slideTo(bool shown) {
    const PanelLayout& to = geometry_->slide;
    // Spots are paired with elements() by index: with four lines, 0 is the panel, 1 to 4 the
    // lines, 5 and 6 the toggles. The slide layout therefore needs as many lines as the start
    // layout, or the toggles would take wrong places.
    std::vector<const Spot*> spots{&to.panel};
    for (const Spot& line : to.lines) spots.push_back(&line);
    spots.push_back(&to.voice);
    spots.push_back(&to.naration);
    std::vector<eng::Node*> nodes = elements();
    for (size_t i = 0; i < nodes.size(); ++i) {
        eng::Vec2 p = at(*spots[i], shown);
        nodes[i]->runAction(eng::moveTo(1, p.x, p.y));
    }
}

}  // namespace story
