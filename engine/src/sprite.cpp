/*
 * Implements the nodes that show something: pictures, progress bars, text, plain colour boxes and
 * a particle effect. Their create() functions fill in the fields and, where a size is known, set
 * the content size that layout relies on. Later changes to what is shown are reported through
 * changed(), and describe() adds each node's own state to the Json that Node::describe() began.
 * Textures and text measurements come from the Director, so it must be usable before such nodes
 * are made.
 */
#include "engine/sprite.h"

#include <cmath>

#include "engine/director.h"

namespace eng {

Sprite::Sprite() {
    anchor_ = {0.5f, 0.5f};
    drawKind_ = DrawKind::Sprite;
}

Ref<Sprite> Sprite::create(const std::string& file) {
    auto s = make<Sprite>();
    s->setTexture(Director::instance().textureCache().addImage(file), file, nullptr);
    return s;
}

Ref<Sprite> Sprite::create(const std::string& file, Rect rect) {
    auto s = make<Sprite>();
    s->setTexture(Director::instance().textureCache().addImage(file), file, &rect);
    return s;
}

// A null frame gives a sprite without a picture, not a null sprite.
Ref<Sprite> Sprite::createWithFrame(SpriteFrame* frame) {
    auto s = make<Sprite>();
    if (frame) s->setDisplayFrame(frame);
    return s;
}

// The other setters and create() functions end here. Without `rect` the whole texture is shown, so
// a 64 by 32 picture gets {0, 0, 64, 32}; with neither texture nor rect the size is zero.
// hasFrameRect_ remembers which case it was, for describe().
void Sprite::setTexture(Texture* texture, const std::string& file, const Rect* rect) {
    texture_ = texture;
    file_ = file;
    hasFrameRect_ = rect != nullptr;
    if (rect)
        rect_ = *rect;
    else if (texture)
        rect_ = {0, 0, float(texture->width()), float(texture->height())};
    else
        rect_ = {};
    // A missing picture keeps the frame's size so layouts and hit areas still hold.
    setContentSize(rect_.size);
    // Another picture of the same size is a change too.
    changed();
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::instance().textureCache().addImage(file), file, nullptr);
}

// A null frame leaves the current picture alone. A frame without a texture keeps the old file name
// but takes the frame's rect.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->texture(), frame->texture() ? frame->texture()->path() : file_, &frame->rect());
}

void Sprite::describe(Json& out) const {
    Node::describe(out);
    out.set("file", file_);
    if (hasFrameRect_)
        out.set("frame", Json::array({Json(rect_.origin.x), Json(rect_.origin.y), Json(rect_.size.width),
                                      Json(rect_.size.height)}));
}

Ref<ProgressBar> ProgressBar::create(Ref<Sprite> sprite) {
    auto p = make<ProgressBar>();
    p->anchor_ = {0.5f, 0.5f};
    p->sprite_ = std::move(sprite);
    // The size is taken once, here; without a sprite it is left at its default.
    if (p->sprite_) p->setContentSize(p->sprite_->contentSize());
    return p;
}

void ProgressBar::onEnter() {
    Node::onEnter();
    // A picture that is also some tree's child counts there already.
    if (sprite_ && !sprite_->parent()) countChangesOn(sprite_.get(), this);
}

// Undoes onEnter() in reverse order, under the same condition, so the sprite stops reporting to
// this bar before the bar leaves.
void ProgressBar::onExit() {
    if (sprite_ && !sprite_->parent()) countChangesOn(sprite_.get(), nullptr);
    Node::onExit();
}

void ProgressBar::describe(Json& out) const {
    Node::describe(out);
    if (sprite_) out.set("file", sprite_->file());
    out.set("percent", percent_);
    out.set("barType", type_ == Type::Bar ? "bar" : "radial");
}

Ref<Label> Label::create(const std::string& text, const std::string& font, float fontSize, Size box, HAlign h,
                         VAlign v) {
    auto l = make<Label>();
    l->anchor_ = {0.5f, 0.5f};
    l->font_ = font;
    l->fontSize_ = fontSize;
    l->box_ = box;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->text_ = text;
    // Comes last because it reads the font, the size, the box and the text set above.
    l->measure();
    return l;
}

// A label without a render slot has nothing to give back. existing() may yield no Director, in
// which case there is no renderer to tell.
Label::~Label() {
    if (!renderSlot_) return;
    if (auto* d = Director::existing())
        if (auto* r = d->rendererIfAny()) r->forgetLabel(*this);
}

void Label::setText(const std::string& text) {
    // Setting the same text again costs nothing: no new revision, no measuring, no redraw.
    if (text == text_) return;
    text_ = text;
    ++revision_;
    measure();
    changed();
}

// The box counts only when both its sides are positive; a box of 200 by 0 is ignored and the text
// measured. With Renderer's own estimate, "Hello" at size 20 is 50 wide and 24 high.
void Label::measure() {
    if (box_.width > 0 && box_.height > 0)
        setContentSize(box_);
    else
        setContentSize(Director::instance().renderer().measureText(font_, fontSize_, text_));
}

