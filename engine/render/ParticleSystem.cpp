/*
 * Runs particle effects on the CPU: Play resets the clock, and each Update passes the frame's time
 * to Simulate, which ages and moves the live particles, removes the dead and then emits new ones
 * from bursts and the steady rate. Both sources go through Emit to EmitOne, which picks a place
 * and direction from the shape and respects the particle limit. Two flags steer it: one says the
 * effect is running, the other that it still emits, so an effect can run on until its last
 * particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_ENUM(ParticleShape, "ParticleShape") {
    type.Enumerator("Sphere", ParticleShape::Sphere)
        .Enumerator("Hemisphere", ParticleShape::Hemisphere)
        .Enumerator("Cone", ParticleShape::Cone)
        .Enumerator("Box", ParticleShape::Box)
        .Enumerator("Point", ParticleShape::Point);
}
REFLECT_ENUM(SimulationSpace, "SimulationSpace") {
    type.Enumerator("Local", SimulationSpace::Local).Enumerator("World", SimulationSpace::World);
}
REFLECT_ENUM(ParticleBlend, "ParticleBlend") {
    type.Enumerator("Alpha", ParticleBlend::Alpha).Enumerator("Additive", ParticleBlend::Additive);
}
REFLECT_STRUCT(ParticleBurst, "ParticleBurst") {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}
REFLECT_COMPONENT(ParticleSystem, "ParticleSystem") {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("blend", &ParticleSystem::blend)
        .Field("maxParticles", &ParticleSystem::maxParticles);
}

// A copy (a template's instance) starts afresh: no particles, not playing.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), duration(other.duration), looping(other.looping), playOnAwake(other.playOnAwake),
      startDelay(other.startDelay), startLifetime(other.startLifetime), startSpeed(other.startSpeed),
      startSize(other.startSize), startColor(other.startColor), endColor(other.endColor),
      sizeOverLifetime(other.sizeOverLifetime), gravity(other.gravity), drag(other.drag),
      rateOverTime(other.rateOverTime), bursts(other.bursts), shape(other.shape), shapeRadius(other.shapeRadius),
      shapeAngle(other.shapeAngle), boxSize(other.boxSize), simulationSpace(other.simulationSpace),
      blend(other.blend), maxParticles(other.maxParticles) {}

ParticleSystem::~ParticleSystem() { ComponentList<ParticleSystem>::Remove(listSlot); }

void ParticleSystem::Awake() {
    // Seeding from the instance id gives systems different sequences. The lowest bit is forced on
    // because the shifts in Random01 would turn a zero state into zero forever.
    rng_ = static_cast<std::uint32_t>(instanceId() * 2654435761u) | 1u;
    // Without children, as each system below decides by its own playOnAwake.
    if (playOnAwake) Play(false);
}
void ParticleSystem::OnEnable() { ComponentList<ParticleSystem>::Add(*this, listSlot); }
void ParticleSystem::OnDisable() { ComponentList<ParticleSystem>::Remove(listSlot); }

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but stays below
    // 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

namespace {
// Every particle system on the object and below it, inactive ones too, but `skip`: walked in place rather than
// collected, as effects are played and stopped during play.
template <class Action>
void ForEachSystemBelow(const GameObject& object, const ParticleSystem* skip, Action& action) {
    for (const auto& component : object.components()) {
        if (component->isDestroyQueued() || component.get() == skip) continue;
        if (auto* system = AsKind<ParticleSystem>(component.get())) action(*system);
    }
    for (const auto& child : object.children()) ForEachSystemBelow(*child, skip, action);
}
}  // namespace

template <class Action>
void ParticleSystem::ForEachOtherBelow(Action action) {
    // The walk starts at this system's own object, so other systems beside it are reached as well
    // as those further down.
    ForEachSystemBelow(gameObject(), this, action);
}

// A negative limit would turn into a huge size in the cast, hence the clamp to 0.
void ParticleSystem::ReserveParticles() { particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles))); }

void ParticleSystem::Play(bool withChildren) {
    // The walk already reaches all depths, so the others are told not to pass the call on. It
    // comes before the early return: a system already emitting still starts those below it.
    if (withChildren) ForEachOtherBelow([](ParticleSystem& system) { system.Play(false); });
    // An effect that has finished emitting but has particles left does restart; those particles
    // stay and live on beside the new ones.
    if (playing_ && emitting_) return;
    // Room for all at once rather than growing burst by burst.
    ReserveParticles();
    // Sorted once: a sorted list is left as it is, so that replaying an effect makes no scratch buffer.
    auto earlier = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
    // Simulate steps through the bursts with one index and stops at the first that is not due, so
    // a late burst placed first would hold back earlier ones.
    if (!std::is_sorted(bursts.begin(), bursts.end(), earlier)) std::stable_sort(bursts.begin(), bursts.end(), earlier);
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) ForEachOtherBelow([clear](ParticleSystem& system) { system.Stop(false, clear); });
    emitting_ = false;
    // Simulate ages and moves particles before it looks at this flag, which is how the live ones
    // finish after a stop.
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) ForEachOtherBelow([](ParticleSystem& system) { system.Clear(false); });
    particles_.clear();
}

// Works whether or not the system is playing; a count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a particle is dropped, not put off until there is room.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Vector3 offset, direction{0, 1, 0};
    // Points outside the unit sphere are thrown away, as normalizing them too would favour the
    // cube's corners. About half the tries succeed, so all eight fail roughly once in 380 calls,
    // and the direction is then straight up.
    auto randomUnit = [&] {
        for (int tries = 0; tries < 8; ++tries) {
            Vector3 v{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
            if (v.sqrMagnitude() > 1e-4f && v.sqrMagnitude() <= 1) return v.normalized();
        }
        return Vector3{0, 1, 0};
    };
    switch (shape) {
        case ParticleShape::Sphere:
            direction = randomUnit();
            // Placed along its own direction of flight, so the particle moves away from the
            // centre.
            offset = direction * (shapeRadius * Random01());
            break;
        case ParticleShape::Hemisphere:
            direction = randomUnit();
            direction.y = std::fabs(direction.y);
            offset = direction * (shapeRadius * Random01());
            break;
        case ParticleShape::Cone: {
            // The square root keeps directions from crowding round the axis: with a half angle of
            // 25, a random 0.25 gives 12.5 degrees, not 6.25.
            const float angle = shapeAngle * Mathf::Deg2Rad * std::sqrt(Random01());
            const float around = Random01() * 2 * Mathf::PI;
            direction = {std::sin(angle) * std::cos(around), std::cos(angle), std::sin(angle) * std::sin(around)};
            const float r = shapeRadius * std::sqrt(Random01());
            // The same turn serves the tilt and the place on the disc, so particles lean outwards
            // from where they start.
            offset = {std::cos(around) * r, 0, std::sin(around) * r};
            break;
        }
        case ParticleShape::Box:
            offset = {(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y, (Random01() - 0.5f) * boxSize.z};
            direction = {0, 1, 0};
            break;
        case ParticleShape::Point:
            direction = randomUnit();
            break;
    }
    Particle p;
    p.velocity = direction * Range(startSpeed);
    p.position = offset;
    // World particles are converted once, at birth, and do not follow the object afterwards; local
    // ones stay in its frame.
    if (simulationSpace == SimulationSpace::World && ownerOrNull()) {
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    // The lower bound also keeps the divisions by lifetime in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(0.01f, Range(startLifetime));
    p.size = Range(startSize);
    p.spin = Random01();
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Age and move what is alive.
    const float dragFactor = std::max(0.0f, 1.0f - drag * seconds);
    Vector3 fall{0, -9.81f * gravity * seconds, 0};
    // Local particles move in the system's frame, so world down is turned into it; otherwise a
    // tilted object would tilt the fall.
    if (simulationSpace == SimulationSpace::Local && ownerOrNull()) fall = transform().InverseTransformDirection(fall);
    for (Particle& p : particles_) {
        p.age += seconds;
        // With drag 2 and a step of 0.1 s, 0.8 of the speed remains. The factor stops at 0, so a
        // long step halts a particle instead of reversing it.
        p.velocity = (p.velocity + fall) * dragFactor;
        p.position += p.velocity * seconds;
    }
    // Done before emitting, which frees room under the limit; new particles first move in the next
    // step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    time_ += seconds;
    if (emitting_) {
        const float t = time_ - startDelay;
        if (t >= 0) {
            const float span = std::max(duration, 0.01f);
            float local = t;
            if (looping && local >= span) {
                // A new loop: the bursts come round again.
                while (local >= span) local -= span;
                // The clock is wound back with the loop, but not into the delay, which therefore
                // passes only once: delay 0.5, duration 1 and time 1.7 give 0.7.
                time_ = startDelay + local;
                nextBurst_ = 0;
            }
            // One long step may pass several bursts. A burst set later than the duration does not
            // fire, while one exactly at the end of a single run does.
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(local, span)) {
                Emit(bursts[nextBurst_].count);
                ++nextBurst_;
            }
            // In the step where the delay ends, only the part after it counts: delay 0.5 and a 0.2
            // s step ending at 0.6 emit for 0.1 s.
            emitCarry_ += rateOverTime * std::min(seconds, t);
            const int owed = static_cast<int>(emitCarry_);
            // The fraction is carried over: a rate of 25 with 0.1 s steps emits 2, then 3.
            emitCarry_ -= static_cast<float>(owed);
            Emit(owed);
            if (!looping && t >= span) emitting_ = false;
        }
    }
    // A single run counts as playing until its last particle is gone, not just until emission
    // ends.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Color::Lerp(startColor, endColor, particle.age / particle.lifetime);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // A particle of size 0.5 with factors 1 and 3 measures 1.0 halfway through its life.
    return particle.size * Mathf::Lerp(sizeOverLifetime.x, sizeOverLifetime.y, particle.age / particle.lifetime);
}

}  // namespace engine
