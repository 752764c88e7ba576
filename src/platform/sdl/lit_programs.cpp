// Building and choosing the lit program's feature builds.
#include "platform/sdl/lit_programs.h"

#include <cstdio>

#include "platform/sdl/shaders.h"

namespace sky::gl {

// HIGH and TEXTURE lines appear only when set, while SHADOW and FOG always carry their number:
// {false, 2, true, 2} gives TEXTURE 1, SHADOW 2, FOG 2 and no HIGH line.
std::string LitFeatures::Defines() const {
    std::string d;
    if (high) d += "#define HIGH 1\n";
    if (texture) d += "#define TEXTURE 1\n";
    d += "#define SHADOW " + std::to_string(shadow) + "\n";
    d += "#define FOG " + std::to_string(fog) + "\n";
    return d;
}

bool LitPrograms::Init(std::string& error) {
    // These features land in slot ((0 * 3 + 2) * 2 + 1) * 3 + 2 = 17 of 36, so a later Use of them
    // compiles nothing.
    return Build({false, 2, true, 2}, error) != nullptr;
}

Program* LitPrograms::Build(const LitFeatures& features, std::string& error) {
    auto& slot = builds_[static_cast<std::size_t>(features.Index())];
    if (slot) return slot.get();
    auto program = std::make_unique<Program>();
    const std::string defines = features.Defines();
    // Program::Build puts the version line in front of this text, so the defines follow it, as
    // GLSL needs.
    if (!program->Build(defines + std::string(shaders::kLitVertex),
                        defines + std::string(shaders::kLitFragment), error))
        return nullptr;
    // The slot is filled only after a successful build, so a non-null slot can be used as it is.
    slot = std::move(program);
    return slot.get();
}

// Sends nothing to the GL: the new stamp makes every build's values stale, and Use refreshes a
// build when it is next bound.
void LitPrograms::Begin(const Shared& shared) {
    shared_ = shared;
    ++stamp_;
    current_ = nullptr;
}

Program* LitPrograms::Use(const LitFeatures& features) {
    const auto i = static_cast<std::size_t>(features.Index());
    // Without this flag a build that failed would be compiled again for every draw that asks for
    // it.
    if (failed_[i]) return nullptr;
    Program* program = builds_[i].get();
    if (!program) {
        std::string error;
        program = Build(features, error);
        if (!program) {
            // Said once; its draws are left out rather than drawn wrong.
            failed_[i] = true;
            std::fprintf(stderr, "lit program %s does not build: %s\n", features.Defines().c_str(),
                         error.c_str());
            return nullptr;
        }
    }
    // The current build already holds this camera's values, since Begin clears current_ whenever
    // they change.
    if (program == current_) return program;
    program->Use();
    current_ = program;
    // Uniforms stay with their program, so switching back to a build under the same camera needs
    // only the bind.
    if (stamps_[i] == stamp_) return program;
    stamps_[i] = stamp_;
    // A build does not declare the uniforms its features leave out; GL ignores location -1.
    program->Set("uViewProj", shared_.viewProj);
    program->Set("uLightViewProj", shared_.lightViewProj);
    program->Set("uLightDir", shared_.lightDir);
    program->Set("uLightColor", shared_.lightColor);
    program->Set("uAmbient", shared_.ambient);
    program->Set("uShadowStrength", shared_.shadowStrength);
    program->Set("uTexel", shared_.texel);
    program->Set("uShadowMap", shared_.shadowMap);
    program->Set("uFogColor", shared_.fogColor);
    program->Set("uFog", shared_.fog);
    program->Set("uEye", shared_.eye);
    program->Set("uSurfaces", shared_.surfaces);
    return program;
}

}  // namespace sky::gl
