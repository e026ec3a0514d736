/*
 * Turns the enter and exit events of a trigger object into camera state requests. Colliders are
 * filtered by tag and then tracked in _occupancy, so a body made of several colliders asks for a
 * state on its first entry and its last exit, not for each part. Requests go through RequestState,
 * which drops them while the camera is not in play.
 */
#include "cameras/CameraTrigger.h"

#include "cameras/VantageStatesHandler.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/TriggerObject.h"

using Keel::Events::Handler;

void CameraTrigger::OnEnable() {
    TriggerObject* trigger = m_Trigger.get();
    if (!trigger) return;
    trigger->_OnTriggerExit += Handler(this, &CameraTrigger::_OnTriggerExit);
    trigger->_OnTriggerEnter += Handler(this, &CameraTrigger::_OnTriggerEnter);
}

void CameraTrigger::OnDisable() {
    if (TriggerObject* trigger = m_Trigger.get()) {
        trigger->_OnTriggerExit -= Handler(this, &CameraTrigger::_OnTriggerExit);
        trigger->_OnTriggerEnter -= Handler(this, &CameraTrigger::_OnTriggerEnter);
    }
    // The flag stays set: the vehicle was inside when the zone went.
    if (m_InTrigger) RequestState(m_ExitState);
}

void CameraTrigger::_OnTriggerEnter(engine::Collider* other) {
    if (!other || !ZoneOccupancy::Counts(*other, m_Tags)) return;
    m_InTrigger = true;
    // When three colliders enter in turn, only the first Enter returns true, so the state is
    // requested once.
    if (_occupancy->Enter(*other)) RequestState(m_EnterState);
}

void CameraTrigger::_OnTriggerExit(engine::Collider* other) {
    if (!other || !ZoneOccupancy::Counts(*other, m_Tags)) return;
    // Exit returns false while other counted colliders remain, so m_InTrigger stays set until the
    // last one leaves.
    if (!_occupancy->Exit(*other)) return;
    m_InTrigger = false;
    RequestState(m_ExitState);
}

void CameraTrigger::RequestState(Enums::CameraState state) {
    // A dropped request is not kept for later.
    if (VantageStatesHandler::CameraInPlay()) CameraEvents::DoChangeCameraState(state);
}

REFLECT_COMPONENT(CameraTrigger, "CameraTrigger") {
    type.Field("m_Trigger", &CameraTrigger::m_Trigger)
        .Field("m_Tags", &CameraTrigger::m_Tags)
        .Field("m_EnterState", &CameraTrigger::m_EnterState)
        .Field("m_ExitState", &CameraTrigger::m_ExitState)
        .Field("m_InTrigger", &CameraTrigger::m_InTrigger);
}
