// The table of surface materials.
#include "platform/render/surface_material.h"

#include <array>
#include <cmath>

namespace sky {
namespace {

using enum SurfaceMaterial;
using enum SurfaceMapping;

// One road tile holds eight one-metre kerb stripes and one four-metre centre dash.
constexpr std::array<SurfaceMaterialInfo, 8> kMaterials{{
    {Road, "road", "road", AcrossAndAlong, 8, false},
    {Asphalt, "asphalt", "asphalt", Planar, 4, true},
    {Chevron, "chevron", "chevron", AcrossAndAlong, 4.5f, false},
    {Checker, "checker", "checker", Planar, 2, false},
    {Metal, "metal", "metal", Planar, 2, true},
    {Wood, "wood", "wood", Planar, 2, false},
    {Hazard, "hazard", "hazard", Planar, 2, false},
    {Panel, "panel", "panel", Planar, 4, true},
}};

}  // namespace

std::span<const SurfaceMaterialInfo> SurfaceMaterials() {
    return kMaterials;
}

// A value without a row gets the first one, Road, so the result always refers to a table entry and
// stays valid for the whole run.
const SurfaceMaterialInfo& InfoOf(SurfaceMaterial material) {
    for (const SurfaceMaterialInfo& info : kMaterials)
        if (info.material == material) return info;
    return kMaterials[0];
}

std::string_view ToString(SurfaceMaterial material) {
    return InfoOf(material).name;
}

// The match is exact, case included; an unknown or empty name gives nullopt instead of falling
// back to Road as InfoOf does.
std::optional<SurfaceMaterial> SurfaceMaterialFromName(std::string_view name) {
    for (const SurfaceMaterialInfo& info : kMaterials)
        if (info.name == name) return info.material;
    return std::nullopt;
}

float AlongV(float start, float along, float tileLength) {
    // With tiles of 8, start 20 and along 2: fmod leaves 4, and (4 + 2) / 8 = 0.75. The full 22 /
    // 8 = 2.75 has the same fraction, so a repeating texture looks the same.
    return (std::fmod(start, tileLength) + along) / tileLength;
}

std::string SurfaceTexturePath(SurfaceMaterial material) {
    return std::string(SKYWAY_CONTENT_DIR) + "/textures/" + std::string(InfoOf(material).texture) +
           ".png";
}

}  // namespace sky
