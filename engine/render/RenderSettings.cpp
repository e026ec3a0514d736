/*
 * Registers the scene settings' fields by name for reflection and keeps enabled components in a
 * shared list, from which Active picks the first.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Reflection.h"

namespace engine {

REFLECT_COMPONENT(RenderSettings, "RenderSettings") {
    type.Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("groundColor", &RenderSettings::groundColor)
        .Field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("sunGlow", &RenderSettings::sunGlow);
}

const RenderSettings& RenderSettings::Active() {
    // Built on the first call and kept until exit, so a reference to it stays valid; a reference
    // to a listed component lasts only as long as that component.
    static const RenderSettings defaults;
    return ComponentList<RenderSettings>::size() ? *ComponentList<RenderSettings>::at(0) : defaults;
}

// Also unlists here, so a destroyed component cannot stay in the list for Active to return.
RenderSettings::~RenderSettings() { ComponentList<RenderSettings>::Remove(listSlot); }
void RenderSettings::OnEnable() { ComponentList<RenderSettings>::Add(*this, listSlot); }
void RenderSettings::OnDisable() { ComponentList<RenderSettings>::Remove(listSlot); }

}  // namespace engine
