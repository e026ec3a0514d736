#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 = x, 1 = y, 2 = z): `height` from tip to tip, caps of `radius`.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    ShapeDescription Describe() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& type);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vector3 center_;
};

}  // namespace engine
