// Transitions: the fade through black, the page turn as a page curling over a cylinder, and the
// tiled fades. A scene that moves or curls is first drawn on its own into a render target.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "page_curl.h"
#include "painter.h"

namespace gles {

bool GlRenderer::Impl::prepareTransition(eng::TransitionScene& t) {
    moving.ready = beneath.ready = false;
    moving.straight = beneath.straight = {};
    switch (t.transitionKind()) {
        case eng::TransitionKind::PageTurnForward:
            return preparePageTurn(t, false);
        case eng::TransitionKind::PageTurnBackward:
            return preparePageTurn(t, true);
        case eng::TransitionKind::FadeTR:
        case eng::TransitionKind::FadeBL:
        case eng::TransitionKind::FadeUp:
            moving.ready = t.outgoing() && renderInto(moving, t.outgoing());
            return false;
        case eng::TransitionKind::Fade:
        case eng::TransitionKind::None:
            break;
    }
    return false;
}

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

namespace {
// The turning page at `p` of the way, in design units: the fold runs across the page,
// perpendicular to `towards`, and travels from the bottom-right corner until the whole page,
// cylinder included, has left the screen at the top left.
PageCurl pageCurlAt(float p, float W, float H) {
    PageCurl curl;
    curl.width = W;
    curl.height = H;
    curl.radius = W * 0.09f;
    const float nx0 = 1, ny0 = -0.35f, len = std::hypot(nx0, ny0);
    curl.towardsX = nx0 / len;
    curl.towardsY = ny0 / len;
    const float start = W * curl.towardsX, end = H * curl.towardsY - curl.radius - 2;
    curl.fold = start + (end - start) * p;
    return curl;
}

// The pixels round a part of the page, with one to spare at each edge for rounding.
PixelBox pixelsRound(const PagePolygon& part, float sx, float sy, int viewW, int viewH) {
    if (part.empty()) return {};
    float x0 = part.points[0].x, y0 = part.points[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < part.count; ++i) {
        const auto [x, y] = part.points[size_t(i)];
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    return {std::max(0, int(std::floor(x0 * sx)) - 1), std::max(0, int(std::floor(y0 * sy)) - 1),
            std::min(viewW, int(std::ceil(x1 * sx)) + 1), std::min(viewH, int(std::ceil(y1 * sy)) + 1)};
}

PixelBox common(PixelBox a, PixelBox b) {
    const PixelBox c{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return c.empty() ? PixelBox{} : c;
}

float progressOf(const eng::TransitionScene& t, bool backwards) {
    return backwards ? 1 - float(t.progress()) : float(t.progress());
}
}  // namespace

// Forwards the old page curls away from the bottom-right corner and uncovers the new one;
// backwards the new page curls back in over the old one.
//
// Each page is drawn into a render target of its own: the turning one, which the bent part
// shows, and the flat one beneath, which shows where the fold has passed. Once there, a page is
// drawn again only where it changed, and where that is a part the screen shows texel for texel
// (the turning page's flat part; the flat page wherever it shows), the change is drawn straight
// onto the screen instead, the target left as it was: a pass into a target costs the driver as
// much as drawing a page.
bool GlRenderer::Impl::preparePageTurn(eng::TransitionScene& t, bool backwards) {
    eng::Node* flat = backwards ? t.outgoing() : t.incoming();
    eng::Node* page = backwards ? t.incoming() : t.outgoing();
    if (!page || !look(moving, page)) return false;
    moving.ready = true;
    const float W = design().width, H = design().height;
    // Where the fold has passed: the only part of the turning page the bent part shows, and
    // the only part of the flat page that shows at all.
    const PixelBox reached = pixelsRound(pageCurlAt(progressOf(t, backwards), W, H).reachedPart(), float(viewW) / W,
                                         float(viewH) / H, viewW, viewH);
    // Straight onto the screen only where the screen shows the target texel for texel, and only
    // while the page stays opaque.
    const bool pageOpaque = moving.pixels.opaque && moving.now.covered;
    const long drawnBefore = targetPixels;
    if (drawSavings && showsScene(moving, page) && pageOpaque && common(moving.now.changed, reached).empty())
        moving.straight = moving.now.changed;
    else
        drawInto(moving);
    // The flat page goes into its target when both pages are opaque. Not in the frame that drew
    // the turning page whole (the turn's first) unless the target already shows it: one scene
    // drawn whole is that frame's share, and the flat page, of which little shows yet, is then
    // drawn straight onto the screen where it shows.
    if (!drawSavings || !moving.pixels.opaque || !flat) return false;
    const bool pageDrawnWhole = targetPixels - drawnBefore >= long(viewW) * viewH;
    if (pageDrawnWhole && !showsScene(beneath, flat)) return false;
    if (!look(beneath, flat)) return false;
    if (showsScene(beneath, flat) && beneath.pixels.opaque && beneath.now.covered)
        beneath.straight = common(beneath.now.changed, reached);
    else
        drawInto(beneath);
    beneath.ready = beneath.pixels.opaque;
    // Then the two pages cover every pixel.
    return beneath.ready;
}

void GlRenderer::Impl::drawPageTurn(eng::TransitionScene& t, bool backwards) {
    eng::Node* flat = backwards ? t.outgoing() : t.incoming();
    if (!moving.ready) {
        if (flat) drawTree(flat, eng::Affine{});
        return;
    }
    const float W = design().width, H = design().height;
    const PageCurl curl = pageCurlAt(progressOf(t, backwards), W, H);
    // The page past the fold, bent (its memory is kept from frame to frame); the part before
    // it, which lies as it is; and the rest, where the page beneath can show.
    curl.bend(pageVertices, pageIndices);
    const PagePolygon flatPart = curl.flatPart(), reached = curl.reachedPart();
    // A flat part of a page, laid into the design plane with its texture as it is.
    auto addFlat = [&](TextureHandle texture, Blend blend, const PagePolygon& part, bool texelExact) {
        if (part.empty()) return;
        std::array<Vertex, std::tuple_size_v<decltype(part.points)>> corners;
        std::array<uint16_t, 3 * (corners.size() - 2)> fan;
        for (int i = 0; i < part.count; ++i) {
            const auto [x, y] = part.points[size_t(i)];
            corners[size_t(i)] = {x, y, 0, x / W, y / H, 255, 255, 255, 255};
        }
        for (int i = 1; i + 1 < part.count; ++i) {
            const auto k = size_t(3 * (i - 1));
            fan[k] = 0;
            fan[k + 1] = uint16_t(i);
            fan[k + 2] = uint16_t(i + 1);
        }
        batch.addMesh(texture, blend, std::span(corners).first(size_t(part.count)),
                      std::span(fan).first(size_t(3 * (part.count - 2))), texelExact);
    };
    // Seen through a camera, so the lifted part of the page comes towards the viewer.
    const Mat4 camera = designProjection(W, H, W * 2);
    const TextureHandle turning = moving.target.texture();
    if (!drawSavings || !moving.pixels.opaque) {
        if (flat) drawTree(flat, eng::Affine{});
        // The flat part, then the bent part as below.
        batch.begin(program, camera);
        addFlat(turning, Blend::Premultiplied, flatPart, false);
        batch.addMesh(turning, Blend::Premultiplied, pageVertices, pageIndices);
        batch.begin(program, designProjection(W, H));
        return;
    }
    // Both pages are opaque, so they are drawn back to front: the flat parts first, with no depth
    // test, then the bent part, whose strips come in the order they rise from the page and the
    // folded-back part last. Under the depth test the bent part is still drawn with it, as it is
    // when drawn anew: near the curl's outline, where the camera sees the strips from the side,
    // their order alone does not give what the depth test gives. Nothing of the bent part lies
    // behind the flat parts, so the depth buffer is only cleared, the flat parts' depths unwritten.
    if (depthTest) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_DEPTH_TEST);
    if (!beneath.ready && flat) {
        // The flat page straight onto the screen, in the box round the part the fold has reached:
        // outside it the turning page's flat part covers every pixel. With nothing reached yet
        // the tree is still walked, so its pictures and labels stay current.
        const PixelBox box = pixelsRound(reached, float(viewW) / W, float(viewH) / H, viewW, viewH);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, std::max(0, box.x1 - box.x0), std::max(0, box.y1 - box.y0));
        drawTree(flat, eng::Affine{});
        batch.flush();
        glDisable(GL_SCISSOR_TEST);
    }
    // The flat parts are laid texel for texel onto the view: the flat page where the fold has
    // passed, what changed of it since its target was drawn, the turning page's flat part over
    // both, and what changed of that (never where the fold has passed: that would have gone into
    // its target). The bent part, seen through the camera, comes in a call of its own, so that the
    // flat part keeps its nearest sampling.
    if (beneath.ready) {
        addFlat(beneath.target.texture(), Blend::Opaque, reached, true);
        drawStraight(beneath.now, beneath.straight);
    }
    addFlat(turning, Blend::Opaque, flatPart, true);
    drawStraight(moving.now, moving.straight);
    batch.begin(program, camera);
    applyDepthTest();
    batch.reserve(curl.mostVertices(), curl.mostIndices());
    batch.addMesh(turning, Blend::Opaque, pageVertices, pageIndices);
    batch.begin(program, designProjection(W, H));
}

void GlRenderer::Impl::drawTiles(eng::TransitionScene& t) {
    if (eng::Node* in = t.incoming()) drawTree(in, eng::Affine{});
    if (!moving.ready) return;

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
            quad(moving.target.texture(), eng::Affine{}, {cx - sw / 2, cy - sh / 2, sw, sh}, x0 / W, (y0 + th) / H,
                 (x0 + tw) / W, y0 / H, Tint{});
        }
    }
}

}  // namespace gles
