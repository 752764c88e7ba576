// Gathering meshes and merging the ones that stay still.
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/render/material.h"
#include "platform/sdl/car_mesh.h"
#include "platform/sdl/surface_mesh.h"
#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/wheel_collider.h"

namespace sky::gl {
namespace {

// Sorts the live car bodies, renderers and shapes into two sets of draws on each Gather: separate
// dynamic draws, and merged chunks for lit, opaque meshes that hold still. Gather compares each
// mesh's matrix and colour with the entry kept from before, and calls Rebuild only when the set of
// still meshes changes. CpuFor supplies the vertices to merge and fills the shape cache that
// GpuFor then looks up, so it must run first. Cars go through AddCar and are always dynamic.
// Forget drops a component's cached state, since the caches are keyed by address.
bool SameMatrix(const Mat4& a, const Mat4& b) {
    // Exact bytes, so even a change in the last bit counts as movement.
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

Mat4 WorldMatrix(const Transform& t) {
    return TranslateRotateScale(t.position(), t.rotation(), t.lossyScale());
}

// The diagonal of the mesh's box in the world.
float WorldSize(const CpuMesh& mesh, const Mat4& model) {
    if (mesh.vertices.empty()) return 0;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Vertex& v : mesh.vertices) {
        const Vec3 p = TransformPoint(model, {v.position[0], v.position[1], v.position[2]});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return (hi - lo).Length();
}

// Each corner gets its given normal, else its face's (flat shading).
void BuildTriangles(const MeshShape& shape, CpuMesh& out) {
    out.Clear();
    const auto& v = shape.vertices;
    const auto& t = shape.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const int a = t[i], b = t[i + 1], c = t[i + 2];
        const int n = static_cast<int>(v.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vec3 pa = v[static_cast<std::size_t>(a)], pb = v[static_cast<std::size_t>(b)],
                   pc = v[static_cast<std::size_t>(c)];
        // The winding sets the side the face looks to: corners (0,0,0), (1,0,0), (0,1,0) give a
        // normal along +z.
        const Vec3 normal = Normalized(Cross(pb - pa, pc - pa));
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        const int corners[3] = {a, b, c};
        for (int corner : corners) {
            const auto k = static_cast<std::size_t>(corner);
            const Vec3 p = v[k];
            // The normals may be fewer than the vertices: a missing one counts as zero, and zero
            // means the face's normal is used.
            Vec3 nk = k < shape.normals.size() ? shape.normals[k] : Vec3{};
            if (Dot(nk, nk) == 0) nk = normal;
            out.vertices.push_back(
                {{p.x, p.y, p.z}, {nk.x, nk.y, nk.z}, {255, 255, 255, 255}, {0, 0, 0, 1}});
        }
        // The pointer covers the three vertices just pushed and holds only until the next push can
        // move the storage.
        MapTriangle(shape, corners, normal, &out.vertices[base]);
        for (std::uint32_t k = 0; k < 3; ++k) out.indices.push_back(base + k);
    }
}

}  // namespace

// Sends each triangle whole to one output: a surface[2] above 0.5 at any corner makes it textured.
// Each output renumbers the vertices it uses, so if the first plain triangle has corners 7, 8 and
// 9 they become 0, 1 and 2. A vertex used on both sides is copied to both, which is why there are
// two maps. The outputs are cleared first, so neither may be the input mesh.
void SplitByTexture(const CpuMesh& mesh, CpuMesh& textured, CpuMesh& plain) {
    textured.Clear();
    plain.Clear();
    constexpr std::uint32_t kUnused = UINT32_MAX;
    std::vector<std::uint32_t> toTextured(mesh.vertices.size(), kUnused);
    std::vector<std::uint32_t> toPlain(mesh.vertices.size(), kUnused);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t* corner = &mesh.indices[i];
        bool samples = false;
        for (int k = 0; k < 3; ++k) samples |= mesh.vertices[corner[k]].surface[2] > 0.5f;
        CpuMesh& out = samples ? textured : plain;
        std::vector<std::uint32_t>& to = samples ? toTextured : toPlain;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t& slot = to[corner[k]];
            if (slot == kUnused) {
                slot = static_cast<std::uint32_t>(out.vertices.size());
                out.vertices.push_back(mesh.vertices[corner[k]]);
            }
            out.indices.push_back(slot);
        }
    }
}

