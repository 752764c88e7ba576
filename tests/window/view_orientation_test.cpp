// The picture the window draws: the world's +x on the right, front faces kept, shadows cast
// away from the light. Runs under a virtual X server.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/render.h"
#include "platform/sdl/gl_math.h"
#include "platform/sdl/sdl.h"
#include "small_window.h"

namespace sky {
namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Picture {
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(y * kWidth + x) * 3]; }
};

// Where a pure colour lies: the mean position of its pixels, as fractions from the top left.
struct Spot {
    float x = -1, y = -1;
    long count = 0;
};

Spot Find(const Picture& p, bool (*match)(const unsigned char*)) {
    Spot s;
    double sx = 0, sy = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (match(p.at(x, y))) {
                sx += x;
                sy += y;
                ++s.count;
            }
    if (s.count > 0) {
        s.x = static_cast<float>(sx / s.count / kWidth);
        s.y = static_cast<float>(sy / s.count / kHeight);
    }
    return s;
}

bool Reddish(const unsigned char* c) {
    return c[0] > 60 && c[0] > c[1] * 2 && c[0] > c[2] * 2;
}
bool Greenish(const unsigned char* c) {
    return c[1] > 60 && c[1] > c[0] * 2 && c[1] > c[2] * 2;
}
bool Bluish(const unsigned char* c) {
    return c[2] > 60 && c[2] > c[0] * 2 && c[2] > c[1] * 2;
}

// Dark grey floor left of the post, below the floor's far edges (which high quality blends with
// the black beyond): the post's shadow when the light shines from the right.
long ShadowedLeftOfThePost(const Picture& p) {
    long left = 0;
    for (int y = kHeight * 2 / 5; y < kHeight * 9 / 10; ++y)
        for (int x = kWidth / 10; x < kWidth / 2; ++x) {
            const unsigned char* px = p.at(x, y);
            const bool grey = std::abs(px[0] - px[1]) < 30 && std::abs(px[1] - px[2]) < 40;
            if (grey && px[1] > 20 && px[1] < 140) ++left;
        }
    return left;
}

class ViewOrientationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenSmallWindow(app, kWidth, kHeight, camera));
    }

    GameObject& Box(Vec3 at, Vec3 size, Color color) {
        GameObject& o = GameObject::Create("Box");
        o.transform().SetPosition(at);
        o.AddComponent<MeshShape>().SetBox(size, color);
        return o;
    }

    Picture Draw() {
        const auto file = std::filesystem::temp_directory_path() /
                          ("view-" + std::to_string(::getpid()) + ".png");
        app.RequestScreenshot(file);
        app.Render();
        EXPECT_FALSE(app.screenshotFailed());
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
        std::filesystem::remove(file);
        Picture p;
        if (!px || w != kWidth || h != kHeight) {
            ADD_FAILURE() << "no screenshot";
            stbi_image_free(px);
            p.rgb.assign(kWidth * kHeight * 3, 0);
            return p;
        }
        p.rgb.assign(px, px + w * h * 3);
        stbi_image_free(px);
        return p;
    }

    Engine engine;
    SdlApp app;
    Camera* camera = nullptr;
};

TEST_F(ViewOrientationTest, RightIsPlusXAndUpIsPlusY) {
    // The eye at the origin looks along +z, then along -z from the far side, where +x is on the
    // left; markers right, left and above the middle.
    Box({3, 0, 10}, {1, 1, 1}, {1, 0, 0, 1});
    Box({-3, 0, 10}, {1, 1, 1}, {0, 0, 1, 1});
    Box({0, 2, 10}, {1, 1, 1}, {0, 1, 0, 1});
    struct Case {
        Vec3 eye, forward;
        bool redRight;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}, true}, Case{{0, 0, 20}, {0, 0, -1}, false}}) {
        camera->transform().SetPosition(c.eye);
        camera->transform().SetRotation(Quat::LookRotation(c.forward, {0, 1, 0}));
        const Picture p = Draw();
        const Spot red = Find(p, Reddish), blue = Find(p, Bluish), green = Find(p, Greenish);
        ASSERT_GT(red.count, 50);
        ASSERT_GT(blue.count, 50);
        ASSERT_GT(green.count, 50);
        EXPECT_EQ(red.x > 0.5f, c.redRight) << "red at " << red.x;
        EXPECT_EQ(blue.x < 0.5f, c.redRight) << "blue at " << blue.x;
        EXPECT_LT(green.y, 0.45f);
        EXPECT_NEAR(green.x, 0.5f, 0.05f);
        EXPECT_NEAR(red.y, 0.5f, 0.05f);
    }
}

