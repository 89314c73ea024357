/*
 * Flattens a scene's node tree into textured triangles in pixels and draws them through SDL2's
 * renderer, so that a frame can be timed. collectQuads() runs Walk over the tree, which fills
 * SceneQuads with meshes in drawing order and with the label pictures it rasterised.
 * SdlStage::upload() then turns the pictures into textures, and drawAndWait() finds them again by
 * the same key. A mesh whose texture is missing is skipped, so upload() has to run before a scene
 * is drawn. The stage keeps its own GL context and makes it current before drawing, uploading or
 * reading back.
 */
#include "sdl_quads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "gles/png_image.h"
#include "quad_rules.h"
#include "text_raster.h"

namespace bench {

namespace {

using Look = SceneQuads::Look;

// Premultiplied vertex colour, rounded as our renderer rounds it.
SDL_Color tintOf(eng::Color3 c, int opacity) {
    const unsigned a = unsigned(std::clamp(opacity, 0, 255));
    // Adding 127 before the division rounds to the nearest value instead of down: v = 200 at a =
    // 127 gives 25527 / 255 = 100, where plain truncation would give 99.
    auto mul = [a](uint8_t v) { return Uint8((unsigned(v) * a + 127) / 255); };
    return {mul(c.r), mul(c.g), mul(c.b), Uint8(a)};
}

// Carries the output and the scale through the recursion. The initialisers of sx and sy read
// design, w and h, so those members must stay declared above them.
struct Walk {
    SceneQuads& out;
    gles::TextRaster& text;
    int w, h;
    eng::Size design = eng::director().designSize();
    float sx = float(w) / design.width, sy = float(h) / design.height;

    // Node space has y up and SDL has y down, hence the subtraction from h: a point at y = 0 lands
    // on the bottom edge.
    SDL_Vertex vertex(eng::Vec2 p, SDL_Color c, float u, float v) const {
        return {{p.x * sx, float(h) - p.y * sy}, c, {u, v}};
    }
    void push(SceneQuads::Mesh&& m) {
        // Counted against the mesh before it, so this must come before the push. Pictures A, A, B,
        // A make three runs.
        if (out.meshes.empty() || out.meshes.back().picture != m.picture) ++out.distinctRuns;
        out.meshes.push_back(std::move(m));
    }
    // A textured rectangle of node space, as our renderer's quad(): uv with v down.
    void quad(const std::string& picture, const eng::Affine& m, eng::Rect r, float u0, float v0, float u1, float v1,
              SDL_Color t, Look look, eng::Size texels = {}) {
        // Corners run from the bottom left: bottom right, top right, top left. As v points down,
        // the two bottom corners take v1 below.
        const gles::Corners p = {m.apply({r.minX(), r.minY()}), m.apply({r.maxX(), r.minY()}),
                                 m.apply({r.maxX(), r.maxY()}), m.apply({r.minX(), r.maxY()})};
        // With additive blending the colour is added whatever its alpha, so a petal with zero
        // alpha can still show and is kept.
        if (t.a == 0 && look != Look::Additive) return;
        if (gles::showsNothing(p, design)) return;
        SceneQuads::Mesh mesh;
        mesh.picture = picture;
        mesh.look = look;
        mesh.nearest = gles::texelExact(m, p, texels, sx, sy);
        mesh.vertices = {vertex(p[0], t, u0, v1), vertex(p[1], t, u1, v1), vertex(p[2], t, u1, v0),
                         vertex(p[3], t, u0, v0)};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        mesh.indices = {0, 1, 2, 0, 2, 3};
        push(std::move(mesh));
    }

    void sprite(eng::Sprite* s, const eng::Affine& m) {
        const eng::Texture* t = s->texture();
        // The size test also protects the divisions by tw and th below.
        if (!t || s->opacity() <= 0 || t->width() <= 0 || t->height() <= 0) return;
        const eng::Rect& r = s->textureRect();
        const float tw = float(t->width()), th = float(t->height());
        const SDL_Color tint = tintOf(s->color(), s->opacity());
        const eng::Size cs = s->contentSize();
        quad(t->path(), m, {0, 0, cs.width, cs.height}, r.minX() / tw, r.minY() / th, r.maxX() / tw, r.maxY() / th,
             tint, tint.a == 255 && t->opaque() ? Look::Opaque : Look::Blended, gles::spriteTexels(*s));
    }

