/*
 * Cuts a building into shards, links those that touch, and decides which of them leave when it is
 * hit, loses its support, topples or collapses. Build fills a ShardGraph from the owner's volume
 * or from child objects; at the first break Materialize puts shard objects in place of the whole.
 * Break, DamageAt, KnockOut and FallApart then gather shard numbers in `lost` and call Release,
 * which detaches them, settles the graph and launches or pulverises what goes. A collapse runs
 * step by step from FixedUpdate. A shard's number is the same in the graph and in `bodies`.
 */
#include "engine/fracture/WreckConnectivity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/fracture/FractureSystem.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Drops the height, so that a push built from the result points sideways only; a vector straight
// up or down becomes zero.
Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

REFLECT_COMPONENT(WreckConnectivity, "WreckConnectivity") { WreckConnectivity::Reflect(type); }

void WreckConnectivity::Reflect(TypeBuilder<WreckConnectivity>& type) {
    type.Field("shardHealth", &WreckConnectivity::shardHealth)
        .Field("firstBreakRadius", &WreckConnectivity::firstBreakRadius)
        .Field("contactTolerance", &WreckConnectivity::contactTolerance)
        .Field("groundTolerance", &WreckConnectivity::groundTolerance)
        .Field("weakSupport", &WreckConnectivity::weakSupport)
        .Field("collapseDuration", &WreckConnectivity::collapseDuration)
        .Field("sinkOnCollapse", &WreckConnectivity::sinkOnCollapse)
        .Field("toppleAngle", &WreckConnectivity::toppleAngle);
}

// A hand-written copy constructor copies only what it names, so a setting missing from this list
// would fall back to its default in every copy.
WreckConnectivity::WreckConnectivity(const WreckConnectivity& other)
    : Behaviour(other),
      shardHealth(other.shardHealth),
      firstBreakRadius(other.firstBreakRadius),
      contactTolerance(other.contactTolerance),
      groundTolerance(other.groundTolerance),
      weakSupport(other.weakSupport),
      collapseDuration(other.collapseDuration),
      sinkOnCollapse(other.sinkOnCollapse),
      toppleAngle(other.toppleAngle) {}

WreckConnectivity::~WreckConnectivity() = default;

// Goes by volume, not by the number of shards: with 40 of 160 cubic metres standing the result is
// 25. Without a usable graph the building can only be whole or gone, and `broken` decides which.
float WreckConnectivity::integrity() const {
    const State& s = *state_;
    if (!s.built || s.graph.totalVolume() <= 0) return s.broken ? 0.0f : 100.0f;
    if (s.graph.standingCount() == 0) return 0;
    return 100.0f * s.graph.standingVolume() / s.graph.totalVolume();
}

// A shard that has left counts as gone at once: Launch and Pulverise drop the reference, even
// though a launched object lives on as a fragment.
GameObject* WreckConnectivity::shardObject(int shard) const {
    const State& s = *state_;
    if (!s.broken || shard < 0 || shard >= static_cast<int>(s.bodies.size())) return nullptr;
    return s.bodies[static_cast<std::size_t>(shard)].object.get();
}

// Undoes position and rotation but not scale, because the shard shapes are stored with the scale
// already applied. Distances taken in this space are therefore true world lengths.
Vector3 WreckConnectivity::ToLocal(Vector3 world) const {
    return Quaternion::Inverse(transform().rotation()) * (world - transform().position());
}

// Without an object, before the break or after the shard has left, the centroid from the graph is
// placed by the building's present pose. An authored shard answers with its object's origin, which
// need not be its centroid. A number out of range gives the building's own position.
Vector3 WreckConnectivity::ShardPosition(int shard) const {
    if (GameObject* object = shardObject(shard)) return object->transform().position();
    const ShardGraph& graph = state_->graph;
    if (shard < 0 || shard >= graph.size()) return transform().position();
    return transform().position() + transform().rotation() * graph.shard(shard).centroid;
}

// Clamps the point into the shard's bounding box and measures to the result, so a point inside
// gives 0. For a box from 0 to 2 on each axis, (5, 1, 1) clamps to (2, 1, 1) and lies 3 away. The
// shard number is not checked here, and the point must be local.
float WreckConnectivity::DistanceTo(int shard, Vector3 local) const {
    const Bounds& bounds = state_->graph.shard(shard).bounds;
    const Vector3 nearest = Vector3::Max(bounds.min(), Vector3::Min(local, bounds.max()));
    return Vector3::Distance(local, nearest);
}