TEST_F(ViewOrientationTest, OnlyFacesTurnedToTheEyeAreDrawn) {
    // One triangle pair, its outside (where (b - a) x (c - a) points) towards or away from the eye.
    struct Case {
        std::vector<int> triangles;
        bool seen;
    };
    for (const Case& c : {Case{{0, 1, 2, 0, 2, 3}, true}, Case{{0, 2, 1, 0, 3, 2}, false}}) {
        GameObject& o = GameObject::Create("Sheet");
        o.transform().SetPosition({0, 0, 8});
        o.AddComponent<MeshShape>().SetTriangles({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                                 c.triangles, {1, 0, 0, 1});
        const Spot red = Find(Draw(), Reddish);
        EXPECT_EQ(red.count > 500, c.seen) << red.count << " red pixels";
        o.SetActive(false);
    }
}

TEST_F(ViewOrientationTest, ShadowsFallAwayFromTheLight) {
    // The light shines from the right (+x) and down: the post's shadow lies on the floor to its
    // left, on the left of the picture.
    camera->transform().SetPosition({0, 6, 0});
    camera->transform().SetRotation(Quat::LookRotation({0, -0.6f, 1}, {0, 1, 0}));
    Box({0, -0.5f, 10}, {30, 1, 30}, {1, 1, 1, 1});
    Box({0, 2, 10}, {1, 4, 1}, {1, 0, 0, 1});
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quat::LookRotation({-1, -0.7f, 0}, {0, 1, 0}));
    sun.AddComponent<Light>().shadowStrength = 1;
    const Picture p = Draw();
    // Dark grey floor pixels on each side of the middle.
    long left = 0, right = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* c = p.at(x, y);
            const bool grey = std::abs(c[0] - c[1]) < 30 && std::abs(c[1] - c[2]) < 40;
            if (grey && c[1] > 20 && c[1] < 140) ++(x < kWidth / 2 ? left : right);
        }
    EXPECT_GT(left, 200);
    EXPECT_GT(left, right * 4) << left << " shadowed left, " << right << " right";
}

TEST_F(ViewOrientationTest, WorldTextIsDrawnReadingLeftToRight) {
    // A dark "E" on a white board, turned to the eye: its stem is the left edge of the letter.
    camera->backgroundColor = {1, 1, 1, 1};
    Box({0, 0, 10}, {4, 4, 0.2f}, {1, 1, 1, 1});
    GameObject& words = GameObject::Create("Words");
    words.transform().SetPosition({0, 0, 9.85f});
    words.transform().SetRotation(Quat::LookRotation({0, 0, -1}, {0, 1, 0}));
    auto& label = words.AddComponent<TextMesh>();
    label.text = "E";
    label.color = {0, 0, 0, 1};
    label.characterSize = 3;
    const Picture p = Draw();
    std::vector<int> column(kWidth, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (p.at(x, y)[1] < 60 && std::abs(x - kWidth / 2) < kWidth / 6) ++column[x];
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x)
        if (column[x] > 0) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0) << "no text drawn";
    ASSERT_GT(last - first, 5);
    EXPECT_GT(column[first + 1], column[last - 1] * 2)
        << "stem " << column[first + 1] << " vs arms " << column[last - 1];
}

TEST_F(ViewOrientationTest, ShadowsFollowTheLightsKindTheQualityAndTheCaster) {
    // The same post and floor as above, drawn moving (one frame) or merged as still (after 25),
    // with either kind of shadow at either quality; a post that casts no shadow leaves the floor
    // lit, also when merged with the still meshes.
    struct Case {
        Light::Shadows kind;
        RenderSettings::Quality quality;
        bool postCasts;
        int frames;
    };
    using Q = RenderSettings::Quality;
    using S = Light::Shadows;
    camera->transform().SetPosition({0, 6, 0});
    camera->transform().SetRotation(Quat::LookRotation({0, -0.6f, 1}, {0, 1, 0}));
    Box({0, -0.5f, 10}, {30, 1, 30}, {1, 1, 1, 1});
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quat::LookRotation({-1, -0.7f, 0}, {0, 1, 0}));
    auto& light = sun.AddComponent<Light>();
    light.shadowStrength = 1;
    GameObject* post = nullptr;
    for (const Case& c : {Case{S::Hard, Q::Low, true, 1}, Case{S::Soft, Q::Low, true, 1},
                          Case{S::Hard, Q::High, true, 1}, Case{S::Soft, Q::High, true, 1},
                          Case{S::Hard, Q::Low, true, 25}, Case{S::Soft, Q::High, true, 25},
                          Case{S::Hard, Q::Low, false, 1}, Case{S::Hard, Q::Low, false, 25},
                          Case{S::Soft, Q::High, false, 25}}) {
        light.shadows = c.kind;
        RenderSettings::SetQuality(c.quality);
        // A new post each time, as a scene sets its renderers up before they are drawn.
        if (post) post->SetActive(false);
        post = &GameObject::Create("Post");
        post->transform().SetPosition({0, 2, 10});
        post->transform().SetLocalScale({1, 4, 1});
        auto& renderer = post->AddComponent<MeshRenderer>();
        renderer.color = {1, 0, 0, 1};
        renderer.castShadows = c.postCasts;
        for (int frame = 1; frame < c.frames; ++frame) app.Render();
        const long left = ShadowedLeftOfThePost(Draw());
        const std::string what = std::string(c.kind == S::Hard ? "hard" : "soft") +
                                 (c.quality == Q::High ? " high" : " low") +
                                 (c.postCasts ? " caster" : " non-caster") + ", " +
                                 std::to_string(c.frames) + " frames";
        if (c.postCasts)
            EXPECT_GT(left, 200) << what;
        else
            EXPECT_LT(left, 20) << what;
    }
    RenderSettings::SetQuality(Q::Low);
}

