#include "sdl_quads.h"

#include <cstdio>

#include <algorithm>

#include "gles/png_image.h"
#include "text_raster.h"

namespace bench {

namespace {

void add(SceneQuads& out, const std::string& picture, const eng::Affine& m, eng::Rect local, eng::Rect uv,
         eng::Color3 c, int opacity, int w, int h) {
    const eng::Vec2 p[4] = {m.apply({local.minX(), local.minY()}), m.apply({local.maxX(), local.minY()}),
                            m.apply({local.maxX(), local.maxY()}), m.apply({local.minX(), local.maxY()})};
    const float u[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    const float v[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    const auto a = Uint8(opacity);
    const SDL_Color col{Uint8(c.r * a / 255), Uint8(c.g * a / 255), Uint8(c.b * a / 255), a};
    SceneQuads::Quad q;
    q.picture = picture;
    const auto& d = eng::director();
    for (int i = 0; i < 4; ++i)
        q.corners[i] = {
            {p[i].x * float(w) / d.designSize().width, float(h) - p[i].y * float(h) / d.designSize().height},
            col,
            {u[i], v[i]}};
    if (out.quads.empty() || out.quads.back().picture != q.picture) ++out.distinctRuns;
    out.quads.push_back(std::move(q));
}

// A label as our renderer draws it: white text at the view's scale, tinted by its colour.
void addLabel(SceneQuads& out, gles::TextRaster& text, eng::Label* l, const eng::Affine& m, int w, int h) {
    if (l->opacity() <= 0 || l->text().empty()) return;
    const auto& d = eng::director();
    const float scale = std::clamp(std::max(d.scaleX(), d.scaleY()), 1.0f, 4.0f);
    gles::Image img;
    if (!text.render(l->font(), l->fontSize(), l->text(), {l->box(), l->hAlign(), l->vAlign()}, scale, img)) return;
    const std::string name = "label " + std::to_string(out.labels.size()) + ": " + l->text();
    const eng::Rect local{0, 0, float(img.width) / scale, float(img.height) / scale};
    out.labels[name] = std::move(img);
    add(out, name, m, local, {0, 0, 1, 1}, l->color(), l->opacity(), w, h);
}

void walk(eng::Node* n, const eng::Affine& parent, SceneQuads& out, gles::TextRaster& text, int w, int h) {
    if (!n->isVisible()) return;
    const eng::Affine m = parent * n->nodeToParentTransform();
    size_t i = 0;
    const auto& kids = n->children();
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) walk(kids[i].get(), m, out, text, w, h);
    if (auto* s = dynamic_cast<eng::Sprite*>(n); s && s->texture() && s->opacity() > 0) {
        const auto* t = s->texture();
        const eng::Rect& r = s->textureRect();
        add(out, t->path(), m, {0, 0, s->contentSize().width, s->contentSize().height},
            {r.minX() / float(t->width()), r.minY() / float(t->height()), r.size.width / float(t->width()),
             r.size.height / float(t->height())},
            s->color(), s->opacity(), w, h);
    } else if (auto* b = dynamic_cast<eng::ProgressBar*>(n); b && b->sprite() && b->sprite()->texture()) {
        // Bars of the book fill from their left edge.
        const float f = b->percentage() / 100;
        if (f > 0)
            add(out, b->sprite()->texture()->path(), m, {0, 0, b->contentSize().width * f, b->contentSize().height},
                {0, 0, f, 1}, b->color(), b->opacity(), w, h);
    } else if (auto* l = dynamic_cast<eng::Label*>(n)) {
        addLabel(out, text, l, m, w, h);
    }
    for (; i < kids.size(); ++i) walk(kids[i].get(), m, out, text, w, h);
}

}  // namespace

SceneQuads collectQuads(eng::Node* scene, int w, int h) {
    SceneQuads out;
    gles::TextRaster text;
    if (scene) walk(scene, eng::Affine{}, out, text, w, h);
    return out;
}

SdlStage::SdlStage(int w, int h) : width_(w), height_(h) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // filtered like ours
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench: SDL video: %s\n", SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) std::fprintf(stderr, "bench: SDL renderer: %s\n", SDL_GetError());
    gl_ = SDL_GL_GetCurrentContext();
}

SdlStage::~SdlStage() {
    if (renderer_) SDL_GL_MakeCurrent(window_, gl_);
    for (auto& [p, t] : textures_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<uint8_t> SdlStage::readFrame() {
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
    for (const auto& q : quads.quads) {
        if (textures_.count(q.picture)) continue;
        gles::Image img;
        if (auto label = quads.labels.find(q.picture); label != quads.labels.end())
            img = label->second;
        else if (!gles::decodePng(eng::director().files().fullPath(q.picture), img))
            continue;
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, premultiplied);
        textures_[q.picture] = t;
    }
}

void SdlStage::drawAndWait(const SceneQuads& quads) {
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const auto& q : quads.quads) {
        auto it = textures_.find(q.picture);
        if (it != textures_.end()) SDL_RenderGeometry(renderer_, it->second, q.corners, 4, indices, 6);
    }
    SDL_RenderFlush(renderer_);
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);  // waits for the frame
}

}  // namespace bench
