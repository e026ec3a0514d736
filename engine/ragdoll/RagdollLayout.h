#pragma once
// The bodies and joints of a person's ragdoll: which bone of the animated skeleton each body follows, its
// collision shape, its share of the mass and the joint to its parent body.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class RagdollShape { Capsule, Box, Sphere };
enum class RagdollJointKind { None, ConeTwist, Hinge };

// One body, in the bone's own frame at the skeleton's unscaled size (the ragdoll takes the skeleton's scale).
struct RagdollBoneSpec {
    std::string bone;    // the name of the skeleton's bone it follows
    std::string parent;  // the bone whose body it hangs from; empty for the root body
    RagdollShape shape = RagdollShape::Capsule;
    Vector3 size;    // capsule: radius, height (end to end, along y); box: the extents; sphere: the radius
    Vector3 center;  // of the shape
    float massShare = 0;
    RagdollJointKind joint = RagdollJointKind::None;
    Vector3 axis{1, 0, 0};       // hinge axis, or the cone's twist axis
    Vector3 secondary{0, 0, 1};  // the cone's first swing is about this axis
    float low = 0, high = 0;     // hinge limits, or the twist limits, in degrees
    float swing1 = 0, swing2 = 0;
};

struct RagdollLayout {
    std::vector<RagdollBoneSpec> bones;  // parents before children

    // Eleven bodies for a standing person about 1.2 units tall at scale 1: hips, spine, head (boxes), upper and lower
    // arms and legs, with bone names "Hips", "Spine", "Head", "UpperArm_L", "LowerArm_L", "UpperArm_R",
    // "LowerArm_R", "UpperLeg_L", "LowerLeg_L", "UpperLeg_R", "LowerLeg_R".
    static const RagdollLayout& Humanoid();
};

}  // namespace engine
