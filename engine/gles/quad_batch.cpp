/*
 * Gathers textured triangles into shared vertex and index arrays and splits them into runs, each
 * issued as at most one draw call. The add methods call prepare, which extends the last run or
 * opens a new one, then append their data and raise that run's index count. Flush uploads both
 * arrays once, walks the runs in the order they were added and empties everything through discard.
 * Begin creates the GL buffers, so it has to come before a flush that draws.
 */
#include "quad_batch.h"

#include <algorithm>
#include <cstddef>

namespace gles {

void QuadBatch::begin(const GlProgram& program, const Mat4& projection) {
    // Pending triangles belong to the previous pass, so they are drawn before the program and
    // projection change. With nothing pending, flush makes no GL call and needs no buffers yet.
    flush();
    program.use(projection);
    if (!vbo_) {
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
}

void QuadBatch::prepare(TextureHandle texture, Blend blend, size_t count, bool texelExact) {
    // 16-bit indices count from the pointers' base vertex, so a base serves 65536 vertices.
    const bool fits = vertices_.size() + count - runBase_ <= 65535;
    // A run is drawn from one base, so moving the base forces a new run. With 65532 vertices
    // pending from base 0, a quad would make 65536: the base becomes 65532 and the quad's indices
    // start again at 0.
    if (!fits) runBase_ = vertices_.size();
    if (fits && !runs_.empty() && runs_.back().texture == texture) {
        Run& run = runs_.back();
        // An opaque quad blended, or an exact one filtered, gives the same pixels, so one picture
        // stays one draw call.
        const bool premultipliedOrOpaque = run.blend != Blend::Additive && blend != Blend::Additive;
        if (run.blend == blend || premultipliedOrOpaque) {
            // Here one side is Opaque and the other Premultiplied; blending the whole run keeps
            // the see-through pixels right.
            if (run.blend != blend) run.blend = Blend::Premultiplied;
            // One quad that is not texel exact turns the whole run to filtering.
            run.nearest = run.nearest && texelExact;
            return;
        }
    }
    runs_.push_back({texture, blend, indices_.size(), 0, GLint(runBase_), texelExact});
}

void QuadBatch::addQuad(TextureHandle texture, Blend blend, const Vertex (&c)[4], bool texelExact) {
    prepare(texture, blend, 4, texelExact);
    // Taken after prepare, which may have moved runBase_, and before the insert changes the size.
    auto base = uint16_t(vertices_.size() - runBase_);
    vertices_.insert(vertices_.end(), c, c + 4);
    const uint16_t idx[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                             base, uint16_t(base + 2), uint16_t(base + 3)};
    indices_.insert(indices_.end(), idx, idx + 6);
    runs_.back().indexCount += 6;
}

void QuadBatch::addMesh(TextureHandle texture, Blend blend, std::span<const Vertex> v, std::span<const uint16_t> idx,
                        bool texelExact) {
    prepare(texture, blend, v.size(), texelExact);
    auto base = uint16_t(vertices_.size() - runBase_);
    vertices_.insert(vertices_.end(), v.begin(), v.end());
    for (uint16_t i : idx) indices_.push_back(uint16_t(base + i));
    runs_.back().indexCount += idx.size();
}

void QuadBatch::addTriangles(std::span<const DrawnTriangle> triangles, float x0, float y0, float x1, float y1) {
    for (const DrawnTriangle& t : triangles) {
        // Given a list, std::minmax returns copies, so the values outlive the temporary list. A
        // triangle whose bounds merely touch the box is kept.
        const auto [left, right] = std::minmax({t.v[0].x, t.v[1].x, t.v[2].x});
        const auto [bottom, top] = std::minmax({t.v[0].y, t.v[1].y, t.v[2].y});
        if (right < x0 || left > x1 || top < y0 || bottom > y1) continue;
        prepare(t.texture, t.blend, 3, t.nearest);
        const auto base = uint16_t(vertices_.size() - runBase_);
        vertices_.insert(vertices_.end(), t.v, t.v + 3);
        indices_.insert(indices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
        runs_.back().indexCount += 3;
    }
}

void QuadBatch::pendingTriangles(std::vector<DrawnTriangle>& out) const {
    out.clear();
    for (const Run& r : runs_) {
        for (size_t k = r.firstIndex; k + 3 <= r.firstIndex + r.indexCount; k += 3) {
            DrawnTriangle t{r.texture, r.blend, r.nearest, {}};
            // Indices count from the run's base, so it is added back to find the vertex. The
            // triangle holds copies, which stay valid after a flush.
            for (int c = 0; c < 3; ++c) t.v[c] = vertices_[size_t(r.baseVertex) + indices_[k + size_t(c)]];
            out.push_back(t);
        }
    }
}

void QuadBatch::discard() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    // Left behind, the old base would exceed the vertex count and the unsigned subtraction in
    // prepare would wrap.
    runBase_ = 0;
}

void QuadBatch::flush() {
    if (runs_.empty()) {
        discard();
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
    glActiveTexture(GL_TEXTURE0);
    // These start at values no drawn run has, so the first one sets pointers, texture and blending
    // whatever GL state came before.
    GLint pointedAt = -1;
    GLuint boundTexture = 0;
    int blendMode = -1;
    for (const Run& r : runs_) {
        const GLuint texture = pool_.name(r.texture);
        if (r.indexCount == 0 || !texture) continue;
        // GL ES 2 has no base vertex: the attribute pointers move after every 65536 vertices.
        if (r.baseVertex != pointedAt) {
            const auto base = size_t(r.baseVertex) * sizeof(Vertex);
            glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
            glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
            glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, r)));
            pointedAt = r.baseVertex;
        }
        if (texture != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = texture);
        pool_.useFilter(r.texture, r.nearest);
        if (int(r.blend) != blendMode) {
            if (r.blend == Blend::Opaque) {
                glDisable(GL_BLEND);
            } else {
                if (blendMode < 0 || blendMode == int(Blend::Opaque)) glEnable(GL_BLEND);
                // Colours already carry their alpha, so the source factor is GL_ONE in both modes.
                glBlendFunc(GL_ONE, r.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            }
            blendMode = int(r.blend);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(r.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(r.firstIndex * sizeof(uint16_t)));
        ++drawCalls_;
        triangles_ += int(r.indexCount / 3);
    }
    discard();
}

}  // namespace gles
