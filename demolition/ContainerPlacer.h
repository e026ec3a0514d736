#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// A dock that pulls what comes into it (bodies tagged "Container") into line with itself.
class ContainerPlacer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _RefPoint;  // kept with the dock; the docking does not read it
    std::vector<std::string> _Tags{"Container"};

    void Dock(engine::Collider& other);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
