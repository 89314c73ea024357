#include "gles/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "engine/transition.h"
#include "painter.h"
#include "quad_rules.h"

namespace gles {

Tint Tint::of(eng::Color3 c, int opacity) {
    const unsigned a = unsigned(std::clamp(opacity, 0, 255));
    auto mul = [a](uint8_t v) { return uint8_t((unsigned(v) * a + 127) / 255); };
    return {mul(c.r), mul(c.g), mul(c.b), uint8_t(a)};
}

// ---------------------------------------------------------------- textures and context

bool GlRenderer::Impl::ensureGl() {
    if (glReady) return true;
    if (glFailed) return false;
    if (!program.build()) {
        glFailed = true;
        return false;
    }
    // One texel: filtering it gives the same colour everywhere.
    const uint8_t px[4] = {255, 255, 255, 255};
    white = textures.make(1, 1, px);
    glReady = true;
    return true;
}

namespace {

// A picture decoded on the texture cache's worker: the very rows that are uploaded.
struct GlPicture : eng::DecodedPicture {
    Image image;
    size_t bytes() const override { return image.rgba.size(); }
};

// View pixels per design point that labels are rasterised at: sharp on a large view, never
// below the design's own size.
float labelScale() { return std::clamp(std::max(eng::director().scaleX(), eng::director().scaleY()), 1.0f, 4.0f); }

}  // namespace

bool GlRenderer::Impl::upload(eng::Texture& t, const eng::FileBytes& file) {
    Image img;
    if (!decodePng(file.data(), file.size(), img, decoder)) {
        unloadable.insert(&t);
        return false;
    }
    return upload(t, img);
}

bool GlRenderer::Impl::upload(eng::Texture& t, const Image& img) {
    unloadable.erase(&t);
    release(t);
    t.setPixelSize(img.width, img.height);
    t.setPremultiplied(true);
    t.setOpaque(img.opaque);
    if (!ensureGl()) return true;  // sizes still serve layout and hit tests
    // The texture keeps its slot; the slot's generation tells its pixels apart.
    t.setHandle(newTexture(img).slot);
    const size_t bytes = size_t(img.width) * size_t(img.height) * 4;
    live[&t] = bytes;
    liveBytes += bytes;
    return true;
}

void GlRenderer::Impl::release(eng::Texture& t) {
    auto it = live.find(&t);
    if (it == live.end()) return;
    textures.release(textures.current(t.handle()));
    liveBytes -= it->second;
    live.erase(it);
    t.setHandle(0);
}

TextureHandle GlRenderer::Impl::textureOf(eng::Texture* t) {
    if (!t) return {};
    if (t->handle() == 0 && !t->isMissing() && !unloadable.count(t)) {
        // Never uploaded (no GL when it was loaded): its file is read again.
        eng::FileBytes file;
        if (eng::director().files().peek(t->path(), file))
            upload(*t, file);
        else
            unloadable.insert(t);
    }
    return textures.current(t->handle());
}

void GlRenderer::Impl::forgetContext() {
    // Every name belonged to the old context, which took the objects with it.
    for (auto& [tex, bytes] : live) tex->setHandle(0);
    live.clear();
    liveBytes = 0;
    unloadable.clear();
    labels.clear();
    freeLabels.clear();
    for (SceneTarget* t : {&moving, &beneath}) t->target.forget();
    textures.forget();
    program.forget();
    batch.forget();
    white = {};
    glReady = glFailed = false;
}

// ---------------------------------------------------------------- frame

void GlRenderer::Impl::bindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screenFbo));
    glViewport(0, 0, viewW, viewH);
}

