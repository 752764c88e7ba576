// The renderer's shader texts: lit meshes, shadow depth, sky, and flat quads (UI, text, particles).
#pragma once

#include <string_view>

namespace sky::gl::shaders {

extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kSunVertex;
extern const std::string_view kSunFragment;
extern const std::string_view kFlatVertex;
extern const std::string_view kFlatFragment;

}  // namespace sky::gl::shaders
