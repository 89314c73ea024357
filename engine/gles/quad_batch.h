// Collects triangles; each run that shares a texture and a blend mode is one draw call, and all
// runs of a pass go to the driver in one vertex upload.
#pragma once

#include <span>
#include <vector>

#include "gl_program.h"

namespace gles {

enum class Blend { Premultiplied, Additive };

class QuadBatch {
public:
    // Starts a pass with its projection; statistics keep counting across passes of a frame.
    void begin(const GlProgram& program, const Mat4& projection);
    // Corners in the order bottom-left, bottom-right, top-right, top-left.
    void addQuad(GLuint texture, Blend blend, const Vertex (&corners)[4]);
    // Indexed triangles (a mesh); indices refer to `vertices`.
    void addMesh(GLuint texture, Blend blend, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    // Draws every pending run.
    void flush();

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void resetStats() { drawCalls_ = triangles_ = 0; }
    // The context that owned the buffers is gone.
    void forget() { vbo_ = ibo_ = 0; }

private:
    struct Run {
        GLuint texture;
        Blend blend;
        size_t firstIndex, indexCount;
        GLint baseVertex;
    };
    void prepare(GLuint texture, Blend blend, size_t vertices);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Run> runs_;
    GLuint vbo_ = 0, ibo_ = 0;
    size_t runBase_ = 0;  // first vertex of the current run: indices count from it
    int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace gles