void GlRenderer::Impl::clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    // The depth buffer only matters while the depth test is on.
    if (depthTest) {
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GlRenderer::Impl::applyDepthTest() {
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void GlRenderer::Impl::beginFrame() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFbo);
    eng::Size px = eng::director().frameSize();
    viewW = std::max(1, int(std::lround(px.width)));
    viewH = std::max(1, int(std::lround(px.height)));
    bindScreen();
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    applyDepthTest();
    batch.resetStats();
    targetPixels = directPixels = 0;
    batch.begin(program, designProjection(design().width, design().height));
}

void GlRenderer::Impl::endFrame() {
    batch.flush();
    last = {batch.drawCalls(), batch.triangles(), targetPixels, directPixels};
    ++frame;
    collectLabels();
}

void GlRenderer::Impl::collectLabels() {
    // A label not drawn for a few seconds is most likely hidden for good; its picture goes.
    for (uint32_t i = 0; i < labels.size(); ++i)
        if (labels[i].owner && frame - labels[i].lastFrame > 300) dropLabel(i);
}

void GlRenderer::Impl::dropLabel(uint32_t index) {
    LabelTexture& e = labels[index];
    textures.release(e.texture);
    e = {};
    freeLabels.push_back(index);
}

LabelTexture& GlRenderer::Impl::labelEntry(const eng::Label* l) {
    // The label keeps its entry's number, so finding it costs no look-up.
    const uint32_t slot = l->renderSlot();
    if (slot && slot <= labels.size() && labels[slot - 1].owner == l) return labels[slot - 1];
    uint32_t index;
    if (!freeLabels.empty()) {
        index = freeLabels.back();
        freeLabels.pop_back();
    } else {
        index = uint32_t(labels.size());
        labels.emplace_back();
    }
    labels[index] = {};
    labels[index].owner = l;
    l->setRenderSlot(index + 1);
    return labels[index];
}

bool GlRenderer::Impl::showsScene(const SceneTarget& slot, uint64_t entry) const {
    const SceneTarget::Pixels& p = slot.pixels;
    return entry && p.look.entry == entry && p.texture && p.texture == slot.target.texture() && p.design == design() &&
           p.depthTest == depthTest;
}

bool GlRenderer::Impl::look(SceneTarget& slot, eng::Node* scene) {
    batch.flush();
    RenderTarget& target = slot.target;
    SceneNow& now = slot.now;
    now.scene = scene;
    now.look = scene ? scene->look() : eng::SceneLook{};
    now.triangles.clear();
    now.changed = {};
    now.walked = false;
    if (!target.ensure(viewW, viewH)) return false;
    const bool shown = drawSavings && showsScene(slot, now.look.entry);
    // A scene that has not changed since it was drawn here (a page held still while it turns)
    // is not walked again.
    if (shown && slot.pixels.look == now.look) return true;
    // The target is bound while the scene is walked: pictures and labels that the walk uploads
    // then do not interrupt the screen's frame.
    target.bind();
    covered = false;
    watchingCover = true;
    if (scene) drawTree(scene, eng::Affine{});
    watchingCover = false;
    now.covered = covered;
    now.walked = true;
    batch.pendingTriangles(now.triangles);
    batch.discard();
    const PixelBox whole{0, 0, viewW, viewH};
    now.changed = shown ? changedPixels(slot.picture, now.triangles, float(viewW) / design().width,
                                        float(viewH) / design().height, viewW, viewH)
                        : whole;
    bindScreen();
    return true;
}

void GlRenderer::Impl::drawInto(SceneTarget& slot) {
    RenderTarget& target = slot.target;
    SceneNow& now = slot.now;
    if (!now.walked) return;
    if (!now.changed.empty()) {
        target.bind();
        drawChanged(now, now.changed, true);
        bindScreen();
        targetPixels += now.changed.area();
        target.repainted();
    }
    slot.pixels = {now.look, target.texture(), design(), depthTest, now.covered};
    slot.picture.swap(now.triangles);
    now.walked = false;
}

void GlRenderer::Impl::drawStraight(const SceneNow& now, PixelBox box) {
    if (box.empty()) return;
    drawChanged(now, box, false);
    directPixels += box.area();
}

