#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace Crushwell {

// The town's edge: a rectangle on the ground (x and z) that the vehicle cannot leave. Near the edge the vehicle
// is pushed back softly, at the edge its outward speed goes; the push is horizontal and through the centre of
// mass, so it never lifts, turns or flips the vehicle. Lives on the environment's root; the level generator
// writes the rectangle from the level's buildings with a margin.
class PlayArea : public engine::Behaviour {
public:
    // Corners of the rectangle (x, z), world metres, with the environment at the origin.
    engine::Vector2 _min{-40, -40};
    engine::Vector2 _max{40, 40};
    // How far inside the edge the push begins (m).
    float _softMargin = 6;
    // The push at the edge itself (m/s each second); it grows from nothing where the margin begins.
    float _pushAcceleration = 30;

    // The rectangle has area and the margin fits inside it.
    bool IsValid() const;
    bool Contains(engine::Vector3 position) const;
    // The horizontal velocity the vehicle may keep at `position`: what points out beyond the edge is gone,
    // and the push back is added inside the margin.
    engine::Vector3 ConstrainedVelocity(engine::Vector3 position, engine::Vector3 velocity, float step) const;
    // The point on the ground kept inside the rectangle.
    engine::Vector3 ClampInside(engine::Vector3 position) const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* Vehicle();
    float AxisVelocity(float position, float velocity, float low, float high, float step) const;

    engine::Ref<engine::Rigidbody> _vehicle;
};

}  // namespace Crushwell
