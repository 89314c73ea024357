/*
 * Paints placeholder pictures of the story's characters, whole or in loose parts, out of ellipses,
 * capsules and polygons. The asset's path decides everything: its file name is split into a
 * character, which brings a body kind and a palette, and a part, whose keywords pick the drawing
 * routine. Each frame gets a box inset from its edges and a fresh pen holding canvas, colours and
 * outline width, and the routines size their shapes as fractions of that box. Later shapes cover
 * earlier ones, so the order of calls sets what lies in front. The asset list is also consulted,
 * so that a head, crown, eyes or mouth with a picture of its own is left out of the body.
 */
#include "figure_drawings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "bitmap_font.h"
#include "shapes.h"

namespace manifest::gen {
namespace {

using Body = CharacterPart::Body;

// One row of the table that turns the start of a file name into a look. characterPartOf takes the
// first row that matches, so a longer name must stand above a shorter one that begins it.
struct Character {
    const char* prefix;
    // Decides which branch of drawPart handles the character, and so which part names are
    // understood for it.
    Body body;
    // Four colours that each body reads in its own way: on a bird the skin colour paints beak and
    // legs and the hair colour comb and wattle, while a rhino's horn takes the hair colour.
    Palette palette;
};

// Longest prefixes first: "AyamJagoSambarunga" is the rooster, not the boy.
const Character kCharacters[] = {
    {"AyamJagoSambarunga", Body::Bird, {{200, 70, 35}, {250, 170, 60}, {250, 190, 30}, {220, 30, 40}}},
    {"AyamJago", Body::Bird, {{200, 70, 35}, {250, 170, 60}, {250, 190, 30}, {220, 30, 40}}},
    {"AyamKlenger", Body::Bird, {{120, 120, 140}, {205, 205, 215}, {240, 180, 40}, {200, 40, 50}}},
    {"AyamKecil", Body::Bird, {{250, 215, 70}, {255, 240, 170}, {245, 150, 30}, {245, 150, 30}}},
    {"Ayam", Body::Bird, {{200, 70, 35}, {250, 170, 60}, {250, 190, 30}, {220, 30, 40}}},
    {"GarudaKecil", Body::Bird, {{70, 120, 200}, {220, 235, 250}, {250, 190, 40}, {40, 60, 120}}},
    {"BurungGaruda", Body::Bird, {{130, 85, 45}, {250, 250, 245}, {250, 190, 40}, {250, 250, 245}}},
    {"PenjualJeruk", Body::Human, {{110, 160, 60}, {250, 150, 30}, {210, 160, 120}, {50, 40, 30}}},
    {"PenontonGendut", Body::Human, {{200, 110, 60}, {240, 220, 160}, {225, 175, 130}, {60, 40, 30}}},
    {"PenontonCungkring", Body::Human, {{80, 150, 205}, {240, 240, 240}, {220, 180, 140}, {40, 30, 20}}},
    {"OrangJengkel", Body::Human, {{140, 70, 60}, {220, 180, 80}, {210, 165, 125}, {50, 35, 30}}},
    {"Permaisuri", Body::Human, {{120, 70, 170}, {250, 215, 100}, {245, 205, 170}, {40, 30, 30}}},
    {"Sambarunga", Body::Human, {{245, 160, 40}, {130, 75, 35}, {215, 160, 110}, {30, 25, 25}}},
    {"Pengawal", Body::Human, {{55, 90, 160}, {190, 195, 210}, {215, 170, 130}, {40, 30, 25}}},
    {"Rakyat", Body::Human, {{90, 160, 90}, {240, 230, 200}, {215, 170, 130}, {40, 30, 25}}},
    {"Selir", Body::Human, {{230, 90, 150}, {250, 235, 130}, {240, 200, 165}, {30, 20, 25}}},
    {"Tabib", Body::Human, {{50, 140, 110}, {240, 240, 230}, {225, 185, 150}, {225, 225, 225}}},
    {"Nenek", Body::Human, {{150, 90, 60}, {235, 215, 170}, {235, 195, 160}, {200, 200, 205}}},
    {"Raja", Body::Human, {{170, 30, 50}, {245, 195, 50}, {240, 200, 160}, {70, 45, 30}}},
    {"Sigung", Body::Skunk, {{45, 45, 55}, {245, 245, 245}, {60, 60, 70}, {245, 245, 245}}},
    {"Badak", Body::Rhino, {{140, 140, 150}, {185, 185, 195}, {90, 90, 100}, {235, 225, 200}}},
    {"Belalang", Body::Insect, {{110, 190, 60}, {180, 230, 110}, {60, 120, 40}, {60, 120, 40}}},
    {"Kumbang", Body::Insect, {{40, 90, 110}, {120, 200, 210}, {30, 30, 30}, {30, 30, 30}}},
    {"Iguana", Body::Lizard, {{80, 180, 90}, {240, 220, 80}, {40, 100, 50}, {230, 90, 60}}},
    {"Tiwu", Body::Bird, {{250, 200, 50}, {255, 240, 180}, {245, 140, 30}, {230, 60, 50}}},
};

const Rgb kWhite{255, 255, 255}, kDark{35, 25, 25}, kMouth{150, 30, 40}, kTongue{240, 120, 130};
const Rgb kGold{245, 195, 40}, kSteel{200, 205, 215}, kWood{130, 80, 40}, kLeaf{70, 160, 60};

// The file name without folder and ending: "gfx/SceneRead09/Selirbadan9.png" gives "Selirbadan9".
// A path without a slash is taken whole.
std::string stem(std::string_view path) {
    std::string s(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    // The size test keeps the compare position from wrapping below zero on short names; a name
    // that is just ".png" is left as it is.
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.erase(s.size() - 4);
    return s;
}

// Tells whether the key occurs anywhere in the name, whatever the case. As it is a substring test,
// "Mata" is also found in "PupilMata", so callers must ask for the longer key first.
bool has(const std::string& s, const char* key) {
    // Names are written as the book spells them: "Selirbadan9" as well as "SelirBadan".
    std::string a = s, b = key;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : a) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : b) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return a.find(b) != std::string::npos;
}

// What a drawing routine needs besides its box. The two parts of a face that may exist as separate
// pictures are switched off here, so that face() needs no knowledge of the asset list.
struct Pen {
    // A reference, so a copied pen still paints on the same canvas, which must outlive it.
    Canvas& c;
    Palette p;
    Rgb ink;
    // Outline width in pixels; drawFigurePart keeps it between 1 and 4 according to the frame's
    // size.
    double rim;
    // The page has the face's eyes or mouth as pictures of their own.
    bool ownEyes = false, ownMouth = false;
    // Only the pupils are a picture of their own: the face draws the whites round them.
    bool whitesOnly = false;
};

// Bodies whose face carries eyes or a mouth of its own picture: the face goes where the page
// puts those (picture pixels from the top left, the head's radius), so the parts meet.
struct FaceAt {
    // The full asset path, compared exactly, so a renamed or moved picture loses its entry and
    // falls back to the computed head.
    std::string_view path;
    double x, y, r;
    bool byEyes;  // (x, y) is the eyes' centre; else the mouth's
};
constexpr FaceAt kFaces[] = {
    {"gfx/SceneRead01/PermaisuriBadan.png", 71, 104, 48, true},
    {"gfx/SceneRead09/Selirbadan9.png", 80, 72, 40, true},
    {"gfx/SceneRead10/SelirBadan10.png", 42, 69, 34, false},
    {"gfx/SceneRead11/PengawalBadan11.png", 48, 56, 30, false},
};

// Null means the page has no fixed place for this face, and humanBody then works out the head from
// its box.
const FaceAt* faceOf(std::string_view path) {
    // The loop must go by reference: the address returned has to point into the static table and
    // not at a copy that ends with the loop.
    for (const FaceAt& f : kFaces)
        if (f.path == path) return &f;
    return nullptr;
}

// --- human parts ---

void crown(Pen& k, Box b) {
    // Three peaks: the middle one reaches the top of the box, the outer two stop 30% down, and the
    // dips between them lie 55% down.
    const double base = b.b(), top = b.y;
    std::vector<Point> shape{{b.x, base},
                             {b.x, top + b.h * 0.3},
                             {b.x + b.w * 0.2, top + b.h * 0.55},
                             {b.cx(), top},
                             {b.r() - b.w * 0.2, top + b.h * 0.55},
                             {b.r(), top + b.h * 0.3},
                             {b.r(), base}};
    rimmedPolygon(k.c, shape, b.cx(), b.cy(), k.rim, kGold, k.ink);
    k.c.ellipse(b.cx(), base - b.h * 0.3, b.w * 0.08, b.h * 0.12, {220, 30, 60});
}

// Paints a head from back to front into its box. The eyes lie on the centre line at 0.54 of the
// height and the mouth 0.22 of the height below; humanBody, drawBed and drawFigurePart rely on
// these fractions to line the face up with other pictures, so change them together.
void face(Pen& k, Box b, bool eyesOpen, bool mouthOpen, const std::string& who) {
    const double rx = b.w * 0.42, ry = b.h * 0.44, cx = b.cx(), cy = b.y + b.h * 0.54;
    // Hair (or the guards' helmet) behind and above the face.
    const bool guard = who == "Pengawal";
    const Rgb hair = guard ? kSteel : k.p.hair;
    k.c.ellipse(cx, cy - ry * 0.18, rx + k.rim * 2, ry * 0.95 + k.rim, k.ink);
    k.c.ellipse(cx, cy - ry * 0.18, rx + k.rim, ry * 0.95, hair);
    // The skin oval is smaller than the hair and sits lower, which leaves the hair showing as a
    // band over the brow and down the sides.
    rimmedEllipse(k.c, cx, cy + ry * 0.1, rx * 0.86, ry * 0.8, k.rim, k.p.skin, k.ink);
    // A bun at the upper right of the head.
    if (who == "Nenek") rimmedEllipse(k.c, cx + rx * 0.7, cy - ry * 0.75, rx * 0.3, ry * 0.25, k.rim, hair, k.ink);
    // The lower limit of 1.5 pixels keeps the eyes visible on tiny heads.
    const double ey = cy, er = std::max(1.5, rx * 0.12);
    for (double ex : {cx - rx * 0.35, cx + rx * 0.35}) {
        // With the whole eyes in a picture of their own nothing is painted here; when just the
        // pupils are separate, the whites are still needed beneath them.
        if (k.ownEyes && !k.whitesOnly) break;
        if (k.whitesOnly) {
            k.c.ellipse(ex, ey, er * 1.5, er * 1.4, kWhite);
        } else if (eyesOpen) {
            k.c.ellipse(ex, ey, er * 1.3, er * 1.5, kWhite);
            k.c.ellipse(ex, ey + er * 0.2, er * 0.8, er * 0.9, kDark);
        } else {
            // Shut eyes are a flat bar, at least one pixel high so that rounding down cannot make
            // it vanish.
            k.c.fill(int(ex - er * 1.3), int(ey), int(ex + er * 1.3), int(ey + std::max(1.0, er * 0.4)), kDark);
        }
    }
    // Half of ry is 0.22 of the box height. For a head 2.1 radii high that is 0.462 radii below
    // the eyes, the 0.46 that humanBody subtracts.
    const double my = cy + ry * 0.5;
    // Left empty on purpose: the separate mouth picture will cover this spot, and a painted mouth
    // would show beside it.
    if (k.ownMouth) {
    } else if (mouthOpen) {
        k.c.ellipse(cx, my, rx * 0.28, ry * 0.16, kMouth);
        k.c.ellipse(cx, my + ry * 0.06, rx * 0.16, ry * 0.07, kTongue);
    } else {
        k.c.fill(int(cx - rx * 0.25), int(my), int(cx + rx * 0.25), int(my + std::max(1.0, ry * 0.05)), kMouth);
    }
    // A pointed beard in the hair colour, from just under the mouth down to the bottom of the box.
    // It comes last so that it lies over the chin.
    if (who == "Tabib")
        rimmedPolygon(k.c, {{cx - rx * 0.5, my + ry * 0.12}, {cx + rx * 0.5, my + ry * 0.12}, {cx, b.b()}}, cx,
                      my + ry * 0.3, k.rim, hair, k.ink);
}

// A robe from the shoulders down, with a belt and a stripe of the second colour; feet below.
void robe(Pen& k, Box b) {
    // The lowest 5% of the height is kept free for the feet.
    const double top = b.y, bottom = b.b() - b.h * 0.05;
    // The drop of the shoulders is measured by the width, not the height, so it fits the shoulder
    // oval below, which is also sized by the width, however tall the robe is.
    std::vector<Point> shape{{b.cx() - b.w * 0.36, top + b.w * 0.12},
                             {b.cx() + b.w * 0.36, top + b.w * 0.12},
                             {b.cx() + b.w * 0.48, bottom},
                             {b.cx() - b.w * 0.48, bottom}};
    // Feet go first, so that the hem hides their upper halves.
    k.c.ellipse(b.cx() - b.w * 0.3, bottom, b.w * 0.12, b.h * 0.05 + k.rim, kDark);
    k.c.ellipse(b.cx() + b.w * 0.3, bottom, b.w * 0.12, b.h * 0.05 + k.rim, kDark);
    rimmedPolygon(k.c, shape, b.cx(), b.cy(), k.rim, k.p.main, k.ink);
    rimmedEllipse(k.c, b.cx(), top + b.w * 0.14, b.w * 0.36, b.w * 0.14, k.rim, k.p.main, k.ink);
    k.c.fill(int(b.cx() - b.w * 0.4), int(b.y + b.h * 0.42), int(b.cx() + b.w * 0.4), int(b.y + b.h * 0.47),
             k.p.second);
    // The stripe stops one outline width above the hem to leave the dark edge there unbroken.
    k.c.fill(int(b.cx() - b.w * 0.05), int(top + b.w * 0.2), int(b.cx() + b.w * 0.05), int(bottom - k.rim), k.p.second);
}

// Stacks crown, head and robe inside the box. Without a head the robe takes the whole box, and the
// crown, the arms and the face's place are ignored.
void humanBody(Pen& k, Box b, bool withHead, bool withCrown, const std::string& who, bool armsUp,
               const FaceAt* at = nullptr) {
    if (!withHead) {
        robe(k, b);
        return;
    }
    // The head is limited by both sides of the box: 100 by 200 gives min(34, 32) = 32, a head 64
    // wide and 67.2 high. A crown adds 0.9 radii above it, here 28.8.
    const double headR = at ? at->r : std::min(b.w * 0.34, b.h * 0.16), crownH = withCrown ? headR * 0.9 : 0;
    Box head{b.cx() - headR, b.y + crownH, headR * 2, headR * 2.1};
    // The page's coordinates override the computed head, since the separate eyes or mouth cannot
    // move to meet it.
    if (at) {
        // The face's eyes sit at 0.54 of its box, its mouth 0.46 of a radius below them.
        const double eyesY = at->byEyes ? at->y : at->y - 0.46 * headR;
        // Puts the box where face() will land its eyes on eyesY. For SelirBadan10 the mouth is at
        // 69 and the radius 34, so the eyes come to 69 - 15.64 = 53.36 and the box starts at 53.36
        // - 38.56 = 14.8.
        head = {at->x - headR, eyesY - 0.54 * head.h, head.w, head.h};
    }
    // The robe begins a quarter radius above the bottom of the head so that no gap shows at the
    // neck, and its height is raised by the same amount so that it still ends at the bottom of the
    // box.
    const Box body{b.x, head.b() - headR * 0.25, b.w, b.b() - head.b() + headR * 0.25};
    // Raised arms are painted before the robe, which then covers their shoulder ends.
    if (armsUp)
        for (double side : {-1.0, 1.0})
            rimmedCapsule(k.c, {b.cx() + side * b.w * 0.3, body.y + body.h * 0.15},
                          {b.cx() + side * b.w * 0.42, b.y + crownH + headR * 0.3}, b.w * 0.07, k.rim, k.p.main, k.ink);
    robe(k, body);
    // After the robe, so that the chin lies over the collar.
    face(k, head, true, false, who);
    // The crown reaches a quarter radius down into the head's box and comes last, so it sits on
    // the hair and does not hover above it.
    if (withCrown) crown(k, {b.cx() - headR * 0.7, b.y, headR * 1.4, crownH + headR * 0.25});
}

// An arm along the picture's long side, the hand at the end the name says (Kiri: the left).
void arm(Pen& k, Box b, bool handLeft) {
    // A square picture counts as lying across.
    const bool across = b.w >= b.h;
    // A quarter of the short side, roughly, with a lower limit that keeps a thin arm from
    // disappearing.
    const double r = std::max(1.5, (across ? b.h : b.w) * 0.26);
    Point from = across ? Point{b.x + r, b.cy()} : Point{b.cx(), b.y + r};
    Point to = across ? Point{b.r() - r * 1.2, b.cy()} : Point{b.cx(), b.b() - r * 1.2};
    // For a left hand the shoulder starts at the right and the hand lies 1.2 radii in from the
    // left: in a box 100 by 20 the radius is 5.2 and the arm runs from 94.8 to 6.24. An upright
    // arm ignores the side and has its hand at the bottom.
    if (across && handLeft) std::swap(from.x, to.x), from.x = b.r() - r, to.x = b.x + r * 1.2;
    rimmedCapsule(k.c, from, to, r, k.rim, k.p.main, k.ink);
    // The hand covers the end of the sleeve and is slightly wider than it, so it stands out as a
    // hand.
    rimmedEllipse(k.c, to.x, to.y, r * 1.1, r * 1.1, k.rim, k.p.skin, k.ink);
}

// Draws a pair of legs, lying or standing by the shape of the box. Birds get thinner legs, with
// feet and legs both in the skin colour.
void legs(Pen& k, Box b, bool bird) {
    // The box must be clearly wider than high; one of 120 by 100 still gets standing legs.
    if (b.w > b.h * 1.3) {
        // Lying across: two legs kicking out sideways, the feet at the right.
        const double r = std::max(1.5, b.h * (bird ? 0.06 : 0.12));
        for (double f : {0.3, 0.7}) {
            const double y = b.y + b.h * f;
            rimmedCapsule(k.c, {b.x + r, y}, {b.r() - r * 3, y}, r, k.rim, bird ? k.p.skin : k.p.main, k.ink);
            rimmedEllipse(k.c, b.r() - r * 2, y, r * 1.2, r * 1.4, k.rim, bird ? k.p.skin : k.p.second, k.ink);
        }
        return;
    }
    const double r = std::max(1.5, b.w * (bird ? 0.05 : 0.1));
    for (double f : {0.32, 0.68}) {
        const double x = b.x + b.w * f;
        rimmedCapsule(k.c, {x, b.y + r}, {x, b.b() - r * 2}, r, k.rim, bird ? k.p.skin : k.p.main, k.ink);
        // The foot is moved one radius to the right of its leg, so both toes point that way.
        rimmedEllipse(k.c, x + r, b.b() - r * 1.5, r * 2.2, r * 1.3, k.rim, bird ? k.p.skin : kDark, k.ink);
    }
}

// Eyes as a picture of their own, laid by the page over a face. Asking for pupils alone takes
// precedence over open or shut, because the body's face then supplies the whites.
void eyes(Pen& k, Box b, bool open, bool pupilsOnly) {
    const double rx = b.w * 0.2, ry = b.h * 0.42;
    for (double ex : {b.x + b.w * 0.25, b.x + b.w * 0.75}) {
        if (pupilsOnly) {
            k.c.ellipse(ex, b.cy(), std::min(rx, ry) * 0.8, ry * 0.9, kDark);
        } else if (open) {
            rimmedEllipse(k.c, ex, b.cy(), rx, ry, k.rim * 0.6, kWhite, k.ink);
            k.c.ellipse(ex, b.cy() + ry * 0.1, rx * 0.45, ry * 0.55, kDark);
        } else {
            // Shut: a lid of the skin with a dark lash line.
            rimmedEllipse(k.c, ex, b.cy(), rx, ry * 0.5, k.rim * 0.6, k.p.skin, k.ink);
            k.c.fill(int(ex - rx), int(b.cy()), int(ex + rx), int(b.cy() + std::max(1.0, ry * 0.25)), kDark);
        }
    }
}

// A mouth as a picture of its own, filling most of its box, unlike the small one that face()
// paints in proportion to the head.
void mouth(Pen& k, Box b, bool open) {
    if (open) {
        rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.42, b.h * 0.4, k.rim * 0.5, kMouth, k.ink);
        k.c.ellipse(b.cx(), b.cy() + b.h * 0.15, b.w * 0.22, b.h * 0.18, kTongue);
    } else {
        // Shut lips keep a half-height of at least one pixel, so a low box still shows a line.
        k.c.ellipse(b.cx(), b.cy(), b.w * 0.45, std::max(1.0, b.h * 0.12), kMouth);
    }
}

