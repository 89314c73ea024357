/*
 * Paints the placeholder for an asset it recognises by its path, and reports whether it did.
 * drawIcon is the only way in: it tries the pictures that have a drawing of their own, then looks
 * the path up in kButtons and hands the row to drawButton, which paints the plate and lets symbol
 * pick the drawing for the row's Icon. Symbols are measured in fractions of an Area, so one
 * drawing serves pictures of different sizes. Later shapes cover earlier ones and holes are
 * painted in the plate's colour, so the order of calls inside a drawing matters. Nothing is kept
 * from one picture to the next.
 */
#include "icon_drawings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "figure_drawings.h"
#include "shapes.h"

namespace manifest::gen {
namespace {

// SpeakerOn, AutoRead and Speaker all lead to the loudspeaker with waves; drawButton singles out
// Speaker and gives it no plate. Blank and None draw nothing. A new value needs a case in symbol,
// or its plate stays empty as well.
enum class Icon {
    None,
    House,
    SpeakerOn,
    SpeakerAgain,
    TextOn,
    TextOff,
    Cross,
    Again,
    Gear,
    NoteOn,
    NoteOff,
    Star,
    Envelope,
    Apps,
    Book,
    Play,
    AutoRead,
    ReadAlone,
    Door,
    Next,
    Prev,
    Magnifier,
    PuzzlePiece,
    Egg,
    Cards,
    Speaker,
    GrownUps,
    Blank
};

// One row of kButtons. The path is compared whole, folder and ".png" included. The plate colour is
// also what symbols use for their holes, so both stay in step when it changes.
struct Button {
    std::string_view path;
    Icon icon;
    Rgb plate;
};

// Not for plates alone: kRed is the bar of crossedOut, kGreen and kGrey are the switch's two
// states, and kOrange and kBlue appear in the puzzle pictures. Changing one changes those too.
const Rgb kBlue{40, 120, 220}, kGreen{50, 170, 80}, kOrange{245, 140, 30}, kPurple{140, 80, 200}, kRed{220, 50, 50};
const Rgb kGrey{150, 150, 155}, kTeal{30, 160, 170}, kPink{225, 80, 150}, kYellow{240, 190, 30};
const Rgb kNavy{60, 70, 110};

// The digits 1 and 2 do not mean the same state in each pair: Voice1 is the sounding speaker and
// Voice2 the silent one, while Naration1 is the crossed-out text and Naration2 the plain one.
// Several paths may share an icon, but the first row with a path wins.
const Button kButtons[] = {
    {"gfx/ButtonHome.png", Icon::House, kOrange},
    {"gfx/ButtonHomeStory.png", Icon::House, kOrange},
    {"gfx/ButtonNext.png", Icon::Next, kBlue},
    {"gfx/ButtonPrev.png", Icon::Prev, kBlue},
    {"gfx/ButtonVoice1.png", Icon::SpeakerOn, kGreen},
    {"gfx/ButtonVoice2.png", Icon::SpeakerAgain, kGrey},
    {"gfx/ButtonNaration1.png", Icon::TextOff, kGrey},
    {"gfx/ButtonNaration2.png", Icon::TextOn, kTeal},
    {"gfx/ButtonClose.png", Icon::Cross, kRed},
    {"gfx/ResultsButtonMainLagi.png", Icon::Again, kGreen},
    {"gfx/ResultsButtonMenu.png", Icon::House, kOrange},
    {"gfx/ButtonMenu.png", Icon::Gear, kPurple},
    {"gfx/ButtonMusikOn.png", Icon::NoteOn, kPink},
    {"gfx/ButtonMusikOff.png", Icon::NoteOff, kGrey},
    {"gfx/ButtonRate.png", Icon::Star, kYellow},
    {"gfx/ButtonReview.png", Icon::Star, kYellow},
    {"gfx/ButtonMail.png", Icon::Envelope, kBlue},
    {"gfx/ButtonMore.png", Icon::Apps, kTeal},
    {"gfx/ButtonGrownUps.png", Icon::GrownUps, kNavy},
    {"gfx/ButtonCerita.png", Icon::Book, kBlue},
    {"gfx/ButtonBermain.png", Icon::Play, kGreen},
    {"gfx/ButtonOtomatis.png", Icon::AutoRead, kGreen},
    {"gfx/ButtonBacaSendiri.png", Icon::ReadAlone, kOrange},
    {"gfx/ButtonKeluar.png", Icon::Door, kRed},
    {"gfx/ButtonPermainan1.png", Icon::Magnifier, kBlue},
    {"gfx/ButtonPermainan2.png", Icon::PuzzlePiece, kOrange},
    {"gfx/ButtonPermainan3.png", Icon::Egg, kGreen},
    {"gfx/ButtonPermainan4.png", Icon::Cards, kPurple},
    {"gfx/Speaker.png", Icon::Speaker, kGrey},
    {"gfx/GateKey.png", Icon::Blank, kBlue},
    {"gfx/GateClear.png", Icon::Prev, kOrange},
};

const Rgb kWhite{255, 255, 255};

// With y growing downwards, a point at cy - s is the top of the square. drawButton passes an s
// smaller than the plate, so strokes that reach slightly past 1.0 still land on it.
struct Area {
    double cx, cy, s;  // centre and half the side of the square the symbol fills
};

void house(Canvas& c, Area a, Rgb ink) {
    c.polygon({{a.cx - a.s, a.cy - a.s * 0.05}, {a.cx, a.cy - a.s * 0.9}, {a.cx + a.s, a.cy - a.s * 0.05}}, ink);
    // The wall starts at -0.1 s while the roof ends at -0.05 s; the overlap keeps a seam from
    // showing when the coordinates are cut to whole pixels.
    c.fill(int(a.cx - a.s * 0.65), int(a.cy - a.s * 0.1), int(a.cx + a.s * 0.65), int(a.cy + a.s * 0.8), ink);
}

// x is where the box and the cone meet. It lies left of the centre so that the waves have room:
// the cone ends at cx + 0.15 s and the outer wave reaches about cx + 1.08 s.
void speaker(Canvas& c, Area a, Rgb ink, bool waves) {
    const double x = a.cx - a.s * 0.35;
    c.fill(int(x - a.s * 0.55), int(a.cy - a.s * 0.3), int(x), int(a.cy + a.s * 0.3), ink);
    c.polygon({{x - a.s * 0.1, a.cy - a.s * 0.3},
               {x + a.s * 0.5, a.cy - a.s * 0.8},
               {x + a.s * 0.5, a.cy + a.s * 0.8},
               {x - a.s * 0.1, a.cy + a.s * 0.3}},
              ink);
    if (!waves) return;
    for (double r : {0.55, 0.9}) {
        // Arcs to the right of the cone.
        for (int i = -8; i <= 8; ++i) {
            // Steps of 4.5 degrees from -36 to +36. On the outer arc the dots are about 0.07 s
            // apart and 0.16 s wide, so they run together into a line.
            const double t = i * kPi / 40;
            c.ellipse(x + a.s * 0.45 + a.s * r * std::cos(t), a.cy + a.s * r * std::sin(t), a.s * 0.08, a.s * 0.08,
                      ink);
        }
    }
}

// Call it after the symbol, which it has to cover. The white stroke goes first and is 0.05 s wider
// on each side, which sets the red bar off from the plate.
void crossedOut(Canvas& c, Area a) {
    capsule(c, {a.cx - a.s * 0.85, a.cy - a.s * 0.85}, {a.cx + a.s * 0.85, a.cy + a.s * 0.85}, a.s * 0.14, kWhite);
    capsule(c, {a.cx - a.s * 0.85, a.cy - a.s * 0.85}, {a.cx + a.s * 0.85, a.cy + a.s * 0.85}, a.s * 0.09, kRed);
}

void textLines(Canvas& c, Area a, Rgb ink) {
    for (int i = 0; i < 4; ++i) {
        // Lines lie at -0.6, -0.2, 0.2 and 0.6 s. The last is 0.8 s long instead of 1.28 s, so the
        // block reads as a paragraph.
        const double y = a.cy - a.s * 0.6 + i * a.s * 0.4, w = i == 3 ? 0.5 : 0.8;
        capsule(c, {a.cx - a.s * 0.8, y}, {a.cx - a.s * 0.8 + a.s * 1.6 * w, y}, a.s * 0.1, ink);
    }
}

void cross(Canvas& c, Area a, Rgb ink) {
    capsule(c, {a.cx - a.s * 0.6, a.cy - a.s * 0.6}, {a.cx + a.s * 0.6, a.cy + a.s * 0.6}, a.s * 0.16, ink);
    capsule(c, {a.cx - a.s * 0.6, a.cy + a.s * 0.6}, {a.cx + a.s * 0.6, a.cy - a.s * 0.6}, a.s * 0.16, ink);
}

// d mirrors every x offset about the centre, so both directions share one shape. The shaft runs
// 0.1 s past the base of the head, which leaves no gap between them.
void arrow(Canvas& c, Area a, Rgb ink, bool right) {
    const double d = right ? 1 : -1;
    capsule(c, {a.cx - d * a.s * 0.7, a.cy}, {a.cx + d * a.s * 0.1, a.cy}, a.s * 0.18, ink);
    c.polygon({{a.cx + d * a.s * 0.85, a.cy}, {a.cx, a.cy - a.s * 0.6}, {a.cx, a.cy + a.s * 0.6}}, ink);
}

void roundArrow(Canvas& c, Area a, Rgb ink) {
    for (int i = 0; i <= 40; ++i) {
        // From -63 degrees through 288 degrees to 225, which leaves the ring open for 72 degrees
        // at the top. The 41 dots are about 0.075 s apart with a radius of 0.14 s, so they merge.
        const double t = -kPi * 0.35 + i * (1.6 * kPi) / 40;
        c.ellipse(a.cx + a.s * 0.6 * std::cos(t), a.cy + a.s * 0.6 * std::sin(t), a.s * 0.14, a.s * 0.14, ink);
    }
    // The same angle as the first dot above; the head is placed on that end of the ring, so the
    // two must change together.
    const double t = -kPi * 0.35;
    const Point tip{a.cx + a.s * 0.6 * std::cos(t), a.cy + a.s * 0.6 * std::sin(t)};
    c.polygon(
        {{tip.x - a.s * 0.35, tip.y - a.s * 0.1}, {tip.x + a.s * 0.35, tip.y - a.s * 0.1}, {tip.x, tip.y + a.s * 0.4}},
        ink);
}

void gear(Canvas& c, Area a, Rgb ink, Rgb plate) {
    c.polygon(star(a.cx, a.cy, a.s * 0.85, a.s * 0.62, 8), ink);
    // Its radius equals the star's inner one, so it fills the body up to the notches and only the
    // eight tips stand out as teeth.
    c.ellipse(a.cx, a.cy, a.s * 0.62, a.s * 0.62, ink);
    c.ellipse(a.cx, a.cy, a.s * 0.25, a.s * 0.25, plate);
}

// Settings for grown-ups: a gear with a grown-up standing in front of it.
void grownUps(Canvas& c, Area a, Rgb ink, Rgb plate) {
    gear(c, {a.cx - a.s * 0.3, a.cy - a.s * 0.3, a.s * 0.7}, ink, plate);
    const double x = a.cx + a.s * 0.45, head = a.s * 0.2;
    // A plate-coloured outline keeps the figure apart from the gear behind it.
    c.ellipse(x, a.cy + a.s * 0.05, head + a.s * 0.08, head + a.s * 0.08, plate);
    c.ellipse(x, a.cy + a.s * 0.05, head, head, ink);
    // Draws the trapezium of the body, widened by `grow` on every side, so the outline and the
    // figure come from the same corners.
    const auto body = [&](double grow, Rgb colour) {
        c.polygon({{x - a.s * 0.3 - grow, a.cy + a.s * 0.95 + grow},
                   {x - a.s * 0.18 - grow, a.cy + a.s * 0.3 - grow},
                   {x + a.s * 0.18 + grow, a.cy + a.s * 0.3 - grow},
                   {x + a.s * 0.3 + grow, a.cy + a.s * 0.95 + grow}},
                  colour);
    };
    // The outline comes after the head on purpose: its top lies at 0.22 s, the head ends at 0.25 s
    // and the body starts at 0.3 s, so a thin line in the plate's colour parts head from body.
    body(a.s * 0.08, plate);
    body(0, ink);
}

// A switch: a rounded track, green with its knob at the right when on, grey at the left when off.
void drawSwitch(Image& img, bool on) {
    Canvas c(img);
    const int w = img.width, h = img.height, m = 3;
    const Rgb track = on ? kGreen : kGrey;
    roundRect(c, m, m, w - m, h - m, (h - 2 * m) / 2, scaled(track, 0.5));
    roundRect(c, m + 3, m + 3, w - m - 3, h - m - 3, (h - 2 * m) / 2 - 3, track);
    // The knob keeps 7 pixels from the track's outer edge: 3 for the dark border, 2 for its own
    // rim and 2 of track colour between them. A picture 100 x 56 gives r = 18 and cx = 72 when on,
    // 28 when off. The height must be above 20, or no radius is left.
    const double r = (h - 2 * m) / 2.0 - 7, cy = h / 2.0;
    const double cx = on ? w - m - 7 - r : m + 7 + r;
    c.ellipse(cx, cy, r + 2, r + 2, scaled(track, 0.5));
    c.ellipse(cx, cy, r, r, kWhite);
}

void note(Canvas& c, Area a, Rgb ink) {
    c.ellipse(a.cx - a.s * 0.3, a.cy + a.s * 0.5, a.s * 0.3, a.s * 0.22, ink);
    c.fill(int(a.cx - a.s * 0.05), int(a.cy - a.s * 0.8), int(a.cx + a.s * 0.07), int(a.cy + a.s * 0.5), ink);
    c.polygon({{a.cx, a.cy - a.s * 0.8},
               {a.cx + a.s * 0.6, a.cy - a.s * 0.45},
               {a.cx + a.s * 0.6, a.cy - a.s * 0.2},
               {a.cx, a.cy - a.s * 0.5}},
              ink);
}

void envelope(Canvas& c, Area a, Rgb ink, Rgb plate) {
    c.fill(int(a.cx - a.s * 0.85), int(a.cy - a.s * 0.55), int(a.cx + a.s * 0.85), int(a.cy + a.s * 0.55), ink);
    // The flap is a smaller triangle in the plate's colour; its corners stop 0.1 s short of the
    // sides, so a white border remains around it.
    c.polygon(
        {{a.cx - a.s * 0.75, a.cy - a.s * 0.48}, {a.cx + a.s * 0.75, a.cy - a.s * 0.48}, {a.cx, a.cy + a.s * 0.1}},
        plate);
}

// Centres at 0.45 s and half sides of 0.33 s leave a gap of 0.24 s between neighbouring tiles.
void apps(Canvas& c, Area a, Rgb ink) {
    for (double dx : {-0.45, 0.45})
        for (double dy : {-0.45, 0.45})
            roundRect(c, int(a.cx + (dx - 0.33) * a.s), int(a.cy + (dy - 0.33) * a.s), int(a.cx + (dx + 0.33) * a.s),
                      int(a.cy + (dy + 0.33) * a.s), int(a.s * 0.12), ink);
}

void book(Canvas& c, Area a, Rgb ink, Rgb plate) {
    for (double d : {-1.0, 1.0})
        c.polygon({{a.cx, a.cy - a.s * 0.45},
                   {a.cx + d * a.s * 0.95, a.cy - a.s * 0.65},
                   {a.cx + d * a.s * 0.95, a.cy + a.s * 0.55},
                   {a.cx, a.cy + a.s * 0.7}},
                  ink);
    // Both pages meet at cx in the same ink, so this strip must come last to show the fold.
    c.fill(int(a.cx - a.s * 0.04), int(a.cy - a.s * 0.45), int(a.cx + a.s * 0.04), int(a.cy + a.s * 0.7), plate);
}

void gamepad(Canvas& c, Area a, Rgb ink, Rgb plate) {
    roundRect(c, int(a.cx - a.s * 0.9), int(a.cy - a.s * 0.45), int(a.cx + a.s * 0.9), int(a.cy + a.s * 0.5),
              int(a.s * 0.4), ink);
    // This bar and the next are both centred on cx - 0.42 s and together form the cross of the
    // direction pad.
    c.fill(int(a.cx - a.s * 0.62), int(a.cy - a.s * 0.06), int(a.cx - a.s * 0.22), int(a.cy + a.s * 0.08), plate);
    c.fill(int(a.cx - a.s * 0.49), int(a.cy - a.s * 0.2), int(a.cx - a.s * 0.35), int(a.cy + a.s * 0.22), plate);
    c.ellipse(a.cx + a.s * 0.35, a.cy - a.s * 0.1, a.s * 0.1, a.s * 0.1, plate);
    c.ellipse(a.cx + a.s * 0.58, a.cy + a.s * 0.1, a.s * 0.1, a.s * 0.1, plate);
}

// Each part is laid down in ink and again, 0.05 to 0.06 s smaller, in skin colour, which leaves an
// outline. The hand follows the whole finger, so its outline also shows where the two overlap.
void finger(Canvas& c, Area a, Rgb ink) {
    const Rgb skin{250, 205, 165};
    capsule(c, {a.cx + a.s * 0.1, a.cy + a.s * 0.05}, {a.cx + a.s * 0.1, a.cy - a.s * 0.6}, a.s * 0.14, ink);
    capsule(c, {a.cx + a.s * 0.1, a.cy + a.s * 0.05}, {a.cx + a.s * 0.1, a.cy - a.s * 0.6}, a.s * 0.09, skin);
    c.ellipse(a.cx + a.s * 0.35, a.cy + a.s * 0.25, a.s * 0.32, a.s * 0.28, ink);
    c.ellipse(a.cx + a.s * 0.35, a.cy + a.s * 0.25, a.s * 0.26, a.s * 0.22, skin);
}

void magnifier(Canvas& c, Area a, Rgb ink, Rgb plate) {
    capsule(c, {a.cx + a.s * 0.2, a.cy + a.s * 0.2}, {a.cx + a.s * 0.75, a.cy + a.s * 0.75}, a.s * 0.14, ink);
    c.ellipse(a.cx - a.s * 0.15, a.cy - a.s * 0.15, a.s * 0.55, a.s * 0.55, ink);
    // Last, because the handle's round end comes to about 0.355 s from the lens centre, inside
    // this radius of 0.38 s, and would otherwise show in the glass.
    c.ellipse(a.cx - a.s * 0.15, a.cy - a.s * 0.15, a.s * 0.38, a.s * 0.38, plate);
}

void puzzlePiece(Canvas& c, Area a, Rgb ink) {
    c.fill(int(a.cx - a.s * 0.6), int(a.cy - a.s * 0.5), int(a.cx + a.s * 0.5), int(a.cy + a.s * 0.6), ink);
    c.ellipse(a.cx - a.s * 0.05, a.cy - a.s * 0.62, a.s * 0.22, a.s * 0.22, ink);
    c.ellipse(a.cx + a.s * 0.62, a.cy + a.s * 0.05, a.s * 0.22, a.s * 0.22, ink);
}

// Two cards side by side: one face down (a dot), one face up (a star).
void cards(Canvas& c, Area a, Rgb ink, Rgb plate) {
    for (double d : {-0.45, 0.45})
        roundRect(c, int(a.cx + (d - 0.38) * a.s), int(a.cy - a.s * 0.6), int(a.cx + (d + 0.38) * a.s),
                  int(a.cy + a.s * 0.6), int(a.s * 0.12), ink);
    c.ellipse(a.cx - a.s * 0.45, a.cy, a.s * 0.15, a.s * 0.15, plate);
    c.polygon(star(a.cx + a.s * 0.45, a.cy + a.s * 0.03, a.s * 0.3, a.s * 0.13), plate);
}

// An egg falling into a basket.
void eggAndBasket(Canvas& c, Area a, Rgb ink, Rgb plate) {
    c.ellipse(a.cx, a.cy - a.s * 0.35, a.s * 0.35, a.s * 0.47, ink);
    c.polygon({{a.cx - a.s * 0.85, a.cy + a.s * 0.2},
               {a.cx + a.s * 0.85, a.cy + a.s * 0.2},
               {a.cx + a.s * 0.6, a.cy + a.s * 0.85},
               {a.cx - a.s * 0.6, a.cy + a.s * 0.85}},
              ink);
    // At 0.62 s the basket is only about 0.69 s wide to each side, so this band runs past it; that
    // does not show, since it has the plate's colour. At least 2 pixels keep the weave visible on
    // small buttons.
    for (double f : {0.4, 0.62})
        c.fill(int(a.cx - a.s * 0.75), int(a.cy + a.s * f), int(a.cx + a.s * 0.75),
               int(a.cy + a.s * f + std::max(2.0, a.s * 0.06)), plate);
}

void door(Canvas& c, Area a, Rgb ink, Rgb plate) {
    c.fill(int(a.cx - a.s * 0.7), int(a.cy - a.s * 0.8), int(a.cx + a.s * 0.1), int(a.cy + a.s * 0.8), ink);
    c.ellipse(a.cx - a.s * 0.08, a.cy, a.s * 0.08, a.s * 0.08, plate);
    // The arrow's tail starts on the door's right edge, in the same ink, so it seems to come out
    // of the door.
    arrow(c, {a.cx + a.s * 0.45, a.cy, a.s * 0.5}, ink, true);
}

// `plate` must be the colour already lying under the symbol, because holes are painted with it.
// Each case returns, so none runs into the next.
void symbol(Canvas& c, Icon icon, Area a, Rgb ink, Rgb plate) {
    switch (icon) {
        case Icon::House:
            return house(c, a, ink);
        case Icon::SpeakerOn:
            return speaker(c, a, ink, true);
        case Icon::SpeakerAgain:
            // Silent now, a tap reads aloud: the same picture says it whether the narration was
            // switched off or has finished.
            speaker(c, {a.cx - a.s * 0.25, a.cy, a.s * 0.8}, ink, false);
            return c.polygon({{a.cx + a.s * 0.3, a.cy - a.s * 0.45},
                              {a.cx + a.s * 0.95, a.cy},
                              {a.cx + a.s * 0.3, a.cy + a.s * 0.45}},
                             ink);
        case Icon::TextOn:
            return textLines(c, a, ink);
        case Icon::TextOff:
            textLines(c, a, ink);
            return crossedOut(c, a);
        case Icon::Cross:
            return cross(c, a, ink);
        case Icon::Again:
            return roundArrow(c, a, ink);
        case Icon::Gear:
            return gear(c, a, ink, plate);
        case Icon::NoteOn:
            return note(c, a, ink);
        case Icon::NoteOff:
            note(c, a, ink);
            return crossedOut(c, a);
        case Icon::Star:
            return c.polygon(star(a.cx, a.cy + a.s * 0.08, a.s * 0.95, a.s * 0.42), ink);
        case Icon::Envelope:
            return envelope(c, a, ink, plate);
        case Icon::Apps:
            return apps(c, a, ink);
        case Icon::Book:
            return book(c, a, ink, plate);
        case Icon::Play:
            return gamepad(c, a, ink, plate);
        case Icon::AutoRead:
            // Read to me: the book speaks.
            return speaker(c, {a.cx - a.s * 0.05, a.cy, a.s}, ink, true);
        case Icon::ReadAlone:
            // Read myself: a finger under the lines.
            textLines(c, {a.cx - a.s * 0.1, a.cy - a.s * 0.4, a.s * 0.55}, ink);
            return finger(c, {a.cx - a.s * 0.05, a.cy + a.s * 0.45, a.s * 0.9}, ink);
        case Icon::Door:
            return door(c, a, ink, plate);
        case Icon::Next:
            return arrow(c, a, ink, true);
        case Icon::Prev:
            return arrow(c, a, ink, false);
        case Icon::Magnifier:
            return magnifier(c, a, ink, plate);
        case Icon::PuzzlePiece:
            return puzzlePiece(c, a, ink);
        case Icon::Egg:
            return eggAndBasket(c, a, ink, plate);
        case Icon::Cards:
            return cards(c, a, ink, plate);
        case Icon::Speaker:
            return speaker(c, a, ink, true);
        case Icon::GrownUps:
            return grownUps(c, a, ink, plate);
        case Icon::Blank:
        case Icon::None:
            return;
    }
}

void drawButton(Image& img, const Button& b, std::string_view path) {
    Canvas c(img);
    const int w = img.width, h = img.height, m = std::max(2, std::min(w, h) / 20);
    // Half the shorter side less the margin: 200 x 200 gives m = 10, a side of 90 and a symbol
    // reaching about 56 pixels from the centre.
    const double side = std::min(w, h) / 2.0 - m;
    const Rgb rim = scaled(b.plate, 0.5);
    // Stands without a plate, so it takes a dark ink and may fill 0.9 of the space instead of
    // 0.62.
    if (b.icon == Icon::Speaker) {
        symbol(c, b.icon, {w / 2.0, h / 2.0, side * 0.9}, {90, 90, 100}, kWhite);
        return;
    }
    // Nearly square pictures get a round plate. The limit is a whole number: for 200 x 220 the
    // difference of 20 is below 25, so it is round; 200 x 225 gets the rounded rectangle.
    if (std::abs(w - h) < std::min(w, h) / 8) {
        rimmedEllipse(c, w / 2.0, h / 2.0, side - 3, side - 3, 3, b.plate, rim);
        c.ellipse(w / 2.0 - side * 0.3, h / 2.0 - side * 0.45, side * 0.35, side * 0.15, scaled(b.plate, 1.25));
    } else {
        roundRect(c, m, m, w - m, h - m, std::min(w, h) / 5, rim);
        roundRect(c, m + 3, m + 3, w - m - 3, h - m - 3, std::min(w, h) / 5 - 3, b.plate);
    }
    symbol(c, b.icon, {w / 2.0, h / 2.0, side * 0.62}, kWhite, b.plate);
    if (w >= 150 && h >= 150) smallName(c, img, path);
}

// The pieces a puzzle is cut into, as a grid of that many tiles: a count a pre-reader can see.
void drawPieceCount(Image& img, int pieces) {
    Canvas c(img);
    const int w = img.width, h = img.height, m = std::max(2, std::min(w, h) / 20);
    roundRect(c, m, m, w - m, h - m, std::min(w, h) / 5, scaled(kOrange, 0.5));
    roundRect(c, m + 3, m + 3, w - m - 3, h - m - 3, std::min(w, h) / 5 - 3, kOrange);
    // The square root alone would stack 2 pieces in one column and put 6 in two, so these are set
    // to lie wide: 2 x 1 and 3 x 2. Others go by the root: 4 gives 2 x 2, and 12 rounds 3.46 to 3
    // columns and 4 rows.
    const int cols = pieces == 2 ? 2 : pieces == 6 ? 3 : int(std::lround(std::sqrt(pieces)));
    // Rounded up. Every cell of the grid is painted, so the count must equal cols times rows, and
    // it must be at least 1 because cols divides here.
    const int rows = (pieces + cols - 1) / cols;
    const double side = std::min((w - 4.0 * m) / cols, (h - 4.0 * m) / rows), gap = std::max(2.0, side * 0.12);
    const double x0 = (w - side * cols) / 2, y0 = (h - side * rows) / 2;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k)
            roundRect(c, int(x0 + k * side + gap / 2), int(y0 + r * side + gap / 2), int(x0 + (k + 1) * side - gap / 2),
                      int(y0 + (r + 1) * side - gap / 2), int(gap), kWhite);
}

// How the puzzle is played, without a word: a piece, an arrow, and the board with its gap.
void drawPuzzleHelp(Image& img) {
    Canvas c(img);
    const int w = img.width, h = img.height;
    roundRect(c, 0, 0, w, h, h / 8, {90, 60, 30});
    roundRect(c, 4, 4, w - 4, h - 4, h / 8 - 4, {255, 244, 220});
    const double s = h * 0.22;
    puzzlePiece(c, {w * 0.2, h * 0.5, s}, kOrange);
    arrow(c, {w * 0.45, h * 0.5, s * 0.8}, kBlue, true);
    // Places across come from the width but sizes from the height, so the board ends at 0.62 w +
    // 0.528 h; the picture has to be about 1.4 times as wide as it is high to hold it.
    const double bx = w * 0.62, by = h * 0.5 - s * 1.2, cell = s * 1.2;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 2; ++k) {
            const int x = int(bx + k * cell), y = int(by + r * cell);
            if (r == 0 && k == 0) {
                roundRect(c, x + 2, y + 2, int(x + cell) - 2, int(y + cell) - 2, 4, {200, 190, 170});
                continue;
            }
            roundRect(c, x + 2, y + 2, int(x + cell) - 2, int(y + cell) - 2, 4, kOrange);
        }
}

