// Batching of flat triangles into one vertex buffer per run.
#include "platform/sdl/flat_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sdl/shaders.h"

namespace sky::gl {
namespace {

// Gathers unlit triangles in memory and sends each run that shares a matrix, mode and texture to
// GL as one draw. Begin sets the run's state, the shape methods turn their input into vertices
// through Push, and Flush picks the mode's program, uploads and draws. Init comes first, because
// Flush relies on its vertex array and buffer, and the last run waits until someone calls Flush.
// Colours are clamped and rounded to bytes on the way in, so 0.5 is stored as 128.
void ToBytes(Color c, std::uint8_t out[4]) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

bool FlatBatch::Init(std::string& error) {
    // The plain mode is built now, so that a fault in the shader text shows at start.
    auto plain = std::make_unique<Program>();
    if (!plain->Build(shaders::kFlatVertex,
                      "#define MODE 0\n" + std::string(shaders::kFlatFragment), error))
        return false;
    programs_[0] = std::move(plain);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers the four attribute layouts and the buffer they read from, so
    // Flush just binds it. The offsets follow Vertex, and a changed field there has to be matched
    // here.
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
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, shape)));
    glBindVertexArray(0);
    return true;
}

FlatBatch::~FlatBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The mode's number is both the slot in programs_ and failed_ and the MODE value compiled into the
// shader, so a new mode needs both arrays to grow. A null result means that the mode failed to
// build, now or earlier.
Program* FlatBatch::ProgramFor(Mode mode) {
    const auto i = static_cast<std::size_t>(mode);
    if (programs_[i] || failed_[i]) return programs_[i].get();
    auto program = std::make_unique<Program>();
    std::string error;
    if (!program->Build(
            shaders::kFlatVertex,
            "#define MODE " + std::to_string(i) + "\n" + std::string(shaders::kFlatFragment),
            error)) {
        // Said once; its runs are left out.
        failed_[i] = true;
        std::fprintf(stderr, "flat program mode %zu does not build: %s\n", i, error.c_str());
        return nullptr;
    }
    programs_[i] = std::move(program);
    return programs_[i].get();
}

void FlatBatch::Begin(const Mat4& mvp, Mode mode, GLuint texture) {
    // The matrices are compared bit by bit, so 0 and -0 count as different; that costs an extra
    // draw and nothing else.
    if (mode == mode_ && texture == texture_ && std::memcmp(mvp.m, mvp_.m, sizeof mvp.m) == 0)
        return;
    // The gathered vertices belong to the old state, so they are drawn before the fields change.
    Flush();
    mvp_ = mvp;
    mode_ = mode;
    texture_ = texture;
}

void FlatBatch::Push(Vec3 p, Vec2 uv, const std::uint8_t rgba[4], const float* shape) {
    Vertex v{p.x, p.y, p.z, uv.x, uv.y, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0, 0, 0}};
    if (shape) std::memcpy(v.shape, shape, sizeof v.shape);
    vertices_.push_back(v);
}

void FlatBatch::RoundRect(float x, float y, float w, float h, Color top, Color bottom, float radius,
                          float shadow) {
    std::uint8_t hi[4], lo[4];
    ToBytes(top, hi);
    ToBytes(bottom, lo);
    const float hw = w * 0.5f, hh = h * 0.5f;
    // The radius stops at half the shorter side: a 200 by 40 panel asking for 30 gets 20. Width
    // and height must not be negative, as clamp needs its upper bound to be at least 0.
    const float shape[4] = {hw, hh, std::clamp(radius, 0.0f, std::min(hw, hh)), shadow};
    // The quad reaches past the panel by the shadow, which falls a little downwards; u, v are
    // pixels from the panel's centre, so the gradient runs over the panel's own height.
    const float m = shadow, cx = x + hw, cy = y + hh;
    // y grows upwards here. A panel at (100, 50), 200 by 100 with shadow 10, gives a quad from
    // (90, 36) to (310, 156), and its first corner has u, v of (-110, -64).
    const float x0 = x - m, x1 = x + w + m, y0 = y - m * 1.4f, y1 = y + h + m * 0.6f;
    // The divisor is kept at 1 or more for a panel without height. In the same example -14/100
    // clamps to 0 and 106/100 to 1, so the lower corners take the bottom colour and the upper ones
    // the top colour.
    const float t0 = std::clamp((y0 - y) / std::max(h, 1.0f), 0.0f, 1.0f);
    const float t1 = std::clamp((y1 - y) / std::max(h, 1.0f), 0.0f, 1.0f);
    auto mix = [&](float t, std::uint8_t out[4]) {
        // The bytes widen to int before the subtraction, so a bottom colour brighter than the top
        // gives a negative step instead of wrapping round.
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<std::uint8_t>(lo[i] + (hi[i] - lo[i]) * t + 0.5f);
    };
    std::uint8_t cb[4], ct[4];
    mix(t0, cb);
    mix(t1, ct);
    const Vec3 a{x0, y0, 0}, b{x1, y0, 0}, c{x1, y1, 0}, d{x0, y1, 0};
    const Vec2 ua{x0 - cx, y0 - cy}, ub{x1 - cx, y0 - cy}, uc{x1 - cx, y1 - cy},
        ud{x0 - cx, y1 - cy};
    Push(a, ua, cb, shape);
    Push(b, ub, cb, shape);
    Push(c, uc, ct, shape);
    Push(a, ua, cb, shape);
    Push(c, uc, ct, shape);
    Push(d, ud, ct, shape);
}

// The corners go round the quad in order; it is cut along a to c, and those two corners are pushed
// twice because there is no index buffer.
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

void FlatBatch::Particle(const ParticleQuad& q) {
    std::uint8_t rgba[4][4];
    for (int i = 0; i < 4; ++i) ToBytes(q.colors[static_cast<std::size_t>(i)], rgba[i]);
    // The shape slots mean something else here than for panels: mask edge, square flag and end
    // fade. The run's mode has to match the shape that filled them.
    const float shape[4] = {q.edge, q.square ? 1.0f : 0.0f, q.endFade, 0};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const int i : {0, 1, 2, 0, 2, 3})
        Push(q.corners[static_cast<std::size_t>(i)], uv[i], rgba[i], shape);
}

// The corners may lie outside the panel, since u, v carry each one's offset from the centre for
// the shader to cut by: with the centre at (200, 100), the point (260, 100) gets (60, 0).
void FlatBatch::ClippedTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 centre, Vec2 half,
                                float radius) {
    std::uint8_t rgba[4];
    ToBytes(color, rgba);
    const float shape[4] = {half.x, half.y, std::clamp(radius, 0.0f, std::min(half.x, half.y)), 0};
    for (const Vec3& p : {a, b, c}) Push(p, {p.x - centre.x, p.y - centre.y}, rgba, shape);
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
    Program* program = ProgramFor(mode_);
    // Without a program the vertices are dropped, or they would be drawn with the next run's
    // state.
    if (!program) {
        vertices_.clear();
        return;
    }
    program->Use();
    program->Set("uMVP", mvp_);
    program->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole store is replaced on each flush, so the driver can supply fresh memory while
    // earlier draws still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const bool opaque = mode_ == Mode::Opaque;
    // GL is asked for the current state so that blending comes back on afterwards just when the
    // caller had it on.
    const bool blending = opaque && glIsEnabled(GL_BLEND);
    if (blending) glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    if (blending) glEnable(GL_BLEND);
    glBindVertexArray(0);
    vertices_.clear();
    ++drawCalls_;
}

}  // namespace sky::gl
