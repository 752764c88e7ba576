// Track props, each driven by stepping a headless engine with physics and tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "frontend/sound_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "track/track.h"

namespace sky {
namespace {

// Builds small scenes around the track props, steps the engine by hand and checks what the props
// did to transforms, active flags, a material value, the log or the played sounds. PropTest owns
// the engine, the physics world and the shared objects, and RotateToNormalTest adds a tilted road
// to it. Table-driven tests set a prop's fields before the first frame, run frames, compare, then
// clear up for the next case. Trigger arrivals are made by calling OnTriggerEnter directly, so no
// body has to move. Time scale and the sound list are static state and must be reset between uses.
constexpr float kTol = 1e-3f;

// The checks are non-fatal, so one call can report all three axes. The text in what names the
// failing table case.
void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Angle between two rotations, degrees.
float AngleBetween(Quat a, Quat b) {
    // A rotation and its negated quaternion describe the same turn, so the sign of the dot product
    // is dropped.
    const float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The dot product is the cosine of half the angle, hence the factor of 2. A 90 degree turn
    // gives 0.7071, acos gives 45 degrees, and doubling gives 90. The min keeps a product that
    // rounds to just over 1 from turning acos into NaN.
    return 2 * std::acos(std::min(1.0f, d)) * 180 / 3.14159265f;
}

// Members are built in declaration order and destroyed in reverse. The engine therefore exists
// before the game objects are created, and it goes away before the world that it was handed as a
// system. Keep that order when adding members.
class PropTest : public ::testing::Test {
  protected:
    PropTest() {
        engine.AddSystem(&world);
        tweens = std::make_unique<TweenManager>();
        DevLog::Clear();
        car.tag = "Player";
        car.AddComponent<BoxCollider>();
        rock.AddComponent<BoxCollider>();
        // The participants the props reach, on an inactive object so that their own hooks stay
        // out of these tests.
        participants.SetActive(false);
        context.levelManager = &participants.AddComponent<LevelManager>();
        auto& sound = participants.AddComponent<SoundManager>();
        // The third name, index 2, is the effect that the SetSceneObject test expects to be
        // played.
        sound.audioClips = {"click", "checkpoint", "whoosh"};
        sound.audioSource = &speaker.AddComponent<AudioSource>();
        context.soundManager = &sound;
        // The list is reached through the class, not through this fixture's own manager, so sounds
        // from an earlier test would still be in it.
        SoundManager::ClearPlayedSounds();
    }
    // Some tests change the global time scale. Restoring it in the destructor also covers tests
    // that stop early on a failed ASSERT.
    ~PropTest() override { Time::SetTimeScale(1); }

    // The car carries the "Player" tag and the rock is given none. The props are expected to react
    // to the first and ignore the second.
    Collider& Entering(bool player) { return *(player ? car : rock).GetComponent<BoxCollider>(); }
    // Converts seconds to frames at 60 per second, so 0.25 gives 15 frames. Rounding keeps a
    // product just under a whole number from losing a frame.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s * 60))); }

