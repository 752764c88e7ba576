// Offscreen view and the edge-blending copy.
#include "platform/sdl/edge_smoothing.h"

namespace sky::gl {
namespace {

// Lends the caller an offscreen framebuffer to draw into, then copies its colour picture to
// framebuffer 0 with one big triangle run through the shaders below. Init has to succeed first,
// since Finish needs its program and vertex array. Begin makes or reuses the targets and returns
// the framebuffer without binding it, so the caller binds it before drawing. Finish then reads the
// colour texture and the size that Begin left behind.
const char* kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Finds the edge's direction from the brightness of the four side neighbours, then blends the
// pixel with the two of them that lie along the edge (left and right of a level edge, above and
// below an upright one). A software rasteriser pays for every read on every pixel (it runs both
// sides of a branch), so the pass takes just those five reads.
const char* kFragment = R"(
uniform sampler2D uPicture;
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uPicture, 0) - 1;
    vec3 m = texelFetch(uPicture, at, 0).rgb;
    vec3 w = texelFetch(uPicture, clamp(at + ivec2(-1, 0), ivec2(0), top), 0).rgb;
    vec3 e = texelFetch(uPicture, clamp(at + ivec2(1, 0), ivec2(0), top), 0).rgb;
    vec3 s = texelFetch(uPicture, clamp(at + ivec2(0, -1), ivec2(0), top), 0).rgb;
    vec3 n = texelFetch(uPicture, clamp(at + ivec2(0, 1), ivec2(0), top), 0).rgb;
    float lm = Luma(m), lw = Luma(w), le = Luma(e), ls = Luma(s), ln = Luma(n);
    float lo = min(lm, min(min(lw, le), min(ls, ln)));
    float hi = max(lm, max(max(lw, le), max(ls, ln)));
    // How much the pixel differs across a vertical and across a level edge; their squared parts
    // weigh the two pairs. Unsigned, so that a line one pixel thin keeps its colour.
    vec2 g = vec2(abs(le - lm) + abs(lw - lm), abs(ln - lm) + abs(ls - lm));
    vec2 across = g * g / max(dot(g, g), 1e-8);
    vec3 along = 0.5 * (across.y * (w + e) + across.x * (s + n));
    // Where the neighbourhood is even (inside a face, over a texture) the pixel stays as drawn.
    oColor = vec4(hi - lo < max(0.0312, hi * 0.125) ? m : mix(m, along, 0.5), 1.0);
}
)";

}  // namespace

EdgeSmoothing::~EdgeSmoothing() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The vertex array holds no attributes, as the shader works from gl_VertexID alone, but core GL
// still refuses to draw without one bound.
bool EdgeSmoothing::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

// Zeroing the names makes a second call harmless, and makes the next Begin build new targets
// instead of handing back a deleted framebuffer.
void EdgeSmoothing::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// Targets of the same size are kept from call to call. A size of zero or less returns 0 and leaves
// the existing ones alone.
GLuint EdgeSmoothing::Begin(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    if (fbo_ && width == width_ && height == height_) return fbo_;
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with just level 0 here, the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Releasing clears fbo_, so a later Begin tries again rather than returning the unusable
    // framebuffer.
    if (!complete) {
        Release();
        return 0;
    }
    width_ = width;
    height_ = height;
    return fbo_;
}

void EdgeSmoothing::Finish() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The shader fetches the texel at gl_FragCoord, so the viewport has to match the picture one
    // pixel to one texel.
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program_.Use();
    program_.Set("uPicture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), a triangle that covers the whole
    // viewport with no diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Left bound, the texture could be read while the next frame draws into it.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sky::gl
