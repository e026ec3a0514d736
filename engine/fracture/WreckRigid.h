#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/fracture/ConvexPolytope.h"
#include "engine/fracture/WreckTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class WreckConnectivity;
struct FragmentFade;
struct FragmentSkin;
template <class T>
class TypeBuilder;

// A body that breaks. It sits beside a Rigidbody and a box or convex collider (its volume), takes damage at
// points, and when the damage reaches `maxDamage` it breaks: a single volume shatters into Voronoi fragments
// gathered round the hit; a connected building (a cluster of shards) loses the shards near the hit and those
// left without support. Fragments carry the body's look outside and concrete inside, fly off with the body's
// motion, fade and go back to a pool.
//
//   wreck.ApplyDamage(25, contact.point, 3);     // the body, and those within 3 m, take damage
//   WreckRigid::OnDemolition.Add([](WreckRigid& body) { ... });
class WreckRigid : public Behaviour {
public:
    // ---- Settings (content fields of the same names) ----
    WreckSimulation simulationType = WreckSimulation::Dynamic;
    WreckObjectType objectType = WreckObjectType::Mesh;
    WreckDemolition demolitionType = WreckDemolition::Runtime;
    WreckMassSource massSource = WreckMassSource::RigidBody;
    float mass = 100;              // with WreckMassSource::Manual
    float maxDamage = 100;         // damage at which it breaks
    float activationDamage = 0;    // damage that wakes a sleeping body or frees an inactive one
    bool damageEnabled = true;
    bool collisionDemolition = false;  // impacts also damage it
    float collisionSpeed = 4;          // ... when faster than this (m/s)
    float collisionDamage = 10;        // ... by this much per m/s beyond it
    int fragmentCount = 0;         // 0: by size (a crate a few, a block up to 64)
    float hitBias = 0.6f;          // share of the pieces gathered round the hit (smaller there)
    float pushSpeed = 2.5f;        // outward speed given to pieces near the hit (m/s)
    Color innerColor{0.56f, 0.54f, 0.51f, 1};  // the broken inside
    WreckFadeType fadeType = WreckFadeType::LifeTime;
    WreckFadeStyle fadeStyle = WreckFadeStyle::ScaleDown;
    float lifeTime = 5;            // seconds before a fragment starts to fade
    float fadeTime = 1;            // seconds it takes to shrink away
    bool dust = true;              // a puff of dust where it breaks
    // Connected clusters: the shards are laid out in storeys and columns of about this size.
    float storeyHeight = 3;
    float columnWidth = 2.5f;
    int maxShards = 64;
    float shardJitter = 0.3f;      // how far (share of a block) the shard layout wanders from a regular grid
    int seed = 0;                  // 0: from the position (layout) and the game's random numbers (breaks)

    // Raised once for each body that breaks, with that body; a connected building raises it at its first break
    // and again each time more shards break away.
    static inline Event<WreckRigid&> OnDemolition;

    WreckRigid() = default;
    WreckRigid(const WreckRigid& other);  // the settings; a copy starts whole
    ~WreckRigid() override;

    // Makes the body ready with its current settings: simulation type, volume, pre-fractured pieces and the
    // shards of a connected building. Runs by itself when the body starts; run it again after changing the
    // settings (before the body breaks).
    void Initialize();
    bool initialized() const { return state_->initialized; }

    // Damage at a world point. This body takes all of it; other fracture bodies within `radius` take a share
    // falling off to nothing at the radius. Returns whether this body broke (or lost shards).
    bool ApplyDamage(float amount, Vector3 worldPoint, float radius = 0);
    // The same for this body alone.
    bool TakeDamage(float amount, Vector3 worldPoint, float radius = 0);
    // Breaks it now, the pieces gathered round `worldPoint` (a connected building loses the shards round it).
    bool Demolish(Vector3 worldPoint);
    // A connected building breaks its remaining connections over time, from the bottom up; a single volume
    // has none and is left to damage.
    void StartCollapse();
    // Wakes a sleeping body, frees an inactive one (what reaching the activation damage does).
    void Activate();

    float damage() const { return state_->damage; }
    bool demolished() const { return state_->demolished; }
    bool activated() const { return state_->activated; }
    // How much still stands: 100 whole, falling with the share of the volume that has broken away, 0 when
    // nothing stands.
    float integrity() const;
    WreckConnectivity* connectivity() const;
    // The body's volume in its object's frame (metres); empty without a box or convex collider.
    const ConvexPolytope& volume() const { return state_->volume; }
    // The mass its pieces share.
    float totalMass() const;
    FragmentFade fade() const;
    FragmentSkin skin() const;
    // The number of pieces a single volume breaks into.
    int PieceCount() const;

    // The fracture body a scene object belongs to: its own, or its nearest ancestor's.
    static WreckRigid* Of(const GameObject& object);
    static WreckRigid* Of(const Collider& collider);

    static void Reflect(TypeBuilder<WreckRigid>& type);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    friend class WreckConnectivity;
    struct State {
        bool initialized = false;
        float damage = 0;
        bool demolished = false;
        bool activated = false;
        bool sleepPending = false;
        ConvexPolytope volume;
        std::vector<ConvexPolytope> prefractured;
        bool warnedNoVolume = false;
    };
    void ApplySimulation();
    bool ReadVolume();
    void Prefracture();
    bool ShatterWhole(Vector3 worldPoint);
    // Hides the whole body once its pieces take over: colliders, drawing and body (with its children, or the
    // own object only when the children are shards). A child with a body of its own is not part of it and stays.
    void HideWhole(bool withChildren);
    std::uint32_t LayoutSeed() const;
    // Tells the world that more of this body broke away.
    void RaiseDemolition();

    NotCopied<State> state_;
};

}  // namespace engine
