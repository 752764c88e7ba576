// Meshes on the CPU (built, merged, transformed) and their vertex buffers on the GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/gl.h"
#include "platform/sdl/gl_math.h"

namespace sky::gl {

struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    // Texture repeats along u and v, the layer of the surface textures (0: plain white) and
    // whether the colour tints the texture (1) or the texture shows its own colours (0).
    float surface[4];
};

struct CpuMesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() { vertices.clear(), indices.clear(); }
    // Adds a triangle-list mesh transformed by model, tinted by colour.
    void Append(const CpuMesh& other, const Mat4& model, Color color);
    // A flat quad a,b,c,d wound so that (b - a) x (c - a) is its normal (see MeshShape).
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
};

// Unit primitives centred on the origin: cube of side 1, sphere and cylinder of diameter 1
// (the cylinder along y, height 1), a two-sided quad of side 1 in the xy plane.
CpuMesh MakeCube();
CpuMesh MakeSphere(int rings, int segments);
CpuMesh MakeCylinder(int segments);
CpuMesh MakeQuad();

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the buffers' contents; dynamic for data rewritten every frame.
    void Upload(const CpuMesh& mesh, bool dynamic = false);
    void Draw() const;
    bool empty() const { return count_ == 0; }
    // Whether any corner samples a surface texture (layer above 0).
    bool textured() const { return textured_; }

  private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
    bool textured_ = false;
};

}  // namespace sky::gl