// --- birds ---

void birdHead(Pen& k, Box b, bool eyeOpen) {
    // The centre is moved 8% right and down to make room for the beak and the comb. In a box 100
    // by 100 the radius is 36 and the centre 58, 58, so the comb's top comes to about 9.
    const double r = std::min(b.w, b.h) * 0.36, cx = b.cx() + b.w * 0.08, cy = b.cy() + b.h * 0.08;
    // Comb on top, beak to the left, wattle below.
    for (int i = -1; i <= 1; ++i)
        rimmedEllipse(k.c, cx + i * r * 0.45, cy - r * 1.0, r * 0.28, r * 0.36, k.rim, k.p.hair, k.ink);
    // The tip touches the left edge of the box, whatever its width, so a wide box gives a long
    // beak.
    rimmedPolygon(k.c, {{cx - r * 0.7, cy - r * 0.25}, {b.x, cy + r * 0.05}, {cx - r * 0.7, cy + r * 0.35}},
                  cx - r * 0.8, cy, k.rim, k.p.skin, k.ink);
    rimmedEllipse(k.c, cx - r * 0.45, cy + r * 0.7, r * 0.2, r * 0.3, k.rim, k.p.hair, k.ink);
    // The head comes after comb, beak and wattle and hides their inner ends, so they seem to grow
    // out of it.
    rimmedEllipse(k.c, cx, cy, r, r, k.rim, k.p.main, k.ink);
    if (eyeOpen) {
        k.c.ellipse(cx - r * 0.3, cy - r * 0.15, r * 0.24, r * 0.26, kWhite);
        k.c.ellipse(cx - r * 0.35, cy - r * 0.12, r * 0.12, r * 0.14, kDark);
    } else {
        k.c.fill(int(cx - r * 0.5), int(cy - r * 0.12), int(cx - r * 0.1), int(cy - r * 0.02), kDark);
    }
}