void Label::describe(Json& out) const {
    Node::describe(out);
    out.set("text", text_);
    out.set("font", font_);
    out.set("fontSize", fontSize_);
}

Ref<ColorBox> ColorBox::create(Color3 color, Size size, int opacity) {
    auto box = make<ColorBox>();
    box->setColor(color);
    box->setContentSize(size);
    box->setOpacity(opacity);
    return box;
}

Ref<ParticleFlower> ParticleFlower::create(const std::string& file, int total) {
    auto p = make<ParticleFlower>();
    p->file_ = file;
    p->texture_ = Director::instance().textureCache().addImage(file);
    p->total_ = total;
    return p;
}

void ParticleFlower::onEnter() {
    Node::onEnter();
    // Entering again while the timer is still on does not schedule it a second time.
    if (!isScheduled(&ParticleFlower::tick)) schedule(&ParticleFlower::tick);
}

float ParticleFlower::rand11() {
    // A private generator: petals must not disturb the game's own random numbers.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result runs from -1 up to but not including 1.
    return float(seed_ >> 8) / float(1u << 24) * 2.f - 1.f;
}

void ParticleFlower::emit() {
    Particle p{};
    p.pos = {0, 0};
    // Runs from -270 to 450 degrees, two full turns, so no direction is favoured.
    float angle = float((90 + 360 * rand11()) * M_PI / 180.0);
    float speed = speed_ + speedVar_ * rand11();
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    // Negative, so it pulls the petal back towards the centre, while the tangential part bends its
    // path sideways.
    p.radialAccel = -60 + 10 * rand11();
    p.tangentialAccel = 15 + 5 * rand11();
    // The floor keeps the divisions by timeToLive below away from zero.
    p.timeToLive = std::max(0.05f, life_ + lifeVar_ * rand11());
    p.size = std::max(0.f, 30 + 10 * rand11());
    // Shrinks to half its size over its life: 30 wide with 2 seconds to live loses 7.5 a second
    // and ends at 15.
    p.deltaSize = -p.size / p.timeToLive * 0.5f;
    p.rotation = 0;
    p.deltaRotation = 0;
    const float start[4] = {0.5f, 0.5f, 0.5f, 1}, end[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        p.color[i] = std::clamp(start[i] + 0.5f * rand11(), 0.f, 1.f);
        // Each channel gets the pace that brings it to its end value just as the petal dies:
        // colours to black, alpha to 1.
        p.deltaColor[i] = (end[i] - p.color[i]) / p.timeToLive;
    }
    particles_.push_back(p);
}

void ParticleFlower::tick(float dt) {
    if (active_) {
        // Fast enough to have total_ petals alive at once: 100 with a life of 2 seconds makes 50 a
        // second. Fractions wait in emitCounter_ for the next tick.
        float rate = float(total_) / std::max(0.1f, life_);
        emitCounter_ += dt * rate;
        while (emitCounter_ >= 1 && int(particles_.size()) < total_) {
            emit();
            emitCounter_ -= 1;
        }
        // While the flower is full the counter would keep growing and later release a burst; at
        // most one petal is owed.
        if (emitCounter_ > 1) emitCounter_ = 1;
        elapsed_ += dt;
        // A negative duration never ends. Once inactive, the petals already out live on to their
        // end.
        if (duration_ >= 0 && elapsed_ >= duration_) active_ = false;
    }
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        float len = std::hypot(p.pos.x, p.pos.y);
        // A new petal sits exactly on the centre, where there is no outward direction and the
        // length would divide by zero.
        Vec2 radial = len > 0 ? Vec2{p.pos.x / len, p.pos.y / len} : Vec2{0, 0};
        // The outward direction turned a quarter: {1, 0} gives {0, 1}.
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity first, then position, so this step already moves with the new speed.
        p.dir = p.dir + acc * dt;
        p.pos = p.pos + p.dir * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        for (int i = 0; i < 4; ++i) p.color[i] = std::clamp(p.color[i] + p.deltaColor[i] * dt, 0.f, 1.f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    // Petals move every frame while there are any; one more frame draws the last of them gone.
    if (!particles_.empty() || hadParticles_) changed();
    hadParticles_ = !particles_.empty();
    if (!active_ && particles_.empty() && autoRemove_) {
        // The scheduler is in the middle of calling this function, so this marks the timer dead
        // without destroying it. Leaving the parent comes last, as it may give up a reference that
        // keeps this node alive.
        unschedule(&ParticleFlower::tick);
        removeFromParent();
    }
}

void ParticleFlower::describe(Json& out) const {
    Node::describe(out);
    out.set("file", file_);
    out.set("duration", duration_);
    out.set("speed", speed_);
    out.set("life", life_);
    out.set("particles", int(particles_.size()));
}

}  // namespace eng