    void bar(eng::ProgressBar* bar, const eng::Affine& m) {
        eng::Sprite* s = bar->sprite();
        if (!s || !s->texture() || bar->opacity() <= 0) return;
        const eng::Texture* t = s->texture();
        if (t->width() <= 0 || t->height() <= 0) return;
        const float f = bar->percentage() / 100.0f;
        if (f <= 0) return;
        // The bar's colour and opacity multiply those of its sprite, in whole numbers rounded
        // down: two opacities of 128 give 128 * 128 / 255 = 64.
        const eng::Color3 bc = bar->color(), scol = s->color();
        const SDL_Color tint =
            tintOf({uint8_t(bc.r * scol.r / 255), uint8_t(bc.g * scol.g / 255), uint8_t(bc.b * scol.b / 255)},
                   bar->opacity() * s->opacity() / 255);
        const Look look = tint.a == 255 && t->opaque() ? Look::Opaque : Look::Blended;
        const eng::Rect& r = s->textureRect();
        const float tw = float(t->width()), th = float(t->height());
        const eng::Size cs = bar->contentSize();
        // Both take a fraction of the sprite's rectangle. fy counts from the bottom, so it is
        // taken off maxY to get a v that points down.
        auto uAt = [&](float fx) { return (r.minX() + fx * r.size.width) / tw; };
        auto vAt = [&](float fy) { return (r.maxY() - fy * r.size.height) / th; };
        const eng::Vec2 mid = bar->midpoint();
        if (bar->type() == eng::ProgressBar::Type::Bar) {
            const eng::Vec2 rate = bar->barChangeRate();
            // A rate of 1 shrinks that axis to f and a rate of 0 leaves it whole. At f = 0.25 with
            // rate (1, 0) and mid.x = 0.5, wx is 0.25, wy is 1 and the strip runs from 0.375 to
            // 0.625.
            const float wx = 1 - std::clamp(rate.x, 0.f, 1.f) * (1 - f),
                        wy = 1 - std::clamp(rate.y, 0.f, 1.f) * (1 - f);
            const float x0 = mid.x * (1 - wx), y0 = mid.y * (1 - wy);
            quad(t->path(), m, {x0 * cs.width, y0 * cs.height, wx * cs.width, wy * cs.height}, uAt(x0), vAt(y0 + wy),
                 uAt(x0 + wx), vAt(y0), tint, look);
            return;
        }
        // The radial sweep, as our renderer lays it out.
        const float sweep = f * 2 * std::numbers::pi_v<float>;
        // Follows a ray from the midpoint, at an angle clockwise from straight up, to the nearest
        // side of the unit square. The thresholds skip sides the ray runs parallel to, which would
        // divide by almost zero. From the centre, a quarter turn gives (1, 0.5).
        auto edgePoint = [&](float a) {
            const float dx = std::sin(a), dy = std::cos(a);
            float tmax = 1e9f;
            if (dx > 1e-6f) tmax = std::min(tmax, (1 - mid.x) / dx);
            if (dx < -1e-6f) tmax = std::min(tmax, -mid.x / dx);
            if (dy > 1e-6f) tmax = std::min(tmax, (1 - mid.y) / dy);
            if (dy < -1e-6f) tmax = std::min(tmax, -mid.y / dy);
            return eng::Vec2{mid.x + dx * tmax, mid.y + dy * tmax};
        };
        std::vector<float> angles;
        for (int i = 0; i <= 64; ++i) angles.push_back(sweep * float(i) / 64);
        // The square's corners join the even steps, or the fan would cut across them. Swapping the
        // arguments of atan2 measures clockwise from up: from the centre, (1, 1) is at an eighth
        // of a turn. At a quarter sweep it is the one corner added.
        for (eng::Vec2 k : {eng::Vec2{1, 1}, eng::Vec2{1, 0}, eng::Vec2{0, 0}, eng::Vec2{0, 1}}) {
            float a = std::atan2(k.x - mid.x, k.y - mid.y);
            if (a < 0) a += 2 * std::numbers::pi_v<float>;
            if (a < sweep) angles.push_back(a);
        }
        // The fan below joins neighbours in the list, so the corners must be sorted in among the
        // steps.
        std::stable_sort(angles.begin(), angles.end());
        auto at = [&](eng::Vec2 fr) {
            return vertex(m.apply({fr.x * cs.width, fr.y * cs.height}), tint, uAt(fr.x), vAt(fr.y));
        };
        SceneQuads::Mesh mesh;
        mesh.picture = t->path();
        mesh.vertices.push_back(at(mid));
        for (float a : angles) mesh.vertices.push_back(at(edgePoint(a)));
        // A fan around vertex 0, the midpoint. A corner that falls on an even step merely adds a
        // triangle without area.
        for (int i = 1; i + 1 < int(mesh.vertices.size()); ++i) mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
        push(std::move(mesh));
    }