TEST_F(ViewOrientationTest, StillGroundThatCastsNoShadowIsShadowedOnHighQualityOnly) {
    // A still floor that casts no shadow, as the sea and hills around a track: on high quality
    // it takes the post's shadow (hard light or soft); low quality leaves that far world unshaded.
    struct Case {
        Light::Shadows kind;
        RenderSettings::Quality quality;
        bool shadowed;
    };
    using Q = RenderSettings::Quality;
    using S = Light::Shadows;
    camera->transform().SetPosition({0, 6, 0});
    camera->transform().SetRotation(Quat::LookRotation({0, -0.6f, 1}, {0, 1, 0}));
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 10});
    floor.transform().SetLocalScale({30, 1, 30});
    auto& ground = floor.AddComponent<MeshRenderer>();
    ground.color = {1, 1, 1, 1};
    ground.castShadows = false;
    Box({0, 2, 10}, {1, 4, 1}, {1, 0, 0, 1});
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quat::LookRotation({-1, -0.7f, 0}, {0, 1, 0}));
    auto& light = sun.AddComponent<Light>();
    light.shadowStrength = 1;
    for (const Case& c : {Case{S::Soft, Q::High, true}, Case{S::Hard, Q::High, true},
                          Case{S::Hard, Q::Low, false}, Case{S::Soft, Q::Low, false}}) {
        light.shadows = c.kind;
        RenderSettings::SetQuality(c.quality);
        // Still long enough to be merged with the still meshes.
        for (int frame = 1; frame < 25; ++frame) app.Render();
        ASSERT_GT(app.batchedMeshes(), 0);
        const long left = ShadowedLeftOfThePost(Draw());
        const std::string what = std::string(c.kind == S::Hard ? "hard" : "soft") +
                                 (c.quality == Q::High ? " high" : " low");
        if (c.shadowed)
            EXPECT_GT(left, 200) << what;
        else
            EXPECT_LT(left, 20) << what;
    }
    RenderSettings::SetQuality(Q::Low);
}

TEST_F(ViewOrientationTest, SurfaceTexturesShowOnMovingAndStillMeshes) {
    // A checkered slab seen from above shows dark and light squares, moving or merged as still.
    camera->transform().SetPosition({0, 8, 0});
    camera->transform().SetRotation(Quat::LookRotation({0, -1, 0.001f}, {0, 0, 1}));
    GameObject& slab = Box({0, 0, 0}, {12, 1, 12}, {1, 1, 1, 1});
    slab.GetComponent<MeshShape>()->surface = SurfaceMaterial::Checker;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quat::LookRotation({0, -1, 0.2f}, {0, 1, 0}));
    sun.AddComponent<Light>().shadows = Light::Shadows::Hard;
    for (const int frames : {1, 25}) {
        for (int frame = 1; frame < frames; ++frame) app.Render();
        const Picture p = Draw();
        long dark = 0, light = 0;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
            for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
                const int g = p.at(x, y)[1];
                if (g < 70) ++dark;
                if (g > 170) ++light;
            }
        const long area = (kWidth / 2) * (kHeight / 2);
        EXPECT_GT(dark, area / 5) << frames << " frames";
        EXPECT_GT(light, area / 5) << frames << " frames";
    }
}

