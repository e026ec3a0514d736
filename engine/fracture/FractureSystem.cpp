/*
 * Runs the life of broken pieces in a world. A fragment is taken from the pool with Acquire,
 * shaped from a convex cell while still inactive, activated by the caller and passed to Launch;
 * from then on Update ages and fades it, and Finish puts it back or destroys it. Pool entries stay
 * in place until Shutdown, because the free list, the id map and the live entries all refer to
 * them by index. The live list is kept in launch order, which is how the cap finds the oldest
 * pieces. Dust comes from one shared particle object that is moved for each burst.
 */
#include "engine/fracture/FractureSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

FractureSystem::FractureSystem(World& world) : world_(world) {}

FractureSystem::~FractureSystem() = default;

FractureSystem& FractureSystem::Of(World& world) {
    if (FractureSystem* found = world.GetSubsystem<FractureSystem>()) return *found;
    return world.AddSubsystem<FractureSystem>(world);
}

// Null when the world has no fracture system yet; unlike Of, it does not add one.
FractureSystem* FractureSystem::Find(const World& world) { return world.GetSubsystem<FractureSystem>(); }

int FractureSystem::fragmentLayer(int fallback) const {
    if (settings.fragmentLayer.empty()) return fallback;
    // Looked up by name at each call, so a changed setting counts from the next piece on. A
    // negative index means the name is unknown.
    const int layer = Layers::NameToLayer(settings.fragmentLayer);
    return layer >= 0 ? layer : fallback;
}

int FractureSystem::smallFragmentLayer(int fallback) const {
    if (settings.smallFragmentLayer.empty()) return fallback;
    const int layer = Layers::NameToLayer(settings.smallFragmentLayer);
    return layer >= 0 ? layer : fallback;
}

// ---- The pool ----

FragmentParts FractureSystem::Create() {
    FragmentParts parts;
    GameObject& object = world_.CreateObject("Fragment");
    // Switched off before the collider and body are added, so the unshaped piece takes no part in
    // the world until its user activates it.
    object.SetActive(false);
    parts.object = &object;
    parts.collider = &object.AddComponent<MeshCollider>();
    parts.collider->SetConvex(true);
    parts.body = &object.AddComponent<Rigidbody>();
    GameObject& visual = world_.CreateObject("Visual", &object.transform());
    parts.visual = &visual.transform();
    parts.renderer = &visual.AddComponent<MeshRenderer>();
    parts.mesh = std::make_shared<Mesh>(std::vector<MeshVertex>{}, std::vector<std::uint32_t>{}, "fragment");
    parts.renderer->SetMesh(parts.mesh);
    // The index is the pool's size before the push below, so these two lines must keep their
    // order: the first fragment gets 0, the second 1.
    poolIndex_[object.instanceId()] = static_cast<int>(pool_.size());
    pool_.push_back({Ref<GameObject>(object), parts});
    return parts;
}

FragmentParts FractureSystem::Acquire() {
    while (!free_.empty()) {
        const int index = free_.back();
        // The index leaves the free list even when its object is gone. The dead entry itself stays
        // in the pool, since erasing it would shift the indices held elsewhere.
        free_.pop_back();
        Pooled& entry = pool_[static_cast<std::size_t>(index)];
        // Pooled objects go with their scene: skip those that are gone.
        if (entry.object) return entry.parts;
    }
    return Create();
}

// Gives -1 for an object that this pool did not create.
int FractureSystem::PoolIndexOf(const GameObject& object) const {
    auto found = poolIndex_.find(object.instanceId());
    return found == poolIndex_.end() ? -1 : found->second;
}

