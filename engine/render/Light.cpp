/*
 * Registers the light's fields for reflection and keeps the light in the shared list of its type
 * between OnEnable and OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_COMPONENT(Light, "Light") {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);
}

Vector3 Light::direction() const { return transform().forward(); }
// Covers a light destroyed while still enabled, which would otherwise stay listed.
Light::~Light() { ComponentList<Light>::Remove(listSlot); }
void Light::OnEnable() { ComponentList<Light>::Add(*this, listSlot); }
void Light::OnDisable() { ComponentList<Light>::Remove(listSlot); }

}  // namespace engine