DrawList::DrawList()
    : cube_(MakeCube()),
      sphere_(MakeSphere(10, 16)),
      cylinder_(MakeCylinder(16)),
      quad_(MakeQuad()) {
    // The CPU copies stay after the upload: AddCar and Rebuild append from them.
    cubeGpu_.Upload(cube_);
    sphereGpu_.Upload(sphere_);
    cylinderGpu_.Upload(cylinder_);
    quadGpu_.Upload(quad_);
}

// Call while the component is still alive, since the casts read its type. A new component could
// later get the same address and would otherwise inherit these entries.
void DrawList::Forget(const Component* component) {
    entries_.erase(component);
    if (auto* shape = dynamic_cast<const MeshShape*>(component)) shapeMeshes_.erase(shape);
    if (auto* body = dynamic_cast<const CarBody*>(component)) bodyMeshes_.erase(body);
    // A batched member that goes away leaves the batch stale: drop the membership so that the
    // next Gather merges again.
    if (std::find(batchMembers_.begin(), batchMembers_.end(), component) != batchMembers_.end())
        batchMembers_.clear();
}

// Picks the mesh by the renderer's primitive, or by the shape when there is no renderer or its
// primitive is Shape. Null means there is nothing to draw. The model matrix is changed for plain
// boxes only, which share one cube and carry their size in the matrix; a box with a surface gets a
// mesh of its own.
const CpuMesh* DrawList::CpuFor(const Source& s, Mat4& model) {
    MeshRenderer::Primitive primitive =
        s.renderer ? s.renderer->primitive : MeshRenderer::Primitive::Shape;
    switch (primitive) {
        case MeshRenderer::Primitive::Cube:
            return &cube_;
        case MeshRenderer::Primitive::Sphere:
            return &sphere_;
        case MeshRenderer::Primitive::Cylinder:
            return &cylinder_;
        case MeshRenderer::Primitive::Quad:
            return &quad_;
        case MeshRenderer::Primitive::Shape:
            break;
    }
    if (!s.shape) return nullptr;
    const bool box = s.shape->kind == MeshShape::Kind::Box;
    if (box && !s.shape->surface) {
        model = model * TranslateRotateScale({}, {}, s.shape->size);
        return &cube_;
    }
    auto& slot = shapeMeshes_[s.shape];
    if (!slot) slot = std::make_unique<ShapeMesh>();
    // Boxes are compared by size, other shapes by their vertex and index counts alone: moving a
    // vertex without changing the counts keeps the cached mesh.
    if (box ? !(slot->size == s.shape->size) || slot->gpu.empty()
            : slot->vertexCount != s.shape->vertices.size() ||
                  slot->indexCount != s.shape->triangles.size()) {
        if (box)
            BuildSurfaceBox(*s.shape, slot->cpu);
        else
            BuildTriangles(*s.shape, slot->cpu);
        slot->size = s.shape->size;
        slot->gpu.Upload(slot->cpu);
        slot->vertexCount = s.shape->vertices.size();
        slot->indexCount = s.shape->triangles.size();
    }
    return &slot->cpu;
}

// Follows the same choices as CpuFor but builds nothing, so a shape that CpuFor has not yet met
// gives null. Each cached mesh sits in its own allocation, so the pointer survives growth of the
// cache.
const GpuMesh* DrawList::GpuFor(const Source& s) {
    MeshRenderer::Primitive primitive =
        s.renderer ? s.renderer->primitive : MeshRenderer::Primitive::Shape;
    switch (primitive) {
        case MeshRenderer::Primitive::Cube:
            return &cubeGpu_;
        case MeshRenderer::Primitive::Sphere:
            return &sphereGpu_;
        case MeshRenderer::Primitive::Cylinder:
            return &cylinderGpu_;
        case MeshRenderer::Primitive::Quad:
            return &quadGpu_;
        case MeshRenderer::Primitive::Shape:
            break;
    }
    if (!s.shape) return nullptr;
    if (s.shape->kind == MeshShape::Kind::Box && !s.shape->surface) return &cubeGpu_;
    auto it = shapeMeshes_.find(s.shape);
    return it == shapeMeshes_.end() ? nullptr : &it->second->gpu;
}

namespace {

std::vector<const WheelCollider*> ActiveWheels(const GameObject& root) {
    std::vector<const WheelCollider*> wheels;
    for (const GameObject* child : root.children())
        if (const auto* wheel = child->GetComponent<WheelCollider>())
            if (wheel->isActiveAndEnabled()) wheels.push_back(wheel);
    return wheels;
}

}  // namespace

