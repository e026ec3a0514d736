/*
 * Holds the current camera state and passes requests on to the animator and the state-driven
 * camera. The camera events reach SetState and SetTarget only after RegisterEvents has run,
 * directly or through Initialize; OnDestroy disconnects them. Awake publishes the handler in
 * Instance.
 */
#include "cameras/VantageStatesHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/vcam/StateDrivenCamera.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

void VantageStatesHandler::Awake() { Instance = this; }

void VantageStatesHandler::Start() { FindAnimator(); }

void VantageStatesHandler::OnDestroy() {
    if (*_registered) {
        CameraEvents::OnStateChanged -= Handler(this, &VantageStatesHandler::SetState);
        CameraEvents::OnCameraTargetChanged -= Handler(this, &VantageStatesHandler::SetTarget);
        *_registered = false;
    }
    // Another handler may have taken Instance in its own Awake, so it is cleared only if it still
    // points here.
    if (Instance == this) Instance = nullptr;
}

engine::Animator* VantageStatesHandler::FindAnimator() {
    // Looked up on demand, so SetState can find the animator even when it is called before Start.
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
    return m_Animator.get();
}

void VantageStatesHandler::RegisterEvents() {
    // The flag allows repeated calls with a single subscription, which OnDestroy then undoes once.
    if (*_registered) return;
    *_registered = true;
    CameraEvents::OnStateChanged += Handler(this, &VantageStatesHandler::SetState);
    CameraEvents::OnCameraTargetChanged += Handler(this, &VantageStatesHandler::SetTarget);
}

void VantageStatesHandler::LoadGaame() {
    engine::Ref<engine::Transform> target = EventManager::DoFireGetVehicleInfoEvent().VehicleTransform;
    SetState(EventManager::DoFireGetCurrentLevelEvent() != 0 ? Enums::CameraState::UpgradeMenu
                                                               : Enums::CameraState::Mainmenu);
    SetTarget(target);
}

void VantageStatesHandler::SetState(Enums::CameraState _Value) {
    if (_Value == m_CurrentState) return;
    // Going from Gameplay to BirdsEyeView leaves Gameplay here. Repeats have already returned, so
    // after the first change the last and current states always differ.
    m_lastState = m_CurrentState;
    m_CurrentState = _Value;
    const std::string name = ToString(_Value);
    if (engine::Animator* animator = FindAnimator()) animator->SetTrigger(name);
    // Stopping the pending wait makes the delay count from the latest change, with one routine
    // outstanding at a time.
    StopRoutine(_rearm);
    _rearm = StartRoutine(RearmStateDelay());
    engine::Log::Info("Camera Transition ----> " + name);
}

engine::Routine VantageStatesHandler::RearmStateDelay() {
    co_await engine::WaitForSecondsRealtime(m_maxStateDelay);
    m_stateDelay = m_maxStateDelay;
}

// An empty target is accepted and leaves the camera with nothing to follow or look at.
void VantageStatesHandler::SetTarget(engine::Ref<engine::Transform> _Target) {
    m_StateDrivenCamera->lookAt = _Target;
    m_StateDrivenCamera->follow = _Target;
    engine::Log::Info("SETTARGET ---> " + (_Target ? _Target->gameObject().name : std::string("None")));
}

REFLECT_COMPONENT(VantageStatesHandler, "VantageStatesHandler") {
    type.Field("m_StateDrivenCamera", &VantageStatesHandler::m_StateDrivenCamera).Required();
}
