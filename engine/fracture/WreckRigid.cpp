/*
 * Adds up the damage an object takes and breaks it when the total reaches its limit. Initialize
 * reads the volume from the colliders and readies either cells cut in advance or the shard layout
 * of a WreckConnectivity; damage or a break that comes before Start runs it on the spot.
 * ApplyDamage also reaches neighbours, while TakeDamage handles one object and calls Demolish.
 * That replaces a Mesh object with pooled fragments through ShatterWhole, or lets the connectivity
 * break a building, whose shards take the later hits. `demolished` in the shared state keeps the
 * first break from happening twice.
 */
#include "engine/fracture/WreckRigid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/RunStats.h"
#include "engine/core/World.h"
#include "engine/fracture/FractureSystem.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr float kLargestDamage = std::numeric_limits<float>::max();

// Clamping leaves a point inside the bounds where it is, so its distance is 0.
float DistanceToBounds(Vector3 point, const Bounds& bounds) {
    const Vector3 nearest = Vector3::Max(bounds.min(), Vector3::Min(point, bounds.max()));
    return Vector3::Distance(point, nearest);
}

// Draws points in a cube and takes the first one inside the unit ball, which favours no direction
// as the cube's corners would. The ball fills about 52% of the cube, so all eight tries miss fewer
// than three times in a thousand; the result is then zero, meaning no scatter.
Vector3 RandomInBall(RandomGenerator& rng) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        Vector3 v{rng.NextFloat() * 2 - 1, rng.NextFloat() * 2 - 1, rng.NextFloat() * 2 - 1};
        if (v.sqrMagnitude() <= 1) return v;
    }
    return {};
}

}  // namespace

REFLECT_COMPONENT(WreckRigid, "WreckRigid") { WreckRigid::Reflect(type); }

void WreckRigid::Reflect(TypeBuilder<WreckRigid>& type) {
    type.Field("simulationType", &WreckRigid::simulationType)
        .Field("objectType", &WreckRigid::objectType)
        .Field("demolitionType", &WreckRigid::demolitionType)
        .Field("massSource", &WreckRigid::massSource)
        .Field("mass", &WreckRigid::mass)
        .Field("maxDamage", &WreckRigid::maxDamage)
        .Field("activationDamage", &WreckRigid::activationDamage)
        .Field("damageEnabled", &WreckRigid::damageEnabled)
        .Field("collisionDemolition", &WreckRigid::collisionDemolition)
        .Field("collisionSpeed", &WreckRigid::collisionSpeed)
        .Field("collisionDamage", &WreckRigid::collisionDamage)
        .Field("fragmentCount", &WreckRigid::fragmentCount)
        .Field("hitBias", &WreckRigid::hitBias)
        .Field("pushSpeed", &WreckRigid::pushSpeed)
        .Field("innerColor", &WreckRigid::innerColor)
        .Field("fadeType", &WreckRigid::fadeType)
        .Field("fadeStyle", &WreckRigid::fadeStyle)
        .Field("lifeTime", &WreckRigid::lifeTime)
        .Field("fadeTime", &WreckRigid::fadeTime)
        .Field("dust", &WreckRigid::dust)
        .Field("storeyHeight", &WreckRigid::storeyHeight)
        .Field("columnWidth", &WreckRigid::columnWidth)
        .Field("maxShards", &WreckRigid::maxShards)
        .Field("shardJitter", &WreckRigid::shardJitter)
        .Field("seed", &WreckRigid::seed);
}

// Only what is named here reaches a copy. Members left out, such as `state_` with its damage and
// its broken flag, start afresh.
WreckRigid::WreckRigid(const WreckRigid& other)
    : Behaviour(other),
      simulationType(other.simulationType),
      objectType(other.objectType),
      demolitionType(other.demolitionType),
      massSource(other.massSource),
      mass(other.mass),
      maxDamage(other.maxDamage),
      activationDamage(other.activationDamage),
      damageEnabled(other.damageEnabled),
      collisionDemolition(other.collisionDemolition),
      collisionSpeed(other.collisionSpeed),
      collisionDamage(other.collisionDamage),
      fragmentCount(other.fragmentCount),
      hitBias(other.hitBias),
      pushSpeed(other.pushSpeed),
      innerColor(other.innerColor),
      fadeType(other.fadeType),
      fadeStyle(other.fadeStyle),
      lifeTime(other.lifeTime),
      fadeTime(other.fadeTime),
      dust(other.dust),
      storeyHeight(other.storeyHeight),
      columnWidth(other.columnWidth),
      maxShards(other.maxShards),
      shardJitter(other.shardJitter),
      seed(other.seed) {}