void DrawList::AddModelCar(const CarBody& body) {
    const CarModel& model = *body.model;
    // A paint material's colour is used as it is; only without one are the model's paint and the
    // body's paint multiplied.
    const Color paint = body.paintMaterial
                            ? body.paintMaterial->color
                            : Color{model.paint.r * body.paint.r, model.paint.g * body.paint.g,
                                    model.paint.b * body.paint.b, 1};
    auto& slot = bodyMeshes_[&body];
    if (!slot) slot = std::make_unique<BodyMesh>();
    // The lights and wheels depend on the model alone, so a new paint rebakes just the body.
    if (slot->model != &model) {
        slot->brakeLights.Upload(BakeModel(model.body, BrakeLightColors()));
        slot->wheel.Upload(BakeModel(model.wheel, WheelColors()));
        slot->gpu.Upload(BakeModel(model.body, BodyColors(paint)));
        slot->model = &model;
        slot->paint = paint;
    } else if (!(slot->paint == paint)) {
        slot->gpu.Upload(BakeModel(model.body, BodyColors(paint)));
        slot->paint = paint;
    }
    const GameObject& object = body.gameObject();
    const Mat4 world = WorldMatrix(object.transform());
    dynamics_.push_back({&slot->gpu, world, {1, 1, 1, 1}, true, false});

    const GameObject* root = object.parent() ? object.parent() : &object;
    const auto* inputs = root->GetComponent<MobileInputs>();
    const bool braking = inputs && inputs->brake() > 0.05f;
    // Unlit either way: dim red at rest, a bright glow while braking.
    const Color brake = braking ? Color{1, 0.12f, 0.08f, 1} : DefaultColor(CarPart::BrakeLight);
    dynamics_.push_back({&slot->brakeLights, world, brake, false, true});

    const std::vector<const WheelCollider*> wheels = ActiveWheels(*root);
    if (wheels.empty()) {
        // A showroom car has no wheel colliders: its wheels rest at the model's centres.
        for (const Vec3& c : model.wheelCentres)
            dynamics_.push_back({&slot->wheel,
                                 world * TranslateRotateScale(c, {}, {1, 1, 1}),
                                 {1, 1, 1, 1},
                                 true,
                                 false});
        return;
    }
    for (const WheelCollider* wheel : wheels) {
        // The mesh's axle already runs along x: the wheel's pose spins and steers it as it is.
        const bool posed = !(wheel->wheelPosition() == Vec3{});
        const Vec3 at = posed ? wheel->wheelPosition() : wheel->transform().position();
        const Quat turn = posed ? wheel->wheelRotation() : wheel->transform().rotation();
        dynamics_.push_back(
            {&slot->wheel, TranslateRotateScale(at, turn, {1, 1, 1}), {1, 1, 1, 1}, true, false});
    }
}

void DrawList::AddCar(const CarBody& body) {
    if (body.model) {
        AddModelCar(body);
        return;
    }
    auto& slot = bodyMeshes_[&body];
    if (!slot) slot = std::make_unique<BodyMesh>();
    // Of the parts only their number is watched, so editing a part in place does not rebuild the
    // mesh.
    if (slot->partCount != body.parts.size() || !(slot->paint == body.paint) || slot->gpu.empty()) {
        // Parts named "paint" are tinted by the paint: white keeps the car's own colour.
        scratch_.Clear();
        for (const BodyPart& part : body.parts) {
            const bool cylinder = part.shape == BodyShape::Cylinder;
            // A cylinder is round: its x size serves for both x and z, so a size of (0.6, 0.2,
            // 0.9) becomes (0.6, 0.2, 0.6).
            const Vec3 scale = cylinder ? Vec3{part.size.x, part.size.y, part.size.x} : part.size;
            Color c = part.color;
            if (part.name == "paint")
                c = {c.r * body.paint.r, c.g * body.paint.g, c.b * body.paint.b,
                     c.a * body.paint.a};
            scratch_.Append(cylinder ? cylinder_ : cube_,
                            TranslateRotateScale(part.center, Quat::Euler(part.rotation), scale),
                            c);
        }
        slot->gpu.Upload(scratch_);
        slot->partCount = body.parts.size();
        slot->paint = body.paint;
    }
    const GameObject& object = body.gameObject();
    if (!slot->gpu.empty())
        dynamics_.push_back(
            {&slot->gpu, WorldMatrix(object.transform()), {1, 1, 1, 1}, true, false});

    // The wheels sit at the poses the vehicle gives them, on the car's root.
    const GameObject* root = object.parent() ? object.parent() : &object;
    const std::vector<const WheelCollider*> wheels = ActiveWheels(*root);
    const float d = body.wheelRadius * 2;
    // The cylinder stands along y; the wheel's axle runs along its x.
    const Quat axle = Quat::Euler({0, 0, 90});
    for (const WheelCollider* wheel : wheels) {
        // Before the first physics step a wheel has no pose yet: its mount stands in.
        const bool posed = !(wheel->wheelPosition() == Vec3{});
        const Vec3 at = posed ? wheel->wheelPosition() : wheel->transform().position();
        const Quat turn = posed ? wheel->wheelRotation() : wheel->transform().rotation();
        // The right-hand turn acts first: the cylinder is laid on its side, then steered and spun.
        // A radius of 0.3 gives a scale of 0.6 across it.
        dynamics_.push_back({&cylinderGpu_,
                             TranslateRotateScale(at, turn * axle, {d, body.wheelWidth, d}),
                             body.wheelColor, true, false});
    }
}

