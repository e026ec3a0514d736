#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class ElectricityBoxObject;
class ExplosiveObject;

// Sets off a scene's barrel and box on a timetable, so that their effects can be looked at and photographed
// (the PreviewHazards scene): the barrel after `_ExplodeAfter` seconds, the box's shock after `_ShockAfter`.
class HazardPreview : public engine::Behaviour {
public:
    engine::Ref<ExplosiveObject> _Barrel;
    engine::Ref<ElectricityBoxObject> _Box;
    float _ExplodeAfter = 0.5f;
    float _ShockAfter = 3;

protected:
    void Start() override;

private:
    engine::Routine ExplodeLater();
    engine::Routine ShockLater();
};