TEST_F(ViewOrientationTest, StillMeshesOutOfViewAreNotDrawn) {
    // A row of still boxes a kilometre long ahead of the eye: merged in patches, and looking
    // back along the row draws only the patches behind.
    for (int i = 0; i < 100; ++i)
        Box({0, -2, static_cast<float>(i) * 10}, {2, 1, 2}, {0.5f, 0.5f, 0.5f, 1});
    for (int frame = 0; frame < 25; ++frame) app.Render();
    camera->transform().SetPosition({0, 0, -5});
    camera->transform().SetRotation(Quat::LookRotation({0, 0, 1}, {0, 1, 0}));
    app.Render();
    const int ahead = app.lastDrawCalls();
    camera->transform().SetRotation(Quat::LookRotation({0, 0, -1}, {0, 1, 0}));
    app.Render();
    const int behind = app.lastDrawCalls();
    EXPECT_GE(ahead, 1000 / 64) << "the row is split in patches";
    EXPECT_LT(behind, 3);
    EXPECT_EQ(app.batchedMeshes(), 100);
}

// A point through a projective matrix, divided by its w.
TEST_F(ViewOrientationTest, LinearFogFollowsTheDepthAcrossLargeTriangles) {
    // A dark floor whose top is two triangles reaching far past the fog's end, seen level from
    // above it: each row lies at one depth, and its colour is the fog's share at that depth,
    // clear before the start and all fog beyond the end.
    const float start = 20, end = 60, height = 4;
    const Color fog{0.9f, 0.9f, 0.95f, 1};
    GameObject& world = GameObject::Create("World");
    auto& settings = world.AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogColor = fog;
    settings.fogStartDistance = start;
    settings.fogEndDistance = end;
    Box({0, -height - 0.5f, 150}, {400, 1, 300}, {0.2f, 0.1f, 0.05f, 1});
    camera->transform().SetPosition({0, 0, 0});
    camera->transform().SetRotation(Quat::LookRotation({0, 0, 1}, {0, 1, 0}));
    const Picture p = Draw();
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // The view depth of a row's centre on the floor.
    auto depthAt = [&](int row) {
        const float ndcY = 1 - 2 * (static_cast<float>(row) + 0.5f) / kHeight;
        return height / (-ndcY * tanHalf);
    };
    // The floor's own colour, from the nearest row (well before the fog starts).
    const unsigned char* base = p.at(kWidth / 2, kHeight - 1);
    ASSERT_LT(depthAt(kHeight - 1), start);
    int clear = 0, blended = 0, full = 0;
    for (int row = kHeight / 2 + 1; row < kHeight; ++row) {
        const float d = depthAt(row);
        if (d > 250) continue;  // past the floor's far edge
        const float f = std::clamp((d - start) / (end - start), 0.0f, 1.0f);
        const unsigned char* px = p.at(kWidth / 2, row);
        const float want[3] = {fog.r * 255, fog.g * 255, fog.b * 255};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(px[k], base[k] + (want[k] - base[k]) * f, 3.0f)
                << "row " << row << " at depth " << d << ", channel " << k;
        ++(f <= 0 ? clear : f >= 1 ? full : blended);
    }
    // The rows cover the clear part, the blend and the fully fogged distance.
    EXPECT_GT(clear, 10);
    EXPECT_GT(blended, 10);
    EXPECT_GT(full, 5);
}

Vec3 Project(const gl::Mat4& m, Vec3 p) {
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    return gl::TransformPoint(m, p) * (1 / w);
}

// The sky's colour in a direction, as the sky's material describes it: the gradient from the
// horizon up, the cloud bands turned by the rotation, the sun, and the fog at the horizon.
Vec3 SkyColour(Vec3 dir, Color top, Color horizon, float rotationDegrees, Vec3 sun, Color fog) {
    auto mix = [](Vec3 a, Vec3 b, float t) { return a + (b - a) * t; };
    auto smooth = [](float e0, float e1, float x) {
        const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    };
    const Vec3 h{horizon.r, horizon.g, horizon.b}, t{top.r, top.g, top.b};
    const float up = dir.y;
    Vec3 sky = mix(h, t, std::pow(std::clamp(up, 0.0f, 1.0f), 0.55f));
    if (up < 0) sky = mix(h, h * 0.55f, std::clamp(-up * 3, 0.0f, 1.0f));
    const float az = std::atan2(dir.z, dir.x) + rotationDegrees * 3.14159265f / 180;
    const float el = std::clamp(up, 0.0f, 1.0f);
    const float band = std::sin(az * 5 + std::sin(az * 3) * 1.7f) * std::sin(az * 11 + el * 9) +
                       0.6f * std::sin(az * 17 - el * 23);
    const float cloud =
        smooth(0.35f, 1.1f, band) * smooth(0.02f, 0.12f, el) * (1 - smooth(0.25f, 0.55f, el));
    sky = mix(sky, {1, 1, 1}, cloud * 0.75f);
    const float s = std::max(Dot(dir, sun), 0.0f);
    sky = sky + Vec3{1, 0.9f, 0.7f} * (std::pow(s, 600.0f) * 2 + std::pow(s, 12.0f) * 0.2f);
    return mix(sky, {fog.r, fog.g, fog.b}, (1 - smooth(0, 0.15f, std::fabs(up))) * 0.8f);
}

