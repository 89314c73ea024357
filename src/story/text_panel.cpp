/*
 * Shows a page's sentences on a panel that stands in view or out of sight above it, and marks the
 * line being read with red letters on a dark band. Building fits the text to the view and keeps
 * the resulting geometry, from which the toggles are placed and later slides take their targets.
 * So the panel is built first, then the toggles are handed over, and only then can anything slide
 * or be stopped.
 */
#include "story/text_panel.h"

#include <string>

#include "app/GlobalVar.h"
#include "app/scene_kit.h"
#include "story/text_fit.h"
#include "story_text.h"

namespace story {

namespace {

constexpr eng::Color3 kBlack{0, 0, 0};
constexpr eng::Color3 kRed{255, 0, 0};
// Deep ink blue: the book's pure red on it has a contrast of 4.7:1 (on white it would be 4:1),
// and a child who cannot tell red from black still sees which line is read.
constexpr eng::Color3 kBandColor{10, 14, 48};
// How far the band reaches past the line's letters, left and right.
constexpr float kBandMargin = 6;

// Shown rows are 26 points apart (747, 721, 695, 669). Panel and lines all hide 129 points higher,
// so the lines keep their place on the panel while both slide.
const PanelLayout kFourLineLayout{
    .panel = {{558, 704}, {558, 833}},
    .lines = {{{558, 747}, {558, 876}}, {{558, 721}, {558, 850}}, {{558, 695}, {558, 824}}, {{558, 669}, {558, 798}}},
    .voice = {{870, 590}, {870, 710}},
    .naration = {{970, 590}, {970, 710}},
};

eng::Vec2 at(const Spot& spot, bool shown) { return shown ? spot.shown : spot.hidden; }

}  // namespace

// The empty line scale leaves every line at its natural size.
const PanelGeometry kFourLines{kFourLineLayout, kFourLineLayout, {1, 1}, {}};

PanelGeometry fourLinesScaled(eng::Vec2 panelScale, std::vector<eng::Vec2> lineScale) {
    PanelGeometry g = kFourLines;
    g.panelScale = panelScale;
    g.lineScale = std::move(lineScale);
    return g;
}

void TextPanel::build(eng::Node* page, const PanelGeometry& geometry, int pageNumber) {
    bool shown = GlobalVar::showNaration;
    // The sprite is added before it has a position, because fitText needs its picture's size to
    // work out where it goes.
    panelStory = app::addSprite(page, "panelStory", "gfx/PanelStory.png", {});
    std::vector<std::string> sentences;
    for (int n = 1; n <= int(geometry.start.lines.size()); ++n)
        sentences.emplace_back(manifest::pageLine(pageNumber, n));
    const FittedText fit = fitText(geometry, panelStory->contentSize(), sentences, "Arial");
    geometry_ = fit.geometry;
    const PanelLayout& start = geometry_.start;
    panelStory->setPosition(at(start.panel, shown));
    panelStory->setScaleX(geometry_.panelScale.x);
    panelStory->setScaleY(geometry_.panelScale.y);
    textLine.clear();
    for (int n = 1; n <= int(start.lines.size()); ++n) {
        auto* line = app::addLabel(page, "textLine" + std::to_string(n), fit.lines[size_t(n - 1)], "Arial",
                                   fit.fontSize, at(start.lines[size_t(n - 1)], shown));
        line->setColor(kBlack);
        // The scale list may be shorter than the lines; those past its end stay unscaled.
        if (size_t(n) <= geometry_.lineScale.size()) {
            line->setScaleX(geometry_.lineScale[size_t(n - 1)].x);
            line->setScaleY(geometry_.lineScale[size_t(n - 1)].y);
        }
        textLine.push_back(line);
    }
    lineBand = eng::ColorBox::create(kBandColor, {});
    lineBand->setName("lineBand");
    lineBand->setAnchorPoint({0, 0});
    lineBand->setVisible(false);
}

void TextPanel::placeToggles(eng::MenuItem* btnVoice, eng::MenuItem* btnNaration) {
    btnVoice_ = btnVoice;
    btnNaration_ = btnNaration;
    bool shown = GlobalVar::showNaration;
    btnVoice_->setPosition(at(geometry_.start.voice, shown));
    btnNaration_->setPosition(at(geometry_.start.naration, shown));
}

void TextPanel::highlight(int n) {
    for (int i = 1; i <= lineCount(); ++i) textLine[size_t(i - 1)]->setColor(i == n ? kRed : kBlack);
    if (n < 1 || n > lineCount()) return;
    // The band is the line's child, behind its letters: it travels with the line as it slides.
    eng::Label* line = textLine[size_t(n - 1)];
    // A further clip for the same line finds the band already there, which is then only measured
    // again.
    if (lineBand->parent() != line) {
        lineBand->removeFromParent();
        line->addChild(lineBand.get(), -2);
    }
    const eng::Size size = line->contentSize();
    lineBand->setPosition({-kBandMargin, 0});
    lineBand->setContentSize({size.width + 2 * kBandMargin, size.height});
    lineBand->setVisible(true);
}

void TextPanel::blacken(int n) {
    if (n < 1 || n > lineCount()) return;
    textLine[size_t(n - 1)]->setColor(kBlack);
    // Blackening a line that doesn't carry the band leaves the band showing on the other line.
    if (lineBand->parent() == textLine[size_t(n - 1)]) lineBand->setVisible(false);
}

std::vector<eng::Node*> TextPanel::elements() const {
    std::vector<eng::Node*> all{panelStory};
    all.insert(all.end(), textLine.begin(), textLine.end());
    all.push_back(btnVoice_);
    all.push_back(btnNaration_);
    return all;
}

void TextPanel::stopSliding() {
    for (eng::Node* node : elements()) node->stopAllActions();
}

void TextPanel::slideTo(bool shown) {
    const PanelLayout& to = geometry_.slide;
    // Spots are paired with elements() by index, so both must keep the order panel, lines, voice,
    // naration, and the slide layout needs a spot for each line built from the start layout.
    std::vector<const Spot*> spots{&to.panel};
    for (const Spot& line : to.lines) spots.push_back(&line);
    spots.push_back(&to.voice);
    spots.push_back(&to.naration);
    std::vector<eng::Node*> nodes = elements();
    for (size_t i = 0; i < nodes.size(); ++i) {
        eng::Vec2 p = at(*spots[i], shown);
        // The targets are absolute, so a slide begun halfway through a stopped one still ends in
        // the right place.
        nodes[i]->runAction(eng::moveTo(1, p.x, p.y));
    }
}

}  // namespace story
