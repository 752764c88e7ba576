// The lit program, built once for each set of features its draws use.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/sdl/gl_math.h"
#include "platform/sdl/gl_program.h"

namespace sky::gl {

// What one lit draw computes per pixel. A software rasteriser shades both sides of a branch, so
// a feature a draw does not need is left out of its build rather than switched off by a uniform.
struct LitFeatures {
    bool high = false;
    int shadow = 0;  // 0 none, 1 one bilinear compare, 2 four
    bool texture = false;
    int fog = 0;  // 0 none, 1 linear, 2 exponential

    static constexpr int kCount = 2 * 3 * 2 * 3;
    int Index() const { return (((high ? 1 : 0) * 3 + shadow) * 2 + (texture ? 1 : 0)) * 3 + fog; }
    // The define lines that select these features in the shader text.
    std::string Defines() const;
};

class LitPrograms {
  public:
    // The values every build takes, the same for all draws of one camera.
    struct Shared {
        Mat4 viewProj, lightViewProj;
        Vec3 lightDir, lightColor, ambient, eye, fog;
        Color fogColor;
        float shadowStrength = 0, texel = 0;
        int shadowMap = 1, surfaces = 2;
    };

    // Builds the low build with every feature, so that a fault in the shader text shows at
    // start; the others are built on first use.
    bool Init(std::string& error);
    // A new camera: each build takes these values when it is next used.
    void Begin(const Shared& shared);
    // Uses the build for these features (built on first use); null if it cannot be built.
    Program* Use(const LitFeatures& features);
    // Another program was used since: the next Use binds its build again.
    void Unbound() { current_ = nullptr; }

  private:
    Program* Build(const LitFeatures& features, std::string& error);

    std::array<std::unique_ptr<Program>, LitFeatures::kCount> builds_;
    std::array<unsigned, LitFeatures::kCount> stamps_{};
    std::array<bool, LitFeatures::kCount> failed_{};
    Shared shared_;
    unsigned stamp_ = 0;
    Program* current_ = nullptr;
};

}  // namespace sky::gl
