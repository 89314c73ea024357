// On a phone held sideways (2532 x 1170 pixels at 3 per dp: 844 x 390 dp) every button of every
// scene takes a finger 23 dp from its centre in each direction, through the same touches a phone
// sends, and every page's text is drawn at least 12 dp tall. The touch areas and the text sizes
// measured here are the tables in docs/touch.md; with STORYBOOK_WRITE_DOCS=1 the test writes them
// there, otherwise it holds the doc to what it measured.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../render/book_scenes.h"
#include "app/scene_kit.h"
#include "book/book.h"
#include "book_fixture.h"

namespace {

using booktest::BookTest;
using eng::Vec2;

constexpr eng::Size kPhone{2532, 1170};
constexpr float kPhoneDensity = 3;
// Half of the smallest touch area, less one dp for the finger's own rounding.
constexpr float kReachDp = 23;

struct Measured {
    std::string scene, button;
    float widthDp = 0, heightDp = 0;
};

// A page's text as drawn: how many lines, and the font size of the smallest, in dp.
struct PageText {
    std::string scene;
    int lines = 0;
    float smallestDp = 0;
};

// The size a label's font is drawn at on the screen, in dp: its size in points times the view
// pixels one of its points covers, through every scale above it.
float drawnDp(const eng::Label& label) {
    const float pointInView =
        (label.convertToWorldSpace({0, 1}).y - label.convertToWorldSpace({0, 0}).y) * eng::director().scaleY();
    return label.fontSize() * pointInView / eng::director().viewDensity();
}

PageText pageText(const std::string& scene, eng::Node* root) {
    PageText t{scene, 0, 1e9f};
    std::vector<eng::Node*> todo{root};
    while (!todo.empty()) {
        eng::Node* n = todo.back();
        todo.pop_back();
        for (const auto& c : n->children()) todo.push_back(c.get());
        const auto* label = dynamic_cast<const eng::Label*>(n);
        if (!label || n->name().rfind("textLine", 0) != 0) continue;
        ++t.lines;
        t.smallestDp = std::min(t.smallestDp, drawnDp(*label));
    }
    return t;
}

class TouchAreas : public BookTest {
protected:
    book::BookHost::Options phone() const {
        auto o = options();
        o.viewSize = kPhone;
        o.density = kPhoneDensity;
        return o;
    }

    // The pictures a scene hit-tests itself: its buttons (btn...), the volume knob, the story
    // picker's pages, the gate's keys and the grown-ups' page's rows.
    static bool tappablePicture(const eng::Node* n) {
        if (!dynamic_cast<const eng::Sprite*>(n)) return false;
        const std::string& name = n->name();
        auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
        const bool row = name.size() > 3 && name.compare(name.size() - 3, 3, "Row") == 0;
        return starts("btn") || starts("preview[") || starts("gateKey[") || name == "gateClear" ||
               name == "soundCursor" || row;
    }

    // Every visible button under n on the screen: the menus' items, and the scene's own pictures
    // of buttons that it hit-tests itself.
    static void buttonsOf(eng::Node* n, std::vector<eng::Node*>& out) {
        if (!n->isVisible()) return;
        const bool item = dynamic_cast<eng::MenuItem*>(n) != nullptr;
        const bool picture = tappablePicture(n);
        if (item || picture) {
            const Vec2 c = booktest::BookTest::centre(n);
            if (c.x > 0 && c.x < 1024 && c.y > 0 && c.y < 768) out.push_back(n);
            if (item) return;
        }
        for (const auto& child : n->children()) buttonsOf(child.get(), out);
    }

