#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/fracture/ShardGraph.h"

namespace engine {

class Rigidbody;
class Transform;
class WreckRigid;
template <class T>
class TypeBuilder;

// Holds a connected building together: its shards (made from its volume when the building is a connected
// cluster, or its children for a mesh-root building), which shards touch, and which stand on the ground.
// While whole the building is one body and costs nothing; at its first break the shards take its place as
// one still body, and shards break away when damage reaches them or their support is gone. A
// WreckRigid on the same object (with objectType ConnectedCluster or MeshRoot) drives it.
class WreckConnectivity : public Behaviour {
public:
    // ---- Settings (content fields of the same names) ----
    float shardHealth = 10;         // damage a shard takes, once the building has broken, before it breaks away
    float firstBreakRadius = 2.5f;  // at the first break the shards this close to the hit break away (m)
    float contactTolerance = 0.03f; // sides this close count as touching (m)
    float groundTolerance = 0.3f;   // shards whose bottom is this close to the building's base stand on the ground
    float weakSupport = 0.2f;       // a shard left with less than this share of its contact area breaks away
    float collapseDuration = 3;     // seconds a collapse takes from the bottom to the top
    bool sinkOnCollapse = true;     // the standing part sinks as the collapse eats it from the bottom
    float toppleAngle = 45;         // leaning further than this (degrees) it has been pushed over: it comes apart

    WreckConnectivity() = default;
    WreckConnectivity(const WreckConnectivity& other);  // the settings; a copy starts unbuilt
    ~WreckConnectivity() override;

    // 100 while whole, then 100 times the share of the volume still standing; 0 when nothing stands.
    float integrity() const;
    bool built() const { return state_->built; }
    bool broken() const { return state_->broken; }
    bool collapsing() const { return state_->collapsing; }
    int shardCount() const { return state_->graph.size(); }
    int standingShardCount() const { return state_->graph.standingCount(); }
    const ShardGraph& graph() const { return state_->graph; }
    // A shard's object once the building has broken (null before, and once it is gone).
    GameObject* shardObject(int shard) const;
    // Where a shard's middle is in the world now.
    Vector3 ShardPosition(int shard) const;

    // Knocks out every standing shard within `radius` of the point whatever its damage: they go up in dust,
    // and those then left without support fall. Breaks the building first if it is whole. Returns how many
    // went.
    int KnockOut(Vector3 worldPoint, float radius);
    // Breaks the remaining connections over time, from the bottom up (see `collapseDuration`).
    void StartCollapse();

    static void Reflect(TypeBuilder<WreckConnectivity>& type);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    friend class WreckRigid;
    struct ShardBody {
        Ref<GameObject> object;
        Transform* visual = nullptr;
        Rigidbody* body = nullptr;  // pooled shards carry one (disabled while they stand)
        bool pooled = false;
        float damage = 0;
    };
    struct LayoutKey {
        Vector3 size, center;
        float storey = 0, column = 0, jitter = 0;
        int maxShards = 0, children = 0;
        std::uint32_t seed = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct State {
        ShardGraph graph;
        std::vector<ShardBody> bodies;
        Ref<WreckRigid> owner;
        LayoutKey key;
        bool built = false;
        bool broken = false;
        bool collapsing = false;
        bool authored = false;
        float front = 0;        // collapse: how far it has eaten up from the base (m)
        float dustTimer = 0;
        Vector3 sinkStart;
        std::vector<int> lost;
    };
    // Lays out the shards (once per layout: calling it again with the same settings keeps them).
    void Build(WreckRigid& owner);
    void BuildFromVolume(WreckRigid& owner);
    void BuildFromChildren();
    // The first break: the shards take the place of the whole building, and those near the hit break away.
    int Break(Vector3 worldPoint, float radius);
    int DamageAt(float amount, Vector3 worldPoint, float radius);
    void Materialize();
    void MaterializeGenerated(WreckRigid& owner);
    void MaterializeAuthored();
    // Lets the shards in `state_->lost` fly away from `hit` at up to `push` m/s (or turns them to dust at
    // once), then those left without support; returns how many went.
    int Release(Vector3 hit, float push, bool pulverise = false);
    void Pulverise(int shard);
    void Launch(int shard, Vector3 velocity);
    void Launch(int shard, Vector3 velocity, Vector3 spin);
    float PushSpeed() const;
    Vector3 ToLocal(Vector3 world) const;
    float DistanceTo(int shard, Vector3 local) const;
    void CollapseStep(float seconds);
    bool Toppled() const;
    void FallApart();

    NotCopied<State> state_;
};

}  // namespace engine
