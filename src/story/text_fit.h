// The page text on a small screen: where the panel's letters would be drawn under the smallest
// size a child can read (12 dp), the font grows, a line too wide for the panel wraps onto more
// rows, and the rows are stacked again inside the panel, which grows downwards when they need it.
// On a tablet nothing changes.
#pragma once

#include <string>
#include <vector>

#include "story/text_panel.h"

namespace story {

// The smallest letters the book draws: Android's 12 dp.
inline constexpr float kMinTextDp = 12;
// The panel's own font size, and its rows' pitch as a share of it (26 points at size 20).
inline constexpr float kPanelFontSize = 20;
inline constexpr float kRowPitch = 1.3f;

// The font size in design points whose letters are at least `minDp` tall on the current view.
float readableFontSize(float designSize, float minDp = kMinTextDp);

// `sentence` broken at spaces into rows (joined by '\n') no wider than `width` at `fontSize`;
// a word wider than a whole row stands alone on its row.
std::string wrapToWidth(const std::string& sentence, const std::string& font, float fontSize, float width);

struct FittedText {
    float fontSize = kPanelFontSize;
    std::vector<std::string> lines;  // each line's text, with its row breaks
    PanelGeometry geometry;          // the panel grown and the lines stacked again
};

// The page's lines laid out for the current view inside a panel of `panelSize` (its picture's
// size, before the geometry's scale). The geometry is the given one where the font keeps its size.
FittedText fitText(const PanelGeometry& geometry, eng::Size panelSize, const std::vector<std::string>& sentences,
                   const std::string& font);

}  // namespace story
