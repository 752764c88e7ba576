// Merged still meshes split into textured and plain triangles: every triangle lands in exactly
// one part with its corners unchanged, and a triangle with any textured corner samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace sky::gl {
namespace {

using Triangle = std::array<std::array<float, 4>, 3>;  // x, y, z, layer per corner

Vertex At(float x, float layer) {
    Vertex v{};
    v.position[0] = x;
    v.position[1] = layer * 10;
    v.surface[2] = layer;
    return v;
}

std::vector<Triangle> Triangles(const CpuMesh& m) {
    std::vector<Triangle> out;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Triangle t{};
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = m.vertices.at(m.indices[i + static_cast<std::size_t>(k)]);
            t[static_cast<std::size_t>(k)] = {v.position[0], v.position[1], v.position[2],
                                              v.surface[2]};
        }
        out.push_back(t);
    }
    return out;
}

TEST(SplitByTextureTest, EachTriangleGoesToTheKindItsCornersSample) {
    // Corners 0-3 plain, 4-7 on layer 2; triangles share corners as a merged box's faces do.
    CpuMesh mesh;
    for (int i = 0; i < 8; ++i) mesh.vertices.push_back(At(static_cast<float>(i), i < 4 ? 0 : 2));
    struct Case {
        const char* name;
        std::vector<std::uint32_t> indices;
        std::vector<std::uint32_t> texturedIndices, plainIndices;  // into mesh, in order
    };
    const Case cases[] = {
        {"plain only", {0, 1, 2, 0, 2, 3}, {}, {0, 1, 2, 0, 2, 3}},
        {"textured only", {4, 5, 6, 4, 6, 7}, {4, 5, 6, 4, 6, 7}, {}},
        {"interleaved, shared corners",
         {0, 1, 2, 4, 5, 6, 2, 3, 0, 6, 7, 4},
         {4, 5, 6, 6, 7, 4},
         {0, 1, 2, 2, 3, 0}},
        {"one textured corner samples", {0, 1, 4, 1, 2, 3}, {0, 1, 4}, {1, 2, 3}},
        {"empty", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mesh.indices = c.indices;
        CpuMesh textured, plain;
        // Stale contents must not survive a split.
        textured.vertices.push_back(At(99, 5));
        textured.indices = {0, 0, 0};
        plain = textured;
        SplitByTexture(mesh, textured, plain);
        auto expect = [&](const std::vector<std::uint32_t>& indices) {
            CpuMesh want = mesh;
            want.indices = indices;
            return Triangles(want);
        };
        EXPECT_EQ(Triangles(textured), expect(c.texturedIndices));
        EXPECT_EQ(Triangles(plain), expect(c.plainIndices));
        // Shared corners are kept shared: no more corners than the part's distinct indices.
        std::vector<std::uint32_t> distinct = c.plainIndices;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(plain.vertices.size(), distinct.size());
    }
}

}  // namespace
}  // namespace sky::gl