// With a head, the body moves into the lower right, 80% of the width and 75% of the height, and
// the head takes the upper left quarter, where the two overlap. Without one the body fills the
// box.
void birdBody(Pen& k, Box b, bool withHead) {
    const Box body = withHead ? Box{b.x + b.w * 0.2, b.y + b.h * 0.25, b.w * 0.8, b.h * 0.75} : b;
    // The radii are reduced by the outline width, so the dark edge stays inside the box.
    rimmedEllipse(k.c, body.cx(), body.cy(), body.w / 2 - k.rim, body.h / 2 - k.rim, k.rim, k.p.main, k.ink);
    k.c.ellipse(body.cx() - body.w * 0.08, body.cy() + body.h * 0.12, body.w * 0.3, body.h * 0.28, k.p.second);
    k.c.ellipse(body.cx() + body.w * 0.1, body.cy() - body.h * 0.02, body.w * 0.22, body.h * 0.18,
                scaled(k.p.main, 0.8));
    // The head is painted over the finished body. drawFigurePart paints this same box again to
    // make the mascot blink.
    if (withHead) birdHead(k, {b.x, b.y, b.w * 0.5, b.h * 0.5}, true);
}

// An oval that is broad above and narrow below.
void wing(Pen& k, Box b) {
    std::vector<Point> shape;
    for (int i = 0; i < 40; ++i) {
        // The sine is positive in the lower half, as y grows downwards, so the width shrinks
        // there: at 30 degrees below the middle the factor is 1 - 0.35 * 0.5 = 0.825, at 30
        // degrees above it 1.175.
        const double a = i * 2 * kPi / 40, s = std::sin(a);
        shape.push_back({b.cx() + b.w * 0.48 * std::cos(a) * (1 - 0.35 * s), b.cy() + b.h * 0.45 * s});
    }
    rimmedPolygon(k.c, shape, b.cx(), b.cy(), k.rim, k.p.main, k.ink);
    for (double f : {0.35, 0.55, 0.75})
        k.c.fill(int(b.x + b.w * f), int(b.cy()), int(b.x + b.w * f + std::max(1.0, k.rim)), int(b.b() - b.h * 0.15),
                 k.p.second);
}

