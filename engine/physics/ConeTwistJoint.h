#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// A ball joint for shoulders, hips and necks: the own body twists about `axis` within
// [lowTwistLimit, highTwistLimit] and swings away from it within `swing1Limit` (about the secondary axis) and
// `swing2Limit` (about the third axis), all in degrees. The anchor does not move. Swing limits stay below 85
// degrees: past that the solver's angles lose their meaning.
class ConeTwistJoint final : public Joint {
public:
    Vector3 secondaryAxis() const override { return secondaryAxis_; }
    void SetSecondaryAxis(Vector3 local);

    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);
    // A soft pull back towards the joint's rest pose on the three turns (0: none), so a limp limb does not
    // flop on its limit; in newton-metres per radian and newton-metre seconds per radian.
    float spring() const { return spring_; }
    float damper() const { return damper_; }
    void SetSpring(float stiffness, float damping);

    // The own body's turn relative to the connected one since the joint was made, about the joint frame's
    // x (twist), y and z axes, in degrees.
    Vector3 angles() const;

    JointSetup Describe() const override;
    static void Reflect(TypeBuilder<ConeTwistJoint>& type);

private:
    Vector3 secondaryAxis_{0, 1, 0};
    float lowTwist_ = -20;
    float highTwist_ = 20;
    float swing1_ = 30;
    float swing2_ = 30;
    float spring_ = 0;
    float damper_ = 0;
};

}  // namespace engine
