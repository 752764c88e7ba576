// Baking a car model's slots into coloured vertices.
#include "platform/sdl/car_mesh.h"

#include <algorithm>

namespace sky::gl {
namespace {

// Bakes a car model's part ranges into coloured triangles, and builds the colour tables that
// decide which parts go in. A part whose table entry is empty is skipped, so one model can be
// baked several times into meshes holding different parts. The colour of a part is clamped and
// rounded to bytes once per range, then copied into each of its vertices.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

CpuMesh BakeModel(const ModelMesh& mesh, const PartColors& colors) {
    CpuMesh out;
    for (const PartRange& range : mesh.parts) {
        const std::optional<Color>& c = colors[static_cast<std::size_t>(range.part)];
        if (!c) continue;
        const std::uint8_t rgba[4] = {Byte(c->r), Byte(c->g), Byte(c->b), Byte(c->a)};
        for (std::uint32_t i = 0; i < range.indices.count; ++i) {
            const ModelVertex& v = mesh.vertices[mesh.indices[range.indices.first + i]];
            // The size is read before the push, so the index names the vertex added next: corners
            // are never shared, and indices simply run 0, 1, 2.
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
            out.vertices.push_back({{v.position.x, v.position.y, v.position.z},
                                    {v.normal.x, v.normal.y, v.normal.z},
                                    {rgba[0], rgba[1], rgba[2], rgba[3]},
                                    {0, 0, 0, 1}});
        }
    }
    return out;
}

PartColors BodyColors(Color paint) {
    PartColors colors;
    for (int i = 0; i < kCarPartCount; ++i)
        colors[static_cast<std::size_t>(i)] = DefaultColor(static_cast<CarPart>(i));
    const Color base = DefaultColor(CarPart::Paint);
    // White paint keeps the slot's own colour, and alpha is fixed at 1 whatever the paint's alpha
    // is.
    colors[static_cast<std::size_t>(CarPart::Paint)] =
        Color{base.r * paint.r, base.g * paint.g, base.b * paint.b, 1};
    colors[static_cast<std::size_t>(CarPart::BrakeLight)].reset();
    colors[static_cast<std::size_t>(CarPart::Tyre)].reset();
    colors[static_cast<std::size_t>(CarPart::Rim)].reset();
    return colors;
}

PartColors BrakeLightColors() {
    PartColors colors;
    colors[static_cast<std::size_t>(CarPart::BrakeLight)] = Color{1, 1, 1, 1};
    return colors;
}

PartColors WheelColors() {
    PartColors colors;
    for (CarPart p : {CarPart::Tyre, CarPart::Rim})
        colors[static_cast<std::size_t>(p)] = DefaultColor(p);
    return colors;
}

}  // namespace sky::gl