    void label(eng::Label* l, const eng::Affine& m) {
        if (l->opacity() <= 0 || l->text().empty()) return;
        const auto& d = eng::director();
        // The larger axis sets the raster size, held between 1 and 4 pixels a point.
        const float scale = std::clamp(std::max(d.scaleX(), d.scaleY()), 1.0f, 4.0f);
        gles::Image img;
        if (!text.render(l->font(), l->fontSize(), l->text(), {l->box(), l->hAlign(), l->vAlign()}, scale, img)) return;
        // The running number keeps two labels with the same text apart, as the name is the key in
        // out.labels.
        const std::string name = "label " + std::to_string(out.labels.size()) + ": " + l->text();
        // Dividing by scale brings pixels back to node units: 300 pixels at scale 2 cover 150.
        // Both sizes are read before img is moved away.
        const eng::Rect local{0, 0, float(img.width) / scale, float(img.height) / scale};
        const eng::Size texels{float(img.width), float(img.height)};
        out.labels[name] = std::move(img);
        quad(name, m, local, 0, 0, 1, 1, tintOf(l->color(), l->opacity()), Look::Blended, texels);
    }

    void particles(eng::ParticleFlower* p, const eng::Affine& m) {
        if (!p->texture()) return;
        gles::PetalQuad petal;
        for (const auto& pt : p->particles())
            if (gles::petalQuad(pt, petal))
                quad(p->texture()->path(), m * petal.local, petal.rect, 0, 0, 1, 1,
                     SDL_Color{petal.r, petal.g, petal.b, petal.a}, Look::Additive);
    }

    // A hidden node hides its whole subtree. Children below zero are drawn first, then the node,
    // then the rest. The first loop stops at the first child at zero or above, so it counts on
    // children sorted by zOrder.
    void node(eng::Node* n, const eng::Affine& parent) {
        if (!n->isVisible()) return;
        const eng::Affine m = parent * n->nodeToParentTransform();
        size_t i = 0;
        const auto& kids = n->children();
        for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) node(kids[i].get(), m);
        switch (n->drawKind()) {
            case eng::DrawKind::Sprite:
                sprite(static_cast<eng::Sprite*>(n), m);
                break;
            case eng::DrawKind::ProgressBar:
                bar(static_cast<eng::ProgressBar*>(n), m);
                break;
            case eng::DrawKind::Label:
                label(static_cast<eng::Label*>(n), m);
                break;
            case eng::DrawKind::Particles:
                particles(static_cast<eng::ParticleFlower*>(n), m);
                break;
            case eng::DrawKind::Box:  // a word's mark: no picture, none in the scenes measured
            case eng::DrawKind::Nothing:
                break;
        }
        for (; i < kids.size(); ++i) node(kids[i].get(), m);
    }
};

// The texture key, such as "gfx/Title.png|blend|linear". upload() and textureFor() must both build
// it here, or the lookup misses.
std::string variant(const std::string& picture, Look look, bool nearest) {
    return picture +
           (look == Look::Opaque     ? "|opaque"
            : look == Look::Additive ? "|add"
                                     : "|blend") +
           (nearest ? "|nearest" : "|linear");
}

}  // namespace