WreckRigid::~WreckRigid() = default;

// Climbs from the object through its parents and takes the nearest WreckRigid, so a hit on a
// child's collider finds the whole it belongs to. Shards that still stand are children of their
// building and lead to it in the same way.
WreckRigid* WreckRigid::Of(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parentObject()) {
        if (auto* found = ComponentOfKind<WreckRigid>(*at)) return found;
    }
    return nullptr;
}

WreckRigid* WreckRigid::Of(const Collider& collider) { return Of(collider.gameObject()); }

// Null for a Mesh object even if it carries the component, so callers need not check the type
// themselves.
WreckConnectivity* WreckRigid::connectivity() const {
    return objectType == WreckObjectType::Mesh ? nullptr : ComponentOfKind<WreckConnectivity>(gameObject());
}

// ---- Set-up ----

void WreckRigid::Awake() {
    // A connected building's connectivity exists from the start, for components that look for it when created.
    if (objectType != WreckObjectType::Mesh && !GetComponent<WreckConnectivity>()) gameObject().AddComponent<WreckConnectivity>();
}

void WreckRigid::Start() {
    // Damage may have come before Start and run Initialize already; a second run would set that
    // damage back to 0.
    if (!state_->initialized) Initialize();
}

void WreckRigid::Initialize() {
    State& s = *state_;
    if (s.demolished) {
        Log::Warning("'" + gameObject().name + "' has already broken: initialising it again changes nothing");
        return;
    }
    s.initialized = true;
    s.damage = 0;
    s.activated = false;
    // ReadVolume stands first in the condition because it has to run for each type: the steps
    // below cut what it finds. A mesh root may do without a volume, as its children are the
    // shards.
    if (!ReadVolume() && objectType != WreckObjectType::MeshRoot && !s.warnedNoVolume) {
        s.warnedNoVolume = true;
        Log::Warning("'" + gameObject().name + "' has no box or convex collider on its object: it cannot break");
    }
    // ShatterWhole uses these cells whenever there are some, so cells from an earlier volume must
    // not stay behind.
    s.prefractured.clear();
    if (objectType == WreckObjectType::Mesh) {
        if (demolitionType == WreckDemolition::Prefracture) Prefracture();
    } else {
        WreckConnectivity* links = GetComponent<WreckConnectivity>();
        // Awake adds the component only if the type called for it then; this covers a type set
        // afterwards.
        if (!links) links = &gameObject().AddComponent<WreckConnectivity>();
        links->Build(*this);
    }
    ApplySimulation();
}

void WreckRigid::ApplySimulation() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    switch (simulationType) {
        case WreckSimulation::Dynamic:
            body->SetKinematic(false);
            break;
        case WreckSimulation::Sleeping:
            body->SetKinematic(false);
            state_->sleepPending = true;
            // Into the simulation now, so that it can be put to sleep at once.
            if (World* world = gameObject().world()) PhysicsWorld::Of(*world).SyncTransforms();
            body->Sleep();
            break;
        // These two start out alike and part in Activate, which frees an Inactive body and leaves
        // a Kinematic one held.
        case WreckSimulation::Inactive:
        case WreckSimulation::Kinematic:
            body->SetKinematic(true);
            break;
    }
}

// Keeps the volume in the object's own axes with the world scale applied, so that only rotation
// and position remain to be added. A box collider comes first, then the first mesh collider that
// yields a hull.
bool WreckRigid::ReadVolume() {
    ConvexPolytope& volume = state_->volume;
    volume.Clear();
    const Vector3 scale = transform().lossyScale();
    if (const auto* box = GetComponent<BoxCollider>()) {
        const Vector3 lo = Vector3::Scale(box->center() - box->size() * 0.5f, scale);
        const Vector3 hi = Vector3::Scale(box->center() + box->size() * 0.5f, scale);
        // A negative scale swaps the corners: a side from -1 to 3 scaled by -2 runs from 2 to -6,
        // and Min and Max put it back in order.
        volume.MakeBox(Vector3::Min(lo, hi), Vector3::Max(lo, hi));
        return true;
    }
    for (const MeshCollider* hull : gameObject().GetComponents<MeshCollider>()) {
        // Fewer than four points cannot enclose a volume.
        if (!hull->mesh() || hull->mesh()->vertices.size() < 4) continue;
        std::vector<Vector3> points;
        for (Vector3 p : hull->mesh()->vertices) points.push_back(Vector3::Scale(p, scale));
        if (volume.MakeHull(points)) return true;
    }
    return false;
}

