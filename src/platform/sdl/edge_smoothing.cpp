// Offscreen view and the edge-blending copy.
#include "platform/sdl/edge_smoothing.h"

namespace sky::gl {
namespace {

const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Finds the edge's direction from the brightness of the four diagonal neighbours, then averages
// two filtered reads along it. A software rasteriser pays for every read on every pixel (it runs
// both sides of a branch), so the pass takes seven reads a pixel and no wider second average.
const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uPixel;
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uPicture, 0) - 1;
    vec3 m = texelFetch(uPicture, at, 0).rgb;
    float nw = Luma(texelFetch(uPicture, clamp(at + ivec2(-1, -1), ivec2(0), top), 0).rgb);
    float ne = Luma(texelFetch(uPicture, clamp(at + ivec2(1, -1), ivec2(0), top), 0).rgb);
    float sw = Luma(texelFetch(uPicture, clamp(at + ivec2(-1, 1), ivec2(0), top), 0).rgb);
    float se = Luma(texelFetch(uPicture, clamp(at + ivec2(1, 1), ivec2(0), top), 0).rgb);
    float lm = Luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uPixel;
    vec3 along = 0.5 * (texture(uPicture, vUv - dir * (1.0 / 6.0)).rgb +
                        texture(uPicture, vUv + dir * (1.0 / 6.0)).rgb);
    // Where the neighbourhood is even (inside a face, over a texture) the pixel stays as drawn.
    oColor = vec4(hi - lo < max(0.0312, hi * 0.125) ? m : along, 1.0);
}
)";

}  // namespace

EdgeSmoothing::~EdgeSmoothing() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void EdgeSmoothing::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

GLuint EdgeSmoothing::Begin(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    if (fbo_ && width == width_ && height == height_) return fbo_;
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program_.Use();
    program_.Set("uPicture", 0);
    program_.Set("uPixel",
                 Vec2{1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sky::gl
