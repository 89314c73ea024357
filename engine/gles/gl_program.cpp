/*
 * Builds the shader program that draws textured, coloured vertices, and the matrix that maps
 * design coordinates to clip space. Building compiles both shaders, links them and stores the
 * program with its uniform locations; using it then makes it current and sets the uniforms, so a
 * successful build must come first.
 */
#include "gl_program.h"

#include <cstdio>

#include "engine/log.h"

namespace gles {

Mat4 designProjection(float w, float h, float eye) {
    // Depth: z = 0 is the design plane, larger z is nearer; kept well inside the clip range.
    const float depthRange = 4096;
    // An eye of 0 or less turns perspective off. With w 800 and eye 1000, a point at x 600, z 500
    // has x_clip 0.5 and w_clip 0.5, so it lands on the right edge. Neither w nor h may be zero.
    const float invEye = eye > 0 ? 1.0f / eye : 0.0f;
    Mat4 p;
    // x_clip = 2x/w - 1, y_clip = 2y/h - 1, z_clip = -z/range, w_clip = 1 - z/eye
    p.m[0] = 2 / w;
    p.m[5] = 2 / h;
    p.m[10] = -1 / depthRange;
    p.m[11] = -invEye;
    p.m[12] = -1;
    p.m[13] = -1;
    p.m[14] = 0;
    p.m[15] = 1;
    return p;
}

namespace {

const char* kVertex = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// GLSL ES has no default float precision for fragment shaders, so the precision line is required.
const char* kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Returns 0 on failure, which GL never uses as a shader name.
GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        eng::logFormat(eng::LogLevel::Error, "renderer: shader does not compile: %s", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlProgram::build() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return false;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at linking, so they are bound before it.
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kTexCoord, "a_texCoord");
    glBindAttribLocation(p, kColor, "a_color");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        eng::logFormat(eng::LogLevel::Error, "renderer: shader does not link: %s", log);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    mvp_ = glGetUniformLocation(p, "u_mvp");
    sampler_ = glGetUniformLocation(p, "u_texture");
    return true;
}

void GlProgram::use(const Mat4& mvp) const {
    // Uniforms are set on the current program, so this comes first.
    glUseProgram(id_);
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.m);
    glUniform1i(sampler_, 0);
}

}  // namespace gles
