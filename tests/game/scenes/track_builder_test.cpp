// Building tracks: every committed track becomes objects with the shape its file describes.
#include "scenes/track_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "level/gameplay_context.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween.h"
#include "track/track.h"

namespace sky {
namespace {

// Builds tracks through BuildTrack from the loaded track data and compares the objects it returns
// with that data. A PhysicsWorld registered with an Engine stands behind every test, so rays can
// be cast at the built road and frames can be run. Tests that loop over levels destroy the track's
// root and run one frame before building the next. The joint test works on bare geometry instead:
// UpwardFaces collects triangles in world space and HeightOn finds where a vertical line meets
// them.
Vec3 V3(const trackfile::Vec3& v) {
    return {v[0], v[1], v[2]};
}

// Member order matters here. The world is declared before the engine that is given its address, so
// on teardown the engine goes first and never outlives the system it points to.
class TrackBuilderTest : public ::testing::Test {
  protected:
    // The member initialisers have run by now, so the context's GameObject already exists when the
    // world is added as a system and the tween manager is created.
    TrackBuilderTest() {
        engine.AddSystem(&world);
        tweens = std::make_unique<TweenManager>();
    }
    // Returns the data by value, so a test may edit its own copy before building, as the line
    // material test does.
    static trackfile::TrackData Load(int level) {
        auto r = trackfile::LoadTrackFile(trackfile::TrackPath(level));
        EXPECT_TRUE(r) << r.error;
        return *r.track;
    }

    // The options a gameplay set-up gives: its context for the props that reach it.
    TrackBuildOptions Options() {
        TrackBuildOptions options;
        options.context = &context;
        return options;
    }

