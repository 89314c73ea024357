#include "story/text_fit.h"

#include <algorithm>

namespace story {

namespace {

// What the rows keep clear of the panel's left and right edges, and of its top and bottom.
constexpr float kSideMargin = 20;
constexpr float kEndMargin = 10;

int rowsOf(const std::string& text) { return 1 + int(std::count(text.begin(), text.end(), '\n')); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The words of a sentence, split at any run of white space, as a string stream would (without
// linking one: in the web build a stream brings the locale machinery in whole).
std::vector<std::string> wordsOf(const std::string& sentence) {
    std::vector<std::string> words;
    for (size_t i = 0; i < sentence.size();) {
        if (isSpace(sentence[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < sentence.size() && !isSpace(sentence[end])) ++end;
        words.push_back(sentence.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

float readableFontSize(float designSize, float minDp) {
    // Letters are as tall as the font is large; the design is stretched upwards by the view's
    // height, so that is the scale the letters take.
    const float needed = eng::director().dpInDesign(minDp).y;
    return std::max(designSize, needed);
}

std::string wrapToWidth(const std::string& sentence, const std::string& font, float fontSize, float width) {
    eng::Renderer& r = eng::director().renderer();
    std::string out, row;
    for (const std::string& word : wordsOf(sentence)) {
        const std::string longer = row.empty() ? word : row + " " + word;
        if (!row.empty() && r.measureText(font, fontSize, longer).width > width) {
            out += row + "\n";
            row = word;
        } else {
            row = longer;
        }
    }
    return out + row;
}

FittedText fitText(const PanelGeometry& geometry, eng::Size panelSize, const std::vector<std::string>& sentences,
                   const std::string& font) {
    FittedText fit;
    fit.geometry = geometry;
    fit.fontSize = readableFontSize(kPanelFontSize);
    fit.lines = sentences;
    if (fit.fontSize <= kPanelFontSize) return fit;

    // A line squeezed across keeps its squeeze, so it may take a little more of the width.
    auto lineScaleX = [&](size_t i) { return i < geometry.lineScale.size() ? geometry.lineScale[i].x : 1.0f; };
    const float panelWidth = panelSize.width * geometry.panelScale.x;
    const float panelHeight = panelSize.height * geometry.panelScale.y;
    const float pitch = fit.fontSize * kRowPitch;
    int rows = 0;
    for (size_t i = 0; i < fit.lines.size(); ++i) {
        fit.lines[i] = wrapToWidth(sentences[i], font, fit.fontSize, (panelWidth - 2 * kSideMargin) / lineScaleX(i));
        rows += rowsOf(fit.lines[i]);
    }
    const float needed = float(rows) * pitch + 2 * kEndMargin;
    const float grownHeight = std::max(panelHeight, needed);
    const float growth = grownHeight - panelHeight;
    fit.geometry.panelScale.y = grownHeight / panelSize.height;

    // The panel keeps its top edge and grows down, and the toggles below it move down as far;
    // the hidden panel and lines stand as much higher, so that they are still out of sight (the
    // hidden toggles stay level with the home button).
    for (PanelLayout* layout : {&fit.geometry.start, &fit.geometry.slide}) {
        const float top = layout->panel.shown.y + panelHeight / 2;
        const float centre = top - grownHeight / 2;
        const float hiddenRise = layout->panel.hidden.y - layout->panel.shown.y + growth;
        layout->panel.shown.y = centre;
        layout->panel.hidden.y = centre + hiddenRise;
        float y = centre + float(rows) * pitch / 2;
        for (size_t i = 0; i < layout->lines.size() && i < fit.lines.size(); ++i) {
            const float height = float(rowsOf(fit.lines[i])) * pitch;
            layout->lines[i].shown.y = y - height / 2;
            layout->lines[i].hidden.y = layout->lines[i].shown.y + hiddenRise;
            y -= height;
        }
        for (Spot* toggle : {&layout->voice, &layout->naration}) toggle->shown.y -= growth;
    }
    return fit;
}

}  // namespace story