// A soft ring that leaves the middle and the neighbours' edges seen through it.
void drawGlow(Image& img) {
    const double cx = img.width / 2.0, cy = img.height / 2.0, r = std::min(cx, cy);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r, peak = 0.84, spread = 0.12;
            // A bell curve over the distance from the centre, strongest at 0.84 of the radius. It
            // falls below 0.02 at about half the radius, and the skipped pixels keep the
            // transparency they came with.
            const double a = std::exp(-((d - peak) * (d - peak)) / (2 * spread * spread));
            if (d > 1 || a < 0.02) continue;
            // Warm rays: a little brighter every 30 degrees, so the turning can be seen.
            const double rays = 0.75 + 0.25 * std::cos(12 * std::atan2(y + 0.5 - cy, x + 0.5 - cx));
            std::uint8_t* px = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            // The colour stays the same and only the alpha varies: at the ring's peak it runs from
            // 85 between the rays to 170 on them.
            px[0] = 255, px[1] = 200, px[2] = 60, px[3] = std::uint8_t(std::lround(170 * a * rays));
        }
}

// A sparkle: a four- or five-pointed star with a bright heart and clear space round it.
void drawSparkle(Image& img, int points, Rgb colour) {
    Canvas c(img);
    const double cx = img.width / 2.0, cy = img.height / 2.0, r = std::min(cx, cy) * 0.85;
    // Four points get a smaller inner radius than five, which makes them slim rays. The darker
    // star is the larger one, so it remains as a rim around the next.
    c.polygon(star(cx, cy, r, r * (points == 4 ? 0.28 : 0.45), points), scaled(colour, 0.75));
    c.polygon(star(cx, cy, r * 0.82, r * (points == 4 ? 0.22 : 0.37), points), colour);
    c.ellipse(cx, cy, r * 0.2, r * 0.2, {255, 255, 230});
}

}  // namespace