// Despite the flag's name, the false case is the skunk; birds get a fan of three feathers.
void tail(Pen& k, Box b, bool bird) {
    if (!bird) {  // the skunk's plume: black with a white stripe
        rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.44, b.h * 0.45, k.rim, k.p.main, k.ink);
        k.c.ellipse(b.cx(), b.cy(), b.w * 0.14, b.h * 0.38, k.p.second);
        return;
    }
    const Rgb shades[3] = {scaled(k.p.main, 0.55), k.p.main, k.p.second};
    // The feathers share a root at the lower left and their tips step to the right, each over the
    // one before. The last tip ends at 0.8 + 0.2 of the width, exactly the right edge, so a fourth
    // would leave the box.
    for (int i = 0; i < 3; ++i) {
        const double tipX = b.x + b.w * (0.2 + 0.3 * i), tipY = b.y + b.h * (0.05 + 0.08 * i);
        rimmedPolygon(k.c,
                      {{b.x + b.w * 0.1, b.b() - b.h * 0.05},
                       {tipX, tipY},
                       {tipX + b.w * 0.2, tipY + b.h * 0.1},
                       {b.x + b.w * 0.45, b.b() - b.h * 0.05}},
                      b.cx(), b.cy(), k.rim, shades[i], k.ink);
    }
}

// --- other animals ---

void skunk(Pen& k, Box b) {
    // The left 22% of the width is left to the head, which looks left.
    const Box body{b.x + b.w * 0.22, b.y + b.h * 0.2, b.w * 0.78, b.h * 0.7};
    // Legs before the body, which covers their tops.
    for (double f : {0.3, 0.8})
        rimmedCapsule(k.c, {body.x + body.w * f, body.cy()}, {body.x + body.w * f, b.b() - 2}, b.h * 0.07, k.rim,
                      k.p.main, k.ink);
    rimmedEllipse(k.c, body.cx(), body.cy(), body.w / 2 - k.rim, body.h * 0.4, k.rim, k.p.main, k.ink);
    k.c.ellipse(body.cx(), body.y + body.h * 0.2, body.w * 0.4, body.h * 0.1, k.p.second);
    const double hr = b.h * 0.26;
    // The head's centre is one radius from the left edge, so its fill just touches the box and the
    // outline lies in the clear margin round it.
    rimmedEllipse(k.c, b.x + hr, b.y + b.h * 0.45, hr, hr * 0.85, k.rim, k.p.main, k.ink);
    k.c.ellipse(b.x + hr * 1.1, b.y + b.h * 0.3, hr * 0.2, hr * 0.5, k.p.second);
    k.c.ellipse(b.x + hr * 0.7, b.y + b.h * 0.42, hr * 0.15, hr * 0.17, kWhite);
    k.c.ellipse(b.x + hr * 0.2, b.y + b.h * 0.52, hr * 0.14, hr * 0.12, {240, 120, 140});
}

// Head and body are separate pictures here: one call paints one or the other, and the body shows
// no head.
void rhino(Pen& k, Box b, bool head) {
    if (head) {
        // The horn is painted first, and the head then covers its root.
        rimmedPolygon(k.c,
                      {{b.x + b.w * 0.05, b.y + b.h * 0.45},
                       {b.x + b.w * 0.2, b.y + b.h * 0.05},
                       {b.x + b.w * 0.35, b.y + b.h * 0.45}},
                      b.x + b.w * 0.2, b.y + b.h * 0.35, k.rim, k.p.hair, k.ink);
        rimmedEllipse(k.c, b.cx() + b.w * 0.05, b.cy() + b.h * 0.1, b.w * 0.42, b.h * 0.36, k.rim, k.p.main, k.ink);
        rimmedEllipse(k.c, b.r() - b.w * 0.15, b.y + b.h * 0.25, b.w * 0.1, b.h * 0.16, k.rim, k.p.second, k.ink);
        k.c.ellipse(b.cx() + b.w * 0.05, b.cy(), b.w * 0.06, b.h * 0.07, kDark);
        return;
    }
    // The legs start at the middle of the box, so that the body painted next leaves no gap above
    // them.
    for (double f : {0.2, 0.4, 0.65, 0.85})
        rimmedCapsule(k.c, {b.x + b.w * f, b.cy()}, {b.x + b.w * f, b.b() - b.h * 0.1}, b.w * 0.06, k.rim, k.p.skin,
                      k.ink);
    rimmedEllipse(k.c, b.cx(), b.y + b.h * 0.45, b.w * 0.46, b.h * 0.36, k.rim, k.p.main, k.ink);
    k.c.ellipse(b.cx(), b.y + b.h * 0.58, b.w * 0.32, b.h * 0.14, k.p.second);
}