void GlRenderer::Impl::drawChanged(const SceneNow& now, PixelBox box, bool clearFirst) {
    // What is pending is drawn first: the scissor is for these triangles alone.
    batch.flush();
    const bool part = !(box == PixelBox{0, 0, viewW, viewH});
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    }
    if (clearFirst) clear(0, 0, 0, 0);
    // Only what touches the box is drawn (with a pixel to spare for rounding).
    const float sx = float(viewW) / design().width, sy = float(viewH) / design().height;
    batch.addTriangles(now.triangles, float(box.x0 - 1) / sx, float(box.y0 - 1) / sy, float(box.x1 + 1) / sx,
                       float(box.y1 + 1) / sy);
    batch.flush();
    if (part) glDisable(GL_SCISSOR_TEST);
}

bool GlRenderer::Impl::renderInto(SceneTarget& slot, eng::Node* scene) {
    if (!look(slot, scene)) return false;
    drawInto(slot);
    return true;
}

void GlRenderer::Impl::noteCover(const eng::Vec2 (&p)[4], Blend blend) {
    // Only an unblended opaque picture is known to write full alpha; blends that follow it keep
    // alpha full (one plus or over one stays one).
    if (!watchingCover || covered || blend != Blend::Opaque) return;
    const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
    const eng::Size d = design();
    covered = upright && std::min(p[0].x, p[1].x) <= 0 && std::max(p[0].x, p[1].x) >= d.width &&
              std::min(p[0].y, p[2].y) <= 0 && std::max(p[0].y, p[2].y) >= d.height;
}

// ---------------------------------------------------------------- the scene graph

void GlRenderer::Impl::drawTree(eng::Node* node, const eng::Affine& parentWorld) {
    if (!node->isVisible()) return;
    const eng::Affine world = parentWorld * node->nodeToParentTransform();
    const auto& kids = node->children();
    size_t i = 0;
    // Children with a negative z order lie behind their parent.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) drawTree(kids[i].get(), world);
    drawNode(node, world);
    for (; i < kids.size(); ++i) drawTree(kids[i].get(), world);
}

void GlRenderer::Impl::drawNode(eng::Node* node, const eng::Affine& m) {
    // The node's class says what it shows; no type look-up per node per frame.
    switch (node->drawKind()) {
        case eng::DrawKind::Sprite: {
            auto* s = static_cast<eng::Sprite*>(node);
            drawSprite(s, m, s->color(), s->opacity());
            return;
        }
        case eng::DrawKind::ProgressBar:
            drawBar(static_cast<eng::ProgressBar*>(node), m);
            return;
        case eng::DrawKind::Label:
            drawLabel(static_cast<eng::Label*>(node), m);
            return;
        case eng::DrawKind::Particles:
            drawParticles(static_cast<eng::ParticleFlower*>(node), m);
            return;
        case eng::DrawKind::Box: {
            const eng::Size cs = node->contentSize();
            if (node->opacity() > 0)
                quad(white, m, {0, 0, cs.width, cs.height}, 0, 0, 1, 1, Tint::of(node->color(), node->opacity()));
            return;
        }
        case eng::DrawKind::Nothing:
            return;
    }
}

void GlRenderer::Impl::quad(TextureHandle tex, const eng::Affine& m, eng::Rect r, float u0, float v0, float u1,
                            float v1, Tint t, Blend blend, eng::Size texels) {
    const eng::Vec2 p[4] = {m.apply({r.minX(), r.minY()}), m.apply({r.maxX(), r.minY()}), m.apply({r.maxX(), r.maxY()}),
                            m.apply({r.minX(), r.maxY()})};
    if (t.a == 0 && blend != Blend::Additive) return;  // draws nothing
    const eng::Size d = design();
    if (showsNothing(p, d)) return;
    noteCover(p, blend);
    const Vertex c[4] = {{p[0].x, p[0].y, 0, u0, v1, t.r, t.g, t.b, t.a},
                         {p[1].x, p[1].y, 0, u1, v1, t.r, t.g, t.b, t.a},
                         {p[2].x, p[2].y, 0, u1, v0, t.r, t.g, t.b, t.a},
                         {p[3].x, p[3].y, 0, u0, v0, t.r, t.g, t.b, t.a}};
    batch.addQuad(tex, blend, c, texelExact(m, p, texels, float(viewW) / d.width, float(viewH) / d.height));
}

