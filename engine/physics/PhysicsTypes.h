#pragma once
// Small value types of the physics layer: force modes, body constraints, query options and surface materials.
#include <cstdint>

namespace engine {

// How AddForce and its relatives treat the vector they are given.
enum class ForceMode {
    Force,          // continuous force over the step, in newtons (mass matters)
    Acceleration,   // continuous acceleration over the step (mass ignored)
    Impulse,        // instant impulse, in newton-seconds (mass matters)
    VelocityChange  // instant change of velocity (mass ignored)
};

// Axes a body may not move along or turn about, in world axes. Flags combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `value`.
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) { return (value & flags) == flags; }

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Surface of a collider. Two touching surfaces combine as the geometric mean of their frictions and the larger
// of their bouncinesses.
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0 (no bounce) to 1 (keeps all speed)
};
inline bool operator==(const PhysicMaterial& a, const PhysicMaterial& b) {
    return a.friction == b.friction && a.bounciness == b.bounciness;
}

// Content reads constraints as a flag name, a list of flag names or a number.
class Value;
class ReadContext;
struct RefRemap;
template <class T, class Enable>
struct Codec;
template <>
struct Codec<RigidbodyConstraints, void> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& value, RigidbodyConstraints& out, ReadContext& context);
    static Value Write(const RigidbodyConstraints& value);
    static void Remap(RigidbodyConstraints&, const RefRemap&) {}
};

}  // namespace engine
