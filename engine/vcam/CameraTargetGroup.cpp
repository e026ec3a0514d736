/*
 * Reduces a list of weighted targets to one point and one radius for cameras to frame. Counts
 * filters the members for every measurement, so those it rejects pull on neither the box, the
 * average nor the radius. Radius measures from whatever Position returns, so the two agree in both
 * position modes.
 */
#include "engine/vcam/CameraTargetGroup.h"

#include <algorithm>

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REFLECT_ENUM(GroupPositionMode, "GroupPositionMode") {
    type.Enumerator("GroupCenter", GroupPositionMode::GroupCenter).Enumerator("GroupAverage", GroupPositionMode::GroupAverage);
}

REFLECT_STRUCT(CameraGroupMember, "CameraGroupMember") {
    type.Field("target", &CameraGroupMember::target).Field("weight", &CameraGroupMember::weight).Field("radius", &CameraGroupMember::radius);
}

REFLECT_COMPONENT(CameraTargetGroup, "CameraTargetGroup") {
    type.Field("positionMode", &CameraTargetGroup::positionMode).Field("members", &CameraTargetGroup::members);
}

namespace {
// Requiring a weight above zero also drops negative ones, so the sum WeightedCenter divides by
// cannot cancel out.
bool Counts(const CameraGroupMember& m) { return m.target && m.weight > 0; }
}  // namespace

// Duplicates are not checked: a transform added twice weighs double in the average, and
// RemoveMember takes off one entry at a time.
void CameraTargetGroup::AddMember(Transform& target, float weight, float radius) {
    members.push_back({Ref<Transform>(target), weight, radius});
}

bool CameraTargetGroup::RemoveMember(const Transform& target) {
    const int index = FindMember(target);
    if (index < 0) return false;
    // Later members move down by one, so indices kept from FindMember no longer fit.
    members.erase(members.begin() + index);
    return true;
}

int CameraTargetGroup::FindMember(const Transform& target) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].target.get() == &target) return static_cast<int>(i);
    }
    return -1;
}

bool CameraTargetGroup::IsEmpty() const { return std::none_of(members.begin(), members.end(), Counts); }

Bounds CameraTargetGroup::BoundingBox() const {
    bool any = false;
    Bounds box(transform().position(), Vector3::zero());
    for (const CameraGroupMember& m : members) {
        if (!Counts(m)) continue;
        const Vector3 p = m.target->position();
        const Vector3 r{m.radius, m.radius, m.radius};
        if (!any) {
            // The first counted member replaces the starting box; growing it instead would stretch
            // it to the group's own position.
            box.SetMinMax(p - r, p + r);
            any = true;
        } else {
            box.Encapsulate(p - r);
            box.Encapsulate(p + r);
        }
    }
    return box;
}

Vector3 CameraTargetGroup::WeightedCenter() const {
    Vector3 sum{};
    float weights = 0;
    for (const CameraGroupMember& m : members) {
        if (!Counts(m)) continue;
        sum += m.target->position() * m.weight;
        weights += m.weight;
    }
    // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
    return weights > 0 ? sum / weights : transform().position();
}

Vector3 CameraTargetGroup::Position() const {
    return positionMode == GroupPositionMode::GroupAverage ? WeightedCenter() : BoundingBox().center;
}

float CameraTargetGroup::Radius() const {
    const Vector3 centre = Position();
    float radius = 0;
    for (const CameraGroupMember& m : members) {
        // A member 3 away from the centre with a radius of 1 needs 4.
        if (Counts(m)) radius = std::max(radius, (m.target->position() - centre).magnitude() + m.radius);
    }
    return radius;
}

const CameraTargetGroup* CameraTargetGroup::GroupOf(const Transform* target) {
    return target ? ComponentOfKind<CameraTargetGroup>(target->gameObject()) : nullptr;
}

Vector3 CameraTargetGroup::PointOf(const Transform& target) {
    const CameraTargetGroup* group = GroupOf(&target);
    return group && !group->IsEmpty() ? group->Position() : target.position();
}

}  // namespace engine
