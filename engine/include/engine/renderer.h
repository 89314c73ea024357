// What drawing needs from a backend. The null renderer draws nothing but reads picture sizes from
// the PNG header, so hit tests and bounding boxes are the same headless and on screen.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace eng {

class Node;
class Texture;
class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Fills the texture's pixel size (and uploads it); false when the file cannot be read.
    virtual bool loadTexture(Texture& texture) = 0;
    virtual void releaseTexture(Texture&) {}
    // The text's size in points when a label has no box of its own.
    virtual Size measureText(const std::string& font, float size, const std::string& text);
    virtual void setDepthTest(bool) {}
    // The rendering context was re-created: forget every GL object (textures follow).
    virtual void contextRecreated() {}
    virtual void drawFrame(Scene*) {}
};

class NullRenderer : public Renderer {
public:
    bool loadTexture(Texture& texture) override;
};

// Reads width and height from a PNG file's header; false when it is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height);

}  // namespace eng
