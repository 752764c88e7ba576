// Rings of elevation by azimuth segments of 2 degrees.
#include "platform/sdl/sky_dome.h"

#include <cmath>

namespace sky::gl {

CpuMesh MakeSkyDome() {
    // Degrees above the horizon: close together where the gradient, the fog band and the
    // clouds' lower edge change colour quickly.
    static constexpr float kRings[] = {-90, -45, -20, -10, -5, -2, 0,  1,  2,  3,  4,  5,  6, 7,
                                       8,   10,  12,  15,  18, 22, 26, 30, 35, 42, 52, 65, 90};
    constexpr int kSegments = 180;
    constexpr float kRad = 3.14159265f / 180.0f;
    CpuMesh m;
    for (float ring : kRings)
        for (int s = 0; s <= kSegments; ++s) {
            const float el = ring * kRad, az = static_cast<float>(s) * 2.0f * kRad;
            const Vec3 d{std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)};
            m.vertices.push_back({{d.x, d.y, d.z}, {0, 0, 0}, {255, 255, 255, 255}, {0, 0, 0, 1}});
        }
    const auto row = static_cast<std::uint32_t>(kSegments + 1);
    const auto rings = static_cast<std::uint32_t>(std::size(kRings));
    for (std::uint32_t r = 0; r + 1 < rings; ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(i);
        }
    return m;
}

}  // namespace sky::gl
