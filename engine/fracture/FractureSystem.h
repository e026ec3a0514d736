#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/fracture/ConvexPolytope.h"
#include "engine/fracture/FragmentMesher.h"
#include "engine/fracture/VoronoiShatter.h"
#include "engine/fracture/WreckTypes.h"

namespace engine {

class World;
class GameObject;
class Transform;
class Rigidbody;
class MeshCollider;
class MeshRenderer;
class Mesh;
class ParticleSystem;

// How the fragments of one world behave, and how many may be live at once.
struct FractureSettings {
    // Live fragments (flying, resting or fading). Past this the oldest start a quick fade; past a quarter more
    // they go at once, so that a frame never carries more than the physics budget allows.
    int maxFragments = 400;
    float quickFadeTime = 0.35f;
    // Layer of the fragments ("" or an unknown name: the broken body's own layer).
    std::string fragmentLayer = "Debris";
    // Pieces smaller than `smallFragmentShare` of the average piece of their break, and pieces that have started
    // to fade, go on this layer, which collides with the world but not with other debris (Settings/Physics.json):
    // the large chunks still pile up, while a falling building costs a fraction of the physics. Unknown: off.
    std::string smallFragmentLayer = "DebrisSmall";
    float smallFragmentShare = 1.0f;
    int maxLargeFragments = 16;  // of one break
    // Colliders lie this far inside the drawing (at most 4 % of the piece), so that neighbouring pieces do not
    // start out pressed together.
    float colliderInset = 0.05f;
    float drag = 0.05f;
    float angularDrag = 0.8f;
    float friction = 0.7f;
    // Fragments settle and sleep sooner than ordinary bodies: below these speeds they count as resting, and
    // after resting for `restTime` they are put to sleep (a touch wakes them again).
    float sleepLinear = 0.6f;
    float sleepAngular = 0.9f;
    float restTime = 0.25f;
    bool dust = true;
    Color dustColor{0.88f, 0.83f, 0.74f, 0.92f};
};

// When and how a fragment fades.
struct FragmentFade {
    WreckFadeType type = WreckFadeType::LifeTime;
    WreckFadeStyle style = WreckFadeStyle::ScaleDown;
    float lifeTime = 5;
    float fadeTime = 1;
};

// The parts of a pooled fragment: a body with a convex collider on the object, and the drawing on its
// "Visual" child (so that fading can shrink the drawing without reshaping the collider every step).
struct FragmentParts {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    MeshCollider* collider = nullptr;
    Transform* visual = nullptr;
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Mesh> mesh;
    explicit operator bool() const { return object != nullptr; }
};

// The fracture package's share of a world's frame: the pool of fragment objects, their fades and the cap on
// live fragments, the dust, and the buffers that shattering reuses. Added on first use (Of).
class FractureSystem final : public Subsystem {
public:
    explicit FractureSystem(World& world);
    ~FractureSystem() override;
    FractureSystem(const FractureSystem&) = delete;
    FractureSystem& operator=(const FractureSystem&) = delete;

    static FractureSystem& Of(World& world);
    static FractureSystem* Find(const World& world);

    FractureSettings settings;

    // An inactive fragment object from the pool (a new one when the pool is empty). The caller shapes it,
    // activates it and hands it to Launch.
    FragmentParts Acquire();
    // Takes a fragment that now flies free into the live set: it fades as `fade` says, then goes back to the
    // pool (`pooled`) or is destroyed. `visual` is the transform that shrinks (null: the object's own).
    void Launch(GameObject& fragment, Transform* visual, const FragmentFade& fade, bool pooled);
    // Gives a pooled fragment back without it ever flying (a shard whose building went away).
    void Return(GameObject& fragment);
    // Gives a pooled fragment the shape of `cell` (corners in a frame at `position`, turned by `rotation`, in
    // metres): its mesh in the skin's colours, its collider, its place; the object stays inactive. Returns the
    // cell's volume (0 for an empty cell, which leaves the fragment unshaped).
    float Shape(FragmentParts& parts, const ConvexPolytope& cell, Vector3 position, Quaternion rotation,
                const FragmentSkin& skin, Color color, float emission, int layer);

    // A burst of dust over a box of `extent` around `position`; `scale` sizes the puffs.
    void Dust(Vector3 position, Vector3 extent, float scale, int count);

    int liveFragmentCount() const { return static_cast<int>(live_.size()); }
    int pooledFragmentCount() const { return static_cast<int>(free_.size()); }
    int fadingFragmentCount() const;

    // Buffers shared by everything that shatters in this world.
    VoronoiShatter& shatter() { return shatter_; }
    FragmentMesher& mesher() { return mesher_; }
    std::vector<ConvexPolytope>& cells() { return cells_; }
    std::vector<Vector3>& seeds() { return seeds_; }
    std::vector<Vector3>& points() { return points_; }
    std::vector<MeshVertex>& meshVertices() { return meshVertices_; }
    std::vector<std::uint32_t>& meshIndices() { return meshIndices_; }
    int fragmentLayer(int fallback) const;
    // The layer of small and fading pieces; `fallback` when there is none.
    int smallFragmentLayer(int fallback) const;

    void FixedStep(float stepSeconds) override;
    void Update() override;
    void Shutdown() override;

private:
    struct Pooled {
        Ref<GameObject> object;
        FragmentParts parts;
    };
    struct Live {
        Ref<GameObject> object;
        Transform* visual = nullptr;
        FragmentFade fade;
        float age = 0;
        float fadeStart = 0;  // age at which the fade starts
        float fadeTime = 1;
        int pool = -1;        // index among pooled fragments, or -1
        bool faded = false;   // its fade has begun (it has left the other debris alone)
        float rest = 0;       // seconds it has been resting
        Rigidbody* body = nullptr;
    };
    FragmentParts Create();
    void EnforceCap();
    void StartFade(Live& fragment, float fadeTime);
    void Shrink(Live& fragment, float remaining);
    void Finish(Live& fragment);
    int PoolIndexOf(const GameObject& object) const;
    static Vector3 LowestLocalPoint(const GameObject& object);
    ParticleSystem* DustSystem();

    World& world_;
    std::vector<Pooled> pool_;
    std::unordered_map<std::uint64_t, int> poolIndex_;  // by object instance id
    std::vector<int> free_;
    std::vector<Live> live_;
    Ref<ParticleSystem> dust_;
    std::uint32_t shapeCount_ = 0;
    bool shuttingDown_ = false;

    VoronoiShatter shatter_;
    FragmentMesher mesher_;
    std::vector<ConvexPolytope> cells_;
    std::vector<Vector3> seeds_, points_;
    std::vector<MeshVertex> meshVertices_;
    std::vector<std::uint32_t> meshIndices_;
};

}  // namespace engine
