// A built track's swaying piece: its kinematic body follows the prop, and its sway pivot, into
// the physics world on every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "scenes/track_builder.h"

namespace sky {
namespace {

class MovingPieceTest : public ::testing::Test {
  protected:
    MovingPieceTest() {
        engine.AddSystem(&world);
        tweens = std::make_unique<TweenManager>();
        trackfile::TrackData data;
        trackfile::Piece piece;
        piece.id = "p01";
        piece.position = {10, 5, 20};
        piece.rotation = {0, 90, 0};
        piece.size = {9, 0.6f, 12};
        piece.prop.kind = trackfile::PropKind::LeftRightMove;
        piece.prop.delta = 2;
        piece.prop.xSpeed = 1.5f;
        data.pieces.push_back(piece);
        track = BuildTrack(data);
        sway = track.pieces[0]->parent();
        body = track.pieces[0]->GetComponent<Rigidbody>();
    }

    // Where the ray straight down through (x, z) meets the piece's top, or -1.
    float TopAt(float x, float z) {
        RaycastHit hit;
        if (!world.Raycast({x, 50, z}, {0, -1, 0}, hit, 100) || hit.rigidbody != body) return -1;
        return hit.point.y;
    }

    PhysicsWorld world;
    Engine engine;
    std::unique_ptr<TweenManager> tweens;
    BuiltTrack track;
    GameObject* sway = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(MovingPieceTest, TheBodyFollowsTheSwayEveryStepAndMovesWithItsPivot) {
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->isKinematic);
    const Transform& piece = track.pieces[0]->transform();
    float travelled = 0, fastest = 0;
    Vec3 last = piece.position();
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame();
        const Vec3 shown = piece.position();
        const Vec3 simulated = body->position();
        EXPECT_NEAR(simulated.x, shown.x, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(simulated.y, shown.y, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(simulated.z, shown.z, 1e-5f) << "frame " << frame;
        travelled += (shown - last).Length();
        fastest = std::max(fastest, body->velocity().Length());
        last = shown;
    }
    // The pivot turns the sway onto world z; a second of it covers well over a metre.
    EXPECT_GT(travelled, 1.0f);
    EXPECT_NEAR(last.x, 10, 1e-4f);
    EXPECT_GT(fastest, 1.0f) << "Bullet derives the kinematic body's velocity from the move";
    EXPECT_NEAR(TopAt(10, last.z), 5.3f, 1e-4f);

    // Moving the pivot carries the piece and its body with it, without a write to the piece.
    sway->transform().SetPosition({40, 8, 20});
    engine.RunFrames(2);  // at 60 frames a second, one of any two holds a physics step
    const Vec3 moved = piece.position();
    EXPECT_NEAR(moved.x, 40, 1e-4f);
    EXPECT_NEAR(body->position().x, 40, 1e-5f);
    EXPECT_NEAR(body->position().z, moved.z, 1e-5f);
    EXPECT_NEAR(TopAt(40, moved.z), 8.3f, 1e-4f);
    EXPECT_EQ(TopAt(10, last.z), -1) << "nothing is left at the old place";
}

}  // namespace
}  // namespace sky