float WreckConnectivity::PushSpeed() const {
    const WreckRigid* owner = state_->owner.get();
    return owner ? owner->pushSpeed : 2.5f;
}

// ---- Laying out the shards ----

void WreckConnectivity::Build(WreckRigid& owner) {
    State& s = *state_;
    // After the break `bodies` refers to live objects by shard number, so the layout must not be
    // replaced any more.
    if (s.broken) return;
    s.owner = Ref<WreckRigid>(owner);
    if (owner.objectType == WreckObjectType::MeshRoot) {
        BuildFromChildren();
    } else {
        BuildFromVolume(owner);
    }
}

// A connected cluster: the volume cut into blocks of masonry, storey by storey and column by column.
void WreckConnectivity::BuildFromVolume(WreckRigid& owner) {
    State& s = *state_;
    const ConvexPolytope& volume = owner.volume();
    if (volume.empty()) {
        // With `built` off, Break, KnockOut and StartCollapse return early instead of working on
        // an empty graph.
        s.built = false;
        return;
    }
    const Bounds box = volume.bounds();
    // Holds what the cutting below depends on. A new setting that changes the cells has to go in
    // here too, or calling Build again would keep the old ones.
    LayoutKey key{box.size(), box.center, owner.storeyHeight, owner.columnWidth, owner.shardJitter, owner.maxShards, 0,
                  owner.LayoutSeed()};
    if (s.built && !s.authored && key == s.key) return;
    s.key = key;
    const Vector3 size = box.size();
    auto count = [](float length, float block) {
        // Rounds to the nearest number of blocks, but never below one: 10 m at a block size of 3
        // gives 3.33 and so 3. The floor of 0.25 keeps a block size of zero from dividing by zero.
        return std::max(1, static_cast<int>(std::lround(length / std::max(block, 0.25f))));
    };
    int nx = count(size.x, owner.columnWidth), ny = count(size.y, owner.storeyHeight), nz = count(size.z, owner.columnWidth);
    // The limit is at least 1, so the loop below comes to an end: it can go down to a single
    // block.
    const int most = std::clamp(owner.maxShards, 1, 256);
    // Too many blocks: fewer columns first (storeys keep the look of the floors), then fewer storeys.
    while (nx * ny * nz > most) {
        // The wider side in blocks gives way, x on a tie. With 4 x 5 x 3 = 60 blocks and a limit
        // of 40, x drops to 3 (45 blocks) and then to 2, which leaves 2 x 5 x 3 = 30.
        if (nx > 1 || nz > 1) {
            (nx >= nz ? nx : nz) -= 1;
        } else {
            --ny;
        }
    }
    FractureSystem& system = FractureSystem::Of(*gameObject().world());
    RandomGenerator rng(key.seed);
    // The seeds and cells live in buffers shared through the FractureSystem. What is needed from
    // them has to go into the graph before the next shatter reuses them.
    std::vector<Vector3>& seeds = system.seeds();
    seeds.clear();
    VoronoiShatter::GridSeeds(volume, nx, ny, nz, owner.shardJitter, rng, seeds);
    std::vector<ConvexPolytope>& cells = system.cells();
    system.shatter().Shatter(volume, seeds, cells);
    s.graph.Clear();
    for (const ConvexPolytope& cell : cells) {
        // Cells without volume are left out, so shard numbers need not match seed numbers.
        if (!cell.empty() && cell.Volume() > 0) s.graph.Add(cell);
    }
    // Contacts are worked out between the shards present, so this has to come after the last Add.
    s.graph.Connect(contactTolerance, groundTolerance);
    s.bodies.assign(static_cast<std::size_t>(s.graph.size()), ShardBody{});
    s.authored = false;
    s.built = s.graph.size() > 0;
}

