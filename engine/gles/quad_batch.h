// Collects triangles; each run that shares a texture and a blend mode is one draw call, and all
// runs of a pass go to the driver in one vertex upload, read through one set of attribute
// pointers while the pass holds fewer than 65536 vertices.
#pragma once

#include <span>
#include <vector>

#include "gl_program.h"
#include "target_picture.h"
#include "texture_pool.h"

namespace gles {

// Opaque: a picture without any see-through pixel at full opacity, written without blending
// (which gives the same pixels, and lets the driver skip reading what lies beneath).
enum class Blend { Premultiplied, Additive, Opaque };

class QuadBatch {
public:
    // Textures are named by their handles in `pool`, which outlives the batch.
    explicit QuadBatch(TexturePool& pool) : pool_(pool) {}
    // Starts a pass with its projection; statistics keep counting across passes of a frame.
    void begin(const GlProgram& program, const Mat4& projection);
    // Corners in the order bottom-left, bottom-right, top-right, top-left. `texelExact`: every
    // texel centre falls on a pixel centre, where the nearest texel is exactly what filtering
    // gives, at a fraction of the cost.
    void addQuad(TextureHandle texture, Blend blend, const Vertex (&corners)[4], bool texelExact = false);
    // Indexed triangles (a mesh); indices refer to `vertices`. `texelExact` as for a quad.
    void addMesh(TextureHandle texture, Blend blend, std::span<const Vertex> vertices,
                 std::span<const uint16_t> indices, bool texelExact = false);
    // Triangles collected before (as `pendingTriangles` gives them), drawn again: those that
    // touch the box from (x0, y0) to (x1, y1), in the pass's own units. Under a scissor of that
    // box the others would draw nothing, and the driver pays for every draw call even when it
    // draws nothing.
    void addTriangles(std::span<const DrawnTriangle> triangles, float x0, float y0, float x1, float y1);
    // Keeps room for this many more vertices and indices, so a pass that grows from frame to
    // frame does not allocate as it grows.
    void reserve(size_t vertices, size_t indices) {
        vertices_.reserve(vertices_.size() + vertices);
        indices_.reserve(indices_.size() + indices);
    }
    // Draws every pending run (a run whose texture went meanwhile has nothing to draw with).
    void flush();
    // The pending triangles in drawing order, each with what it is drawn with, written over `out`.
    void pendingTriangles(std::vector<DrawnTriangle>& out) const;
    // Forgets every pending run without drawing it.
    void discard();

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void resetStats() { drawCalls_ = triangles_ = 0; }
    // The context that owned the buffers is gone.
    void forget() { vbo_ = ibo_ = 0; }

private:
    struct Run {
        TextureHandle texture;
        Blend blend;
        size_t firstIndex, indexCount;
        GLint baseVertex;
        bool nearest;
    };
    void prepare(TextureHandle texture, Blend blend, size_t vertices, bool texelExact);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Run> runs_;
    TexturePool& pool_;
    GLuint vbo_ = 0, ibo_ = 0;
    size_t runBase_ = 0;  // first vertex the attribute pointers start at: indices count from it
    int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace gles
