// The 3D passes: shadow depth from the main light, then per camera the scene, sky and particles.
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/render.h"
#include "platform/sdl/shaders.h"

namespace sky::gl {

SceneRenderer::~SceneRenderer() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Init(error) || !depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment, error) ||
        !sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !sun_.Build(shaders::kSunVertex, shaders::kSunFragment, error) || !text_.Init(error))
        return false;
    glGenVertexArrays(1, &emptyVao_);
    if (!smoothing_.Init(error)) return false;
    if (const std::string missing = surfaces_.Load(); !missing.empty())
        std::fprintf(stderr, "surface textures missing, drawn plain: %s\n", missing.c_str());

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the shadow map framebuffer is incomplete";
    return complete;
}

void SceneRenderer::Forget(const GameObject& object) {
    for (const auto& c : object.components()) list_.Forget(c.get());
}

void SceneRenderer::DrawMeshes(const Mat4& viewProj, Pass pass) {
    const bool lit = pass != Pass::Casters;
    // SHADOW: the shadow lookup this draw takes (see LitFeatures::shadow).
    auto draw = [&](const GpuMesh& mesh, const Mat4& model, Color color, bool unlit, int shadow) {
        if (lit) {
            LitFeatures f = features_;
            f.texture = mesh.textured();
            f.shadow = shadow;
            Program* program = lit_.Use(f);
            if (!program) return;
            program->Set("uModel", model);
            program->Set("uTint", color);
            program->Set("uUnlit", unlit ? 1.0f : 0.0f);
        } else {
            depth_.Set("uLightMVP", viewProj * model);
        }
        mesh.Draw();
        ++drawCalls_;
    };
    if (pass == Pass::Translucent) {
        for (const DynamicDraw* d : translucent_)
            draw(*d->mesh, d->model, d->color, d->unlit, d->receiveShadows ? features_.shadow : 0);
        return;
    }
    // Moving meshes first: the car is nearest the eye, so the depth test then skips the road
    // it covers.
    for (const DynamicDraw& d : list_.dynamics()) {
        if (!d.mesh || (pass == Pass::Casters && !d.castShadows)) continue;
        if (pass == Pass::Opaque && d.color.a < 1.0f) continue;
        draw(*d.mesh, d.model, d.color, d.unlit, d.receiveShadows ? features_.shadow : 0);
    }
    for (const auto& chunk : list_.staticChunks()) {
        if (pass == Pass::Casters && !chunk->castsShadows) continue;
        if (!BoxInView(viewProj, chunk->lo, chunk->hi)) continue;
        // A chunk outside the shadow square has no shadow to look up. On low quality the
        // world far around the track takes none, like the fog-bound distance it stands for; on
        // high it takes one filtered compare, as soft as four from that far above.
        const bool receives = features_.shadow > 0 && chunk->receivesShadows &&
                              (chunk->castsShadows || features_.high) &&
                              BoxInView(lightViewProj_, chunk->lo, chunk->hi);
        const int shadow = !receives ? 0 : chunk->castsShadows ? features_.shadow : 1;
        draw(chunk->mesh, Mat4{}, {1, 1, 1, 1}, false, shadow);
    }
}

void SceneRenderer::SortTranslucent(Vec3 eye) {
    translucent_.clear();
    for (const DynamicDraw& d : list_.dynamics())
        if (d.mesh && d.color.a < 1.0f) translucent_.push_back(&d);
    auto distance = [eye](const DynamicDraw* d) {
        const Vec3 at{d->model.m[12], d->model.m[13], d->model.m[14]};
        return (at - eye).Length();
    };
    // Farthest first, so that nearer glass blends over what lies behind it.
    std::stable_sort(
        translucent_.begin(), translucent_.end(),
        [&](const DynamicDraw* a, const DynamicDraw* b) { return distance(a) > distance(b); });
}