// A mesh-root building: every child with a box or convex collider is a shard.
void WreckConnectivity::BuildFromChildren() {
    State& s = *state_;
    s.graph.Clear();
    s.bodies.clear();
    // The scale is left at one so that the building's own scale stays in the shapes: a 1 m box on
    // an unscaled child of a building scaled by 2 becomes 2 m wide, in the space that ToLocal
    // uses.
    const Matrix4x4 toRoot = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
    for (int i = 0; i < transform().childCount(); ++i) {
        Transform* child = transform().GetChild(i);
        GameObject& object = child->gameObject();
        ConvexPolytope shape;
        // A box collider is taken before a mesh collider. A child with neither, or whose mesh
        // gives no hull, is no shard and stays an ordinary child.
        if (const auto* box = object.GetComponent<BoxCollider>()) {
            const Vector3 h = box->size() * 0.5f;
            shape.MakeBox(box->center() - h, box->center() + h);
        } else if (const auto* hull = object.GetComponent<MeshCollider>(); hull && hull->mesh()) {
            if (!shape.MakeHull(hull->mesh()->vertices)) continue;
        } else {
            continue;
        }
        shape.Transform(toRoot * child->localToWorldMatrix());
        s.graph.Add(shape);
        // A shard with a body of its own is held still while it stands.
        if (auto* own = object.GetComponent<Rigidbody>()) own->SetKinematic(true);
        ShardBody body;
        body.object = Ref<GameObject>(object);
        // Added in the same pass as the shape, which keeps entry and shard number together.
        // `pooled` stays false: these objects belong to the scene and must not be returned to the
        // pool.
        s.bodies.push_back(body);
    }
    s.graph.Connect(contactTolerance, groundTolerance);
    s.authored = true;
    s.built = s.graph.size() > 0;
    if (!s.built) Log::Warning("'" + gameObject().name + "' is a mesh-root building without shards: no child has a box or convex collider");
}

// ---- The first break ----

void WreckConnectivity::Materialize() {
    State& s = *state_;
    // Callers need not ask whether the building is whole: after the first call this does nothing.
    if (s.broken) return;
    s.broken = true;
    WreckRigid* owner = s.owner.get();
    if (s.authored) {
        MaterializeAuthored();
    } else if (owner) {
        MaterializeGenerated(*owner);
    }
    // Hides the building's own colliders and drawings only. The children must stay visible,
    // because the shards are among them now.
    if (owner) owner->HideWhole(false);
    // What still stands stays put as one body; broken-off shards fly on their own.
    if (Rigidbody* body = GetComponent<Rigidbody>(); body && body->enabled()) body->SetKinematic(true);
}

void WreckConnectivity::MaterializeGenerated(WreckRigid& owner) {
    State& s = *state_;
    FractureSystem& system = FractureSystem::Of(*gameObject().world());
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    const FragmentSkin look = owner.skin();
    const auto* renderer = GetComponent<MeshRenderer>();
    const Color color = renderer ? renderer->material().color : Color::white();
    const float emission = renderer ? renderer->material().emission : 0;
    for (int i = 0; i < s.graph.size(); ++i) {
        FragmentParts parts = system.Acquire();
        // A result of zero means that no usable piece came out. The parts go back to the pool and
        // the shard keeps a null object, which Launch and Pulverise accept.
        if (system.Shape(parts, s.graph.shard(i).shape, position, rotation, look, color, emission, gameObject().layer) <= 0) {
            system.Return(*parts.object);
            continue;
        }
        parts.object->name = "Shard";
        // As a child the shard follows the building when that sinks or is pushed.
        parts.object->transform().SetParent(&transform(), true);
        parts.body->SetEnabled(false);  // part of the building's body while it stands
        // Made active only after its own body is off, so that it does not start out as a separate
        // moving body.
        parts.object->SetActive(true);
        ShardBody& body = s.bodies[static_cast<std::size_t>(i)];
        body.object = Ref<GameObject>(*parts.object);
        body.visual = parts.visual;
        body.body = parts.body;
        body.pooled = true;
    }
}

// Authored shards get a "Visual" child holding their drawing, so that fading shrinks the drawing only.
void WreckConnectivity::MaterializeAuthored() {
    State& s = *state_;
    World& world = *gameObject().world();
    for (ShardBody& body : s.bodies) {
        GameObject* object = body.object.get();
        if (!object) continue;
        // The children are listed before "Visual" is created, so that it is not moved under
        // itself, and because moving them changes the list being walked.
        std::vector<Transform*> children;
        for (const auto& child : object->children()) children.push_back(&child->transform());
        GameObject& visual = world.CreateObject("Visual", &object->transform());
        for (MeshRenderer* renderer : object->GetComponents<MeshRenderer>()) {
            visual.AddComponent<MeshRenderer>(*renderer);
            // The copy on "Visual" draws from now on; with this one left on, the shard would be
            // drawn twice.
            renderer->SetEnabled(false);
        }
        for (Transform* child : children) child->SetParent(&visual.transform(), true);
        body.visual = &visual.transform();
    }
}

