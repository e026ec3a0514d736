/*
 * Plays a city builder visit by itself, standing in for the game around it. Start prepares what
 * the visit depends on (level answers, brick balance, camera events, the view) and then hands over
 * to the Begin routine. Begin runs strictly in sequence: the mode first, then the scripted drags
 * if there are any, then the optional placement. OnDestroy takes back the level answers.
 */
#include "citybuilder/CityBuilderPreview.h"

#include "cameras/VantageStatesHandler.h"
#include "citybuilder/CBViewController.h"
#include "data/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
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
    // AddCurrency takes a difference, not a total: with 30 bricks saved and _bricks at 100 it adds
    // 70, with 250 saved it adds -150. The balance ends at _bricks as long as that lies within the
    // range a currency may hold.
    CurrencyManager::AddCurrency(Currency::Brick, _bricks - CurrencyManager::GetCurrency(Currency::Brick));
    if (_cameras) _cameras->RegisterEvents();
    // An empty std::any means that the view is shown without any data.
    if (_viewController) _viewController->Show(std::any());
    StartRoutine(Begin());
}

// One frame later, so that every mode and plot of the scene has started listening.
engine::Routine CityBuilderPreview::Begin() {
    co_await engine::NextFrame();
    CityBuilder::DoBeginCityBuilder(CBModeInfo(_state));
    // Waits for the whole run of drags, so a placement never begins in the middle of a pan.
    if (_panDrags > 0) co_await PanAcrossTrackpad();
    if (!_beginPlacement) co_return;
    co_await engine::WaitForSeconds(0.5);
    CityBuilder::DoBeginPlacement(BuildingInfo(Enums::BuildingID::Building_1, Enums::VariationID::Variation_1, nullptr, true));
}

engine::Routine CityBuilderPreview::PanAcrossTrackpad() {
    constexpr int kDragFrames = 12;
    co_await engine::WaitForSeconds(1);  // the screen has come in and the camera has arrived
    // Looked up after the wait, once the screen has had time to appear. Any missing link leaves
    // area null, which ends only the drags: Begin still goes on to the placement.
    CBViewController* screen = CBViewController::instance.get();
    CBViewRefs* refs = screen ? screen->_ViewRefs.get() : nullptr;
    engine::GameObject* trackpad = refs ? refs->TrackpadObject.get() : nullptr;
    auto* area = trackpad ? trackpad->GetComponent<engine::RectTransform>() : nullptr;
    if (!area) co_return;
    const engine::Rect band = engine::UISystem::ScreenRectOf(*area);
    const float y = band.y + band.height / 2;
    for (int drag = 0; drag < _panDrags; ++drag) {
        // Runs leftwards along the middle of the trackpad, staying 15% clear of either side: on a
        // band 1000 wide starting at 0 it goes from 850 to 150.
        engine::Input::scripted().Drag({band.x + band.width * 0.85f, y}, {band.x + band.width * 0.15f, y}, kDragFrames);
        // Waits 15 frames for a drag of 12, which leaves a gap for the release to be seen before
        // the next drag starts.
        for (int frame = 0; frame < kDragFrames + 3; ++frame) co_await engine::NextFrame();
    }
}

void CityBuilderPreview::OnDestroy() {
    // An object destroyed before its Start ran has added no handlers and so has none to remove.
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
        .Field("_beginPlacement", &CityBuilderPreview::_beginPlacement)
        .Field("_panDrags", &CityBuilderPreview::_panDrags);
}