// A count that is set wins, up to 128. Otherwise the number grows with the length of an edge, not
// with the volume: 1 cubic metre gives 6 pieces and 1000 give 60.
int WreckRigid::PieceCount() const {
    if (fragmentCount > 0) return std::min(fragmentCount, 128);
    // A crate a handful, a block up to 64.
    const float cubeRoot = std::cbrt(std::max(0.0f, state_->volume.Volume()));
    return std::clamp(static_cast<int>(std::lround(6 * cubeRoot)), 4, 64);
}

std::uint32_t WreckRigid::LayoutSeed() const {
    if (seed != 0) return static_cast<std::uint32_t>(seed);
    // The same building breaks along the same lines wherever the game's random numbers stand.
    const Vector3 p = transform().position();
    std::uint32_t h = 2166136261u;
    for (float v : {p.x, p.y, p.z}) {
        // Each coordinate goes in as whole centimetres, 3.2 m as 320, so tiny differences in
        // placing seldom change the layout. Multiplying after each one makes their order count.
        h = (h ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 100)))) * 16777619u;
    }
    return h | 1u;
}

// Cuts the pieces before any hit is known, so the seeds are spread about the centroid with a bias
// of 0. ShatterWhole then finds the cells ready and skips the cutting.
void WreckRigid::Prefracture() {
    State& s = *state_;
    if (s.volume.empty()) return;
    FractureSystem& system = FractureSystem::Of(*gameObject().world());
    RandomGenerator rng(LayoutSeed());
    std::vector<Vector3>& seeds = system.seeds();
    seeds.clear();
    VoronoiShatter::ScatterSeeds(s.volume, PieceCount(), s.volume.Centroid(), 0, rng, seeds);
    // The cells go into the object's own list, since the shared buffer would be overwritten by the
    // next shatter.
    system.shatter().Shatter(s.volume, seeds, s.prefractured);
}

float WreckRigid::totalMass() const {
    if (massSource == WreckMassSource::RigidBody) {
        // Without a body the `mass` setting serves instead, held above zero so that the pieces'
        // shares of it are too.
        if (const Rigidbody* body = GetComponent<Rigidbody>()) return body->mass();
    }
    return std::max(mass, 1e-3f);
}

FragmentFade WreckRigid::fade() const {
    FragmentFade f;
    f.type = fadeType;
    f.style = fadeStyle;
    f.lifeTime = lifeTime;
    f.fadeTime = fadeTime;
    return f;
}

FragmentSkin WreckRigid::skin() const {
    const Color inner = innerColor.WithAlpha(0);
    const auto* renderer = GetComponent<MeshRenderer>();
    if (renderer && renderer->mesh == "building") {
        // The centre is scaled here because the pieces are cut in scaled axes, and the skin has to
        // line up with them.
        const Vector3 scale = transform().lossyScale();
        return FragmentSkin::Building(renderer->size, Vector3::Scale(renderer->center, scale), scale, inner);
    }
    return FragmentSkin::Plain(inner);
}

// ---- Damage ----