// The beetle is painted whole and uses the frame but not the part; the other insect is painted by
// part and ignores the frame.
void insect(Pen& k, Box b, const std::string& part, int frame, bool beetle) {
    if (beetle) {
        // The body is moved down by 8% to leave room for the small head above it.
        const double cx = b.cx(), cy = b.cy() + b.h * 0.08;
        // Three legs a side, painted first so that the body covers where they meet.
        for (double side : {-1.0, 1.0})
            for (double f : {-0.2, 0.05, 0.3})
                capsule(k.c, {cx, cy + b.h * f}, {cx + side * b.w * 0.45, cy + b.h * (f + 0.12)}, 1.2, kDark);
        if (frame == 1)  // flying: the wings open wide
            for (double side : {-1.0, 1.0})
                rimmedEllipse(k.c, cx + side * b.w * 0.3, cy - b.h * 0.2, b.w * 0.2, b.h * 0.26, 1, {220, 240, 250},
                              k.ink);
        rimmedEllipse(k.c, cx, cy, b.w * 0.28, b.h * 0.32, 1, k.p.main, k.ink);
        k.c.fill(int(cx), int(cy - b.h * 0.3), int(cx + 1), int(cy + b.h * 0.3), k.p.second);
        rimmedEllipse(k.c, cx, cy - b.h * 0.36, b.w * 0.14, b.h * 0.1, 1, kDark, k.ink);
        return;
    }
    if (has(part, "Kepala")) {
        // The feeler starts in the middle of the head, which hides that end.
        capsule(k.c, {b.cx(), b.cy()}, {b.r() - 2, b.y + 2}, 1, kDark);
        rimmedEllipse(k.c, b.cx(), b.cy() + b.h * 0.08, b.w * 0.36, b.h * 0.36, k.rim, k.p.main, k.ink);
        k.c.ellipse(b.cx() - b.w * 0.1, b.cy(), b.w * 0.14, b.h * 0.16, kDark);
    } else if (has(part, "Tangan")) {
        // Two segments that meet at the top in the middle, so the limb looks bent; the second is a
        // little thinner.
        rimmedCapsule(k.c, {b.x + b.h * 0.2, b.b() - b.h * 0.3}, {b.cx(), b.y + b.h * 0.3}, b.h * 0.15, k.rim * 0.6,
                      k.p.main, k.ink);
        rimmedCapsule(k.c, {b.cx(), b.y + b.h * 0.3}, {b.r() - b.h * 0.2, b.b() - b.h * 0.25}, b.h * 0.13, k.rim * 0.6,
                      k.p.skin, k.ink);
    } else {
        // Any other part counts as the body. The long hind leg goes first and shows above and
        // beside it.
        rimmedCapsule(k.c, {b.x + b.w * 0.35, b.b() - b.h * 0.45}, {b.r() - b.w * 0.25, b.y + b.h * 0.25}, b.h * 0.14,
                      k.rim, k.p.skin, k.ink);
        rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.46, b.h * 0.28, k.rim, k.p.main, k.ink);
        for (double f : {0.3, 0.5, 0.7})
            k.c.fill(int(b.x + b.w * f), int(b.cy() - b.h * 0.2), int(b.x + b.w * f + 1), int(b.cy() + b.h * 0.2),
                     k.p.second);
    }
}

void chameleon(Pen& k, Box b) {
    // A curled tail made of two rings. At a width of 100 the ink spans radii 10 to 22 and the
    // colour 12 to 20, which leaves an edge of 2 pixels inside and outside.
    ring(k.c, b.x + b.w * 0.3, b.b() - b.h * 0.3, b.w * 0.1, b.w * 0.22, k.ink);
    ring(k.c, b.x + b.w * 0.3, b.b() - b.h * 0.3, b.w * 0.12, b.w * 0.2, k.p.main);
    rimmedEllipse(k.c, b.cx() + b.w * 0.05, b.cy(), b.w * 0.3, b.h * 0.2, k.rim, k.p.main, k.ink);
    rimmedEllipse(k.c, b.r() - b.w * 0.18, b.cy() - b.h * 0.12, b.w * 0.17, b.h * 0.13, k.rim, k.p.main, k.ink);
    rimmedEllipse(k.c, b.r() - b.w * 0.18, b.cy() - b.h * 0.15, b.w * 0.06, b.w * 0.06, 1, k.p.second, k.ink);
    k.c.ellipse(b.r() - b.w * 0.18, b.cy() - b.h * 0.15, b.w * 0.025, b.w * 0.025, kDark);
    for (double f : {0.35, 0.7})
        capsule(k.c, {b.x + b.w * f, b.cy()}, {b.x + b.w * f - 4, b.cy() + b.h * 0.25}, 3, k.ink);
}

// --- things characters hold ---

void smellCloud(Pen& k, Box b) {
    const Rgb green{170, 215, 90};
    // Each puff is centre and size as fractions of the box, stretched with its width and height.
    // Just the first entry names its type, which is enough for the list's element type to be
    // deduced.
    for (auto [fx, fy, fr] : {std::array<double, 3>{0.3, 0.6, 0.26}, {0.6, 0.45, 0.3}, {0.75, 0.7, 0.22}})
        rimmedEllipse(k.c, b.x + b.w * fx, b.y + b.h * fy, b.w * fr, b.h * fr, k.rim * 0.7, green, scaled(green, 0.6));
}

void twig(Pen& k, Box b, bool caterpillar) {
    rimmedCapsule(k.c, {b.x + 3, b.b() - 3}, {b.r() - b.w * 0.3, b.y + b.h * 0.4}, std::max(1.5, b.h * 0.06), 1, kWood,
                  k.ink);
    // The caterpillar takes the place of the leaf: four overlapping circles between 45% and 81% of
    // the width.
    if (caterpillar)
        for (int i = 0; i < 4; ++i)
            rimmedEllipse(k.c, b.x + b.w * (0.45 + 0.12 * i), b.y + b.h * 0.3, b.h * 0.12, b.h * 0.12, 1,
                          {150, 200, 60}, k.ink);
    else
        rimmedPolygon(k.c, {{b.r() - b.w * 0.35, b.y + b.h * 0.45}, {b.r(), b.y}, {b.r() - b.w * 0.1, b.y + b.h * 0.5}},
                      b.r() - b.w * 0.2, b.y + b.h * 0.3, 1, kLeaf, k.ink);
}

