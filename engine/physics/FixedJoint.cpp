/*
 * A joint without settings of its own: a default JointSetup describes it, and reflection exposes
 * just Joint's properties.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/core/Reflection.h"

namespace engine {

JointSetup FixedJoint::Describe() const { return JointSetup{}; }  // every axis locked

void FixedJoint::Reflect(TypeBuilder<FixedJoint>& type) { type.Base<Joint>(); }

REFLECT_COMPONENT(FixedJoint, "FixedJoint") { FixedJoint::Reflect(type); }

}  // namespace engine
