#include "citybuilder/CityBuilderPreview.h"

#include "cameras/VantageStatesHandler.h"
#include "data/CurrencyManager.h"
#include "engine/core/Reflection.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/CBModeInfo.h"
#include "ui/UIViewController.h"

using Keel::Currency::Currency;
using Keel::Currency::CurrencyManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

void CityBuilderPreview::Start() {
    EventManager::OnGetCurrentLevel += Handler(this, &CityBuilderPreview::GetCurrentLevel);
    EventManager::OnGetTotalLevels += Handler(this, &CityBuilderPreview::GetCurrentLevel);
    _registered = true;
    CurrencyManager::AddCurrency(Currency::Brick, _bricks - CurrencyManager::GetCurrency(Currency::Brick));
    if (_cameras) _cameras->RegisterEvents();
    if (_viewController) _viewController->Show(std::any());
    StartRoutine(Begin());
}

// One frame later, so that every mode and plot of the scene has started listening.
engine::Routine CityBuilderPreview::Begin() {
    co_await engine::NextFrame();
    CityBuilder::DoBeginCityBuilder(CBModeInfo(_state));
    if (!_beginPlacement) co_return;
    co_await engine::WaitForSeconds(0.5);
    CityBuilder::DoBeginPlacement(BuildingInfo(Enums::BuildingID::Building_1, Enums::VariationID::Variation_1, nullptr, true));
}

void CityBuilderPreview::OnDestroy() {
    if (!_registered) return;
    EventManager::OnGetCurrentLevel -= Handler(this, &CityBuilderPreview::GetCurrentLevel);
    EventManager::OnGetTotalLevels -= Handler(this, &CityBuilderPreview::GetCurrentLevel);
}

REFLECT_COMPONENT(CityBuilderPreview, "CityBuilderPreview") {
    type.Field("_viewController", &CityBuilderPreview::_viewController)
        .Field("_cameras", &CityBuilderPreview::_cameras)
        .Field("_state", &CityBuilderPreview::_state)
        .Field("_level", &CityBuilderPreview::_level)
        .Field("_bricks", &CityBuilderPreview::_bricks)
        .Field("_beginPlacement", &CityBuilderPreview::_beginPlacement);
}
