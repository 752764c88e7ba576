// Surface textures from integer-hash noise and simple shapes, supersampled where edges are sharp.
// Every texture's coordinates: u = x / width across (for road materials: left edge 0, right edge
// 1), v = y / height along (forward, the driving direction, runs down the image).
#include "texgen/texture_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace sky::texgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
Rgba operator*(Rgba c, double s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Rgba Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1};
}

// A 32-bit integer hash of a lattice point and a seed: the noise is made of integers, so that
// every machine gets the same pixels.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}
// Uniform in [0, 1).
double Unit(int x, int y, std::uint32_t seed) {
    return static_cast<double>(Hash(x, y, seed) >> 8) / 16777216.0;
}
int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}
// Value noise on a lattice of period cells across one tile, so that it tiles; x, y in tile units.
double ValueNoise(double x, double y, int period, std::uint32_t seed) {
    const double fx = x * period, fy = y * period;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    auto at = [&](int dx, int dy) {
        return Unit(Wrap(ix + dx, period), Wrap(iy + dy, period), seed);
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}
// Octaves of value noise, about 0..1.
double Fbm(double x, double y, int period, int octaves, std::uint32_t seed) {
    double sum = 0, weight = 0.5, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * ValueNoise(x, y, period << o, seed + static_cast<std::uint32_t>(o));
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}
double Frac(double v) {
    return v - std::floor(v);
}

std::uint8_t Byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// Fills an image from a colour at (u, v) in [0, 1), averaged over samples x samples per pixel.
using Shader = std::function<Rgba(double u, double v)>;
Image Paint(const TextureInfo& info, int samples, const Shader& shade) {
    Image img{info.width, info.height, info.channels, {}};
    img.pixels.reserve(static_cast<std::size_t>(info.width * info.height * info.channels));
    for (int y = 0; y < info.height; ++y) {
        for (int x = 0; x < info.width; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double u = (x + (sx + 0.5) / samples) / info.width;
                    const double v = (y + (sy + 0.5) / samples) / info.height;
                    Rgba c = shade(u, v);
                    // Premultiplied while averaging, so that edges against transparency stay
                    // the shape's colour.
                    sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
                }
            }
            const double n = samples * samples;
            const double a = sum.a / n;
            const double k = sum.a > 0 ? 1 / sum.a : 0;
            img.pixels.push_back(Byte(sum.r * k));
            img.pixels.push_back(Byte(sum.g * k));
            img.pixels.push_back(Byte(sum.b * k));
            if (info.channels == 4) img.pixels.push_back(Byte(a));
        }
    }
    return img;
}

// Asphalt: a grey with patches, fine grain and a few light stones; tiles at any multiple of the
// pixel grid because the grain is per pixel of a fixed 256-pixel lattice.
Rgba Asphalt(double u, double v, double scale) {
    const double patches = Fbm(u, v, static_cast<int>(4 * scale), 3, 11) - 0.5;
    const int px = static_cast<int>(u * 256 * scale), py = static_cast<int>(v * 256 * scale);
    const double grain = Unit(px, py, 12) - 0.5;
    const double stone = Unit(px, py, 13);
    double l = 0.33 + 0.06 * patches + 0.05 * grain;
    if (stone > 0.985) l += 0.12;
    if (stone < 0.01) l -= 0.08;
    return Rgba{l, l * 1.01, l * 1.04, 1};
}

Rgba AsphaltTexture(double u, double v) {
    return Asphalt(u, v, 0.5);
}

// The road: asphalt between red and white kerbs, a white edge line inside each kerb and a dashed
// centre line; one tile along the road holds eight kerb stripes and one dash.
Rgba Road(double u, double v) {
    Rgba c = Asphalt(u, v, 1);
    const double wear = 0.85 + 0.15 * Fbm(u, v, 16, 2, 21);
    const double edge = std::min(u, 1 - u);
    const Rgba white{0.93, 0.93, 0.9, 1};
    if (edge < 0.07) {
        const bool red = static_cast<int>(std::floor(v * 8)) % 2 == 0;
        c = (red ? Hex(0xc62a22) : white) * wear;
        if (edge < 0.012) c = c * 0.7;  // the kerb's outer lip
    } else if (edge > 0.085 && edge < 0.105) {
        c = Mix(c, white * wear, 0.9);
    } else if (std::abs(u - 0.5) < 0.011 && Frac(v) < 0.5) {
        c = Mix(c, Hex(0xf0d040) * wear, 0.9);
    }
    return c;
}

