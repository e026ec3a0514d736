/*
 * Keeps a building's shards as nodes joined by contacts weighted by the area they share, and works
 * out which ones fall once some are gone. Shards are added first, then Connect fills in the
 * contacts and the reference areas, and after that Detach and Settle take shards out. Detaching
 * only flips a flag and updates the totals, so indices and contact lists stay valid. The reference
 * areas are not lowered as neighbours fall, which lets Settle compare what is left with what held
 * the shard when whole.
 */
#include "engine/fracture/ShardGraph.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ShardGraph::Clear() {
    shards_.clear();
    totalVolume_ = standingVolume_ = 0;
    standingCount_ = 0;
    base_ = top_ = 0;
}

// Contacts, anchoring and the base and top heights do not know the new shard until Connect runs
// again.
int ShardGraph::Add(const ConvexPolytope& shape) {
    Shard shard;
    shard.shape = shape;
    shape.MassProperties(shard.volume, shard.centroid);
    shard.volume = std::max(shard.volume, 0.0f);
    shard.bounds = shape.bounds();
    totalVolume_ += shard.volume;
    standingVolume_ += shard.volume;
    ++standingCount_;
    shards_.push_back(std::move(shard));
    return static_cast<int>(shards_.size()) - 1;
}

// The area where a side of `a` lies on a side of `b`: the one polygon cut by the edges of the other. `rise` is
// how much the shared sides face up from `a` (1: `a` carries `b` on a level floor, -1: `b` carries `a`).
float ShardGraph::SharedArea(const Shard& a, const Shard& b, float tolerance, float& rise) {
    // `rise` is the mean of the normals' y weighted by area: 2 units of level floor (y 1) and 2
    // units of upright wall (y 0) give 0.5.
    float total = 0, upward = 0;
    for (const PolytopeFace& fa : a.shape.faces()) {
        for (const PolytopeFace& fb : b.shape.faces()) {
            // The normals must oppose each other to within about 2.6 degrees.
            if (Vector3::Dot(fa.normal, fb.normal) > -0.999f) continue;
            // Opposed sides on one plane have offsets that cancel: 3 along +x and -3 along -x sum
            // to 0, so the sum is the gap between them.
            if (std::fabs(fa.offset + fb.offset) > tolerance) continue;
            auto polygon = a.shape.corners(fa);
            pieceA_.assign(polygon.begin(), polygon.end());
            auto edges = b.shape.corners(fb);
            for (std::size_t k = 0; k < edges.size() && !pieceA_.empty(); ++k) {
                const Vector3 p = edges[k], q = edges[(k + 1) % edges.size()];
                // Outward across the edge, in the side's plane.
                const Vector3 out = Vector3::Cross(q - p, fb.normal).normalized();
                // Each cut reads one buffer and writes the other, then the two trade places,
                // leaving the remainder in pieceA_ for the next edge.
                pieceB_.clear();
                ClipPolygon(pieceA_, out, Vector3::Dot(out, p), pieceB_);
                pieceA_.swap(pieceB_);
            }
            if (pieceA_.size() < 3) continue;
            const float area = PolygonArea(pieceA_);
            total += area;
            upward += area * fa.normal.y;
        }
    }
    rise = total > 0 ? upward / total : 0;
    return total;
}