void GlRenderer::Impl::fill(Tint tint) {
    quad(white, eng::Affine{}, {0, 0, design().width, design().height}, 0, 0, 1, 1, tint);
}

void GlRenderer::Impl::drawSprite(eng::Sprite* s, const eng::Affine& m, eng::Color3 color, int opacity) {
    eng::Texture* t = s->texture();
    if (!t || opacity <= 0 || t->width() <= 0 || t->height() <= 0) return;
    if (t->isMissing()) {
        drawMissing(m, s->contentSize(), opacity);
        return;
    }
    const TextureHandle tex = textureOf(t);
    if (!tex) return;
    const eng::Rect& r = s->textureRect();
    const float tw = float(t->width()), th = float(t->height());
    const eng::Size cs = s->contentSize();
    const Tint tint = Tint::of(color, opacity);
    quad(tex, m, {0, 0, cs.width, cs.height}, r.minX() / tw, r.minY() / th, r.maxX() / tw, r.maxY() / th, tint,
         blendFor(*t, tint), spriteTexels(*s));
}

void GlRenderer::Impl::drawMissing(const eng::Affine& m, eng::Size size, int opacity) {
    // Plainly not a picture: a dark magenta frame round a see-through magenta box, so what lies
    // under a missing full-screen picture still shows.
    const float w = size.width, h = size.height, e = std::min({4.0f, w / 4, h / 4});
    const Tint frame = Tint::of({96, 0, 96}, opacity);
    for (eng::Rect r : {eng::Rect(0, 0, w, e), eng::Rect(0, h - e, w, e), eng::Rect(0, e, e, h - 2 * e),
                        eng::Rect(w - e, e, e, h - 2 * e)})
        quad(white, m, r, 0, 0, 1, 1, frame);
    quad(white, m, {e, e, w - 2 * e, h - 2 * e}, 0, 0, 1, 1, Tint::of({255, 0, 255}, opacity / 2));
}

