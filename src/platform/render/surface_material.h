// The surface materials of track pieces and props: their names in track files, their textures
// and how a mesh maps those textures.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sky {

enum class SurfaceMaterial { Road, Asphalt, Chevron, Checker, Metal, Wood, Hazard, Panel };

// How texture coordinates are laid on a surface, always in the piece's own frame so that a moving
// piece carries its texture with it.
enum class SurfaceMapping {
    // u runs across the road's top from its left edge (0) to its right edge (1), so that kerbs sit
    // on the edges at any width; v is the distance along the road from the piece's start divided
    // by the tile length (for strips: measured along the middle of the sections).
    AcrossAndAlong,
    // u = local x / tile length, v = local z / tile length on tops and bottoms; sides use their
    // horizontal extent and local y the same way.
    Planar,
};

struct SurfaceMaterialInfo {
    SurfaceMaterial material;
    std::string_view name;     // as written in track files
    std::string_view texture;  // content/textures/<texture>.png
    SurfaceMapping mapping;
    float tileLength;  // metres that one repeat of the texture covers
    // Whether the texture is multiplied by the piece's colour (grey, detail-only textures); the
    // others show their own colours.
    bool tinted;
};

std::span<const SurfaceMaterialInfo> SurfaceMaterials();
const SurfaceMaterialInfo& InfoOf(SurfaceMaterial material);
std::string_view ToString(SurfaceMaterial material);
std::optional<SurfaceMaterial> SurfaceMaterialFromName(std::string_view name);
// The v of a point `along` metres from a top's start, on road that ran `start` metres before that
// start: the neighbour's stripes go on unbroken. Whole tiles of `start` are dropped, so that v
// stays small on long tracks.
float AlongV(float start, float along, float tileLength);
// The texture file of a material under the content folder.
std::string SurfaceTexturePath(SurfaceMaterial material);

}  // namespace sky
