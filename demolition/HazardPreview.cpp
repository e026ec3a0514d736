/*
 * Starts two independent timers, one for the barrel and one for the box. Both count from the
 * start, so with the default 0.5 and 3 seconds the shock comes 2.5 seconds after the explosion,
 * whether or not a barrel is set.
 */
#include "demolition/HazardPreview.h"

#include "demolition/ElectricityBoxObject.h"
#include "demolition/ExplosiveObject.h"
#include "engine/core/Reflection.h"

void HazardPreview::Start() {
    StartRoutine(ExplodeLater());
    StartRoutine(ShockLater());
}

engine::Routine HazardPreview::ExplodeLater() {
    co_await engine::WaitForSeconds(_ExplodeAfter);
    if (_Barrel) _Barrel->OnExplode();
}

engine::Routine HazardPreview::ShockLater() {
    co_await engine::WaitForSeconds(_ShockAfter);
    if (_Box) _Box->Electrocute();
}

REFLECT_COMPONENT(HazardPreview, "HazardPreview") {
    type.Field("_Barrel", &HazardPreview::_Barrel)
        .Field("_Box", &HazardPreview::_Box)
        .Field("_ExplodeAfter", &HazardPreview::_ExplodeAfter)
        .Field("_ShockAfter", &HazardPreview::_ShockAfter);
}
