// Track objects from file data. Static pieces are marked static for the renderer to merge;
// moving pieces ride kinematic bodies so that the car is carried, not pushed through.
#include "scenes/track_builder.h"

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/text_mesh.h"
#include "scenes/strip_top.h"
#include "scenes/track_material.h"
#include "scenes/track_uv.h"
#include "scenes/track_world.h"
#include "track/track.h"

namespace sky {
namespace {

using trackfile::Billboard;
using trackfile::Box;
using trackfile::CarAids;
using trackfile::Checkpoint;
using trackfile::Piece;
using trackfile::PieceKind;
using trackfile::PropKind;
using trackfile::Rgb;
using trackfile::Section;
using trackfile::ShapeKind;
using trackfile::TrackData;

Vec3 V(const trackfile::Vec3& v) {
    return {v[0], v[1], v[2]};
}
Color C(Rgb c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

void Place(GameObject& o, const trackfile::Vec3& position, const trackfile::Vec3& rotation) {
    o.transform().SetLocalPosition(V(position));
    o.transform().SetLocalEulerAngles(V(rotation));
}

GameObject& Volume(const std::string& name, GameObject& parent, const Box& box) {
    GameObject& o = GameObject::Create(name, &parent);
    Place(o, box.position, box.rotation);
    auto& collider = o.AddComponent<BoxCollider>();
    collider.size = V(box.size);
    collider.isTrigger = true;
    return o;
}

void Visible(GameObject& o, Color color, bool isStatic) {
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.primitive = MeshRenderer::Primitive::Shape;
    renderer.color = color;
    renderer.isStatic = isStatic;
}

void SolidBox(GameObject& o, const trackfile::Vec3& size, Color color, bool isStatic,
              SurfaceMaterial material, float roadStart) {
    auto& shape = o.AddComponent<MeshShape>();
    shape.SetBox(V(size), color);
    shape.surface = material;
    shape.surfaceStart = roadStart;
    o.AddComponent<BoxCollider>().size = V(size);
    Visible(o, color, isStatic);
}

// A thin painted line across a box's top, for the eye alone: at local z along the box, as long as
// given, as wide as the box. Lengths of whole chequer rows keep the squares whole.
GameObject& Line(const std::string& name, GameObject& box, Vec3 boxSize, float z, float length,
                 SurfaceMaterial material) {
    GameObject& o = GameObject::Create(name, &box);
    o.transform().SetLocalPosition({0, boxSize.y / 2 + 0.012f, z});
    const Vec3 size{boxSize.x, 0.02f, length};
    auto& shape = o.AddComponent<MeshShape>();
    shape.SetBox(size, Color{1, 1, 1, 1});
    shape.surface = material;
    Visible(o, Color{1, 1, 1, 1}, box.GetComponent<MeshRenderer>()->isStatic);
    o.GetComponent<MeshRenderer>()->castShadows = false;
    return o;
}

// Where an object lies along a box object's own z axis.
float AlongBox(const GameObject& box, const GameObject& o) {
    const Vec3 local = box.transform().rotation().Inverse() *
                       (o.transform().position() - box.transform().position());
    return local.z;
}

// How far a strip's apron reaches past each end, and how far it sinks there (metres).
constexpr float kApronLength = 0.03f;
constexpr float kApronDrop = 0.004f;
// How finely each of a strip's triangles is cut for the eye: enough that the stripes show no bend.
constexpr int kStripTopCuts = 4;

// A strip's slab for the eye and its top surface for the wheels. For the eye alone, a narrow
// apron leans down past each end, under the next piece's top: the track file's rounded numbers
// leave a hairline of up to a millimetre between a strip's end and a turned box's edge, and the
// rasteriser drops pixels along it, through which the next piece's dark end face showed as a
// dotted crack. Through the hairline the eye now meets road.
void SolidStrip(GameObject& o, const Piece& piece, Color color, bool isStatic, bool moving,
                float roadStart) {
    const std::size_t n = piece.sections.size();
    std::vector<Vec3> top;
    top.reserve(2 * n);
    for (const Section& s : piece.sections) {
        top.push_back(V(s.left));
        top.push_back(V(s.right));
    }
    std::vector<int> surface;
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int l = 2 * i, r = 2 * i + 1, l2 = 2 * i + 2, r2 = 2 * i + 3;
        surface.insert(surface.end(), {l, l2, r, r, l2, r2});
    }

    std::vector<Vec3> slab = top;
    for (const Vec3& v : top) slab.push_back(v - Vec3{0, piece.thickness, 0});
    const int b = static_cast<int>(top.size());
    std::vector<int> faces;
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int l = 2 * i, r = 2 * i + 1, l2 = 2 * i + 2, r2 = 2 * i + 3;
        faces.insert(faces.end(), {b + l, b + r, b + l2, b + r, b + r2, b + l2});  // bottom
        faces.insert(faces.end(), {l, b + l, l2, l2, b + l, b + l2});              // left side
        faces.insert(faces.end(), {r, r2, b + r, r2, b + r2, b + r});              // right side
    }
    // The aprons' corners follow the slab's, first the start's (left, right), then the end's.
    const int apron = static_cast<int>(slab.size());
    if (n >= 2) {
        auto past = [&](int end, int inner) {
            const Vec3 out = Normalized((top[2 * end] + top[2 * end + 1]) -
                                        (top[2 * inner] + top[2 * inner + 1]));
            for (int side = 0; side < 2; ++side)
                slab.push_back(top[2 * end + side] + out * kApronLength - Vec3{0, kApronDrop, 0});
        };
        const int last = static_cast<int>(n) - 1;
        past(0, 1);
        past(last, last - 1);
        const int l = 2 * last, r = l + 1, sl = apron, sr = apron + 1, el = apron + 2,
                  er = apron + 3;
        faces.insert(faces.end(), {sl, 0, sr, sr, 0, 1});  // before the first section
        faces.insert(faces.end(), {l, el, r, r, el, er});  // after the last
    }
    auto& shape = o.AddComponent<MeshShape>();
    shape.surface = trackfile::MaterialOf(piece);
    // The top's corners come first in the slab, left and right of each section. The underside's
    // corners take their top's (never read: an underside is not a top), so that the aprons'
    // corners, which follow, can carry the end sections' road. The drawn top comes last.
    const std::vector<trackfile::SectionUv> uvs = trackfile::StripTopUvs(piece, roadStart);
    for (int pass = 0; pass < 2; ++pass)
        for (const trackfile::SectionUv& uv : uvs) {
            shape.uvs.push_back(uv.left);
            shape.uvs.push_back(uv.right);
        }
    if (n >= 2)
        for (const trackfile::SectionUv* uv : {&uvs.front(), &uvs.back()}) {
            shape.uvs.push_back(uv->left);
            shape.uvs.push_back(uv->right);
        }
    StripTop drawn = BuildStripTop(top, uvs, kStripTopCuts);
    const int first = static_cast<int>(slab.size());
    shape.normals.assign(slab.size(), Vec3{});
    slab.insert(slab.end(), drawn.vertices.begin(), drawn.vertices.end());
    shape.uvs.insert(shape.uvs.end(), drawn.uvs.begin(), drawn.uvs.end());
    shape.normals.insert(shape.normals.end(), drawn.normals.begin(), drawn.normals.end());
    for (int corner : drawn.triangles) faces.push_back(first + corner);
    shape.SetTriangles(std::move(slab), std::move(faces), color);
    auto& collider = o.AddComponent<MeshCollider>();
    collider.convex = moving;
    collider.SetMesh(std::move(top), std::move(surface));
    Visible(o, color, isStatic);
}

GameObject& BuildPiece(const Piece& piece, float roadStart, GameObject& root,
                       const TrackBuildOptions& options, BuiltTrack& out) {
    const bool moving = piece.prop.kind == PropKind::LeftRightMove ||
                        piece.prop.kind == PropKind::AutoMove ||
                        piece.prop.kind == PropKind::AutoRotate;
    GameObject* parent = &root;
    if (piece.prop.kind == PropKind::LeftRightMove) {
        // The sway runs in the pivot's frame: x across the road, z along it.
        GameObject& pivot = GameObject::Create("Sway_" + piece.id, &root);
        Place(pivot, piece.position, piece.rotation);
        parent = &pivot;
    }
    GameObject& o = GameObject::Create(piece.id, parent);
    o.layer = kTrackLayer;
    if (parent == &root) Place(o, piece.position, piece.rotation);
    const Color color = C(piece.color);
    if (piece.shape == ShapeKind::Strip) {
        SolidStrip(o, piece, color, !moving && piece.prop.kind == PropKind::None, moving,
                   roadStart);
    } else {
        SolidBox(o, piece.size, color, !moving && piece.prop.kind == PropKind::None,
                 trackfile::MaterialOf(piece), roadStart);
    }
    if (moving) {
        auto& body = o.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
    }
    out.pieces.push_back(&o);

    switch (piece.prop.kind) {
        case PropKind::None:
            break;
        case PropKind::LeftRightMove: {
            auto& sway = o.AddComponent<LeftRightMove>();
            sway.delta = piece.prop.delta;
            sway.Xspeed = piece.prop.xSpeed;
            sway.Yspeed = piece.prop.ySpeed;
            sway.Zspeed = piece.prop.zSpeed;
            break;
        }
        case PropKind::AutoMove:
        case PropKind::AutoRotate:
        case PropKind::SetSceneObject: {
            GameObject& trigger = Volume("Trigger_" + piece.id, root, *piece.prop.trigger);
            out.triggers.push_back(&trigger);
            if (piece.prop.kind == PropKind::AutoMove) {
                trigger.AddComponent<AutoMove>().ObjectToRotate = &o;
            } else if (piece.prop.kind == PropKind::AutoRotate) {
                auto& turn = trigger.AddComponent<AutoRotate>();
                turn.ObjectToRotate = &o;
                turn.newRotation = V(piece.prop.newRotation);
            } else {
                auto& toggle = trigger.AddComponent<SetSceneObject>();
                toggle.sceneObject = &o;
                toggle.status = piece.prop.status;
                toggle.playSound = piece.prop.playSound;
                toggle.audioClipIndex = piece.prop.audioClipIndex;
                toggle.context = options.context;
                RequireWired(toggle, "context", options.context);
            }
            break;
        }
    }
    return o;
}

void BuildAll(const TrackData& track, const TrackBuildOptions& options, BuiltTrack& out) {
    GameObject& root = GameObject::Create(options.rootName, options.parent);
    out.root = &root;

    GameObject& start = GameObject::Create("StartPlatform", &root);
    start.layer = kTrackLayer;
    Place(start, track.start.platform.position, track.start.platform.rotation);
    SolidBox(start, track.start.platform.size, C(track.start.color), true, SurfaceMaterial::Asphalt,
             0);
    out.start = &start;
    GameObject& spawn = GameObject::Create("SpawnPoint", &start);
    spawn.transform().SetPosition(V(track.start.spawn.position));
    spawn.transform().SetEulerAngles(V(track.start.spawn.rotation));
    out.spawn = &spawn;
    // Just ahead of the car's nose.
    const Vec3 platform = V(track.start.platform.size);
    const float startZ = std::min(AlongBox(start, spawn) + 3.0f, platform.z / 2 - 0.5f);
    out.startLine = &Line("StartLine", start, platform, startZ, 1.0f,
                          track.start.line.value_or(trackfile::kLineMaterial));

    const Piece* finishPiece = nullptr;
    GameObject* finishObject = nullptr;
    const std::vector<float> roadStarts = trackfile::RoadStarts(track);
    for (std::size_t i = 0; i < track.pieces.size(); ++i) {
        const Piece& piece = track.pieces[i];
        if (piece.shape == ShapeKind::None) continue;
        GameObject& o = BuildPiece(piece, roadStarts[i], root, options, out);
        if (piece.kind == PieceKind::Finish && piece.shape == ShapeKind::Box && !finishPiece) {
            finishPiece = &piece;
            finishObject = &o;
        }
    }

    for (std::size_t i = 0; i < track.checkpoints.size(); ++i) {
        const Checkpoint& c = track.checkpoints[i];
        GameObject& cp = Volume("Checkpoint" + std::to_string(i + 1), root, c.volume);
        GameObject& revive = GameObject::Create("RevivePoint", &cp);
        revive.transform().SetPosition(V(c.revive.position));
        revive.transform().SetEulerAngles(V(c.revive.rotation));
        out.checkpoints.push_back(&cp);
    }
    out.finish = &Volume("Finish", root, track.finish);
    if (finishPiece) {
        // Across the finish piece where the finish volume crosses it, kept on the piece.
        const float half = finishPiece->size[2] / 2 - 1.0f;
        const float z = std::clamp(AlongBox(*finishObject, *out.finish), -half, half);
        out.finishLine = &Line("FinishLine", *finishObject, V(finishPiece->size), z, 2.0f,
                               finishPiece->line.value_or(trackfile::kLineMaterial));
    }
    for (std::size_t i = 0; i < track.failures.size(); ++i) {
        out.failures.push_back(
            &Volume("Failure" + std::to_string(i + 1), root, track.failures[i].volume));
    }

    GameObject& sky = GameObject::Create("Sky", &root);
    auto& material = sky.AddComponent<Material>();
    material.shader = "Skybox";
    material.color = C(track.sky.top);
    material.SetColor("_HorizonColor", C(track.sky.horizon));
    material.SetFloat("_Rotation", track.sky.rotation);
    auto& rotator = sky.AddComponent<SkyBoxRotator>();
    rotator.skyBoxMaterial = &material;
    rotator.rotationSpeed = track.sky.rotationSpeed;
    out.sky = &sky;
    out.skyMaterial = &material;
    BuildWorld(track, root);

    for (std::size_t i = 0; i < track.billboards.size(); ++i) {
        const Billboard& b = track.billboards[i];
        GameObject& board = GameObject::Create("Billboard" + std::to_string(i + 1), &root);
        board.transform().SetLocalPosition(V(b.position));
        board.AddComponent<MeshShape>().SetBox({b.size[0], b.size[1], 0.2f}, C(b.color));
        Visible(board, C(b.color), false);
        if (options.mainCamera) board.AddComponent<LookAtCamera>().MainCamera = options.mainCamera;
        // The words on the face the board turns to the camera, dark on the light board.
        GameObject& words = GameObject::Create("Text", &board);
        words.transform().SetLocalPosition({0, 0, 0.11f});
        auto& label = words.AddComponent<TextMesh>();
        label.text = b.text;
        label.color = {0.08f, 0.09f, 0.14f, 1};
        label.characterSize = b.size[1] * 0.5f;
        label.maxWidth = b.size[0] * 0.9f;
        out.billboards.push_back(&board);
    }
}

}  // namespace

BuiltTrack BuildTrack(const TrackData& track, const TrackBuildOptions& options) {
    BuiltTrack out;
    // Held awakening lets every field be filled before the props' Awake and OnEnable run.
    Engine::Get().Build([&] { BuildAll(track, options, out); });
    return out;
}

void AddCarAids(GameObject& car, const CarAids& aids, GameplayContext* context) {
    if (aids.boundRotationZ) car.AddComponent<BoundRotation>().z = true;
    if (aids.rotateToNormal) {
        auto& align = car.AddComponent<RotateToNormal>();
        align.layerMask = 1 << kTrackLayer;
        align.context = context;
        RequireWired(align, "context", context);
    }
}

}  // namespace sky
