#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class AudioClip;
class WreckRigid;
template <class T>
class TypeBuilder;

// A charge that, when it goes off, damages the fracture bodies within `range` (falling off with distance; the
// shards of a connected building at the heart of the blast turn to dust), then throws every body in range away
// from it (lifted by `upwardsModifier`), fragments of what it just broke included, and plays its clip.
class WreckBomb : public Behaviour {
public:
    float range = 6;
    float delay = 0;                 // seconds between Explode and the blast
    float force = 12;                // the push at the centre, falling off to nothing at the range
    float upwardsModifier = 1.5f;
    ForceMode forceMode = ForceMode::VelocityChange;
    float damage = 300;              // at the centre, falling off to nothing at the range
    AudioClip* clip = nullptr;       // played when it goes off
    float volume = 1;
    bool explodeOnStart = false;
    bool dust = true;

    WreckBomb() = default;
    WreckBomb(const WreckBomb& other);  // the settings; a copy has not gone off

    // Goes off after `delay` seconds of game time (or the given delay). Once only.
    void Explode();
    void Explode(float delaySeconds);
    // Goes off now; returns the number of bodies it threw.
    int Blast();
    bool exploded() const { return *exploded_; }
    bool armed() const { return *armed_; }

    static void Reflect(TypeBuilder<WreckBomb>& type);

protected:
    void Start() override;
    // What the blast does besides damaging and pushing; a charge that plays its own sound earlier overrides
    // the first, one that keeps count of its damage the second (told before the damage lands).
    virtual void PlayBlastSound();
    virtual void OnBodyDamaged(WreckRigid& body, float amount) {
        (void)body;
        (void)amount;
    }

private:
    Routine BlastAfter(float seconds);
    NotCopied<bool> exploded_;
    NotCopied<bool> armed_;
};

}  // namespace engine
