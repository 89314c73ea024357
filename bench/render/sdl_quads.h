// SDL2's own renderer (its GL ES 2 backend on an offscreen window) drawing what our renderer draws
// for a scene: the same pictures, corners and colours, and the same per-picture choices our
// renderer makes — quads that cannot show left out, no blending for an opaque picture at full
// opacity, nearest sampling where a picture lies texel for pixel — so the two renderers are
// compared, not two sets of settings.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/engine.h"
#include "gles/png_image.h"

namespace bench {

struct SceneQuads {
    enum class Look { Blended, Opaque, Additive };
    // Triangles of one picture: a quad, a bar's sweep, a petal.
    struct Mesh {
        std::string picture;
        Look look = Look::Blended;
        bool nearest = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Mesh> meshes;
    int distinctRuns = 0;  // changes of picture along the drawing order, the least draw calls possible
    // Labels rasterised as our renderer rasterises them, by the name their quads give as picture.
    std::map<std::string, gles::Image> labels;
};

// What the running scene draws, in drawing order, in pixels of a w × h view.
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
    SDL_Texture* textureFor(const SceneQuads::Mesh& m) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    int width_ = 0, height_ = 0;
    // One texture per picture and choice of blending and sampling, as SDL keeps those per texture.
    std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace bench
