/*
 * Finds where a camera must stand to fit a target group. ViewDirection fixes the viewing line
 * once, DistanceFor turns the group's radius into a distance, and Position steps back that far
 * from the group's point and damps the move. Reset drops only the damping history; the direction
 * stays.
 */
#include "engine/vcam/GroupFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/vcam/CameraTargetGroup.h"
#include "engine/vcam/Damping.h"

namespace engine {

REFLECT_COMPONENT(GroupFraming, "GroupFraming") {
    type.Field("framingSize", &GroupFraming::framingSize)
        .Field("minimumDistance", &GroupFraming::minimumDistance)
        .Field("maximumDistance", &GroupFraming::maximumDistance)
        .Field("damping", &GroupFraming::damping);
}

float GroupFraming::DistanceFor(float radius, float fieldOfView, float aspect) const {
    const float halfTan = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // An aspect below 1 makes the width the tighter side; the floor keeps the angle above zero.
    const float narrow = std::max(1e-4f, std::min(halfTan, halfTan * aspect));
    // The sphere's silhouette fills `framingSize` of the narrower half-view.
    const float share = std::max(0.05f, framingSize);
    const float halfAngle = std::atan(narrow * share);
    // The view's edge touches the sphere as a tangent, hence the sine: radius 1 at a half-angle of
    // 30 degrees needs distance 2.
    const float distance = radius / std::max(std::sin(halfAngle), 1e-4f);
    // std::clamp needs ordered limits, so a maximum below the minimum is raised to it.
    return std::clamp(distance, minimumDistance, std::max(minimumDistance, maximumDistance));
}

Vector3 GroupFraming::ViewDirection(Vector3 current) {
    State& s = *state_;
    if (!s.hasDirection) {
        s.direction = current.sqrMagnitude() > 1e-8f ? current.normalized() : Vector3::forward();
        s.hasDirection = true;
    }
    return s.direction;
}

Vector3 GroupFraming::Position(const CameraTargetGroup& group, Vector3 viewDirection, float fieldOfView, float aspect,
                               float deltaTime) {
    State& s = *state_;
    const Vector3 desired = group.Position() - viewDirection * DistanceFor(group.Radius(), fieldOfView, aspect);
    if (!s.valid || deltaTime < 0) {
        s.previous = desired;
        s.valid = true;
        return desired;
    }
    s.previous = Vector3::LerpUnclamped(s.previous, desired, DampingShare(deltaTime, damping));
    return s.previous;
}

}  // namespace engine
