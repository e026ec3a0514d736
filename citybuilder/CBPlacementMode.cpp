/*
 * Opens the card screen after a level and sets one plot for the first variation not yet bought.
 * The visit begins in a routine, because a used set is first reset and given a moment before it is
 * read again. A purchase then holds the screen's flow and raises the cancel event, to which the
 * screen and its transition respond. Unloading the level removes the plot and hides the lot.
 */
#include "citybuilder/CBPlacementMode.h"

#include <algorithm>
#include <vector>

#include "citybuilder/BuildingPlacer.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CBViewController.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/EventManager.h"
#include "services/pylon/Pylon.h"

using Keel::Events::EventManager;

namespace {
std::vector<BuildingData>* CurrentSet(BuildingsDatabase& db) {
    return db.GetBuildingsByLevel(EventManager::DoFireGetCurrentLevelEvent());
}
std::size_t NotBought(const std::vector<BuildingData>& records) {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const BuildingData& r) { return !r.IsPurchased(); }));
}
}  // namespace

void CBPlacementMode::OnCityBuilderBegins(const CBModeInfo& _Info) { StartRoutine(BeginPlacement(_Info)); }

// _Info is taken by value: the routine may go on after the wait, when the caller's reference could
// be gone.
engine::Routine CBPlacementMode::BeginPlacement(CBModeInfo _Info) {
    if (_Info.State != Enums::CityBuilderState::Placement) co_return;
    BuildingsDatabase* db = Database();
    std::vector<BuildingData>* records = db ? CurrentSet(*db) : nullptr;
    // A set that comes round again with a variation bought starts afresh: the whole catalogue is rebuilt and
    // its stored purchases cleared.
    if (records && NotBought(*records) <= 2) {
        // In a set of three, one bought leaves 2 and brings the reset; none bought leaves 3 and
        // the set is kept as it is.
        db->ResetDB();
        co_await engine::WaitForSeconds(0.1);
        // ResetDB rebuilds the sets, so the earlier pointer may no longer be valid and the set is
        // looked up again.
        records = CurrentSet(*db);
    }
    ParentGroup->SetActive(true);
    engine::Log::Info("CityView begins...");
    CameraEvents::DoChangeCameraState(Enums::CameraState::BuildingPlacement);
    EventManager::DoFireHideAllViewsEvent();
    EventManager::DoFireShowViewEvent(UIViewDataModel{Views::CBViewController, {}});
    // Comes after the view is shown, since CBViewTransition listens for the footer's cue only
    // while it is enabled.
    CityBuilder::DoFireUITransitionInEvent();
    if (!records) co_return;
    auto offered = std::find_if(records->begin(), records->end(), [](const BuildingData& r) { return !r.IsPurchased(); });
    // Can still happen after a reset the save did not take: the screen is open, but no plot is
    // made.
    if (offered == records->end()) co_return;
    if (BuildingPlacer* plot = MakePlot()) {
        plot->Initialize(BuildingInfo(offered->Id, offered->VariationId, nullptr, false), true, WorldUiCamera.get());
        Placer = plot;
    }
}

void CBPlacementMode::OnBuildingCardClicked(const BuildingInfo& _Info) {
    BuildingInfo copy = _Info;
    BaseCbMode::OnBuildingCardClicked(copy);
}

bool CBPlacementMode::PurchaseBuilding(BuildingData& _Data) {
    if (!BaseCbMode::PurchaseBuilding(_Data)) return false;
    // The plot now ends the visit: nothing else may be bought, and the back button may not end it twice.
    if (CBViewController* screen = CBViewController::instance.get()) screen->FinaliseFlow();
    // The info can be empty because the screen and its transition ignore it; they only put the
    // cancel button away, bring the trackpad back and slide the footer out.
    CityBuilder::DoCancelPlacement(BuildingInfo());
    engine::Log::Info("On " + _Data.Key() + " Purchase completed.");
    PylonSdk::Pylon::LogEvent("BuildingPurchase");
    return true;
}

void CBPlacementMode::OnGameUnload() {
    if (Placer) engine::World::Current().Destroy(Placer->gameObject());
    Placer.reset();
    // The lot belongs to the level that is going away.
    ParentGroup->SetActive(false);
}

REFLECT_COMPONENT(CBPlacementMode, "CBPlacementMode") {
    type.Field("PlacerContainer", &CBPlacementMode::PlacerContainer).Required()
        .Field("ParentGroup", &CBPlacementMode::ParentGroup).Required()
        .Field("BuildingPlacerTemplate", &CBPlacementMode::BuildingPlacerTemplate).Required()
        .Field("WorldUiCamera", &CBPlacementMode::WorldUiCamera);
}