void fan(Pen& k, Box b) {
    // The outline starts at the handle, and the arc that follows closes back to it.
    std::vector<Point> shape{{b.cx(), b.b() - b.h * 0.1}};
    for (int i = 0; i <= 12; ++i) {
        // From half a turn to a full turn the sine is zero or negative, so the arc opens upwards.
        const double a = kPi + i * kPi / 12;
        shape.push_back({b.cx() + b.w * 0.48 * std::cos(a), b.b() - b.h * 0.1 + b.h * 0.8 * std::sin(a)});
    }
    rimmedPolygon(k.c, shape, b.cx(), b.cy(), k.rim, k.p.second, k.ink);
    // Five ribs; 0 and 6 are skipped because they would fall on the fan's straight edges.
    for (int i = 1; i < 6; ++i) {
        const double a = kPi + i * kPi / 6;
        capsule(k.c, {b.cx(), b.b() - b.h * 0.1},
                {b.cx() + b.w * 0.45 * std::cos(a), b.b() - b.h * 0.1 + b.h * 0.75 * std::sin(a)}, 0.8, k.p.main);
    }
}

// Drawn along the longer side of the box, with the grip at the left or at the top.
void sword(Pen& k, Box b) {
    const bool across = b.w >= b.h;
    const double t = (across ? b.h : b.w) * 0.22, len = across ? b.w : b.h;
    // Turns a fraction of the length and a sideways distance in pixels into a point, so the shapes
    // below are written once for both directions. at(1.0, 0) is the tip in either case.
    auto at = [&](double f, double side) {
        return across ? Point{b.x + len * f, b.cy() + side} : Point{b.cx() + side, b.y + len * f};
    };
    rimmedCapsule(k.c, at(0.08, 0), at(0.25, 0), t, 1, kWood, k.ink);
    rimmedPolygon(k.c, {at(0.3, -t), at(0.88, -t), at(1.0, 0), at(0.88, t), at(0.3, t)}, at(0.6, 0).x, at(0.6, 0).y, 1,
                  kSteel, k.ink);
    // The guard comes last and covers the gap between the grip, which ends at 0.25, and the blade,
    // which starts at 0.3.
    rimmedCapsule(k.c, at(0.28, -t * 1.3), at(0.28, t * 1.3), t * 0.45, 1, kGold, k.ink);
}

void palm(Pen& k, Box b) {
    rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.38, b.h * 0.38, k.rim * 0.6, k.p.skin, k.ink);
    rimmedCapsule(k.c, {b.cx(), b.cy()}, {b.x + b.w * 0.15, b.y + b.h * 0.2}, b.w * 0.1, k.rim * 0.6, k.p.skin, k.ink);
}

// The colour comes from the caller and not from the palette, since a fruit looks the same whoever
// holds it.
void fruit(Pen& k, Box b, Rgb colour) {
    const double r = std::min(b.w, b.h) * 0.42;
    rimmedEllipse(k.c, b.cx(), b.cy() + b.h * 0.05, r, r, std::max(1.0, k.rim * 0.6), colour, k.ink);
    k.c.ellipse(b.cx() - r * 0.35, b.cy() - r * 0.25, r * 0.2, r * 0.15, scaled(colour, 1.3));
    rimmedPolygon(k.c, {{b.cx(), b.cy() - r * 0.85}, {b.cx() + r * 0.7, b.y}, {b.cx() + r * 0.2, b.cy() - r * 0.95}},
                  b.cx() + r * 0.3, b.y + r * 0.2, 1, kLeaf, k.ink);
}

// Tells whether the same folder holds a picture of this character's named part. Bodies ask this so
// that nothing the page lays over them is painted twice.
bool hasPartInFolder(std::string_view path, const std::string& character, const char* part) {
    // The slash is kept, so a folder whose name merely begins the same does not match. A bare file
    // name gives an empty folder.
    const std::string_view folder = path.substr(0, path.rfind('/') + 1);
    for (const Asset& a : allAssets()) {
        // The second test rejects pictures in deeper folders, which share the start of the path
        // but belong to another page.
        if (a.path.substr(0, folder.size()) != folder || a.path.find('/', folder.size()) != std::string_view::npos)
            continue;
        const std::string s = stem(a.path);
        // The name must match in exact case at the start, and the part is sought in the rest
        // alone, so letters of the name itself cannot count as a part.
        if (s.rfind(character, 0) == 0 && has(s.substr(character.size()), part)) return true;
    }
    return false;
}

