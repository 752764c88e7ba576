// Loading the generated surface textures into one texture array.
#include "platform/sdl/surface_textures.h"

#include <cstdint>
#include <vector>

#include "platform/render/surface_material.h"
#include "platform/sdl/png_image.h"
#include "platform/sdl/surface_mesh.h"

namespace sky::gl {
namespace {

// Load builds one RGBA buffer holding a square layer per material, uploads it as mip level 0, then
// shrinks it with HalveLayers and uploads again down to a single texel. SurfaceLayer decides where
// each material's texels go, so the array and the mesh's layer coordinate agree. SetSmooth and
// Bind work on the texture Load made, so Load comes first, and all of it needs a current GL
// context.
constexpr int kTexels = SurfaceTextures::kSize * SurfaceTextures::kSize;

// Resampled to the layer's square by the nearest texel: the textures are powers of two, so this
// repeats small ones and averages nothing away from the road's kerbs but every other row.
void Resample(const unsigned char* px, int w, int h, int channels, std::uint8_t* out) {
    const int n = SurfaceTextures::kSize;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Integer division picks the source texel: for a height of 64, rows 4 and 5 both read
            // row 2; for 256, row 5 reads row 10 and the odd rows are skipped.
            const unsigned char* src = px + ((y * h / n) * w + x * w / n) * channels;
            std::uint8_t* dst = out + (y * n + x) * 4;
            // With one or two channels the first is repeated as grey. Source alpha is dropped, so
            // every layer is opaque.
            for (int c = 0; c < 3; ++c) dst[c] = src[channels >= 3 ? c : 0];
            dst[3] = 255;
        }
}

}  // namespace

std::vector<std::uint8_t> HalveLayers(const std::vector<std::uint8_t>& rgba, int side, int layers) {
    const int half = side / 2;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half * half * 4 * layers));
    // Layers are halved separately, so no material's colour mixes into its neighbour's.
    for (int l = 0; l < layers; ++l) {
        const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(l * side * side * 4);
        std::uint8_t* to = out.data() + static_cast<std::size_t>(l * half * half * 4);
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int dx, int dy) {
                        return static_cast<int>(in[((2 * y + dy) * side + 2 * x + dx) * 4 + c]);
                    };
                    // Adding 2 before dividing by 4 rounds the mean: 10, 10, 11 and 11 sum to 42
                    // and give 11, not 10.
                    const int sum = at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1);
                    to[(y * half + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
    }
    return out;
}

SurfaceTextures::~SurfaceTextures() {
    if (texture_) glDeleteTextures(1, &texture_);
}

std::string SurfaceTextures::Load() {
    const auto materials = SurfaceMaterials();
    const int layers = 1 + static_cast<int>(materials.size());
    // Filling with 255 is what makes layer 0 white; the loop below writes only from layer 1 up.
    // The size relies on material values running from 0 without gaps, or a layer would fall
    // outside the buffer.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kTexels * 4 * layers), 255);
    std::string missing;
    for (const SurfaceMaterialInfo& info : materials) {
        std::uint8_t* layer =
            texels.data() + static_cast<std::size_t>(kTexels * 4 * SurfaceLayer(info.material));
        const std::string path = SurfaceTexturePath(info.material);
        if (const PngImage png = LoadPng(path)) {
            Resample(png.pixels.data(), png.width, png.height, png.channels, layer);
        } else {
            for (int i = 0; i < kTexels * 4; ++i) layer[i] = (i % 4 == 3) ? 255 : 160;
            missing += (missing.empty() ? "" : ", ") + path;
        }
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // A side of 128 gives levels 0 to 7. The chain must reach a side of 1, because the mipmap
    // filters treat an incomplete chain as an unusable texture.
    for (int level = 0, side = kSize;; ++level, side /= 2) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, side, side, layers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
        if (side == 1) break;
        texels = HalveLayers(texels, side, layers);
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    // Sets the minifying filter for the first time: smooth_ starts at -1, which equals neither
    // choice, so the call is not skipped as unchanged.
    SetSmooth(false);
    return missing;
}

void SurfaceTextures::SetSmooth(bool smooth) {
    // Before Load there is no texture, and the request is dropped rather than remembered.
    if (smooth_ == static_cast<int>(smooth) || !texture_) return;
    smooth_ = smooth;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void SurfaceTextures::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // Unit 0 is made active again so that later binds elsewhere do not replace the array on this
    // unit.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace sky::gl
