#pragma once
#include "citybuilder/BaseCbMode.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}

// The city builder after a level: the level's set of buildings on cards, and one plot in the level's world where
// the bought building rises. A purchase ends the visit (through the plot); so does the back button.
class CBPlacementMode : public BaseCbMode {
public:
    engine::Ref<engine::Camera> WorldUiCamera;
    engine::Ref<BuildingPlacer> Placer;

    void OnCityBuilderBegins(const CBModeInfo& _Info) override;
    void OnBuildingCardClicked(const BuildingInfo& _Info) override;
    bool PurchaseBuilding(BuildingData& _Data) override;
    void OnGameUnload() override;

protected:
    Enums::CityBuilderState OwnState() const override { return Enums::CityBuilderState::Placement; }

private:
    engine::Routine BeginPlacement(CBModeInfo _Info);
};
