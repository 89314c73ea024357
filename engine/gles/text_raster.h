// Text rasterised through SDL2_ttf (FreeType). A font is a file under the assets or a system font
// name; a name, or a font file that is missing, is resolved by fontconfig to an installed font.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "gles/png_image.h"

typedef struct _TTF_Font TTF_Font;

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

    // Size in points of the text on its own (lines split at '\n').
    eng::Size measure(const std::string& font, float size, const std::string& text);
    // White text, premultiplied, in a picture of ceil(area × scale) pixels where the area is the
    // box or, without one, the measured text; false when no font at all can be opened.
    bool render(const std::string& font, float size, const std::string& text, const TextLayout& layout, float scale,
                Image& out);
    // The font file a font name stands for ("" when nothing fits).
    std::string resolve(const std::string& font);

private:
    TTF_Font* open(const std::string& font, int pixelSize);

    bool ready_ = false;
    std::map<std::string, std::string> resolved_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// fontconfig's best installed match for a family name ("Arial" → a metric-compatible sans).
std::string systemFontFile(const std::string& family);

}  // namespace gles