// Picks the drawing by the first keyword that fits, so the order of the tests is part of the
// logic: "TelapakTangan" must come before "Tangan", and "PupilMata" and "BolaMata" before "Mata".
// Put a new keyword above any shorter one it contains.
void drawPart(Pen& k, Box b, const CharacterPart& cp, const std::string& path, int frame) {
    const std::string& part = cp.part;
    const std::string& who = cp.character;
    const bool bird = cp.body == Body::Bird;
    const bool kiri = has(part, "Kiri");
    // The kinds with few parts are settled first and return, so the keywords further down are
    // reached by humans and birds alone.
    if (cp.body == Body::Skunk) {
        if (has(part, "Ekor")) return tail(k, b, false);
        if (has(part, "Kentut")) return smellCloud(k, b);
        return skunk(k, b);
    }
    if (cp.body == Body::Rhino) return rhino(k, b, has(part, "Kepala"));
    if (cp.body == Body::Insect) return insect(k, b, part, frame, who == "Kumbang");
    if (cp.body == Body::Lizard) return chameleon(k, b);
    if (has(part, "Siluet")) {
        // One dark colour in all four places makes hair and skin merge into a single shape.
        const Pen shadow{k.c, {{40, 30, 50}, {40, 30, 50}, {40, 30, 50}, {40, 30, 50}}, k.ink, k.rim};
        Pen s = shadow;
        const double crownH = b.h * 0.25;
        crown(s, {b.cx() - b.w * 0.25, b.y, b.w * 0.5, crownH});
        return face(s, {b.x, b.y + crownH * 0.7, b.w, b.h - crownH * 0.7}, true, false, who);
    }
    if (has(part, "Muncul") || has(part, "Kepala")) {
        // Frame 0 looks and later frames have the eye shut, which makes a blink.
        if (bird) return birdHead(k, b, frame == 0);
        // The crown is added to the head when the page has no picture of it; otherwise the king
        // would wear two.
        const bool withCrown = who == "Raja" && !hasPartInFolder(path, who, "Mahkota");
        if (withCrown) {
            // In a height of 100 the crown takes 28 and the face starts at 21, so the two overlap
            // by 7 and leave no gap.
            const double crownH = b.h * 0.28;
            crown(k, {b.cx() - b.w * 0.28, b.y, b.w * 0.56, crownH});
            return face(k, {b.x, b.y + crownH * 0.75, b.w, b.h - crownH * 0.75}, true, false, who);
        }
        return face(k, b, true, false, who);
    }
    if (has(part, "Kentut")) return smellCloud(k, b);
    if (has(part, "PotonganBatang")) return twig(k, b, has(part, "Ulat"));
    if (has(part, "TelapakTangan")) return palm(k, b);
    // A bird's arm or shoulder is a wing, so this must come before the human arm and shoulder.
    if (has(part, "Sayap") || (bird && (has(part, "Tangan") || has(part, "Bahu")))) return wing(k, b);
    if (has(part, "Tangan")) return arm(k, b, kiri);
    if (has(part, "Bahu")) return rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.45, b.h * 0.42, k.rim, k.p.main, k.ink);
    if (has(part, "Kaki")) return legs(k, b, bird);
    if (has(part, "Ekor")) return tail(k, b, true);
    if (has(part, "PupilMata")) return eyes(k, b, true, true);
    if (has(part, "BolaMata")) {
        rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.42, b.h * 0.42, k.rim * 0.6, kWhite, k.ink);
        return k.c.ellipse(b.cx(), b.cy(), b.w * 0.18, b.h * 0.18, kDark);
    }
    // Frame 0 is open and the others shut, the same rule as for mouths on the next line.
    if (has(part, "Mata")) return eyes(k, b, frame == 0, false);
    if (has(part, "Mulut")) return mouth(k, b, frame == 0);
    if (has(part, "Paruh")) {
        // The upper half points left at mid-height; the lower one is a flat-topped wedge that
        // starts further in, so the upper overhangs it.
        const bool upper = has(part, "Atas");
        return rimmedPolygon(k.c,
                             upper ? std::vector<Point>{{b.r(), b.y}, {b.x, b.cy()}, {b.r(), b.b()}}
                                   : std::vector<Point>{{b.r(), b.y}, {b.x + b.w * 0.2, b.y}, {b.r(), b.b()}},
                             b.cx(), b.cy(), 1, k.p.skin, k.ink);
    }
    if (has(part, "RahangBawah")) {
        // The lower half of a face's oval, the dark of the open mouth along its top.
        std::vector<Point> jaw;
        // Half a turn with y growing downwards gives the lower half of an oval, its straight side
        // along the top of the box.
        for (int i = 0; i <= 16; ++i) {
            const double a = i * kPi / 16;
            jaw.push_back({b.cx() + b.w * 0.45 * std::cos(a), b.y + (b.h - 1) * std::sin(a)});
        }
        k.c.polygon(jaw, k.ink);
        // Shrinks the same outline towards the middle of its top edge, which leaves a rim of ink
        // at the sides and below but none along the top, where the upper face joins.
        for (Point& q : jaw) q = {b.cx() + (q.x - b.cx()) * 0.9, b.y + (q.y - b.y) * 0.85};
        k.c.polygon(jaw, k.p.skin);
        return k.c.fill(int(b.x + b.w * 0.15), int(b.y), int(b.r() - b.w * 0.15), int(b.y + b.h * 0.25), kMouth);
    }
    if (has(part, "Tembolok"))
        return rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.36, b.h * 0.44, k.rim * 0.6, k.p.hair, k.ink);
    if (has(part, "Dagu"))
        return rimmedPolygon(k.c, {{b.x, b.y}, {b.r(), b.y}, {b.cx(), b.b()}}, b.cx(), b.cy(), 1, k.p.hair, k.ink);
    if (has(part, "Mahkota")) return crown(k, b);
    if (has(part, "Kucir"))
        return rimmedEllipse(k.c, b.cx(), b.cy(), b.w * 0.3, b.h * 0.42, k.rim * 0.6, k.p.hair, k.ink);
    if (has(part, "Lap")) {
        // The dark rectangle is one pixel larger on each side than the white one, which makes the
        // outline.
        roundRect(k.c, int(b.x), int(b.y), int(b.r()), int(b.b()), int(b.h * 0.2), k.ink);
        roundRect(k.c, int(b.x + 1), int(b.y + 1), int(b.r() - 1), int(b.b() - 1), int(b.h * 0.2), kWhite);
        for (double f : {0.3, 0.6})
            k.c.fill(int(b.x + 2), int(b.y + b.h * f), int(b.r() - 2), int(b.y + b.h * f + 2), k.p.second);
        return;
    }
    if (has(part, "Kipas")) return fan(k, b);
    if (has(part, "Pedang")) return sword(k, b);
    if (has(part, "Jeruk")) return fruit(k, b, {250, 150, 30});
    if (has(part, "Bulu")) return wing(k, b);
    // An empty part means the file is named after the bird alone, so the whole bird is drawn.
    if (has(part, "Burung") || (bird && part.empty())) return birdBody(k, b, true);
    if (has(part, "Badan")) {
        if (bird) return birdBody(k, b, !hasPartInFolder(path, who, "Kepala"));
        // A silhouette stands for the head just as a head picture does; with either in the folder
        // the body is a bare robe.
        const bool withHead = !hasPartInFolder(path, who, "Kepala") && !hasPartInFolder(path, who, "Siluet");
        const bool withCrown = who == "Raja" && withHead && !hasPartInFolder(path, who, "Mahkota");
        // This is true for "PupilMata" as well, as that contains "Mata"; the next line then tells
        // face() to keep the whites. The flags last for this frame alone, as drawFigurePart makes
        // a new pen for each.
        k.ownEyes = hasPartInFolder(path, who, "Mata");
        k.whitesOnly = hasPartInFolder(path, who, "PupilMata");
        k.ownMouth = hasPartInFolder(path, who, "Mulut");
        const FaceAt* at = faceOf(path);
        if (at) b = {b.x, std::max(b.y, 2.0), b.w, b.b() - std::max(b.y, 2.0)};
        return humanBody(k, b, withHead, withCrown, who, false, at);
    }
    // A whole figure: the townspeople cheer with their arms up.
    humanBody(k, b, true, who == "Raja", who, who == "Rakyat");
}

}  // namespace

// Splits a file name into character and part, so that "SelirBadan10" gives "Selir" and "Badan".
// When no character fits it returns false and leaves out untouched.
bool characterPartOf(std::string_view path, CharacterPart& out) {
    // A leading "Tamat" or "Splash" is removed if something follows it, so "TamatNenek" is read as
    // "Nenek" with an empty part.
    std::string s = stem(path);
    // Pictures of the title and the ending: the mascot and the grandmother.
    for (const char* lead : {"Tamat", "Splash"})
        if (s.rfind(lead, 0) == 0 && s.size() > std::string(lead).size()) s.erase(0, std::string(lead).size());
    // The first match wins, and the comparison is in exact case, unlike that of the parts.
    for (const Character& c : kCharacters) {
        const std::string prefix = c.prefix;
        if (s.rfind(prefix, 0) != 0) continue;
        std::string part = s.substr(prefix.size());
        std::size_t digits = 0;
        while (digits < part.size() && std::isdigit(static_cast<unsigned char>(part[digits]))) ++digits;
        // Digits directly after the name tell the people of a crowd apart. For Rakyat they turn
        // the hue by 67 degrees each: number 3 gives 40 + 201 = 241, and number 5 gives 375, which
        // wraps to 15. Without a number the table's colour stays.
        const std::string number = part.substr(0, digits);
        // The digits are removed at both ends, since those at the end would otherwise keep a part
        // from being recognised as empty.
        part.erase(0, digits);
        while (!part.empty() && std::isdigit(static_cast<unsigned char>(part.back()))) part.pop_back();
        out.character = prefix;
        out.part = part;
        out.palette = c.palette;
        out.body = c.body;
        // The townspeople each wear a colour of their own.
        if (prefix == "Rakyat" && !number.empty())
            out.palette.main = hsv(std::fmod(40.0 + 67.0 * std::stoi(number), 360), 0.6, 0.8);
        return true;
    }
    return false;
}

