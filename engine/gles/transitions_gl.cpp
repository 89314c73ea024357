// Transitions: the fade through black, the page turn as a page curling over a cylinder, and the
// tiled fades. A scene that moves or curls is first drawn on its own into a render target.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "painter.h"

namespace gles {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Where a vertex of the turning page lies.
enum : uint8_t { kFlat, kCurled, kFoldedBack };

// Calls f(first row, row past the last, value) for each run of rows with the same value.
template <size_t N, class F>
void eachRowRun(const std::array<int, N>& perRow, F&& f) {
    for (size_t j0 = 0; j0 < N;) {
        size_t j1 = j0 + 1;
        while (j1 < N && perRow[j1] == perRow[j0]) ++j1;
        f(int(j0), int(j1), perRow[j0]);
        j0 = j1;
    }
}
}  // namespace

void GlRenderer::Impl::drawTransition(eng::TransitionScene& t) {
    const float p = float(t.progress());
    switch (t.transitionKind()) {
        case eng::TransitionKind::PageTurnForward:
            drawPageTurn(t, false);
            return;
        case eng::TransitionKind::PageTurnBackward:
            drawPageTurn(t, true);
            return;
        case eng::TransitionKind::FadeTR:
        case eng::TransitionKind::FadeBL:
        case eng::TransitionKind::FadeUp:
            drawTiles(t);
            return;
        case eng::TransitionKind::Fade:
        case eng::TransitionKind::None:
            break;
    }
    // Through black: the old scene darkens during the first half, the new one lightens in the second.
    const bool firstHalf = p < 0.5f;
    eng::Node* shown = firstHalf ? t.outgoing() : t.incoming();
    if (shown) drawTree(shown, eng::Affine{});
    const float black = firstHalf ? p * 2 : (1 - p) * 2;
    fill(Tint{0, 0, 0, uint8_t(std::lround(std::clamp(black, 0.f, 1.f) * 255))});
}