float FractureSystem::Shape(FragmentParts& parts, const ConvexPolytope& cell, Vector3 position, Quaternion rotation,
                            const FragmentSkin& skin, Color color, float emission, int layer) {
    float volume;
    Vector3 centroid;
    cell.MassProperties(volume, centroid);
    // Leaves before the fragment is touched, so a caller that gets 0 still holds a piece with its
    // former shape.
    if (cell.empty() || volume <= 0) return 0;
    // The drawing, round the centre of volume; no two broken insides quite the same shade.
    FragmentSkin look = skin;
    // The unsigned product wraps, and its top byte (0 to 255) picks a shade from 0.9 to 1.06. The
    // first three counts give bytes 0, 158 and 60, so shades of about 0.9, 1.0 and 0.94:
    // neighbours in the sequence differ clearly.
    const float shade = 0.9f + 0.16f * static_cast<float>((shapeCount_++ * 2654435761u) >> 24) / 255.0f;
    look.inner = Color{skin.inner.r * shade, skin.inner.g * shade, skin.inner.b * shade, skin.inner.a};
    // The mesh, the collider points and the object's position below must all use this same
    // centroid; otherwise the drawing, the collider and the body would no longer line up.
    mesher_.Build(cell, centroid, look, meshVertices_, meshIndices_);
    parts.mesh->SetGeometry(meshVertices_, meshIndices_);
    Material& material = parts.renderer->material();
    material.color = color;
    material.emission = emission;
    // The collider: the cell's corners once each, drawn in a little towards the middle.
    points_.clear();
    const Bounds box = cell.bounds();
    const float size = std::max({box.size().x, box.size().y, box.size().z});
    cell.UniqueCorners(points_, size * 1e-3f);
    // For a box of 2 by 1 by 0.5 the limit is 0.5 * 0.04 = 0.02, so a setting of 0.05 is cut to
    // 0.02. The thinnest side decides, which keeps slivers from losing much of their thickness.
    const float inset = std::clamp(settings.colliderInset, 0.0f, std::min({box.size().x, box.size().y, box.size().z}) * 0.04f);
    for (Vector3& p : points_) {
        p -= centroid;
        const float reach = p.magnitude();
        // Moves the corner towards the middle by exactly the inset: at reach 1 and inset 0.02 it
        // is scaled by 0.98. Corners within four insets stay put, so the factor never falls below
        // 0.75, and a corner at the middle is not divided by zero.
        if (reach > inset * 4) p *= (reach - inset) / reach;
    }
    parts.collider->SetConvex(true);
    parts.collider->SetMesh(CollisionMesh::FromPoints(points_));
    parts.collider->SetFriction(settings.friction);
    GameObject& object = *parts.object;
    object.name = "Fragment";
    object.layer = layer;
    // Unparented first, so that the scale and place set next are world values, whatever the piece
    // hung under before.
    object.transform().SetParent(nullptr);
    object.transform().SetLocalScale(Vector3::one());
    object.transform().SetPositionAndRotation(position + rotation * centroid, rotation);
    parts.visual->SetLocalPosition({});
    parts.visual->SetLocalRotation(Quaternion::identity());
    parts.visual->SetLocalScale(Vector3::one());
    Rigidbody& body = *parts.body;
    // A reused body may still carry the state and speeds of its last use, so everything that
    // matters is set again.
    body.SetEnabled(true);
    body.SetKinematic(false);
    body.SetUseGravity(true);
    body.SetDrag(settings.drag);
    body.SetAngularDrag(settings.angularDrag);
    body.SetSleepThresholds(settings.sleepLinear, settings.sleepAngular);
    body.SetVelocity({});
    body.SetAngularVelocity({});
    return volume;
}

// Ignores objects from outside the pool. A live entry for the fragment is only emptied here; the
// next Update removes it from the list.
void FractureSystem::Return(GameObject& fragment) {
    const int index = PoolIndexOf(fragment);
    if (index < 0) return;
    for (Live& live : live_) {
        if (live.object.get() == &fragment) live.object.reset();
    }
    fragment.SetActive(false);
    // An index listed twice would hand the same object to two users, so a second Return of the
    // same fragment adds nothing.
    if (std::find(free_.begin(), free_.end(), index) == free_.end()) free_.push_back(index);
}

// ---- Live fragments and their fades ----

void FractureSystem::Launch(GameObject& fragment, Transform* visual, const FragmentFade& fade, bool pooled) {
    Live live;
    live.object = Ref<GameObject>(fragment);
    live.visual = visual;
    live.fade = fade;
    // A fragment that the pool does not know gets -1 even when `pooled` is set, and is then
    // destroyed at its end instead of reused.
    live.pool = pooled ? PoolIndexOf(fragment) : -1;
    // With an infinite start the age never reaches the fade, so such a piece stays until the cap
    // or Return takes it.
    live.fadeStart = fade.type == WreckFadeType::LifeTime ? std::max(0.0f, fade.lifeTime) : Mathf::Infinity;
    live.fadeTime = std::max(0.0f, fade.fadeTime);
    live.body = fragment.GetComponent<Rigidbody>();
    live_.push_back(live);
    // Must follow the push: the new piece counts towards the cap, and being last in the list it is
    // the last to be chosen.
    EnforceCap();
}

int FractureSystem::fadingFragmentCount() const {
    return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](const Live& f) { return f.age >= f.fadeStart; }));
}