    PhysicsWorld world;
    Engine engine;
    std::unique_ptr<TweenManager> tweens;
    GameObject& car = GameObject::Create("Car");
    GameObject& rock = GameObject::Create("Rock");
    GameObject& participants = GameObject::Create("Participants");
    GameObject& speaker = GameObject::Create("Speaker");
    GameplayContext& context = GameObject::Create("Context").AddComponent<GameplayContext>();
};

// Follows one piece through sinking to y = -1000 and, if the player arrives, rising back to its
// recorded position. x and z must stay at 3 and 5 throughout.
TEST_F(PropTest, AutoMoveSinksAtStartAndRisesWhenThePlayerArrives) {
    struct Case {
        const char* name;
        bool enters, player;
        float expectedY;
    };
    const Case cases[] = {
        {"nobody comes: stays sunk", false, false, -1000},
        {"the player comes: back in place", true, true, 4},
        {"another collider: stays sunk", true, false, -1000},
    };
    for (const Case& c : cases) {
        GameObject& piece = GameObject::Create("Piece");
        piece.transform().SetLocalPosition({3, 4, 5});
        GameObject& trigger = GameObject::Create("Trigger");
        auto& mover = trigger.AddComponent<AutoMove>();
        mover.ObjectToRotate = &piece;
        // Checked before a frame has run, so the component has to register itself as soon as it is
        // added.
        EXPECT_EQ(AutoMove::instance, &mover);
        // The sink has to be complete within these 72 frames, because the next checks compare
        // against its end position.
        Seconds(1.2f);
        ExpectNear(mover.startingPosition, {3, 4, 5}, kTol, c.name);
        ExpectNear(piece.transform().localPosition(), {3, -1000, 5}, kTol, c.name);
        if (c.enters) mover.OnTriggerEnter(Entering(c.player));
        // 15 frames after the arrival the piece must be strictly between the two ends, which rules
        // out a jump straight back to the top.
        Seconds(0.25f);
        if (c.enters && c.player) {
            const float y = piece.transform().localPosition().y;
            EXPECT_GT(y, -1000) << "rising after a quarter second";
            EXPECT_LT(y, 4) << "still rising after a quarter second";
        }
        // Brings the total to 36 frames after the arrival, by which time the rise must have ended
        // exactly at y = 4.
        Seconds(0.35f);
        ExpectNear(piece.transform().localPosition(), {3, c.expectedY, 5}, kTol, c.name);
        GameObject::Destroy(&piece);
        GameObject::Destroy(&trigger);
        engine.Frame();
    }
}

// The end position cannot show which way the piece turned, because AngleBetween gives 0 between
// 270 and -90 degrees. The check taken 6 frames into the turn is there for that.
TEST_F(PropTest, AutoRotateTurnsTheShortestWayOnArrival) {
    struct Case {
        const char* name;
        bool player;
        Vec3 newRotation;
        Vec3 expected;
    };
    const Case cases[] = {
        {"player: turns to the new rotation", true, {0, 90, 0}, {0, 90, 0}},
        {"player: 270 is reached by turning back 90", true, {0, 270, 0}, {0, 270, 0}},
        {"another collider: no turn", false, {0, 90, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject& piece = GameObject::Create("Piece");
        auto& turn = GameObject::Create("Trigger").AddComponent<AutoRotate>();
        turn.ObjectToRotate = &piece;
        turn.newRotation = c.newRotation;
        EXPECT_EQ(AutoRotate::instance, &turn);
        engine.Frame();
        turn.OnTriggerEnter(Entering(c.player));
        Seconds(0.1f);
        // Never further from the start than the target is: the short way round.
        EXPECT_LE(AngleBetween(piece.transform().localRotation(), Quat{}), 90.01f) << c.name;
        Seconds(0.5f);
        // By now 36 frames have passed since the arrival and the turn must be finished. For the
        // other collider the target is the unturned rotation.
        EXPECT_LT(AngleBetween(piece.transform().localRotation(), Quat::Euler(c.expected)), 0.1f)
            << c.name;
        GameObject::Destroy(&piece);
        GameObject::Destroy(&turn.gameObject());
        engine.Frame();
    }
}

// With z set, one frame must remove the 30 degrees of roll and leave pitch and yaw alone. With it
// clear, the rotation must come through unchanged.
TEST_F(PropTest, BoundRotationClearsRollOnlyWhenAsked) {
    struct Case {
        bool z;
        Vec3 start, expected;
    };
    const Case cases[] = {
        {true, {10, 20, 30}, {10, 20, 0}},
        {false, {10, 20, 30}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        GameObject& o = GameObject::Create("Body");
        o.transform().SetEulerAngles(c.start);
        // The flag is set after the component is added but before the first frame, so the prop
        // must read it while running and not on being added.
        o.AddComponent<BoundRotation>().z = c.z;
        engine.Frame();
        EXPECT_LT(AngleBetween(o.transform().rotation(), Quat::Euler(c.expected)), 0.1f) << c.z;
        GameObject::Destroy(&o);
        engine.Frame();
    }
}

// The expected position on each axis is start + sin(game time * speed) * delta. Game time includes
// the time scale, so at 1.2 the 240 frames cover 4.8 seconds of sway instead of 4.
TEST_F(PropTest, LeftRightMoveSwaysOnScaledGameTime) {
    struct Case {
        const char* name;
        float delta, x, y, z, timeScale;
    };
    const Case cases[] = {
        {"along x at the default delta", 1.5f, 2, 0, 0, 1},
        {"up and down, small", 0.5f, 0, 1, 0, 1},
        {"two axes under the resumed time scale", 1.5f, 2, 0, 3, 1.2f},
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        GameObject& o = GameObject::Create("Platform");
        o.transform().SetLocalPosition({1, 2, 3});
        auto& sway = o.AddComponent<LeftRightMove>();
        sway.delta = c.delta;
        sway.Xspeed = c.x;
        sway.Yspeed = c.y;
        sway.Zspeed = c.z;
        // Starts the low bounds far above and the high bounds far below the positions in use, so
        // the first frame replaces them all.
        Vec3 lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
        for (int frame = 0; frame < 240; ++frame) {
            engine.Frame();
            const Vec3 p = o.transform().localPosition();
            const double t = Time::time();
            // Set in the last physics step of the frame: at most one step of game time ago.
            const Vec3 expected = Vec3{1, 2, 3} + Vec3{static_cast<float>(std::sin(t * c.x)),
                                                       static_cast<float>(std::sin(t * c.y)),
                                                       static_cast<float>(std::sin(t * c.z))} *
                                                      c.delta;
            // A sine changes no faster than its speed, so one 0.02 s step moves the platform by at
            // most delta * speed * step. The first case gives 1.5 * 2 * 0.02 = 0.06. The fastest
            // axis sets the bound for all three.
            const float stepSwing = c.delta * std::max({c.x, c.y, c.z}) * 0.02f * c.timeScale;
            ExpectNear(p, expected, stepSwing + 1e-3f, c.name);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        // Four seconds cover a whole swing on every moving axis; a still axis stays put.
        const Vec3 speeds{c.x, c.y, c.z};
        const float axis[3][2] = {{lo.x, hi.x}, {lo.y, hi.y}, {lo.z, hi.z}};
        const float start[3] = {1, 2, 3};
        const float speed[3] = {speeds.x, speeds.y, speeds.z};
        for (int a = 0; a < 3; ++a) {
            // A speed of zero leaves sin(0) = 0, so both bounds of that axis must equal its start.
            const float reach = speed[a] == 0 ? 0 : c.delta;
            // Frames seldom land exactly on the peak of the swing, so the bounds are allowed to
            // miss it by 0.05.
            EXPECT_NEAR(axis[a][0], start[a] - reach, 0.05f) << c.name << " axis " << a;
            EXPECT_NEAR(axis[a][1], start[a] + reach, 0.05f) << c.name << " axis " << a;
        }
        GameObject::Destroy(&o);
        engine.Frame();
    }
}

// Moves the platform while it is inactive and then enables it. If the start were recorded just
// once, the platform would go on swaying around its old place.
TEST_F(PropTest, LeftRightMoveRecordsItsStartWhenEnabledAgain) {
    GameObject& o = GameObject::Create("Platform");
    auto& sway = o.AddComponent<LeftRightMove>();
    sway.Xspeed = 2;
    Seconds(0.5f);
    o.SetActive(false);
    o.transform().SetLocalPosition({10, 0, 0});
    o.SetActive(true);
    // Reads startPos through the class description and before another frame runs, so the new start
    // must be recorded during SetActive itself.
    EXPECT_EQ(sway.Info().Field("startPos")->get(&sway).as<Vec3>(), (Vec3{10, 0, 0}));
    Seconds(1);
    // The phase comes from total game time and does not restart on enabling. The tolerance covers
    // one physics step, 1.5 * 2 * 0.02 = 0.06, with a little to spare.
    EXPECT_NEAR(o.transform().localPosition().x, 10 + 1.5f * std::sin(Time::time() * 2), 0.07f);
}

// The target first takes the opposite of status, and the player's arrival switches it to status.
// With status true the bridge therefore starts hidden and then appears.
TEST_F(PropTest, SetSceneObjectSwitchesOnArrivalAndPlaysEffectTwo) {
    struct Case {
        bool status, playSound, player;
        bool activeAtStart, activeAfter;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {true, true, true, false, true, {2}},
        {false, true, true, true, false, {2}},
        {true, false, true, false, true, {}},
        {true, true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        // Without this, the 2 recorded by an earlier case would still be in the list compared
        // below.
        SoundManager::ClearPlayedSounds();
        GameObject& bridge = GameObject::Create("Bridge");
        auto& toggle = GameObject::Create("Trigger").AddComponent<SetSceneObject>();
        toggle.sceneObject = &bridge;
        toggle.status = c.status;
        toggle.playSound = c.playSound;
        // Differs from 2, so a 2 in the sound list cannot have come from this field.
        toggle.audioClipIndex = 7;
        toggle.context = &context;
        EXPECT_EQ(SetSceneObject::instance, &toggle);
        // The opposite state is applied during this frame at the latest, so the fields have to be
        // filled in before it.
        engine.Frame();
        EXPECT_EQ(bridge.activeSelf(), c.activeAtStart) << c.status;
        toggle.OnTriggerEnter(Entering(c.player));
        EXPECT_EQ(bridge.activeSelf(), c.activeAfter) << c.status;
        EXPECT_EQ(SoundManager::PlayedSounds(), c.sounds) << c.status << c.playSound << c.player;
        GameObject::Destroy(&bridge);
        GameObject::Destroy(&toggle.gameObject());
        engine.Frame();
    }
}

// 60 frames make one second of real time. From a rotation of 5, speed 10 gives 15 at normal scale
// and 5 + 10 * 0.5 = 10 at half scale, while speed -3 goes down to 2.
TEST_F(PropTest, SkyBoxRotatorGrowsTheRotationByScaledFrameTime) {
    struct Case {
        float speed, timeScale, after;
    };
    const Case cases[] = {{10, 1, 15}, {10, 0.5f, 10}, {0, 1, 5}, {-3, 1, 2}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        GameObject& sky = GameObject::Create("Sky");
        // The material sits on the same object as the rotator, so a single Destroy ends both.
        auto& material = sky.AddComponent<Material>();
        material.SetFloat("_Rotation", 5);
        auto& rotator = sky.AddComponent<SkyBoxRotator>();
        rotator.skyBoxMaterial = &material;
        rotator.rotationSpeed = c.speed;
        EXPECT_EQ(SkyBoxRotator::instance, &rotator);
        engine.RunFrames(60);
        EXPECT_NEAR(material.GetFloat("_Rotation"), c.after, kTol) << c.speed << " " << c.timeScale;
        GameObject::Destroy(&sky);
        engine.Frame();
    }
}

TEST_F(PropTest, LookAtCameraFacesTheCameraEveryFrame) {
    GameObject& camera = GameObject::Create("Main Camera");
    GameObject& board = GameObject::Create("Billboard");
    board.transform().SetPosition({0, 0, 0});
    auto& look = board.AddComponent<LookAtCamera>();
    look.MainCamera = &camera;
    EXPECT_EQ(LookAtCamera::instance, &look);
    // The last place is above the board and off both axes, so it needs pitch as well as yaw and
    // makes the roll check below count.
    const Vec3 places[] = {{0, 0, 10}, {10, 0, 0}, {-5, 5, -5}};
    for (Vec3 at : places) {
        camera.transform().SetPosition(at);
        engine.Frame();
        // The board stands at the origin, so the camera's normalized position is also the
        // direction towards it.
        ExpectNear(board.transform().forward(), Normalized(at), 1e-3f, "faces the camera");
        EXPECT_NEAR(board.transform().right().y, 0, 1e-3f) << "no roll with world up as the hint";
    }
}

// Puts a body above a tilted road on layer 8, which a mask of 1 << 8 includes and 1 << 3 does not.
class RotateToNormalTest : public PropTest {
  protected:
    RotateToNormalTest() {
        ground.layer = 8;
        ground.transform().SetPosition({0, -5, 0});
        ground.transform().SetEulerAngles({0, 0, 20});  // tilted: its normal leans towards -x
        ground.AddComponent<BoxCollider>().size = {50, 1, 50};
        aid.transform().SetPosition({0, 2, 0});
    }
    GameObject& ground = GameObject::Create("Road");
    GameObject& aid = GameObject::Create("CarBody");
};

// The road must be found whether or not the car is in the air, but the body may turn to its normal
// only in the air.
TEST_F(RotateToNormalTest, FindsTheRoadBelowAndAlignsOnlyInTheAir) {
    struct Case {
        const char* name;
        int mask;
        bool inAir;
        bool hits;
    };
    const Case cases[] = {
        {"road layer, on the ground", 1 << 8, false, true},
        {"road layer, in the air", 1 << 8, true, true},
        {"other layers only", 1 << 3, true, false},
    };
    for (const Case& c : cases) {
        // The same body serves all cases, so the tilt left by the airborne case has to be undone
        // before the next one.
        aid.transform().SetRotation(Quat{});
        DevLog::Clear();
        context.levelManager->inAir = c.inAir;
        auto& r = aid.AddComponent<RotateToNormal>();
        r.layerMask = c.mask;
        r.context = &context;
        EXPECT_EQ(RotateToNormal::instance, &r);
        engine.RunFrames(30);
        EXPECT_EQ(r.Object, c.hits ? &ground : nullptr) << c.name;
        // Testing for an empty log first matters, since back() on an empty vector is undefined.
        EXPECT_EQ(!DevLog::Lines().empty() && DevLog::Lines().back() == "Yes", c.hits) << c.name;
        const float tilt = AngleBetween(aid.transform().rotation(), Quat{});
        if (c.hits && c.inAir) {
            // The road is rolled by 20 degrees, so the up vector of an aligned body has x =
            // sin(-20 degrees), about -0.342.
            EXPECT_NEAR(aid.transform().up().x, std::sin(-20 * 3.14159265f / 180), 0.02f) << c.name;
        } else {
            EXPECT_LT(tilt, 0.01f) << c.name;
        }
        // The component stays on the shared body, so it is switched off to keep it from turning
        // the body during later cases.
        r.SetEnabled(false);
    }
}

TEST_F(RotateToNormalTest, NothingWithinTheRayClearsTheObject) {
    ground.transform().SetPosition({0, -1000.5f, 0});  // 1001 below the ray's start: out of reach
    aid.transform().SetEulerAngles({0, 30, 0});
    auto& r = aid.AddComponent<RotateToNormal>();
    r.layerMask = 1 << 8;
    // Starts from a non-null object, so the null check below proves that a miss clears the field.
    // The mask and inAir would both allow a turn, which leaves distance as the reason for none.
    r.Object = &rock;
    r.context = &context;
    context.levelManager->inAir = true;
    engine.RunFrames(5);
    EXPECT_EQ(r.Object, nullptr);
    EXPECT_LT(AngleBetween(aid.transform().rotation(), Quat::Euler({0, 30, 0})), 0.1f);
}

// Fields are compared by position, so adding, removing or reordering one in a prop means updating
// its row here.
TEST_F(PropTest, EveryPropDescribesItsFieldsAndInstance) {
    struct Case {
        const ClassInfo& info;
        std::vector<std::string> fields;
        std::vector<std::string> ops;
    };
    const Case cases[] = {
        {AutoMove::StaticInfo(), {"instance", "ObjectToRotate", "startingPosition"}, {}},
        {AutoRotate::StaticInfo(), {"instance", "ObjectToRotate", "newRotation"}, {}},
        {BoundRotation::StaticInfo(), {"z"}, {}},
        {LeftRightMove::StaticInfo(), {"delta", "Xspeed", "Yspeed", "Zspeed", "startPos"}, {}},
        {RotateToNormal::StaticInfo(), {"instance", "Object", "layerMask", "context"}, {}},
        {SetSceneObject::StaticInfo(),
         {"instance", "sceneObject", "status", "playSound", "audioClipIndex", "context"},
         {}},
        {SkyBoxRotator::StaticInfo(), {"instance", "skyBoxMaterial", "rotationSpeed"}, {}},
        {LookAtCamera::StaticInfo(), {"instance", "MainCamera"}, {}},
        {BumpAnimation::StaticInfo(), {"instance", "bumpAmount"}, {"ResetCarBody"}},
        {FakeShadow::StaticInfo(),
         {"instance", "VehicleSceneManager", "layerMask", "sphereRadius", "Target", "offset",
          "FakeShadowMaterial", "lerpedColor", "Aplha1Color", "Aplha0Color"},
         {}},
    };
    for (const Case& c : cases) {
        // Has to be an ASSERT, because the loop below indexes both lists by the same i.
        ASSERT_EQ(c.info.fields.size(), c.fields.size()) << c.info.name;
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(c.info.fields[i].name, c.fields[i]) << c.info.name;
            EXPECT_EQ(c.info.fields[i].isStatic, c.fields[i] == "instance") << c.info.name;
        }
        for (const std::string& op : c.ops) EXPECT_NE(c.info.Op(op), nullptr) << c.info.name;
    }
    // The settings-only props register themselves and otherwise keep still.
    auto& bump = car.AddComponent<BumpAnimation>();
    auto& shadow = car.AddComponent<FakeShadow>();
    EXPECT_EQ(BumpAnimation::instance, &bump);
    EXPECT_EQ(FakeShadow::instance, &shadow);
    bump.bumpAmount = 0.3f;
    // Calls the operation by name, as a user of the class description would, with an empty
    // argument. The exact comparison below shows that neither the call nor the frames change
    // bumpAmount.
    BumpAnimation::StaticInfo().Op("ResetCarBody")->invoke(&bump, Value());
    engine.RunFrames(3);
    EXPECT_EQ(bump.bumpAmount, 0.3f);
}

}  // namespace
}  // namespace sky
