/*
 * Registers the fracture enums with reflection, pairing each enumerator with a text name written
 * out by hand.
 */
#include "engine/fracture/WreckTypes.h"

#include "engine/core/Reflection.h"

namespace engine {

// Nothing derives this list from the enum: a value added to WreckSimulation needs its own entry
// here to have a name.
REFLECT_ENUM(WreckSimulation, "WreckSimulation") {
    type.Enumerator("Dynamic", WreckSimulation::Dynamic)
        .Enumerator("Sleeping", WreckSimulation::Sleeping)
        .Enumerator("Inactive", WreckSimulation::Inactive)
        .Enumerator("Kinematic", WreckSimulation::Kinematic);
}

REFLECT_ENUM(WreckObjectType, "WreckObjectType") {
    type.Enumerator("Mesh", WreckObjectType::Mesh)
        .Enumerator("ConnectedCluster", WreckObjectType::ConnectedCluster)
        .Enumerator("MeshRoot", WreckObjectType::MeshRoot);
}

REFLECT_ENUM(WreckDemolition, "WreckDemolition") {
    type.Enumerator("None", WreckDemolition::None)
        .Enumerator("Runtime", WreckDemolition::Runtime)
        .Enumerator("Prefracture", WreckDemolition::Prefracture);
}

REFLECT_ENUM(WreckMassSource, "WreckMassSource") {
    type.Enumerator("RigidBody", WreckMassSource::RigidBody).Enumerator("Manual", WreckMassSource::Manual);
}

// WreckDemolition registers a "None" as well; the two belong to separate scoped enums, so neither
// can stand in for the other in code.
REFLECT_ENUM(WreckFadeType, "WreckFadeType") {
    type.Enumerator("None", WreckFadeType::None).Enumerator("LifeTime", WreckFadeType::LifeTime);
}

REFLECT_ENUM(WreckFadeStyle, "WreckFadeStyle") {
    type.Enumerator("ScaleDown", WreckFadeStyle::ScaleDown).Enumerator("Vanish", WreckFadeStyle::Vanish);
}

}  // namespace engine
