// What drawing needs from a backend. The null renderer draws nothing but reads picture sizes from
// the PNG header (of a file it has checked is a whole PNG), so hit tests and bounding boxes are
// the same headless and on screen.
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

// The largest picture side the engine takes: every GL ES 2 phone of the last decade takes 4096,
// and a picture that size is already 64 MiB once decoded.
constexpr int kMaxPictureSide = 4096;

// Reads width and height from a PNG file's header; false when it is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height);
// Like readPngSize, and checks that the file is a whole PNG: a valid header chunk first, every
// chunk inside the file with a matching checksum, picture data, and the end chunk.
bool readWholePng(const std::string& path, int& width, int& height);

}  // namespace eng