TEST_F(ViewOrientationTest, TheSkyShowsItsMaterialsColoursCloudsAndSun) {
    const Color top{0.2f, 0.4f, 0.8f, 1}, horizon{0.85f, 0.75f, 0.7f, 1}, fog{0.7f, 0.7f, 0.75f, 1};
    GameObject& world = GameObject::Create("World");
    auto& material = world.AddComponent<Material>();
    material.color = top;
    material.SetColor("_HorizonColor", horizon);
    material.SetFloat("_Rotation", 40);
    auto& settings = world.AddComponent<RenderSettings>();
    settings.skybox = &material;
    settings.fog = true;
    settings.fogColor = fog;
    camera->clearFlags = Camera::ClearFlags::Skybox;
    GameObject& sunObject = GameObject::Create("Sun");
    sunObject.AddComponent<Light>().shadows = Light::Shadows::None;
    // Up towards the sun in the upper right; down, where most of the view is the plain colour
    // under the horizon; down towards a low sun whose glow reaches into it; rolled over the
    // horizon. Where the sky is plain, the picture matches all but exactly.
    struct Case {
        const char* name;
        Vec3 forward, up, sun;
        bool sunInView;
        double mean;
        int worst;
    };
    const Case cases[] = {
        {"up", {0, 0.15f, 1}, {0, 1, 0}, {0.25f, 0.3f, 1}, true, 1.5, 40},
        {"down", {0, -0.8f, 1}, {0, 1, 0}, {0.2f, 0.9f, -1}, false, 0.5, 8},
        {"down to a low sun", {0, -0.8f, 1}, {0, 1, 0}, {0.2f, -0.1f, 1}, false, 0.5, 8},
        {"rolled", {1, 0.05f, 0}, {0, 1, 0.6f}, {-0.3f, 0.5f, -1}, false, 1.5, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 sunDir = Normalized(c.sun);
        sunObject.transform().SetRotation(Quat::LookRotation(-sunDir, {0, 1, 0}));
        camera->transform().SetRotation(Quat::LookRotation(c.forward, c.up));
        const Picture p = Draw();

        const Transform& t = camera->transform();
        const gl::Mat4 inverse =
            gl::Inverse(gl::Perspective(camera->fieldOfView, 16.0f / 9, 0.3f, 1000) *
                        gl::LookAlong({}, t.forward(), t.up()));
        double total = 0;
        int samples = 0, worst = 0;
        for (int y = 4; y < kHeight; y += 8)
            for (int x = 4; x < kWidth; x += 8) {
                const Vec3 ndc{(x + 0.5f) / kWidth * 2 - 1, 1 - (y + 0.5f) / kHeight * 2, 1};
                const Vec3 dir =
                    Normalized(Project(inverse, ndc) - Project(inverse, {ndc.x, ndc.y, -1}));
                const Vec3 want = SkyColour(dir, top, horizon, 40, sunDir, fog);
                const unsigned char* got = p.at(x, y);
                for (int i = 0; i < 3; ++i) {
                    const float w = std::min(1.0f, i == 0 ? want.x : i == 1 ? want.y : want.z);
                    const int diff = std::abs(static_cast<int>(w * 255 + 0.5f) - got[i]);
                    total += diff;
                    worst = std::max(worst, diff);
                }
                ++samples;
            }
        EXPECT_LT(total / (samples * 3), c.mean) << "mean difference in 255ths";
        EXPECT_LT(worst, c.worst) << "largest difference in 255ths";
        if (!c.sunInView) continue;
        // The sun's disk is near white where it stands.
        const Vec3 sunOnScreen = Project(gl::Inverse(inverse), sunDir * 100.0f);
        const int sx = static_cast<int>((sunOnScreen.x + 1) * 0.5f * kWidth);
        const int sy = static_cast<int>((1 - sunOnScreen.y) * 0.5f * kHeight);
        ASSERT_TRUE(sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight);
        EXPECT_GT(p.at(sx, sy)[2], 230);
    }
}

}  // namespace
}  // namespace sky