void GlRenderer::Impl::drawBar(eng::ProgressBar* bar, const eng::Affine& m) {
    eng::Sprite* s = bar->sprite();
    if (!s || !s->texture() || bar->opacity() <= 0) return;
    eng::Texture* t = s->texture();
    const TextureHandle tex = textureOf(t);
    if (!tex || t->width() <= 0 || t->height() <= 0) return;
    const float f = bar->percentage() / 100.0f;
    if (f <= 0) return;
    const eng::Color3 bc = bar->color(), sc = s->color();
    const eng::Color3 color{uint8_t(bc.r * sc.r / 255), uint8_t(bc.g * sc.g / 255), uint8_t(bc.b * sc.b / 255)};
    const Tint tint = Tint::of(color, bar->opacity() * s->opacity() / 255);
    const eng::Rect& r = s->textureRect();
    const float tw = float(t->width()), th = float(t->height());
    const eng::Size cs = bar->contentSize();
    // Picture coordinates at a fraction (fx, fy) of the bar, fy measured upwards.
    auto uAt = [&](float fx) { return (r.minX() + fx * r.size.width) / tw; };
    auto vAt = [&](float fy) { return (r.maxY() - fy * r.size.height) / th; };
    const eng::Vec2 mid = bar->midpoint();

    if (bar->type() == eng::ProgressBar::Type::Bar) {
        // Along an axis with change rate 1 the bar shows f of the picture, growing out of the midpoint.
        const eng::Vec2 rate = bar->barChangeRate();
        const float wx = 1 - std::clamp(rate.x, 0.f, 1.f) * (1 - f), wy = 1 - std::clamp(rate.y, 0.f, 1.f) * (1 - f);
        const float x0 = mid.x * (1 - wx), y0 = mid.y * (1 - wy);
        quad(tex, m, {x0 * cs.width, y0 * cs.height, wx * cs.width, wy * cs.height}, uAt(x0), vAt(y0 + wy),
             uAt(x0 + wx), vAt(y0), tint, blendFor(*t, tint));
        return;
    }

    // Radial: a clockwise sweep from twelve o'clock around the midpoint, clipped to the picture.
    const float sweep = f * 2 * std::numbers::pi_v<float>;
    const eng::Vec2 c{mid.x, mid.y};
    auto edgePoint = [&](float a) {
        const float dx = std::sin(a), dy = std::cos(a);
        float tmax = 1e9f;
        if (dx > 1e-6f) tmax = std::min(tmax, (1 - c.x) / dx);
        if (dx < -1e-6f) tmax = std::min(tmax, -c.x / dx);
        if (dy > 1e-6f) tmax = std::min(tmax, (1 - c.y) / dy);
        if (dy < -1e-6f) tmax = std::min(tmax, -c.y / dy);
        return eng::Vec2{c.x + dx * tmax, c.y + dy * tmax};
    };
    // The sweep's samples and the corners it passes, merged in order: no sort, no allocation.
    constexpr int kSteps = 64;
    float corners[4];
    int cornerCount = 0;
    for (eng::Vec2 k : {eng::Vec2{1, 1}, eng::Vec2{1, 0}, eng::Vec2{0, 0}, eng::Vec2{0, 1}}) {
        float a = std::atan2(k.x - c.x, k.y - c.y);
        if (a < 0) a += 2 * std::numbers::pi_v<float>;
        if (a < sweep) {
            // Kept in order as they come: at most four.
            int i = cornerCount++;
            for (; i > 0 && corners[i - 1] > a; --i) corners[i] = corners[i - 1];
            corners[i] = a;
        }
    }
    auto vertexAt = [&](eng::Vec2 fr) {
        eng::Vec2 p = m.apply({fr.x * cs.width, fr.y * cs.height});
        return Vertex{p.x, p.y, 0, uAt(fr.x), vAt(fr.y), tint.r, tint.g, tint.b, tint.a};
    };
    // The centre, then the outline: the samples with the corners between them.
    std::array<Vertex, kSteps + 6> verts;
    size_t n = 0;
    verts[n++] = vertexAt(c);
    int corner = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = sweep * float(i) / kSteps;
        for (; corner < cornerCount && corners[corner] <= a; ++corner)
            verts[n++] = vertexAt(edgePoint(corners[corner]));
        verts[n++] = vertexAt(edgePoint(a));
    }
    std::array<uint16_t, (kSteps + 5) * 3> idx;
    size_t k = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        idx[k++] = 0;
        idx[k++] = uint16_t(i);
        idx[k++] = uint16_t(i + 1);
    }
    batch.addMesh(tex, Blend::Premultiplied, std::span<const Vertex>(verts.data(), n),
                  std::span<const uint16_t>(idx.data(), k));
}

