// Unlit coloured triangles gathered and drawn in one go: the UI, text and particles.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/particle_shape.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/gl_math.h"
#include "platform/sdl/gl_program.h"

namespace sky::gl {

class FlatBatch {
  public:
    // Opaque: plain colour that covers what lies beneath, drawn without blending or discard.
    enum class Mode { Color = 0, TextureAlpha = 1, Dot = 2, Opaque = 3, Panel = 4, Picture = 5 };

    bool Init(std::string& error);
    ~FlatBatch();

    // Starts a run with this matrix, mode and texture; a different one flushes the last run.
    void Begin(const Mat4& mvp, Mode mode, GLuint texture = 0);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    // A particle's quad in Dot mode, its mask's edge and kind passed per vertex.
    void Particle(const ParticleQuad& q);
    // Screen rectangle in pixels.
    void Rect(float x, float y, float w, float h, Color color, Vec2 uv0 = {0, 0},
              Vec2 uv1 = {1, 1}) {
        Quad({x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}, color, uv0, uv1);
    }
    // A rounded panel in Panel mode: a vertical gradient from top to bottom colour, a darker
    // border and a soft drop shadow reaching shadow pixels past the edge, shaded per pixel.
    void RoundRect(float x, float y, float w, float h, Color top, Color bottom, float radius,
                   float shadow);
    // A triangle in Panel mode clipped to the rounded panel centred at centre (no shadow): a fan
    // of these fills a round dial.
    void ClippedTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 centre, Vec2 half, float radius);
    void Flush();
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

  private:
    struct Vertex {
        float x, y, z, u, v;
        std::uint8_t rgba[4];
        float shape[4];  // panels: half width, half height, corner radius, shadow reach
    };
    void Push(Vec3 p, Vec2 uv, const std::uint8_t rgba[4], const float* shape = nullptr);

    // One build per mode, made on first use: a software rasteriser would shade every mode's
    // branch otherwise.
    Program* ProgramFor(Mode mode);
    std::array<std::unique_ptr<Program>, 6> programs_;
    std::array<bool, 6> failed_{};
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    Mat4 mvp_;
    Mode mode_ = Mode::Color;
    GLuint texture_ = 0;
    int drawCalls_ = 0;
};

}  // namespace sky::gl
