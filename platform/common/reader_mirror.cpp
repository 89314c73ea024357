#include "common/reader_mirror.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "common/book_entry.h"
#include "engine/engine.h"

namespace book {
namespace {

// What a reader hears for each of the book's buttons; a button not listed is named after its
// field ("btnPlayAgain": "Play again").
struct Spoken {
    std::string_view field, name;
};
constexpr Spoken kSpoken[] = {
    {"btnCerita", "Stories"},
    {"btnBermain", "Games"},
    {"btnMenu", "Settings"},
    {"btnMusik", "Music on or off"},
    {"btnRate", "Rate the book"},
    {"btnMail", "Write to us"},
    {"btnMore", "More books"},
    {"btnReview", "Write a review"},
    {"btnKeluar", "Leave the book"},
    {"btnCloseKeluar", "Stay in the book"},
    {"btnClosePermainan", "Close"},
    {"btnCloseSetting", "Close"},
    {"btnCloseTamat", "Close"},
    {"btnHomeStory", "Home"},
    {"btnHome", "Home"},
    {"btnOtomatis", "Read to me"},
    {"btnBacaSendiri", "Read by myself"},
    {"btnNext", "Next page"},
    {"btnPrev", "Previous page"},
    {"btnVoice", "Voice on or off"},
    {"btnNaration", "Words on or off"},
    {"btnKiri", "Left"},
    {"btnKanan", "Right"},
    {"btnMainLagi", "Play again"},
    {"btnPuzzle", "Puzzle"},
    {"btnPilihJumlah", "How many pieces"},
    {"gateClear", "Clear"},
};

// The scenes as a reader hears them named.
std::string titleOf(std::string_view scene) {
    auto number = [&](std::string_view prefix) {
        return std::to_string(std::stoi(std::string(scene.substr(prefix.size()))));
    };
    if (scene.rfind("SceneRead", 0) == 0 && scene.size() > 9) return "Page " + number("SceneRead");
    if (scene.rfind("SceneGame", 0) == 0 && scene.size() > 9) return "Game " + number("SceneGame");
    if (scene == "SceneMenu") return "Menu";
    if (scene == "SceneResult") return "Your stars";
    if (scene == "SceneTamat") return "The end";
    if (scene == "SceneBye") return "Goodbye";
    return "";
}

bool isButton(std::string_view field) {
    return field.rfind("btn", 0) == 0 || field.rfind("preview[", 0) == 0 || field.rfind("gateKey[", 0) == 0 ||
           field == "gateClear";
}

// "btnPlayAgain" → "Play again"; "preview[3]" → "Page 4" (the picker's previews are the pages).
std::string spokenName(const eng::Node* button) {
    const std::string& field = button->name();
    for (const Spoken& s : kSpoken)
        if (s.field == field) return std::string(s.name);
    const size_t open = field.find('[');
    if (field.rfind("preview[", 0) == 0) return "Page " + std::to_string(std::stoi(field.substr(open + 1)) + 1);
    if (field.rfind("btnPermainan[", 0) == 0) return "Game " + std::to_string(std::stoi(field.substr(open + 1)) + 1);
    // A key that carries its own words (the gate's digits) is called by them.
    for (const auto& c : button->children())
        if (const auto* label = dynamic_cast<const eng::Label*>(c.get()); label && !label->text().empty())
            return label->text();
    std::string out;
    for (char ch : std::string_view(field).substr(field.rfind("btn", 0) == 0 ? 3 : 0)) {
        if (ch == '[') break;
        if (std::isupper(static_cast<unsigned char>(ch)) && !out.empty()) out += ' ';
        out += out.empty() ? ch : char(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

// The node's rectangle in design points.
eng::Rect worldRect(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    const eng::Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

struct Found {
    const eng::Node* node;
    eng::Rect rect;
    size_t order;  // where it is drawn: later covers earlier
};

struct Walk {
    explicit Walk(eng::Size a) : area(a) {}
    eng::Size area;
    std::vector<Found> buttons, pictures, labels;
    size_t order = 0;

    bool onScreen(const eng::Rect& r) const {
        return r.maxX() > 0 && r.minX() < area.width && r.maxY() > 0 && r.minY() < area.height;
    }
    // `inLabel`: under a label, whose words the reader has already; a label drawn over some of
    // them (the word being heard, in the mark's own ink) would only say one of them again.
    void visit(const eng::Node* n, bool inButton, bool inLabel = false) {
        if (!n->isVisible() || n->opacity() == 0) return;
        const eng::Rect r = worldRect(n);
        const std::string_view kind = n->kind();
        const bool button = !inButton && isButton(n->name());
        const bool label = kind == "Label";
        if (button && onScreen(r)) buttons.push_back({n, r, order});
        if (label && !inButton && !inLabel && onScreen(r)) labels.push_back({n, r, order});
        if ((kind == "Sprite" || kind == "MenuItemImage") && !button) pictures.push_back({n, r, order});
        ++order;
        for (const auto& c : n->children()) visit(c.get(), inButton || button, inLabel || label);
    }
    // A picture drawn later that covers the whole button and a quarter of the screen (a panel,
    // the gate's shade) hides it from the finger and from the reader alike.
    bool covered(const Found& b) const {
        for (const Found& p : pictures) {
            if (p.order <= b.order || p.rect.size.width * p.rect.size.height < area.width * area.height / 4) continue;
            if (p.rect.contains(b.rect.origin) && p.rect.contains({b.rect.maxX(), b.rect.maxY()})) return true;
        }
        return false;
    }
};

}  // namespace

ReaderView readerViewOf(const eng::Node* scene) {
    ReaderView view;
    if (!scene) return view;
    view.scene = scene->name();
    view.title = titleOf(scene->name());
    Walk walk(eng::director().designSize());
    walk.visit(scene, false);
    for (const Found& f : walk.labels) {
        const auto* label = static_cast<const eng::Label*>(f.node);
        if (label->text().empty() || walk.covered(f)) continue;
        view.lines.push_back({label->name(), label->text(), f.rect});
        // A page's line is drawn black, and in red while it is read.
        const eng::Color3 c = label->color();
        if (label->name().rfind("textLine", 0) == 0 && (c.r || c.g || c.b)) view.reading = label->text();
    }
    for (const Found& f : walk.buttons)
        if (!walk.covered(f)) view.buttons.push_back({f.node->name(), spokenName(f.node), f.rect});
    return view;
}

std::string mirrorOf(const eng::Node* scene) {
    const ReaderView view = readerViewOf(scene);
    eng::Json out = eng::Json::object();
    out.set("scene", view.scene);
    out.set("title", view.title);
    eng::Json lines = eng::Json::array(), buttons = eng::Json::array();
    for (const ReaderItem& line : view.lines) lines.push(line.name);
    for (const ReaderItem& b : view.buttons) buttons.push(eng::Json::array({b.field, b.name}));
    out.set("lines", std::move(lines));
    out.set("reading", view.reading);
    out.set("buttons", std::move(buttons));
    return out.dump();
}

bool readerButton(const eng::Node* scene, const std::string& name, eng::Rect& rect) {
    if (!scene) return false;
    Walk walk(eng::director().designSize());
    walk.visit(scene, false);
    for (const Found& f : walk.buttons) {
        if (f.node->name() != name || walk.covered(f)) continue;
        rect = f.rect;
        return true;
    }
    return false;
}

bool pressReaderButton(const std::string& name) {
    eng::Rect r;
    if (!readerButton(eng::director().currentScene(), name, r)) return false;
    // Its centre in the view's pixels, where a finger's touch lands.
    const eng::Vec2 at = eng::director().convertToView({r.minX() + r.size.width / 2, r.minY() + r.size.height / 2});
    touchBegan(kReaderTouch, at.x, at.y);
    touchEnded(kReaderTouch, at.x, at.y);
    return true;
}

}  // namespace book
