#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies (or the body and the world) in their relative pose of when the joint was made.
class FixedJoint final : public Joint {
public:
    JointSetup Describe() const override;
    static void Reflect(TypeBuilder<FixedJoint>& type);
};

}  // namespace engine