// Walk holds references to out and text, so both live here until the walk ends. A null scene gives
// an empty result.
SceneQuads collectQuads(eng::Node* scene, int w, int h) {
    SceneQuads out;
    gles::TextRaster text;
    Walk walk{out, text, w, h};
    if (scene) walk.node(scene, eng::Affine{});
    return out;
}

SdlStage::SdlStage(int w, int h) : width_(w), height_(h) {
    // The hints come first because SDL reads them when it starts video and creates the renderer.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench: SDL video: %s\n", SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) std::fprintf(stderr, "bench: SDL renderer: %s\n", SDL_GetError());
    // Creating the renderer leaves its context current. It is kept here so that later calls can
    // restore it after release().
    gl_ = SDL_GL_GetCurrentContext();
}

SdlStage::~SdlStage() {
    // Textures go before the renderer and the renderer before its window, with the context current
    // for the GL deletions.
    if (renderer_) SDL_GL_MakeCurrent(window_, gl_);
    for (auto& [p, t] : textures_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<uint8_t> SdlStage::readFrame() {
    // Four bytes a pixel: 1024 x 768 takes 3,145,728 bytes.
    std::vector<uint8_t> px(size_t(width_) * size_t(height_) * 4);
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), width_ * 4);
    return px;
}

void SdlStage::release() { SDL_GL_MakeCurrent(window_, nullptr); }

void SdlStage::upload(const SceneQuads& quads) {
    SDL_GL_MakeCurrent(window_, gl_);
    // Premultiplied pictures, blended the way our renderer blends them.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const SDL_BlendMode additive =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // Lives for this call, so a picture needed in two variants is decoded once.
    std::map<std::string, gles::Image> decoded;
    for (const auto& mesh : quads.meshes) {
        const std::string key = variant(mesh.picture, mesh.look, mesh.nearest);
        // Textures outlast the call, so a key uploaded earlier is kept as it is.
        if (textures_.count(key)) continue;
        const gles::Image* img = nullptr;
        if (auto label = quads.labels.find(mesh.picture); label != quads.labels.end()) {
            img = &label->second;
        } else {
            auto it = decoded.find(mesh.picture);
            if (it == decoded.end()) {
                gles::Image fresh;
                // A picture that fails to decode gets no texture, and drawAndWait() then passes
                // over its meshes.
                if (!gles::decodePng(eng::director().files().pathOnDisk(mesh.picture), fresh)) continue;
                it = decoded.emplace(mesh.picture, std::move(fresh)).first;
            }
            img = &it->second;
        }
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
        SDL_UpdateTexture(t, nullptr, img->rgba.data(), img->width * 4);
        SDL_SetTextureBlendMode(t, mesh.look == Look::Opaque     ? SDL_BLENDMODE_NONE
                                   : mesh.look == Look::Additive ? additive
                                                                 : premultiplied);
        SDL_SetTextureScaleMode(t, mesh.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        textures_[key] = t;
    }
}

SDL_Texture* SdlStage::textureFor(const SceneQuads::Mesh& m) const {
    auto it = textures_.find(variant(m.picture, m.look, m.nearest));
    return it == textures_.end() ? nullptr : it->second;
}

void SdlStage::drawAndWait(const SceneQuads& quads) {
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const auto& m : quads.meshes)
        if (SDL_Texture* t = textureFor(m))
            SDL_RenderGeometry(renderer_, t, m.vertices.data(), int(m.vertices.size()), m.indices.data(),
                               int(m.indices.size()));
    // Batched commands are still queued in SDL at this point; the flush hands them to GL.
    SDL_RenderFlush(renderer_);
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);  // waits for the frame
}

}  // namespace bench