// Run once a frame: the still counts and entry ages below are measured in calls.
void DrawList::Gather() {
    ++frame_;
    dynamics_.clear();
    std::vector<Source> batched;
    bool membershipChanged = false;
    // The three kinds registered while enabled, walked together in creation order so that draws
    // keep one order whatever their kind.
    const auto& bodies = CarBody::Live();
    const auto& renderers = MeshRenderer::Live();
    const auto& shapes = MeshShape::Live();
    std::size_t bi = 0, ri = 0, si = 0;
    // A finished list reports the largest order and so never wins while another has items. With
    // orders 5 for a body, 2 for a renderer and 3 for a shape, the walk takes 2, 3, 5.
    constexpr std::uint64_t kNone = UINT64_MAX;
    auto orderAt = [](const auto& list, std::size_t i) {
        return i < list.size() ? list[i]->createdOrder() : kNone;
    };
    while (bi < bodies.size() || ri < renderers.size() || si < shapes.size()) {
        const std::uint64_t b = orderAt(bodies, bi), r = orderAt(renderers, ri),
                            sh = orderAt(shapes, si);
        if (b < r && b < sh) {
            const CarBody* body = bodies[bi++];
            if (body->isActiveAndEnabled()) AddCar(*body);
            continue;
        }
        Source s{nullptr, nullptr, nullptr};
        if (r < sh) {
            s.renderer = renderers[ri++];
            s.key = s.renderer;
            s.shape = s.renderer->gameObject().GetComponent<MeshShape>();
        } else {
            s.shape = shapes[si++];
            s.key = s.shape;
            // A shape with a renderer on its object is drawn through that renderer.
            if (s.shape->gameObject().GetComponent<MeshRenderer>()) continue;
        }
        const Component* c = s.key;
        if (!c->isActiveAndEnabled()) continue;
        Mat4 model = WorldMatrix(c->gameObject().transform());
        // This may multiply a box's size into the matrix, so resizing a box counts as movement
        // below. It also builds the mesh that GpuFor looks up.
        const CpuMesh* cpu = CpuFor(s, model);
        if (!cpu) continue;
        // A renderer's material colour replaces the shape's: set-ups give both the same colour,
        // and a product would darken every track piece.
        const Color color = s.renderer ? s.renderer->EffectiveColor() : s.shape->color;

        Entry& e = entries_[c];
        const bool moved = !SameMatrix(e.model, model) || !(e.color == color);
        e.model = model;
        e.color = color;
        e.seenFrame = frame_;
        // A mesh that last changed in frame 10 stands at 3 in frame 13.
        e.stillFrames = moved ? 0 : e.stillFrames + 1;
        const bool declaredStatic = s.renderer && s.renderer->isStatic;
        const bool unlit = s.renderer && s.renderer->Unlit();
        // Translucent and unlit meshes keep their own draw: the batch is lit and opaque.
        const bool wantsBatch =
            (declaredStatic || e.stillFrames >= kStillFrames) && !unlit && color.a >= 1.0f;
        // Even a mesh declared static is drawn alone in a frame where it changed, because the
        // batch holds its vertices at the old place. It rejoins on the next unchanged frame, at
        // the cost of a second merge.
        if (wantsBatch && !moved) {
            batched.push_back(s);
            if (!e.batched) membershipChanged = true;
            e.batched = true;
        } else {
            if (e.batched) membershipChanged = true;
            e.batched = false;
            dynamics_.push_back({GpuFor(s), model, color, !s.renderer || s.renderer->castShadows,
                                 unlit, !s.renderer || s.renderer->receiveShadows});
        }
    }
    // Members that vanished (deactivated) since the last merge also change the batch.
    std::size_t stillHere = 0;
    // A deactivated member is skipped above before its entry is touched, so its batched flag is
    // still set and only the old seenFrame gives it away.
    for (const Component* m : batchMembers_) {
        auto it = entries_.find(m);
        if (it != entries_.end() && it->second.batched && it->second.seenFrame == frame_)
            ++stillHere;
    }
    // The size test catches what the flags miss: a member switched off and on again still has its
    // flag set, so nothing is marked as changed, yet 6 are batched against 5 merged.
    if (membershipChanged || stillHere != batchMembers_.size() ||
        batched.size() != batchMembers_.size())
        Rebuild(batched);
    // Entries outlive short absences, which keeps their still count: one last seen in frame 100
    // goes in frame 701.
    std::erase_if(entries_, [this](const auto& kv) { return kv.second.seenFrame + 600 < frame_; });
}