// Warning chevrons that point forward (+v), two per tile, over dark asphalt.
Rgba Chevron(double u, double v) {
    Rgba c = Asphalt(u, v, 0.5) * 0.8;
    const double phase = Frac((v + std::abs(u - 0.5) * 0.9) * 2);
    if (phase < 0.45) c = Mix(c, Hex(0xf2a91c), 0.92);
    const double edge = std::min(u, 1 - u);
    if (edge < 0.05) c = Hex(0xe8e8e0) * 0.9;  // a white border keeps the edge readable
    return c;
}

// A start and finish chequer, four squares a tile.
Rgba Checker(double u, double v) {
    const bool dark = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
    const double grit = 0.03 * (Unit(static_cast<int>(u * 64), static_cast<int>(v * 64), 31) - 0.5);
    const double l = (dark ? 0.08 : 0.92) + grit;
    return {l, l, l, 1};
}

// Diamond tread plate: raised lenses at alternating diagonals, lit from the top left.
double TreadHeight(double u, double v) {
    constexpr int kCells = 8;
    const double cx = u * kCells, cy = v * kCells;
    const int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
    const double lx = cx - ix - 0.5, ly = cy - iy - 0.5;
    const double s = ((ix + iy) % 2 == 0) ? 1 : -1;
    const double a = (lx + s * ly) * 0.7071, b = (lx - s * ly) * 0.7071;
    const double r = (a / 0.36) * (a / 0.36) + (b / 0.09) * (b / 0.09);
    return std::max(0.0, 1 - r);
}
Rgba Metal(double u, double v) {
    const double d = 1.0 / 512;
    auto h = [](double x, double y) { return TreadHeight(Frac(x), Frac(y)); };
    const double dx = h(u + d, v) - h(u - d, v), dy = h(u, v + d) - h(u, v - d);
    const double light = std::clamp(0.5 - 3.0 * (dx + dy), 0.0, 1.0);
    const double brushed = Fbm(u * 0.25, v, 64, 2, 41) - 0.5;
    const double l = 0.5 + 0.08 * brushed + 0.45 * (light - 0.5);
    return {l * 0.97, l, l * 1.05, 1};
}

// Planks laid across the road, four a tile, with grain along them, dark seams and nail heads.
Rgba Wood(double u, double v) {
    constexpr int kPlanks = 4;
    const double pv = v * kPlanks;
    const int plank = static_cast<int>(std::floor(pv));
    const double across = pv - plank;
    const double tone = Unit(plank, 0, 51) - 0.5;
    const double grain = std::sin((across * 9 + 3 * Fbm(u, across * 0.25, 8, 3, 52 + plank)) * kPi);
    const double fine = Unit(static_cast<int>(u * 128), static_cast<int>(v * 512), 53) - 0.5;
    Rgba c = Hex(0x8f5e34) * (1 + 0.18 * tone + 0.07 * grain + 0.05 * fine);
    if (across < 0.05 || across > 0.95) c = c * 0.35;
    for (double nailU : {0.06, 0.94}) {
        const double du = (u - nailU) * 4, dv = across - 0.5;
        if (du * du + dv * dv < 0.012) c = Hex(0x3a3a3e);
    }
    return c;
}

// Diagonal warning stripes for walls across the road.
Rgba Hazard(double u, double v) {
    const bool yellow = Frac((u + v) * 2) < 0.5;
    return yellow ? Hex(0xf2c21b) : Hex(0x1c1c1c);
}

// Painted side panels: four panels a tile, each with a groove at its edge and rivets at its
// corners; light enough to be tinted by the piece's colour.
Rgba Panel(double u, double v) {
    const double pu = Frac(u * 2), pv = Frac(v * 2);
    const double edge = std::min(std::min(pu, 1 - pu), std::min(pv, 1 - pv));
    double l = 0.78 + 0.05 * (Fbm(u, v, 8, 3, 61) - 0.5);
    if (edge < 0.02)
        l *= 0.55;
    else if (edge < 0.035)
        l *= 1.08;
    for (double cu : {0.08, 0.92}) {
        for (double cv : {0.08, 0.92}) {
            const double r = std::hypot(pu - cu, pv - cv);
            if (r < 0.035) l = 0.9 - (pu - cu + pv - cv) * 4;
        }
    }
    return {l, l, l, 1};
}