void GlRenderer::Impl::drawPageTurn(eng::TransitionScene& t, bool backwards) {
    // Forwards the old page curls away from the bottom-right corner and uncovers the new one;
    // backwards the new page curls back in over the old one.
    eng::Node* flat = backwards ? t.outgoing() : t.incoming();
    eng::Node* page = backwards ? t.incoming() : t.outgoing();
    const float p = backwards ? 1 - float(t.progress()) : float(t.progress());
    const long drawnBefore = targetPixels;
    if (!page || !renderInto(targets[0], page)) {
        if (flat) drawTree(flat, eng::Affine{});
        return;
    }
    const bool pageDrawnWhole = targetPixels - drawnBefore >= long(viewW) * viewH;

    const float W = design().width, H = design().height;
    const float R = W * 0.09f;  // radius of the cylinder the page wraps around
    // The fold runs across the page, perpendicular to n, and travels from the bottom-right
    // corner until the whole page, cylinder included, has left the screen at the top left.
    const float nx0 = 1, ny0 = -0.35f, len = std::hypot(nx0, ny0);
    const eng::Vec2 n{nx0 / len, ny0 / len};
    const float start = W * n.x, end = H * n.y - R - 2;
    const float fold = start + (end - start) * p;

    constexpr int cols = kPageCols, rows = kPageRows;
    // The mesh's memory is kept from frame to frame; its triangles never change.
    std::vector<Vertex>& verts = pageVertices;
    verts.clear();
    pageBent.clear();
    pageBent.reserve(size_t(cols + 1) * (rows + 1));
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const float x = W * float(i) / cols, y = H * float(j) / rows;
            const float s = x * n.x + y * n.y - fold;
            float sNew = s, z = 0, light = 1;
            pageBent.push_back(s <= 0 ? kFlat : s < kPi * R ? kCurled : kFoldedBack);
            if (s > 0) {
                const float theta = std::min(s / R, kPi);
                if (s < kPi * R) {
                    sNew = R * std::sin(theta);
                    z = R * (1 - std::cos(theta));
                } else {
                    sNew = -(s - kPi * R);
                    z = 2 * R;
                }
                // The front darkens as it turns away; the back of the paper is lit from the front.
                const float c = std::cos(theta);
                light = c >= 0 ? 0.6f + 0.4f * c : 0.6f - 0.25f * c;
            }
            const float px = x + n.x * (sNew - s), py = y + n.y * (sNew - s);
            const auto l = uint8_t(std::lround(light * 255));
            verts.push_back({px, py, z, x / W, y / H, l, l, l, 255});
        }
    }
    std::vector<uint16_t>& idx = pageIndices;
    if (idx.empty()) {
        idx.reserve(size_t(cols) * rows * 6);
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const auto a = uint16_t(j * (cols + 1) + i), b = uint16_t(a + 1), c = uint16_t(a + cols + 1),
                           d = uint16_t(c + 1);
                idx.insert(idx.end(), {a, b, d, a, d, c});
            }
        }
    }
    // Seen through a camera, so the lifted part of the page comes towards the viewer.
    const Mat4 camera = designProjection(W, H, W * 2);
    const GLuint curl = targets[0].texture();
    // Per row, the cells it starts with that the fold has not reached, and the cells from which
    // on it lies folded back flat; and the box, in cells, round those the fold has reached: only
    // there can the flat page show.
    std::array<int, rows> flatCells{}, foldedFrom{};
    int reachedFrom = cols, rowLow = rows, rowHigh = -1;
    for (int j = 0; j < rows; ++j) {
        const int a = j * (cols + 1), c = a + cols + 1;
        int& f = flatCells[size_t(j)];
        while (f < cols && pageBent[size_t(a + f + 1)] == kFlat && pageBent[size_t(c + f + 1)] == kFlat) ++f;
        if (f > 0 && (pageBent[size_t(a)] != kFlat || pageBent[size_t(c)] != kFlat)) f = 0;
        int& g = foldedFrom[size_t(j)];
        g = f;
        while (g < cols && (pageBent[size_t(a + g)] != kFoldedBack || pageBent[size_t(c + g)] != kFoldedBack)) ++g;
        if (f < cols) {
            reachedFrom = std::min(reachedFrom, f);
            rowLow = std::min(rowLow, j);
            rowHigh = j;
        }
    }
    // The bent part: the curled cells one by one, then the folded-back part, which lies flat in
    // a plane of its own, as one rectangle for the rows that start it at the same cell.
    pageRestIndices.clear();
    pageRestIndices.reserve(idx.size());
    for (int j = 0; j < rows; ++j) {
        const size_t from = (size_t(j) * cols + size_t(flatCells[size_t(j)])) * 6,
                     to = (size_t(j) * cols + size_t(foldedFrom[size_t(j)])) * 6;
        pageRestIndices.insert(pageRestIndices.end(), idx.begin() + std::ptrdiff_t(from),
                               idx.begin() + std::ptrdiff_t(to));
    }
    eachRowRun(foldedFrom, [&](int j0, int j1, int g) {
        if (g == cols) return;
        const auto a = uint16_t(j0 * (cols + 1) + g), b = uint16_t(j0 * (cols + 1) + cols),
                   c = uint16_t(j1 * (cols + 1) + g), d = uint16_t(j1 * (cols + 1) + cols);
        pageRestIndices.insert(pageRestIndices.end(), {a, b, d, a, d, c});
    });
    if (!drawSavings || !targets[0].opaque() || !depthTest || !screenHasDepth()) {
        if (flat) drawTree(flat, eng::Affine{});
        // The flat cells, then the bent part as below.
        pageAllIndices.clear();
        for (int j = 0; j < rows; ++j)
            pageAllIndices.insert(pageAllIndices.end(), idx.begin() + std::ptrdiff_t(size_t(j) * cols * 6),
                                  idx.begin() + std::ptrdiff_t((size_t(j) * cols + size_t(flatCells[size_t(j)])) * 6));
        pageAllIndices.insert(pageAllIndices.end(), pageRestIndices.begin(), pageRestIndices.end());
        batch.begin(program, camera);
        batch.addMesh(curl, drawSavings && targets[0].opaque() ? Blend::Opaque : Blend::Premultiplied, verts,
                      pageAllIndices);
        batch.begin(program, designProjection(W, H));
        return;
    }
    // The page is opaque, so wherever it lies it hides what is beneath: the page goes first and
    // the flat page is filled only where the depth buffer shows nothing of it. The flat page
    // lies in the design plane and writes no depth, so its own pictures still blend over each
    // other, and a part of the page exactly in that plane still wins, as when it came last.
    // The flat page, drawn into a target of its own as the curling one is (and again only when
    // it changed), is laid in row by row below. Not in the frame that drew the turning page
    // whole (the turn's first): one scene drawn whole is that frame's share, and the flat page,
    // of which little shows yet, is drawn where it shows as below.
    const bool flatDrawn = flat && !(pageDrawnWhole && !targets[1].showsScene(flat)) && renderInto(targets[1], flat) &&
                           targets[1].opaque();
    // The bent part first: where it has folded back over the flat part, that is nearer and then
    // not filled twice. It grows through the turn, so room for the whole mesh is kept.
    batch.begin(program, camera);
    batch.reserve(verts.size(), idx.size());
    batch.addMesh(curl, Blend::Opaque, verts, pageRestIndices);
    // The flat cells of a row make one rectangle laid texel for texel onto the view, in a call
    // of their own so that they keep their nearest sampling; rows that end at the same cell make
    // one rectangle together, which the rasteriser fills faster than thin ones.
    batch.flush();
    eachRowRun(flatCells, [&](int j0, int j1, int f) {
        if (f == 0) return;
        const int a = j0 * (cols + 1), c = j1 * (cols + 1);
        const Vertex corners[4] = {verts[size_t(a)], verts[size_t(a + f)], verts[size_t(c + f)], verts[size_t(c)]};
        batch.addQuad(curl, Blend::Opaque, corners, true);
    });
    if (flatDrawn) {
        // It fills each row's cells from where the old page's flat part ends: nowhere else can it
        // show. Where the bent part lies over it, the depth test keeps it out.
        const GLuint under = targets[1].texture();
        eachRowRun(flatCells, [&](int j0, int j1, int f) {
            if (f == cols) return;
            const float x0 = W * float(f) / cols, y0 = H * float(j0) / rows, y1 = H * float(j1) / rows;
            const Vertex corners[4] = {{x0, y0, 0, x0 / W, y0 / H, 255, 255, 255, 255},
                                       {W, y0, 0, 1, y0 / H, 255, 255, 255, 255},
                                       {W, y1, 0, 1, y1 / H, 255, 255, 255, 255},
                                       {x0, y1, 0, x0 / W, y1 / H, 255, 255, 255, 255}};
            batch.addQuad(under, Blend::Opaque, corners, true);
        });
        glDepthFunc(GL_LESS);
        batch.flush();
        glDepthFunc(GL_LEQUAL);
        batch.begin(program, designProjection(W, H));
        return;
    }
    batch.begin(program, designProjection(W, H));
    if (flat && rowHigh >= 0) {
        // Outside the box round those cells the rectangles cover every pixel: no fill there at
        // all. A pixel of margin keeps the box clear of rounding at its edges.
        const float sx = float(viewW) / W, sy = float(viewH) / H;
        // (On the grid as laid out: the bent vertices have moved.)
        const int x0 = std::max(0, int(std::floor(W * float(reachedFrom) / cols * sx)) - 1);
        const int y0 = std::max(0, int(std::floor(H * float(rowLow) / rows * sy)) - 1);
        const int y1 = std::min(viewH, int(std::ceil(H * float(rowHigh + 1) / rows * sy)) + 1);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, viewW - x0, y1 - y0);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_FALSE);
        drawTree(flat, eng::Affine{});
        batch.flush();
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_SCISSOR_TEST);
    } else if (flat) {
        // Nothing reached yet: the tree is still walked, so its pictures and labels stay current.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        drawTree(flat, eng::Affine{});
        batch.flush();
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlRenderer::Impl::drawTiles(eng::TransitionScene& t) {
    eng::Node* in = t.incoming();
    eng::Node* out = t.outgoing();
    if (!out || !renderInto(targets[0], out)) {
        if (in) drawTree(in, eng::Affine{});
        return;
    }
    if (in) drawTree(in, eng::Affine{});

    const float W = design().width, H = design().height, p = float(t.progress());
    const auto kind = t.transitionKind();
    const int cols = 16, rows = 12;
    // Each tile shrinks during a window of the transition; where the window starts follows
    // the tile's place along the direction of travel.
    const float window = 0.5f;
    const float tw = W / cols, th = H / rows;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            float order = 0;
            if (kind == eng::TransitionKind::FadeTR)
                order = float(i + j) / float(cols + rows - 2);
            else if (kind == eng::TransitionKind::FadeBL)
                order = 1 - float(i + j) / float(cols + rows - 2);
            else
                order = float(j) / float(rows - 1);
            const float local = std::clamp((p - order * (1 - window)) / window, 0.f, 1.f);
            const float scale = 1 - local;
            if (scale <= 0) continue;
            const float cx = (float(i) + 0.5f) * tw, cy = (float(j) + 0.5f) * th;
            // Upwards the rows only flatten; the diagonal fades shrink each tile to its centre.
            const float sw = kind == eng::TransitionKind::FadeUp ? tw : tw * scale, sh = th * scale;
            const float x0 = float(i) * tw, y0 = float(j) * th;
            quad(targets[0].texture(), eng::Affine{}, {cx - sw / 2, cy - sh / 2, sw, sh}, x0 / W, (y0 + th) / H,
                 (x0 + tw) / W, y0 / H, Tint{});
        }
    }
}

}  // namespace gles
