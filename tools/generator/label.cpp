/*
 * Turns a name into centred lines of text. labelPieces cuts it at its break points, layoutLabel
 * tries scales from the largest down and lets fillLines pack the pieces greedily, and drawLabel
 * puts the result on the canvas. Pieces keep their blanks and separators, so blanks are trimmed
 * only where a line is measured or stored. Measuring and drawing share textWidth, so a line is
 * centred by the width it was fitted with.
 */
#include "label.h"

#include <algorithm>
#include <cctype>

#include "bitmap_font.h"

namespace manifest::gen {
namespace {

// The cast matters: the cctype functions are undefined for negative values, which a plain char can
// hold.
bool lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool letter(char c) { return lower(c) || upper(c); }
bool separator(char c) { return c == '/' || c == '_' || c == '-' || c == ' '; }

// The gap after the last character is not part of the width.
int textWidth(std::size_t chars, int scale) {
    return chars == 0 ? 0 : (static_cast<int>(chars) * kGlyphAdvance - 1) * scale;
}

// A line as it is drawn: without the blanks at its ends.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    return s;
}

// Fills pieces into lines of at most `perLine` characters; false when a piece alone is longer.
bool fillLines(const std::vector<std::string>& pieces, std::size_t perLine, std::vector<std::string>& lines) {
    lines.clear();
    std::string line;
    for (const std::string& piece : pieces) {
        // Stops with `lines` half filled, so callers must not use them after false.
        if (trimmed(piece).size() > perLine) return false;
        if (!line.empty() && trimmed(line + piece).size() > perLine) {
            lines.push_back(trimmed(line));
            line.clear();
        }
        line += piece;
    }
    if (!trimmed(line).empty()) lines.push_back(trimmed(line));
    return true;
}

}  // namespace

std::vector<std::string> labelPieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!piece.empty()) {
            const char before = text[i - 1];
            const bool next = i + 1 < text.size() && lower(text[i + 1]);
            // A run of separators stays with the piece before it. In "TTFFile" the second F
            // breaks: a capital before it, a small letter after.
            const bool breaks = (separator(before) && !separator(c)) ||
                                (upper(c) && (lower(before) || digit(before))) || (upper(c) && upper(before) && next) ||
                                (digit(c) && letter(before));
            if (breaks) pieces.push_back(std::move(piece)), piece.clear();
        }
        piece += c;
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

int LabelLayout::width() const {
    std::size_t widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, l.size());
    return textWidth(widest, scale);
}

int LabelLayout::height() const {
    return lines.empty() ? 0 : (static_cast<int>(lines.size()) * kLineAdvance - 2) * scale;
}

LabelLayout layoutLabel(std::string_view text, int w, int h, int maxScale) {
    const std::vector<std::string> pieces = labelPieces(text);
    LabelLayout layout;
    for (int scale = std::max(maxScale, 1); scale >= 1; --scale) {
        layout.scale = scale;
        // Solves textWidth for the count: n characters take n * kGlyphAdvance - 1 dots, hence the
        // + 1 before dividing.
        const std::size_t perLine = static_cast<std::size_t>(std::max(0, (w / scale + 1) / kGlyphAdvance));
        if (perLine == 0 || !fillLines(pieces, perLine, layout.lines) || layout.height() > h) continue;
        // As many lines, but as even as they come: "Button / Naration2", not "ButtonNaration / 2".
        std::vector<std::string> narrower;
        // With "ButtonNaration2" and 14 a line, 13 already gives "Button / Naration2"; 8 would
        // need a third line, so the search ends there.
        for (std::size_t n = perLine - 1;
             n > 0 && fillLines(pieces, n, narrower) && narrower.size() == layout.lines.size(); --n)
            layout.lines = narrower;
        return layout;
    }
    // Nothing fits whole: cut the name at the edge, at the smallest scale.
    layout.scale = 1;
    // At least 1, or the loop below would never advance.
    const std::size_t perLine = static_cast<std::size_t>(std::max(1, (w + 1) / kGlyphAdvance));
    layout.lines.clear();
    for (std::size_t at = 0; at < text.size(); at += perLine)
        layout.lines.push_back(trimmed(std::string(text.substr(at, perLine))));
    return layout;
}

void drawLabel(Canvas& canvas, int x, int y, int w, int h, std::string_view text, Rgb ink, int maxScale) {
    const LabelLayout layout = layoutLabel(text, w, h, maxScale);
    // A label taller than its box starts at the top edge instead of above it.
    int top = y + std::max(0, (h - layout.height()) / 2);
    for (const std::string& line : layout.lines) {
        canvas.text(x + (w - textWidth(line.size(), layout.scale)) / 2, top, line, layout.scale, ink);
        top += kLineAdvance * layout.scale;
    }
}

}  // namespace manifest::gen