void FractureSystem::StartFade(Live& fragment, float fadeTime) {
    if (fragment.age >= fragment.fadeStart) {
        // Already fading: hurry it along, keeping the share it has left.
        const float left = fragment.fadeTime > 0 ? 1 - (fragment.age - fragment.fadeStart) / fragment.fadeTime : 0;
        fragment.fadeTime = std::min(fragment.fadeTime, fadeTime);
        // Moves the start so that the drawing does not jump. Example: start 5, fade time 1, age
        // 5.4 leaves 0.6; cut to 0.35 s, the start becomes 5.4 - 0.4 * 0.35 = 5.26, and the share
        // left is still 0.6.
        fragment.fadeStart = fragment.age - (1 - left) * fragment.fadeTime;
        return;
    }
    fragment.fadeStart = fragment.age;
    fragment.fadeTime = fragment.fade.style == WreckFadeStyle::Vanish ? 0 : std::min(fragment.fadeTime, fadeTime);
}

// The oldest fragments make room for the newest.
void FractureSystem::EnforceCap() {
    const std::size_t soft = static_cast<std::size_t>(std::max(1, settings.maxFragments));
    // With 400 allowed, pieces 401 to 500 make the oldest fade quickly, and beyond 500 the oldest
    // go at once. Integer division makes both limits equal below 4.
    const std::size_t hard = soft + soft / 4;
    while (live_.size() > hard) {
        Finish(live_.front());
        live_.erase(live_.begin());
    }
    if (live_.size() <= soft) return;
    std::size_t excess = live_.size() - soft;
    for (Live& fragment : live_) {
        if (excess == 0) break;
        if (!fragment.object) continue;
        if (fragment.age < fragment.fadeStart || fragment.fadeTime > settings.quickFadeTime) {
            StartFade(fragment, settings.quickFadeTime);
        }
        // Pieces already fading quickly count as well. With 410 live, the oldest ten are hurried,
        // and a second call finds those ten again instead of reaching for ten newer ones.
        --excess;
    }
}

Vector3 FractureSystem::LowestLocalPoint(const GameObject& object) {
    const Transform& transform = object.transform();
    const Quaternion rotation = transform.rotation();
    Vector3 best;
    float lowest = Mathf::Infinity;
    auto consider = [&](Vector3 local) {
        // Heights are compared after turn and scale, but the point returned is unscaled and local.
        // The object's position is left out, as it shifts every candidate alike.
        const float y = (rotation * Vector3::Scale(local, transform.lossyScale())).y;
        if (y < lowest) {
            lowest = y;
            best = local;
        }
    };
    if (const auto* hull = object.GetComponent<MeshCollider>(); hull && hull->mesh()) {
        for (Vector3 p : hull->mesh()->vertices) consider(p);
    } else if (const auto* box = object.GetComponent<BoxCollider>()) {
        const Vector3 h = box->size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the signs: i = 5 gives +x, -y, +z.
            consider(box->center() + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        }
    }
    return lowest < Mathf::Infinity ? best : Vector3{};
}

// Shrinks the drawing towards the fragment's lowest point, so that it sinks onto what it rests on rather than
// hanging in the air.
void FractureSystem::Shrink(Live& fragment, float remaining) {
    GameObject* object = fragment.object.get();
    // Eases the shrinking at both ends: 0.5 left gives scale 0.5, while 0.25 left gives about
    // 0.16. The caller must have checked that the object still exists.
    const float s = remaining * remaining * (3 - 2 * remaining);
    if (fragment.visual) {
        // Found anew each frame, because the piece may still be tumbling and another corner may
        // have become the lowest.
        const Vector3 pivot = LowestLocalPoint(*object);
        fragment.visual->SetLocalScale({s, s, s});
        // Keeps the pivot in place: with the pivot at y = -1 and s = 0.25, the offset is -0.75 and
        // the scaled corner lies at -0.25, together -1 again.
        fragment.visual->SetLocalPosition(pivot * (1 - s));
    } else {
        object->transform().SetLocalScale({s, s, s});
    }
}

void FractureSystem::Finish(Live& fragment) {
    GameObject* object = fragment.object.get();
    // The emptied reference marks the entry as done: a second call does nothing, and callers
    // remove the entry themselves.
    fragment.object.reset();
    if (!object || shuttingDown_) return;
    if (fragment.pool >= 0) {
        object->SetActive(false);
        if (fragment.visual) {
            fragment.visual->SetLocalScale(Vector3::one());
            fragment.visual->SetLocalPosition({});
        }
        free_.push_back(fragment.pool);
    } else {
        world_.Destroy(*object);
    }
}