void SceneRenderer::ShadowPass(const Camera& camera, const Light& light, Mat4& lightViewProj) {
    const Transform& t = camera.transform();
    const Vec3 dir = Normalized(light.direction());
    // The square sits ahead of the camera, where the car and the road near it are.
    Vec3 focus = t.position() + t.forward() * (kShadowRadius * 0.6f);
    const Mat4 view0 = LookAlong({}, dir, {0, 1, 0});
    // Snap the centre to whole texels so that shadow edges do not crawl as the camera moves.
    const float texel = 2 * kShadowRadius / kShadowMapSize;
    Vec3 ls = TransformPoint(view0, focus);
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    const Mat4 inv0 = Inverse(view0);
    focus = TransformPoint(inv0, ls);
    const float depthRange = 300;
    const Mat4 view = LookAlong(focus - dir * (depthRange * 0.5f), dir, {0, 1, 0});
    const Mat4 proj =
        Ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 0.1f, depthRange);
    lightViewProj = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Without the depth test GL writes no depth at all, and the map would stay empty.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    DrawMeshes(lightViewProj, Pass::Casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

namespace {

Color HorizonColour(const Material& sky) {
    return sky.GetColor("_HorizonColor", {0.85f, 0.9f, 0.97f, 1});
}

}  // namespace

void SceneRenderer::DrawSky(float fieldOfView, float aspect, const Mat4& viewRotProj,
                            const Material& sky, Vec3 sunDir, bool fogOn, Color fogColor) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Mat4 inverse = Inverse(viewRotProj);
    const SkyGridSize size = SkyGridFor(fieldOfView, aspect);
    CpuMesh grid = MakeSkyGrid(size, inverse, sunDir);
    // The corners stay put for a size; only the cells kept change as the view turns.
    if (size.columns != skyGridSize_.columns || size.rows != skyGridSize_.rows ||
        grid.indices != skyCells_) {
        skyGrid_.Upload(grid, true);
        skyGridSize_ = size;
        skyCells_ = std::move(grid.indices);
    }
    sky_.Use();
    sky_.Set("uInverse", inverse);
    sky_.Set("uTop", sky.color);
    sky_.Set("uHorizon", HorizonColour(sky));
    sky_.Set("uTurn", sky.GetFloat("_Rotation") * 3.14159265f / 180.0f);
    sky_.Set("uSunDir", sunDir);
    sky_.Set("uFogOn", fogOn ? 1.0f : 0.0f);
    sky_.Set("uFogColor", fogColor);
    skyGrid_.Draw();
    ++drawCalls_;

    // The disk fades to nothing about 8 degrees from its centre: a square of that half-size.
    const Vec3 side = std::fabs(sunDir.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 right = Normalized(Cross(side, sunDir)) * 0.15f;
    const Vec3 up = Normalized(Cross(sunDir, right)) * 0.15f;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    sun_.Use();
    sun_.Set("uViewRotProj", viewRotProj);
    sun_.Set("uSunDir", sunDir);
    sun_.Set("uSunRight", right);
    sun_.Set("uSunUp", up);
    sun_.Set("uFogOn", fogOn ? 1.0f : 0.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_BLEND);
    ++drawCalls_;
}

void SceneRenderer::DrawParticles(const Mat4& viewProj, const Camera& camera, FlatBatch& flat) {
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    const Vec3 forward = camera.transform().forward();
    bool any = false;
    for (ParticleEffect* fx : ParticleEffect::Live()) {
        if (!fx->isActiveAndEnabled() || fx->particles().empty() || fx->onScreen) continue;
        if (!any) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            any = true;
        }
        flat.Begin(viewProj, FlatBatch::Mode::Dot);
        for (const ParticleEffect::Particle& p : fx->particles())
            flat.Particle(ShapeParticle(*fx, p, right, up, forward));
    }
    if (!any) return;
    flat.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawWorldText(const Mat4& viewProj, FlatBatch& flat) {
    bool any = false;
    for (Component* c : Engine::Get().components()) {
        auto* label = dynamic_cast<TextMesh*>(c);
        if (!label || !label->isActiveAndEnabled() || label->text.empty() || label->color.a <= 0 ||
            label->characterSize <= 0)
            continue;
        const TextImage* img =
            text_.Get(label->text, "default", kWorldTextPixels, 0, LineAlign::Center);
        if (!img || img->height <= 0) continue;
        float h = label->characterSize * static_cast<float>(img->height) / kWorldTextPixels;
        float w = h * static_cast<float>(img->width) / static_cast<float>(img->height);
        if (label->maxWidth > 0 && w > label->maxWidth) {
            h *= label->maxWidth / w;
            w = label->maxWidth;
        }
        if (!any) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            any = true;
        }
        const Transform& t = label->transform();
        flat.Begin(viewProj * TranslateRotateScale(t.position(), t.rotation(), t.lossyScale()),
                   FlatBatch::Mode::TextureAlpha, img->texture);
        // Seen from the forward side the object's +x points left: the text starts at +x.
        const float x = w * 0.5f, y = h * 0.5f;
        flat.Quad({x, -y, 0}, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, label->color, {0, 1}, {1, 0});
    }
    if (!any) return;
    flat.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Render(int width, int height, FlatBatch& flat) {
    drawCalls_ = 0;
    const std::vector<Camera*> cameras = Camera::AllActive();
    const bool high = RenderSettings::quality() == RenderSettings::Quality::High;
    target_ = high && !cameras.empty() ? smoothing_.Begin(width, height) : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, width, height);
    // The first camera clears the whole view itself unless it clears depth only.
    if (cameras.empty() || cameras.front()->clearFlags == Camera::ClearFlags::Depth) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (cameras.empty()) return;
    list_.Gather();
    Mark(FramePass::Opaque);

    const RenderSettings* settings = RenderSettings::current();
    const Light* light = Light::main();
    const Color ambient = settings ? settings->ambientLight : Color{0.42f, 0.45f, 0.52f, 1};
    const bool fogOn = settings && settings->fog;
    const Color fogColor = settings ? settings->fogColor : Color{};
    const Vec3 toLight = light ? -Normalized(light->direction()) : Vec3{0, 1, 0};

    surfaces_.SetSmooth(high);
    for (const Camera* camera : cameras) {
        const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
        const float nearZ = std::max(camera->nearClipPlane, 0.01f);
        const float farZ = std::max(camera->farClipPlane, nearZ + 0.01f);
        const Transform& t = camera->transform();
        const Mat4 view = LookAlong(t.position(), t.forward(), t.up());
        const Mat4 proj = Perspective(camera->fieldOfView, aspect, nearZ, farZ);
        const Mat4 viewProj = proj * view;

        const Material* sky = settings ? settings->skybox : nullptr;
        const bool drawSky = camera->clearFlags == Camera::ClearFlags::Skybox && sky;

        shadows_ = light && light->shadows != Light::Shadows::None;
        if (shadows_) ShadowPass(*camera, *light, lightViewProj_);
        Mark(FramePass::Shadow);
        glViewport(0, 0, width, height);
        if (drawSky) {
            // The clear gives the sky's plain lower cap, and the sky goes over the rest.
            const Color low = HorizonColour(*sky);
            glClearColor(low.r * 0.55f, low.g * 0.55f, low.b * 0.55f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawSky(camera->fieldOfView, aspect, proj * LookAlong({}, t.forward(), t.up()), *sky,
                    toLight, fogOn, fogColor);
        } else if (camera->clearFlags == Camera::ClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            const Color bg = camera->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        Mark(FramePass::Sky);

        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // Outside faces are wound clockwise as the eye sees them (see MeshShape).
        glFrontFace(GL_CW);
        LitPrograms::Shared shared;
        shared.viewProj = viewProj;
        shared.lightViewProj = lightViewProj_;
        shared.lightDir = toLight;
        const Color lc = light ? light->color : Color{0, 0, 0, 1};
        const float li = light ? light->intensity : 0.0f;
        shared.lightColor = Vec3{lc.r * li, lc.g * li, lc.b * li};
        shared.ambient = Vec3{ambient.r, ambient.g, ambient.b};
        shared.shadowStrength = light ? light->shadowStrength : 0.0f;
        shared.texel = 1.0f / kShadowMapSize;
        shared.fogColor = fogColor;
        features_ = {};
        features_.high = high;
        // High quality filters every shadow four taps wide, hard light or soft.
        features_.shadow = !shadows_ ? 0 : high ? 2 : static_cast<int>(light->shadows);
        if (fogOn) {
            const bool linear = settings->fogMode == RenderSettings::FogMode::Linear;
            shared.fog = linear ? Vec3{1, settings->fogStartDistance, settings->fogEndDistance}
                                : Vec3{2, 0, settings->fogDensity};
            features_.fog = linear ? 1 : 2;
        }
        shared.eye = t.position();
        lit_.Begin(shared);
        // Even hard shadows compare through the bilinear filter, so that their edges blend over
        // a texel instead of stepping.
        surfaces_.Bind(2);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
        DrawMeshes(viewProj, Pass::Opaque);
        glDisable(GL_CULL_FACE);
        Mark(FramePass::Opaque);

        SortTranslucent(t.position());
        if (!translucent_.empty()) {
            // Blended over the opaque scene and the sky; they test depth but write none, so
            // glass never hides what lies behind it.
            lit_.Unbound();
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            DrawMeshes(viewProj, Pass::Translucent);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        DrawWorldText(viewProj, flat);
        Mark(FramePass::Translucent);
        DrawParticles(viewProj, *camera, flat);
        glDisable(GL_DEPTH_TEST);
        Mark(FramePass::Particles);
    }
    if (target_) {
        smoothing_.Finish();
        target_ = 0;
    }
}

}  // namespace sky::gl