bool drawIcon(const Asset& asset, Image& image) {
    const std::string_view p = asset.path;
    if (p == "gfx/GlowPreviewScene.png") {
        drawGlow(image);
        return true;
    }
    if (p == "gfx/SplashStar.png" || p == "gfx/SceneGame01/crystal.png") {
        drawSparkle(image, p == "gfx/SplashStar.png" ? 5 : 4,
                    p == "gfx/SplashStar.png" ? Rgb{255, 210, 40} : Rgb{150, 220, 255});
        return true;
    }
    if (p == "gfx/BarAudio.png" || p == "gfx/SplashBar.png") {
        // An empty track with round ends.
        Canvas c(image);
        roundRect(c, 0, 0, image.width, image.height, image.height / 2, {60, 70, 90});
        roundRect(c, 3, 3, image.width - 3, image.height - 3, image.height / 2 - 3, {225, 230, 240});
        return true;
    }
    if (p == "gfx/BarAudioFull.png" || p == "gfx/SplashBarFull.png") {
        // The filled part: fills its picture edge to edge, since a bar shows only its left part.
        Canvas c(image);
        c.fill(0, 0, image.width, image.height, {70, 190, 90});
        c.fill(0, 0, image.width, image.height / 3, {130, 220, 140});
        return true;
    }
    if (p == "gfx/SoundCursor.png") {
        Canvas c(image);
        // The radius is half the width left after 4 pixels on each side, so the ends are half
        // circles; the inner shape repeats this with 7.
        roundRect(c, 4, 2, image.width - 4, image.height - 2, (image.width - 8) / 2, {40, 40, 60});
        roundRect(c, 7, 5, image.width - 7, image.height - 5, (image.width - 14) / 2, {250, 160, 40});
        c.fill(image.width / 2 - 2, image.height / 4, image.width / 2 + 2, image.height * 3 / 4, {40, 40, 60});
        return true;
    }
    if (p.starts_with("gfx/SceneGame02/ButtonPuzzle")) {
        // Takes two characters after the prefix and std::stoi stops at the first that is no digit,
        // so "12" gives 12 and "4." gives 4. A name without a digit there makes it throw.
        drawPieceCount(image,
                       std::stoi(std::string(p.substr(std::string_view("gfx/SceneGame02/ButtonPuzzle").size(), 2))));
        return true;
    }
    if (p == "gfx/SceneGame02/ButtonPilihJumlahPuzzle.png") {
        drawPieceCount(image, 4);
        return true;
    }
    if (p == "gfx/SceneGame02/Help.png") {
        drawPuzzleHelp(image);
        return true;
    }
    if (p == "gfx/SwitchOn.png" || p == "gfx/SwitchOff.png") {
        drawSwitch(image, p == "gfx/SwitchOn.png");
        return true;
    }
    if (p == "gfx/GateShade.png") {
        Canvas(image).fill(0, 0, image.width, image.height, {10, 10, 30}, 170);
        return true;
    }
    for (const Button& b : kButtons)
        if (b.path == p) {
            drawButton(image, b, p);
            return true;
        }
    return false;
}

}  // namespace manifest::gen
