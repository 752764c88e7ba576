// Primitive shapes, mesh merging and vertex buffer upload.
#include "platform/sdl/gl_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sky::gl {
namespace {

// Builds primitive shapes as vertex and index lists in memory, merges such lists with their
// placement and colour baked in, and copies them into GL buffers for drawing. The shape makers and
// Append fill a CpuMesh; Upload copies it, so the source may change or go away before Draw.
// Indices count from the first vertex of their own mesh, which is why code that adds to a mesh
// first notes its vertex count as a base. Float colours are clamped and rounded to bytes.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The third surface value stays 0, which Upload reads as untextured.
Vertex MakeVertex(Vec3 p, Vec3 n, Color c) {
    return {{p.x, p.y, p.z},
            {n.x, n.y, n.z},
            {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
            {0, 0, 0, 1}};
}

constexpr float kPi = 3.14159265f;

}  // namespace

// The other mesh must not be this one, because the vectors grow while the other's are being
// walked. Colours multiply: a stored 128 with a tint of 0.5 becomes 64.
void CpuMesh::Append(const CpuMesh& other, const Mat4& model, Color color) {
    // Normals go through the inverse transpose so that scaled boxes stay lit right.
    const Mat4 inv = Inverse(model);
    // Taken before the vertices are added: merged into a mesh that already has 24, index 2 becomes
    // 26.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& v : other.vertices) {
        const Vec3 p = TransformPoint(model, {v.position[0], v.position[1], v.position[2]});
        const Vec3 n0{v.normal[0], v.normal[1], v.normal[2]};
        // Row and column are swapped in the reads, which applies the transpose without building
        // it. With x scaled by 2, a normal of (0.71, 0.71, 0) becomes (0.35, 0.71, 0) and leans
        // towards y, as the stretched slope does; its length then has to be restored.
        const Vec3 n =
            Normalized({inv.at(0, 0) * n0.x + inv.at(1, 0) * n0.y + inv.at(2, 0) * n0.z,
                        inv.at(0, 1) * n0.x + inv.at(1, 1) * n0.y + inv.at(2, 1) * n0.z,
                        inv.at(0, 2) * n0.x + inv.at(1, 2) * n0.y + inv.at(2, 2) * n0.z});
        const Color c{v.color[0] / 255.0f * color.r, v.color[1] / 255.0f * color.g,
                      v.color[2] / 255.0f * color.b, v.color[3] / 255.0f * color.a};
        Vertex out = MakeVertex(p, n, c);
        // MakeVertex has put in the plain surface values, so the source's are copied over them,
        // untouched by the model matrix.
        std::copy(std::begin(v.surface), std::end(v.surface), out.surface);
        vertices.push_back(out);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

// The corners go round the face in order and should lie in one plane, since the normal comes from
// the first three. The four vertices are new each time, so that neighbouring faces keep their own
// normals and a hard edge between them.
void CpuMesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    const Vec3 n = Normalized(Cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (Vec3 p : {a, b, c, d}) vertices.push_back(MakeVertex(p, n, color));
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

// The side is 1 and the centre is at the origin, so the scale in a model matrix is directly the
// box's size.
CpuMesh MakeCube() {
    CpuMesh m;
    const Color w{};
    const float h = 0.5f;
    // +x, -x, +y, -y, +z, -z faces, each wound with its normal outside.
    m.AddQuad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, w);
    m.AddQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, w);
    m.AddQuad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, w);
    m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, w);
    m.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, w);
    m.AddQuad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, w);
    return m;
}

// The last column repeats the first one's positions, so a row is segments + 1 long: 8 rings and 12
// segments make 9 * 13 = 117 vertices. Both counts must be above 0, as they are divisors.
CpuMesh MakeSphere(int rings, int segments) {
    CpuMesh m;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                         std::sin(phi) * std::sin(theta)};
            m.vertices.push_back(MakeVertex(n * 0.5f, n, {}));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            // At the poles a whole row shares one position, so one of the two triangles there has
            // no area and draws nothing.
            for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(i);
        }
    return m;
}

// The axis is y, with height 1 and radius 0.5. Each slice brings a flat side and two cap triangles
// with vertices of their own, so 16 segments make 160 vertices and 192 indices.
CpuMesh MakeCylinder(int segments) {
    CpuMesh m;
    const Color w{};
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vec3 a{0.5f * std::cos(t0), 0, 0.5f * std::sin(t0)};
        const Vec3 b{0.5f * std::cos(t1), 0, 0.5f * std::sin(t1)};
        const Vec3 up{0, 0.5f, 0};
        m.AddQuad(b - up, a - up, a + up, b + up, w);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (Vec3 p : {up, b + up, a + up}) m.vertices.push_back(MakeVertex(p, {0, 1, 0}, w));
        // The rim points come in the opposite order to the top cap's, so that this triangle faces
        // down.
        for (Vec3 p : {-up, a - up, b - up}) m.vertices.push_back(MakeVertex(p, {0, -1, 0}, w));
        for (std::uint32_t i = 0; i < 6; ++i) m.indices.push_back(base + i);
    }
    return m;
}

CpuMesh MakeQuad() {
    CpuMesh m;
    const float h = 0.5f;
    m.AddQuad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {});
    // The same square wound the other way, so that it survives back-face culling from behind and
    // is lit by a normal of its own.
    m.AddQuad({h, -h, 0}, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {});
    return m;
}

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The first call makes the buffers and records the layout; later ones replace the contents in the
// same objects, so pointers to this GpuMesh stay good. The dynamic flag is just a usage hint to
// the driver.
void GpuMesh::Upload(const CpuMesh& mesh, bool dynamic) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, surface)));
    }
    // The index buffer binding belongs to the vertex array, so this one must be bound before the
    // indices are uploaded, or they would go to another mesh's buffer.
    glBindVertexArray(vao_);
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), usage);
    count_ = static_cast<GLsizei>(mesh.indices.size());
    // One vertex with its third surface value above 0.5 marks the whole mesh as textured.
    textured_ = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                            [](const Vertex& v) { return v.surface[2] > 0.5f; });
    glBindVertexArray(0);
}

// A mesh that is empty or was never uploaded draws nothing. The vertex array stays bound
// afterwards, and the null pointer means offset 0 in its index buffer.
void GpuMesh::Draw() const {
    if (!count_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace sky::gl
