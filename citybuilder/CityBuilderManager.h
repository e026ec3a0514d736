#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/Enums.h"

class BuildingsDatabase;
struct CBModeInfo;

// Which mode the city builder is in, and the door into it at the end of a level: when the level's buildings are
// down it begins the placement mode. One in the mode's scene.
//
// Developer keys (only with --dev, since Q sits beside W and A on a desktop keyboard and would end a visit, or
// complete a level, by accident): Q leaves the city builder, P begins the placement mode, O the city view.
class CityBuilderManager : public engine::Behaviour {
public:
    static inline engine::Ref<CityBuilderManager> Instance;
    BuildingsDatabase* DB = nullptr;
    Enums::CityBuilderState CurrentState = Enums::CityBuilderState::Idle;

    // Idle when there is no manager.
    static Enums::CityBuilderState GetCurrentState();

    void OnBeginCityBuilder(const CBModeInfo& _Info);
    void OnExitCityBuilder();
    void OnAllBuildingsDestroyed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BeginFromKey(Enums::CityBuilderState state);
};
