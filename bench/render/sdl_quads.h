// SDL2's own renderer (its GL ES 2 backend on an offscreen window) drawing the quads our renderer
// draws for a scene: the same pictures, the same corners, the same colours.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/engine.h"
#include "gles/png_image.h"

namespace bench {

struct SceneQuads {
    struct Quad {
        std::string picture;
        SDL_Vertex corners[4];
    };
    std::vector<Quad> quads;
    int distinctRuns = 0;  // changes of picture along the drawing order, the least draw calls possible
    // Labels rasterised as our renderer rasterises them, by the name their quads give as picture.
    std::map<std::string, gles::Image> labels;
};

// Sprites, bars and labels of the running scene in drawing order, in pixels of a w × h view.
SceneQuads collectQuads(eng::Node* scene, int w, int h);

class SdlStage {
public:
    SdlStage(int w, int h);
    ~SdlStage();
    bool ok() const { return renderer_ != nullptr; }
    void upload(const SceneQuads& quads);
    // One frame of the quads, waited for.
    void drawAndWait(const SceneQuads& quads);
    // The last frame, RGBA rows from the top.
    std::vector<uint8_t> readFrame();
    // Hands the GL context back, so another context can be made current.
    void release();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    int width_ = 0, height_ = 0;
    std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace bench