// Writes the file name small in the lower left corner, or nothing when the picture is too narrow
// or lower than 60 pixels, where the text would hide the drawing.
void smallName(Canvas& c, const Image& img, std::string_view path) {
    const std::string name = stem(path);
    // The last letter needs no gap after it, hence one pixel less.
    const int w = int(name.size()) * kGlyphAdvance - 1;
    if (img.width < w + 6 || img.height < 60) return;
    c.text(2, img.height - kGlyphHeight - 2, name, 1, {70, 70, 80});
}

// The concubine in her bed: the whole screen is clear but for the bed at the bottom right and her
// head on the pillow, where the page puts her pupils and mouth.
static void drawBed(Image& img) {
    Canvas c(img);
    CharacterPart selir;
    // The bare name is enough to fetch her palette, and the result needs no check because the
    // table holds that name.
    characterPartOf("Selir", selir);
    const Rgb wood{140, 85, 45}, sheet{250, 250, 245}, blanket{240, 150, 190};
    Pen k{c, selir.palette, scaled(selir.palette.main, 0.3), 3};
    c.fill(560, 560, 576, 740, wood);
    c.fill(992, 600, 1008, 740, wood);
    roundRect(c, 570, 640, 1000, 712, 12, k.ink);
    roundRect(c, 573, 643, 997, 709, 10, sheet);
    rimmedEllipse(c, 700, 640, 90, 26, 3, sheet, k.ink);
    // The page supplies pupils and mouth, so the face keeps just the whites of the eyes.
    k.whitesOnly = k.ownEyes = k.ownMouth = true;
    // The box is that of a head of radius 40, 80 wide and 84 high. Starting 0.54 * 84 = 45.36
    // above 606, it brings the eyes to exactly 760, 606.
    face(k, {760 - 40, 606 - 0.54 * 84, 80, 84}, true, false, "Selir");
    // Painted after the pillow, so that the blanket covers its lower edge.
    roundRect(c, 600, 655, 990, 705, 14, k.ink);
    roundRect(c, 603, 658, 987, 702, 12, blanket);
    for (int x = 640; x < 980; x += 60) c.ellipse(x, 680, 8, 8, {250, 220, 235});
    c.fill(560, 712, 1008, 728, wood);
}

// Entry point: returns false, with the image untouched, for assets that are no character's
// picture, so that the caller can draw them another way. Otherwise it paints all frames and the
// name.
bool drawFigurePart(const Asset& asset, Image& img) {
    const std::string_view path = asset.path;
    if (path == "gfx/SceneRead02/SelirRanjang.png") {
        drawBed(img);
        // Its name at the bottom, on a plate, as on the other overlays.
        Canvas c(img);
        // The plate is sized for the 24 letters of the text on the next line; change both
        // together.
        c.fill(98, img.height - 15, 98 + 24 * kGlyphAdvance + 4, img.height - 4, {250, 250, 250});
        c.text(100, img.height - 13, "SceneRead02/SelirRanjang", 1, {40, 30, 30});
        return true;
    }
    const bool story = path.rfind("gfx/SceneRead", 0) == 0;
    const bool front = path == "gfx/CharaA.png" || path == "gfx/SplashTiwu.png" || path == "gfx/TamatTiwu.png" ||
                       path == "gfx/TamatNenek.png";
    // Outlined and opaque assets are refused even in the story's folders.
    if ((!story && !front) || asset.fill == Fill::Outline || asset.fill == Fill::Opaque) return false;
    CharacterPart cp;
    // This file name contains no character, so one is assigned; the part stays empty and drawPart
    // ends at the whole figure.
    if (path == "gfx/CharaA.png") {
        characterPartOf("Sambarunga", cp);
    } else if (!characterPartOf(path, cp)) {
        return false;
    }
    Canvas c(img);
    // An asset without frames counts as one frame as wide as the image.
    const int frames = std::max<int>(1, int(asset.frames.size()));
    for (int f = 0; f < frames; ++f) {
        const double fx = asset.frames.empty() ? 0 : asset.frames[size_t(f)].x;
        const double fw = asset.frames.empty() ? img.width : asset.frames[size_t(f)].width;
        const double fh = img.height;
        // Clear space all round: a part never fills its picture.
        const double m = std::max(2.0, std::min(fw, fh) * 0.08);
        // A frame of 200 by 100 has a margin of 8, so its box is 184 by 84. The margin also takes
        // up outlines that reach slightly past the box.
        Box b{fx + m, m, fw - 2 * m, fh - 2 * m};
        // On the ending the grandmother stands in the right of her picture, clear of the moral's words.
        if (path == "gfx/TamatNenek.png") b = {fx + fw * 0.34, m, fw * 0.6, fh - 2 * m};
        // The outline is a darkened main colour, and its width follows the shorter side: 90 pixels
        // give 2, and from 180 on it stays at 4.
        Pen k{c, cp.palette, scaled(cp.palette.main, 0.3), std::clamp(std::min(fw, fh) / 45.0, 1.0, 4.0)};
        if (path == "gfx/TamatNenek.png") {
            // She talks and waves in the first frame, listens with her hand down in the second.
            const double headR = std::min(b.w * 0.34, b.h * 0.16);
            // headR repeats the formula in humanBody, so that arm, hand and mouth fit the head
            // painted there; a change to one needs the other.
            const Point shoulder{b.cx() + b.w * 0.3, b.y + headR * 2.6};
            // The waving arm lies behind the body, while the lowered one is painted after it and
            // lies over the robe.
            if (f == 0)
                rimmedCapsule(c, shoulder, {b.r() - b.w * 0.05, b.y + headR * 0.6}, b.w * 0.07, k.rim, cp.palette.main,
                              k.ink);
            humanBody(k, b, true, false, "Nenek", false);
            if (f == 1)
                rimmedCapsule(c, shoulder, {b.r() - b.w * 0.02, b.y + b.h * 0.55}, b.w * 0.07, k.rim, cp.palette.main,
                              k.ink);
            // The same end points as the two sleeves above; the hand is painted last in both
            // frames so that it covers the sleeve's end.
            const Point hand =
                f == 0 ? Point{b.r() - b.w * 0.05, b.y + headR * 0.6} : Point{b.r() - b.w * 0.02, b.y + b.h * 0.55};
            rimmedEllipse(c, hand.x, hand.y, b.w * 0.08, b.w * 0.08, k.rim, cp.palette.skin, k.ink);
            // Covers the shut mouth that humanBody has painted: that lies 0.76 * 2.1 = 1.596 radii
            // below the top, and this box is centred at 1.45 + 0.15 = 1.6.
            mouth(k, {b.cx() - headR * 0.3, b.y + headR * 1.45, headR * 0.6, headR * 0.3}, f == 0);
        } else if (cp.character == "Tiwu") {
            // The mascot blinks and lifts a wing in its second frame.
            if (f == 1) wing(k, {b.cx() + b.w * 0.05, b.y + b.h * 0.05, b.w * 0.42, b.h * 0.4});
            // Painted after the lifted wing, so that the body hides the wing's root.
            birdBody(k, b, true);
            // Paints a head with a shut eye exactly over the open-eyed one from birdBody; the box
            // must stay the same there and here.
            if (f == 1) birdHead(k, {b.x, b.y, b.w * 0.5, b.h * 0.5}, false);
        } else {
            drawPart(k, b, cp, std::string(path), f);
        }
    }
    // Once for the whole sheet, after the frames, so that no drawing covers the name.
    smallName(c, img, path);
    return true;
}

}  // namespace manifest::gen