    // Does a finger at p reach the button? A menu's item shows itself pressed as the touch goes
    // down (the touch then slides off it and ends with nothing done); a scene's own picture is
    // asked through the scene kit's hit test, in its parent's coordinates.
    bool reaches(eng::Node* button, Vec2 p) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(button)) {
            host().down(p);
            const bool pressed = item->isSelected();
            host().move({-500, -500});
            host().up({-500, -500});
            host().frame();
            return pressed;
        }
        const Vec2 local = button->parent()->convertToNodeSpace(p);
        return unscaledPictures_ ? app::isTouches(button, local) : app::hitsBoundingBox(button, local);
    }
    // The menu's panels, its gate and the grown-ups' page hit a picture by its size unscaled
    // (a pulsing page of the story picker takes the same touches at every moment of its pulse).
    bool unscaledPictures_ = false;

    // How far from the centre a finger still reaches the button, along one direction, in dp.
    float reachDp(eng::Node* button, Vec2 dir) {
        const Vec2 c = centre(button), dp = eng::director().dpInDesign(1);
        float last = 0;
        for (float d = 0.5f; d < 200; d += 0.5f) {
            const Vec2 p{c.x + dir.x * d * dp.x, c.y + dir.y * d * dp.y};
            if (p.x < 0 || p.x > 1024 || p.y < 0 || p.y > 768 || !reaches(button, p)) break;
            last = d;
        }
        return last;
    }

    std::vector<Measured> measure(const std::string& name, eng::Node* root) {
        std::vector<eng::Node*> buttons;
        buttonsOf(root, buttons);
        std::vector<Measured> out;
        const Vec2 dp = eng::director().dpInDesign(1);
        for (eng::Node* b : buttons) {
            const Vec2 c = centre(b);
            for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
                const Vec2 p{c.x + dir.x * kReachDp * dp.x, c.y + dir.y * kReachDp * dp.y};
                if (p.x < 0 || p.x > 1024 || p.y < 0 || p.y > 768) continue;  // off the screen's edge
                EXPECT_TRUE(reaches(b, p))
                    << name << ": " << b->name() << " from " << kReachDp << " dp at (" << dir.x << ", " << dir.y << ")";
            }
            Measured m{name, b->name()};
            m.widthDp = reachDp(b, {1, 0}) + reachDp(b, {-1, 0});
            m.heightDp = reachDp(b, {0, 1}) + reachDp(b, {0, -1});
            out.push_back(m);
        }
        return out;
    }

    // What the menu keeps off the screen until it is asked for, each opened as a finger opens
    // it: the settings panel, the gate over it and the grown-ups' page behind it, the story
    // picker, the games panel and the exit dialog.
    std::vector<Measured> menuPanels() {
        std::vector<Measured> rows;
        auto add = [&](const std::string& what, const char* root) {
            eng::Node* n = node(root);
            if (!n) return;
            auto found = measure("SceneMenu, " + what, n);
            EXPECT_FALSE(found.empty()) << what << " has no button";
            rows.insert(rows.end(), found.begin(), found.end());
        };
        // Each from the main screen, the panel given time to drop; the back key closes it again.
        auto open = [&](const char* button) {
            tap(button);
            at(host().now() + 1.5);
        };
        auto close = [&] {
            host().back();
            at(host().now() + 1.5);
        };
        unscaledPictures_ = true;
        auto gated = phone();
        gated.parentalGate = true;
        start(gated, &SceneMenu::scene);
        at(3.0);
        open("btnMenu");
        add("settings", "panelSetting");
        tap("btnRate");
        add("the gate", "parentalGate");
        host().back();
        close();
        open("btnCerita");
        add("story picker", "panelCerita");
        close();
        open("btnBermain");
        add("games", "panelPermainan");
        close();
        host().back();  // the exit dialog
        at(host().now() + 1.5);
        add("exit dialog", "panelKeluar");

        // The grown-ups' page, the gate off as on the desktop.
        start(phone(), &SceneMenu::scene);
        at(3.0);
        open("btnMenu");
        tap("btnGrownUps");
        add("grown-ups' page", "grownUpsPage");
        unscaledPictures_ = false;
        return rows;
    }
};

