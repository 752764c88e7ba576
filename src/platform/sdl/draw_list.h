// What the 3D view draws this frame: every visible mesh, with still ones merged into one batch.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shape.h"
#include "platform/sdl/gl_mesh.h"
#include "platform/vehicle/car_body.h"

namespace sky::gl {

// One object to draw on its own: a shared mesh, its world matrix and colour.
struct DynamicDraw {
    const GpuMesh* mesh;
    Mat4 model;
    Color color;
    bool castShadows;
    bool unlit;
    bool receiveShadows = true;
};

// A part of the merged still meshes: the members in one patch of ground, with their bounds,
// so that a pass draws only the parts it can see. Members that cast no shadow (the world far
// around the track) go in chunks of their own, left out of the shadow map.
struct StaticChunk {
    GpuMesh mesh;
    Vec3 lo, hi;
    bool castsShadows = true;
    bool receivesShadows = true;
};

// Splits a triangle list into the triangles that sample a surface texture and the plain ones,
// so that plain ground is drawn without a texture read per pixel.
void SplitByTexture(const CpuMesh& mesh, CpuMesh& textured, CpuMesh& plain);

class DrawList {
  public:
    // Side in metres of the square patches the merged meshes are split into.
    static constexpr float kChunkSize = 64;

    DrawList();

    // Walks the scene's renderers and shapes; re-merges the static batch when it changed.
    void Gather();
    void Forget(const Component* component);

    // Small pieces' chunks before the big slabs', so that the early depth test skips the
    // ground under them.
    const std::vector<std::unique_ptr<StaticChunk>>& staticChunks() const { return chunks_; }
    const std::vector<DynamicDraw>& dynamics() const { return dynamics_; }
    int batchedCount() const { return batchedCount_; }

  private:
    // A mesh that has not moved for this many frames joins the static batch.
    static constexpr int kStillFrames = 20;

    struct Entry {
        Mat4 model;
        Color color;
        int stillFrames = 0;
        bool batched = false;
        std::uint64_t seenFrame = 0;
    };
    struct Source {
        const Component* key;
        const MeshRenderer* renderer;
        const MeshShape* shape;
    };

    const CpuMesh* CpuFor(const Source& s, Mat4& model);
    const GpuMesh* GpuFor(const Source& s);
    void Rebuild(const std::vector<Source>& batched);
    // A car's body parts merged in the body's frame, and its four wheels, as dynamic draws.
    void AddCar(const CarBody& body);
    // The same for a car with a code-made model: lit body, brake lights, four model wheels.
    void AddModelCar(const CarBody& body);

    CpuMesh cube_, sphere_, cylinder_, quad_;
    GpuMesh cubeGpu_, sphereGpu_, cylinderGpu_, quadGpu_;
    struct ShapeMesh {
        CpuMesh cpu;
        GpuMesh gpu;
        std::size_t vertexCount = 0, indexCount = 0;
        Vec3 size;
    };
    std::unordered_map<const MeshShape*, std::unique_ptr<ShapeMesh>> shapeMeshes_;
    struct BodyMesh {
        GpuMesh gpu;
        std::size_t partCount = 0;
        Color paint;
        const CarModel* model = nullptr;
        GpuMesh brakeLights, wheel;
    };
    std::unordered_map<const CarBody*, std::unique_ptr<BodyMesh>> bodyMeshes_;
    std::unordered_map<const Component*, Entry> entries_;
    std::vector<const Component*> batchMembers_;
    std::vector<DynamicDraw> dynamics_;
    CpuMesh scratch_, texturedPart_, plainPart_;
    std::vector<std::unique_ptr<StaticChunk>> chunks_;
    std::uint64_t frame_ = 0;
    int batchedCount_ = 0;
};

}  // namespace sky::gl
