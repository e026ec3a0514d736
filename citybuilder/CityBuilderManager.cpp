/*
 * Keeps one current mode and passes on the requests that change it. Begin and exit events write
 * CurrentState, which other code reads through the static GetCurrentState. The end of a level and
 * the developer keys go the other way: they ask for a mode through the CityBuilder events and then
 * have the city builder shown. The handlers are attached only between OnEnable and OnDisable.
 */
#include "citybuilder/CityBuilderManager.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "frame/Configurations/Configs.h"
#include "frame/DevSettings.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/CBModeInfo.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

Enums::CityBuilderState CityBuilderManager::GetCurrentState() {
    return Instance ? Instance->CurrentState : Enums::CityBuilderState::Idle;
}

void CityBuilderManager::Awake() {
    // The manager that wakes last is the one GetCurrentState answers from.
    Instance = this;
    // The pointer is taken once, so the configurations have to be loaded before this object wakes.
    DB = Keel::Configurations::Configs::BuildingsDatabase;
}

void CityBuilderManager::OnEnable() {
    CityBuilder::OnExitCityBuilder += Handler(this, &CityBuilderManager::OnExitCityBuilder);
    CityBuilder::OnBeginCityBuilder += Handler(this, &CityBuilderManager::OnBeginCityBuilder);
    CrushwellEventManager::OnAllBuildingsDestroyed += Handler(this, &CityBuilderManager::OnAllBuildingsDestroyed);
}

// Mirrors OnEnable line for line: a handler added there needs its removal here, or the event would
// keep a handler to a disabled manager.
void CityBuilderManager::OnDisable() {
    CityBuilder::OnExitCityBuilder -= Handler(this, &CityBuilderManager::OnExitCityBuilder);
    CityBuilder::OnBeginCityBuilder -= Handler(this, &CityBuilderManager::OnBeginCityBuilder);
    CrushwellEventManager::OnAllBuildingsDestroyed -= Handler(this, &CityBuilderManager::OnAllBuildingsDestroyed);
}

void CityBuilderManager::OnExitCityBuilder() { CurrentState = Enums::CityBuilderState::Idle; }

void CityBuilderManager::OnBeginCityBuilder(const CBModeInfo& _Info) { CurrentState = _Info.State; }

// CurrentState is not set here; it follows from OnBeginCityBuilder when the begin event reaches
// this manager. The mode is begun before the show event goes out.
void CityBuilderManager::OnAllBuildingsDestroyed() {
    CityBuilder::DoBeginCityBuilder(CBModeInfo(Enums::CityBuilderState::Placement));
    EventManager::DoFireShowCityBuilderEvent();
}

void CityBuilderManager::BeginFromKey(Enums::CityBuilderState state) {
    // Set ahead of both calls, so that whatever they run already reads the new mode.
    CurrentState = state;
    CityBuilder::DoBeginCityBuilder(CBModeInfo(state));
    EventManager::DoFireShowCityBuilderEvent();
}

// One key acts per frame: with Q and P pressed together, Q wins. Q leaves CurrentState to
// OnExitCityBuilder, while P and O set it through BeginFromKey.
void CityBuilderManager::Update() {
    if (!DevSettings::Enabled) return;
    if (engine::Input::GetKeyDown("q")) {
        EventManager::DoFireHideViewEvent();
        CityBuilder::DoExitCityBuilder();
        EventManager::DoFireHideCityBuilderEvent();
    } else if (engine::Input::GetKeyDown("p")) {
        BeginFromKey(Enums::CityBuilderState::Placement);
    } else if (engine::Input::GetKeyDown("o")) {
        BeginFromKey(Enums::CityBuilderState::CityView);
    }
}

REFLECT_COMPONENT(CityBuilderManager, "CityBuilderManager") { type.Field("CurrentState", &CityBuilderManager::CurrentState); }
