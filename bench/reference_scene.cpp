// A plain reference scene for the window's frame rate: 300 boxes, one draw call each, lit by
// one directional light with a 2048x2048 shadow map, drawn as fast as the GL allows. Frame rates
// of the game measured in the same run are compared with this one, so that the ratio holds on
// a loaded machine.
#include <SDL.h>
#include "platform/sdl/gl.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/sdl/gl_math.h"
#include "platform/sdl/gl_mesh.h"
#include "platform/sdl/gl_program.h"

namespace {

using sky::Vec3;
using namespace sky::gl;

// Draws the same boxes twice a frame: first their depth as seen from the light into a texture,
// then their lit colours into the window, reading that texture to decide what is shadowed.
// Shaders, mesh, transforms and colours are made once before the clock starts, so the printed rate
// covers the frame loop alone. The GL objects live in an inner scope of main that ends before the
// context is deleted. Bad arguments exit with 2, a failed setup with 1.
constexpr int kShadowSize = 2048;
constexpr int kBoxes = 300;

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); }
)";
constexpr const char* kDepthFragment = "void main() {}\n";

// Multiplying by 0.5 and adding 0.5 turns clip space, -1 to 1, into the 0 to 1 that texture
// coordinates and stored depth use. Dividing by w per vertex is sound because an orthographic
// light keeps w constant.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vNormal = mat3(uModel) * aNormal;
    vec4 l = uLightViewProj * world;
    vShadow = l.xyz / l.w * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";
// The 0.002 taken off the compared depth keeps surfaces from shadowing themselves; over the
// light's range of 199 units it is about 0.4 units. A shadowed point keeps 0.35 of its colour, and
// one facing the light reaches 1.0.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uColor;
out vec4 oColor;
void main() {
    float ndl = max(dot(normalize(vNormal), uLightDir), 0.0);
    float lit = texture(uShadowMap, vShadow - vec3(0.0, 0.0, 0.002));
    oColor = vec4(uColor * (0.35 + 0.65 * ndl * lit), 1.0);
}
)";

// A false return may still have changed w or h, so the caller must drop both, as main does by
// exiting. Text after the second number is ignored.
bool ParseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720, frames = 600;
    // Flags and values are read in pairs, so a last flag without a value never enters the loop;
    // the parity test below catches it, as argc is odd when the pairs are complete.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--screen" && ParseSize(argv[i + 1], width, height)) continue;
        // atoi gives 0 for text that is no number, so that is refused along with zero and
        // negatives.
        if (flag == "--frames" && (frames = std::atoi(argv[i + 1])) > 0) continue;
        std::fprintf(stderr, "usage: skyway-reference-scene [--screen WxH] [--frames N]\n");
        return 2;
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: skyway-reference-scene [--screen WxH] [--frames N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("Reference scene", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    // No waiting for vertical sync, which would cap the rate at the display's refresh.
    SDL_GL_SetSwapInterval(0);
    int result = 0;
    {
        std::string error;
        Program depth, lit;
        if (!depth.Build(kDepthVertex, kDepthFragment, error) ||
            !lit.Build(kLitVertex, kLitFragment, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        GpuMesh cube;
        cube.Upload(MakeCube());

        GLuint shadow = 0, fbo = 0;
        glGenTextures(1, &shadow);
        glBindTexture(GL_TEXTURE_2D, shadow);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // The default minifying filter needs mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Makes a sampler2DShadow lookup return the result of the depth comparison instead of the
        // depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has no colour attachment, so colour output is switched off.
        glDrawBuffers(1, &none);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        // A 15 x 20 grid of boxes on a ground slab (the slab is box 0).
        Mat4 models[kBoxes];
        Vec3 colors[kBoxes];
        models[0] = TranslateRotateScale({0, -0.5f, 0}, {}, {80, 1, 80});
        colors[0] = {0.4f, 0.6f, 0.35f};
        // Box 17, for example, is in column 2 of row 1: x = 2 * 4 - 28 = -20, z = 4 - 38 = -34,
        // and h = 1 + 3 * 0.5 = 2.5. Cell 0 stays empty because the slab took that index.
        for (int i = 1; i < kBoxes; ++i) {
            const float x = static_cast<float>(i % 15) * 4 - 28,
                        z = static_cast<float>(i / 15) * 4 - 38;
            const float h = 1 + static_cast<float>(i % 7) * 0.5f;
            models[i] = TranslateRotateScale({x, h * 0.5f, z}, sky::Quat::Euler({0, i * 17.0f, 0}),
                                             {1.5f, h, 1.5f});
            colors[i] = {0.5f + 0.5f * std::sin(i * 1.3f) * 0.5f, 0.5f, 0.7f};
        }
        const Vec3 toLight = sky::Normalized(Vec3{0.4f, 1, 0.3f});
        const Mat4 lightViewProj =
            Ortho(-50, 50, -50, 50, 1, 200) * LookAlong(toLight * 100.0f, -toLight, {0, 1, 0});

        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            // Drains the queue so that the window stays responsive; events are dropped, so closing
            // the window doesn't end the run.
            for (SDL_Event e; SDL_PollEvent(&e);) {
            }
            // The angle follows the frame number, not the time, so fast and slow machines draw the
            // same views; 600 frames turn the camera about 3 radians.
            const float a = static_cast<float>(frame) * 0.005f;
            const Vec3 eye{std::sin(a) * 45, 18, std::cos(a) * 45};
            const Mat4 viewProj =
                Perspective(60, static_cast<float>(width) / static_cast<float>(height), 0.3f, 300) *
                LookAlong(eye, -eye, {0, 1, 0});

            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glViewport(0, 0, kShadowSize, kShadowSize);
            glEnable(GL_DEPTH_TEST);
            glClear(GL_DEPTH_BUFFER_BIT);
            depth.Use();
            for (int i = 0; i < kBoxes; ++i) {
                depth.Set("uMVP", lightViewProj * models[i]);
                cube.Draw();
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            glClearColor(0.55f, 0.7f, 0.9f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            lit.Use();
            lit.Set("uViewProj", viewProj);
            lit.Set("uLightViewProj", lightViewProj);
            lit.Set("uLightDir", toLight);
            // Texture unit 0, GL's default active unit, where the shadow map is bound next.
            lit.Set("uShadowMap", 0);
            glBindTexture(GL_TEXTURE_2D, shadow);
            for (int i = 0; i < kBoxes; ++i) {
                lit.Set("uModel", models[i]);
                lit.Set("uColor", colors[i]);
                cube.Draw();
            }
            SDL_GL_SwapWindow(window);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("reference scene: %d frames in %.2f s, %.1f fps (%dx%d)\n", frames, seconds,
                    frames / seconds, width, height);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &shadow);
        if (seconds <= 0) result = 1;
    }
    // The context goes after the scope that used it and before its window.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
