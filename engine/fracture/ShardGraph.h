#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fracture/ConvexPolytope.h"

namespace engine {

// The shards of a pre-fractured building and how they hold together: which shards touch (and over how much
// area), which stand on the ground, which still stand. A shard stands while a chain of standing shards links it
// to the ground and it keeps enough of its contacts.
class ShardGraph {
public:
    struct Contact {
        int other = -1;
        float area = 0;
        bool below = false;  // the other shard carries this one (their shared side faces down from here)
    };
    struct Shard {
        ConvexPolytope shape;  // in the building's frame
        float volume = 0;
        Vector3 centroid;
        Bounds bounds;
        std::vector<Contact> contacts;
        float groundArea = 0;   // area resting on the ground (anchored shards)
        float holdArea = 0;     // all its contact area when whole, the ground's included
        float supportArea = 0;  // the part of it that carries the shard from below
        bool anchored = false;
        bool standing = true;
    };

    void Clear();
    // Adds a shard; returns its index.
    int Add(const ConvexPolytope& shape);
    // Finds the contacts: sides of two shards that lie on one plane (within `tolerance`) facing each other, with
    // the area they share. Shards whose bottom lies within `groundTolerance` of the lowest bottom of all stand
    // on the ground.
    void Connect(float tolerance, float groundTolerance);

    // Takes a shard out; false when it was already out.
    bool Detach(int shard);
    // After shards were taken out: every standing shard that no longer has a path to the ground, holds on by
    // less than `weakShare` of its contact area, or keeps less than `weakShare` of what carried it from below,
    // falls too (masonry does not hang from its neighbours); their indices are appended to `fallen`.
    void Settle(float weakShare, std::vector<int>& fallen);

    int size() const { return static_cast<int>(shards_.size()); }
    const Shard& shard(int index) const { return shards_[static_cast<std::size_t>(index)]; }
    std::span<const Shard> shards() const { return shards_; }
    float totalVolume() const { return totalVolume_; }
    float standingVolume() const { return standingVolume_; }
    int standingCount() const { return standingCount_; }
    float base() const { return base_; }
    float top() const { return top_; }

private:
    float SharedArea(const Shard& a, const Shard& b, float tolerance, float& rise);
    std::vector<Shard> shards_;
    float totalVolume_ = 0;
    float standingVolume_ = 0;
    int standingCount_ = 0;
    float base_ = 0, top_ = 0;
    std::vector<int> queue_;
    std::vector<char> reached_;
    std::vector<Vector3> pieceA_, pieceB_;
};

}  // namespace engine
