// A GL ES 2 context without any window (EGL on Mesa's surfaceless platform) drawing into an
// offscreen framebuffer of a fixed size; for tests, the headless runner and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gles {

class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Creates the context and a width × height framebuffer and makes them current.
    // False with a reason in error() when EGL or GL ES 2 is not available.
    bool create(int width, int height);
    // Throws the context away and builds a new one, as a phone does after the app came back.
    bool recreate();
    void destroy();
    bool valid() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Binds the offscreen framebuffer (the "screen" the renderer draws into).
    void bind() const;
    // Makes this context current again after another one was used on the thread.
    void makeCurrent() const;
    // Ends a frame as a window's buffer swap does: the frame goes to the driver now, and the one
    // before it is waited for, so a run that draws faster than the rasteriser never piles up
    // frames (and their memory) in the driver.
    void present();

    // The framebuffer's pixels, straight RGBA, top row first.
    std::vector<uint8_t> readPixels() const;
    // One pixel at (x, y) in pixels from the top left, as {r, g, b, a}.
    std::array<uint8_t, 4> pixel(int x, int y) const;
    bool writeScreenshot(const std::string& path, std::string* error = nullptr) const;

private:
    bool fail(const std::string& why);
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* lastFrame_ = nullptr;  // the fence after the frame presented last, when EGL has fences
    // The "screen": a colour texture with a depth buffer, like every other render target.
    struct Screen;
    std::unique_ptr<Screen> target_;
    int width_ = 0, height_ = 0;
    std::string error_;
};

}  // namespace gles