// Takes the standing shards within the larger of `radius` and firstBreakRadius, measured to their
// bounds. If none is that close, the nearest one goes, so that a break always shows.
int WreckConnectivity::Break(Vector3 worldPoint, float radius) {
    State& s = *state_;
    if (!s.built) return 0;
    Materialize();
    const Vector3 local = ToLocal(worldPoint);
    const float reach = std::max(radius, firstBreakRadius);
    s.lost.clear();
    int nearest = -1;
    float best = Mathf::Infinity;
    for (int i = 0; i < s.graph.size(); ++i) {
        if (!s.graph.shard(i).standing) continue;
        const float distance = DistanceTo(i, local);
        if (distance <= reach) s.lost.push_back(i);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    if (s.lost.empty() && nearest >= 0) s.lost.push_back(nearest);
    return Release(worldPoint, PushSpeed());
}

// Adds up damage per shard over many hits and releases those that reach shardHealth. The share
// falls off in a straight line: 20 damage with a radius of 4 gives a shard 1 m away 20 * (1 - 1/4)
// = 15. Written as `!(amount > 0)`, the test turns away NaN as well.
int WreckConnectivity::DamageAt(float amount, Vector3 worldPoint, float radius) {
    State& s = *state_;
    if (!s.broken || !(amount > 0)) return 0;
    const Vector3 local = ToLocal(worldPoint);
    s.lost.clear();
    int nearest = -1;
    float best = Mathf::Infinity;
    for (int i = 0; i < s.graph.size(); ++i) {
        if (!s.graph.shard(i).standing) continue;
        const float distance = DistanceTo(i, local);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
        if (!(radius > 0) || distance > radius) continue;
        ShardBody& body = s.bodies[static_cast<std::size_t>(i)];
        body.damage += amount * (1 - distance / radius);
        if (body.damage >= shardHealth) s.lost.push_back(i);
    }
    // Without a radius the damage goes to the shard at the point.
    if (!(radius > 0) && nearest >= 0 && best <= 0.5f) {
        // Only a shard within half a metre counts, so a hit on a gap where shards have already
        // left does not harm a distant one.
        ShardBody& body = s.bodies[static_cast<std::size_t>(nearest)];
        body.damage += amount;
        if (body.damage >= shardHealth) s.lost.push_back(nearest);
    }
    return Release(worldPoint, PushSpeed());
}

int WreckConnectivity::KnockOut(Vector3 worldPoint, float radius) {
    State& s = *state_;
    WreckRigid* owner = s.owner.get();
    if (!s.built) return 0;
    // Read before Materialize sets `broken`, so that a first break is announced even if no shard
    // lay within the radius.
    const bool first = !s.broken;
    if (owner) owner->state_->demolished = true;
    Materialize();
    const Vector3 local = ToLocal(worldPoint);
    s.lost.clear();
    for (int i = 0; i < s.graph.size(); ++i) {
        if (s.graph.shard(i).standing && DistanceTo(i, local) <= radius) s.lost.push_back(i);
    }
    // The push of 0 has no bearing on shards that turn to dust. Those that then fall for want of
    // support still get their toppling speed from Release.
    const int count = Release(worldPoint, 0, true);
    if (owner && (count > 0 || first)) owner->RaiseDemolition();
    return count;
}

// Lets the lost shards fly (pushed away from the hit), and after them the shards their going left without
// support.
int WreckConnectivity::Release(Vector3 hit, float push, bool pulverise) {
    State& s = *state_;
    std::vector<int> going = s.lost;
    s.lost.clear();
    std::vector<int> fallen;
    // Every hit shard is detached before Settle runs, so support is judged once, with all of them
    // gone.
    for (int shard : going) s.graph.Detach(shard);
    // During a collapse the rising front in CollapseStep decides what goes next; settling here
    // would drop the upper storeys ahead of it.
    if (!s.collapsing) s.graph.Settle(weakSupport, fallen);
    if (going.empty() && fallen.empty()) return 0;
    WreckRigid* owner = s.owner.get();
    const float reach = std::max(firstBreakRadius, 1.0f) * 2;
    RandomGenerator rng(static_cast<std::uint32_t>(s.graph.standingCount() * 7919 + static_cast<int>(going.size())) |
                        Random::generator().NextUInt());
    auto scatter = [&](float amount) {
        return Vector3{rng.NextFloat() * 2 - 1, rng.NextFloat() * 2 - 1, rng.NextFloat() * 2 - 1} * amount;
    };
    // The building's upright axis through the middle of its footprint, where it stands now.
    Vector3 lo{Mathf::Infinity, 0, Mathf::Infinity}, hi{-Mathf::Infinity, 0, -Mathf::Infinity};
    // Takes in the shards that have left too, so the axis keeps its place in the building however
    // lopsided the remains are.
    for (const ShardGraph::Shard& shard : s.graph.shards()) {
        lo = Vector3::Min(lo, shard.bounds.min());
        hi = Vector3::Max(hi, shard.bounds.max());
    }
    const Vector3 axis = transform().position() + transform().rotation() * Vector3{(lo.x + hi.x) * 0.5f, 0, (lo.z + hi.z) * 0.5f};
    Vector3 middle;
    for (int shard : going) {
        const Vector3 at = ShardPosition(shard);
        middle += at;
        if (pulverise) {
            Pulverise(shard);
            continue;
        }
        // Out of the building, sideways: a shard driven inwards or upwards would only jam against the others,
        // and the part it carried would stay up on it. Near the axis, away from the hit.
        Vector3 out = Horizontal(at - axis);
        // Closer than half a metre to the axis (0.25 is that distance squared) "outwards" says
        // little, so the direction away from the hit is used.
        if (out.sqrMagnitude() < 0.25f) out = Horizontal(at - hit);
        // Runs from 1 at the hit to 0 at twice the reach. With firstBreakRadius 2.5 the reach is
        // 5, so a shard 4 m away gets 0.6 and, at a push of 2.5, leaves at 2.5 * (0.4 + 0.36) =
        // 1.9 m/s before scatter.
        const float near = Mathf::Clamp01(1 - Vector3::Distance(at, hit) / (2 * reach));
        Vector3 velocity = scatter(push * 0.2f) + out.normalized() * (push * (0.4f + 0.6f * near));
        velocity.y = std::min(velocity.y, 0.0f);
        Launch(shard, velocity);
    }
    // Shards that lost their support topple outwards, the higher the faster, as if what they formed pivoted on
    // its foot: stacks shear apart and tumble rather than slide down in one piece.
    for (int shard : fallen) {
        const Vector3 out = Horizontal(ShardPosition(shard) - axis).normalized();
        // Each metre above the base adds 0.3 m/s outwards: a shard 10 m up leaves at 3 m/s, one at
        // the base with scatter alone.
        const float height = std::max(0.0f, s.graph.shard(shard).centroid.y - s.graph.base());
        Vector3 velocity = scatter(0.3f) + out * (0.3f * height);
        velocity.y = -0.5f;
        // Up crossed with the outward direction is the axis about which a wall tips outwards, so
        // the spin agrees with the flight.
        Launch(shard, velocity, Vector3::Cross(Vector3::up(), out) * (0.3f + 0.3f * rng.NextFloat()));
    }
    if (owner && owner->dust && !going.empty()) {
        middle /= static_cast<float>(going.size());
        // The cloud grows with the square root of the number of shards hit: 9 give a size of 3,
        // and from 16 on it stays at 4.
        const float size = std::clamp(std::sqrt(static_cast<float>(going.size())), 1.0f, 4.0f);
        FractureSystem::Of(*gameObject().world()).Dust(middle, Vector3{2, 2, 2} * size, 0.8f + 0.3f * size,
                                                       std::clamp(static_cast<int>(going.size()) * (pulverise ? 10 : 5), 6, 60));
    }
    return static_cast<int>(going.size() + fallen.size());
}

// Ends a shard without a flight. The reference is dropped first, so a second call finds no object
// and does nothing.
void WreckConnectivity::Pulverise(int shard) {
    State& s = *state_;
    ShardBody& shardBody = s.bodies[static_cast<std::size_t>(shard)];
    GameObject* object = shardBody.object.get();
    shardBody.object.reset();
    if (!object) return;
    if (shardBody.pooled) {
        object->transform().SetParent(nullptr);
        FractureSystem::Of(*gameObject().world()).Return(*object);
    } else {
        gameObject().world()->Destroy(*object);
        // Switched off as well, so that it is out of sight and out of the way at once, whenever
        // the destruction itself takes place.
        object->SetActive(false);
    }
}

// The spin is drawn from the shard's number alone, up to 1.5 either way on each axis, so a given
// shard tumbles the same way each time.
void WreckConnectivity::Launch(int shard, Vector3 velocity) {
    RandomGenerator rng(static_cast<std::uint32_t>(shard * 2654435761u) ^ 0x5bd1e995u);
    Launch(shard, velocity, {rng.NextFloat() * 3 - 1.5f, rng.NextFloat() * 3 - 1.5f, rng.NextFloat() * 3 - 1.5f});
}

// Hands a shard over from the building to the FractureSystem as a free body. Detaching it from the
// graph is the caller's part, done beforehand in Release and CollapseStep.
void WreckConnectivity::Launch(int shard, Vector3 velocity, Vector3 spin) {
    State& s = *state_;
    ShardBody& shardBody = s.bodies[static_cast<std::size_t>(shard)];
    GameObject* object = shardBody.object.get();
    shardBody.object.reset();  // from now on a fragment like any other (pooled ones are reused later)
    if (!object) return;
    FractureSystem& system = FractureSystem::Of(*gameObject().world());
    WreckRigid* owner = s.owner.get();
    object->transform().SetParent(nullptr, true);
    object->layer = system.fragmentLayer(object->layer);
    // A pooled shard brings its disabled body along; an authored one uses its own or is given one
    // here.
    Rigidbody* body = shardBody.pooled ? shardBody.body : object->GetComponent<Rigidbody>();
    if (!body) body = &object->AddComponent<Rigidbody>();
    const float share = s.graph.totalVolume() > 0 ? s.graph.shard(shard).volume / s.graph.totalVolume() : 0;
    // Mass goes by volume: 2 of 100 cubic metres in a building of mass 5000 make 100. The floor
    // keeps a sliver from having no mass.
    body->SetMass(std::max((owner ? owner->totalMass() : 100.0f) * share, 0.05f));
    body->SetDrag(system.settings.drag);
    body->SetAngularDrag(system.settings.angularDrag);
    body->SetSleepThresholds(system.settings.sleepLinear, system.settings.sleepAngular);
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetEnabled(true);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(spin);
    const FragmentFade fading = owner ? owner->fade() : FragmentFade{};
    system.Launch(*object, shardBody.visual, fading, shardBody.pooled);
}

// ---- Collapse ----

void WreckConnectivity::StartCollapse() {
    State& s = *state_;
    // A whole building goes through its owner, which sets `demolished` before calling back, so
    // this test fails the second time round.
    if (WreckRigid* owner = s.owner.get(); owner && !owner->demolished()) {
        owner->StartCollapse();  // breaks it first, tells the world, and comes back here
        return;
    }
    if (!s.built || s.collapsing) return;
    Materialize();
    s.collapsing = true;
    s.front = 0;
    s.dustTimer = 0;
    // Each step places the building relative to this point instead of moving it a little further,
    // so rounding does not add up.
    s.sinkStart = transform().position();
}

void WreckConnectivity::Start() {
    const WreckRigid* owner = GetComponent<WreckRigid>();
    if (!owner || owner->objectType == WreckObjectType::Mesh) {
        Log::Warning("'" + gameObject().name +
                     "' has a WreckConnectivity without a WreckRigid of objectType ConnectedCluster or MeshRoot beside "
                     "it: nothing holds together");
    }
}

void WreckConnectivity::FixedUpdate() {
    const State& s = *state_;
    // Comes before the collapse step: FallApart releases all that stands and so ends a collapse
    // under way.
    if (s.built && s.graph.standingCount() > 0 && Toppled()) {
        FallApart();
        return;
    }
    if (s.collapsing) CollapseStep(Time::deltaTime());
}

// The shards that stand are held where the building stands, on the ground under its base: once the building
// has been pushed over, that ground is not there any more (held still, what stands would hang in the air).
bool WreckConnectivity::Toppled() const { return Vector3::Angle(transform().up(), Vector3::up()) > toppleAngle; }

// Everything that still stands breaks away at once, and the world hears of it as of any other break.
void WreckConnectivity::FallApart() {
    State& s = *state_;
    WreckRigid* owner = s.owner.get();
    // Read before the flag is set on the next line, or the first break could not be told from a
    // later one.
    const bool first = owner && !owner->demolished();
    if (owner) owner->state_->demolished = true;
    Materialize();
    s.collapsing = false;
    s.lost.clear();
    for (int i = 0; i < s.graph.size(); ++i) {
        if (s.graph.shard(i).standing) s.lost.push_back(i);
    }
    const int count = Release(transform().position(), PushSpeed());
    if (owner && (count > 0 || first)) owner->RaiseDemolition();
}

// Raises the front, sinks the building by the same height, launches the shards whose underside the
// front has passed, and stops when nothing stands. In an upright building that sinks, the front
// therefore stays level with the ground while the storeys come down to it.
void WreckConnectivity::CollapseStep(float seconds) {
    State& s = *state_;
    const float height = std::max(s.graph.top() - s.graph.base(), 0.1f);
    // A building 12 m high with a duration of 3 s loses 4 m a second, so 0.08 m in a step of 0.02
    // s. The front stops at the full height.
    s.front = std::min(height, s.front + seconds * height / std::max(collapseDuration, 0.05f));
    // The standing part goes down as its base crumbles (when nothing else moves it): down, whichever way it
    // leans.
    if (sinkOnCollapse) {
        Rigidbody* body = GetComponent<Rigidbody>();
        const Vector3 target = s.sinkStart - Vector3::up() * s.front;
        // A kinematic body is moved through the physics, and the transform is set directly only
        // where no enabled body exists. A dynamic body is left to the simulation.
        if (body && body->enabled() && body->isKinematic()) {
            body->MovePosition(target);
        } else if (!body || !body->enabled()) {
            transform().SetPosition(target);
        }
    }
    s.lost.clear();
    Vector3 lo{Mathf::Infinity, 0, Mathf::Infinity}, hi{-Mathf::Infinity, 0, -Mathf::Infinity};
    for (int i = 0; i < s.graph.size(); ++i) {
        const ShardGraph::Shard& shard = s.graph.shard(i);
        lo = Vector3::Min(lo, shard.bounds.min());
        hi = Vector3::Max(hi, shard.bounds.max());
        // Measured from the base in the building's own axes, so a shard goes when the front passes
        // its lowest point, not its middle.
        if (shard.standing && shard.bounds.min().y - s.graph.base() < s.front) s.lost.push_back(i);
    }
    const Vector3 footprint = (lo + hi) * 0.5f;
    const Vector3 middle = transform().position() + transform().rotation() * Vector3{footprint.x, s.graph.base(), footprint.z};
    int lost = 0;
    if (!s.lost.empty()) {
        std::vector<int> going = s.lost;
        s.lost.clear();
        RandomGenerator rng(static_cast<std::uint32_t>(going.front() * 40503u + static_cast<std::uint32_t>(s.front * 1000)));
        for (int shard : going) {
            s.graph.Detach(shard);
            // The base bursts outwards from under the falling mass.
            const Vector3 out = Horizontal(ShardPosition(shard) - middle).normalized();
            Launch(shard, out * (1.8f + rng.NextFloat() * 1.6f) + Vector3::up() * (rng.NextFloat() * 0.8f));
            ++lost;
        }
    }
    WreckRigid* owner = s.owner.get();
    s.dustTimer -= seconds;
    if (owner && owner->dust && s.dustTimer <= 0) {
        // Spaces the clouds by time, not by steps: at most one in 0.12 s. The timer starts at 0,
        // so the first step raises one.
        s.dustTimer = 0.12f;
        const Vector3 size = hi - lo;
        FractureSystem::Of(*gameObject().world()).Dust(middle + Vector3::up() * 1.0f, {size.x * 1.3f, 1.6f, size.z * 1.3f},
                                                       std::clamp(std::max(size.x, size.z) * 0.35f, 1.2f, 3.5f), 14);
    }
    // Raised for each step that loses shards, so listeners hear one collapse as a series of
    // demolitions.
    if (lost > 0 && owner) owner->RaiseDemolition();
    if (s.graph.standingCount() == 0) s.collapsing = false;
}

}  // namespace engine