bool WreckRigid::ApplyDamage(float amount, Vector3 worldPoint, float radius) {
    // The object itself takes the full amount however far away the point is. The result speaks for
    // this object alone, not for its neighbours.
    const bool broke = TakeDamage(amount, worldPoint, radius);
    if (!(radius > 0) || !(amount > 0) || !gameObject().world()) return broke;
    // Neighbours within the radius take a share falling off with their distance.
    thread_local std::vector<Collider*> found;
    thread_local std::vector<std::pair<WreckRigid*, float>> neighbours;
    found.clear();
    neighbours.clear();
    Physics::OverlapSphere(worldPoint, radius, found, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    for (Collider* collider : found) {
        WreckRigid* other = Of(*collider);
        if (!other || other == this) continue;
        const float distance = DistanceToBounds(worldPoint, collider->bounds());
        // An object with several colliders turns up once for each. Keeping one entry with the
        // smallest distance makes it take the damage once, as at its nearest part.
        auto known = std::find_if(neighbours.begin(), neighbours.end(), [&](const auto& n) { return n.first == other; });
        if (known == neighbours.end()) {
            neighbours.push_back({other, distance});
        } else {
            known->second = std::min(known->second, distance);
        }
    }
    // Copied out first: a neighbour that breaks may damage no one, but its handlers could.
    std::vector<std::pair<Ref<WreckRigid>, float>> targets;
    // The lists above are shared by nested calls on this thread, so a handler that deals damage
    // would overwrite them. A Ref also turns null if a handler destroys its target.
    for (const auto& [other, distance] : neighbours) targets.push_back({Ref<WreckRigid>(other), distance});
    for (const auto& [other, distance] : targets) {
        // Calls TakeDamage and not ApplyDamage, so the damage does not travel on from neighbour to
        // neighbour. With 100 damage and a radius of 8, a body 2 m away takes 100 * (1 - 2/8) =
        // 75.
        if (WreckRigid* body = other.get()) body->TakeDamage(amount * Mathf::Clamp01(1 - distance / radius), worldPoint, radius);
    }
    return broke;
}

// Returns whether this hit broke something off. The total grows and can activate the body even if
// demolitionType is None. Once a building has broken, the hit goes on to its shards, where
// shardHealth counts instead of maxDamage.
bool WreckRigid::TakeDamage(float amount, Vector3 worldPoint, float radius) {
    if (!damageEnabled || !(amount > 0) || !gameObject().activeInHierarchy()) return false;
    State& s = *state_;
    if (!s.initialized) Initialize();
    // Both the hit and the sum are capped, so an infinite amount leaves the largest finite number
    // in `damage`.
    s.damage = std::min(kLargestDamage, s.damage + std::min(amount, kLargestDamage));
    if (!s.activated && s.damage >= activationDamage) Activate();
    if (demolitionType == WreckDemolition::None) return false;
    if (objectType == WreckObjectType::Mesh) {
        return !s.demolished && s.damage >= maxDamage && Demolish(worldPoint);
    }
    WreckConnectivity* links = connectivity();
    if (!links || !links->built()) return false;
    // The hit that breaks the building is not dealt to single shards as well: Break picks them by
    // distance, and only later hits count towards their health.
    if (!s.demolished) return s.damage >= maxDamage && Demolish(worldPoint);
    const int lost = links->DamageAt(amount, worldPoint, radius);
    if (lost > 0) RaiseDemolition();
    return lost > 0;
}

// Wakes the body at the first sufficient damage. Setting `activated` also calls off the sleep that
// FixedUpdate may still owe, which would put the woken body back to rest.
void WreckRigid::Activate() {
    State& s = *state_;
    s.activated = true;
    s.sleepPending = false;
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || !body->enabled() || s.demolished) return;
    if (simulationType == WreckSimulation::Inactive) body->SetKinematic(false);
    body->WakeUp();
}

void WreckRigid::FixedUpdate() {
    // A sleeping body that entered the simulation after it was set up goes to sleep as soon as it is in.
    State& s = *state_;
    if (!s.sleepPending) return;
    s.sleepPending = false;
    if (Rigidbody* body = GetComponent<Rigidbody>(); body && !s.activated && !s.demolished) body->Sleep();
}

void WreckRigid::OnCollisionEnter(const Collision& collision) {
    if (!collisionDemolition || state_->demolished) return;
    const float speed = collision.relativeVelocity.magnitude();
    if (speed <= collisionSpeed) return;
    const Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    // Only the speed above the limit does damage: with a limit of 5 and a collisionDamage of 10,
    // an impact at 8 m/s deals (8 - 5) * 10 = 30.
    TakeDamage((speed - collisionSpeed) * collisionDamage, point, 0);
}

// The callers set `demolished` beforehand, so a handler that damages this object again cannot set
// off the first break a second time.
void WreckRigid::RaiseDemolition() {
    RunStats::FractureHappened();
    OnDemolition.Invoke(*this);
}

float WreckRigid::integrity() const {
    if (WreckConnectivity* links = connectivity(); links && links->built()) return links->integrity();
    return state_->demolished ? 0.0f : 100.0f;
}

// ---- Breaking ----

