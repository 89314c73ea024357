// What drawing needs from a backend. The null renderer draws nothing but reads picture sizes from
// the PNG header (of a file it has checked is a whole PNG), so hit tests and bounding boxes are
// the same headless and on screen.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/geometry.h"

namespace eng {

class Node;
class Texture;
class Label;
class Scene;

// A picture decoded away from the frame loop, ready to be handed to the renderer that decoded it.
class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
    // The memory it holds.
    virtual size_t bytes() const = 0;
};

// Decodes one picture file's bytes; runs on the texture cache's worker thread, so it may use
// nothing that the frame loop changes. nullptr when the file is not a picture it can decode.
using PictureDecoder = std::function<std::unique_ptr<DecodedPicture>(const FileBytes& file)>;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Fills the texture's pixel size (and uploads it) from the picture file's bytes; false when
    // they cannot be decoded.
    virtual bool loadTexture(Texture& texture, const FileBytes& file) = 0;
    // The same from a picture this renderer's decoder made ahead.
    virtual bool loadDecodedTexture(Texture&, std::unique_ptr<DecodedPicture>) { return false; }
    // How this renderer's pictures are decoded ahead of time; empty when loading one costs too
    // little for that to pay (the null renderer only reads the header).
    virtual PictureDecoder pictureDecoder() const { return {}; }
    virtual void releaseTexture(Texture&) {}
    // A label has gone; whatever was drawn for it can go too.
    virtual void forgetLabel(const Label&) {}
    // The text's size in points when a label has no box of its own.
    virtual Size measureText(const std::string& font, float size, const std::string& text);
    virtual void setDepthTest(bool) {}
    // The rendering context was re-created: forget every GL object (textures follow).
    virtual void contextRecreated() {}
    virtual void drawFrame(Scene*) {}
};

class NullRenderer : public Renderer {
public:
    bool loadTexture(Texture& texture, const FileBytes& file) override;
};

// The largest picture side the engine takes: every GL ES 2 phone of the last decade takes 4096,
// and a picture that size is already 64 MiB once decoded.
constexpr int kMaxPictureSide = 4096;

// Reads width and height from a PNG file's header; false when it is not a PNG.
bool readPngSize(const FileBytes& file, int& width, int& height);
bool readPngSize(const std::string& path, int& width, int& height);
// Like readPngSize, and checks that the file is a whole PNG: a valid header chunk first, every
// chunk inside the file with a matching checksum, picture data, and the end chunk.
bool readWholePng(const FileBytes& file, int& width, int& height);

}  // namespace eng
