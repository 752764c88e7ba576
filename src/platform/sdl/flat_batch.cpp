// Batching of flat triangles into one vertex buffer per run.
#include "platform/sdl/flat_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/sdl/shaders.h"

namespace sky::gl {
namespace {

void ToBytes(Color c, std::uint8_t out[4]) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

bool FlatBatch::Init(std::string& error) {
    if (!program_.Build(shaders::kFlatVertex, shaders::kFlatFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    return true;
}

FlatBatch::~FlatBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void FlatBatch::Begin(const Mat4& mvp, Mode mode, GLuint texture) {
    if (mode == mode_ && texture == texture_ && std::memcmp(mvp.m, mvp_.m, sizeof mvp.m) == 0)
        return;
    Flush();
    mvp_ = mvp;
    mode_ = mode;
    texture_ = texture;
}

void FlatBatch::Push(Vec3 p, Vec2 uv, const std::uint8_t rgba[4]) {
    vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

void FlatBatch::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec2 uv0, Vec2 uv1) {
    std::uint8_t rgba[4];
    ToBytes(color, rgba);
    // uv0 is at a (bottom left), uv1 at c (top right).
    Push(a, {uv0.x, uv0.y}, rgba);
    Push(b, {uv1.x, uv0.y}, rgba);
    Push(c, {uv1.x, uv1.y}, rgba);
    Push(a, {uv0.x, uv0.y}, rgba);
    Push(c, {uv1.x, uv1.y}, rgba);
    Push(d, {uv0.x, uv1.y}, rgba);
}

void FlatBatch::Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    std::uint8_t rgba[4];
    ToBytes(color, rgba);
    Push(a, {}, rgba);
    Push(b, {}, rgba);
    Push(c, {}, rgba);
}

void FlatBatch::Flush() {
    if (vertices_.empty()) return;
    program_.Use();
    program_.Set("uMVP", mvp_);
    program_.Set("uMode", static_cast<int>(mode_));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const bool opaque = mode_ == Mode::Opaque;
    const bool blending = opaque && glIsEnabled(GL_BLEND);
    if (blending) glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    if (blending) glEnable(GL_BLEND);
    glBindVertexArray(0);
    vertices_.clear();
    ++drawCalls_;
}

}  // namespace sky::gl
