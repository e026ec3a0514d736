/*
 * Picks the point on the ground to drive at, given where the bot stands and what it wants to
 * reach. Steer may first swap the target for a barrel worth setting off, then bends the way around
 * electricity boxes; BoxAhead separately gives the angle to a box in front. They share lists that
 * only Steer refreshes, so BoxAhead sees what the last Steer call found. Objects can vanish
 * between refreshes, so each reference is checked before use.
 */
#include "app/HazardSteering.h"

#include <algorithm>
#include <cmath>

#include "demolition/BuildingController.h"
#include "demolition/ElectricityBoxObject.h"
#include "demolition/ExplosiveObject.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fracture/WreckRigid.h"

namespace crushwell {
namespace {

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A building's base reaches this far from its centre, roughly: what a barrel's blast must cover of it.
constexpr float kBuildingHalfWidth = 3.0f;

// Distance on the ground from `point` to the segment from `a` to `b`, and where along it (0..1) that is.
float DistanceToSegment(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b, float& along) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float lengthSquared = dx * dx + dz * dz;
    // For a segment from (0, 0) to (10, 0) and the point (4, 3), this gives 40 / 100 = 0.4 and so
    // a distance of 3. A segment of no length would divide by zero, so its start is used.
    along = lengthSquared > 0 ? std::clamp(((point.x - a.x) * dx + (point.z - a.z) * dz) / lengthSquared, 0.0f, 1.0f) : 0;
    return FlatDistance(point, {a.x + dx * along, 0, a.z + dz * along});
}

}  // namespace

void HazardSteering::Refresh(const engine::World& world) {
    const double now = engine::Time::time();
    // The second test catches a clock that has gone back, which would otherwise keep the old lists
    // until time caught up.
    if (now - refreshedAt_ < kRefreshSeconds && now >= refreshedAt_) return;
    refreshedAt_ = now;
    barrels_.clear();
    boxes_.clear();
    buildings_.clear();
    for (ExplosiveObject* barrel : world.FindObjectsOfType<ExplosiveObject>()) barrels_.emplace_back(barrel);
    for (ElectricityBoxObject* box : world.FindObjectsOfType<ElectricityBoxObject>()) boxes_.emplace_back(box);
    // Buildings serve only to judge barrels, so without barrels the search is spared and the list
    // stays empty.
    if (barrels_.empty()) return;
    for (BuildingController* building : world.FindObjectsOfType<BuildingController>()) buildings_.emplace_back(building);
}

std::optional<engine::Vector3> HazardSteering::BarrelWorthHitting(engine::Vector3 from) const {
    std::optional<engine::Vector3> best;
    for (const engine::Ref<ExplosiveObject>& ref : barrels_) {
        const ExplosiveObject* barrel = ref.get();
        if (!barrel || barrel->_Exploded || !barrel->m_init || !barrel->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 at = barrel->transform().position();
        bool worthIt = false;
        for (const engine::Ref<BuildingController>& building : buildings_) {
            const engine::WreckRigid* body = building ? building->_WreckRigid.get() : nullptr;
            if (!body || body->integrity() <= 0) continue;
            // With a range of 5, a building still counts when its centre is 8 away.
            if (FlatDistance(body->transform().position(), at) - kBuildingHalfWidth <= barrel->range) worthIt = true;
        }
        if (worthIt && (!best || FlatDistance(at, from) < FlatDistance(*best, from))) best = at;
    }
    return best;
}

engine::Vector3 HazardSteering::AroundBoxes(engine::Vector3 from, engine::Vector3 target) const {
    for (const engine::Ref<ElectricityBoxObject>& ref : boxes_) {
        const ElectricityBoxObject* box = ref.get();
        if (!box || !box->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 at = box->transform().position();
        if (ByTarget(at, target)) continue;
        engine::Vector3 away{from.x - at.x, 0, from.z - at.z};
        // Inside the berth the target no longer matters: the first box found this close sends the
        // bot straight away from it.
        if (away.magnitude() < kBoxBerth) return from + away.normalized() * (kBoxBerth + 1);  // too close: get out
        float along = 0;
        // At 0 or 1 the nearest point is an end of the path, so the box lies behind the start or
        // beyond the target.
        if (DistanceToSegment(at, from, target, along) >= kBoxBerth || along <= 0 || along >= 1) continue;
        // Pass it on the side the path already leans to, a berth and a margin off.
        engine::Vector3 path{target.x - from.x, 0, target.z - from.z};
        engine::Vector3 side{-path.z, 0, path.x};
        side = side.normalized();
        // Signed offset of the path from the box. Driving from (0, 0) to (10, 0) past a box at (5,
        // 1), side is (0, 1) and lean is -1, so the detour passes on the lower side.
        const float lean = (from.x + path.x * along - at.x) * side.x + (from.z + path.z * along - at.z) * side.z;
        return at + side * ((lean >= 0 ? 1.0f : -1.0f) * (kBoxBerth + 1.5f));
    }
    return target;
}

// A box by what is left to knock down cannot be kept away from: the bot goes in anyway.
bool HazardSteering::ByTarget(engine::Vector3 box, engine::Vector3 target) const {
    return FlatDistance(box, target) <= kBoxBerth + kBuildingHalfWidth;
}

std::optional<float> HazardSteering::BoxAhead(engine::Vector3 from, engine::Vector3 forward,
                                              std::optional<engine::Vector3> target) const {
    forward.y = 0;
    for (const engine::Ref<ElectricityBoxObject>& ref : boxes_) {
        const ElectricityBoxObject* box = ref.get();
        if (!box || !box->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 at = box->transform().position();
        if ((target && ByTarget(at, *target)) || FlatDistance(at, from) > kBoxBerth + kFrontReach) continue;
        const float angle = engine::Vector3::SignedAngle(forward, {at.x - from.x, 0, at.z - from.z}, engine::Vector3::up());
        // Up to 60 degrees to either side counts as ahead. The first match in list order is
        // returned, which need not be the nearest box.
        if (std::abs(angle) < 60.0f) return angle;
    }
    return std::nullopt;
}

std::optional<engine::Vector3> HazardSteering::Steer(const engine::World& world, engine::Vector3 from,
                                                     std::optional<engine::Vector3> target) {
    if (!target) return target;
    Refresh(world);
    // The swap comes before the detour, so boxes are judged against the way to the barrel, and one
    // close to the barrel is ignored.
    if (std::optional<engine::Vector3> barrel = BarrelWorthHitting(from)) target = barrel;
    return AroundBoxes(from, *target);
}

}  // namespace crushwell