bool WreckRigid::Demolish(Vector3 worldPoint) {
    State& s = *state_;
    if (s.demolished || demolitionType == WreckDemolition::None || !gameObject().world()) return false;
    if (!s.initialized) Initialize();
    if (objectType == WreckObjectType::Mesh) {
        // The flag is set only after the shattering has worked. Without a volume the object stays
        // whole and no event is raised.
        if (!ShatterWhole(worldPoint)) return false;
        s.demolished = true;
        RaiseDemolition();
        return true;
    }
    WreckConnectivity* links = connectivity();
    if (!links || !links->built()) return false;
    s.demolished = true;
    // A radius of 0 leaves the reach to firstBreakRadius, since Break takes the larger of the two.
    links->Break(worldPoint, 0);
    RaiseDemolition();
    return true;
}

void WreckRigid::StartCollapse() {
    State& s = *state_;
    if (objectType == WreckObjectType::Mesh || !gameObject().world()) return;
    if (!s.initialized) Initialize();
    WreckConnectivity* links = connectivity();
    if (!links || !links->built()) return;
    const bool first = !s.demolished;
    // Has to be set before the call below: WreckConnectivity::StartCollapse sends the request back
    // here while the owner is not demolished, and the two would call each other without end.
    s.demolished = true;
    links->StartCollapse();
    // A building that had already broken may still start to collapse, but its first break has been
    // announced by then.
    if (first) RaiseDemolition();
}

