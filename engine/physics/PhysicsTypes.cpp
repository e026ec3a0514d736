/*
 * Connects the physics value types to content. Constraint flags have a handwritten codec that
 * accepts a number, a name or a list of names, and writes names back; reading and writing share
 * one name table, so whatever is written can be read again. The other enums and the joint structs
 * are registered with reflection under the names given here.
 */
#include "engine/physics/PhysicsTypes.h"

#include <utility>

#include "engine/core/Reflection.h"
#include "engine/core/Value.h"
#include "engine/physics/JointTypes.h"

namespace engine {
namespace {

using C = RigidbodyConstraints;
// Holds single flags and combinations together; Write tells them apart by their bits. The order
// here is also the order of names in a written list and in the error message.
constexpr std::pair<const char*, C> kConstraintNames[] = {
    {"None", C::None},
    {"FreezePositionX", C::FreezePositionX},
    {"FreezePositionY", C::FreezePositionY},
    {"FreezePositionZ", C::FreezePositionZ},
    {"FreezeRotationX", C::FreezeRotationX},
    {"FreezeRotationY", C::FreezeRotationY},
    {"FreezeRotationZ", C::FreezeRotationZ},
    {"FreezePosition", C::FreezePosition},
    {"FreezeRotation", C::FreezeRotation},
    {"FreezeAll", C::FreezeAll},
};

C ReadConstraintName(const Value& value, ReadContext& context) {
    if (!value.isString()) context.Fail("expected a constraint name, found " + std::string(value.kindName()));
    for (const auto& [name, flag] : kConstraintNames) {
        if (value.asString() == name) return flag;
    }
    std::string known;
    for (const auto& entry : kConstraintNames) known += (known.empty() ? "" : ", ") + std::string(entry.first);
    // No return follows because Fail does not come back.
    context.Fail("'" + value.asString() + "' is not a constraint (one of: " + known + ")");
}

}  // namespace

void Codec<RigidbodyConstraints, void>::Read(const Value& value, RigidbodyConstraints& out, ReadContext& context) {
    if (value.isNumber()) {
        std::int64_t bits = value.asInteger();
        // FreezeAll is 126, the sum of the six single flags, so any bit outside it is refused. 80
        // (64 + 16) passes, while 3 fails because bit 0 belongs to no flag.
        if (!value.isInteger() || bits < 0 || (bits & ~static_cast<std::int64_t>(C::FreezeAll)) != 0) {
            context.Fail("constraint flags must be a sum of 2, 4, 8, 16, 32 and 64, found " + value.Dump());
        }
        out = static_cast<C>(bits);
    } else if (value.isArray()) {
        // Starting from None makes an empty list mean no constraints. Names are combined with |,
        // so duplicates change nothing and a combined name such as "FreezePosition" may stand
        // beside single ones.
        out = C::None;
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = context.Index(i);
            out = out | ReadConstraintName(value[i], context);
        }
    } else {
        out = ReadConstraintName(value, context);
    }
}

Value Codec<RigidbodyConstraints, void>::Write(const RigidbodyConstraints& value) {
    // An exact match comes first, so 14 is written as "FreezePosition" and not as three names, and
    // 0 as "None" and not as an empty list.
    for (const auto& [name, flag] : kConstraintNames) {
        if (flag == value) return Value(name);
    }
    Value list = Value::MakeArray();
    for (const auto& [name, flag] : kConstraintNames) {
        int bits = static_cast<int>(flag);
        // Clearing the lowest set bit leaves zero only for a single flag: 8 & 7 is 0, but 14 & 13
        // is 12. Combinations are skipped because their single flags already spell them out; 18
        // becomes "FreezePositionX" and "FreezeRotationX".
        bool single = bits != 0 && (bits & (bits - 1)) == 0;
        if (single && HasAll(value, flag)) list.push_back(Value(name));
    }
    return list;
}

REFLECT_ENUM(ForceMode, "ForceMode") {
    type.Enumerator("Force", ForceMode::Force)
        .Enumerator("Acceleration", ForceMode::Acceleration)
        .Enumerator("Impulse", ForceMode::Impulse)
        .Enumerator("VelocityChange", ForceMode::VelocityChange);
}

REFLECT_ENUM(QueryTriggerInteraction, "QueryTriggerInteraction") {
    type.Enumerator("UseGlobal", QueryTriggerInteraction::UseGlobal)
        .Enumerator("Ignore", QueryTriggerInteraction::Ignore)
        .Enumerator("Collide", QueryTriggerInteraction::Collide);
}

REFLECT_ENUM(ConfigurableJointMotion, "ConfigurableJointMotion") {
    type.Enumerator("Locked", ConfigurableJointMotion::Locked)
        .Enumerator("Limited", ConfigurableJointMotion::Limited)
        .Enumerator("Free", ConfigurableJointMotion::Free);
}

// Fields are bound by member pointer, so renaming or removing a member stops this from compiling,
// but a newly added member has to be registered by hand. The same goes for the structs below.
REFLECT_STRUCT(JointLimits, "JointLimits") {
    type.Field("min", &JointLimits::min)
        .Field("max", &JointLimits::max)
        .Field("bounciness", &JointLimits::bounciness)
        .Field("contactDistance", &JointLimits::contactDistance);
}

REFLECT_STRUCT(JointMotor, "JointMotor") {
    type.Field("targetVelocity", &JointMotor::targetVelocity)
        .Field("force", &JointMotor::force)
        .Field("freeSpin", &JointMotor::freeSpin);
}

REFLECT_STRUCT(JointSpring, "JointSpring") {
    type.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
}

REFLECT_STRUCT(SoftJointLimit, "SoftJointLimit") {
    type.Field("limit", &SoftJointLimit::limit)
        .Field("bounciness", &SoftJointLimit::bounciness)
        .Field("contactDistance", &SoftJointLimit::contactDistance);
}

REFLECT_STRUCT(JointDrive, "JointDrive") {
    type.Field("positionSpring", &JointDrive::positionSpring)
        .Field("positionDamper", &JointDrive::positionDamper)
        .Field("maximumForce", &JointDrive::maximumForce);
}

}  // namespace engine
