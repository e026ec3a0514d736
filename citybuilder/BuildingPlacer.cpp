/*
 * Shows one plot and lets it react to purchases, with the current city builder state choosing how.
 * In the city view a plot answers only for its own variation and swaps the damaged model for the
 * finished one. In any other state a purchase starts the exit routine, and the plot takes on
 * whatever variation was bought. Initialize has to run first, since it sets the ids that the
 * record lookup, the models and the button depend on.
 */
#include "citybuilder/BuildingPlacer.h"

#include "citybuilder/BaseCbMode.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CityBuilderManager.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellViewConfig.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {
float LevelWinViewDelay() {
    auto* config = Keel::Configurations::Configs::CrushwellViewConfigs;
    // Four seconds stand in when no view configuration is loaded, so the exit still has a pause.
    return config ? config->LevelWinViewDelay : 4.0f;
}
}  // namespace

BuildingData* BuildingPlacer::Record() const {
    BuildingsDatabase* db = BaseCbMode::Database();
    return db ? db->GetBuildingData(BuildingID, VariationID) : nullptr;
}

engine::Template* BuildingPlacer::GetNormalBuilding() const {
    BuildingData* record = Record();
    return record ? record->GetBuildingObject() : nullptr;
}

engine::Template* BuildingPlacer::GetDamagedBuilding() const {
    BuildingData* record = Record();
    return record ? record->GetBuildingDamagedObject() : nullptr;
}

void BuildingPlacer::OnEnable() {
    CityBuilder::OnBuildingPurchased += Handler(this, &BuildingPlacer::OnBuildingPurchased);
}

void BuildingPlacer::OnDisable() {
    CityBuilder::OnBuildingPurchased -= Handler(this, &BuildingPlacer::OnBuildingPurchased);
}

void BuildingPlacer::OnDestroy() { DestroyModels(); }

void BuildingPlacer::DestroyModels() {
    if (NormalBuilding) engine::World::Current().Destroy(*NormalBuilding);
    if (DamagedBuilding) engine::World::Current().Destroy(*DamagedBuilding);
    // The references are emptied as well, because Initialize and Refresh take a set reference for
    // a model they can use.
    NormalBuilding.reset();
    DamagedBuilding.reset();
}

engine::GameObject* BuildingPlacer::Spawn(engine::Template* model) {
    if (!model) return nullptr;
    return &engine::World::Current().Instantiate(model->root(), BuildingContainer.get());
}

void BuildingPlacer::Initialize(const BuildingInfo& _Info, bool _Interactable, engine::Camera* _UICamera) {
    BuildingID = _Info.BuildingID;
    VariationID = _Info.VariationID;
    if (PlacementButton) {
        PlacementButton->onClick.RemoveAllListeners();
        // The ids are captured by value, so the button keeps announcing the variation it was set
        // up with.
        PlacementButton->onClick.AddListener([id = BuildingID, variation = VariationID] {
            CityBuilder::DoBeginPlacement(BuildingInfo(id, variation, nullptr, true));
        });
    }
    BuildingData* record = Record();
    // An unknown record counts as not bought, so the plot falls back to its damaged look.
    IsLocked = !record || !record->IsPurchased();
    IsInteractable = _Interactable;
    if (!NormalBuilding) {
        // The finished model is spawned even while the plot is locked; a later purchase then only
        // has to switch it on in Refresh.
        NormalBuilding = Spawn(GetNormalBuilding());
        if (!NormalBuilding) engine::Log::Error("Normal building for " + ToString(BuildingID) + " not found.");
    }
    if (_Info.SpawnDestroyedBuilding && !DamagedBuilding) {
        DamagedBuilding = Spawn(GetDamagedBuilding());
        if (!DamagedBuilding) engine::Log::Error("Damaged building for " + ToString(BuildingID) + " not found.");
    }
    if (CanvasComp) CanvasComp->worldCamera = _UICamera;
    if (NormalBuilding) NormalBuilding->SetActive(!IsLocked);
    if (DamagedBuilding) DamagedBuilding->SetActive(IsLocked);
}

bool BuildingPlacer::Shows(const BuildingInfo& _Info) const {
    return BuildingID == _Info.BuildingID && VariationID == _Info.VariationID;
}