// Swaps the object for pooled fragments, one for each usable cell, which carry on its motion and
// are pushed away from the hit. False means there was no volume and nothing has changed.
bool WreckRigid::ShatterWhole(Vector3 worldPoint) {
    State& s = *state_;
    if (s.volume.empty()) return false;
    World& world = *gameObject().world();
    FractureSystem& system = FractureSystem::Of(world);
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    const Vector3 localHit = Quaternion::Inverse(rotation) * (worldPoint - position);
    // A seed that is set makes the cut and the scatter repeatable for the same hit; otherwise each
    // break draws a new one.
    RandomGenerator rng(seed != 0 ? static_cast<std::uint32_t>(seed) : Random::generator().NextUInt());

    std::vector<ConvexPolytope>* cells = &s.prefractured;
    if (cells->empty()) {
        std::vector<Vector3>& seeds = system.seeds();
        seeds.clear();
        VoronoiShatter::ScatterSeeds(s.volume, PieceCount(), localHit, hitBias, rng, seeds);
        system.shatter().Shatter(s.volume, seeds, system.cells());
        cells = &system.cells();
    }

    // What the pieces inherit: the body's motion, look and mass.
    Vector3 velocity, spin, centreOfMass = position + rotation * s.volume.Centroid();
    // Read while the body is still enabled, before HideWhole switches it off. Without such a body
    // the pieces start from rest.
    if (const Rigidbody* body = GetComponent<Rigidbody>(); body && body->enabled()) {
        velocity = body->velocity();
        spin = body->angularVelocity();
        centreOfMass = body->worldCenterOfMass();
    }
    const auto* renderer = GetComponent<MeshRenderer>();
    const Color color = renderer ? renderer->material().color : Color::white();
    const float emission = renderer ? renderer->material().emission : 0;
    const FragmentSkin look = skin();
    const FragmentFade fading = fade();
    const float wholeVolume = std::max(s.volume.Volume(), 1e-9f);
    const float wholeMass = totalMass();
    const Bounds box = s.volume.bounds();
    const float reach = std::max(box.extents.magnitude(), 0.1f);
    const int layer = system.fragmentLayer(gameObject().layer);
    const int smallLayer = system.smallFragmentLayer(layer);
    // Which pieces are large enough to pile up on each other: above a share of the average, and no more of them
    // than the settings allow (the largest first).
    thread_local std::vector<float> volumes;
    volumes.clear();
    for (const ConvexPolytope& cell : *cells) {
        if (!cell.empty()) volumes.push_back(cell.Volume());
    }
    // The limit is a share of the average piece: a share of 0.5 with 20 cubic metres in 10 pieces
    // gives 0.5 * 20 / 10 = 1.
    float smallVolume = system.settings.smallFragmentShare * wholeVolume / static_cast<float>(std::max<std::size_t>(volumes.size(), 1));
    const auto large = static_cast<std::size_t>(std::max(0, system.settings.maxLargeFragments));
    if (volumes.size() > large) {
        // Puts the largest volume that is over the allowance at index `large`. With volumes 5, 4,
        // 3, 2 and two large ones allowed that is 3; the limit rises to just above 3, so that this
        // piece counts as small and only 5 and 4 stay large.
        std::nth_element(volumes.begin(), volumes.begin() + static_cast<std::ptrdiff_t>(large), volumes.end(), std::greater<float>());
        smallVolume = std::max(smallVolume, volumes[large] * 1.0001f);
    }
    const Vector3 worldHit = position + rotation * localHit;

    // Has to come before the first fragment is active, or the pieces would start inside the
    // colliders of the whole and be forced apart.
    HideWhole(true);
    for (const ConvexPolytope& cell : *cells) {
        if (cell.empty()) continue;
        FragmentParts parts = system.Acquire();
        const float volume = system.Shape(parts, cell, position, rotation, look, color, emission, layer);
        if (volume <= 0) {
            system.Return(*parts.object);
            continue;
        }
        if (volume < smallVolume) parts.object->layer = smallLayer;
        parts.body->SetMass(std::max(wholeMass * volume / wholeVolume, 0.05f));
        const Vector3 at = parts.object->transform().position();
        // Away from the hit, strongest next to it, with a little lift and scatter.
        const Vector3 away = at - worldHit;
        const float near = Mathf::Clamp01(1 - away.magnitude() / (2 * reach));
        // The speed is pushSpeed next to the hit and falls to 0.3 of it at twice the reach. With
        // pushSpeed 3 and `near` 0.5 a piece gets 3 * 0.65 = 1.95 m/s outwards and 0.45 m/s of
        // lift.
        Vector3 push = away.normalized() * (pushSpeed * (0.3f + 0.7f * near)) + Vector3::up() * (pushSpeed * 0.3f * near);
        push += RandomInBall(rng) * (pushSpeed * 0.2f);
        // The cross product is the speed this spot already had from the spin of the whole, so
        // pieces of a turning object fly on the way they were moving.
        parts.body->SetVelocity(velocity + Vector3::Cross(spin, at - centreOfMass) + push);
        parts.body->SetAngularVelocity(spin + RandomInBall(rng) * 2.5f);
        // Made active only after layer, mass and motion are set, so that it does not enter the
        // simulation half prepared.
        parts.object->SetActive(true);
        system.Launch(*parts.object, parts.visual, fading, true);
    }
    if (dust) {
        // A cloud rolling out from the foot of what fell, and a puff where it was struck.
        const float puff = std::clamp(reach * 0.3f, 0.4f, 2.6f);
        // The cloud starts at 30% of the height above the bottom, at most 1 m: 0.6 m for a box 2 m
        // high.
        const Vector3 foot = position + rotation * Vector3{box.center.x, box.min().y + std::min(1.0f, box.size().y * 0.3f), box.center.z};
        system.Dust(foot, {box.size().x * 1.2f, std::min(2.0f, box.size().y * 0.5f), box.size().z * 1.2f}, puff,
                    std::clamp(static_cast<int>(reach * 8), 5, 70));
        system.Dust(worldHit, Vector3::one() * std::min(reach, 2.5f), puff * 0.8f, std::clamp(static_cast<int>(reach * 3), 3, 25));
    }
    return true;
}

namespace {

// The colliders and drawings of an object and of its children, but not of a child with a body of its own: that
// is a separate thing hung on the body (a sign on a wall), which goes its own way when the body breaks.
void HideOwnParts(GameObject& object, bool isRoot) {
    // The root is let through in spite of its body, as that is the one breaking.
    if (!isRoot && object.GetComponent<Rigidbody>()) return;
    for (Collider* collider : object.GetComponents<Collider>()) collider->SetEnabled(false);
    for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) renderer->SetEnabled(false);
    for (const auto& child : object.children()) HideOwnParts(*child, false);
}

}  // namespace

// A building that breaks into shards hides only itself: the shards are its children, and its body
// goes on holding them. A shattered object hides its parts as well and its body is switched off,
// since the fragments have bodies of their own.
void WreckRigid::HideWhole(bool withChildren) {
    GameObject& object = gameObject();
    if (!withChildren) {
        for (Collider* collider : object.GetComponents<Collider>()) collider->SetEnabled(false);
        for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) renderer->SetEnabled(false);
        return;
    }
    HideOwnParts(object, true);
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetEnabled(false);
}

}  // namespace engine
