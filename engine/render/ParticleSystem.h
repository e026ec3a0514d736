#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentList.h"

namespace engine {

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Point = 4 };
enum class SimulationSpace { Local = 0, World = 1 };
enum class ParticleBlend { Alpha = 0, Additive = 1 };

// So many particles at so many seconds after the system starts playing (each loop, when looping).
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

// One live particle; positions are in world space, or in the system's frame when simulating locally.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float spin = 0;
};

// A CPU particle effect: bursts and a steady rate, emitted from a shape along the object's up axis, moved
// by speed, gravity and drag, growing or shrinking and fading from `startColor` to `endColor` over life; drawn
// as soft camera-facing quads. Simulation runs each frame in game time (also headless).
class ParticleSystem : public Behaviour {
public:
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0;
    Vector2 startLifetime{0.8f, 1.2f};  // min, max seconds
    Vector2 startSpeed{2, 4};
    Vector2 startSize{0.3f, 0.6f};
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    Vector2 sizeOverLifetime{1, 1};  // size factor at birth and at death
    float gravity = 0;  // in units of 9.81 m/s² downwards
    float drag = 0;     // share of speed lost per second
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.5f;
    float shapeAngle = 25;  // cone half angle, degrees
    Vector3 boxSize{1, 1, 1};
    SimulationSpace simulationSpace = SimulationSpace::World;
    ParticleBlend blend = ParticleBlend::Alpha;
    int maxParticles = 500;

    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Makes room for maxParticles now, so that emitting allocates nothing later (effects kept ready in a pool).
    void ReserveParticles();
    // Playing: started and not stopped, and (when not looping) still emitting or with particles alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Runs the simulation by `seconds` (the frame does this; tests may call it).
    void Simulate(float seconds);
    // Colour and size of a particle now.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    ListSlot listSlot;
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Action>
    void ForEachOtherBelow(Action action);
    void EmitOne();
    float Random01();
    float Range(Vector2 range) { return range.x + (range.y - range.x) * Random01(); }
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;       // seconds since Play (including the delay)
    float emitCarry_ = 0;  // fractional particles owed by the rate
    std::size_t nextBurst_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