// The plot shows what the save says: the finished building once bought, else the damaged one.
void BuildingPlacer::Refresh() {
    BuildingData* record = Record();
    IsLocked = !record || !record->IsPurchased();
    if (NormalBuilding) {
        // Read before SetActive changes it, so the building rises only on the step from hidden to
        // shown. Rising again during the animation would take the squashed height for the full
        // one.
        const bool appears = !IsLocked && !NormalBuilding->activeSelf();
        NormalBuilding->SetActive(!IsLocked);
        if (appears) Rise(*NormalBuilding);
    }
    if (DamagedBuilding) DamagedBuilding->SetActive(IsLocked);
}

void BuildingPlacer::Rise(engine::GameObject& building) {
    engine::Transform& model = building.transform();
    // The full scale must be read before the model is flattened, as it is the tween's target: a
    // height of 1.0 drops to 0.02 and grows back over kRiseTime, overshooting a little because of
    // OutBack.
    const engine::Vector3 full = model.localScale();
    model.SetLocalScale({full.x, full.y * 0.02f, full.z});
    engine::Tween::DoScale(model, full, kRiseTime).SetEase(engine::Ease::OutBack);
    if (RiseEffect) RiseEffect->Play();
}

void BuildingPlacer::OnBuildingPurchased(const BuildingInfo& _Info) {
    engine::Log::Info("PPP1");
    if (CityBuilderManager::GetCurrentState() == Enums::CityBuilderState::CityView) {
        engine::Log::Info("PPP2");
        if (!Shows(_Info)) return;
        engine::Log::Info("PPP3");
        Refresh();
        return;
    }
    engine::Log::Info("PPP4");
    // One purchase ends the visit; a second one seen before the visit is over must not end it again.
    if (!_exiting) {
        _exiting = true;
        StartRoutine(ExitRoutine());
    }
    // The button goes whichever variation was bought, so no further placement can be started from
    // this plot while the visit is ending.
    if (PlacementButton) PlacementButton->gameObject().SetActive(false);
    if (Shows(_Info)) {
        Refresh();
        engine::Log::Info("PPP5");
        return;
    }
    engine::Log::Info("PPP6");
    // The ids change before the spawn because GetNormalBuilding finds its record through them. The
    // old models are dropped first, and no damaged one is made, as the new variation is already
    // bought.
    BuildingID = _Info.BuildingID;
    VariationID = _Info.VariationID;
    DestroyModels();
    if (engine::GameObject* building = Spawn(GetNormalBuilding())) {
        engine::Log::Info("PPP7");
        NormalBuilding = building;
        building->SetActive(true);
        IsLocked = false;
        // Called directly, since a freshly spawned model has no hidden state for Refresh to
        // compare with.
        Rise(*building);
    } else {
        engine::Log::Error("Normal building for " + ToString(BuildingID) + " not found.");
    }
}

engine::Routine BuildingPlacer::ExitRoutine() {
    // The interface starts leaving at once, then the delay gives the new building time to be seen:
    // the rise takes 0.8 seconds of a default 4. Only after that are the view hidden, the visit
    // ended and the city builder put away.
    CityBuilder::DoFireUITransitionOutEvent();
    const float delay = LevelWinViewDelay();
    co_await engine::WaitForSeconds(delay);
    engine::Log::Info(engine::Str("LevelEndDelay: <b><color=red>", delay, "</color></b>"));
    EventManager::DoFireHideViewEvent();
    CityBuilder::DoExitCityBuilder();
    EventManager::DoFireHideCityBuilderEvent();
}

void BuildingPlacer::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    engine::Log::Info("OnPointerClick: " + gameObject().name);
}

void BuildingPlacer::LateUpdate() {
    if (!CanvasComp) return;
    if (engine::Camera* camera = CanvasComp->eventCamera()) {
        // Copies the camera's rotation instead of aiming at its position, so the canvas stays
        // parallel to the screen wherever the plot stands.
        CanvasComp->transform().SetRotation(camera->transform().rotation());
    }
}

REFLECT_COMPONENT(BuildingPlacer, "BuildingPlacer") {
    type.Field("BuildingID", &BuildingPlacer::BuildingID)
        .Field("VariationID", &BuildingPlacer::VariationID)
        .Field("BuildingContainer", &BuildingPlacer::BuildingContainer)
        .Field("PlacementButton", &BuildingPlacer::PlacementButton)
        .Field("CanvasComp", &BuildingPlacer::CanvasComp)
        .Field("RiseEffect", &BuildingPlacer::RiseEffect);
}
