#include "engine/ragdoll/RagdollLayout.h"

namespace engine {
namespace {

RagdollBoneSpec Torso(std::string bone, std::string parent, Vector3 size, Vector3 center, float share) {
    RagdollBoneSpec spec{std::move(bone), std::move(parent), RagdollShape::Box, size, center, share};
    return spec;
}

// A limb hangs down its bone's -y from the joint.
RagdollBoneSpec Limb(std::string bone, std::string parent, float radius, float length, float share) {
    RagdollBoneSpec spec{std::move(bone), std::move(parent), RagdollShape::Capsule, {radius, length, 0},
                         {0, -length * 0.5f, 0}, share};
    return spec;
}

RagdollBoneSpec Cone(RagdollBoneSpec spec, Vector3 twistAxis, Vector3 swingAxis, float twist, float swing1,
                     float swing2) {
    spec.joint = RagdollJointKind::ConeTwist;
    spec.axis = twistAxis;
    spec.secondary = swingAxis;
    spec.low = -twist;
    spec.high = twist;
    spec.swing1 = swing1;
    spec.swing2 = swing2;
    return spec;
}

RagdollBoneSpec Hinge(RagdollBoneSpec spec, float low, float high) {
    spec.joint = RagdollJointKind::Hinge;
    spec.axis = {1, 0, 0};
    spec.low = low;
    spec.high = high;
    return spec;
}

// The legs carry more of the mass than a real person's: a heavy trunk landing on light legs through two joints
// drives them into the ground before the solver stops it.
RagdollLayout MakeHumanoid() {
    const Vector3 down{0, -1, 0};
    const Vector3 up{0, 1, 0};
    const Vector3 side{1, 0, 0};
    RagdollLayout layout;
    auto& b = layout.bones;
    b.push_back(Torso("Hips", "", {0.26f, 0.16f, 0.16f}, {0, 0.02f, 0}, 0.14f));
    // Bending forwards and backwards is about x (the first swing), sideways about z.
    b.push_back(Cone(Torso("Spine", "Hips", {0.28f, 0.30f, 0.16f}, {0, 0.15f, 0}, 0.22f), up, side, 20, 35, 20));
    // A box head: a ball would roll on long after the body has come to rest.
    RagdollBoneSpec head{"Head", "Spine", RagdollShape::Box, {0.2f, 0.22f, 0.2f}, {0, 0.12f, 0}, 0.06f};
    b.push_back(Cone(head, up, side, 40, 35, 25));
    for (const char* s : {"_L", "_R"}) {
        const std::string suffix = s;
        // Arms swing forwards and back freely, less across the body; elbows bend forwards (a negative turn
        // about x brings the hand forwards).
        b.push_back(Cone(Limb("UpperArm" + suffix, "Spine", 0.045f, 0.22f, 0.03f), down, side, 45, 70, 70));
        b.push_back(Hinge(Limb("LowerArm" + suffix, "UpperArm" + suffix, 0.04f, 0.22f, 0.02f), -140, 5));
        // Legs swing forwards more than back or sideways; knees bend backwards.
        b.push_back(Cone(Limb("UpperLeg" + suffix, "Hips", 0.06f, 0.28f, 0.12f), down, side, 20, 75, 35));
        b.push_back(Hinge(Limb("LowerLeg" + suffix, "UpperLeg" + suffix, 0.055f, 0.30f, 0.12f), -5, 140));
    }
    return layout;
}

}  // namespace

const RagdollLayout& RagdollLayout::Humanoid() {
    static const RagdollLayout layout = MakeHumanoid();
    return layout;
}

}  // namespace engine