std::string table(const std::vector<Measured>& rows) {
    std::ostringstream t;
    t << "| Scene | Button | Touch area (dp) |\n|---|---|---|\n";
    float least = 1e9f;
    char area[48];
    for (const Measured& m : rows) {
        std::snprintf(area, sizeof area, "%.0f × %.0f", m.widthDp, m.heightDp);
        t << "| " << m.scene << " | `" << m.button << "` | " << area << " |\n";
        least = std::min({least, m.widthDp, m.heightDp});
    }
    std::snprintf(area, sizeof area, "%.0f", least);
    t << "\nThe smallest side: " << area << " dp.\n";
    return t.str();
}

std::string textTable(const std::vector<PageText>& pages) {
    std::ostringstream t;
    t << "| Page | Lines | Text size (dp) |\n|---|---|---|\n";
    float least = 1e9f;
    char size[32];
    for (const PageText& p : pages) {
        std::snprintf(size, sizeof size, "%.1f", p.smallestDp);
        t << "| " << p.scene << " | " << p.lines << " | " << size << " |\n";
        least = std::min(least, p.smallestDp);
    }
    std::snprintf(size, sizeof size, "%.1f", least);
    t << "\nThe smallest text: " << size << " dp.\n";
    return t.str();
}

// The part of docs/touch.md between `<!-- figure NAME -->` and the next `<!-- /figure -->`:
// written with STORYBOOK_WRITE_DOCS=1, else held to what was measured.
void holdFigure(const std::string& name, const std::string& measured) {
    const std::string doc = std::string(STORYBOOK_SOURCE_DIR) + "/docs/touch.md";
    std::ifstream in(doc);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    const std::string begin = "<!-- figure " + name + " -->\n";
    const size_t from = all.find(begin), to = from == std::string::npos ? from : all.find("<!-- /figure -->", from);
    ASSERT_NE(from, std::string::npos) << doc << " has no figure " << name;
    ASSERT_NE(to, std::string::npos) << doc;
    const size_t start = from + begin.size();
    const std::string written = all.substr(start, to - start);
    if (std::getenv("STORYBOOK_WRITE_DOCS")) {
        all.replace(start, written.size(), measured);
        std::ofstream(doc) << all;
    } else {
        EXPECT_EQ(written, measured) << "docs/touch.md is not what the book measures: STORYBOOK_WRITE_DOCS=1 writes it";
    }
}

TEST_F(TouchAreas, OnAPhoneEveryButtonTakesAFingerBesideItAndEveryPagesTextIsTwelveDp) {
    std::vector<Measured> rows;
    std::vector<PageText> pages;
    app::useDestinations(book::destinations());  // the book's scenes, before anything has started
    for (const auto& [name, factory] : rt::bookScenes()) {
        if (name == "SceneSplash") continue;  // nothing to tap
        start(phone(), factory);
        at(3.0);  // whatever drops in has landed
        auto found = measure(name, book().currentScene());
        // The goodbye has a button only in a browser.
        if (name != "SceneBye") {
            EXPECT_FALSE(found.empty()) << name << " has no button";
        }
        rows.insert(rows.end(), found.begin(), found.end());
        if (name.rfind("SceneRead", 0) == 0) pages.push_back(pageText(name, book().currentScene()));
        if (name == "SceneMenu") {
            const auto panels = menuPanels();
            rows.insert(rows.end(), panels.begin(), panels.end());
        }
    }
    for (const Measured& m : rows) {
        EXPECT_GE(m.widthDp, 2 * kReachDp) << m.scene << " " << m.button;
        EXPECT_GE(m.heightDp, 2 * kReachDp) << m.scene << " " << m.button;
    }
    for (const PageText& p : pages) {
        EXPECT_GT(p.lines, 0) << p.scene;
        // Printed to one decimal in the table: 12.0 is the least it may say.
        EXPECT_GE(p.smallestDp, 11.95f) << p.scene;
    }
    holdFigure("touch_areas", table(rows));
    holdFigure("text_sizes", textTable(pages));
}

}  // namespace