    PhysicsWorld world;
    Engine engine;
    std::unique_ptr<TweenManager> tweens;
    // A reference to a component on a GameObject, not an owned member. Tests compare its address
    // with the context pointers that the built props hold.
    GameplayContext& context =
        GameObject::Create("GameplayContext").AddComponent<GameplayContext>();
};

TEST_F(TrackBuilderTest, EveryTrackBuildsWithItsVolumesAndPieces) {
    for (int level = 1; level <= trackfile::kTrackCount; ++level) {
        const trackfile::TrackData data = Load(level);
        BuiltTrack t = BuildTrack(data, Options());
        ASSERT_NE(t.root, nullptr);
        std::size_t solid = 0;
        // The comparison adds 0 or 1, so this counts the pieces with a shape. Pieces of kind None
        // are expected to have no object, which means t.pieces can be shorter than data.pieces and
        // the two can't be matched by plain index.
        for (const auto& p : data.pieces) solid += p.shape != trackfile::ShapeKind::None;
        EXPECT_EQ(t.pieces.size(), solid) << level;
        // Fatal on purpose, because the loop below uses one index for both lists.
        ASSERT_EQ(t.checkpoints.size(), data.checkpoints.size()) << level;
        for (std::size_t i = 0; i < t.checkpoints.size(); ++i) {
            // The revive point has to be the checkpoint's first child. It is compared in world
            // space, since the file gives revive positions in the track's coordinates and not
            // relative to the checkpoint's volume.
            GameObject* revive = t.checkpoints[i]->child(0);
            ASSERT_NE(revive, nullptr);
            EXPECT_EQ(revive->name, "RevivePoint");
            const Vec3 want{data.checkpoints[i].revive.position[0],
                            data.checkpoints[i].revive.position[1],
                            data.checkpoints[i].revive.position[2]};
            EXPECT_LT((revive->transform().position() - want).Length(), 1e-3f) << level;
            EXPECT_TRUE(t.checkpoints[i]->GetComponent<BoxCollider>()->isTrigger);
        }
        EXPECT_TRUE(t.finish->GetComponent<BoxCollider>()->isTrigger);
        EXPECT_EQ(t.failures.size(), data.failures.size());
        for (GameObject* f : t.failures) EXPECT_TRUE(f->GetComponent<BoxCollider>()->isTrigger);
        for (GameObject* p : t.pieces) {
            EXPECT_EQ(p->layer, kTrackLayer);
            EXPECT_NE(p->GetComponent<MeshShape>(), nullptr) << p->name;
            EXPECT_NE(p->GetComponent<Collider>(), nullptr) << p->name;
        }
        // The rotator must hold the same material that the built track reports, not an equal copy.
        EXPECT_EQ(t.sky->GetComponent<SkyBoxRotator>()->skyBoxMaterial, t.skyMaterial);
        GameObject::Destroy(t.root);
        engine.Frame();
    }
}

// Where a point lies in an object's own frame.
Vec3 LocalTo(const GameObject& o, Vec3 world) {
    // Undoes position and rotation but not scale, so the result stays in world units. For an
    // unrotated object at (10, 2, 0), the world point (10, 2.5, 3) becomes (0, 0.5, 3).
    return o.transform().rotation().Inverse() * (world - o.transform().position());
}

TEST_F(TrackBuilderTest, StartAndFinishLinesLieAcrossTheRoadWhereTheCarStartsAndFinishes) {
    for (int level = 1; level <= trackfile::kTrackCount; ++level) {
        SCOPED_TRACE(level);
        const trackfile::TrackData data = Load(level);
        BuiltTrack t = BuildTrack(data, Options());
        ASSERT_NE(t.startLine, nullptr);
        ASSERT_NE(t.finishLine, nullptr);
        for (GameObject* line : {t.startLine, t.finishLine}) {
            EXPECT_EQ(line->GetComponent<MeshShape>()->surface, SurfaceMaterial::Checker);
            EXPECT_EQ(line->GetComponent<Collider>(), nullptr);  // the wheels never feel it
            EXPECT_FALSE(line->GetComponent<MeshRenderer>()->castShadows);
        }
        // The start line: on the platform's top, just ahead of the car, across its width.
        const Vec3 platform{data.start.platform.size[0], data.start.platform.size[1],
                            data.start.platform.size[2]};
        const Vec3 start = LocalTo(*t.start, t.startLine->transform().position());
        const Vec3 spawn = LocalTo(*t.start, t.spawn->transform().position());
        // Together with the next check this keeps the line strictly above the surface but by less
        // than 3 cm. On a platform 1 high, the line's y must lie between 0.5 and 0.53.
        EXPECT_NEAR(start.y, platform.y / 2, 0.03f);
        EXPECT_GT(start.y, platform.y / 2);
        EXPECT_GT(start.z, spawn.z + 2);
        // Keeps half a metre between the line's centre and the platform's front edge. On a
        // platform 12 long, the centre may lie at most about 5.5 ahead of the middle.
        EXPECT_LT(start.z + 0.5f, platform.z / 2 + 1e-3f);
        EXPECT_EQ(t.startLine->parent(), t.start);
        // The finish line: inside the finish volume, on the finish piece's top.
        const Vec3 inVolume = LocalTo(*t.finish, t.finishLine->transform().position());
        EXPECT_LT(std::abs(inVolume.z), data.finish.size[2] / 2);
        // The line's parent is the piece it is painted on. Measuring the height in that piece's
        // own frame keeps the check valid if the piece is turned or sloped.
        GameObject* piece = t.finishLine->parent();
        ASSERT_NE(piece, nullptr);
        const Vec3 onPiece = LocalTo(*piece, t.finishLine->transform().position());
        EXPECT_NEAR(onPiece.y, piece->GetComponent<BoxCollider>()->size.get().y / 2, 0.03f);
        GameObject::Destroy(t.root);
        engine.Frame();
    }
}

TEST_F(TrackBuilderTest, TheFileCanPaintTheLinesInAnotherMaterial) {
    trackfile::TrackData data = Load(1);
    data.start.line = SurfaceMaterial::Hazard;
    data.pieces.back().line = SurfaceMaterial::Wood;
    // The finish line takes its material from the piece it lies on, so the edit above only means
    // something if the last piece is the finish.
    ASSERT_EQ(data.pieces.back().kind, trackfile::PieceKind::Finish);
    BuiltTrack t = BuildTrack(data, Options());
    EXPECT_EQ(t.startLine->GetComponent<MeshShape>()->surface, SurfaceMaterial::Hazard);
    EXPECT_EQ(t.finishLine->GetComponent<MeshShape>()->surface, SurfaceMaterial::Wood);
}

TEST_F(TrackBuilderTest, TheRoadIsSolidUnderEveryCentreLinePoint) {
    for (int level : {1, 25, 60}) {
        const trackfile::TrackData data = Load(level);
        BuiltTrack t = BuildTrack(data, Options());
        // Sink the dropping pieces and fix the swaying ones as the first second would.
        engine.RunFrames(90);
        std::size_t missing = 0;
        for (const auto& c : data.centreLine) {
            const Vec3 at{c.position[0], c.position[1], c.position[2]};
            RaycastHit hit;
            // The ray starts 1 above the centre point and is 1.6 long, so it reaches 0.6 below it.
            // A surface 0.5 too low is found and fails the height check, while one 0.7 too low
            // counts as missing.
            const bool found =
                world.Raycast(at + Vec3{0, 1, 0}, {0, -1, 0}, hit, 1.6f, LayerBit(kTrackLayer));
            if (!found) {
                // Only over a jump's gap, a sunk piece or a hidden bridge may the road be missing.
                ++missing;
                continue;
            }
            EXPECT_NEAR(hit.point.y, at.y, 0.35f) << "level " << level << " at " << at.z;
        }
        // Fewer than a tenth of the points may be missing, written as a product to stay in whole
        // numbers. With 200 points, 19 may be missing but 20 may not.
        EXPECT_LT(missing * 10, data.centreLine.size()) << "level " << level;
        GameObject::Destroy(t.root);
        engine.Frame();
    }
}

// A piece's upward faces for the eye, in the world.
std::vector<std::array<Vec3, 3>> UpwardFaces(const GameObject& piece) {
    // A box gives just its top, as two triangles sharing a diagonal, while another shape is
    // searched triangle by triangle. A piece without a MeshShape gives an empty list.
    std::vector<std::array<Vec3, 3>> out;
    const auto* shape = piece.GetComponent<MeshShape>();
    if (!shape) return out;
    const Transform& t = piece.transform();
    if (shape->kind == MeshShape::Kind::Box) {
        const Vec3 h = shape->size * 0.5f;
        const Vec3 a = t.TransformPoint({-h.x, h.y, -h.z}), b = t.TransformPoint({h.x, h.y, -h.z}),
                   c = t.TransformPoint({h.x, h.y, h.z}), d = t.TransformPoint({-h.x, h.y, h.z});
        out.push_back({a, b, c});
        out.push_back({a, c, d});
        return out;
    }
    for (std::size_t i = 0; i + 2 < shape->triangles.size(); i += 3) {
        std::array<Vec3, 3> f;
        for (std::size_t k = 0; k < 3; ++k)
            f[k] = t.TransformPoint(
                shape->vertices[static_cast<std::size_t>(shape->triangles[i + k])]);
        // Both winding orders are tried, so only the slope decides. The cosine of 60 degrees is
        // 0.5, so a face tilted less than 60 degrees from level is kept whichever way it winds.
        if (Normalized(Cross(f[1] - f[0], f[2] - f[0])).y > 0.5f ||
            Normalized(Cross(f[2] - f[0], f[1] - f[0])).y > 0.5f)
            out.push_back(f);
    }
    return out;
}

// Where a line straight down through (x, z) meets a face, if it does.
bool HeightOn(const std::array<Vec3, 3>& f, float x, float z, float& y) {
    // Solves for the point's barycentric weights in plan, then blends the corner heights with
    // them. For corners (0, 0, 0), (2, 1, 0) and (0, 0, 2) and the point x 1, z 0.5, d is 4, the
    // weights are 0.25, 0.5 and 0.25, and y is 0.5.
    const float d = (f[1].z - f[2].z) * (f[0].x - f[2].x) + (f[2].x - f[1].x) * (f[0].z - f[2].z);
    // A vertical face has no area in plan, and dividing by d would give meaningless weights.
    if (std::abs(d) < 1e-12f) return false;
    const float a = ((f[1].z - f[2].z) * (x - f[2].x) + (f[2].x - f[1].x) * (z - f[2].z)) / d;
    const float b = ((f[2].z - f[0].z) * (x - f[2].x) + (f[0].x - f[2].x) * (z - f[2].z)) / d;
    const float c = 1 - a - b;
    // Weights of exactly zero pass, so a point on an edge counts as on the face. On a miss, y
    // keeps its earlier value.
    if (a < 0 || b < 0 || c < 0) return false;
    y = a * f[0].y + b * f[1].y + c * f[2].y;
    return true;
}

TEST_F(TrackBuilderTest, NoHairlineOpensBetweenAStripsEndAndTheBoxItMeets) {
    // The track files round their numbers to a millimetre, so a strip's end and a turned box's
    // edge miss each other by a fraction of one: the rasteriser drops pixels along such a
    // hairline, and through them showed the box's dark end face. Looking straight down through
    // the middle of every such joint of every track, the eye meets road within a few
    // millimetres of the top.
    int joints = 0, gaps = 0;
    for (int level = 1; level <= trackfile::kTrackCount; ++level) {
        const trackfile::TrackData data = Load(level);
        BuiltTrack t = BuildTrack(data, Options());
        std::vector<const GameObject*> boxes;
        std::vector<std::pair<const GameObject*, const trackfile::Piece*>> strips;
        // Advances only for pieces that have a shape, which keeps t.pieces in step with
        // data.pieces. For the shapes Box, None, Strip, the strip is object 1 and not 2.
        std::size_t k = 0;
        for (const auto& piece : data.pieces) {
            if (piece.shape == trackfile::ShapeKind::None) continue;
            const GameObject* o = t.pieces[k++];
            if (piece.shape == trackfile::ShapeKind::Strip)
                strips.push_back({o, &piece});
            else
                boxes.push_back(o);
        }
        for (const auto& [strip, piece] : strips) {
            const Transform& st = strip->transform();
            for (const auto* end : {&piece->sections.front(), &piece->sections.back()}) {
                const Vec3 l = st.TransformPoint(V3(end->left)),
                           r = st.TransformPoint(V3(end->right));
                for (const GameObject* box : boxes) {
                    const auto* shape = box->GetComponent<MeshShape>();
                    const Vec3 h = shape->size * 0.5f;
                    // Tries both end edges of the box's top, since a strip may lead into the box
                    // or out of it.
                    for (const float zs : {-1.0f, 1.0f}) {
                        Vec3 bl = box->transform().TransformPoint({-h.x, h.y, zs * h.z});
                        Vec3 br = box->transform().TransformPoint({h.x, h.y, zs * h.z});
                        // A box may be turned so that its left corner lies at the strip's right.
                        // Swapping pairs each corner with its nearer partner before the distances
                        // are measured.
                        if ((bl - r).Length() < (bl - l).Length()) std::swap(bl, br);
                        // Both corners must lie within 5 mm, otherwise this edge and this strip
                        // end aren't a joint.
                        if ((bl - l).Length() > 0.005f || (br - r).Length() > 0.005f) continue;
                        ++joints;
                        // Counts joints whose corners miss each other by more than a tenth of a
                        // millimetre, the ones where a hairline could open.
                        gaps += std::max((bl - l).Length(), (br - r).Length()) > 1e-4f;
                        const auto faces = UpwardFaces(*strip), boxFaces = UpwardFaces(*box);
                        // Ten samples from 0.05 to 0.95, which keeps clear of the corners
                        // themselves.
                        for (float s = 0.05f; s < 1; s += 0.1f) {
                            // Halfway between the strip's edge and the box's edge, so where the
                            // two miss each other the sample falls inside the gap.
                            const Vec3 at = (Lerp(l, r, s) + Lerp(bl, br, s)) * 0.5f;
                            // If no face covers the sample, best stays far below the road and the
                            // check fails.
                            float best = -1e9f, y = 0;
                            for (const auto* set : {&faces, &boxFaces})
                                for (const auto& f : *set)
                                    if (HeightOn(f, at.x, at.z, y) && y < at.y + 0.001f)
                                        best = std::max(best, y);
                            EXPECT_GT(best, at.y - 0.005f)
                                << "level " << level << ": " << piece->id << " meets " << box->name
                                << " with a hairline at " << s;
                        }
                    }
                }
            }
        }
        GameObject::Destroy(t.root);
        engine.Frame();
    }
    // The case the test is about is there: joints that meet exactly, and some that miss.
    EXPECT_GT(joints, 100);
    EXPECT_GT(gaps, 0);
}

TEST_F(TrackBuilderTest, PropsAreWiredToTheirPieces) {
    for (int level : {11, 60}) {
        SCOPED_TRACE(level);
        const trackfile::TrackData data = Load(level);
        GameObject& camera = GameObject::Create("Main Camera");
        TrackBuildOptions options = Options();
        options.mainCamera = &camera;
        BuiltTrack t = BuildTrack(data, options);
        int moved = 0, turned = 0, switched = 0, swayed = 0;
        for (GameObject* trigger : t.triggers) {
            EXPECT_TRUE(trigger->GetComponent<BoxCollider>()->isTrigger);
            // A component whose target was left null adds nothing, so the totals below fail for an
            // unwired prop as well as for one that wasn't built.
            if (auto* m = trigger->GetComponent<AutoMove>()) moved += m->ObjectToRotate != nullptr;
            if (auto* r = trigger->GetComponent<AutoRotate>())
                turned += r->ObjectToRotate != nullptr;
            if (auto* s = trigger->GetComponent<SetSceneObject>())
                switched += s->sceneObject != nullptr && s->context == &context;
        }
        for (GameObject* p : t.pieces) {
            if (p->GetComponent<LeftRightMove>()) {
                // A swaying piece hangs under a parent named after it and has a kinematic body,
                // which follows its transform instead of forces.
                ++swayed;
                EXPECT_TRUE(p->GetComponent<Rigidbody>()->isKinematic);
                EXPECT_EQ(p->parent()->name, "Sway_" + p->name);
            }
        }
        int expectMoved = 0, expectTurned = 0, expectSwitched = 0, expectSwayed = 0;
        for (const auto& p : data.pieces) {
            expectMoved += p.prop.kind == trackfile::PropKind::AutoMove;
            expectTurned += p.prop.kind == trackfile::PropKind::AutoRotate;
            expectSwitched += p.prop.kind == trackfile::PropKind::SetSceneObject;
            expectSwayed += p.prop.kind == trackfile::PropKind::LeftRightMove;
        }
        EXPECT_EQ(moved, expectMoved);
        EXPECT_EQ(turned, expectTurned);
        EXPECT_EQ(switched, expectSwitched);
        EXPECT_EQ(swayed, expectSwayed);
        ASSERT_EQ(t.billboards.size(), data.billboards.size());
        for (std::size_t i = 0; i < t.billboards.size(); ++i) {
            GameObject* b = t.billboards[i];
            // Must be the very camera passed in the options, compared by address.
            EXPECT_EQ(b->GetComponent<LookAtCamera>()->MainCamera, &camera);
            // The words sit on the face the board turns to the camera, no wider than the board.
            const auto* words = b->GetComponentInChildren<TextMesh>();
            ASSERT_NE(words, nullptr);
            EXPECT_EQ(words->text, data.billboards[i].text);
            EXPECT_GT(words->transform().localPosition().z, 0.1f);
            EXPECT_GT(words->maxWidth, 0);
            EXPECT_LE(words->maxWidth, data.billboards[i].size[0]);
        }
        GameObject::Destroy(t.root);
        // The camera was created apart from the track, so destroying the root doesn't remove it.
        GameObject::Destroy(&camera);
        engine.Frame();
    }
}

TEST_F(TrackBuilderTest, CarAidsFollowTheTrackSettings) {
    struct Case {
        bool bound, normal;
    };
    // Runs all four combinations, so each aid is shown to depend on its own flag and not on the
    // other.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        GameObject& car = GameObject::Create("Car");
        AddCarAids(car, trackfile::CarAids{c.bound, c.normal}, &context);
        EXPECT_EQ(car.GetComponent<BoundRotation>() != nullptr, c.bound);
        EXPECT_EQ(car.GetComponent<RotateToNormal>() != nullptr, c.normal);
        if (c.normal) {
            // The mask holds one bit per layer, not the layer's number: layer 3 would give 8.
            EXPECT_EQ(car.GetComponent<RotateToNormal>()->layerMask, 1 << kTrackLayer);
            EXPECT_EQ(car.GetComponent<RotateToNormal>()->context, &context);
        }
        GameObject::Destroy(&car);
        engine.Frame();
    }
}

// A set-up that leaves out the context stops at once, naming the component and its field,
// instead of a prop that stays silent every time the car arrives.
TEST_F(TrackBuilderTest, ASetUpWithoutTheContextStopsNamingTheField) {
    const trackfile::TrackData data = Load(11);  // it has a switched piece
    // A death test runs its statement in a child process, so stopping there doesn't end this test.
    // The text is matched as a pattern against what the child writes to standard error.
    EXPECT_DEATH(BuildTrack(data), "Scene set-up left SetSceneObject.context unset on object");
    GameObject& car = GameObject::Create("Car");
    EXPECT_DEATH(AddCarAids(car, trackfile::CarAids{false, true}, nullptr),
                 "Scene set-up left RotateToNormal.context unset on object \"Car\"");
}

}  // namespace
}  // namespace sky
