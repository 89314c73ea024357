#include "quad_batch.h"

#include <cstddef>

namespace gles {

void QuadBatch::begin(const GlProgram& program, const Mat4& projection) {
    flush();
    program.use(projection);
    if (!vbo_) {
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
}

void QuadBatch::prepare(GLuint texture, Blend blend, size_t count) {
    // 16-bit indices: a run never holds more than 65536 vertices.
    if (texture != texture_ || blend != blend_ || vertices_.size() + count > 65535) flush();
    texture_ = texture;
    blend_ = blend;
}

void QuadBatch::addQuad(GLuint texture, Blend blend, const Vertex (&c)[4]) {
    prepare(texture, blend, 4);
    auto base = uint16_t(vertices_.size());
    vertices_.insert(vertices_.end(), c, c + 4);
    const uint16_t idx[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                             base, uint16_t(base + 2), uint16_t(base + 3)};
    indices_.insert(indices_.end(), idx, idx + 6);
}

void QuadBatch::addMesh(GLuint texture, Blend blend, std::span<const Vertex> v, std::span<const uint16_t> idx) {
    prepare(texture, blend, v.size());
    auto base = uint16_t(vertices_.size());
    vertices_.insert(vertices_.end(), v.begin(), v.end());
    for (uint16_t i : idx) indices_.push_back(uint16_t(base + i));
}

void QuadBatch::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(GlProgram::kPosition);
    glEnableVertexAttribArray(GlProgram::kTexCoord);
    glEnableVertexAttribArray(GlProgram::kColor);
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (blend_ == Blend::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    triangles_ += int(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

}  // namespace gles
