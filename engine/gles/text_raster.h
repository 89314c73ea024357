// Text rasterised from TrueType and OpenType font files with stb_truetype: nothing but the font
// file is needed, so the same code draws the labels on a phone and on the desktop. A font is a
// file under the assets or a system font name; a name, or a font file that is missing, is
// resolved by systemFontFile() to an installed font.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "gles/png_image.h"

namespace gles {

struct TextLayout {
    eng::Size box;  // 0 × 0: as large as the text
    eng::HAlign h = eng::HAlign::Center;
    eng::VAlign v = eng::VAlign::Center;
};

class TextRaster {
public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Size in points of the text on its own (lines split at '\n'), as render() lays it out at
    // `scale` pixels per point: glyph advances are whole-pixel sizes of the font, so a text
    // measured at another scale than it is drawn at is off by up to a pixel a glyph.
    eng::Size measure(const std::string& font, float size, const std::string& text, float scale = 1);
    // White text, premultiplied, in a picture of ceil(area × scale) pixels where the area is the
    // box or, without one, the measured text; a box wraps its text at word boundaries. False
    // when no font at all can be opened.
    bool render(const std::string& font, float size, const std::string& text, const TextLayout& layout, float scale,
                Image& out);
    // The font file a font name stands for ("" when nothing fits).
    std::string resolve(const std::string& font);

    struct Face;

private:
    const Face* face(const std::string& font);
    const Face* faceOfFile(std::string file);

    std::map<std::string, std::string> resolved_;
    std::map<std::string, std::unique_ptr<Face>> faces_;  // by font file
    // A font file that cannot be read, and the file standing in for it ("": none), so it is
    // reported once.
    std::map<std::string, std::string> standIn_;
};

// The installed font file for a family name ("Arial" → a metric-compatible sans): fontconfig's
// best match on the desktop, the system's sans-serif face on a phone. "" when there is none.
std::string systemFontFile(const std::string& family);

}  // namespace gles