void GlRenderer::Impl::drawLabel(eng::Label* l, const eng::Affine& m) {
    if (l->opacity() <= 0 || l->text().empty()) return;
    const float scale = labelScale();
    LabelTexture& e = labelEntry(l);
    // The label's revision changes with its text; nothing else of it changes after it is made.
    if (!e.texture || e.revision != l->revision() || e.scale != scale) {
        textures.release(e.texture);
        e.texture = {};
        e.revision = l->revision();
        e.scale = scale;
        Image img;
        if (text.render(l->font(), l->fontSize(), l->text(), {l->box(), l->hAlign(), l->vAlign()}, scale, img)) {
            e.texture = newTexture(img);
            e.width = img.width;
            e.height = img.height;
        }
    }
    e.lastFrame = frame;
    if (!e.texture) return;
    // Glyphs are white; the label's colour tints them.
    quad(e.texture, m, {0, 0, float(e.width) / scale, float(e.height) / scale}, 0, 0, 1, 1,
         Tint::of(l->color(), l->opacity()), Blend::Premultiplied, {float(e.width), float(e.height)});
}

void GlRenderer::Impl::drawParticles(eng::ParticleFlower* p, const eng::Affine& m) {
    const TextureHandle tex = textureOf(p->texture());
    if (!tex || p->particles().empty()) return;
    PetalQuad petal;
    for (const auto& pt : p->particles())
        if (petalQuad(pt, petal))
            quad(tex, m * petal.local, petal.rect, 0, 0, 1, 1, Tint{petal.r, petal.g, petal.b, petal.a},
                 Blend::Additive);
}

// ---------------------------------------------------------------- the public face

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // Textures outlive the renderer in some shutdowns; none may keep a slot of ours. The pool
    // deletes the names as it goes.
    for (auto& [tex, bytes] : impl_->live) tex->setHandle(0);
}

bool GlRenderer::loadTexture(eng::Texture& t, const eng::FileBytes& file) { return impl_->upload(t, file); }

bool GlRenderer::loadDecodedTexture(eng::Texture& t, std::unique_ptr<eng::DecodedPicture> decoded) {
    auto* p = dynamic_cast<GlPicture*>(decoded.get());
    return p && impl_->upload(t, p->image);
}

eng::PictureDecoder GlRenderer::pictureDecoder() const {
    return [decoder = impl_->decoder](const eng::FileBytes& file) -> std::unique_ptr<eng::DecodedPicture> {
        auto picture = std::make_unique<GlPicture>();
        if (!decodePng(file.data(), file.size(), picture->image, decoder)) return nullptr;
        return picture;
    };
}

void GlRenderer::forgetLabel(const eng::Label& l) {
    const uint32_t slot = l.renderSlot();
    if (slot && slot <= impl_->labels.size() && impl_->labels[slot - 1].owner == &l) impl_->dropLabel(slot - 1);
}
void GlRenderer::releaseTexture(eng::Texture& t) { impl_->release(t); }
eng::Size GlRenderer::measureText(const std::string& font, float size, const std::string& text) {
    // Measured as the label is drawn, so that a part of a text measured alone (a word of a line)
    // is as wide as it is drawn in the line.
    return impl_->text.measure(font, size, text, labelScale());
}
void GlRenderer::setDepthTest(bool on) { impl_->depthTest = on; }
void GlRenderer::setDrawSavings(bool on) { impl_->drawSavings = on; }
void GlRenderer::contextRecreated() { impl_->forgetContext(); }
const FrameStats& GlRenderer::lastFrame() const { return impl_->last; }
int GlRenderer::liveTextures() const { return int(impl_->live.size()); }
size_t GlRenderer::textureBytes() const { return impl_->liveBytes; }
int GlRenderer::cachedLabels() const { return int(impl_->labels.size() - impl_->freeLabels.size()); }

void GlRenderer::drawFrame(eng::Scene* scene) {
    if (!impl_->ensureGl()) return;
    impl_->beginFrame();
    auto* t = dynamic_cast<eng::TransitionScene*>(scene);
    // Render targets first: the screen then starts with its clear and is drawn in one pass.
    if (!(t && impl_->prepareTransition(*t))) impl_->clear(0, 0, 0, 1);
    if (t)
        impl_->drawTransition(*t);
    else if (scene)
        impl_->drawTree(scene, eng::Affine{});
    impl_->endFrame();
}

}  // namespace gles