// A gold coin: bevelled rim, a raised star in the middle, lit from the top left.
double StarDistance(double x, double y, double outer, double inner);
Rgba Coin(double u, double v) {
    const double x = (u - 0.5) * 2, y = (v - 0.5) * 2;
    const double r = std::hypot(x, y);
    if (r > 0.94) return {0, 0, 0, 0};
    const Rgba gold = Hex(0xf5b82e);
    const double light = 0.5 - 0.5 * (x + y) / std::max(r, 1e-6) * 0.7071;
    Rgba c = gold;
    if (r > 0.8) {
        c = gold * (0.75 + 0.5 * light);  // the rim's bevel catches the light
    } else {
        c = gold * 0.92;
        if (StarDistance(x, y, 0.55, 0.23) < 0) c = Mix(gold, Hex(0xfff1b0), 0.45);
    }
    if (r > 0.9) c = Hex(0x9a6410);
    return c;
}

// Signed distance-like test of a five-pointed star with one point up: negative inside.
double StarDistance(double x, double y, double outer, double inner) {
    const double angle = std::atan2(x, -y);  // 0 at the top point
    const double sector = 2 * kPi / 5;
    const double a = std::abs(angle - sector * std::round(angle / sector));  // 0..sector/2
    // The edge runs from the outer point (a = 0) to the inner notch (a = sector / 2).
    const double px = outer, py = 0;
    const double qx = inner * std::cos(sector / 2), qy = inner * std::sin(sector / 2);
    const double r = std::hypot(x, y);
    const double sx = r * std::cos(a), sy = r * std::sin(a);
    // Which side of the edge line the point lies on.
    return (qy - py) * (sx - px) - (qx - px) * (sy - py);
}

Rgba Star(double u, double v) {
    const double x = (u - 0.5) * 2, y = (v - 0.5) * 2.04 - 0.06;
    if (StarDistance(x, y, 0.98, 0.42) >= 0) return {0, 0, 0, 0};
    if (StarDistance(x, y, 0.84, 0.34) >= 0) return Hex(0xb7770f);  // outline
    const double light = std::clamp(0.6 - 0.35 * (x + y), 0.0, 1.0);
    return Mix(Hex(0xf7b21f), Hex(0xfff0a0), light * 0.6);
}

// A soft, lumpy round puff for smoke and dust particles: white, shaped by its alpha.
Rgba Puff(double u, double v) {
    const double x = (u - 0.5) * 2, y = (v - 0.5) * 2;
    const double lump = 0.75 + 0.25 * Fbm(u, v, 4, 3, 71);
    const double r = std::hypot(x, y) / lump;
    const double a = std::clamp(1 - r, 0.0, 1.0);
    return {1, 1, 1, Smooth(a)};
}

struct Entry {
    TextureInfo info;
    int samples;
    Shader shade;
};

const std::array<Entry, 11>& Entries() {
    static const std::array<Entry, 11> entries = {{
        {{"asphalt", 128, 128, 3, true, true}, 1, AsphaltTexture},
        {{"road", 128, 256, 3, false, true}, 2, Road},
        {{"chevron", 128, 128, 3, false, true}, 3, Chevron},
        {{"checker", 64, 64, 3, true, true}, 1, Checker},
        {{"metal", 128, 128, 3, true, true}, 2, Metal},
        {{"wood", 128, 128, 3, true, true}, 2, Wood},
        {{"hazard", 64, 64, 3, true, true}, 4, Hazard},
        {{"panel", 128, 128, 3, true, true}, 2, Panel},
        {{"coin", 64, 64, 4, false, false}, 4, Coin},
        {{"star", 64, 64, 4, false, false}, 4, Star},
        {{"puff", 64, 64, 4, false, false}, 2, Puff},
    }};
    return entries;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::span<const TextureInfo> Textures() {
    static const std::vector<TextureInfo> infos = [] {
        std::vector<TextureInfo> out;
        for (const Entry& e : Entries()) out.push_back(e.info);
        return out;
    }();
    return infos;
}

Image Generate(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.info.name == name) return Paint(e.info, e.samples, e.shade);
    }
    return {};
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    stbi_write_png_compression_level = 9;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, image.channels,
                           image.pixels.data(), image.width * image.channels);
    return out;
}

std::string TexturePath(std::string_view name) {
    return std::string(SKYWAY_CONTENT_DIR) + "/textures/" + std::string(name) + ".png";
}

}  // namespace sky::texgen