// Pieces that have come to rest sleep at once rather than after the usual settling time: most of a broken
// building lies still on the ground long before its pieces fade, and sleeping pieces cost the physics nothing.
void FractureSystem::FixedStep(float stepSeconds) {
    // Squared limits compare directly with squared speeds, without a square root.
    const float linear = settings.sleepLinear * settings.sleepLinear;
    const float angular = settings.sleepAngular * settings.sleepAngular;
    for (Live& fragment : live_) {
        // The object is tested before the body, since the body is a plain pointer that does not
        // show whether its object is gone.
        if (!fragment.object || !fragment.body || fragment.body->IsSleeping()) continue;
        const bool resting = fragment.body->velocity().sqrMagnitude() < linear &&
                             fragment.body->angularVelocity().sqrMagnitude() < angular;
        // One faster step starts the count again. With steps of 0.02 s and a rest time of 0.25 s,
        // a piece sleeps after 13 quiet steps in a row.
        fragment.rest = resting ? fragment.rest + stepSeconds : 0;
        if (fragment.rest >= settings.restTime) {
            fragment.body->Sleep();
            fragment.rest = 0;
        }
    }
}

void FractureSystem::Update() {
    if (live_.empty()) return;
    const float dt = Time::deltaTime();
    for (Live& fragment : live_) {
        if (!fragment.object) continue;
        fragment.age += dt;
        if (fragment.age < fragment.fadeStart) continue;
        if (!fragment.faded) {
            // Shrinking pieces no longer carry others: what rests on them settles as they go.
            fragment.faded = true;
            GameObject& object = *fragment.object;
            // Done once per piece, on the first frame of its fade; without a small-piece layer it
            // keeps its own.
            object.layer = smallFragmentLayer(object.layer);
        }
        const float remaining = fragment.fadeTime > 0 ? 1 - (fragment.age - fragment.fadeStart) / fragment.fadeTime : 0;
        if (fragment.fade.style == WreckFadeStyle::Vanish || remaining <= 0) {
            Finish(fragment);
        } else {
            Shrink(fragment, remaining);
        }
    }
    // Removed after the loop, so that Finish can empty entries while the list is walked. It also
    // drops pieces that were returned or destroyed elsewhere, and keeps the order that EnforceCap
    // relies on.
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Live& f) { return !f.object; }), live_.end());
}

void FractureSystem::Shutdown() {
    // From here on Finish leaves objects alone and Dust emits nothing. The fragment objects
    // themselves are not destroyed here.
    shuttingDown_ = true;
    live_.clear();
    free_.clear();
    pool_.clear();
    poolIndex_.clear();
}

// ---- Dust ----

ParticleSystem* FractureSystem::DustSystem() {
    if (ParticleSystem* existing = dust_.get()) return existing;
    GameObject& object = world_.CreateObject("Fracture Dust");
    object.SetActive(false);
    auto& dust = object.AddComponent<ParticleSystem>();
    dust.playOnAwake = false;
    dust.looping = false;
    // Puffs must live in world space: the one emitter moves to each new break, and would otherwise
    // drag earlier dust along.
    dust.simulationSpace = SimulationSpace::World;
    dust.shape = ParticleShape::Box;
    dust.blend = ParticleBlend::Alpha;
    dust.maxParticles = 1200;
    dust.startLifetime = {1.8f, 3.2f};
    dust.startSpeed = {0.4f, 2.2f};
    dust.sizeOverLifetime = {0.6f, 2.3f};
    dust.gravity = -0.015f;  // warm dust drifts up a little
    dust.drag = 1.1f;
    dust.startColor = settings.dustColor;
    dust.endColor = settings.dustColor.WithAlpha(0);
    object.SetActive(true);
    dust_ = Ref<ParticleSystem>(dust);
    return &dust;
}

void FractureSystem::Dust(Vector3 position, Vector3 extent, float scale, int count) {
    if (!settings.dust || count <= 0 || shuttingDown_) return;
    ParticleSystem* dust = DustSystem();
    dust->transform().SetPosition(position);
    dust->boxSize = extent;
    dust->startSize = {scale * 0.7f, scale * 1.5f};
    // Set again for each burst, so that a changed dust colour takes effect after the emitter was
    // made.
    dust->startColor = settings.dustColor;
    dust->endColor = settings.dustColor.WithAlpha(0);
    dust->Emit(count);
}

}  // namespace engine
