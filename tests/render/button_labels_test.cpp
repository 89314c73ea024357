// The words on the buttons of the grown-ups' page and the recording screen, measured by the font
// rasteriser, stand inside their buttons' pictures: a row's words inside its band, a recording
// button's words inside the round key it is drawn on (the disc of the key's opaque pixels,
// stretched as the button is), on a tablet and on a phone held sideways.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/book_host.h"
#include "front/SceneMenu.h"
#include "gles/gl_renderer.h"
#include "gles/png_image.h"

// Named, so that its helpers do not meet another file's when test files are compiled together.
namespace button_labels_test {
namespace {

using eng::Vec2;

// The opaque part of a picture, in its own pixels from the bottom left.
eng::Rect opaqueBounds(const std::string& file) {
    gles::Image img;
    EXPECT_TRUE(gles::decodePng(std::string(STORYBOOK_DEFAULT_ASSETS) + "/" + file, img)) << file;
    int minX = img.width, maxX = -1, minY = img.height, maxY = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3] > 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    // Rows run from the top.
    return {float(minX), float(img.height - 1 - maxY), float(maxX - minX + 1), float(maxY - minY + 1)};
}

// The rectangle the label's text covers, in the world: its measured size placed in its box.
struct Corners {
    Vec2 p[4];
};
Corners textCorners(eng::Renderer& fonts, const eng::Label& l) {
    const eng::Size t = fonts.measureText(l.font(), l.fontSize(), l.text());
    const eng::Size box = l.contentSize();
    const float x0 = l.hAlign() == eng::HAlign::Left    ? 0
                     : l.hAlign() == eng::HAlign::Right ? box.width - t.width
                                                        : (box.width - t.width) / 2;
    const float y0 = l.vAlign() == eng::VAlign::Bottom ? 0
                     : l.vAlign() == eng::VAlign::Top  ? box.height - t.height
                                                       : (box.height - t.height) / 2;
    Corners c;
    int i = 0;
    for (float x : {x0, x0 + t.width})
        for (float y : {y0, y0 + t.height}) c.p[i++] = l.convertToWorldSpace({x, y});
    return c;
}

enum class Face { Band, Disc };

// Whether every corner of the label's text lies on the button's picture, as the picture's opaque
// part is shaped; `why` says which corner does not.
bool insideFace(eng::Renderer& fonts, const eng::Label& label, const eng::Sprite& button, Face face, std::string& why) {
    const eng::Rect o = opaqueBounds(button.file());
    const Vec2 centre{o.minX() + o.size.width / 2, o.minY() + o.size.height / 2};
    for (Vec2 world : textCorners(fonts, label).p) {
        const Vec2 p = button.convertToNodeSpace(world);
        const float dx = (p.x - centre.x) / (o.size.width / 2), dy = (p.y - centre.y) / (o.size.height / 2);
        const bool in = face == Face::Disc ? dx * dx + dy * dy <= 1 : std::abs(dx) <= 1 && std::abs(dy) <= 1;
        if (!in) {
            why = "\"" + label.text() + "\" reaches (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") of " +
                  button.name() + "'s picture";
            return false;
        }
    }
    return true;
}

struct Screen {
    int width, height;
    float density;
};

class ButtonLabelsTest : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const Screen s = GetParam();
        book::BookHost::Options o;
        o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
        o.viewSize = {float(s.width), float(s.height)};
        o.density = s.density;
        book = std::make_unique<book::BookHost>(o);
        book->startAt(&SceneMenu::scene);
        book->host().advance(3.0);
    }
    void TearDown() override { book.reset(); }

    eng::Node* shown(const std::string& name) {
        eng::Node* n = find(book->currentScene(), name);
        EXPECT_TRUE(n) << name;
        return n;
    }
    void tap(const std::string& name) {
        eng::Node* n = shown(name);
        if (!n) return;
        book->host().tap(n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2}));
        book->host().advance(1.5);
    }
    static eng::Node* find(eng::Node* n, const std::string& name) {
        if (n->name() == name) return n;
        for (const auto& c : n->children())
            if (eng::Node* f = find(c.get(), name)) return f;
        return nullptr;
    }
    void expectInside(const std::string& labelName, const std::string& buttonName, Face face) {
        auto* label = dynamic_cast<eng::Label*>(shown(labelName));
        auto* button = dynamic_cast<eng::Sprite*>(shown(buttonName));
        ASSERT_TRUE(label && button) << labelName;
        std::string why;
        EXPECT_TRUE(insideFace(fonts, *label, *button, face, why)) << why;
    }

    std::unique_ptr<book::BookHost> book;
    // The renderer's font rasteriser measures the words; the book itself need not draw.
    gles::GlRenderer fonts;
};

TEST_P(ButtonLabelsTest, EveryButtonsWordsStandOnItsPicture) {
    tap("btnMenu");
    tap("btnGrownUps");
    for (const char* row : {"wordsLit", "reducedMotion", "ownVoice", "record"})
        expectInside(std::string(row) + "Words", std::string(row) + "Row", Face::Band);
    tap("recordRow");
    ASSERT_TRUE(shown("recordingScreen"));
    for (const char* button : {"recPagePrev", "recPageNext", "recRecord", "recKeep", "recAgain", "recDeleteLine",
                               "recDeleteAll", "recVoice", "recClose"})
        expectInside(std::string(button) + "Text", button, Face::Disc);
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonLabelsTest, testing::Values(Screen{1024, 768, 1}, Screen{2532, 1170, 3}),
                         [](const testing::TestParamInfo<Screen>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace button_labels_test
