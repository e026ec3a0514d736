#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the collider's local space.
class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 value);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    ShapeDescription Describe() const override;
    static void Reflect(TypeBuilder<BoxCollider>& type);

private:
    Vector3 size_{1, 1, 1};
    Vector3 center_;
};

}  // namespace engine
