// Where drawing plugs into the runner: a build that can render on a headless GL context provides
// a backend (--render, screenshot FILE); without one the runner draws nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/renderer.h"

namespace headless {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The renderer the director draws with, for a view of the given size in pixels; nullptr
    // with a message when no context can be made.
    virtual std::unique_ptr<eng::Renderer> createRenderer(eng::Size viewPixels, std::string& error) = 0;
    // Writes the last frame drawn as a PNG file; false with a message when it cannot.
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
};

// The backend this build was made with; nullptr when it cannot render.
std::unique_ptr<RenderBackend> makeRenderBackend();

}  // namespace headless
