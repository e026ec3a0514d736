/*
 * Lays out the current level's set as a row of plots and sorts its records into bought and not
 * bought. Each visit starts from nothing: the old plots are destroyed and both lists refilled from
 * the database. A purchase goes through BaseCbMode first and then moves the record from one list
 * to the other, so the lists stay in step without a rebuild.
 */
#include "citybuilder/CBCityViewMode.h"

#include <algorithm>

#include "citybuilder/BuildingPlacer.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CBViewController.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/EventManager.h"

using Keel::Events::EventManager;

void CBCityViewMode::OnCityBuilderBegins(const CBModeInfo& _Info) {
    if (_Info.State != Enums::CityBuilderState::CityView) return;
    RebuildPlots();
    ParentGroup->SetActive(true);
    engine::Log::Info("CityView begins...");
    CameraEvents::DoChangeCameraState(Enums::CameraState::CityView);
    EventManager::DoFireHideAllViewsEvent();
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::CBViewController, {}});
}

void CBCityViewMode::RebuildPlots() {
    for (const engine::Ref<BuildingPlacer>& placer : Placers) {
        if (placer) engine::World::Current().Destroy(placer->gameObject());
    }
    Placers.clear();
    Buildings.clear();
    DamagedBuildings.clear();
    BuildingsDatabase* db = Database();
    std::vector<BuildingData>* records = db ? db->GetBuildingsByLevel(EventManager::DoFireGetCurrentLevelEvent()) : nullptr;
    if (!records) return;
    for (std::size_t i = 0; i < records->size(); ++i) {
        const BuildingData& record = (*records)[i];
        BuildingPlacer* plot = MakePlot();
        if (!plot) return;
        const float step = static_cast<float>(i);
        // The first plot stands at x 0, height 0.5; the third (i = 2) at x -26, height 1.0.
        plot->transform().SetPosition({-kPlotSpacing * step, kPlotBaseHeight + kPlotRise * step, 0});
        plot->Initialize(BuildingInfo(record.Id, record.VariationId, nullptr, true), i < 3, UiCamera.get());
        Placers.emplace_back(plot);
        (record.IsPurchased() ? Buildings : DamagedBuildings).push_back(record);
    }
}

bool CBCityViewMode::PurchaseBuilding(BuildingData& _Data) {
    if (!BaseCbMode::PurchaseBuilding(_Data)) return false;
    Buildings.push_back(_Data);
    // The key is copied out first, so the comparison does not lean on _Data while erase_if shifts
    // the records.
    const std::string key = _Data.Key();
    // Both lists hold copies of the database's records, so a record is found by its key and not by
    // its address.
    std::erase_if(DamagedBuildings, [&](const BuildingData& record) { return record.Key() == key; });
    // The city view goes on after a purchase: the player may buy more or leave.
    if (CBViewController* screen = CBViewController::instance.get()) screen->ReleaseFlow();
    return true;
}

// The plots are only hidden here; they stay in Placers until the next RebuildPlots destroys them.
void CBCityViewMode::OnExitCityBuilder() {
    ParentGroup->SetActive(false);
    engine::Log::Info("CityView ends...");
}

REFLECT_COMPONENT(CBCityViewMode, "CBCityViewMode") {
    type.Field("PlacerContainer", &CBCityViewMode::PlacerContainer).Required()
        .Field("ParentGroup", &CBCityViewMode::ParentGroup).Required()
        .Field("BuildingPlacerTemplate", &CBCityViewMode::BuildingPlacerTemplate).Required()
        .Field("UiCamera", &CBCityViewMode::UiCamera);
}
