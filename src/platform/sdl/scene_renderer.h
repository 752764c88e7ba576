// Draws the 3D view of every active camera: shadow map, lit meshes, sky, fog and particles.
#pragma once

#include <string>
#include <vector>

#include "platform/render/render.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/edge_smoothing.h"
#include "platform/sdl/flat_batch.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/lit_programs.h"
#include "platform/sdl/pass_timer.h"
#include "platform/sdl/sky_grid.h"
#include "platform/sdl/surface_textures.h"
#include "platform/sdl/text_cache.h"

namespace sky::gl {

class SceneRenderer {
  public:
    // About 8 cm a texel over the square that takes shadows: crisp car shadows, and a depth
    // pass a software rasteriser fills in a few milliseconds.
    static constexpr int kShadowMapSize = 768;
    // Half the side of the square, in metres, ahead of the view that receives shadows; beyond it
    // the fog and the distance hide them.
    static constexpr float kShadowRadius = 30;

    ~SceneRenderer();
    bool Init(std::string& error);
    void Render(int width, int height, FlatBatch& flat);
    void Forget(const GameObject& object);
    void EndFrame() { text_.EndFrame(); }
    // Where the passes' times go; null: not timed.
    void SetTimer(PassTimer* timer) { timer_ = timer; }

    int drawCalls() const { return drawCalls_; }
    int batchedCount() const { return list_.batchedCount(); }

  private:
    void ShadowPass(const Camera& camera, const Light& light, Mat4& lightViewProj);
    // Opaque: the batch and opaque dynamics, lit; Translucent: the sorted see-through ones;
    // Casters: depth only, everything that casts shadows.
    enum class Pass { Opaque, Translucent, Casters };
    void DrawMeshes(const Mat4& viewProj, Pass pass);
    void SortTranslucent(Vec3 eye);
    // The sky over the whole view, with the depth test off: it is drawn first, so that the
    // software rasteriser fills it in plain blocks with no depth to read.
    void DrawSky(float fieldOfView, float aspect, const Mat4& viewRotProj, const Material& sky,
                 Vec3 sunDir, bool fogOn, Color fogColor);

    void DrawParticles(const Mat4& viewProj, const Camera& camera, FlatBatch& flat);
    void DrawWorldText(const Mat4& viewProj, FlatBatch& flat);

    // Pixel height a line of world text is rasterised at: sharp on a billboard filling the view.
    static constexpr int kWorldTextPixels = 96;

    void Mark(FramePass pass) {
        if (timer_) timer_->Mark(pass);
    }

    DrawList list_;
    TextCache text_;
    PassTimer* timer_ = nullptr;
    std::vector<const DynamicDraw*> translucent_;
    LitPrograms lit_;
    // What this camera's lit draws compute; a draw leaves out what it has no use for.
    LitFeatures features_;
    Mat4 lightViewProj_;
    bool shadows_ = false;
    Program depth_, sky_, sun_;
    // The sky grid as last uploaded, and its size.
    GpuMesh skyGrid_;
    SkyGridSize skyGridSize_;
    std::vector<std::uint32_t> skyCells_;
    SurfaceTextures surfaces_;
    EdgeSmoothing smoothing_;
    // Where the view is drawn: the window (0) or the smoothing's offscreen picture.
    GLuint target_ = 0;
    GLuint shadowTexture_ = 0, shadowFbo_ = 0, emptyVao_ = 0;
    int drawCalls_ = 0;
};

}  // namespace sky::gl
