#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Where a group is, for the cameras that watch it.
enum class GroupPositionMode {
    GroupCenter,   // the middle of the box around the members
    GroupAverage,  // the members' positions averaged by weight
};

// One member of a target group: a transform, how much it counts, and how much room it needs around it.
struct CameraGroupMember {
    Ref<Transform> target;
    float weight = 1;
    float radius = 0;
};

// A group of things to watch as one. A virtual camera whose follow or look-at target carries a group looks at
// the group's position rather than the transform's, and a GroupFraming body pulls back until the whole group
// fits. The group's own transform is not moved. Members whose transform is gone, or whose weight is 0, do not
// count. Game components may derive from it (a zone that gathers what its visitors should see).
class CameraTargetGroup : public Behaviour {
public:
    GroupPositionMode positionMode = GroupPositionMode::GroupCenter;
    std::vector<CameraGroupMember> members;

    void AddMember(Transform& target, float weight, float radius);
    // Removes the first member of that transform; false when it is not one.
    bool RemoveMember(const Transform& target);
    // The member's index, or -1.
    int FindMember(const Transform& target) const;
    // No member that counts.
    bool IsEmpty() const;

    // The box around every counted member's sphere (the group's own position when it is empty).
    Bounds BoundingBox() const;
    Vector3 WeightedCenter() const;
    // The point cameras look at, by `positionMode`.
    Vector3 Position() const;
    // The radius around Position() that holds every counted member's sphere.
    float Radius() const;

    // The group on a transform's object, or nullptr; and the point to aim at for a target.
    static const CameraTargetGroup* GroupOf(const Transform* target);
    static Vector3 PointOf(const Transform& target);
};

}  // namespace engine
