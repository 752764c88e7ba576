// The surface materials' textures in one mipmapped array, so that every piece of the merged
// track draws in one call whatever its material.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/gl.h"

namespace sky::gl {

// The next mip level of layers of RGBA squares of this side (a power of two above 1): each texel
// the mean of the 2x2 it covers, rounded. Made here rather than by the GL, whose software
// rasteriser builds a shader and draws every level of every layer for it at start-up.
std::vector<std::uint8_t> HalveLayers(const std::vector<std::uint8_t>& rgba, int side, int layers);

class SurfaceTextures {
  public:
    // Every layer's side in texels: the generated textures are scaled to it.
    static constexpr int kSize = 128;

    ~SurfaceTextures();
    // Reads the textures from the content folder; a missing or broken file leaves its layer plain
    // grey and is named in the returned text (empty when all loaded).
    std::string Load();
    // Trilinear for the high quality; nearest mip level for the low one, where each texel costs.
    void SetSmooth(bool smooth);
    void Bind(int unit) const;

  private:
    GLuint texture_ = 0;
    int smooth_ = -1;
};

}  // namespace sky::gl
