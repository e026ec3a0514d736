#pragma once
#include <vector>

#include "citybuilder/BaseCbMode.h"
#include "citybuilder/BuildingData.h"

namespace engine {
class Camera;
}

// The city view from the main menu: the current set's plots side by side, finished where bought and damaged
// where not, with the same cards. Left with the back button.
class CBCityViewMode : public BaseCbMode {
public:
    // The city view's plots stand this far apart along -x, each a little higher than the one before.
    static constexpr float kPlotSpacing = 13;
    static constexpr float kPlotBaseHeight = 0.5f;
    static constexpr float kPlotRise = 0.25f;

    std::vector<engine::Ref<BuildingPlacer>> Placers;
    std::vector<BuildingData> Buildings;         // bought
    std::vector<BuildingData> DamagedBuildings;  // not bought
    engine::Ref<engine::Camera> UiCamera;

    void OnCityBuilderBegins(const CBModeInfo& _Info) override;
    bool PurchaseBuilding(BuildingData& _Data) override;
    void OnExitCityBuilder() override;

protected:
    Enums::CityBuilderState OwnState() const override { return Enums::CityBuilderState::CityView; }

private:
    void RebuildPlots();
};
