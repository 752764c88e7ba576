// Texture coordinates laid on track shapes: kerbs on a box's edges at any width, stripes along
// its length, given strip tops kept, sides and undersides in tinted panel plates.
#include <gtest/gtest.h>

#include "platform/render/mesh_shape.h"
#include "platform/sdl/surface_mesh.h"

namespace sky::gl {
namespace {

struct Corner {
    Vec3 p, n;
    float u, v, layer, tinted;
};

std::vector<Corner> Corners(const CpuMesh& m) {
    std::vector<Corner> out;
    for (const Vertex& v : m.vertices)
        out.push_back({{v.position[0], v.position[1], v.position[2]},
                       {v.normal[0], v.normal[1], v.normal[2]},
                       v.surface[0],
                       v.surface[1],
                       v.surface[2],
                       v.surface[3]});
    return out;
}

TEST(SurfaceMeshTest, BoxTopsFollowTheMaterialAndSidesArePanels) {
    Engine engine;
    GameObject& o = GameObject::Create("Piece");
    auto& shape = o.AddComponent<MeshShape>();
    struct Case {
        SurfaceMaterial material;
        Vec3 size;
        float roadStart;  // metres of road before the box; 8 m road tiles
        float startV;     // the v its back edge then shows
    };
    for (const Case& c : {Case{SurfaceMaterial::Road, {12, 1, 40}, 0, 0},
                          Case{SurfaceMaterial::Road, {6, 0.5f, 9}, 0, 0},
                          Case{SurfaceMaterial::Road, {6, 0.5f, 9}, 19, 3.0f / 8},
                          Case{SurfaceMaterial::Metal, {4, 1, 6}, 19, 0}}) {
        shape.SetBox(c.size, {1, 0, 0, 1});
        shape.surface = c.material;
        shape.surfaceStart = c.roadStart;
        CpuMesh mesh;
        BuildSurfaceBox(shape, mesh);
        const SurfaceMaterialInfo& info = InfoOf(c.material);
        const SurfaceMaterialInfo& panel = InfoOf(SurfaceMaterial::Panel);
        ASSERT_EQ(mesh.vertices.size(), 24u);
        int tops = 0;
        for (const Corner& k : Corners(mesh)) {
            // The box keeps its size in its vertices: the model matrix carries no scale.
            EXPECT_NEAR(std::abs(k.p.x), c.size.x / 2, 1e-4f);
            EXPECT_NEAR(std::abs(k.p.z), c.size.z / 2, 1e-4f);
            if (k.n.y > 0.5f) {
                ++tops;
                EXPECT_EQ(k.layer, static_cast<float>(SurfaceLayer(c.material)));
                EXPECT_EQ(k.tinted, info.tinted ? 1.0f : 0.0f);
                if (info.mapping == SurfaceMapping::AcrossAndAlong) {
                    // Left edge u = 0, right edge 1; v from the road before at the back in tiles
                    // forward.
                    EXPECT_FLOAT_EQ(k.u, k.p.x < 0 ? 0.0f : 1.0f);
                    EXPECT_FLOAT_EQ(k.v, c.startV + (k.p.z < 0 ? 0 : c.size.z / info.tileLength));
                } else {
                    EXPECT_FLOAT_EQ(k.u, k.p.x / info.tileLength);
                    EXPECT_FLOAT_EQ(k.v, k.p.z / info.tileLength);
                }
            } else {
                EXPECT_EQ(k.layer, static_cast<float>(SurfaceLayer(SurfaceMaterial::Panel)));
                EXPECT_EQ(k.tinted, panel.tinted ? 1.0f : 0.0f);
            }
        }
        EXPECT_EQ(tops, 4);
    }
}

TEST(SurfaceMeshTest, TrianglesTakeGivenTopUvsAndMapTheRest) {
    Engine engine;
    GameObject& o = GameObject::Create("Strip");
    auto& shape = o.AddComponent<MeshShape>();
    // A flat top quad (corners 0..3, uvs given) and a side wall below its right edge.
    shape.SetTriangles({{0, 0, 0}, {0, 0, 8}, {4, 0, 8}, {4, 0, 0}, {4, -1, 8}, {4, -1, 0}},
                       {0, 1, 2, 2, 4, 5}, {1, 1, 1, 1});
    shape.surface = SurfaceMaterial::Road;
    shape.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vertex top[3] = {}, side[3] = {}, plain[3] = {};
    const int topCorners[3] = {0, 1, 2}, sideCorners[3] = {2, 4, 5};
    MapTriangle(shape, topCorners, {0, 1, 0}, top);
    MapTriangle(shape, sideCorners, {1, 0, 0}, side);
    const float road = static_cast<float>(SurfaceLayer(SurfaceMaterial::Road));
    const float panel = static_cast<float>(SurfaceLayer(SurfaceMaterial::Panel));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(top[k].surface[2], road);
        EXPECT_EQ(top[k].surface[0], shape.uvs[static_cast<std::size_t>(topCorners[k])].x);
        EXPECT_EQ(top[k].surface[1], shape.uvs[static_cast<std::size_t>(topCorners[k])].y);
        EXPECT_EQ(side[k].surface[2], panel);
    }
    // The side's plates run along z and up y, in panel tiles.
    EXPECT_FLOAT_EQ(side[1].surface[0], 8 / InfoOf(SurfaceMaterial::Panel).tileLength);
    EXPECT_FLOAT_EQ(side[1].surface[1], -1 / InfoOf(SurfaceMaterial::Panel).tileLength);
    // Without a material nothing is written: layer 0 stays plain.
    shape.surface.reset();
    MapTriangle(shape, topCorners, {0, 1, 0}, plain);
    for (const Vertex& v : plain) EXPECT_EQ(v.surface[2], 0.0f);
}

}  // namespace
}  // namespace sky::gl
