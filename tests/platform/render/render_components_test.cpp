// Cameras, lights, materials, renderers and render settings as the game and its scripts see them.
#include "platform/render/render.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Puts components on fresh objects and checks what the static lookups answer as objects and
// components go on and off, then how described fields, materials and fog settings give their
// values. The lookups belong to the classes and not to a test, so a check for nullptr or an exact
// list holds only if nothing is left over from the test before. Each test therefore has its own
// engine, made before its first object.
class RenderComponentsTest : public ::testing::Test {
  protected:
    // The object is active and already tagged when the component is added, so the component is
    // live on return. A test that needs the opposite order creates its object itself.
    template <class T>
    T& Make(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& o = GameObject::Create(name);
        o.tag = tag;
        return o.AddComponent<T>();
    }
    Engine engine;
};

TEST_F(RenderComponentsTest, MainCameraPrefersTheTaggedActiveOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& plain = Make<Camera>("Plain");
    EXPECT_EQ(Camera::main(), &plain);
    // The plain camera came first and is still active, so the tag outweighs the order of creation.
    auto& tagged = Make<Camera>("Main", "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &plain);
    // A camera drops out in two ways: above by its object going inactive, here by the component
    // alone being disabled.
    plain.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderComponentsTest, ActiveCamerasAreOrderedByDepth) {
    auto& top = Make<Camera>("Top");
    // The depth is written after the camera has joined, so the order must follow the depths as
    // they stand at the call.
    top.depth = 2;
    auto& bottom = Make<Camera>("Bottom");
    bottom.depth = -1;
    EXPECT_EQ(Camera::AllActive(), (std::vector<Camera*>{&bottom, &top}));
}

TEST_F(RenderComponentsTest, RenderComponentsJoinOnEnableAndLeaveOnDisableInCreationOrder) {
    auto& first = Make<MeshShape>("First");
    auto& second = Make<MeshShape>("Second");
    auto& third = Make<MeshShape>("Third");
    EXPECT_EQ(MeshShape::Live(), (std::vector<MeshShape*>{&first, &second, &third}));
    first.gameObject().SetActive(false);
    second.SetEnabled(false);
    EXPECT_EQ(MeshShape::Live(), (std::vector<MeshShape*>{&third}));
    // Enabled again out of order, they take their creation places back.
    second.SetEnabled(true);
    first.gameObject().SetActive(true);
    EXPECT_EQ(MeshShape::Live(), (std::vector<MeshShape*>{&first, &second, &third}));
    // Destroyed ones leave at the end of the frame, with their OnDisable.
    GameObject::Destroy(&second.gameObject());
    engine.Frame();
    EXPECT_EQ(MeshShape::Live(), (std::vector<MeshShape*>{&first, &third}));
    // A component created while its object is inactive joins only when the object comes on.
    GameObject& later = GameObject::Create("Later");
    later.SetActive(false);
    auto& camera = later.AddComponent<Camera>();
    // Two mesh shapes are still live here, so the lists are kept per component type.
    EXPECT_TRUE(Camera::Live().empty());
    later.SetActive(true);
    EXPECT_EQ(Camera::Live(), (std::vector<Camera*>{&camera}));
}

TEST_F(RenderComponentsTest, DescribedFieldsReadAndWriteTheCamera) {
    auto& camera = Make<Camera>("Main", "MainCamera");
    const ClassInfo& info = camera.Info();
    ASSERT_NE(info.Field("farClipPlane"), nullptr);
    // The value is an integer and the field a float: set converts it and reports success.
    EXPECT_TRUE(info.Field("farClipPlane")->set(&camera, Value(1)));
    EXPECT_FLOAT_EQ(camera.farClipPlane, 1);
    // An enumerated field is written by its number, here 1 for SolidColor.
    EXPECT_TRUE(info.Field("clearFlags")->set(&camera, Value(1)));
    EXPECT_EQ(camera.clearFlags, Camera::ClearFlags::SolidColor);
    // Text does not convert to a number, so set returns false instead of writing something made
    // up.
    EXPECT_FALSE(info.Field("fieldOfView")->set(&camera, Value("wide")));
}

TEST_F(RenderComponentsTest, MainLightIsTheFirstActiveOne) {
    auto& sun = Make<Light>("Sun");
    auto& fill = Make<Light>("Fill");
    EXPECT_EQ(Light::main(), &sun);
    sun.gameObject().SetActive(false);
    EXPECT_EQ(Light::main(), &fill);
}

TEST_F(RenderComponentsTest, RendererColourAndPropertiesComeFromItsSharedMaterialFirst) {
    auto& paint = Make<Material>("Paint");
    paint.color = {1, 0, 0, 1};
    paint.SetFloat("_Gloss", 0.5f);
    auto& body = Make<MeshRenderer>("Body");
    body.color = {0, 1, 0, 1};
    body.SetFloat("_Own", 2);
    EXPECT_EQ(body.EffectiveColor(), (Color{0, 1, 0, 1}));
    // Neither a material nor the renderer has the property, so the caller's fallback of 7 comes
    // back.
    EXPECT_FLOAT_EQ(body.EffectiveFloat("_Gloss", 7), 7);
    // From here the material is asked first, then the renderer, then the fallback: red wins over
    // the body's own green, while _Own is still found on the renderer.
    body.sharedMaterial = &paint;
    EXPECT_EQ(body.EffectiveColor(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(body.EffectiveFloat("_Gloss"), 0.5f);
    EXPECT_FLOAT_EQ(body.EffectiveFloat("_Own"), 2);
    // The renderer holds a pointer and reads through it at each call, so a later change of the
    // paint shows at once.
    paint.color = {0, 0, 1, 1};
    EXPECT_EQ(body.EffectiveColor(), (Color{0, 0, 1, 1}));
}

TEST_F(RenderComponentsTest, MaterialPropertiesKeepTheirLastValue) {
    auto& sky = Make<Material>("Sky");
    EXPECT_FALSE(sky.HasFloat("_Rotation"));
    EXPECT_FLOAT_EQ(sky.GetFloat("_Rotation", 3), 3);
    sky.SetFloat("_Rotation", 10);
    sky.SetFloat("_Rotation", sky.GetFloat("_Rotation") + 5);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Rotation"), 15);
    // The described field rotation and the property _Rotation are two ways to the same stored
    // value.
    EXPECT_EQ(sky.Info().Field("rotation")->get(&sky).as<float>(), 15);
    sky.SetColor("_HorizonColor", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(sky.GetColor("_HorizonColor"), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(RenderComponentsTest, CurrentSettingsAreTheLastActiveOnes) {
    EXPECT_EQ(RenderSettings::current(), nullptr);
    auto& first = Make<RenderSettings>("First");
    auto& second = Make<RenderSettings>("Second");
    // The newest active settings win, the reverse of Light::main, where the oldest active light
    // does.
    EXPECT_EQ(RenderSettings::current(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(RenderSettings::current(), &first);
}

// The expected factor runs from 0, no fog, to 1, nothing but fog. The rows below fill the fields
// by position, so their order matters.
struct FogCase {
    RenderSettings::FogMode mode;
    bool on;
    float start, end, density, distance, expected;
};

class FogTest : public ::testing::TestWithParam<FogCase> {};

TEST_P(FogTest, FactorFollowsTheMode) {
    const FogCase c = GetParam();
    // This fixture has no engine of its own, so each case makes one before it creates an object.
    Engine engine;
    auto& s = GameObject::Create("Settings").AddComponent<RenderSettings>();
    s.fog = c.on;
    s.fogMode = c.mode;
    s.fogStartDistance = c.start;
    s.fogEndDistance = c.end;
    s.fogDensity = c.density;
    EXPECT_NEAR(s.FogFactor(c.distance), c.expected, 1e-4f);
}

using Mode = RenderSettings::FogMode;
// Linear fog from 50 to 150 gives (100 - 50) / 100 = 0.5 at 100 and is held to 0 and 1 outside.
// Exponential fog is 1 - e^-(density * distance): 0.01 * 100 = 1 gives 0.632121. Fog that is off
// gives 0 even at 500, far past its end.
INSTANTIATE_TEST_SUITE_P(Cases, FogTest,
                         ::testing::Values(FogCase{Mode::Linear, false, 0, 100, 0, 500, 0},
                                           FogCase{Mode::Linear, true, 50, 150, 0, 10, 0},
                                           FogCase{Mode::Linear, true, 50, 150, 0, 100, 0.5f},
                                           FogCase{Mode::Linear, true, 50, 150, 0, 900, 1},
                                           // An empty span must not divide by zero.
                                           FogCase{Mode::Linear, true, 80, 80, 0, 79, 0},
                                           FogCase{Mode::Linear, true, 80, 80, 0, 80, 1},
                                           FogCase{Mode::Exponential, true, 0, 0, 0.01f, 100,
                                                   0.632121f},
                                           FogCase{Mode::Exponential, true, 0, 0, 0.01f, 0, 0}));

}  // namespace
}  // namespace sky
