// The screen-space sky grid and the cells it leaves to the clear colour.
#include "platform/sdl/sky_grid.h"

#include <algorithm>
#include <cmath>

namespace sky::gl {

namespace {

constexpr float kCellDegrees = 2.5f;
constexpr float kRadians = 3.14159265f / 180.0f;
// Farther than this from the sun (the cosine of the angle) its glow, pow(cos, 12) * 0.2, adds
// under 1/255.
constexpr float kGlowReach = 0.7f;

int Cells(float degrees) {
    // A hair off so that a field of a whole number of cells is not rounded up by float error.
    return std::clamp(static_cast<int>(std::ceil(degrees / kCellDegrees - 0.001f)), 1, 160);
}

}  // namespace

SkyGridSize SkyGridFor(float fieldOfView, float aspect) {
    const float half = std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * kRadians;
    const float across = 2 * std::atan(std::tan(half) * std::max(aspect, 0.01f)) / kRadians;
    return {Cells(across), Cells(2 * half / kRadians)};
}

CpuMesh MakeSkyGrid(SkyGridSize size, const Mat4& inverseViewRotProj, Vec3 sunDir) {
    CpuMesh m;
    std::vector<bool> plain;
    for (int r = 0; r <= size.rows; ++r)
        for (int c = 0; c <= size.columns; ++c) {
            const float x = -1 + 2.0f * c / size.columns, y = -1 + 2.0f * r / size.rows;
            m.vertices.push_back({{x, y, 1}, {0, 0, 0}, {255, 255, 255, 255}, {0, 0, 0, 1}});
            const Mat4& inv = inverseViewRotProj;
            auto row = [&](int i) {
                return inv.at(i, 0) * x + inv.at(i, 1) * y + inv.at(i, 2) + inv.at(i, 3);
            };
            const float w = row(3);
            const Vec3 dir = Normalized(Vec3{row(0) / w, row(1) / w, row(2) / w});
            plain.push_back(dir.y < kSkyPlainBelow && Dot(dir, sunDir) < kGlowReach);
        }
    // The plain cap is a cone narrower than a half space, so a cell whose corners all look into
    // it lies in it; the glow's edge can reach between corners only where it adds next to nothing.
    const auto row = static_cast<std::uint32_t>(size.columns + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(size.rows); ++r)
        for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(size.columns); ++c) {
            const std::uint32_t a = r * row + c, b = a + row;
            if (plain[a] && plain[a + 1] && plain[b] && plain[b + 1]) continue;
            for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(i);
        }
    return m;
}

}  // namespace sky::gl
