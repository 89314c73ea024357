// The one shader the renderer needs: textured, vertex-coloured, premultiplied triangles.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace gles {

struct Vertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;  // premultiplied by a
};

// Column-major 4 × 4 matrix as GL wants it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Maps design points (0 … width, 0 … height, y up) onto the whole viewport, which is exact fit.
// With `eyeDistance` > 0 points lifted towards the viewer (z > 0) grow as under a camera that
// sees the design plane exactly; 0 gives a flat projection.
Mat4 designProjection(float width, float height, float eyeDistance = 0);

class GlProgram {
public:
    enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };
    // Compiles and links; false (with a line in the log) when the driver refuses.
    bool build();
    void use(const Mat4& mvp) const;
    // The context that owned the program is gone.
    void forget() { id_ = 0; }
    bool ready() const { return id_ != 0; }

private:
    GLuint id_ = 0;
    GLint mvp_ = -1, sampler_ = -1;
};

}  // namespace gles