// Merges the batched meshes anew: sorts them into groups, bakes each group's matrices and colours
// into one vertex list, and uploads that as up to two chunks. Each source must already have its
// entry from this Gather, since matrix and colour come from there.
void DrawList::Rebuild(const std::vector<Source>& batched) {
    batchMembers_.clear();
    // Members by patch of ground and by size (a member bigger than a patch goes with the big
    // ones), each group merged into one chunk.
    struct Member {
        const Source* source;
        const CpuMesh* cpu;
        float size;
    };
    std::map<std::tuple<bool, bool, bool, int, int>, std::vector<Member>> groups;
    for (const Source& s : batched) {
        // The entry's matrix already holds a box shape's size.
        Mat4 unused;
        const CpuMesh* cpu = CpuFor(s, unused);
        if (!cpu) continue;
        const Mat4& model = entries_[s.key].model;
        const float size = WorldSize(*cpu, model);
        // Elements 12 and 14 are the matrix's x and z translation. Rounding down keeps patches
        // equal in width: -0.3 goes to patch -1, where a plain cast would put it in 0 with +0.3.
        const int cx = static_cast<int>(std::floor(model.m[12] / kChunkSize));
        const int cz = static_cast<int>(std::floor(model.m[14] / kChunkSize));
        const bool casts = !s.renderer || s.renderer->castShadows;
        // Casters first: the world under and around the track is drawn after the track.
        const bool receives = !s.renderer || s.renderer->receiveShadows;
        // False sorts before true, hence the negations: casters come first, then receivers, then
        // small members. Big ones are still split by patch.
        groups[{!casts, !receives, size > kChunkSize, cx, cz}].push_back({&s, cpu, size});
    }
    chunks_.clear();
    for (auto& [key, members] : groups) {
        std::stable_sort(members.begin(), members.end(),
                         [](const Member& a, const Member& b) { return a.size < b.size; });
        scratch_.Clear();
        for (const Member& m : members) {
            const Entry& e = entries_[m.source->key];
            scratch_.Append(*m.cpu, e.model, e.color);
            // Must end up as long as the batched list, or Gather would merge again each frame;
            // CpuFor already gave a mesh for each of these once.
            batchMembers_.push_back(m.source->key);
        }
        // Plain triangles get a chunk of their own, drawn without the texture read.
        SplitByTexture(scratch_, texturedPart_, plainPart_);
        for (const CpuMesh* part : {&texturedPart_, &plainPart_}) {
            if (part->vertices.empty()) continue;
            auto chunk = std::make_unique<StaticChunk>();
            chunk->castsShadows = !std::get<0>(key);
            chunk->receivesShadows = !std::get<1>(key);
            chunk->lo = {1e30f, 1e30f, 1e30f};
            chunk->hi = {-1e30f, -1e30f, -1e30f};
            // The vertices are already in world space, so these bounds need no matrix.
            for (const Vertex& v : part->vertices)
                for (int i = 0; i < 3; ++i) {
                    float& lo = i == 0 ? chunk->lo.x : i == 1 ? chunk->lo.y : chunk->lo.z;
                    float& hi = i == 0 ? chunk->hi.x : i == 1 ? chunk->hi.y : chunk->hi.z;
                    lo = std::min(lo, v.position[i]);
                    hi = std::max(hi, v.position[i]);
                }
            chunk->mesh.Upload(*part);
            chunks_.push_back(std::move(chunk));
        }
    }
    batchedCount_ = static_cast<int>(batchMembers_.size());
}

}  // namespace sky::gl
