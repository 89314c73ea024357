// Sprites, progress bars, text labels and the flower particles.
#pragma once

#include <cstdint>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class Sprite : public Node {
public:
    // A picture that cannot be loaded gives one warning and a sprite of the size the texture
    // cache's missing-picture size knows (drawn as a "missing" box), else an empty sprite.
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> create(const std::string& file, Rect rectInPixels);
    static Ref<Sprite> createWithFrame(SpriteFrame* frame);
    Sprite();

    void setDisplayFrame(SpriteFrame* frame);
    // Shows another whole picture in place of the current one (a button that changes its look).
    void setTexture(const std::string& file);
    Texture* texture() const { return texture_.get(); }
    const std::string& file() const { return file_; }
    // The part of the picture shown, in picture pixels (origin top left).
    const Rect& textureRect() const { return rect_; }

    const char* kind() const override { return "Sprite"; }
    void describe(Json& out) const override;

private:
    void setTexture(Texture* texture, const std::string& file, const Rect* rect);

    Ref<Texture> texture_;
    std::string file_;
    Rect rect_;
    bool hasFrameRect_ = false;
};

class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };
    static Ref<ProgressBar> create(Ref<Sprite> sprite);
    ProgressBar() { drawKind_ = DrawKind::ProgressBar; }

    Sprite* sprite() const { return sprite_.get(); }
    Type type() const { return type_; }
    void setType(Type t) { set(type_, t); }
    // For bars: where the bar grows from (0 … 1 in each axis) and which axes it grows along.
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m) { set(midpoint_, m); }
    Vec2 barChangeRate() const { return changeRate_; }
    void setBarChangeRate(Vec2 r) { set(changeRate_, r); }
    float percentage() const { return percent_; }
    void setPercentage(float p) { set(percent_, p < 0 ? 0.f : (p > 100 ? 100.f : p)); }

    // The picture is drawn by the bar, not as a child: its colour, opacity and frame are seen too.
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "ProgressBar"; }
    void describe(Json& out) const override;

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percent_ = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    // `font` is a font file under the assets ("fonts/MarkerFelt.ttf") or a system font name ("Arial").
    // A box of 0 × 0 sizes the label to its text.
    static Ref<Label> create(const std::string& text, const std::string& font, float fontSize, Size box = {},
                             HAlign h = HAlign::Center, VAlign v = VAlign::Center);
    Label() { drawKind_ = DrawKind::Label; }
    // What the renderer drew for it goes with it.
    ~Label() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    Size box() const { return box_; }
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    // Bumped whenever the rendered text must be redrawn.
    unsigned revision() const { return revision_; }
    // Where the renderer keeps what it drew for this label (its own number; 0: nowhere yet).
    uint32_t renderSlot() const { return renderSlot_; }
    void setRenderSlot(uint32_t slot) const { renderSlot_ = slot; }

    const char* kind() const override { return "Label"; }
    void describe(Json& out) const override;

private:
    void measure();

    std::string text_, font_;
    float fontSize_ = 12;
    Size box_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    unsigned revision_ = 0;
    mutable uint32_t renderSlot_ = 0;
};

// A plain rectangle of its content size, filled with its colour at its opacity (a soft mark
// behind a word, a band behind a line).
class ColorBox : public Node {
public:
    static Ref<ColorBox> create(Color3 color, Size size, int opacity = 255);
    ColorBox() { drawKind_ = DrawKind::Box; }
    const char* kind() const override { return "ColorBox"; }
};

// Flowers bursting from a point; removes itself once its duration is over and every petal faded.
class ParticleFlower : public Node {
public:
    struct Particle {
        Vec2 pos, dir;
        float radialAccel, tangentialAccel;
        float size, deltaSize;
        float rotation, deltaRotation;
        float color[4], deltaColor[4];
        float timeToLive;
    };
    static Ref<ParticleFlower> create(const std::string& textureFile, int totalParticles = 250);
    ParticleFlower() { drawKind_ = DrawKind::Particles; }

    void setDuration(float d) { duration_ = d; }
    float duration() const { return duration_; }
    void setSpeed(float s) { speed_ = s; }
    float speed() const { return speed_; }
    void setLife(float l) { life_ = l; }
    float life() const { return life_; }
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    Texture* texture() const { return texture_.get(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnter() override;
    const char* kind() const override { return "Particles"; }
    void describe(Json& out) const override;

private:
    void tick(float dt);
    void emit();
    float rand11();

    Ref<Texture> texture_;
    std::string file_;
    std::vector<Particle> particles_;
    int total_ = 250;
    float duration_ = -1;  // -1: endless
    float speed_ = 80, speedVar_ = 10;
    float life_ = 4, lifeVar_ = 1;
    float elapsed_ = 0, emitCounter_ = 0;
    bool active_ = true, autoRemove_ = false, hadParticles_ = false;
    uint32_t seed_ = 12345;
};

}  // namespace eng