// Rebuilds every contact list from scratch in three passes: ground contact, pairs, then the
// reference areas, which need the first two finished.
void ShardGraph::Connect(float tolerance, float groundTolerance) {
    if (shards_.empty()) return;
    base_ = Mathf::Infinity;
    top_ = -Mathf::Infinity;
    for (const Shard& shard : shards_) {
        base_ = std::min(base_, shard.bounds.min().y);
        top_ = std::max(top_, shard.bounds.max().y);
    }
    for (Shard& shard : shards_) {
        shard.contacts.clear();
        shard.anchored = shard.bounds.min().y <= base_ + groundTolerance;
        shard.groundArea = 0;
        if (shard.anchored) {
            for (const PolytopeFace& face : shard.shape.faces()) {
                // Only sides within about 45 degrees of straight down count as resting on the
                // ground.
                if (face.normal.y < -0.7f) shard.groundArea += PolygonArea(shard.shape.corners(face));
            }
            // A shard touching the ground by an edge still stands on it.
            shard.groundArea = std::max(shard.groundArea, 1e-4f);
        }
    }
    // Growing one box of each pair keeps shards with a small gap in play, and the box test spares
    // the costly side by side comparison.
    const Vector3 grow{tolerance, tolerance, tolerance};
    for (std::size_t i = 0; i < shards_.size(); ++i) {
        Bounds a = shards_[i].bounds;
        a.extents += grow;
        for (std::size_t j = i + 1; j < shards_.size(); ++j) {
            if (!a.Intersects(shards_[j].bounds)) continue;
            float rise = 0;
            const float area = SharedArea(shards_[i], shards_[j], tolerance, rise);
            if (area <= 1e-6f) continue;
            // Steep shared sides carry neither way.
            shards_[i].contacts.push_back({static_cast<int>(j), area, rise < -0.3f});
            // `rise` is seen from shard i, so the test flips for j: at 1, i carries j, and only
            // j's contact is marked below.
            shards_[j].contacts.push_back({static_cast<int>(i), area, rise > 0.3f});
        }
    }
    for (Shard& shard : shards_) {
        // With 2 of ground, 1 from a shard below and 3 from a side neighbour, holdArea is 6 and
        // supportArea 3.
        shard.holdArea = shard.supportArea = shard.groundArea;
        for (const Contact& contact : shard.contacts) {
            shard.holdArea += contact.area;
            if (contact.below) shard.supportArea += contact.area;
        }
    }
}

bool ShardGraph::Detach(int index) {
    if (index < 0 || index >= size()) return false;
    Shard& shard = shards_[static_cast<std::size_t>(index)];
    if (!shard.standing) return false;
    shard.standing = false;
    // Repeated subtraction gathers rounding error, so the volume is kept from going negative and
    // set to exactly 0 with the last shard.
    standingVolume_ = std::max(0.0f, standingVolume_ - shard.volume);
    --standingCount_;
    if (standingCount_ == 0) standingVolume_ = 0;
    return true;
}

// Works in rounds: drop what the ground no longer reaches, then drop the weak, and repeat while
// weak ones fell. Each further round has lost at least one shard, so the loop ends.
void ShardGraph::Settle(float weakShare, std::vector<int>& fallen) {
    bool changed = true;
    while (changed && standingCount_ > 0) {
        changed = false;
        // Everything the ground still reaches through standing shards.
        reached_.assign(shards_.size(), 0);
        queue_.clear();
        for (std::size_t i = 0; i < shards_.size(); ++i) {
            if (shards_[i].standing && shards_[i].anchored) {
                reached_[i] = 1;
                queue_.push_back(static_cast<int>(i));
            }
        }
        // The queue grows while it is walked, hence the index. Shards are marked when queued, so
        // none enters twice.
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            for (const Contact& contact : shards_[static_cast<std::size_t>(queue_[head])].contacts) {
                const auto other = static_cast<std::size_t>(contact.other);
                if (reached_[other] || !shards_[other].standing) continue;
                reached_[other] = 1;
                queue_.push_back(contact.other);
            }
        }
        for (std::size_t i = 0; i < shards_.size(); ++i) {
            if (shards_[i].standing && !reached_[i] && Detach(static_cast<int>(i))) fallen.push_back(static_cast<int>(i));
        }
        // Shards hanging on by a corner break off, which may leave others weak in turn. All weak shards of a
        // round go together, so that the order of the shards does not matter.
        if (weakShare <= 0) break;
        // The flood fill is done with the queue, which now collects the weak shards.
        queue_.clear();
        for (std::size_t i = 0; i < shards_.size(); ++i) {
            const Shard& shard = shards_[i];
            if (!shard.standing || shard.holdArea <= 0) continue;
            float held = shard.anchored ? shard.groundArea : 0;
            float carried = held;
            for (const Contact& contact : shard.contacts) {
                if (!shards_[static_cast<std::size_t>(contact.other)].standing) continue;
                held += contact.area;
                if (contact.below) carried += contact.area;
            }
            // With a weakShare of 0.3 and a supportArea of 10, less than 3 left below brings the
            // shard down however much its sides still hold. A shard that had no support area is
            // judged by its total hold alone.
            const bool hanging = shard.supportArea > 0 && carried < weakShare * shard.supportArea;
            if (held < weakShare * shard.holdArea || hanging) queue_.push_back(static_cast<int>(i));
        }
        for (int weak : queue_) {
            if (Detach(weak)) {
                fallen.push_back(weak);
                changed = true;
            }
        }
    }
}

}  // namespace engine
