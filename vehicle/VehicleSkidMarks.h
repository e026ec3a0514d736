#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine
class VehicleController;

// Dirt: pushing hard while nearly stuck shakes the body and loops the stuck particles; driving forwards at full
// throttle lays a ground trail that is left behind (and then fades away) when the throttle eases.
class VehicleSkidMarks : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb;
    // The trail's template (an inactive object), laid under `container`.
    engine::Ref<engine::GameObject> trailRendererObject;
    engine::Ref<VehicleController> vehicleController;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Transform> Body;
    float driftAngle = 5;
    std::vector<engine::Ref<engine::ParticleSystem>> stuckEffects;

    bool stuck() const { return _stuck; }
    bool driftStarted() const { return _driftStarted; }
    engine::GameObject* trailBeingLaid() const { return trailRendererObjectInstantiated.get(); }

    // Trails kept ready from the start: one being laid, a few more fading behind.
    static constexpr int kPrewarmedTrails = 8;

protected:
    void Start() override;
    void Update() override;

private:
    void Tremble();
    void Settle();
    void LayTrail();
    void LeaveTrail();

    engine::Ref<engine::GameObject> trailRendererObjectInstantiated;
    bool _stuck = false;
    bool _driftStarted = false;
};
