#pragma once
#include "engine/core/Component.h"

struct CBModeInfo;

// Hides the debris it sits on (the level's rubble holder) once the city builder opens.
class DebrisCleaner : public engine::Behaviour {
public:
    void OnBeginCityBuilder(const CBModeInfo& _Info);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
