#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the largest axis of the transform's scale scales the radius.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    ShapeDescription Describe() const override;
    static void Reflect(TypeBuilder<SphereCollider>& type);

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace engine
